/*
 * Exercises filling, uniformity queries, copying, buffer writes and change detection on channels
 * made of 64 by 64 tiles. Besides element values, several tests compare tile pointers: equal
 * pointers show that a tile is shared, either with another channel or with the constant tile
 * cache, rather than merely equal in content. Expected rectangles are therefore chosen by how they
 * lie against multiples of 64. The last test checks a copy of several megabytes element by element
 * against plain arrays.
 */
#include "datastorage/ConstantTileCache.h"
#include "datastorage/DataChannel.h"

#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {
// The local reference is gone when this returns, so the pointer is good only for comparing
// identities and must not be read through. The comparison works because the cache hands out the
// same tile for the same element size and value.
const DataChannelTile* constTile(int es, const void* v)
{
    TileRef r;
    ConstantTileCache::getTile(r, es, v);
    return r.get();
}
std::vector<uint8_t> read(const DataChannel& c, const IRect& r)
{
    std::vector<uint8_t> b(std::size_t(r.width() * r.height() * c.elementSize()));
    getData(c, r, b.data(), unsigned(r.width() * c.elementSize()));
    return b;
}
} // namespace

TEST(ChannelOps, FillsUseConstantTilesWhereCovered)
{
    DataChannel c(ISize{256, 256}, -1);
    const uint8_t five = 5;
    // 64 to 192 covers exactly tiles (1, 1) to (2, 2), hence the four matches among sixteen tiles;
    // the others still hold zeros.
    c.fill(IRect{64, 64, 192, 192}, &five);
    int count = 0;
    for (int n = 0; n < c.tileCount(); ++n)
        count += c.tileAt(n) == constTile(1, &five);
    EXPECT_EQ(count, 4);
    const DataChannelTile* t = c.tileAt(c.tileNumber(1, 1));
    // Writing the value a constant tile already holds must leave the shared tile in its slot
    // instead of making a private copy.
    c.fill(IRect{74, 74, 84, 84}, &five);
    EXPECT_EQ(c.tileAt(c.tileNumber(1, 1)), t);

    // At 100 elements a side, the right and bottom tiles have only 36 columns or rows inside the
    // channel. A fill that reaches the channel's edge still has to count as covering them whole.
    DataChannel e(ISize{100, 100}, -2);
    const uint16_t v = 999;
    e.fill(e.rect(), &v);
    for (int n = 0; n < e.tileCount(); ++n)
        EXPECT_EQ(e.tileAt(n), constTile(2, &v));
    // A null value fills with zeros. The rectangle is clipped to columns 0 to 2 and rows 0 to 1,
    // which leaves the channel with two values.
    e.fill(IRect{-5, -5, 3, 2}, nullptr);
    EXPECT_FALSE(e.isUniform());
    // Starts at a value that is not expected, so the check for 0 proves the query wrote its
    // result.
    uint16_t out = 1;
    EXPECT_TRUE(e.isUniform(IRect{0, 0, 3, 2}, &out));
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(e.isUniform(IRect{3, 0, 100, 100}, &out));
    EXPECT_EQ(out, 999);
}

TEST(ChannelOps, FillRectMaxPerType)
{
    DataChannel f(ISize{10, 10}, -3);
    f.fillRectMax(f.rect());
    float v = 0;
    ASSERT_TRUE(f.isUniform(&v));
    EXPECT_EQ(v, 1.0f);
    DataChannel d(ISize{10, 10}, -4);
    d.fillRectMax(IRect{0, 0, 1, 1});
    double dv = 0;
    ASSERT_TRUE(d.isUniform(IRect{0, 0, 1, 1}, &dv));
    EXPECT_EQ(dv, 1.0);
    // A positive type is a user element of that many bytes, for which no maximum is defined, so
    // the call must throw.
    DataChannel u(ISize{10, 10}, 3);
    EXPECT_THROW(u.fillRectMax(u.rect()), std::logic_error);
}

TEST(ChannelOps, UniformityFromTileStates)
{
    DataChannel c(ISize{128, 128}, -1);
    {
        // While a writer holds the tile it is Varied, though its elements are
        // all equal: whole-tile queries trust the state, partial ones read.
        DataChannel::TileReadWrite w(c, 0, 0);
        std::memset(w.data(), 0, 4096);
        EXPECT_FALSE(c.isUniform(IRect{0, 0, 64, 64}));
        EXPECT_TRUE(c.isUniform(IRect{0, 0, 10, 10}));
        // Element 2000 is row 31, column 16 (31 * 64 + 16): inside the tile but outside the 10 by
        // 10 corner, so the two queries after the release must differ.
        w.data()[2000] = 3;
    }
    EXPECT_FALSE(c.isUniform(IRect{0, 0, 64, 64})); // Unchecked, settled to Varied
    EXPECT_TRUE(c.isUniform(IRect{0, 0, 10, 10}));
    IRegion region(IRect{0, 0, 10, 10});
    region.add(IRect{70, 70, 80, 80});
    EXPECT_TRUE(c.isUniform(region));
    // Each rectangle stays uniform on its own, one with 0 and one with 2. The region must still be
    // refused, so the value has to be compared across rectangles and not just within each.
    const uint8_t two = 2;
    c.fill(IRect{70, 70, 80, 80}, &two);
    EXPECT_FALSE(c.isUniform(region));
}

TEST(ChannelOps, CopyRectSharesAlignedTilesAndConverts)
{
    DataChannel src(ISize{256, 256}, -1);
    // The step of 13 makes neighbouring elements differ and n makes the tiles differ, so neither a
    // misplaced element nor a wrong tile goes unnoticed.
    for (int n = 0; n < src.tileCount(); ++n) {
        DataChannel::TileReadWrite w(src, n, 0);
        for (int i = 0; i < 4096; ++i)
            w.data()[i] = uint8_t(i * 13 + n);
    }
    DataChannel aligned(ISize{256, 256}, -1);
    // A shift by whole tiles lets the destination take over the source tiles themselves, which the
    // pointer comparisons check.
    DataChannel::copyRect(aligned, src, IRect{0, 0, 128, 128}, IPoint{64, 64});
    EXPECT_EQ(aligned.tileAt(aligned.tileNumber(1, 1)), src.tileAt(0));
    EXPECT_EQ(aligned.tileAt(aligned.tileNumber(2, 2)), src.tileAt(src.tileNumber(1, 1)));
    DataChannel shifted(ISize{256, 256}, -1);
    // With a shift of 32 each source tile is spread over four destination tiles, so elements have
    // to be copied.
    DataChannel::copyRect(shifted, src, IRect{0, 0, 128, 128}, IPoint{32, 32});
    EXPECT_EQ(read(shifted, IRect{32, 32, 160, 160}), read(src, IRect{0, 0, 128, 128}));
    EXPECT_EQ(read(shifted, IRect{0, 0, 32, 256}), std::vector<uint8_t>(32 * 256, 0));

    // Partly outside on both sides: only the common part, in correspondence.
    DataChannel small(ISize{50, 40}, -1);
    // Source (-10, -10) maps to (20, 5), so source (0, 0) lands at (30, 15). The 50 by 40
    // destination then has room for 20 columns and 25 rows.
    DataChannel::copyRect(small, src, IRect{-10, -10, 100, 100}, IPoint{20, 5});
    EXPECT_EQ(read(small, IRect{30, 15, 50, 40}), read(src, IRect{0, 0, 20, 25}));
    EXPECT_EQ(read(small, IRect{0, 0, 30, 15}), std::vector<uint8_t>(30 * 15, 0));

    DataChannel white(ISize{100, 100}, -1);
    white.fillRectMax(white.rect());
    DataChannel f(ISize{100, 100}, -3);
    DataChannel::copyRect(f, white, IRect{10, 10, 90, 90}, IPoint{5, 5});
    float v = 0;
    EXPECT_TRUE(f.isUniform(IRect{5, 5, 85, 85}, &v));
    EXPECT_EQ(v, 1.0f);
    EXPECT_TRUE(f.isUniform(IRect{85, 0, 100, 100}, &v));
    EXPECT_EQ(v, 0.0f);
}

TEST(ChannelOps, SetDataClipsAndKeepsTheBufferMapping)
{
    DataChannel c(ISize{100, 80}, -1);
    std::vector<uint8_t> buf(64 * 64, 9);
    // Every element of the tile gets the same value, so the slot must end up holding the shared
    // constant tile.
    setData(c, IRect{0, 0, 64, 64}, buf.data(), 64);
    const uint8_t nine = 9;
    EXPECT_EQ(c.tileAt(0), constTile(1, &nine));
    // A rectangle reaching outside: only the inside is written, from the
    // buffer positions that correspond to it.
    std::vector<uint8_t> b2(20 * 20);
    for (std::size_t i = 0; i < b2.size(); ++i)
        b2[i] = uint8_t(i);
    // Of this rectangle only columns 0 to 9 and rows 70 to 79 exist in the channel, which are
    // buffer columns 10 to 19 and rows 0 to 9. Reading back must leave the other buffer bytes at
    // 0xEE.
    setData(c, IRect{-10, 70, 10, 90}, b2.data(), 20);
    std::vector<uint8_t> got(20 * 20, 0xEE);
    getData(c, IRect{-10, 70, 10, 90}, got.data(), 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 10 && y < 10;
            EXPECT_EQ(got[std::size_t(y * 20 + x)], inside ? b2[std::size_t(y * 20 + x)] : 0xEE) << x << "," << y;
        }
}

TEST(ChannelOps, AddChangedTilesByIdentity)
{
    DataChannel a(ISize{150, 100}, -1);
    const uint8_t one = 1;
    a.fill(IRect{1, 1, 2, 2}, &one);
    DataChannel b(a);
    IRegion r;
    DataChannel::addChangedTiles(a, b, r);
    EXPECT_TRUE(r.isEmpty());
    // The temporary cursor is destroyed at the end of this statement, so the tile is released
    // before the comparison. The write gives b a tile of its own; the reported area is that tile,
    // cut to the channel's 150 by 100.
    DataChannel::TileReadWrite(b, b.tileNumber(2, 1), 0).data()[0] = 1;
    DataChannel::addChangedTiles(a, b, r);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.rects()[0], (IRect{128, 64, 150, 100}));
    // Channels of different size are not compared tile by tile: the whole first channel counts as
    // changed.
    DataChannel other(ISize{10, 10}, -1);
    IRegion all;
    DataChannel::addChangedTiles(a, other, all);
    EXPECT_EQ(all.bounds(), a.rect());
}

// Copies large enough to take the streaming path, shifted by part of a tile,
// into a destination that shares its tiles with another channel (which must
// not change) and holds a uniform tile in the copied area.
TEST(ChannelOps, LargeShiftedCopyMatchesElementCopy)
{
    const ISize size{3100, 3000}; // over 8 MB of 8-bit elements
    DataChannel src(size, -1);
    std::vector<uint8_t> s(std::size_t(size.width) * size.height);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = uint8_t(i * 2654435761u >> 13);
    setData(src, src.rect(), s.data(), unsigned(size.width));
    const uint8_t seven = 7;
    src.fill(IRect{640, 640, 704, 704}, &seven); // one uniform source tile
    // The expected source is read back from the channel so that it includes the uniform tile
    // filled above.
    s.clear();
    s.resize(std::size_t(size.width) * size.height);
    getData(src, src.rect(), s.data(), unsigned(size.width));

    DataChannel dst(size, -1);
    std::vector<uint8_t> d(s.size());
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = uint8_t(i % 251);
    setData(dst, dst.rect(), d.data(), unsigned(size.width));
    const DataChannel before(dst); // shares every tile of dst
    // The shift is (+32, -16), half a tile across and a quarter of a tile up. The target would end
    // at column 3122 and is cut at 3100.
    const IRect r{5, 20, 3090, 2990};
    const IPoint to{37, 4};
    DataChannel::copyRect(dst, src, r, to);

    std::vector<uint8_t> got(s.size()), kept(s.size());
    getData(dst, dst.rect(), got.data(), unsigned(size.width));
    getData(before, before.rect(), kept.data(), unsigned(size.width));
    EXPECT_EQ(kept, d);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            // Maps each destination element back to its source: x = 37 gives sx = 5, the first
            // copied column. sx and sy can be negative outside the copied area, so s is indexed
            // only after contains() has agreed.
            const int sx = x - to.x + r.left, sy = y - to.y + r.top;
            const bool copied = r.contains(sx, sy);
            const uint8_t want = copied ? s[std::size_t(sy) * size.width + sx] : d[std::size_t(y) * size.width + x];
            ASSERT_EQ(got[std::size_t(y) * size.width + x], want) << x << "," << y;
        }
}
