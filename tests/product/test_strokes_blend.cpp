// The blend through the mix map and the two drivers of the stroke-aware
// filters: swap, uniform maps, the alpha rule, caches, and opaque images
// that must stay without alpha.
#include <gtest/gtest.h>

#include "StrokeFixtures.h"
#include "product/strokes/DataUtils.h"
#include "product/strokes/MixmapBlend.h"

#include <cmath>
#include <new>

using namespace StrokeTest;

namespace {

constexpr int W = 130, H = 70;

DataChannel mixOf(const std::function<float(int, int)>& f) { return channelOf<float>(W, H, kTypeFloat, f); }
DataChannel strokesOf(const std::function<std::uint8_t(int, int)>& f) { return u8Channel(W, H, f); }

PixelPlane rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    PixelPlane p(kSetRGB, kTypeU8, ISize{W, H});
    const std::uint8_t v[3] = {r, g, b};
    for (int c = 0; c < 3; ++c)
        p.writableChannel(kChRed + c)->fill(p.rect(), &v[c]);
    return p;
}

PixelPlane textured()
{
    PixelPlane p(kSetRGB, kTypeU8, ISize{W, H});
    for (int c = 0; c < 3; ++c)
        *p.writableChannel(kChRed + c) =
            u8Channel(W, H, [c](int x, int y) { return std::uint8_t(((x / 5 + y / 7) % 2) * 180 + c * 20 + 10); });
    return p;
}

std::uint8_t at(const PixelPlane& p, ChannelId id, int x, int y)
{
    return read<std::uint8_t>(*p.channel(id))[std::size_t(y) * W + x];
}

// The 8-bit mix of x1 and x2 by m as the interpolation family rounds it.
int lerp8(int x1, int x2, float m)
{
    const int c = int(std::lround(m * 255.0f));
    return (x2 * c + (255 - c) * x1 + 127) / 255;
}

QString isAlphaLine(bool v)
{
    return QStringLiteral("interpolateByMap(): isAlpha = %1\n").arg(QLatin1String(v ? "true" : "false"));
}

} // namespace

TEST(InterpolateByMap, SwapRampAndUniformMaps)
{
    StrokeEngine e;
    e.mix(mixOf([](int x, int) { return float(x) / float(W - 1); }));
    const IRegion all(IRect(0, 0, W, H));
    for (bool swap : {false, true}) {
        const PixelPlane a = rgb(200, 40, 0);
        PixelPlane b = rgb(100, 240, 255);
        LogCapture log;
        ASSERT_TRUE(interpolateByMap(e.utils, all, a, b, swap, nullptr));
        EXPECT_TRUE(log.has(isAlphaLine(false)));
        for (int x : {0, 17, 64, 65, W - 1}) {
            const float m = float(x) / float(W - 1);
            // swap false: A + (B - A) m; swap true: B + (A - B) m.
            EXPECT_EQ(at(b, kChRed, x, 3), swap ? lerp8(100, 200, m) : lerp8(200, 100, m)) << x;
            EXPECT_EQ(at(b, kChGreen, x, 60), swap ? lerp8(240, 40, m) : lerp8(40, 240, m)) << x;
        }
    }
    // A map of 1.0 everywhere: B stays, or with swap becomes A.
    e.mix(mixOf([](int, int) { return 1.0f; }));
    const PixelPlane a = rgb(9, 8, 7);
    PixelPlane keep = rgb(1, 2, 3), take = rgb(1, 2, 3);
    ASSERT_TRUE(interpolateByMap(e.utils, all, a, keep, false, nullptr));
    ASSERT_TRUE(interpolateByMap(e.utils, all, a, take, true, nullptr));
    EXPECT_EQ(at(keep, kChRed, 5, 5), 1);
    EXPECT_EQ(at(take, kChRed, 5, 5), 9);
    EXPECT_EQ(at(take, kChBlue, W - 1, H - 1), 7);
    // An empty region writes nothing but still logs its line.
    LogCapture log;
    PixelPlane untouched = rgb(1, 2, 3);
    EXPECT_TRUE(interpolateByMap(e.utils, IRegion(), a, untouched, true, nullptr));
    EXPECT_TRUE(log.has(isAlphaLine(false)));
    EXPECT_EQ(at(untouched, kChRed, 0, 0), 1);
}

TEST(InterpolateByMap, AlphaOnlyWhenBothPlanesCarryIt)
{
    StrokeEngine e;
    e.mix(mixOf([](int x, int) { return x < W / 2 ? 0.0f : 1.0f; }));
    const IRegion all(IRect(0, 0, W, H));
    struct Case {
        const char* what;
        ChannelType type;
        bool aAlpha, aVaries, bAlpha, expected;
    };
    const Case cases[] = {
        {"opaque u8 alpha", kTypeU8, true, false, true, false},
        {"varying alpha on both", kTypeU8, true, true, true, true},
        {"varying alpha, B without", kTypeU8, true, true, false, false},
        {"opaque u16 alpha", kTypeU16, true, false, true, false},
        {"opaque float alpha", kTypeFloat, true, false, true, false},
        {"no alpha", kTypeU8, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelPlane a(kSetRGB, c.type, ISize{W, H}), b(kSetRGB, c.type, ISize{W, H});
        if (c.aAlpha) {
            a.addChannel(kChAlpha, c.type);
            DataChannel* alpha = a.writableChannel(kChAlpha);
            alpha->fillRectMax(alpha->rect());
            if (c.aVaries) {
                const std::uint8_t half = 128;
                ASSERT_EQ(c.type, kTypeU8);
                alpha->fill(IRect(0, 0, 10, 10), &half);
            }
        }
        if (c.bAlpha)
            b.addChannel(kChAlpha, c.type);
        LogCapture log;
        ASSERT_TRUE(interpolateByMap(e.utils, all, a, b, false, nullptr));
        EXPECT_TRUE(log.has(isAlphaLine(c.expected)));
        EXPECT_EQ(b.hasChannel(kChAlpha), c.bAlpha);
        if (c.expected) { // B's alpha takes A's where the map is 0
            EXPECT_EQ(at(b, kChAlpha, 3, 3), 128);
        }
    }
}

TEST(MixmapDrivers, OpaqueImagesStayOpaqueThroughBothDrivers)
{
    StrokeEngine e;
    e.strokes(strokesOf([](int x, int y) { return std::uint8_t(x == 20 && y > 5 ? 1 : x == 110 && y > 5 ? 3 : 0); }));
    const IRegion all(IRect(0, 0, W, H));
    const PixelPlane source = textured();

    // Deblur with Defocus: the red side takes the pre-blurred source, the
    // blue side keeps the result; nothing gains alpha.
    e.utils.deblurMode = true;
    e.utils.defocus = 6;
    PixelPlane result = rgb(7, 7, 7);
    ASSERT_TRUE(applyDeblurThroughMixmap(e.utils, all, source, result, false, nullptr));
    EXPECT_EQ(e.utils.mixMapVersion, e.utils.strokeVersion);
    EXPECT_EQ(e.utils.defocusValue, 6);
    EXPECT_FALSE(result.hasChannel(kChAlpha));
    EXPECT_FALSE(e.utils.defocusedSource.hasChannel(kChAlpha));
    EXPECT_EQ(at(result, kChRed, 110, 30), 7);                                          // blue stroke: mix 1
    EXPECT_EQ(at(result, kChRed, 20, 30), at(e.utils.defocusedSource, kChRed, 20, 30)); // red stroke: mix 0
    EXPECT_NE(at(e.utils.defocusedSource, kChRed, 20, 30), at(source, kChRed, 20, 30)); // blurred

    // Motion-like effect: it runs on the source with a lowered alpha and
    // hands everything on; the destination still ends without alpha.
    bool sawAlpha = false;
    PixelPlane destination = rgb(0, 0, 0);
    const MixmapEffect effect = [&](const PixelPlane& work, PixelPlane& dst, const IRegion&) {
        sawAlpha = work.hasChannel(kChAlpha);
        dst = work;
        const std::uint8_t v = 250;
        dst.writableChannel(kChRed)->fill(dst.rect(), &v);
        return true;
    };
    ASSERT_TRUE(applyEffectThroughMixmap(e.utils, all, source, destination, true, nullptr, effect));
    EXPECT_TRUE(sawAlpha);
    EXPECT_FALSE(destination.hasChannel(kChAlpha));
    EXPECT_EQ(at(destination, kChRed, 20, 30), 250);                          // red: the effect
    EXPECT_EQ(at(destination, kChRed, 110, 30), at(source, kChRed, 110, 30)); // blue: the source

    // An effect that stops early fails the driver, and what it throws
    // reaches the caller (the filter reports "Memory insufficient.").
    PixelPlane untouched = rgb(0, 0, 0);
    EXPECT_FALSE(applyEffectThroughMixmap(e.utils, all, source, untouched, true, nullptr,
                                          [](const PixelPlane&, PixelPlane&, const IRegion&) { return false; }));
    EXPECT_EQ(at(untouched, kChRed, 110, 30), 0);
    EXPECT_THROW(applyEffectThroughMixmap(
                     e.utils, all, source, untouched, true, nullptr,
                     [](const PixelPlane&, PixelPlane&, const IRegion&) -> bool { throw std::bad_alloc(); }),
                 std::bad_alloc);
}

TEST(MixmapDrivers, CachesFollowStrokesAndDefocus)
{
    StrokeEngine e;
    e.strokes(strokesOf([](int x, int) { return std::uint8_t(x == 20 ? 1 : x == 110 ? 3 : 0); }));
    const IRegion all(IRect(0, 0, W, H));
    const PixelPlane source = textured();
    e.utils.deblurMode = true;
    e.utils.defocus = 3;
    PixelPlane result = rgb(1, 1, 1);
    ASSERT_TRUE(applyDeblurThroughMixmap(e.utils, all, source, result, false, nullptr));

    // Only the Defocus amount changed: the pre-blur again, not the mix map.
    e.utils.defocus = 9;
    {
        LogCapture log;
        ASSERT_TRUE(applyDeblurThroughMixmap(e.utils, all, source, result, false, nullptr));
        EXPECT_FALSE(log.has(QStringLiteral("calcStrokes(): FillEncircled<> started\n")));
        EXPECT_EQ(e.utils.defocusValue, 9);
    }
    // Only the strokes changed: both again.
    e.strokes(strokesOf([](int x, int) { return std::uint8_t(x == 30 ? 1 : x == 100 ? 3 : 0); }));
    {
        LogCapture log;
        ASSERT_TRUE(applyDeblurThroughMixmap(e.utils, all, source, result, false, nullptr));
        EXPECT_TRUE(log.has(QStringLiteral("calcStrokes(): FillEncircled<> started\n")));
        EXPECT_EQ(e.utils.defocusStrokeVersion, e.utils.strokeVersion);
    }
    // Defocus 0: no pre-blur, the red side takes the plain source.
    e.utils.defocus = 0;
    PixelPlane plain = rgb(1, 1, 1);
    ASSERT_TRUE(applyDeblurThroughMixmap(e.utils, all, source, plain, false, nullptr));
    EXPECT_EQ(at(plain, kChRed, 30, 30), at(source, kChRed, 30, 30));
    // A cancelled run keeps the versions, so the next one redoes the work.
    e.strokes(strokesOf([](int x, int) { return std::uint8_t(x == 40 ? 1 : x == 90 ? 3 : 0); }));
    CountingProgress cancelled(0);
    cancelled.requestCancel();
    EXPECT_FALSE(applyDeblurThroughMixmap(e.utils, all, source, plain, false, &cancelled));
    EXPECT_NE(e.utils.mixMapVersion, e.utils.strokeVersion);
}
