/*
 * Checks the parts of an image pyramid from the bottom up: how many levels a size needs and which
 * one serves a scale, the per-channel record of dirty regions, and the pyramids that combine them.
 * Invalidating marks matching areas on the levels, and updating a level rebuilds it from finer
 * ones and clears the marks. The last test uses the same dirty record to drive copies and fills
 * between plain planes.
 */
#include "datastorage/LevelReduction.h"
#include "datastorage/PlanePyramid.h"
#include "datastorage/PyramidLevels.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {
const ChannelSet kAlpha = channelBit(kChAlpha);
uint8_t at(const DataChannel& c, int x, int y)
{
    DataChannel::TileReadOnly r(c, c.tileNumber(x / 64, y / 64));
    return r.data()[(y % 64) * 64 + x % 64];
}
} // namespace

TEST(PyramidLevels, CountsAndScales)
{
    // Sizes halve, rounding up, until both sides fit in 64: 257 goes to 129, 65 and 33, which
    // makes four levels. An empty size has none.
    const std::pair<ISize, int> counts[] = {{{0, 0}, 0},   {{64, 64}, 1},   {{65, 10}, 2},  {{128, 128}, 2},
                                            {{129, 1}, 3}, {{256, 256}, 3}, {{257, 257}, 4}};
    for (auto [size, n] : counts)
        EXPECT_EQ(levelCountForSize(size), n) << size.width << "x" << size.height;
    // The chosen level is the coarsest that still needs no enlarging, and the scale is rewritten
    // relative to it: 0.3 takes level 1 and becomes 0.6. With five levels, 0.001 stops at level 4
    // and becomes 0.001 * 16 = 0.016.
    const std::tuple<double, int, double> scales[] = {{1.0, 0, 1.0},   {0.5, 1, 1.0}, {0.3, 1, 0.6},
                                                      {0.24, 2, 0.96}, {2.0, 0, 2.0}, {0.001, 4, 0.016}};
    for (auto [s, level, rewritten] : scales) {
        // The call overwrites its argument, so a copy keeps s intact for the failure message.
        double scale = s;
        EXPECT_EQ(levelForScaleRule(5, scale), level) << s;
        EXPECT_DOUBLE_EQ(scale, rewritten) << s;
    }
    double scale = 0.3;
    EXPECT_EQ(levelForScaleRule(0, scale), 0);
    EXPECT_EQ(scale, 0.3);
    EXPECT_EQ(planePyramidLevelSizes(ISize{4096, 4096}, 256).size(), 5u);
    EXPECT_EQ(planePyramidLevelSizes(ISize{4096, 4096}, 64).size(), 7u);
    // A minimum size of 0 falls back to 64.
    EXPECT_EQ(planePyramidLevelSizes(ISize{4096, 4096}, 0).back(), (ISize{64, 64}));
}

TEST(DirtyRegions, GroupsBitsAndUnion)
{
    ChannelDirtyRegions d(kSetRGB | kAlpha, IRegion(IRect{0, 0, 10, 10}));
    // The colour channels share one region, so taking 5 x 10 away through Green leaves 50 of the
    // 100 pixels for Red too.
    EXPECT_TRUE(d.subtract(kChGreen, IRect{0, 0, 5, 10}));
    EXPECT_EQ(d.region(kChRed).area(), 50); // all colour channels at once
    EXPECT_TRUE(d.flags() & kSetRGB);
    d.subtract(kChBlue, IRect{0, 0, 10, 10});
    EXPECT_FALSE(d.flags() & kSetColor);
    EXPECT_TRUE(d.flags() & kAlpha);

    ChannelDirtyRegions s(kSetRGB, IRegion(IRect{0, 0, 8, 8}));
    // Setting replaces the flags, so only Alpha stays flagged, while the colour region remains
    // stored. The merge below carries that unflagged region along.
    s.set(kAlpha, IRect{20, 20, 30, 30});
    EXPECT_EQ(s.flags(), kAlpha);
    EXPECT_FALSE(s.colour().isEmpty()); // kept but unflagged
    ChannelDirtyRegions m;
    m.merge(s);
    EXPECT_EQ(m.colour().area(), 64);
    EXPECT_EQ(m.unitedRegion().area(), 64 + 100);
    EXPECT_TRUE(m.subtract(kChAlpha, m.region(kChAlpha)) || m.region(kChAlpha).isEmpty());
    EXPECT_TRUE(m.region(kChAlpha).isEmpty());
    EXPECT_TRUE(m.region(20).isEmpty());
}

TEST(PlanePyramidTest, InvalidateScalesAndCoarsens)
{
    PlanePyramid p(kSetRGB | kAlpha, -1, ISize{300, 300}, {});
    ASSERT_EQ(p.levelCount(), 4);
    // Start from clean levels so that the regions below come from the invalidate call alone.
    p.forEachLevelClearDirty();
    p.invalidate(IRect{10, 10, 20, 20}, kAlpha);
    // The rectangle grows to the 64-pixel grid first and is then halved per level, giving 64, 32
    // and 16.
    EXPECT_EQ(p.level(0).dirty.region(kChAlpha).bounds(), (IRect{0, 0, 64, 64}));
    EXPECT_EQ(p.level(1).dirty.region(kChAlpha).bounds(), (IRect{0, 0, 32, 32}));
    EXPECT_EQ(p.level(2).dirty.region(kChAlpha).bounds(), (IRect{0, 0, 16, 16}));
    EXPECT_TRUE(p.level(0).dirty.colour().isEmpty());

    PlanePyramid big(kSetRGB, -1, ISize{8192, 8192}, {});
    big.forEachLevelClearDirty();
    IRegion scattered;
    // Eleven squares per row, 640 apart, so none touch and the region keeps 110 separate
    // rectangles. That many make invalidate switch to a grid of 128.
    for (int i = 0; i < 110; ++i)
        scattered.add(IRect{(i % 11) * 640, (i / 11) * 640, (i % 11) * 640 + 64, (i / 11) * 640 + 64});
    big.invalidate(scattered, kSetRGB);
    EXPECT_EQ(big.level(0).grid[5], 128);
    for (const IRect& r : big.level(0).dirty.colour().rects())
        EXPECT_EQ(r.left % 128, 0);
    big.forEachLevelClearDirty();
    // After a clear, a single small rectangle is back on the grid of 64, so the coarser one does
    // not stick.
    big.invalidate(IRect{0, 0, 64, 64}, kSetRGB);
    EXPECT_EQ(big.level(0).grid[5], 64);

    PixelPlane plane(kSetRGB, -1, ISize{200, 100});
    PlanePyramid fromPlane(plane);
    // Level 0 shares the plane's channels instead of copying them.
    EXPECT_EQ(fromPlane.level(0).plane.channel(kChRed), plane.channel(kChRed));
    PlanePyramid copy(fromPlane);
    // Levels point back to their pyramid, so a copy has to redirect them to itself; otherwise they
    // would refer to the source and outlive it.
    EXPECT_EQ(copy.level(1).owner, &copy);
}

TEST(PlanePyramidTest, BasicUpdateRebuildsFromFinerLevel)
{
    BasicPlanePyramid p(kSetRGB, -1, ISize{300, 200}, {});
    std::vector<uint8_t> ramp(300 * 200);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = uint8_t(i * 7);
    for (ChannelId id : {kChRed, kChGreen, kChBlue})
        setData(*p.level(0).plane.writableChannel(id), IRect{0, 0, 300, 200}, ramp.data(), 300);
    // With true as the last argument level 0 stays clean, since it holds the samples the other
    // levels are made from.
    p.invalidateAll(kSetRGB, true);
    EXPECT_EQ(p.level(0).dirty.flags(), 0u);
    // Level 2 is computed from level 1, which is dirty as well and must be rebuilt first.
    p.level(2).update(p.level(2).rect(), kSetRGB);
    EXPECT_EQ(p.level(2).dirty.flags() & kSetColor, 0u);
    EXPECT_EQ(p.level(1).dirty.flags() & kSetColor, 0u); // rebuilt on the way
    // Against a direct two-step halving.
    DataChannel l1(ISize{150, 100}, -1), l2(ISize{75, 50}, -1);
    downsampleChannel2x(l1, *p.level(0).plane.channel(kChGreen), l1.rect(), IRect{0, 0, 300, 200});
    downsampleChannel2x(l2, l1, l2.rect(), l1.rect());
    for (int y = 0; y < 50; y += 7)
        for (int x = 0; x < 75; x += 5)
            ASSERT_EQ(at(*p.level(2).plane.channel(kChGreen), x, y), at(l2, x, y));

    p.invalidate(IRegion(IRect{0, 0, 10, 10}), kSetRGB, true);
    EXPECT_TRUE(p.level(0).dirty.colour().isEmpty());
    EXPECT_EQ(p.level(1).dirty.colour().bounds(), (IRect{0, 0, 32, 32}));
}

TEST(PlaneCopies, DirtyRecordsDriveCopiesAndFills)
{
    PixelPlane src(kSetRGB | kAlpha, -1, ISize{64, 64});
    const uint8_t px[4] = {9, 9, 9, 9};
    src.fill(src.rect(), px, PixelFormat(kSetRGB | kAlpha, -1));
    PixelPlane dst(kSetRGB | kAlpha, -1, ISize{64, 64});
    ChannelDirtyRegions d;
    // Only Red is flagged, although the rectangle goes into the region shared by all colour
    // channels. The copy follows the flags and skips Green.
    d.add(channelBit(kChRed), IRect{0, 0, 10, 10});
    d.add(kAlpha, IRect{20, 20, 30, 30});
    dst.copyDirtyFrom(d, src, IPoint{0, 0});
    EXPECT_EQ(at(*dst.channel(kChRed), 5, 5), 9);
    EXPECT_EQ(at(*dst.channel(kChGreen), 5, 5), 0); // not in the record's set
    EXPECT_EQ(at(*dst.channel(kChAlpha), 25, 25), 9);
    EXPECT_EQ(at(*dst.channel(kChAlpha), 5, 5), 0);
    const uint8_t seven[4] = {7, 7, 7, 7};
    // Unlike the copy, the fill writes all colour channels over the shared colour region, so Green
    // turns 7 at (5, 5). At (25, 25) only Alpha's region applies.
    dst.fillRegion(d, seven, PixelFormat(kSetRGB | kAlpha, -1));
    EXPECT_EQ(at(*dst.channel(kChGreen), 5, 5), 7);
    EXPECT_EQ(at(*dst.channel(kChGreen), 25, 25), 0);
    EXPECT_EQ(at(*dst.channel(kChAlpha), 25, 25), 7);
}
