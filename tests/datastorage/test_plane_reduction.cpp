/*
 * Checks the halving of a plane, where 2 x 2 source pixels make one destination pixel, with colour
 * either averaged plainly or weighted by Alpha. Small hand-filled planes give results that can be
 * worked out on paper, and larger ones cover refused arguments, empty work and cancelling. The
 * last test is separate and covers the shares that named stages have in a total.
 */
#include "datastorage/PlaneReduction.h"
#include "datastorage/ProgressData.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {
uint8_t at(const DataChannel& c, int x, int y)
{
    DataChannel::TileReadOnly r(c, c.tileNumber(x / 64, y / 64));
    return r.data()[(y % 64) * 64 + x % 64];
}
// Takes one byte per sample, row after row without gaps, so the channel must be 8-bit and b must
// hold width * height bytes.
void load(DataChannel& c, const std::vector<uint8_t>& b) { setData(c, c.rect(), b.data(), unsigned(c.width())); }
PixelPlane block()
{
    PixelPlane p(kSetRGB | channelBit(kChAlpha), -1, ISize{2, 2});
    load(*p.writableChannel(kChRed), {200, 100, 0, 0});
    load(*p.writableChannel(kChAlpha), {255, 255, 0, 0});
    return p;
}
} // namespace

TEST(PlaneReduction, WeightedAndPlainExample)
{
    const PixelPlane src = block();
    PixelPlane weighted(kSetRGB | channelBit(kChAlpha), -1, ISize{1, 1});
    ASSERT_TRUE(downsamplePlane2x(weighted, IRect{0, 0, 1, 1}, src, IRect{0, 0, 2, 2}, true));
    // Only the two opaque pixels count: (200 * 255 + 100 * 255) / 510 = 150. The plain average
    // below divides by all four pixels, 300 / 4 = 75. Alpha is 510 / 4 = 127.5 in both, rounded up
    // to 128.
    EXPECT_EQ(at(*weighted.channel(kChRed), 0, 0), 150);
    EXPECT_EQ(at(*weighted.channel(kChAlpha), 0, 0), 128);
    PixelPlane plain(kSetRGB | channelBit(kChAlpha), -1, ISize{1, 1});
    ASSERT_TRUE(downsamplePlane2x(plain, IRect{0, 0, 1, 1}, src, IRect{0, 0, 2, 2}, false));
    EXPECT_EQ(at(*plain.channel(kChRed), 0, 0), 75);
    EXPECT_EQ(at(*plain.channel(kChAlpha), 0, 0), 128);
}

TEST(PlaneReduction, ZeroAlphaWritesZeroNotStaleData)
{
    PixelPlane src(kSetRGB | channelBit(kChAlpha), -1, ISize{4, 2});
    // The left 2 x 2 block is Red 9 under zero Alpha; the right one repeats the 200, 100, 0, 0
    // example.
    load(*src.writableChannel(kChRed), {9, 9, 200, 100, 9, 9, 0, 0});
    load(*src.writableChannel(kChAlpha), {0, 0, 255, 255, 0, 0, 0, 0});
    PixelPlane dst(kSetRGB | channelBit(kChAlpha), -1, ISize{2, 1});
    // Prefilled so that a pixel skipped for its zero weight would show as 77.
    const uint8_t stale[4] = {77, 77, 77, 77};
    dst.fill(dst.rect(), stale, PixelFormat(kSetRGB | channelBit(kChAlpha), -1));
    ASSERT_TRUE(downsamplePlane2x(dst, IRect{0, 0, 2, 1}, src, IRect{0, 0, 4, 2}, true));
    EXPECT_EQ(at(*dst.channel(kChRed), 0, 0), 0);
    EXPECT_EQ(at(*dst.channel(kChAlpha), 0, 0), 0);
    EXPECT_EQ(at(*dst.channel(kChRed), 1, 0), 150);
}

TEST(PlaneReduction, RefusalsNothingToDoAndCancel)
{
    PixelPlane src(kSetRGB | channelBit(kChAlpha), -1, ISize{256, 256});
    PixelPlane same(src);
    // A plane cannot be halved into itself.
    EXPECT_FALSE(downsamplePlane2x(src, IRect{0, 0, 64, 64}, src, IRect{0, 0, 128, 128}, false));
    // The source rectangle lies outside the plane, so there is nothing to do, which counts as
    // success even with the same plane on both sides.
    EXPECT_TRUE(downsamplePlane2x(src, IRect{0, 0, 1, 1}, src, IRect{300, 300, 400, 400}, false));
    PixelPlane gray(channelBit(kChGray), -1, ISize{128, 128});
    // Gray is not among the source's channels, so the planes have nothing in common to halve.
    EXPECT_FALSE(downsamplePlane2x(gray, IRect{0, 0, 128, 128}, src, IRect{0, 0, 256, 256}, false));
    PixelPlane half(kSetRGB | channelBit(kChAlpha), -1, ISize{128, 128});
    // The destination must be half the source rectangle: 256 needs 128 columns, not 100.
    EXPECT_FALSE(downsamplePlane2x(half, IRect{0, 0, 100, 128}, src, IRect{0, 0, 256, 256}, false));

    PixelPlane onlyAlpha(channelBit(kChAlpha), -1, ISize{4, 4}), onlyAlphaDst(channelBit(kChAlpha), -1, ISize{2, 2});
    load(*onlyAlpha.writableChannel(kChAlpha), std::vector<uint8_t>(16, 40));
    // Weighting is asked for, but without colour channels Alpha is simply averaged.
    EXPECT_TRUE(downsamplePlane2x(onlyAlphaDst, IRect{0, 0, 2, 2}, onlyAlpha, IRect{0, 0, 4, 4}, true));
    EXPECT_EQ(at(*onlyAlphaDst.channel(kChAlpha), 1, 1), 40);

    // Cancel after the first tile of the weighted path.
    PixelPlane big(kSetRGB | channelBit(kChAlpha), -1, ISize{256, 256});
    std::vector<uint8_t> ramp(256 * 256);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = uint8_t(i);
    load(*big.writableChannel(kChAlpha), ramp);
    PixelPlane out(kSetRGB | channelBit(kChAlpha), -1, ISize{128, 128});
    ProgressData progress;
    progress.requestCancel();
    EXPECT_FALSE(downsamplePlane2x(out, IRect{0, 0, 128, 128}, big, IRect{0, 0, 256, 256}, true, &progress));
}

TEST(PlaneReduction, StageWeights)
{
    StageWeights w;
    w.add("alphaScale", 1);
    // Shares go by magnitude: 3 / (1 + 3) = 0.75. Adding the name again replaces its weight, so
    // the share becomes 1 / (1 + 1) = 0.5, and an unknown name has share 0.
    w.add("colorMul", -3);
    EXPECT_DOUBLE_EQ(w.share("colorMul"), 0.75);
    EXPECT_EQ(w.share("missing"), 0);
    w.add("colorMul", 1);
    EXPECT_DOUBLE_EQ(w.share("colorMul"), 0.5);
}
