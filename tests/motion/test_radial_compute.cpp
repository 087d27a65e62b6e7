/*
 * Checks the radial blur from its parameter record to finished planes, along with the alpha
 * multiply and divide steps it is measured against. A record goes through sanitized when its
 * values may be wild, radialCentre turns it into a pixel centre, and RadialBlurCompute or the
 * lower rectangle calls fill a destination plane. Expected results come from properties of the
 * input, such as uniform colour or zero coverage, or from a second route to the same answer.
 * Inputs are fixed or seeded, so failures repeat.
 */
#include "PlaneFixture.h"
#include "datastorage/PlanePool.h"
#include "filters/common/Premultiply.h"
#include "filters/radial/RadialBlurChannels.h"
#include "filters/radial/RadialBlurCompute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace MotionTest;
using namespace Veltrin::Filters;

TEST(RadialCompute, CentreFollowsLevelAndLayerOffset)
{
    double cx = 0, cy = 0;
    // Level 2 divides the size by four, giving 1000 x 750 with its middle at (500, 375). The
    // offsets are percentages of the half size: x is 500 + 50% of 500 = 750. The y offset counts
    // upwards, so -50 moves the centre down to 375 + 187.5 = 562.5.
    radialCentre({5, 5, true, 50.0, -50.0}, ISize{4000, 3000}, IPoint{0, 0}, 2, cx, cy);
    EXPECT_DOUBLE_EQ(cx, 750.0);
    EXPECT_DOUBLE_EQ(cy, 562.5);
    // The layer offset is subtracted after the middle is found, which makes the centre relative to
    // the layer: 2000 - 100 = 1900 and 1500 - 50 = 1450.
    radialCentre({5, 5, true, 0.0, 0.0}, ISize{4000, 3000}, IPoint{100, 50}, 0, cx, cy);
    EXPECT_DOUBLE_EQ(cx, 1900.0);
    EXPECT_DOUBLE_EQ(cy, 1450.0);
    // A NaN or absurd centre from a record is brought back to finite values
    // where the record enters.
    radialCentre(sanitized(RadialParams{5, 5, true, std::numeric_limits<double>::quiet_NaN(), 1e300}),
                 ISize{400, 300}, IPoint{0, 0}, 0, cx, cy);
    // 200 is the middle of a width of 400, so NaN has to act as an offset of zero. For the huge y
    // value the test asks for a finite result and fixes no particular limit.
    EXPECT_DOUBLE_EQ(cx, 200.0);
    EXPECT_TRUE(std::isfinite(cy));
}

TEST(RadialCompute, UniformStaysUniformForHostileRecords)
{
    PixelPlane src(kSetRGB, kTypeU16, ISize{120, 80}), dst(kSetRGB, kTypeU16, ISize{120, 80});
    // The fill value depends on the channel id, so a channel written to the wrong place shows up
    // as well as a weight sum that is off. The products must fit in 16 bits, because the check
    // below compares against the uncast number.
    for (ChannelId id : {kChRed, kChGreen, kChBlue})
        fillChannel<std::uint16_t>(src, id, src.rect(), std::uint16_t(10000 * id));
    PlanePool pool;
    // One ordinary record, then amounts far too large, then a negative and a zero amount with a
    // centre far outside. An average of equal samples is that same value whatever the path, so one
    // expectation serves for these records; the tolerance of 1 leaves room for rounding.
    for (RadialParams p : {RadialParams{30, 60, true, 10.0, 20.0}, RadialParams{720, 100000, false, -40.0, 0.0},
                           RadialParams{-5, 0, false, 1e9, -1e9}}) {
        ASSERT_TRUE(RadialBlurCompute(src, dst, IRegion(src.rect()), 0, sanitized(p), ISize{120, 80}, IPoint{0, 0},
                                      pool, nullptr));
        for (ChannelId id : {kChRed, kChGreen, kChBlue})
            for (std::uint16_t v : channelPixels<std::uint16_t>(dst, id))
                ASSERT_NEAR(int(v), 10000 * id, 1);
    }
}

TEST(RadialCompute, InMemoryAndTiledPathsAgreeOnPlanes)
{
    PixelPlane src(kSetRGB, kTypeFloat, ISize{140, 100});
    for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
        std::vector<float> px(140 * 100);
        // Seeding with the channel id gives repeatable noise that differs between channels.
        std::mt19937 rng(static_cast<unsigned>(id));
        for (float& v : px)
            v = float(rng() % 1000) / 1000.0f;
        setChannel(src, id, px);
    }
    for (bool zoom : {true, false}) {
        PixelPlane a(kSetRGB, kTypeFloat, src.size()), b(kSetRGB, kTypeFloat, src.size());
        // The rectangle lies inside the plane, so the blur can read real samples beyond its edges.
        // The comparison below runs over whole planes, which means the two paths must also leave
        // the surroundings alike.
        const IRect r(30, 20, 110, 80);
        ASSERT_TRUE(
            RadialBlurRect(src, a, 60.0, 45.0, zoom, r, kSetRGB, 25.0f, 50.0f, nullptr, RadialPath::InMemory));
        ASSERT_TRUE(RadialBlurRect(src, b, 60.0, 45.0, zoom, r, kSetRGB, 25.0f, 50.0f, nullptr, RadialPath::Tiled));
        for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
            const auto pa = channelPixels<float>(a, id), pb = channelPixels<float>(b, id);
            for (std::size_t i = 0; i < pa.size(); ++i)
                ASSERT_NEAR(pa[i], pb[i], 1e-4) << zoom << " " << i;
        }
    }
}

TEST(RadialCompute, AlphaRules)
{
    // Opaque: alpha copied as it is, colours blurred on their own.
    PixelPlane rgba(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{96, 64});
    for (ChannelId id : {kChRed, kChGreen, kChBlue})
        setChannel(rgba, id, noise8(96, 64, unsigned(id)));
    fillChannel<std::uint8_t>(rgba, kChAlpha, rgba.rect(), 255);
    PixelPlane out(rgba.channelSet(), kTypeU8, rgba.size());
    PlanePool pool;
    const RadialParams p{40, 40, false, 0.0, 0.0};
    ASSERT_TRUE(RadialBlurCompute(rgba, out, IRegion(rgba.rect()), 0, p, ISize{96, 64}, IPoint{0, 0}, pool, nullptr));
    std::uint8_t a = 0;
    // Asking the channel for uniformity covers every alpha sample at once and hands the shared
    // value back through the pointer.
    EXPECT_TRUE(out.channel(kChAlpha)->isUniform(&a));
    EXPECT_EQ(a, 255);

    // A transparent pixel contributes nothing: opaque red with transparent
    // green holes keeps pure red wherever some coverage remains.
    PixelPlane holes(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{96, 64});
    fillChannel<std::uint8_t>(holes, kChRed, holes.rect(), 255);
    fillChannel<std::uint8_t>(holes, kChAlpha, holes.rect(), 255);
    // Three columns in each eight become holes. Where a blur averages whole periods, coverage is
    // 5/8, so alpha is about 159. Premultiplied red is also 159 and divides back to 255, while
    // green stays 0. Blurring the colours without alpha would give red 159 and green 96, which the
    // limits below reject.
    for (int x = 0; x < 96; x += 8) {
        fillChannel<std::uint8_t>(holes, kChAlpha, IRect(x, 0, x + 3, 64), 0);
        fillChannel<std::uint8_t>(holes, kChRed, IRect(x, 0, x + 3, 64), 0);
        fillChannel<std::uint8_t>(holes, kChGreen, IRect(x, 0, x + 3, 64), 255);
    }
    PixelPlane h(holes.channelSet(), kTypeU8, holes.size());
    ASSERT_TRUE(RadialBlurCompute(holes, h, IRegion(holes.rect()), 0, {60, 60, false, 0.0, 0.0}, ISize{96, 64},
                                  IPoint{0, 0}, pool, nullptr));
    int partial = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            const int alpha = pixel<std::uint8_t>(h, kChAlpha, x, y);
            // With little coverage left, the division by alpha magnifies rounding errors, so the
            // colour of such pixels is not judged.
            if (alpha < 20)
                continue;
            // Counts pixels whose alpha lies between 20 and 249. Without this count the colour
            // checks could pass on a blur that left the holes as they were.
            partial += alpha < 250;
            ASSERT_GE(pixel<std::uint8_t>(h, kChRed, x, y), 240) << x << "," << y;
            ASSERT_LE(pixel<std::uint8_t>(h, kChGreen, x, y), 10) << x << "," << y;
        }
    EXPECT_GT(partial, 100); // the blur did mix coverage
}

// A varying alpha blurred in one pass (premultiplied as the samples are
// read, divided as they are written) gives what premultiplying into float
// planes, blurring and dividing gives: within one unit of the sample type,
// on both paths of the channels and through the compute entry.
template <class T>
void expectOnePassMatchesFloatPlanes(ChannelType type)
{
    const PixelPlane src = rampAlphaPlane<T>(ISize{120, 90}, type, 11);
    const ChannelSet set = src.channelSet();
    const IRegion all(src.rect());
    // Integer types may differ by one step, since both routes round on their own; float samples
    // are held to 1e-5.
    const double unit = std::is_floating_point_v<T> ? 1e-5 : 1.0;
    for (const RadialParams p : {RadialParams{30, 30, true, 20.0, -10.0}, RadialParams{12, 40, false, -30.0, 5.0}}) {
        double cx = 0, cy = 0;
        radialCentre(p, src.size(), IPoint{0, 0}, 0, cx, cy);
        for (RadialPath path : {RadialPath::InMemory, RadialPath::Tiled}) {
            SCOPED_TRACE(testing::Message() << "type " << int(type) << " zoom " << p.zoom << " path " << int(path));
            PixelPlane pm(set, kTypeFloat, src.size()), pmOut(set, kTypeFloat, src.size()),
                ref(set, type, src.size());
            // The reference route. Alpha is part of the set, so it is blurred with the same
            // weights as the colours, and the blurred alpha is what the last step divides by. Both
            // routes use the same path, so a difference points at the alpha handling.
            PremultiplyAlpha(src, pm, all, set, nullptr);
            ASSERT_TRUE(RadialBlurRect(pm, pmOut, cx, cy, p.zoom, src.rect(), set, float(p.dark), float(p.light),
                                       nullptr, path));
            UnpremultiplyAlpha(pmOut, ref, all, set, nullptr);

            PixelPlane out(set, type, src.size());
            RadialChannelJob job;
            for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha}) {
                // Source and destination lists run in parallel: entry i of one is written to entry
                // i of the other. Alpha is pushed last, after the three colours, which is why
                // alphaIndex is 3.
                job.src.push_back(src.channel(id));
                job.dst.push_back(out.writableChannel(id));
            }
            job.alphaIndex = 3;
            job.rgbLuma = true;
            job.cx = cx;
            job.cy = cy;
            job.zoom = p.zoom;
            job.dark = float(p.dark);
            job.light = float(p.light);
            ASSERT_TRUE(radialBlurChannelsRect(job, src.rect(), KernelProgress{}, path));
            for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
                EXPECT_LE(largestDifference<T>(out, ref, id), unit) << id;

            // The compute entry takes no path argument, so running it once per record is enough.
            // Level 0 and a zero layer offset make it derive the same centre as cx and cy above.
            if (path == RadialPath::InMemory) {
                PlanePool pool;
                PixelPlane entry(set, type, src.size());
                ASSERT_TRUE(RadialBlurCompute(src, entry, all, 0, p, src.size(), IPoint{0, 0}, pool, nullptr));
                for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
                    EXPECT_LE(largestDifference<T>(entry, ref, id), unit) << id;
            }
        }
    }
}

TEST(RadialCompute, VaryingAlphaInOnePassMatchesFloatPlanes)
{
    expectOnePassMatchesFloatPlanes<std::uint8_t>(kTypeU8);
    expectOnePassMatchesFloatPlanes<std::uint16_t>(kTypeU16);
    expectOnePassMatchesFloatPlanes<float>(kTypeFloat);
}

TEST(RadialCompute, CancelReturnsFalseAndKeepsEarlierRectangles)
{
    PixelPlane src(kSetGray, kTypeU8, ISize{128, 64}), dst(kSetGray, kTypeU8, ISize{128, 64});
    setChannel(src, kChGray, noise8(128, 64, 5));
    IRegion region(IRect(0, 0, 60, 64));
    // The gap from x = 60 to 68 keeps the two rectangles from being joined; the test needs two
    // separate units of work.
    region.add(IRect(68, 0, 128, 64));
    ASSERT_EQ(region.size(), 2u);
    PlanePool pool;
    ProgressData cancelled;
    cancelled.requestCancel();
    EXPECT_FALSE(RadialBlurCompute(src, dst, region, 0, {30, 30, true, 0.0, 0.0}, ISize{128, 64}, IPoint{0, 0}, pool,
                                   &cancelled));
    // A cancel arriving during the second rectangle keeps the first.
    CancelAfter late(1000000);
    // A budget too large to run out gives the complete result and, through what is left of it, the
    // number of progress steps a full run takes.
    PixelPlane once(kSetGray, kTypeU8, ISize{128, 64});
    ASSERT_TRUE(
        RadialBlurCompute(src, once, region, 0, {30, 30, true, 0.0, 0.0}, ISize{128, 64}, IPoint{0, 0}, pool, &late));
    const int stepsForAll = 1000000 - late.left;
    // The rectangles are equal in size and mirror each other about the centre at x = 64, so they
    // need about the same number of steps. One more than half therefore runs out after the first
    // is done and before the second is.
    CancelAfter mid(stepsForAll / 2 + 1);
    PixelPlane part(kSetGray, kTypeU8, ISize{128, 64});
    EXPECT_FALSE(
        RadialBlurCompute(src, part, region, 0, {30, 30, true, 0.0, 0.0}, ISize{128, 64}, IPoint{0, 0}, pool, &mid));
    const auto full = channelPixels<std::uint8_t>(once, kChGray), got = channelPixels<std::uint8_t>(part, kChGray);
    // The first rectangle must match the full run exactly. Nothing is asked of the second, whose
    // content after a cancel is left open.
    const IRect first = region.rects()[0];
    for (int y = first.top; y < first.bottom; ++y)
        for (int x = first.left; x < first.right; ++x)
            ASSERT_EQ(got[std::size_t(y) * 128 + x], full[std::size_t(y) * 128 + x]);
}

TEST(PremultiplyPlanes, RoundTripAndTransparentBlack)
{
    PixelPlane src(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{70, 70});
    for (ChannelId id : {kChRed, kChGreen, kChBlue})
        setChannel(src, id, noise8(70, 70, unsigned(id) + 3));
    std::vector<std::uint8_t> alpha = noise8(70, 70, 99);
    // The width of 70 is a multiple of 7, so these zeros line up as columns at x = 0, 7, 14 and so
    // on, in addition to zeros the noise may hold.
    for (std::size_t i = 0; i < alpha.size(); i += 7)
        alpha[i] = 0;
    setChannel(src, kChAlpha, alpha);
    PixelPlane pm(src.channelSet(), kTypeFloat, src.size()), back(src.channelSet(), kTypeU8, src.size());
    const IRegion all(src.rect());
    PremultiplyAlpha(src, pm, all, src.channelSet(), nullptr);
    UnpremultiplyAlpha(pm, back, all, src.channelSet(), nullptr);
    const auto a0 = channelPixels<std::uint8_t>(src, kChAlpha), a1 = channelPixels<std::uint8_t>(back, kChAlpha);
    EXPECT_EQ(a0, a1);
    for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
        const auto c0 = channelPixels<std::uint8_t>(src, id), c1 = channelPixels<std::uint8_t>(back, id);
        for (std::size_t i = 0; i < c0.size(); ++i) {
            // Multiplying by zero alpha loses the colour, so such pixels must come back black.
            // Above 32 the colour has to return within one step; alpha from 1 to 32 is left
            // unchecked.
            if (a0[i] == 0)
                ASSERT_EQ(c1[i], 0);
            else if (a0[i] > 32)
                ASSERT_NEAR(int(c1[i]), int(c0[i]), 1) << i;
        }
    }
}
