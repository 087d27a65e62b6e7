#include "datastorage/ConstantTileCache.h"
#include "datastorage/DataChannel.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {
TileRef newTile(int es) { return TileRef(DataChannelTile::create(es)); }
TileRef cached(int es, const void* v)
{
    TileRef r;
    ConstantTileCache::getTile(r, es, v);
    return r;
}
} // namespace

TEST(Tile, SettleFindsUniformAndDifferences)
{
    TileRef t = newTile(1);
    std::memset(t->data(), 7, 4096);
    t->setState(TileUnchecked);
    EXPECT_EQ(t->settle(), 3);
    EXPECT_EQ(t->fillValue(), 0x07070707u);
    EXPECT_EQ(t->settle(), 1);

    for (int es : {1, 2, 4, 8, 12}) {
        for (int where : {1, 2047, 4095}) {
            TileRef u = newTile(es);
            u->data()[std::size_t(where) * es + std::size_t(es - 1)] = 1;
            u->setState(TileUnchecked);
            EXPECT_EQ(u->settle(), 0) << es << " " << where;
            EXPECT_EQ(u->state(), TileVaried);
        }
    }
}

TEST(Tile, ReleaseIsExactlyOnceWhateverTheOrder)
{
    // The tile outlives its last holder while a reader pins it.
    DataChannelTile* raw = DataChannelTile::create(1);
    raw->addRef();
    raw->pin(DataChannelTile::Read);
    std::memset(raw->data(), 3, 4096);
    raw->dropRef();
    EXPECT_EQ(raw->data()[4095], 3); // still alive (ASan would report otherwise)
    EXPECT_EQ(raw->readers(), 1);
    raw->unpin(DataChannelTile::Read); // frees it

    DataChannelTile* w = DataChannelTile::create(4);
    w->pin(DataChannelTile::Write);
    w->addRef();
    w->pin(DataChannelTile::Read);
    w->unpin(DataChannelTile::Write);
    w->dropRef();
    EXPECT_EQ(w->refCount(), 0);
    w->unpin(DataChannelTile::Read); // last one: frees
}

TEST(Tile, PrefetchAddressIsTheElementsFromTheRecordAlone)
{
    // The driver prefetches the next tile's elements from its record's
    // address without reading the record; a layout where that address is not
    // the elements would prefetch unrelated memory in every walk. The
    // elements start on a 64-byte line; several tiles of each size, so that
    // the allocator's offsets vary.
    for (int es : {1, 2, 4, 8, 12}) {
        std::vector<TileRef> tiles;
        for (int k = 0; k < 8; ++k)
            tiles.push_back(newTile(es));
        for (const TileRef& t : tiles) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(t->data()) % 64, 0u) << es;
            const uint8_t* at = DataChannelTile::elementsForPrefetch(t.get(), es);
            if (at) { // null only where records are kept apart (sanitizer builds)
                EXPECT_EQ(at, t->data()) << es;
            }
        }
    }
    EXPECT_EQ(DataChannelTile::elementsForPrefetch(nullptr, 1), nullptr);
}

TEST(ConstantTileCache, IdentityByValueAndSize)
{
    const float zero = 0.0f, negZero = -0.0f;
    EXPECT_EQ(cached(4, &zero).get(), cached(4, nullptr).get());
    EXPECT_NE(cached(4, &negZero).get(), cached(4, &zero).get());
    const uint8_t seven = 7;
    EXPECT_EQ(cached(1, &seven).get(), cached(1, &seven).get());
    EXPECT_NE(cached(1, &seven).get(), cached(1, nullptr).get());
    const uint32_t a = 0x01000000, b = 0x02000000;
    EXPECT_EQ(ConstantTileCache::keyOf(4, &a), ConstantTileCache::keyOf(4, &b));
    EXPECT_NE(cached(4, &a).get(), cached(4, &b).get());
    EXPECT_EQ(cached(4, &b)->fillValue(), b);
    const double d = 0.25;
    TileRef td = cached(8, &d);
    EXPECT_EQ(td.get(), cached(8, &d).get());
    double back = 0;
    td->value(&back);
    EXPECT_EQ(back, 0.25);
    uint8_t user[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    TileRef tu = cached(12, user);
    EXPECT_EQ(tu.get(), cached(12, user).get());
    user[11] = 99; // same key, different bytes
    EXPECT_NE(tu.get(), cached(12, user).get());
    EXPECT_EQ(tu->state(), TileUniform);
}

TEST(ConstantTileCache, PruningDropsOnlyUnheldEntries)
{
    ConstantTileCache& cache = *ConstantTileCache::instance();
    // A channel keeps one rare value alive through its slot.
    DataChannel keep(ISize{64, 64}, -2);
    const uint16_t kept = 54321;
    keep.fill(keep.rect(), &kept);
    while (cache.size() <= ConstantTileCache::kPruneAbove) {
        static uint32_t v = 0x4000;
        ++v;
        TileRef t = cached(4, &v); // dropped at once: held by the cache alone
    }
    const std::size_t before = cache.size();
    // Register a new value through the writer path (shareTile).
    DataChannel c(ISize{64, 64}, -3);
    DataChannel::TileReadWrite w(c, 0, 1);
    const float v = 0.123f;
    for (int i = 0; i < 4096; ++i)
        std::memcpy(w.data() + 4 * i, &v, 4);
    w.release();
    EXPECT_LT(cache.size(), before);
    uint16_t out = 0;
    ASSERT_TRUE(keep.isUniform(&out));
    EXPECT_EQ(out, kept);
    EXPECT_EQ(keep.tileAt(0), cached(2, &kept).get()); // the held entry survived
    EXPECT_EQ(c.tileAt(0), cached(4, &v).get());
}
