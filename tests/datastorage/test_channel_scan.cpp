/*
 * Checks the search for the smallest rectangle holding non-zero elements, the reusable scratch
 * buffers, and the moving of pixels between channel tiles and an interleaved buffer. The bounds
 * search is tried on hand-picked edge cases first, then on random channels against a plain scan
 * over every element. Channels are prepared with fills, which can leave constant tiles, and with
 * single-element writes, which do not depend on them.
 */
#include "datastorage/ChannelScan.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <thread>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {
// Writes one element through a cursor that is released on return, so a following query sees a
// finished write. T must have the channel's element size, and x and y must lie inside the channel,
// since nothing here checks them.
template <class T>
void put(DataChannel& c, int x, int y, T v)
{
    DataChannel::TileReadWrite w(c, c.tileNumber(x / 64, y / 64), 0);
    std::memcpy(w.data() + ((y % 64) * 64 + x % 64) * sizeof(T), &v, sizeof v);
}
} // namespace

TEST(ChannelScan, ContentBoundsCases)
{
    DataChannel z(ISize{100, 50}, -1);
    // Without content the result is the query turned inside out (right, bottom, left, top), not an
    // empty default rectangle. That default is kept for an empty query, one outside the channel,
    // and a user element type.
    EXPECT_EQ(z.contentBounds(z.rect()), (IRect{100, 50, 0, 0}));
    EXPECT_EQ(z.contentBounds(IRect{}), IRect{});
    EXPECT_EQ(z.contentBounds(IRect{200, 0, 300, 10}), IRect{});
    EXPECT_EQ(DataChannel(ISize{10, 10}, 3).contentBounds(IRect{0, 0, 10, 10}), IRect{});

    DataChannel big(ISize{300, 300}, -1);
    put<uint8_t>(big, 70, 130, 1);
    EXPECT_EQ(big.contentBounds(big.rect()), (IRect{70, 130, 71, 131}));
    DataChannel corner(ISize{30, 30}, -2);
    put<uint16_t>(corner, 0, 0, 9);
    EXPECT_EQ(corner.contentBounds(IRect{-5, -5, 30, 30}), (IRect{0, 0, 1, 1}));

    DataChannel f(ISize{200, 200}, -3);
    const float one = 1.0f;
    f.fill(IRect{64, 64, 128, 128}, &one); // a constant tile
    // The filled tile spans 64 to 128 both ways; the query starts at column 70 and ends at row
    // 100, so the bounds are cut there.
    EXPECT_EQ(f.contentBounds(IRect{70, 0, 200, 100}), (IRect{70, 64, 128, 100}));
    // Negative zero has a non-zero byte pattern but must not count as content, whereas the NaN
    // written next must.
    put<float>(f, 5, 190, -0.0f);
    EXPECT_EQ(f.contentBounds(f.rect()), (IRect{64, 64, 128, 128}));
    put<float>(f, 5, 190, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(f.contentBounds(f.rect()), (IRect{5, 64, 128, 191}));
}

TEST(ChannelScan, ContentBoundsAgainstBruteForce)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 40; ++round) {
        const int w = int(rng() % 300) + 1, h = int(rng() % 200) + 1;
        DataChannel c(ISize{w, h}, -1);
        const int points = int(rng() % 5);
        for (int i = 0; i < points; ++i)
            put<uint8_t>(c, int(rng() % unsigned(w)), int(rng() % unsigned(h)), 3);
        if (rng() % 2) {
            const uint8_t v = 2;
            const int x = int(rng() % unsigned(w)), y = int(rng() % unsigned(h));
            c.fill(IRect{x, y, x + 70, y + 70}, &v);
        }
        const IRect q{int(rng() % 50) - 10, int(rng() % 50) - 10, w - int(rng() % 40), h - int(rng() % 40)};
        const IRect R = q.intersected(c.rect());
        std::vector<uint8_t> all(std::size_t(w) * h);
        getData(c, c.rect(), all.data(), unsigned(w));
        // Starting inside out lets min and max shrink onto the content, and leaves the very value
        // expected when there is none.
        IRect want{R.right, R.bottom, R.left, R.top};
        for (int y = R.top; y < R.bottom; ++y)
            for (int x = R.left; x < R.right; ++x)
                if (all[std::size_t(y) * w + x]) {
                    want.left = std::min(want.left, x);
                    want.top = std::min(want.top, y);
                    want.right = std::max(want.right, x + 1);
                    want.bottom = std::max(want.bottom, y + 1);
                }
        // An empty intersection would otherwise keep the inside-out start value, where the default
        // rectangle is expected.
        if (R.isEmpty())
            want = IRect{};
        ASSERT_EQ(c.contentBounds(q), want) << round;
    }
}

TEST(ChannelScan, ScratchBuffersPerThread)
{
    std::thread([] {
        uint8_t* a = getScratchBuffer(100000, true);
        for (int i = 0; i < 100000; i += 997)
            EXPECT_EQ(a[i], 0);
        uint8_t* second = getScratchBuffer2(10, false);
        // A smaller request returns the same address, and the second buffer stays put as its
        // request grows from 10 to 65536. A repeated call therefore gives no separate block.
        EXPECT_EQ(getScratchBuffer(50000, false), a);
        EXPECT_EQ(getScratchBuffer2(65536, false), second);
    }).join();
}

TEST(ChannelScan, GatherAndScatterSkipFillers)
{
    DataChannel red(ISize{64, 64}, -1), green(ISize{64, 64}, -1);
    const uint8_t r = 10, g = 20;
    red.fill(red.rect(), &r);
    green.fill(green.rect(), &g);
    // The entry with channel 0 is a filler: it takes a byte in each pixel but has no cursor, so
    // cur[1] serves the third byte. The entry with -1 ends the list.
    const ChannelPair pairs[] = {{2, -1}, {0, -1}, {3, -1}, {-1, 0}};
    const PixelFormat f(pairs);
    DataChannel::TileReadOnly cur[2] = {DataChannel::TileReadOnly(red, 0), DataChannel::TileReadOnly(green, 0)};
    uint8_t buf[3 * 5];
    std::memset(buf, 0xEE, sizeof buf);
    gatherPixels(buf, cur, f, 100, 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(buf[3 * k], 10);
        EXPECT_EQ(buf[3 * k + 1], 0xEE);
        EXPECT_EQ(buf[3 * k + 2], 20);
    }
    // Byte 3 is the first byte of pixel 1, so scattering from element 200 must put it at red
    // element 201.
    buf[3] = 99;
    {
        DataChannel::TileReadWrite wc[2] = {DataChannel::TileReadWrite(red, 0), DataChannel::TileReadWrite(green, 0)};
        scatterPixels(wc, buf, f, 200, 5);
    }
    DataChannel::TileReadOnly check(red, 0);
    EXPECT_EQ(check.data()[201], 99);
    EXPECT_EQ(check.data()[199], 10);
}
