#include "datastorage/ConstantTileCache.h"
#include "datastorage/DataChannel.h"

#include <cstring>
#include <limits>
#include <new>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {
const DataChannelTile* zeroTile(int es)
{
    TileRef r;
    ConstantTileCache::getTile(r, es, nullptr);
    return r.get();
}
const DataChannelTile* constTile(int es, const void* v)
{
    TileRef r;
    ConstantTileCache::getTile(r, es, v);
    return r.get();
}
uint8_t at(const DataChannel& c, int x, int y)
{
    DataChannel::TileReadOnly r(c, (y / 64) * c.tilesAcross() + x / 64);
    return r.data()[(y % 64) * 64 + x % 64];
}
void put(DataChannel& c, int x, int y, uint8_t v, int mode = 0)
{
    DataChannel::TileReadWrite w(c, (y / 64) * c.tilesAcross() + x / 64, mode);
    w.data()[(y % 64) * 64 + x % 64] = v;
}
} // namespace

TEST(DataChannel, ConstructionSharesTheZeroTile)
{
    DataChannel c(ISize{100, 70}, -1);
    EXPECT_EQ(c.tilesAcross(), 2);
    EXPECT_EQ(c.tilesDown(), 2);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(c.tileAt(n), zeroTile(1));
    EXPECT_THROW(DataChannel(ISize{4, 4}, 0), std::runtime_error);
    DataChannel empty(ISize{0, 0}, -3);
    EXPECT_EQ(empty.tileCount(), 0);
    DataChannel::TileReadOnly r(empty, 0);
    EXPECT_EQ(r.data(), nullptr);
}

TEST(DataChannel, CopyOnWriteLeavesTheSourceAlone)
{
    DataChannel a(ISize{130, 130}, -1);
    put(a, 5, 5, 9);
    DataChannel b(a);
    for (int n = 0; n < a.tileCount(); ++n)
        EXPECT_EQ(a.tileAt(n), b.tileAt(n));
    put(b, 5, 5, 11);
    EXPECT_EQ(at(a, 5, 5), 9);
    EXPECT_EQ(at(b, 5, 5), 11);
    EXPECT_NE(a.tileAt(0), b.tileAt(0));
    EXPECT_EQ(a.tileAt(1), b.tileAt(1));
}

TEST(DataChannel, PinnedReaderNeverSeesInPlaceWrites)
{
    DataChannel a(ISize{64, 64}, -1);
    put(a, 0, 0, 1);
    DataChannel::TileReadOnly r(a, 0);
    const DataChannelTile* before = r.tile();
    put(a, 0, 0, 2); // the slot is the tile's only holder, but a reader pins it
    EXPECT_EQ(r.data()[0], 1);
    EXPECT_NE(a.tileAt(0), before);
    EXPECT_EQ(at(a, 0, 0), 2);
}

TEST(DataChannel, ReleaseRuleMakesConstantTiles)
{
    const uint8_t v = 200;
    DataChannel c(ISize{200, 100}, -1);
    {
        DataChannel::TileReadWrite w(c, 0, 1);
        std::memset(w.data(), v, 4096);
    }
    EXPECT_EQ(c.tileAt(0), constTile(1, &v));
    {
        DataChannel::TileReadWrite w(c, 1, 0);
        std::memset(w.data(), v, 4096);
    }
    // Probe only: Unchecked until somebody settles it, then the constant tile.
    EXPECT_EQ(c.tileAt(1), constTile(1, &v));
    {
        // Edge tile (columns 192..199, rows 64..99): only the inside counts.
        DataChannel::TileReadWrite w(c, 7, 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                w.data()[y * 64 + x] = (x < 8 && y < 36) ? v : uint8_t(x + y);
    }
    EXPECT_EQ(c.tileAt(7), constTile(1, &v));
    // Two cursors: the first release only unpins.
    DataChannel d(ISize{64, 64}, -1);
    DataChannel::TileReadWrite w1(d, 0, 1);
    std::memset(w1.data(), 5, 4096);
    {
        DataChannel::TileReadWrite w2(w1);
        EXPECT_EQ(w2.tile(), w1.tile());
    }
    EXPECT_EQ(d.tileAt(0)->state(), TileVaried);
    w1.release();
    const uint8_t five = 5;
    EXPECT_EQ(d.tileAt(0), constTile(1, &five));
}

// A write cursor moved on applies the release rule to its tile before it pins
// the next, so moving back onto a slot that the release has just given the
// cached constant tile takes a private copy, and the cache's tile keeps its
// value (however the release and the pin are ordered under the lock).
TEST(DataChannel, SwitchingWriteCursorReleasesBeforePinning)
{
    const uint8_t v = 9;
    struct Case {
        int checkMode;
        int tile;
    } cases[] = {{0, 1}, {1, 0}, {0, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tile);
        DataChannel c(ISize{100, 70}, -1); // tiles 1 and 3 are edge tiles
        DataChannel::TileReadWrite w(c, k.tile, k.checkMode);
        std::memset(w.data(), v, 4096);
        const int other = k.tile ^ 2;
        w.switchTo(other);
        EXPECT_EQ(c.tileAt(k.tile), constTile(1, &v));
        EXPECT_EQ(w.tileNum(), other);
        w.switchToInPlace(k.tile, nullptr, 0);
        ASSERT_NE(w.tile(), constTile(1, &v));
        EXPECT_EQ(w.data()[1], v);
        w.data()[0] = 10;
        w.switchToOverwrite(-1);
        EXPECT_EQ(w.tileNum(), -1);
        EXPECT_EQ(at(c, (k.tile & 1) * 64, (k.tile >> 1) * 64), 10);
        DataChannel d(ISize{64, 64}, -1);
        d.setTileValue(0, &v);
        EXPECT_EQ(at(d, 0, 0), v);
        for (int n = 0; n < c.tileCount(); ++n)
            EXPECT_EQ(c.tileAt(n)->writers(), 0) << n;
    }
}

TEST(DataChannel, CursorsOutOfRangeStayEmpty)
{
    DataChannel c(ISize{70, 70}, -2);
    DataChannel::TileReadOnly r(c, 0);
    r.switchTo(c.tileCount());
    EXPECT_EQ(r.data(), nullptr);
    EXPECT_EQ(r.tileNum(), -1);
    DataChannel::TileReadWrite w(c, 99);
    EXPECT_EQ(w.data(), nullptr);
    TileReadOnlyArray5 five(c);
    five.switchTo(IPoint{0, 1});
    EXPECT_NE(five[0].data(), nullptr);
    EXPECT_NE(five[1].data(), nullptr);
    EXPECT_EQ(five[2].data(), nullptr);
    EXPECT_NE(five[3].data(), nullptr);
    EXPECT_EQ(five[4].data(), nullptr);
    EXPECT_EQ(five[3].tileNum(), 3);
}

TEST(DataChannel, ResizeKeepsTilesAndZeroesTheGrownArea)
{
    DataChannel c(ISize{100, 100}, -1);
    const uint8_t v = 77;
    c.fill(c.rect(), &v); // every tile becomes the constant tile of 77 (beyond the edge too)
    put(c, 10, 10, 1);
    const DataChannelTile* t0 = c.tileAt(0);
    c.resize(ISize{200, 200}, true);
    EXPECT_EQ(c.tileAt(0), t0);
    EXPECT_EQ(at(c, 99, 99), 77);
    EXPECT_EQ(at(c, 100, 50), 0); // stale edge elements are cleared
    EXPECT_EQ(at(c, 50, 100), 0);
    EXPECT_EQ(at(c, 150, 150), 0);
    EXPECT_EQ(c.tileAt(c.tileNumber(3, 3)), zeroTile(1));
    c.resize(ISize{50, 50}, true);
    c.resize(ISize{100, 100}, true);
    EXPECT_EQ(at(c, 60, 10), 0);
    EXPECT_EQ(at(c, 10, 10), 1);
}

TEST(DataChannel, ConvertingCopy)
{
    DataChannel a(ISize{100, 100}, -1);
    DataChannel f(a, -3);
    for (int n = 0; n < f.tileCount(); ++n)
        EXPECT_EQ(f.tileAt(n), zeroTile(4));
    put(a, 3, 3, 255);
    const uint8_t half = 128;
    a.fill(IRect{64, 0, 100, 64}, &half);
    DataChannel g(a, -2);
    DataChannel::TileReadOnly r(g, 0);
    EXPECT_EQ(r.ptr<uint16_t>()[3 * 64 + 3], 65535);
    EXPECT_EQ(r.ptr<uint16_t>()[0], 0);
    uint16_t out = 0;
    EXPECT_TRUE(g.isUniform(IRect{64, 0, 100, 64}, &out));
    EXPECT_EQ(out, 128 * 257);
    DataChannel u(a, 7); // refused pair: a defined all-zero channel
    EXPECT_TRUE(u.isUniform());
}

TEST(DataChannel, MoveAndAssignment)
{
    DataChannel a(ISize{64, 64}, -1);
    put(a, 1, 1, 4);
    const int tagA = a.tag();
    DataChannel m(std::move(a));
    EXPECT_EQ(a.tileCount(), 0);
    EXPECT_EQ(a.size(), (ISize{0, 0}));
    EXPECT_EQ(at(m, 1, 1), 4);
    DataChannel b(ISize{10, 10}, -3);
    b = m;
    EXPECT_EQ(b.type(), -1);
    EXPECT_EQ(at(b, 1, 1), 4);
    EXPECT_EQ(a.tag(), tagA);
}

// Sides up to the int limit: the tile counts are right and the last tile's
// rectangle ends at the edge; a channel of more tiles than an int numbers is
// refused as memory that cannot be had, whatever its shape.
TEST(DataChannel, ExtremeSizes)
{
    const int most = std::numeric_limits<int>::max();
    DataChannel wide(ISize{most, 1}, kTypeU8);
    EXPECT_EQ(wide.tilesAcross(), 33554432);
    EXPECT_EQ(wide.tilesDown(), 1);
    EXPECT_EQ(wide.tileRect(wide.tileCount() - 1), (IRect{most - 63, 0, most, 1}));
    DataChannel tall(ISize{1, most}, kTypeU8);
    EXPECT_EQ(tall.tilesDown(), 33554432);
    EXPECT_EQ(tall.tileRect(tall.tileCount() - 1), (IRect{0, most - 63, 1, most}));

    const ISize refused[] = {{most, most}, {most, 65 * 64}, {46341 * 64, 46341 * 64}};
    for (const ISize& size : refused)
        EXPECT_THROW(DataChannel(size, kTypeU8), std::bad_alloc) << size.width << " x " << size.height;
}
