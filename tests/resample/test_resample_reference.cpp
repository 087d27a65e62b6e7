// Every member against the brute-force reference, on random affine and
// projective records with strong shrinks, source edges inside the destination
// and varying alpha; at SIMD levels 0, 1 and 2 (as far as the processor has
// them), which must agree exactly.
#include "ResampleCases.h"

#include "datastorage/simd/SimdLevel.h"

#include <gtest/gtest.h>

using namespace ResampleTest;

namespace {

// The parameters of ReferenceTest, so each TEST_P below runs once per sample type.
constexpr ChannelType kTypes[] = {kTypeU8, kTypeU16, kTypeFloat};
const char* const kKinds[] = {"nearest", "bilinear", "bicubic"};

// One step for the integer types, where truncating and rounding may differ by one; a small
// absolute error for float. This applies to the comparison with the reference, while SIMD levels
// are compared exactly.
double tolerance(ChannelType t) { return t == kTypeFloat ? 1e-5 : 1.0; }

// Collects failures for one record and keeps the text of the first, so a broken member gives one
// message instead of up to 13000, one per pixel of a 130 x 100 destination.
struct Mismatch {
    int count = 0;
    std::string first;
    void note(int x, int y, const char* what, double got, double want)
    {
        if (count++ == 0)
            first = std::string(what) + " at (" + std::to_string(x) + ", " + std::to_string(y) + "): got " +
                    std::to_string(got) + ", want " + std::to_string(want);
    }
};

// Shrink factors (source pixels per destination pixel) that cover
// magnification, no reduction, exactly 2 and strong reductions; each with an
// affine and a projective record, some also with a scaling alone.
const double kScales[] = {0.6, 1.3, 1.9, 2.0, 3.4, 7.5};
// The exact comparison of doubles works because the callers pass elements of kScales, written with
// the same literals; a computed scale could miss its case. Three scales with three shapes and
// three with two give 15 records per kind.
std::vector<RecordShape> shapesFor(double scale)
{
    if (scale == 0.6 || scale == 2.0 || scale == 7.5)
        return {RecordShape::Affine, RecordShape::Projective, RecordShape::AxisAligned};
    return {RecordShape::Affine, RecordShape::Projective};
}
const char* shapeName(RecordShape s)
{
    return s == RecordShape::Affine ? " affine" : s == RecordShape::Projective ? " projective" : " axis-aligned";
}

// The strong shrinks get a larger source, yet one that is still smaller than the mapped
// destination: at 7.5 a 130 x 100 destination spans 975 x 750 source pixels against 420 x 300, so
// source edges fall inside the destination.
ISize sourceSizeFor(double scale) { return scale > 3 ? ISize{420, 300} : ISize{150, 110}; }

// What one SIMD level produced. Alpha stays empty when the destination has none, and expectSame
// then compares two empty grids.
struct Outcome {
    std::vector<Grid> colour;
    Grid alpha;
};

// The levels forced in turn; a level above the processor's runs as its own.
constexpr int kLevels = 3;

// Level 0 is the baseline for the others. As they must equal it exactly, the callers check level 0
// alone against the reference. A failed ASSERT leaves this function but not the calling test,
// which goes on to its own comparison.
void expectSame(const Outcome* levels, const std::string& what)
{
    for (int l = 1; l < kLevels; ++l) {
        const Outcome &a = levels[0], &b = levels[l];
        for (std::size_t c = 0; c < a.colour.size(); ++c)
            ASSERT_EQ(a.colour[c].v, b.colour[c].v) << what << ": levels 0 and " << l << " differ in channel " << c;
        ASSERT_EQ(a.alpha.v, b.alpha.v) << what << ": levels 0 and " << l << " differ in Alpha";
    }
}

class ReferenceTest : public ::testing::TestWithParam<ChannelType> {};

TEST_P(ReferenceTest, ChannelMembersAgreeWithTheRules)
{
    const ChannelType type = GetParam();
    std::mt19937 rng(1234 + type);
    const ISize dstSize{130, 100};
    // For 8-bit this is 63.75, which the channel cannot hold; the tolerance of 1 covers the
    // rounding of the background.
    const double fill = 0.25 * typeMax(type);
    for (int kind = 0; kind < 3; ++kind) {
        int record = 0;
        for (double scale : kScales) {
            for (RecordShape shape : shapesFor(scale)) {
                const ISize srcSize = sourceSizeFor(scale);
                RefSource rs;
                rs.type = type;
                rs.channels.push_back(smoothGrid(srcSize.width, srcSize.height, type, rng, 0.0, 1.0, true));
                const DataChannel src = toChannel(rs.channels[0], type);
                RefCall call;
                call.family = Family::Channel;
                call.kind = kind;
                call.m = randomRecord(rng, srcSize, dstSize, scale, shape);
                call.background = {fill};
                // Alternates from record to record, starting with clamping on, and is handed to
                // both the reference and the member.
                call.clampFloat = (record++ % 2) == 0;
                const Reference ref(rs, call);
                const std::string what =
                    typeName(type) + " " + kKinds[kind] + " scale " + std::to_string(scale) + shapeName(shape);
                Outcome levels[kLevels];
                for (int level = 0; level < kLevels; ++level) {
                    // Restores the level at the end of each pass, so the override does not reach
                    // the reference or the next record.
                    Veltrin::Simd::ScopedLevelOverride force(level);
                    DataChannel dst(dstSize, type);
                    ASSERT_TRUE(callChannel(type, kind, src, dst, src.rect(), dst.rect(), call.m, nullptr, fill,
                                            call.clampFloat));
                    levels[level].colour.push_back(fromChannel(dst));
                }
                expectSame(levels, what);
                Mismatch bad;
                const Grid& got = levels[0].colour[0];
                for (int y = 0; y < dstSize.height; ++y)
                    for (int x = 0; x < dstSize.width; ++x) {
                        const RefPixel p = ref.pixel(x, y);
                        // Where no source pixel contributes, the member has to leave the
                        // background it was given.
                        const double want = p.touched ? p.colour[0] : fill;
                        if (std::fabs(got.at(x, y) - want) > tolerance(type))
                            bad.note(x, y, "value", got.at(x, y), want);
                    }
                EXPECT_EQ(bad.count, 0) << what << ": " << bad.first;
            }
        }
    }
}

// One plane layout per record, in turn: RGB with varying Alpha into a plane
// with Alpha; RGB without Alpha into one without (white background); Gray
// with Alpha into one without Alpha (blended over a given background); RGB
// with a Mask channel and Alpha into a plane with Alpha.
struct Layout {
    // The colour channels and Mask, without Alpha; Alpha is appended to the source's or the
    // destination's list according to the two flags.
    std::vector<ChannelId> ids;
    bool alpha;
    bool destAlpha;
    bool givenBackground;
};
const Layout kLayouts[] = {
    {{kChRed, kChGreen, kChBlue}, true, true, false},
    {{kChRed, kChGreen, kChBlue}, false, false, false},
    {{kChGray}, true, false, true},
    {{kChRed, kChGreen, kChBlue, kChMask}, true, true, false},
};

TEST_P(ReferenceTest, PlaneMembersAgreeWithTheRules)
{
    const ChannelType type = GetParam();
    std::mt19937 rng(99 + type);
    const ISize dstSize{130, 100};
    const double amax = typeMax(type);
    for (int kind = 0; kind < 3; ++kind) {
        int record = 0;
        for (double scale : kScales) {
            for (RecordShape shape : shapesFor(scale)) {
                // The counter restarts for each kind, so the 15 records meet the same layouts
                // under all three kinds: layouts 0 to 2 four times each and layout 3 three times.
                const Layout& lay = kLayouts[record++ % 4];
                const ISize srcSize = sourceSizeFor(scale);
                std::vector<ChannelId> ids = lay.ids;
                std::vector<Grid> grids;
                for (std::size_t c = 0; c < ids.size(); ++c)
                    grids.push_back(smoothGrid(srcSize.width, srcSize.height, type, rng, 0.0, 1.0, c == 0));
                RefSource rs;
                rs.type = type;
                // Nearest and bilinear leave the Mask alone.
                for (std::size_t c = 0; c < ids.size(); ++c)
                    if (ids[c] != kChMask || kind == 2)
                        rs.channels.push_back(grids[c]);
                if (lay.alpha) {
                    // Alpha below the maximum everywhere; zero in places for
                    // the kinds whose weights are all positive (the cubic's
                    // negative lobes make sums of nearly transparent taps
                    // ill-conditioned).
                    Grid a = smoothGrid(srcSize.width, srcSize.height, type, rng, kind == 2 ? 0.3 : -0.3, 0.95);
                    // Cuts the negative part of the grid to zero, which gives connected areas of
                    // full transparency for nearest and bilinear. For bicubic the lower bound is
                    // already 0.3.
                    for (double& v : a.v)
                        v = std::max(0.0, v);
                    rs.alpha = a;
                    ids.push_back(kChAlpha);
                    grids.push_back(a);
                }
                const PixelPlane src = makePlane(type, ids, grids);
                std::vector<ChannelId> dstIds = lay.ids;
                if (lay.destAlpha)
                    dstIds.push_back(kChAlpha);
                std::vector<Grid> dstGrids(dstIds.size(), Grid(dstSize.width, dstSize.height, 0.5 * amax));
                // Half of 255 is 127.5, which an integer channel cannot hold. Rounding to 128 here
                // matters because these grids also serve below as the expected values of pixels
                // that must stay unchanged.
                if (type != kTypeFloat)
                    for (Grid& g : dstGrids)
                        for (double& v : g.v)
                            v = std::round(v);
                RefCall call;
                call.family = Family::Plane;
                call.kind = kind;
                call.m = randomRecord(rng, srcSize, dstSize, scale, shape);
                call.destAlpha = lay.destAlpha;
                std::vector<double> given;
                // A different value per channel, 0.1, 0.3 and so on of the maximum, in the order
                // of the resampled channels. The layout that uses it has Gray alone: 26 for 8-bit,
                // 0.1 for float.
                for (std::size_t c = 0; c < rs.channels.size(); ++c)
                    given.push_back(type == kTypeFloat ? 0.1 + 0.2 * c : std::round((0.1 + 0.2 * c) * amax));
                // Transparent zeros if the destination has Alpha, else the given colour, else
                // white. White is also what the member must choose by itself, since it gets a null
                // background in that case.
                call.background = lay.destAlpha
                                      ? std::vector<double>(rs.channels.size(), 0.0)
                                      : (lay.givenBackground ? given : std::vector<double>(rs.channels.size(), amax));
                const Reference ref(rs, call);
                const std::string what = typeName(type) + " " + kKinds[kind] + " scale " + std::to_string(scale) +
                                         shapeName(shape) + " layout " + std::to_string((record - 1) % 4);
                Outcome levels[kLevels];
                for (int level = 0; level < kLevels; ++level) {
                    Veltrin::Simd::ScopedLevelOverride force(level);
                    PixelPlane dst = makePlane(type, dstIds, dstGrids);
                    ASSERT_TRUE(callPlane(type, kind, src, dst, dst.rect(), call.m, nullptr,
                                          lay.givenBackground ? &given : nullptr));
                    for (ChannelId id : lay.ids)
                        levels[level].colour.push_back(fromChannel(*dst.channel(id)));
                    if (lay.destAlpha)
                        levels[level].alpha = fromChannel(*dst.channel(kChAlpha));
                }
                expectSame(levels, what);
                Mismatch bad;
                for (int y = 0; y < dstSize.height; ++y) {
                    for (int x = 0; x < dstSize.width; ++x) {
                        const RefPixel p = ref.pixel(x, y);
                        if (lay.destAlpha) {
                            const double a = p.touched ? p.alpha : 0.0;
                            if (std::fabs(levels[0].alpha.at(x, y) - a) > tolerance(type))
                                bad.note(x, y, "alpha", levels[0].alpha.at(x, y), a);
                        }
                        // Two indices are needed because rs.channels omits a Mask that is not
                        // resampled: c walks the plane's channels, r the reference's. For layout 3
                        // with bilinear, c = 3 is the Mask, r stays at 3, and the expected value
                        // is the start value, 128 for 8-bit.
                        for (std::size_t c = 0, r = 0; c < lay.ids.size(); ++c) {
                            const bool resampled = lay.ids[c] != kChMask || kind == 2;
                            // The start value remains the expectation in two cases: a channel that
                            // is not resampled, and an untouched pixel of a destination with
                            // Alpha, where Alpha goes to zero and the colour is kept.
                            double want = dstGrids[c].at(x, y);
                            if (resampled && p.touched)
                                want = p.colour[r];
                            else if (resampled && !lay.destAlpha)
                                want = call.background[r];
                            if (resampled)
                                ++r;
                            if (std::fabs(levels[0].colour[c].at(x, y) - want) > tolerance(type))
                                bad.note(x, y, "colour", levels[0].colour[c].at(x, y), want);
                        }
                    }
                }
                EXPECT_EQ(bad.count, 0) << what << ": " << bad.first;
            }
        }
    }
}

// The interior kernels, reached only where a tile's whole grown footprint lies
// inside an opaque source (the random records above seldom reach them): a
// shrink by 4 and a magnification (rows and columns weighed apart), a
// rotation, for one to four resampled channels, with a last tile column
// whose width leaves a tail of a vector group. Every level agrees exactly.
TEST_P(ReferenceTest, InteriorKernelsAgreeAcrossLevels)
{
    const ChannelType type = GetParam();
    std::mt19937 rng(21 + type);
    // At a shrink of 4 the destination covers 600 x 440 source pixels and leaves about 20 on each
    // side for the grown footprint. The last tile column is 150 - 128 = 22 pixels wide, not a
    // multiple of 4 or 8.
    const ISize srcSize{640, 480}, dstSize{150, 110};
    const std::vector<ChannelId> all = {kChRed, kChGreen, kChBlue, kChMask};
    std::vector<Grid> grids;
    for (std::size_t c = 0; c < all.size(); ++c)
        grids.push_back(smoothGrid(srcSize.width, srcSize.height, type, rng, 0.0, 1.0, c == 0));
    // Destination centre onto the source centre.
    auto centred = [&](double a, double b, double c, double d) {
        Matrix3x3 m;
        m.m11 = a, m.m21 = b, m.m12 = c, m.m22 = d;
        const double dx = dstSize.width / 2.0, dy = dstSize.height / 2.0;
        m.m31 = srcSize.width / 2.0 + 0.3 - (a * dx + b * dy);
        m.m32 = srcSize.height / 2.0 + 0.2 - (c * dx + d * dy);
        return m;
    };
    const double t = 0.3;
    const Matrix3x3 records[] = {
        centred(4, 0, 0, 4), centred(0.7, 0, 0, 0.7),
        centred(0.9 * std::cos(t), -0.9 * std::sin(t), 0.9 * std::sin(t), 0.9 * std::cos(t))};
    for (std::size_t n = 1; n <= all.size(); ++n) {
        const std::vector<ChannelId> ids(all.begin(), all.begin() + std::ptrdiff_t(n));
        // The source has no Alpha and so counts as opaque, which the interior kernels require.
        // With four channels the last is the Mask, which bicubic alone resamples; under bilinear
        // it stays at zero on all levels.
        const PixelPlane src =
            makePlane(type, ids, std::vector<Grid>(grids.begin(), grids.begin() + std::ptrdiff_t(n)));
        // Starts at bilinear, because nearest weighs no taps.
        for (int kind = 1; kind < 3; ++kind) {
            for (std::size_t r = 0; r < std::size(records); ++r) {
                std::vector<Grid> levels[kLevels];
                for (int level = 0; level < kLevels; ++level) {
                    Veltrin::Simd::ScopedLevelOverride force(level);
                    PixelPlane dst =
                        makePlane(type, ids, std::vector<Grid>(n, Grid(dstSize.width, dstSize.height, 0)));
                    ASSERT_TRUE(callPlane(type, kind, src, dst, dst.rect(), records[r], nullptr, nullptr));
                    for (ChannelId id : ids)
                        levels[level].push_back(fromChannel(*dst.channel(id)));
                }
                // There is no reference in this test: it shows that the levels agree, not that
                // their common value is right.
                for (int l = 1; l < kLevels; ++l)
                    for (std::size_t c = 0; c < n; ++c)
                        ASSERT_EQ(levels[0][c].v, levels[l][c].v)
                            << typeName(type) << " " << kKinds[kind] << " record " << r << ", " << n
                            << " channel(s): level " << l << ", channel " << c;
            }
        }
    }
}

// The identity copies every member's source exactly, edges included.
TEST_P(ReferenceTest, IdentityCopiesExactly)
{
    const ChannelType type = GetParam();
    std::mt19937 rng(7);
    // Larger than one tile in both directions, with a last column 33 pixels wide and a last row 6
    // high, so partial tiles are copied too.
    const ISize size{97, 70};
    const Grid g = smoothGrid(size.width, size.height, type, rng, 0.0, 1.0, true);
    const DataChannel src = toChannel(g, type);
    const PixelPlane plane = makePlane(type, {kChRed, kChGreen, kChBlue}, {g, g, g});
    for (int level = 0; level < kLevels; ++level) {
        Veltrin::Simd::ScopedLevelOverride force(level);
        for (int kind = 0; kind < 3; ++kind) {
            DataChannel dst(size, type);
            // Pixel centres map onto themselves, so the whole weight falls on one tap and equality
            // can be exact even for float. At the edges the taps beyond the source must not take
            // any share.
            ASSERT_TRUE(callChannel(type, kind, src, dst, src.rect(), dst.rect(), Matrix3x3(), nullptr, 0, true));
            EXPECT_EQ(fromChannel(dst).v, g.v) << typeName(type) << " channel " << kKinds[kind];
            // The destination has an Alpha that the source lacks. It must come out at the maximum
            // everywhere, and the alpha handling must not disturb the colours.
            PixelPlane out(kSetRGB | channelBit(kChAlpha), type, size);
            ASSERT_TRUE(callPlane(type, kind, plane, out, out.rect(), Matrix3x3(), nullptr, nullptr));
            EXPECT_EQ(fromChannel(*out.channel(kChGreen)).v, g.v) << typeName(type) << " plane " << kKinds[kind];
            EXPECT_EQ(fromChannel(*out.channel(kChAlpha)).v, std::vector<double>(g.v.size(), typeMax(type)));
        }
    }
}

// GoogleTest allows only letters, digits and underscores in parameter names, so the hyphenated
// type names are replaced. A type added to kTypes needs its own branch here, or it would share the
// name Float, and names must be unique.
INSTANTIATE_TEST_SUITE_P(Types, ReferenceTest, ::testing::ValuesIn(kTypes), [](const auto& info) {
    return typeName(info.param) == "8-bit"    ? std::string("U8")
           : typeName(info.param) == "16-bit" ? std::string("U16")
                                              : std::string("Float");
});

} // namespace
