/*
 * Runs MotionBlurCompute on small planes and checks what a caller can observe: the returned flag,
 * the destination's pixels and the error text. Tests that need nothing special go through blur(),
 * which makes a new pool and destination per call; those that depend on earlier content of either
 * call the compute directly. Expected pixels come from a box sum written out in the test, from a
 * second run with equivalent parameters, or from premultiplying, blurring and dividing float
 * planes. The last test leaves the blur and looks up the out-of-memory message in the translation
 * files.
 */
#include "PlaneFixture.h"
#include "datastorage/PlanePool.h"
#include "filters/motion/MotionBlurCompute.h"
#include "filters/motion/MotionBlurKernel.h"
#include "filters/common/MemoryInsufficient.h"
#include "filters/common/Premultiply.h"
#include "resources/Resources.h"

#include <QTranslator>

#include <gtest/gtest.h>

#include <climits>

using namespace MotionTest;
using namespace Veltrin::Filters;

namespace {

// Keeps the flag next to the plane; the pixels of dst count as a blur result only when ok is true.
struct BlurRun {
    PixelPlane dst;
    bool ok;
};

// The destination copies the source's channel set, type and size, so results can be compared
// channel by channel. Parameters are handed on as given: callers pass records that are already in
// range or run them through sanitized() first.
BlurRun blur(const PixelPlane& src, const IRegion& region, MotionParams p, int level = 0,
             BaseProgressData* progress = nullptr, ComputeError* error = nullptr)
{
    PlanePool pool;
    PixelPlane dst(src.channelSet(), src.channelType(), src.size());
    const bool ok = MotionBlurCompute(src, dst, region, level, p, pool, progress, error);
    return {dst, ok};
}

} // namespace

TEST(MotionCompute, EmptyRegionIsDoneAndWritesNothing)
{
    PixelPlane src(kSetGray, kTypeU8, ISize{40, 30});
    fillChannel<std::uint8_t>(src, kChGray, src.rect(), 9);
    BlurRun r = blur(src, IRegion(), {0, 10});
    EXPECT_TRUE(r.ok);
    // Uniform plus one pixel equal to 0 proves the whole channel is 0, although the source holds 9
    // everywhere.
    EXPECT_TRUE(r.dst.channel(kChGray)->isUniform());
    EXPECT_EQ(pixel<std::uint8_t>(r.dst, kChGray, 3, 3), 0);
}

TEST(MotionCompute, ZeroDegreesIsExactBoxOnEightBitPlanes)
{
    const int w = 90, h = 20;
    PixelPlane src(kSetGray, kTypeU8, ISize{w, h});
    const auto px = noise8(w, h, 3);
    setChannel(src, kChGray, px);
    BlurRun r = blur(src, IRegion(src.rect()), {0, 10});
    ASSERT_TRUE(r.ok);
    const auto out = channelPixels<std::uint8_t>(r.dst, kChGray);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int s = 0;
            // Distance 10 gives radius 5, so eleven samples count, with the border pixel repeated
            // by the clamp.
            for (int k = -5; k <= 5; ++k)
                s += px[std::size_t(y) * w + std::clamp(x + k, 0, w - 1)];
            // Adding 0.5 and taking the floor rounds to nearest: a sum of 127 is 11.55 and gives
            // 12. A whole number divided by 11 never ends in exactly one half, so the rule for
            // ties plays no part here.
            ASSERT_EQ(int(out[std::size_t(y) * w + x]), int(std::floor(s / 11.0 + 0.5))) << x << "," << y;
        }
}

TEST(MotionCompute, AnglesFoldAndHostileRecordsAreClamped)
{
    PixelPlane src(kSetRGB, kTypeU8, ISize{70, 50});
    for (ChannelId id : {kChRed, kChGreen, kChBlue})
        setChannel(src, id, noise8(70, 50, unsigned(id)));
    const IRegion all(src.rect());
    // The sanitizer folds and clamps where a record enters; the compute only
    // asserts it.
    const auto same = [&](MotionParams a, MotionParams b) {
        // Only the first record is sanitized; the second is the expected outcome and must already
        // be in range.
        const BlurRun ra = blur(src, all, sanitized(a)), rb = blur(src, all, b);
        // A failed ASSERT leaves just this lambda, so the remaining pairs are still compared.
        ASSERT_TRUE(ra.ok && rb.ok);
        for (ChannelId id : {kChRed, kChGreen, kChBlue})
            EXPECT_EQ(channelPixels<std::uint8_t>(ra.dst, id), channelPixels<std::uint8_t>(rb.dst, id));
    };
    // Angles 180 degrees apart describe the same line of motion: 200 - 180 = 20 and -45 + 180 =
    // 135. A full turn folds to 180, not to 0.
    same({200, 9}, {20, 9});
    same({-45, 9}, {135, 9});
    same({360, 9}, {180, 9});
    // The expected angle comes from the fold function itself, so this pair shows that the
    // sanitizer agrees with it and that the blur accepts the outcome.
    same({INT_MIN, 9}, {foldMotionAngle(INT_MIN), 9});
    same({30, 100000000}, {30, 500}); // a huge distance is the panel's maximum
    same({30, -7}, {30, 1});
    // Preview level 2 with distance 100 blurs like distance 25 at full size.
    const BlurRun l2 = blur(src, all, {0, 100}, 2), d25 = blur(src, all, {0, 25}, 0);
    EXPECT_EQ(channelPixels<std::uint8_t>(l2.dst, kChRed), channelPixels<std::uint8_t>(d25.dst, kChRed));
}

TEST(MotionCompute, UniformAlphaIsKeptAndVaryingAlphaIsPremultiplied)
{
    // Opaque everywhere: alpha copied, colours blurred as without alpha.
    PixelPlane rgba(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{60, 40});
    PixelPlane rgb(kSetRGB, kTypeU8, ISize{60, 40});
    for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
        const auto px = noise8(60, 40, unsigned(id) + 20);
        setChannel(rgba, id, px);
        setChannel(rgb, id, px);
    }
    fillChannel<std::uint8_t>(rgba, kChAlpha, rgba.rect(), 255);
    const BlurRun a = blur(rgba, IRegion(rgba.rect()), {33, 12}), b = blur(rgb, IRegion(rgb.rect()), {33, 12});
    ASSERT_TRUE(a.ok && b.ok);
    std::uint8_t av = 0;
    EXPECT_TRUE(a.dst.channel(kChAlpha)->isUniform(&av));
    EXPECT_EQ(av, 255);
    EXPECT_EQ(channelPixels<std::uint8_t>(a.dst, kChRed), channelPixels<std::uint8_t>(b.dst, kChRed));

    // Left half opaque red, right half transparent with a garbage colour:
    // the garbage never bleeds into the result, and the blurred colour of a
    // semi-transparent pixel stays red.
    PixelPlane half(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{64, 16});
    // Ranges that are not filled keep the new plane's 0, so the right half has green 255 under
    // alpha 0, a colour that must carry no weight.
    fillChannel<std::uint8_t>(half, kChRed, IRect(0, 0, 32, 16), 255);
    fillChannel<std::uint8_t>(half, kChGreen, IRect(32, 0, 64, 16), 255);
    fillChannel<std::uint8_t>(half, kChAlpha, IRect(0, 0, 32, 16), 255);
    const BlurRun h = blur(half, IRegion(half.rect()), {0, 10});
    ASSERT_TRUE(h.ok);
    // With radius 5, column 28 averages columns 23 to 33, nine of eleven opaque, and column 36
    // averages 31 to 41, one of eleven. The columns tested therefore all mix both halves and get
    // an alpha strictly between 0 and 255.
    for (int x = 28; x < 37; ++x) {
        const int alpha = pixel<std::uint8_t>(h.dst, kChAlpha, x, 8);
        EXPECT_GT(alpha, 0) << x;
        EXPECT_LT(alpha, 255) << x;
        // One step of slack covers the rounding of the stored sample after the colour is divided
        // by alpha.
        EXPECT_GE(pixel<std::uint8_t>(h.dst, kChRed, x, 8), 254) << x;
        EXPECT_LE(pixel<std::uint8_t>(h.dst, kChGreen, x, 8), 1) << x;
    }
}

TEST(MotionCompute, CancelLeavesPremultipliedDestinationAsItWas)
{
    PixelPlane src(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{128, 96});
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
        setChannel(src, id, noise8(128, 96, unsigned(id) + 40));
    PlanePool pool;
    PixelPlane dst(src.channelSet(), kTypeU8, src.size());
    // The source is noise and the destination a constant 77, so a partly stored result would break
    // the uniformity checked after the cancelled run.
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
        fillChannel<std::uint8_t>(dst, id, dst.rect(), 77);
    CancelAfter progress(40);
    EXPECT_FALSE(MotionBlurCompute(src, dst, IRegion(src.rect()), 0, {45, 30}, pool, &progress));
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha}) {
        std::uint8_t v = 0;
        EXPECT_TRUE(dst.channel(id)->isUniform(&v));
        EXPECT_EQ(v, 77);
    }
}

TEST(MotionCompute, SixteenBitMaximumStaysAndDoubleIsRefused)
{
    PixelPlane src(kSetGray, kTypeU16, ISize{50, 50});
    fillChannel<std::uint16_t>(src, kChGray, src.rect(), 65535);
    const BlurRun r = blur(src, IRegion(src.rect()), {37, 40});
    ASSERT_TRUE(r.ok);
    // The weights add up to one and the border is repeated, so a full-scale plane must stay full
    // scale. A rounding error upwards that wrapped around would show as a value near 0.
    for (std::uint16_t v : channelPixels<std::uint16_t>(r.dst, kChGray))
        ASSERT_EQ(v, 65535);

    PixelPlane d(kSetGray, kTypeDouble, ISize{20, 20});
    ComputeError error;
    EXPECT_FALSE(blur(d, IRegion(d.rect()), {0, 5}, 0, nullptr, &error).ok);
    EXPECT_TRUE(error.text.empty()); // refused, not failed
}

// A varying alpha blurred in one pass straight from the plane gives what
// premultiplying into float planes, blurring every channel and dividing
// gives: within one unit of the sample type (float rounding of the product
// on the integer scales), the same for float samples; where the whole reach
// is transparent the colours are 0.
template <class T>
void expectOnePassMatchesFloatPlanes(ChannelType type)
{
    const PixelPlane src = rampAlphaPlane<T>(ISize{96, 64}, type, 7);
    const ChannelSet set = src.channelSet();
    const IRegion all(src.rect());
    for (const MotionParams p : {MotionParams{0, 12}, MotionParams{30, 17}, MotionParams{135, 6}}) {
        // The function runs once per sample type, so the trace is what tells which type and angle
        // a failure belongs to.
        SCOPED_TRACE(testing::Message() << "type " << int(type) << " angle " << p.angle);
        PlanePool pool;
        PixelPlane out(set, type, src.size());
        ASSERT_TRUE(MotionBlurCompute(src, out, all, 0, p, pool, nullptr));

        // The slow route needs two float planes, one for the premultiplied input and one for its
        // blur, before ref takes the divided result in the source's own type. Alpha is in the set
        // throughout, because the division needs the blurred alpha.
        PixelPlane pm(set, kTypeFloat, src.size()), pmOut(set, kTypeFloat, src.size()), ref(set, type, src.size());
        PremultiplyAlpha(src, pm, all, set, nullptr);
        ASSERT_TRUE(MotionBlurRect(pm, pmOut, src.rect(), set, nullptr, float(p.angle), float(p.distance)));
        UnpremultiplyAlpha(pmOut, ref, all, set, nullptr);
        const double unit = std::is_floating_point_v<T> ? 1e-6 : 1.0;
        for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
            EXPECT_LE(largestDifference<T>(out, ref, id), unit) << id;
        // At angle 0 and distance 12 the radius is 6, so column 2 draws on columns 0 to 8 after
        // clamping. The check relies on the fixture's alpha being 0 there.
        if (p.angle == 0)
            for (ChannelId id : {kChRed, kChGreen, kChBlue})
                EXPECT_EQ(pixel<T>(out, id, 2, 30), T(0)) << id;
    }
}

TEST(MotionCompute, VaryingAlphaInOnePassMatchesFloatPlanes)
{
    // The template argument and the channel type must name the same sample type, since the pixels
    // are read back as T.
    expectOnePassMatchesFloatPlanes<std::uint8_t>(kTypeU8);
    expectOnePassMatchesFloatPlanes<std::uint16_t>(kTypeU16);
    expectOnePassMatchesFloatPlanes<float>(kTypeFloat);
}

// What earlier calls left in the pooled planes never reaches the result.
TEST(MotionCompute, StalePoolContentDoesNotLeak)
{
    PixelPlane other(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{80, 80});
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
        fillChannel<std::uint8_t>(other, id, other.rect(), 255);
    fillChannel<std::uint8_t>(other, kChAlpha, IRect(0, 0, 5, 5), 3); // varying alpha: premultiplied path
    PixelPlane src(other.channelSet(), kTypeU8, other.size());
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
        setChannel(src, id, noise8(80, 80, unsigned(id) + 70));
    const IRegion part(IRect(30, 30, 50, 50));
    for (MotionParams p : {MotionParams{45, 1}, MotionParams{30, 2}, MotionParams{100, 7}}) {
        PlanePool used, fresh;
        PixelPlane scratch(other.channelSet(), kTypeU8, other.size()), a(other.channelSet(), kTypeU8, other.size()),
            b(other.channelSet(), kTypeU8, other.size());
        // This run over the whole plane leaves its data behind in the pool called used. The next
        // two runs differ only in their pool, so a difference between a and b can only come from
        // that leftover data.
        ASSERT_TRUE(MotionBlurCompute(other, scratch, IRegion(other.rect()), 0, p, used, nullptr));
        ASSERT_TRUE(MotionBlurCompute(src, a, part, 0, p, used, nullptr));
        ASSERT_TRUE(MotionBlurCompute(src, b, part, 0, p, fresh, nullptr));
        for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
            EXPECT_EQ(channelPixels<std::uint8_t>(a, id), channelPixels<std::uint8_t>(b, id)) << p.angle << " " << id;
    }
}

// The failure every mode reports when memory runs out reads in every language
// of the library (English keeps the text as it stands).
TEST(MotionCompute, MemoryInsufficientIsTranslated)
{
    // The .qm files are read from Qt resource paths, so the resources have to be registered before
    // the first load.
    Veltrin::registerLibraryResources();
    for (const char* language : {"en", "de", "fr", "es", "ru", "it", "pt", "jp"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(
            QStringLiteral(":/translate/Translations/veltrinlib_%1.qm").arg(QLatin1String(language))));
        // Context and source text form the lookup key and must match the entries in the files
        // exactly. QTranslator returns a null string when nothing matches, which the check for
        // empty text catches.
        const QString text = translator.translate("DocumentFilters", "Memory insufficient.");
        EXPECT_FALSE(text.isEmpty()) << language;
        if (QLatin1String(language) == QLatin1String("en"))
            EXPECT_EQ(text, memoryInsufficientText());
    }
}
