/*
 * Checks how samples move into and out of planes: whole-plane and shifted copies, copies limited
 * to a region, rectangle fills, and transfers to and from interleaved caller buffers. The tests
 * build small planes with known values, run a few transfers, then compare single samples,
 * uniform-value queries or the buffer itself. Copied samples vary with position, so a shift in the
 * wrong direction shows up as a wrong number.
 */
#include "datastorage/PixelPlane.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {
// Splits the position into a tile number and an offset in that 64 x 64 tile: (70, 5) is tile
// column 1, row 0, byte 5 * 64 + 6 = 326. The index counts bytes, so the channel must be 8-bit,
// and x and y must lie inside it.
uint8_t at(const DataChannel& c, int x, int y)
{
    DataChannel::TileReadOnly r(c, c.tileNumber(x / 64, y / 64));
    return r.data()[(y % 64) * 64 + x % 64];
}
// Samples are x + 3y + 50 id cut to 8 bits: x = 99, y = 79, id = 4 gives 536, stored as 24. At (0,
// 0) they are 100, 150 or 200, so a copied corner differs from an untouched zero.
PixelPlane ramp(ISize s)
{
    PixelPlane p(kSetRGB, -1, s);
    for (int id = 2; id <= 4; ++id) {
        std::vector<uint8_t> b(std::size_t(s.width) * s.height);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                b[std::size_t(y * s.width + x)] = uint8_t(x + 3 * y + 50 * id);
        setData(*p.writableChannel(id), p.rect(), b.data(), unsigned(s.width));
    }
    return p;
}
} // namespace

TEST(PlaneCopies, WholePlaneSharesAndShiftedCopies)
{
    const PixelPlane src = ramp(ISize{100, 80});
    PixelPlane dst(kSetRGB, -1, ISize{100, 80});
    dst.copyFrom(src, kSetRGB, src.rect(), IPoint{0, 0});
    // Equal handles mean that a whole plane copied at offset zero shares the source's channel
    // instead of duplicating its samples.
    EXPECT_EQ(dst.channel(kChRed), src.channel(kChRed));

    PixelPlane shifted(kSetRGB, -1, ISize{100, 80});
    const uint8_t old[3] = {33, 33, 33};
    shifted.fill(shifted.rect(), old, PixelFormat(kSetRGB, -1));
    // One pixel of shift rules out sharing. Destination column 0 would need source column -1, so
    // it keeps the 33 filled in before.
    shifted.copyFrom(src, kSetRGB, src.rect(), IPoint{1, 0});
    EXPECT_NE(shifted.channel(kChRed), src.channel(kChRed));
    EXPECT_EQ(at(*shifted.channel(kChRed), 0, 5), 33);
    EXPECT_EQ(at(*shifted.channel(kChRed), 1, 5), at(*src.channel(kChRed), 0, 5));

    PixelPlane neg(kSetRGB | channelBit(kChAlpha), -1, ISize{50, 50});
    neg.copyFrom(src, kSetRGB | channelBit(kChAlpha), src.rect(), IPoint{-10, -10});
    EXPECT_EQ(at(*neg.channel(kChBlue), 0, 0), at(*src.channel(kChBlue), 10, 10));
    EXPECT_TRUE(neg.channel(kChAlpha)->isUniform()); // only the destination has Alpha: skipped
}

TEST(PlaneCopies, RegionConventions)
{
    const PixelPlane src = ramp(ISize{40, 40});
    const IRegion region(IRect{0, 0, 10, 10});
    PixelPlane a(kSetRGB, -1, ISize{40, 40});
    // The source region 0..9 lands on 5..14 here, so 15 is the first untouched position on the
    // diagonal.
    a.copyRegionFrom(src, kSetRGB, region, IPoint{5, 5}); // region in the source
    EXPECT_EQ(at(*a.channel(kChRed), 5, 5), at(*src.channel(kChRed), 0, 0));
    EXPECT_EQ(at(*a.channel(kChRed), 14, 14), at(*src.channel(kChRed), 9, 9));
    EXPECT_EQ(at(*a.channel(kChRed), 15, 15), 0);
    PixelPlane b(kSetRGB, -1, ISize{40, 40});
    // With the region first, it clips the destination instead: of 0..9, positions 0..4 would need
    // negative source coordinates and stay zero, and 5..9 take source 0..4.
    b.copyRegionFrom(region, src, kSetRGB, IPoint{5, 5}); // region in this plane
    EXPECT_EQ(at(*b.channel(kChRed), 5, 5), at(*src.channel(kChRed), 0, 0));
    EXPECT_EQ(at(*b.channel(kChRed), 9, 9), at(*src.channel(kChRed), 4, 4));
    EXPECT_EQ(at(*b.channel(kChRed), 10, 10), 0);
    EXPECT_EQ(at(*b.channel(kChRed), 4, 4), 0);
}

TEST(PlaneCopies, FillsWriteOnlyTheirRectangle)
{
    PixelPlane p(kSetRGB, -2, ISize{128, 128});
    const uint8_t px[4] = {10, 20, 30, 40}; // bgra8: Blue, Green, Red, Alpha
    p.fill(IRect{0, 0, 64, 64}, px, PixelFormat::bgra8());
    uint16_t v = 0;
    EXPECT_TRUE(p.channel(kChRed)->isUniform(IRect{0, 0, 64, 64}, &v));
    // Widening from 8 to 16 bits multiplies by 257, so that 255 becomes 65535; 30 becomes 7710.
    EXPECT_EQ(v, 30 * 257);
    EXPECT_TRUE(p.channel(kChBlue)->isTileUniform(0));
    EXPECT_TRUE(p.channel(kChRed)->isUniform(IRect{64, 0, 128, 128}, &v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(p.hasChannel(kChAlpha));
    // A null pixel fills with zero.
    p.fill(IRect{0, 0, 10, 10}, nullptr, PixelFormat::bgra8());
    EXPECT_TRUE(p.channel(kChGreen)->isUniform(IRect{0, 0, 10, 10}, &v));
    EXPECT_EQ(v, 0);
}

TEST(PlaneCopies, InterleavedGetAndSet)
{
    PixelPlane p(kSetRGB, -1, ISize{70, 70});
    const uint8_t px[4] = {1, 2, 3, 0};
    p.fill(p.rect(), px, PixelFormat::bgra8());
    std::vector<uint8_t> buf(4 * 4 * 4, 0xEE);
    // A row stride of 0 means tightly packed rows. The rectangle starts at (-2, -2), so the first
    // two rows and columns lie outside the plane and their buffer bytes are left alone.
    tGetData(p, IRect{-2, -2, 2, 2}, buf.data(), 0, PixelFormat::bgra8());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint8_t* q = &buf[std::size_t((y * 4 + x) * 4)];
            if (x < 2 || y < 2) {
                EXPECT_EQ(q[0], 0xEE);
            } else {
                EXPECT_EQ(q[0], 1);
                EXPECT_EQ(q[2], 3);
                EXPECT_EQ(q[3], 255); // no Alpha channel: reads the maximum
            }
        }
    std::vector<float> f(3 * 2);
    // The two pixels straddle the tile border at x = 64. Here Red comes first, so f[0] is the
    // first pixel's Red and f[5] the second pixel's Blue.
    tGetData(p, IRect{63, 0, 65, 1}, f.data(), 0, PixelFormat(kSetRGB, -3));
    EXPECT_EQ(f[0], 3.0f * (1.0f / 255.0f));
    EXPECT_EQ(f[5], 1.0f * (1.0f / 255.0f));

    PixelPlane rb(channelBit(kChRed) | channelBit(kChBlue), -1, ISize{64, 64});
    std::vector<uint8_t> in(64 * 64 * 3);
    // Every third byte is Red and constant; Blue of pixel 1 is byte 1 * 3 + 2 = 5, which also
    // holds the value 5. Green has no channel to go to and is dropped.
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = uint8_t(i % 3 == 0 ? 77 : i);
    tSetData(rb, rb.rect(), in.data(), 0, PixelFormat(kSetRGB, -1));
    EXPECT_FALSE(rb.hasChannel(kChGreen));
    uint8_t v = 0;
    EXPECT_TRUE(rb.channel(kChRed)->isUniform(&v));
    EXPECT_EQ(v, 77);
    EXPECT_EQ(rb.channel(kChRed)->tileAt(0)->state(), TileUniform); // full test on release
    EXPECT_EQ(at(*rb.channel(kChBlue), 1, 0), uint8_t(5));
}

TEST(PlaneCopies, SetDataTurnsWhollyUniformTilesConstant)
{
    // 130 x 70: a full tile, a tile uniform but for its last pixel, an edge
    // column two pixels wide and a bottom row six pixels high.
    for (const ChannelType type : {kTypeU8, kTypeU16}) {
        PixelPlane p(ChannelSet(kSetRGB | channelBit(kChAlpha)), type, ISize{130, 70});
        const int w = 130, h = 70;
        std::vector<uint8_t> in(std::size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* q = &in[std::size_t((y * w + x) * 4)];
                // The row test comes first, so the corner tile is 30 throughout and stays uniform.
                const uint8_t v = y >= 64 ? 30 : x >= 128 ? 20 : 10;
                q[0] = v, q[1] = uint8_t(v + 1), q[2] = uint8_t(v + 2), q[3] = 255;
            }
        in[std::size_t((63 * w + 127) * 4 + 1)] = 99; // green of tile 1's last pixel
        tSetData(p, p.rect(), in.data(), 0, PixelFormat::bgra8());
        const int scale = type == kTypeU16 ? 257 : 1;
        for (const ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha}) {
            const DataChannel& c = *p.channel(id);
            EXPECT_TRUE(c.isTileUniform(0)) << id;
            EXPECT_EQ(c.isTileUniform(1), id != kChGreen) << id;
            EXPECT_TRUE(c.isTileUniform(2)) << id;
            EXPECT_TRUE(c.isTileUniform(3)) << id;
        }
        std::vector<uint8_t> out(in.size());
        tGetData(p, p.rect(), out.data(), 0, PixelFormat::bgra8());
        // The round trip is exact for 16 bits too, since v * 257 converts back to v.
        EXPECT_EQ(out, in);
        uint16_t v = 0;
        p.channel(kChRed)->tileValue(2, &v);
        // Tile 2 holds v = 20 and Red is v + 2, so 22 is expected, or 22 * 257 = 5654 in 16 bits.
        EXPECT_EQ(int(type == kTypeU16 ? v : (v & 0xFF)), 22 * scale);

        // A uniform piece that covers part of a constant tile keeps the rest.
        std::vector<uint8_t> patch(20 * 20 * 4, 200);
        tSetData(p, IRect{10, 10, 30, 30}, patch.data(), 0, PixelFormat::bgra8());
        EXPECT_FALSE(p.channel(kChBlue)->isTileUniform(0));
        tGetData(p, p.rect(), out.data(), 0, PixelFormat::bgra8());
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= 10 && x < 30 && y >= 10 && y < 30;
                ASSERT_EQ(out[std::size_t((y * w + x) * 4)], inside ? 200 : 10) << x << "," << y;
            }
    }
}
