// The separable blend families against outside oracles: the W3C Compositing
// and Blending formula in double on every member, pixman's float combiners,
// ImageMagick's -compose on opaque 8-bit images; and the scalar loop against
// the kernel on samples in range, which may differ only at rounding ties.

#include "BlendTesting.h"

#include "datastorage/simd/SimdLevel.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace BlendTest;

namespace {

double hardLight(double cb, double cs) { return cs <= 0.5 ? 2 * cb * cs : 1 - 2 * (1 - cb) * (1 - cs); }

// B of each mode (the W3C blend functions; the other modes in the same form
// with their own B); hardMix 0 or 1 sets hard mix's B (the side of a tie),
// -1 leaves it to the formula.
double blendFunction(Mode m, double cb, double cs, int hardMix = -1)
{
    switch (m) {
    case Lighten: return std::max(cb, cs);
    case Darken: return std::min(cb, cs);
    case Screen: return cb + cs - cb * cs;
    case Multiply: return cb * cs;
    case Subtract: return std::max(cb - cs, 0.0);
    case Divide: return cb >= cs ? 1.0 : cb / cs;
    case Difference: return std::abs(cb - cs);
    case Exclusion: return cb + cs - 2 * cb * cs;
    case VividLight:
        if (cs >= 1)
            return 1;
        if (cs <= 0)
            return 0;
        return std::clamp(cs > 0.5 ? std::min(1.0, cb / (2 - 2 * cs)) : 1 - std::min(1.0, (1 - cb) / (2 * cs)), 0.0,
                          1.0);
    case PinLight: return cs > 0.5 ? std::max(cb, 2 * cs - 1) : std::min(cb, 2 * cs);
    case HardMix: return hardMix >= 0 ? hardMix : cb + cs > 1 ? 1 : 0;
    case PlusAb: return std::clamp(cb + cs - 0.5, 0.0, 1.0);
    case ColorDodge: return cb == 0 ? 0 : cs >= 1 ? 1 : std::min(1.0, cb / (1 - cs));
    case LinearDodge: return std::min(1.0, cb + cs);
    case ColorBurn: return cb >= 1 ? 1 : cs <= 0 ? 0 : 1 - std::min(1.0, (1 - cb) / cs);
    case LinearBurn: return std::max(0.0, cb + cs - 1);
    case Overlay: return hardLight(cs, cb);
    case HardLight: return hardLight(cb, cs);
    case SoftLight: {
        if (cs <= 0.5)
            return cb - (1 - 2 * cs) * cb * (1 - cb);
        const double d = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
        return cb + (2 * cs - 1) * (d - cb);
    }
    case LinearLight: return std::clamp(cb + 2 * cs - 1, 0.0, 1.0);
    case ModeCount: break;
    }
    return 0;
}

// Hard mix flips at Cb + Cs = 1, where the single-precision sum decides:
// near it either side holds.
bool nearHardMixTie(Mode m, double cb, double cs) { return m == HardMix && std::abs(cb + cs - 1) < 1e-6; }

// Pairs where ImageMagick keeps a convention of its own: its colour dodge
// by a white source is white even over a black backdrop, where the W3C
// function (and ours) keeps black.
bool magickOwnCorner(Mode m, int x1, int x2) { return m == ColorDodge && x1 == 0 && x2 == 255; }

// The W3C separable blend composite, un-premultiplied by the result alpha.
double w3c(Mode m, double cb, double ab, double cs, double as, int hardMix = -1)
{
    const double ao = as + ab * (1 - as);
    const double co = cs * as * (1 - ab) + cb * ab * (1 - as) + as * ab * blendFunction(m, cb, cs, hardMix);
    return co / ao;
}

class BlendOracle : public ::testing::TestWithParam<int> {
protected:
    Simd::ScopedLevelOverride level{GetParam()};
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Level, BlendOracle, ::testing::Values(0, 1),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

// Random samples in range through every member, plain and inverted, at three
// opacities; the oracle is fed the same normalised samples. Integer outputs
// within one unit, float outputs within 1e-6.
TEST_P(BlendOracle, W3CFormulaInDouble)
{
    std::mt19937 rng(53 + GetParam());
    const int n = 256;
    double worst[3] = {0, 0, 0};
    for (Mode m : kModes)
        for (const Codes& c : allCodes())
            for (bool inverted : {false, true})
                for (float opacity : {1.0f, 0.6f, 0.23f}) {
                    DataProcessingRef p = make(m, c, opacity, inverted);
                    Tiles t(c);
                    t.randomise(c, rng, n, 0.1);
                    t.process(*p, n, 1);
                    for (int i = 0; i < n; ++i) {
                        const double ab = unit(c.x1, t.a1.get(i)), as = double(unit(c.a2, t.a2.get(i))) * opacity;
                        if (ab == 0 && as == 0)
                            continue; // the backdrop passes: the vectors' business
                        auto colour = [&](int code, double v) {
                            return double(unit(code, inverted ? complementSample(code, v) : v));
                        };
                        const double cb = colour(c.x1, t.x1.get(i)), cs = colour(c.x2, t.x2.get(i));
                        const bool tie = nearHardMixTie(m, cb, cs);
                        double want = tie ? w3c(m, cb, ab, cs, as, 0) : w3c(m, cb, ab, cs, as);
                        double other = tie ? w3c(m, cb, ab, cs, as, 1) : want;
                        if (inverted) {
                            want = 1 - want;
                            other = 1 - other;
                        }
                        const double got = t.out.get(i);
                        const double d =
                            std::min(std::abs(got - want * maxOf(c.out)), std::abs(got - other * maxOf(c.out)));
                        worst[-1 - c.out] = std::max(worst[-1 - c.out], d);
                        ASSERT_LE(d, c.out == -3 ? 1e-6 : 1.0)
                            << modeName(m) << c.str() << (inverted ? " inverted" : "") << " opacity " << opacity
                            << " element " << i << ": " << got << " for " << want * maxOf(c.out) << " (x1 "
                            << t.x1.get(i) << ", a1 " << t.a1.get(i) << ", x2 " << t.x2.get(i) << ", a2 "
                            << t.a2.get(i) << ")";
                    }
                }
    std::printf("largest difference from the W3C formula: %.3f (8-bit units), %.3f (16-bit units), %.3g (float)\n",
                worst[0], worst[1], worst[2]);
    RecordProperty("worst8", std::to_string(worst[0]));
    RecordProperty("worst16", std::to_string(worst[1]));
    RecordProperty("worstFloat", std::to_string(worst[2]));
}

// The branch points of the modes: float colours of exactly 0.5 and 0.25
// (and their neighbours), where the loops and the kernels take different
// branches, stay within 1e-6 of the W3C value on both paths, at widths 1
// and 16, plain and inverted.
TEST_P(BlendOracle, BranchPointsOfFloatColours)
{
    const float values[] = {0.0f,
                            0.25f,
                            std::nextafter(0.25f, 0.0f),
                            std::nextafter(0.25f, 1.0f),
                            0.5f,
                            std::nextafter(0.5f, 0.0f),
                            std::nextafter(0.5f, 1.0f),
                            0.75f,
                            1.0f};
    const float alphas[] = {1.0f, 0.5f, 0.3f};
    const Codes f{-3, -3, -3, -3};
    for (Mode m : kModes)
        for (bool inverted : {false, true})
            for (int width : {1, 16}) {
                DataProcessingRef p = make(m, f, 1.0f, inverted);
                for (float ab : alphas)
                    for (float as : alphas)
                        for (float x1 : values)
                            for (float x2 : values) {
                                Tiles t(f);
                                t.x1.fill(x1);
                                t.a1.fill(ab);
                                t.x2.fill(x2);
                                t.a2.fill(as);
                                t.process(*p, width, 1);
                                const double cb = inverted ? double(1.0f - x1) : x1,
                                             cs = inverted ? double(1.0f - x2) : x2;
                                const bool tie = nearHardMixTie(m, cb, cs);
                                double want = tie ? w3c(m, cb, ab, cs, as, 0) : w3c(m, cb, ab, cs, as);
                                double other = tie ? w3c(m, cb, ab, cs, as, 1) : want;
                                if (inverted) {
                                    want = 1 - want;
                                    other = 1 - other;
                                }
                                const double got = t.out.get(0);
                                ASSERT_LE(std::min(std::abs(got - want), std::abs(got - other)), 1e-6)
                                    << got << " for " << want << ": " << modeName(m) << (inverted ? " inverted" : "")
                                    << " width " << width << ": x1 " << x1 << " a1 " << ab << " x2 " << x2 << " a2 "
                                    << as;
                            }
            }
}

// On samples in range the loop and the kernel store the same floats; integer
// outputs differ only where v = r x max is an exact half above an even
// integer (the kernel keeps the even one) or the float just below one half
// (the loop's v + 0.5 rounds up to 1), and then by one.
TEST(BlendPaths, LoopAndKernelDifferOnlyAtRoundingTies)
{
    if (Simd::level() < 1)
        GTEST_SKIP() << "no SSSE3";
    std::mt19937 rng(59);
    int ties = 0;
    for (Mode m : kModes)
        for (const Codes& c : allCodes())
            for (bool inverted : {false, true}) {
                DataProcessingRef p = make(m, c, 0.7f, inverted);
                Tiles t(c);
                t.randomise(c, rng, 4096, 0.1);
                t.process(*p, 4096, 1);
                const FrameworkTest::Block kernel = t.out;
                {
                    Simd::ScopedLevelOverride level0(0);
                    t.process(*p, 4096, 1);
                }
                if (c.out == -3) {
                    ASSERT_EQ(0, std::memcmp(kernel.data(), t.out.data(), 4096 * 4)) << modeName(m) << c.str();
                    continue;
                }
                // The unit result r of each element: the plain float member
                // on the colours the inverted one reads.
                const Codes f{-3, c.x1, c.x2, c.a2};
                DataProcessingRef q = make(m, f, 0.7f, false);
                Tiles u(f);
                for (int i = 0; i < 4096; ++i) {
                    u.x1.set(i, inverted ? complementSample(c.x1, t.x1.get(i)) : t.x1.get(i));
                    u.x2.set(i, inverted ? complementSample(c.x2, t.x2.get(i)) : t.x2.get(i));
                }
                u.a1 = t.a1;
                u.a2 = t.a2;
                {
                    Simd::ScopedLevelOverride level0(0);
                    u.process(*q, 4096, 1);
                }
                const double max = maxOf(c.out);
                for (int i = 0; i < 4096; ++i) {
                    const double a = t.out.get(i), b = kernel.get(i);
                    if (a == b)
                        continue;
                    const float v = float(u.out.get(i)) * float(max);
                    const bool tie = v - std::floor(v) == 0.5f || v == 0.49999997f;
                    const double loop = std::trunc(v + 0.5f), even = std::nearbyint(v);
                    ASSERT_TRUE(tie && loop == even + 1)
                        << modeName(m) << c.str() << (inverted ? " inverted" : "") << " element " << i << ": loop "
                        << a << ", kernel " << b << ", v " << v;
                    EXPECT_EQ(a, inverted ? max - loop : loop);
                    EXPECT_EQ(b, inverted ? max - even : even);
                    ++ties;
                }
            }
    std::printf("%d elements differ, each at a rounding tie\n", ties);
    EXPECT_GT(ties, 0);
}

// pixman's float combiners on premultiplied rgba_float images with partial
// alphas: our float member <-3,-3,-3,-3,-3> against pixman's result colour
// divided by its alpha, where that alpha is at least 0.01; inverted against
// pixman on the complemented colours, complemented back.
TEST_P(BlendOracle, PixmanFloatCombiners)
{
    const struct {
        Mode m;
        pixman_op_t op;
    } ops[] = {
        {Lighten, PIXMAN_OP_LIGHTEN},        {Darken, PIXMAN_OP_DARKEN},         {Screen, PIXMAN_OP_SCREEN},
        {Multiply, PIXMAN_OP_MULTIPLY},      {Difference, PIXMAN_OP_DIFFERENCE}, {Exclusion, PIXMAN_OP_EXCLUSION},
        {ColorDodge, PIXMAN_OP_COLOR_DODGE}, {ColorBurn, PIXMAN_OP_COLOR_BURN},  {Overlay, PIXMAN_OP_OVERLAY},
        {SoftLight, PIXMAN_OP_SOFT_LIGHT},   {HardLight, PIXMAN_OP_HARD_LIGHT}};
    constexpr int w = 256, h = 16, n = w * h;
    std::mt19937 rng(61);
    double worst = 0;
    int compared = 0;
    for (const auto& [m, op] : ops)
        for (bool inverted : {false, true})
            for (float opacity : {1.0f, 0.65f}) {
                std::vector<float> src(4 * n), dst(4 * n);
                Tiles t[3] = {Tiles({-3, -3, -3, -3}), Tiles({-3, -3, -3, -3}), Tiles({-3, -3, -3, -3})};
                for (int i = 0; i < n; ++i) {
                    const float ab = float(randomSample(-3, rng, 0.05)), a2 = float(randomSample(-3, rng, 0.05));
                    const float as = a2 * opacity;
                    for (int k = 0; k < 3; ++k) {
                        const float x1 = float(randomSample(-3, rng)), x2 = float(randomSample(-3, rng));
                        t[k].x1.set(i, x1);
                        t[k].a1.set(i, ab);
                        t[k].x2.set(i, x2);
                        t[k].a2.set(i, a2);
                        const float cb = inverted ? 1.0f - x1 : x1, cs = inverted ? 1.0f - x2 : x2;
                        dst[4 * i + k] = cb * ab;
                        src[4 * i + k] = cs * as;
                    }
                    dst[4 * i + 3] = ab;
                    src[4 * i + 3] = as;
                }
                pixman_image_t* s = pixman_image_create_bits(PIXMAN_rgba_float, w, h,
                                                             reinterpret_cast<uint32_t*>(src.data()), w * 16);
                pixman_image_t* d = pixman_image_create_bits(PIXMAN_rgba_float, w, h,
                                                             reinterpret_cast<uint32_t*>(dst.data()), w * 16);
                pixman_image_composite32(op, s, nullptr, d, 0, 0, 0, 0, 0, 0, w, h);
                pixman_image_unref(s);
                pixman_image_unref(d);
                for (int k = 0; k < 3; ++k) {
                    DataProcessingRef p = make(m, {-3, -3, -3, -3}, opacity, inverted);
                    t[k].process(*p, n, 1);
                    for (int i = 0; i < n; ++i) {
                        const double ar = dst[4 * i + 3];
                        if (ar < 0.01)
                            continue;
                        double want = dst[4 * i + k] / ar;
                        if (inverted)
                            want = 1 - want;
                        const double dif = std::abs(t[k].out.get(i) - want);
                        worst = std::max(worst, dif);
                        ++compared;
                        ASSERT_LE(dif, 1e-4) << modeName(m) << (inverted ? " inverted" : "") << " opacity " << opacity
                                             << " pixel " << i << " channel " << k;
                    }
                }
            }
    std::printf("pixman float combiners: %d samples, largest difference %.3g\n", compared, worst);
    RecordProperty("worst", std::to_string(worst));
}

// ImageMagick's -compose of two opaque 8-bit RGB images holding all 65536
// colour pairs, within one unit: the operator of each mode's name, MinusSrc
// for subtract, DivideSrc for divide, and for the Lab a/b sum Mathematics
// with Sc + Dc - 0.5. Hard mix is compared away from its ties x1 + x2 = 255,
// where ImageMagick's own rounding picks the side.
TEST_P(BlendOracle, ImageMagickOnOpaque8Bit)
{
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty())
        GTEST_SKIP() << "ImageMagick convert is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Pixel i of channel k: the pair (x1, x2) = (i & 255, i >> 8), the
    // channels shifted so that each sees the pairs in another order.
    constexpr int side = 256, n = side * side;
    auto pair = [](int i, int k, bool source) {
        const int j = (i + k * 21845) % n;
        return source ? j >> 8 : j & 255;
    };
    auto writePpm = [&](const QString& name, bool source) {
        QByteArray b = "P6\n256 256\n255\n";
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < 3; ++k)
                b.append(char(pair(i, k, source)));
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
    };
    ASSERT_TRUE(writePpm("back.ppm", false) && writePpm("source.ppm", true));
    const struct {
        Mode m;
        const char* compose;
    } ops[] = {{Lighten, "Lighten"},       {Darken, "Darken"},           {Screen, "Screen"},
               {Multiply, "Multiply"},     {Subtract, "MinusSrc"},       {Divide, "DivideSrc"},
               {Difference, "Difference"}, {Exclusion, "Exclusion"},     {VividLight, "VividLight"},
               {PinLight, "PinLight"},     {HardMix, "HardMix"},         {PlusAb, "Mathematics"},
               {ColorDodge, "ColorDodge"}, {LinearDodge, "LinearDodge"}, {ColorBurn, "ColorBurn"},
               {LinearBurn, "LinearBurn"}, {Overlay, "Overlay"},         {SoftLight, "SoftLight"},
               {HardLight, "HardLight"},   {LinearLight, "LinearLight"}};
    int worst = 0, failures = 0;
    for (const auto& [m, compose] : ops) {
        QProcess proc;
        const QString out = dir.filePath(QString("out_%1.ppm").arg(compose));
        QStringList args = {dir.filePath("back.ppm"), dir.filePath("source.ppm")};
        if (m == PlusAb)
            args << "-define"
                 << "compose:args=0,1,1,-0.5";
        args << "-compose" << compose << "-composite"
             << "-depth"
             << "8"
             << "PPM:" + out;
        proc.start(convert, args);
        ASSERT_TRUE(proc.waitForFinished(60000));
        ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray ref = f.readAll();
        ASSERT_GE(ref.size(), 3 * n);
        const char* pixels = ref.constData() + ref.size() - 3 * n; // after the header
        DataProcessingRef p = make(m, {-1, -1, -1, -1});
        for (int k = 0; k < 3; ++k)
            for (int tile = 0; tile < n / 4096; ++tile) {
                Tiles t({-1, -1, -1, -1});
                t.a1.fill(255);
                t.a2.fill(255);
                for (int e = 0; e < 4096; ++e) {
                    t.x1.set(e, pair(tile * 4096 + e, k, false));
                    t.x2.set(e, pair(tile * 4096 + e, k, true));
                }
                t.process(*p, 4096, 1);
                for (int e = 0; e < 4096; ++e) {
                    const int i = tile * 4096 + e;
                    if (m == HardMix && t.x1.get(e) + t.x2.get(e) == 255)
                        continue;
                    // 0 / 0: ImageMagick stores 0, the divide mode full scale
                    // (a zero source never divides). A vivid light source of
                    // 0 or full scale gives 0 or full scale outright, where
                    // ImageMagick keeps a backdrop at full scale or 0.
                    const double a = t.x1.get(e), b = t.x2.get(e);
                    if ((m == Divide && a == 0 && b == 0) ||
                        (m == VividLight && ((a == 255 && b == 0) || (a == 0 && b == 255))))
                        continue;
                    if (magickOwnCorner(m, int(a), int(b)))
                        continue;
                    const int d = std::abs(int(t.out.get(e)) - int(uint8_t(pixels[3 * i + k])));
                    worst = std::max(worst, d);
                    EXPECT_LE(d, 1) << compose << " x1 " << a << " x2 " << b << ": " << t.out.get(e) << " for "
                                    << int(uint8_t(pixels[3 * i + k]));
                    if (d > 1 && ++failures > 20)
                        FAIL() << "and more";
                }
            }
    }
    std::printf("ImageMagick -compose: largest difference %d\n", worst);
}
