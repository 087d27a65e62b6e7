// The worked values of the sampling rules: footprints, block reductions,
// nearest rounding, Keys weights and overshoot, the edge fade, the plane
// backgrounds and the reduction factors.
#include "ResampleCases.h"

#include "datastorage/simd/SimdLevel.h"
#include "document/resample/BoxReduce.h"
#include "document/resample/InterpolationKind.h"
#include "document/resample/SamplingRules.h"
#include "document/resample/SourceFootprint.h"

#include <climits>
#include <gtest/gtest.h>

using namespace ResampleTest;
using namespace Veltrin::Document;
// Both Veltrin::Document and Veltrin::DataStorage have a Detail namespace.
namespace ResampleDetail = Veltrin::Document::Detail;

namespace {

Matrix3x3 shift(double dx, double dy) { return Matrix3x3::Translation(dx, dy); }
Matrix3x3 scale(double s) { return Matrix3x3::Scaling(s, s); }

// --- Footprints ---------------------------------------------------------------

struct FootprintCase {
    const char* name;
    Matrix3x3 m;
    IRect dest, bounds, want;
};

TEST(ResampleRules, SourceFootprints)
{
    Matrix3x3 fold; // the divisor changes sign at x = 32: the quadrilateral crosses itself
    fold.m13 = -1.0 / 32;
    Matrix3x3 nan;
    nan.m11 = std::nan("");
    const FootprintCase cases[] = {
        {"identity", Matrix3x3(), {0, 0, 64, 64}, {0, 0, 100, 100}, {0, 0, 65, 65}},
        {"half-pixel shift", shift(0.5, 0.5), {0, 0, 64, 64}, {0, 0, 100, 100}, {0, 0, 65, 65}},
        {"doubling", scale(2), {0, 0, 10, 10}, {0, 0, 100, 100}, {0, 0, 21, 21}},
        // The bounds' corners lie inside: their half-open box reaches 101.
        {"folded, clipped to the source", fold, {0, 0, 64, 64}, {0, 0, 100, 100}, {0, 0, 101, 101}},
        // Nothing of the rectangle maps to -64 < X < 0; bounds in -32 < X < 0
        // come back left of it.
        {"folded, nothing in bounds", fold, {0, 0, 64, 64}, {-30, 10, -10, 50}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const IRect got = SourceFootprint(c.dest, c.bounds, c.m, c.m.Inverted());
        EXPECT_EQ(got, c.want) << c.name << ": " << got.left << " " << got.top << " " << got.right << " "
                               << got.bottom;
    }
    const IRect n = SourceFootprint({0, 0, 8, 8}, {0, 0, 100, 100}, nan, nan.Inverted());
    EXPECT_EQ(n.left, INT_MIN);
    EXPECT_EQ(n.right, INT_MIN);
    EXPECT_TRUE(ResampleDetail::FootprintOf({0, 0, 64, 64}, {0, 0, 100, 100}, fold, fold.Inverted()).unsafe);
    EXPECT_FALSE(ResampleDetail::FootprintOf({0, 0, 64, 64}, {0, 0, 100, 100}, scale(3), scale(1.0 / 3)).unsafe);
}

// --- Box reductions -----------------------------------------------------------

TEST(ResampleRules, BoxReductions)
{
    {
        std::vector<uint8_t> b = {10, 20, 30, 40, 50};
        std::vector<uint64_t> acc;
        BoxReduce<uint8_t>(2, 2, 5, 1, b.data(), acc);
        EXPECT_EQ((std::vector<uint8_t>(b.begin(), b.begin() + 3)), (std::vector<uint8_t>{15, 35, 50}));
    }
    {
        std::vector<uint8_t> b = {0, 0, 0, 1};
        std::vector<uint64_t> acc;
        BoxReduce<uint8_t>(2, 2, 2, 2, b.data(), acc);
        EXPECT_EQ(b[0], 0) << "integer means truncate";
        std::vector<float> f = {0, 0, 0, 1};
        std::vector<float> facc;
        BoxReduce<float>(2, 2, 2, 2, f.data(), facc);
        EXPECT_EQ(f[0], 0.25f);
    }
    {
        // Two interleaved channels, 3 x 1, by 2 x 1: the second pixel is the
        // third input pixel unchanged; the row keeps its stride of 3 pixels.
        std::vector<uint16_t> b = {100, 1000, 300, 3000, 7, 70};
        std::vector<uint64_t> acc;
        BoxReduceInterleaved<uint16_t>(2, 1, 3, 1, b.data(), acc, 2);
        EXPECT_EQ(b, (std::vector<uint16_t>{200, 2000, 7, 70, 7, 70}));
    }
    {
        // Alpha-weighted, 3 x 1 by 2: block 0 weighs pixels 0 and 1 by alpha
        // (rounded half away from zero), block 1 is pixel 2; a block without
        // alpha becomes 0.
        std::vector<uint8_t> v = {100, 200, 50}, a = {255, 85, 255};
        std::vector<float> sums, weights;
        BoxReduceWeighted<uint8_t>(2, 1, 3, 1, v.data(), sums, a.data(), weights);
        EXPECT_EQ(v[0], 125); // (100 + 200 / 3) / (1 + 1 / 3)
        EXPECT_EQ(v[1], 50);
        std::vector<uint8_t> z = {100, 200}, za = {0, 0};
        BoxReduceWeighted<uint8_t>(2, 1, 2, 1, z.data(), sums, za.data(), weights);
        EXPECT_EQ(z[0], 0);
        // Interleaved: each channel weighted alike.
        std::vector<float> f = {0.2f, 1.0f, 0.6f, 0.0f}, fa = {0.5f, 0.5f};
        BoxReduceWeightedInterleaved<float>(2, 1, 2, 1, f.data(), sums, fa.data(), weights, 2);
        EXPECT_FLOAT_EQ(f[0], 0.4f);
        EXPECT_FLOAT_EQ(f[1], 0.5f);
    }
    {
        // A 300 x 300 block of 65535 sums past 32 bits: accumulated in 64.
        std::vector<uint16_t> b(300 * 300, 65535);
        std::vector<uint64_t> acc;
        BoxReduce<uint16_t>(300, 300, 300, 300, b.data(), acc);
        EXPECT_EQ(b[0], 65535);
    }
}

// The SIMD row sums agree with the plain ones for the factors they cover.
TEST(ResampleRules, BoxReductionLevelsAgree)
{
    std::mt19937 rng(5);
    for (int f : {1, 2, 3, 4, 8}) {
        for (ChannelType t : {kTypeU8, kTypeU16, kTypeFloat}) {
            const Grid g = smoothGrid(77, 13, t, rng, 0, 1, t == kTypeU8);
            const DataChannel c = toChannel(g, t);
            auto run = [&](int level) {
                Veltrin::Simd::ScopedLevelOverride force(level);
                std::vector<uint8_t> raw(std::size_t(c.width()) * c.height() * c.elementSize());
                getData(c, c.rect(), raw.data(), unsigned(c.width() * c.elementSize()));
                if (t == kTypeU8) {
                    std::vector<uint64_t> acc;
                    BoxReduce<uint8_t>(f, f, 77, 13, raw.data(), acc);
                } else if (t == kTypeU16) {
                    std::vector<uint64_t> acc;
                    BoxReduce<uint16_t>(f, f, 77, 13, reinterpret_cast<uint16_t*>(raw.data()), acc);
                } else {
                    std::vector<float> acc;
                    BoxReduce<float>(f, f, 77, 13, reinterpret_cast<float*>(raw.data()), acc);
                }
                return raw;
            };
            EXPECT_EQ(run(0), run(1)) << "factor " << f << " " << typeName(t);
        }
    }
}

// --- Interpolation kinds and factors -------------------------------------------

TEST(ResampleRules, KindFromRenderFlags)
{
    const std::pair<int, InterpolationKind> cases[] = {
        {0x401, InterpolationKind::Nearest}, {0x001, InterpolationKind::Nearest},
        {0x400, InterpolationKind::Nearest}, {0x800, InterpolationKind::Bilinear},
        {0x801, InterpolationKind::Nearest}, {0, InterpolationKind::Bicubic},
        {0x002, InterpolationKind::Bicubic},
    };
    for (const auto& [flags, kind] : cases)
        EXPECT_EQ(InterpolationKindForFlags(flags), kind) << std::hex << flags;
}

TEST(ResampleRules, ReductionFactors)
{
    struct Case {
        const char* name;
        Matrix3x3 m;
        int kx, ky;
    } cases[] = {
        {"shrink 1.9", scale(1.9), 1, 1},
        {"shrink 2", scale(2), 2, 2},
        {"shrink 4 by 2.5", Matrix3x3::Scaling(4, 2.5), 4, 2},
        {"magnify", scale(0.25), 1, 1},
        {"rotated shrink 3.5",
         [] {
             Matrix3x3 m;
             m.m11 = 3.5 * std::cos(0.3), m.m12 = 3.5 * std::sin(0.3), m.m21 = -m.m12, m.m22 = m.m11;
             return m;
         }(),
         3, 3},
        {"perspective",
         [] {
             Matrix3x3 m = scale(5);
             m.m13 = 0.001;
             return m;
         }(),
         1, 1},
    };
    for (const auto& c : cases) {
        const ResampleDetail::Reduction r = ResampleDetail::ReductionFor(c.m, c.m.Inverted());
        EXPECT_EQ(r.kx, c.kx) << c.name;
        EXPECT_EQ(r.ky, c.ky) << c.name;
    }
}

TEST(ResampleRules, KeysWeights)
{
    float w[4];
    ResampleDetail::CubicWeights(0.5f, w);
    EXPECT_EQ(w[0], -0.09375f);
    EXPECT_EQ(w[1], 0.59375f);
    EXPECT_EQ(w[2], 0.59375f);
    EXPECT_EQ(w[3], -0.09375f);
    ResampleDetail::CubicWeights(0.25f, w);
    EXPECT_EQ(w[0], -0.10546875f);
    EXPECT_EQ(w[1], 0.87890625f);
    EXPECT_EQ(w[2], 0.26171875f);
    EXPECT_EQ(w[3], -0.03515625f);
    ResampleDetail::CubicWeights(0.0f, w);
    EXPECT_EQ(w[0], 0.0f);
    EXPECT_EQ(w[1], 1.0f);
    EXPECT_EQ(w[2], 0.0f);
    EXPECT_EQ(w[3], 0.0f);
}

// --- Channel members -----------------------------------------------------------

// One row repeated down a channel.
template <class T>
DataChannel rows(ChannelType type, const std::vector<double>& row, int height)
{
    Grid g(int(row.size()), height);
    for (int y = 0; y < height; ++y)
        for (std::size_t x = 0; x < row.size(); ++x)
            g.at(int(x), y) = row[x];
    return toChannel(g, type);
}

// Values of row 2 of a channel drawn through a record.
std::vector<double> drawnRow(ChannelType type, int kind, const DataChannel& src, int width, const Matrix3x3& m,
                             double background, bool clampFloat = true)
{
    DataChannel dst(ISize{width, 5}, type);
    EXPECT_TRUE(callChannel(type, kind, src, dst, src.rect(), dst.rect(), m, nullptr, background, clampFloat));
    return fromChannel(dst, IRect(0, 2, width, 3)).v;
}

TEST(ResampleRules, NearestRounding)
{
    const std::vector<double> ramp = {10, 11, 12, 13, 14, 15, 16, 17};
    for (int level = 0; level < 2; ++level) {
        Veltrin::Simd::ScopedLevelOverride force(level);
        const DataChannel src = rows<uint8_t>(kTypeU8, ramp, 5);
        // Source position 3.0 picks pixel 3 (2.5 rounds away from zero).
        EXPECT_EQ(drawnRow(kTypeU8, 0, src, 1, shift(2.5, 0), 0)[0], 13);
        // Position 0.0 picks pixel -1: the background.
        EXPECT_EQ(drawnRow(kTypeU8, 0, src, 1, shift(-0.5, 0), 99)[0], 99);
        // Position 0.25 picks pixel 0.
        EXPECT_EQ(drawnRow(kTypeU8, 0, src, 1, shift(-0.25, 0), 99)[0], 10);
        // A half-pixel shift takes pixel x + 1.
        EXPECT_EQ(drawnRow(kTypeU8, 0, src, 3, shift(0.5, 0), 0), (std::vector<double>{11, 12, 13}));
        // Doubling: 0 and 1 from pixel 0, 2 and 3 from pixel 1.
        EXPECT_EQ(drawnRow(kTypeU8, 0, src, 4, scale(0.5), 0), (std::vector<double>{10, 10, 11, 11}));
        // The plane member rounds alike.
        const PixelPlane plane = makePlane(kTypeU8, {kChGray}, {fromChannel(src)});
        PixelPlane out(kSetGray, kTypeU8, ISize{4, 5});
        ASSERT_TRUE(ResamplePlaneNearest<uint8_t>(plane, out, out.rect(), scale(0.5)));
        EXPECT_EQ(fromChannel(*out.channel(kChGray), IRect(0, 2, 4, 3)).v, (std::vector<double>{10, 10, 11, 11}));
    }
}

TEST(ResampleRules, BicubicOvershootAndClamp)
{
    for (int level = 0; level < 2; ++level) {
        Veltrin::Simd::ScopedLevelOverride force(level);
        // Taps 0, 255, 255, 255 at column fraction 0.25 sum to 281.89453125;
        // 255, 0, 0, 0 to -26.89453125.
        const DataChannel up = rows<uint8_t>(kTypeU8, {0, 0, 0, 255, 255, 255, 255, 255, 255}, 8);
        const DataChannel down = rows<uint8_t>(kTypeU8, {255, 255, 255, 0, 0, 0, 0, 0, 0}, 8);
        EXPECT_EQ(drawnRow(kTypeU8, 2, up, 1, shift(3.25, 0), 0)[0], 255);
        EXPECT_EQ(drawnRow(kTypeU8, 2, down, 1, shift(3.25, 0), 0)[0], 0);
        // A step sampled halfway: 255 * K2(1.5) = -23.90625 stores 0.
        EXPECT_EQ(drawnRow(kTypeU8, 2, rows<uint8_t>(kTypeU8, {0, 0, 0, 0, 0, 255, 255, 255, 255}, 8), 1,
                           shift(3.5, 0), 0)[0],
                  0);
        // Float: clamped to [0, 1] with the flag, as computed without it.
        const DataChannel f = rows<float>(kTypeFloat, {0, 0, 0, 0, 0, 1, 1, 1, 1}, 8);
        EXPECT_EQ(drawnRow(kTypeFloat, 2, f, 1, shift(3.5, 0), 0, true)[0], 0.0);
        EXPECT_EQ(drawnRow(kTypeFloat, 2, f, 1, shift(3.5, 0), 0, false)[0], -0.09375);
        const DataChannel fu = rows<float>(kTypeFloat, {0, 0, 0, 1, 1, 1, 1, 1, 1}, 8);
        EXPECT_EQ(drawnRow(kTypeFloat, 2, fu, 1, shift(3.25, 0), 0, false)[0], 1.10546875);
        EXPECT_EQ(drawnRow(kTypeFloat, 2, fu, 1, shift(3.25, 0), 0, true)[0], 1.0);
        // The plane members always clamp.
        const PixelPlane plane = makePlane(kTypeFloat, {kChGray}, {fromChannel(fu)});
        PixelPlane out(kSetGray, kTypeFloat, ISize{1, 5});
        ASSERT_TRUE(ResamplePlaneBicubic<float>(plane, out, out.rect(), shift(3.25, 0)));
        EXPECT_EQ(fromChannel(*out.channel(kChGray), IRect(0, 2, 1, 3)).v[0], 1.0);
    }
}

// A shift by minus half a pixel: half of the first and last columns' squares
// lie outside the source.
TEST(ResampleRules, ChannelEdgeFade)
{
    for (int level = 0; level < 2; ++level) {
        Veltrin::Simd::ScopedLevelOverride force(level);
        const DataChannel src = rows<uint8_t>(kTypeU8, {200, 180, 160, 140, 120, 100}, 6);
        const std::vector<double> got = drawnRow(kTypeU8, 1, src, 9, shift(-0.5, 0), 0);
        EXPECT_EQ(got[0], 100); // 0.5 * 200 + 0.5 * 0
        EXPECT_EQ(got[6], 50);  // half of the last column
        EXPECT_EQ(got[7], 0);   // square wholly outside
        EXPECT_EQ(got[8], 0);   // beyond one pixel: not computed
        EXPECT_EQ(got[3], 150); // inside: the mean of its two columns
    }
}

// Bilinear and bicubic at exactly half size sample the 2 x 2 block means at
// fraction 0.25: not the plain block mean.
TEST(ResampleRules, HalfSizeSamplesBlockMeans)
{
    // Columns 0, 1 | 2, 3 | 4, 5 | 6, 7 ... with block means (1, 5, 9, 13, ...) / 64.
    std::vector<double> row;
    for (int x = 0; x < 24; ++x)
        row.push_back(2 * x / 64.0);
    const DataChannel src = rows<float>(kTypeFloat, row, 24);
    const PixelPlane plane = makePlane(kTypeFloat, {kChGray}, {fromChannel(src)});
    auto drawn = [&](int kind, const Matrix3x3& m) {
        PixelPlane out(kSetGray, kTypeFloat, ISize{10, 10});
        EXPECT_TRUE(callPlane(kTypeFloat, kind, plane, out, out.rect(), m, nullptr, nullptr));
        return fromChannel(*out.channel(kChGray), IRect(0, 5, 10, 6)).v;
    };
    double mean[12];
    for (int i = 0; i < 12; ++i)
        mean[i] = (4 * i + 1) / 64.0;
    // Pixel x spans source [2x, 2x + 2): block x weighs 0.75, block x + 1 0.25.
    const std::vector<double> bil = drawn(1, scale(2));
    EXPECT_NEAR(bil[4], 0.75 * mean[4] + 0.25 * mean[5], 1e-6);
    // The cubic weights of fraction 0.25 on blocks x - 1 .. x + 2.
    const std::vector<double> bic = drawn(2, scale(2));
    const double want = -0.10546875 * mean[3] + 0.87890625 * mean[4] + 0.26171875 * mean[5] - 0.03515625 * mean[6];
    EXPECT_NEAR(bic[4], want, 1e-6);
}

// --- Plane backgrounds -----------------------------------------------------------

TEST(ResampleRules, PlaneBackgrounds)
{
    struct Case {
        ChannelType type;
        double value, alpha, want;
    } cases[] = {
        {kTypeU8, 100, 128, 177},                            // (255 * 127 + 100 * 128) / 255
        {kTypeU8, 0, 128, 127},      {kTypeU8, 100, 0, 255}, // transparent: the background stays
        {kTypeU16, 0, 32768, 32767}, {kTypeFloat, 0.0, 0.25, 0.75},
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind < 3; ++kind) {
            const PixelPlane src = makePlane(c.type, {kChGray, kChAlpha}, {Grid(8, 8, c.value), Grid(8, 8, c.alpha)});
            PixelPlane dst(kSetGray, c.type, ISize{8, 8});
            ASSERT_TRUE(callPlane(c.type, kind, src, dst, dst.rect(), Matrix3x3(), nullptr, nullptr));
            EXPECT_NEAR(fromChannel(*dst.channel(kChGray)).at(3, 3), c.want, c.type == kTypeFloat ? 1e-6 : 0)
                << typeName(c.type) << " kind " << kind << " value " << c.value << " alpha " << c.alpha;
        }
    }
    // A background per colour channel, in ascending id order; ignored when
    // the destination has Alpha.
    const PixelPlane src =
        makePlane(kTypeU8, {kChRed, kChGreen, kChBlue}, {Grid(4, 4, 1), Grid(4, 4, 2), Grid(4, 4, 3)});
    const std::vector<double> bg = {10, 20, 30};
    for (int kind = 0; kind < 3; ++kind) {
        PixelPlane dst(kSetRGB, kTypeU8, ISize{16, 16});
        ASSERT_TRUE(callPlane(kTypeU8, kind, src, dst, dst.rect(), Matrix3x3(), nullptr, &bg));
        EXPECT_EQ(fromChannel(*dst.channel(kChRed)).at(10, 10), 10);
        EXPECT_EQ(fromChannel(*dst.channel(kChGreen)).at(10, 10), 20);
        EXPECT_EQ(fromChannel(*dst.channel(kChBlue)).at(10, 10), 30);
        EXPECT_EQ(fromChannel(*dst.channel(kChBlue)).at(1, 1), 3);
        PixelPlane withAlpha = makePlane(kTypeU8, {kChRed, kChGreen, kChBlue, kChAlpha},
                                         {Grid(16, 16, 77), Grid(16, 16, 77), Grid(16, 16, 77), Grid(16, 16, 255)});
        ASSERT_TRUE(callPlane(kTypeU8, kind, src, withAlpha, withAlpha.rect(), Matrix3x3(), nullptr, &bg));
        EXPECT_EQ(fromChannel(*withAlpha.channel(kChRed)).at(10, 10), 77) << "colours outside keep their values";
        EXPECT_EQ(fromChannel(*withAlpha.channel(kChAlpha)).at(10, 10), 0);
        EXPECT_EQ(fromChannel(*withAlpha.channel(kChAlpha)).at(1, 1), 255);
    }
}

// At the transformed border the plane's Alpha falls off with the coverage:
// a half-pixel shift leaves the column whose centre maps onto the source's
// right edge half covered.
TEST(ResampleRules, PlaneBorderCoverage)
{
    for (int kind = 1; kind < 3; ++kind) {
        const PixelPlane src = makePlane(kTypeFloat, {kChGray}, {Grid(10, 10, 0.6)});
        PixelPlane dst(kSetGray | channelBit(kChAlpha), kTypeFloat, ISize{14, 10});
        ASSERT_TRUE(callPlane(kTypeFloat, kind, src, dst, dst.rect(), shift(0.5, 0), nullptr, nullptr));
        const Grid a = fromChannel(*dst.channel(kChAlpha)), g = fromChannel(*dst.channel(kChGray));
        EXPECT_NEAR(a.at(9, 5), 0.5, 1e-6) << "kind " << kind;
        EXPECT_NEAR(g.at(9, 5), 0.6, 1e-6) << "colours are not darkened";
        EXPECT_EQ(a.at(10, 5), 0.0);
        EXPECT_NEAR(a.at(8, 5), 1.0, 1e-6);
    }
}

} // namespace
