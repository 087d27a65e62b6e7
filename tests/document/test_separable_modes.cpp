// Normal and the separable modes through the combiner, on every sample type
// and colour model, against the W3C compositing formulas in double
// precision (and the system's own B where W3C has none), with the
// subtractive and Lab rules; both processor levels.
#include "BlendFixture.h"

#include "datastorage/simd/SimdLevel.h"
#include "document/blend/LayerCombiner.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <random>

using namespace Veltrin;
using namespace Veltrin::Document;
using namespace BlendFixture;

namespace {

// The answer is used twice: it puts CMYK samples through the inversion in composite, and it sends
// Lab a and b to a formula of their own in the table test.
bool darkenLightenGroup(int mode) { return (mode >= 10 && mode <= 13) || (mode >= 20 && mode <= 23); }
// CMYK stores ink, where more is darker, so these modes are computed on 1 - value and turned back.
// Modes 2 and 30 to 36 are left out and work on the stored ink.
bool invertsOnCMYK(int mode) { return darkenLightenGroup(mode) || (mode >= 40 && mode <= 43); }

// Source-over of B with both alphas, in double.
double composite(int mode, double cb, double ab, double cs, double as, bool inverted)
{
    // Union of the alphas, which divides the weighted sum below. With both alphas at 0.5 it is
    // 0.75, the three weights in num are 0.25 each, and the result is the plain mean of cs, cb and
    // B.
    const double ar = ab + as - ab * as;
    // Two zero alphas would make the division 0 / 0. The backdrop colour is returned before the
    // inversion, so it needs no turning back.
    if (ar == 0)
        return cb;
    if (inverted) {
        cb = 1 - cb;
        cs = 1 - cs;
    }
    const double num = cs * as * (1 - ab) + cb * ab * (1 - as) + ab * as * blendOf(mode, cb, cs);
    double r = num >= ar ? 1.0 : num / ar;
    return inverted ? 1 - r : r;
}

// Brings a stored sample to the 0 to 1 range the formulas use. Integer samples are multiplied in
// single precision by a factor given as its exact bits, and the float product is then widened, so
// its rounding stays in the reference input. Float samples pass through unchanged.
double unit(ChannelType t, double v)
{
    if (t == kTypeU8)
        return double(float(v) * std::bit_cast<float>(0x3B808081u));
    if (t == kTypeU16)
        return double(float(v) * std::bit_cast<float>(0x37800080u));
    return v;
}

const ChannelSet kModels[] = {kSetGray, kSetRGB, kSetCMYK, kSetLab};

} // namespace

// Runs each combination through Apply, then recomputes the colour samples with composite and
// compares. Samples too close to a branch of the formula are counted instead, and the final
// expectation bounds that count, so skipping can't hollow out the comparison.
TEST(SeparableModes, MatchTheCompositingFormulas)
{
    const int modes[] = {2, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33, 34, 35, 36, 40, 41, 42, 43};
    // 67 is no multiple of 4, 8 or 16, so a row walked in blocks of such a size leaves a remainder
    // to be handled too.
    const int w = 67, h = 2;
    std::mt19937 rng(7);
    long checked = 0, skipped = 0;
    for (int level : {0, 1}) {
        Simd::ScopedLevelOverride forced(level);
        for (ChannelType type : {kTypeU8, kTypeU16, kTypeFloat})
            for (ChannelSet model : kModels)
                for (bool opaque : {true, false}) {
                    // One set of planes per row of the table, shared by the modes.
                    PixelPlane backdrop(model | channelBit(kChAlpha), type, ISize{w, h});
                    PixelPlane layer = backdrop;
                    randomize(backdrop, rng, opaque);
                    randomize(layer, rng, opaque);
                    const bool cmyk = model == kSetCMYK;
                    for (int mode : modes)
                        for (float opacity : {1.0f, 0.5f}) {
                            // Apply writes into its first argument. Each mode and opacity
                            // therefore starts from a new copy, and backdrop stays as the input
                            // that the reference reads below.
                            PixelPlane out = backdrop;
                            LayerCombiner c;
                            c.SetMode(mode);
                            c.Apply(out, IRegion(IRect{0, 0, w, h}), model | channelBit(kChAlpha), layer,
                                    layer.channel(kChAlpha), opacity, {0, 0}, false, nullptr, false);
                            const double tolerance = type == kTypeFloat ? 1e-5 : 1.0;
                            const double scale = maxOf(type);
                            int bad = 0;
                            for (ChannelId id = kChGray; id <= kChB && bad < 3; ++id) {
                                if (!(model & channelBit(id)))
                                    continue;
                                // Lab a and b are centred on a neutral value, so the darken and
                                // lighten group needs another function for them. The 99 goes to
                                // composite alone; the combiner still gets the real mode number.
                                const bool ab = (id == kChA || id == kChB) && darkenLightenGroup(mode);
                                const int fn = ab ? 99 : mode;
                                const bool inverted = cmyk && invertsOnCMYK(mode);
                                for (int i = 0; i < w * h && bad < 3; ++i) {
                                    const int x = i % w, y = i / w;
                                    const double cb = unit(type, sampleAt(*backdrop.channel(id), x, y));
                                    const double cs = unit(type, sampleAt(*layer.channel(id), x, y));
                                    const double a1 = unit(type, sampleAt(*backdrop.channel(kChAlpha), x, y));
                                    const double a2 =
                                        double(float(unit(type, sampleAt(*layer.channel(kChAlpha), x, y))) * opacity);
                                    // Skip samples at a branch point, where single and
                                    // double precision may take different sides.
                                    double lo = 2, hi = -1;
                                    // Nine evaluations around the sample, with each colour nudged
                                    // by up to 1e-7, give the spread of the reference. The
                                    // starting lo and hi lie outside 0 to 1, so the first result
                                    // replaces both.
                                    for (double e : {-1e-7, 0.0, 1e-7})
                                        for (double f : {-1e-7, 0.0, 1e-7}) {
                                            const double r =
                                                composite(fn, clamp01(cb + e), a1, clamp01(cs + f), a2, inverted);
                                            lo = std::min(lo, r);
                                            hi = std::max(hi, r);
                                        }
                                    // A spread above half the tolerance means that a tiny input
                                    // change moves the answer too far for a fair comparison. At a
                                    // scale of 255 the limit is 0.5 / 255, about 0.002.
                                    if ((hi - lo) * scale > tolerance / 2) {
                                        ++skipped;
                                        continue;
                                    }
                                    ++checked;
                                    const double want = composite(fn, cb, a1, cs, a2, inverted);
                                    // Integer results are rounded to nearest: 0.25 * 255 = 63.75
                                    // becomes 64. Float is compared without rounding.
                                    const double expected =
                                        type == kTypeFloat ? want : std::floor(want * scale + 0.5);
                                    const double got = sampleAt(*out.channel(id), x, y);
                                    if (std::abs(got - expected) > tolerance) {
                                        ++bad;
                                        ADD_FAILURE()
                                            << "mode " << mode << " type " << type << " model " << model << " level "
                                            << level << " opacity " << opacity << " channel " << id << " pixel " << i
                                            << ": got " << got << " want " << expected;
                                    }
                                }
                            }
                            // The common alpha pass: the union of both alphas.
                            for (int i = 0; i < w * h; i += 7) {
                                const int x = i % w, y = i / w;
                                const double a1 = unit(type, sampleAt(*backdrop.channel(kChAlpha), x, y));
                                const double a2 = unit(type, sampleAt(*layer.channel(kChAlpha), x, y)) * opacity;
                                const double want = (a1 + a2 - a1 * a2) * (type == kTypeFloat ? 1 : scale);
                                EXPECT_NEAR(sampleAt(*out.channel(kChAlpha), x, y), want,
                                            type == kTypeFloat ? 1e-5 : 1.0);
                            }
                        }
                }
    }
    // Branch points are rare: the table compares nearly every sample.
    EXPECT_GT(checked, 40 * skipped) << checked << " compared, " << skipped << " at branch points";
}

TEST(SeparableModes, SubtractiveAndLabRules)
{
    // Darken keeps the larger ink on CMYK, the smaller value on RGB.
    auto blend = [](int mode, ChannelSet model, ChannelType type, std::vector<double> b, std::vector<double> l) {
        // With both alphas at full scale the compositing formula reduces to B itself, so the
        // expected values below are the bare results of the blend function.
        const double full = maxOf(type);
        PixelPlane backdrop = pixelPlane(model, type, b, full);
        const PixelPlane layer = pixelPlane(model, type, l, full);
        LayerCombiner c;
        c.SetMode(mode);
        c.Apply(backdrop, IRegion(IRect{0, 0, 1, 1}), model | channelBit(kChAlpha), layer, layer.channel(kChAlpha),
                1.0f, {0, 0}, false, nullptr, false);
        return pixelOf(backdrop, model);
    };
    // First ink: 255 - 10 = 245 and 255 - 50 = 205, the smaller is 205, and 255 - 205 gives back
    // 50.
    EXPECT_EQ(blend(10, kSetCMYK, kTypeU8, {10, 200, 30, 40}, {50, 100, 60, 20}),
              (std::vector<double>{50, 200, 60, 40}));
    EXPECT_EQ(blend(10, kSetRGB, kTypeU8, {10, 200, 30}, {50, 100, 60}), (std::vector<double>{10, 100, 30}));
    EXPECT_EQ(blend(13, kSetRGB, kTypeFloat, {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}), (std::vector<double>{0, 0, 0}));
    // The same inputs as on RGB: 1 - 0.5 is 0.5 again, the function gives 0, and turning that back
    // gives 1.
    EXPECT_EQ(blend(13, kSetCMYK, kTypeFloat, {0.5, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}),
              (std::vector<double>{1, 1, 1, 1}));
    // Lab a and b add around neutral in Multiply; L multiplies.
    const auto lab = blend(11, kSetLab, kTypeFloat, {0.5, 0.25, 0.75}, {0.5, 0.5, 0.5});
    // L is 0.5 * 0.5. The layer's a and b are at the neutral 0.5, so the backdrop's stay: 0.25 +
    // 0.5 - 0.5 = 0.25, and 0.75 likewise.
    EXPECT_FLOAT_EQ(lab[0], 0.25);
    EXPECT_FLOAT_EQ(lab[1], 0.25);
    EXPECT_FLOAT_EQ(lab[2], 0.75);
    // Overlay on CMYK works on the stored values.
    EXPECT_EQ(blend(30, kSetCMYK, kTypeU8, {0, 255, 100, 0}, {255, 255, 100, 0}),
              (std::vector<double>{0, 255, 78, 0}));
}

// ImageMagick's -compose on 8-bit RGBA images with partial alpha (test-only
// oracle, skipped when absent): colour and alpha within one unit.
TEST(SeparableModes, ImageMagickWithPartialAlpha)
{
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty())
        GTEST_SKIP() << "ImageMagick convert is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int w = 64, h = 32, n = w * h;
    std::mt19937 rng(21);
    PixelPlane backdrop(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{w, h});
    PixelPlane layer = backdrop;
    const ChannelId ids[] = {kChRed, kChGreen, kChBlue, kChAlpha};
    auto fillAndWrite = [&](PixelPlane& p, const QString& name, int minAlpha) {
        std::vector<std::vector<double>> v(4, std::vector<double>(n));
        for (int c = 0; c < 4; ++c) {
            for (double& s : v[c])
                s = c == 3 ? minAlpha + int(rng() % unsigned(256 - minAlpha)) : int(rng() % 256);
            setSamples(*p.writableChannel(ids[c]), v[c]);
        }
        // The size is spelled out in the text and must be kept equal to w and h. Raw bytes follow
        // right after ENDHDR, interleaved by pixel, while v is held by channel.
        QByteArray b = "P7\nWIDTH 64\nHEIGHT 32\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c)
                b.append(char(int(v[c][i])));
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
    };
    // A backdrop alpha of at least 16 keeps the union above 0 even where the layer's alpha is 0,
    // so each result pixel has a defined colour.
    ASSERT_TRUE(fillAndWrite(backdrop, "back.pam", 16));
    ASSERT_TRUE(fillAndWrite(layer, "layer.pam", 0));
    const struct {
        int mode;
        const char* compose;
    } ops[] = {{2, "Over"},    {10, "Darken"},    {11, "Multiply"},   {20, "Lighten"},
               {21, "Screen"}, {32, "HardLight"}, {40, "Difference"}, {41, "Exclusion"}};
    for (const auto& [mode, compose] : ops) {
        // convert takes the backdrop first and the layer second. The PAM: prefix and the depth of
        // 8 fix the output as one byte per sample, which the reading below relies on.
        QProcess proc;
        const QString out = dir.filePath(QString("out_%1.pam").arg(compose));
        proc.start(convert, {dir.filePath("back.pam"), dir.filePath("layer.pam"), "-compose", compose, "-composite",
                             "-depth", "8", "PAM:" + out});
        ASSERT_TRUE(proc.waitForFinished(60000));
        ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray ref = f.readAll();
        ASSERT_GE(ref.size(), 4 * n);
        // The last 8192 bytes are the pixels. Counting from the end avoids parsing the header,
        // whose length and text are the tool's choice.
        const char* pixels = ref.constData() + ref.size() - 4 * n;
        PixelPlane result = backdrop;
        LayerCombiner c;
        c.SetMode(mode);
        c.Apply(result, IRegion(IRect{0, 0, w, h}), kSetRGB | channelBit(kChAlpha), layer, layer.channel(kChAlpha),
                1.0f, {0, 0}, false, nullptr, false);
        int failures = 0;
        for (int i = 0; i < n && failures < 5; ++i)
            for (int k = 0; k < 4; ++k) {
                const int ours = int(sampleAt(*result.channel(ids[k]), i % w, i / w));
                // char may be signed: without the cast a byte of 200 would read as -56.
                const int theirs = uint8_t(pixels[4 * i + k]);
                if (std::abs(ours - theirs) > 1) {
                    ++failures;
                    ADD_FAILURE() << compose << " pixel " << i << " channel " << k << ": " << ours << " vs "
                                  << theirs;
                }
            }
    }
}
