/*
 * Checks a pool that hands out planes, typed buffers and reference-counted objects by name. Asking
 * again under the same name usually returns the same storage, so the tests compare addresses,
 * contents and sizes after repeated requests to see what was reused, enlarged, cleared or refused.
 * State builds up within a test, so the order of its requests matters; each test starts with a
 * pool of its own.
 */
#include "datastorage/PlanePool.h"

#include <gtest/gtest.h>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

TEST(PlanePool, KeysSizesAndChannels)
{
    PlanePool pool;
    // The sample type is part of the key, so one name can stand for an 8-bit and a float plane
    // side by side.
    PixelPlane* a8 = pool.getPlane("cachePP_pmSrc", -1, ISize{200, 50}, kSetRGB, false);
    PixelPlane* af = pool.getPlane("cachePP_pmSrc", -3, ISize{200, 50}, kSetRGB, false);
    EXPECT_NE(a8, af);
    EXPECT_EQ(PlanePool::keyOf("x", -1), "x_8bit");
    EXPECT_EQ(PlanePool::keyOf("x", -3), "x_Float");
    // Every type has its own key.
    EXPECT_NE(PlanePool::keyOf("x", 4), PlanePool::keyOf("x", 2));
    EXPECT_NE(PlanePool::keyOf("x", -4), PlanePool::keyOf("x", 3));

    const uint8_t v = 5;
    a8->writableChannel(kChRed)->fill(a8->rect(), &v);
    EXPECT_EQ(pool.getPlane("cachePP_pmSrc", -1, ISize{100, 40}, kSetRGB, false), a8);
    EXPECT_EQ(a8->size(), (ISize{200, 50}));
    uint8_t kept = 0;
    EXPECT_TRUE(a8->channel(kChRed)->isUniform(&kept));
    EXPECT_EQ(kept, 5); // large enough: content untouched
    // Without an exact fit requested, the plane grows to the larger of old and new in each
    // dimension: 200 x 50 and 100 x 100 give 200 x 100. The plane object stays the same, but
    // resizing clears its samples.
    pool.getPlane("cachePP_pmSrc", -1, ISize{100, 100}, kSetRGB, false);
    EXPECT_EQ(a8->size(), (ISize{200, 100}));
    uint8_t out = 1;
    EXPECT_TRUE(a8->channel(kChRed)->isUniform(&out));
    EXPECT_EQ(out, 0);

    PixelPlane* p = pool.getPlane("p", -1, ISize{10, 10}, channelBit(kChRed) | channelBit(kChAlpha), true);
    p->writableChannel(kChRed)->fill(p->rect(), &v);
    // At an unchanged size the channel set is adjusted in place: Alpha goes, Green and Blue
    // arrive, and Red keeps its 5. The change of size below clears it.
    pool.getPlane("p", -1, ISize{10, 10}, kSetRGB, true);
    EXPECT_FALSE(p->hasChannel(kChAlpha));
    EXPECT_TRUE(p->hasChannel(kChGreen));
    EXPECT_TRUE(p->channel(kChRed)->isUniform(&out));
    EXPECT_EQ(out, 5);
    pool.getPlane("p", -1, ISize{12, 10}, kSetRGB, true);
    EXPECT_EQ(p->size(), (ISize{12, 10}));
    EXPECT_TRUE(p->channel(kChRed)->isUniform(&out));
    EXPECT_EQ(out, 0);
}

TEST(PlanePool, MismatchedChannelTypesAreRetyped)
{
    PlanePool pool;
    PixelPlane* p = pool.getPlane("u", 2, ISize{8, 8}, kSetRGB, true);
    // A caller that left a channel of another type behind gets it re-typed.
    p->addChannel(kChRed, 1);
    // Size and channel set already match, so comparing those alone would hand back Red with the
    // wrong element size.
    pool.getPlane("u", 2, ISize{8, 8}, kSetRGB, true);
    EXPECT_EQ(p->channelTypeOf(kChRed), 2);
    EXPECT_EQ(p->channel(kChRed)->elementSize(), 2);
}

TEST(PlanePool, NamedBuffersGrowOnlyAndStartZero)
{
    PlanePool pool;
    // With false as the last argument a missing name gives null and nothing is created.
    EXPECT_EQ(pool.GetBuffer<int32_t>("DirectXForm", 1, false), nullptr);
    EXPECT_EQ(pool.GetBuffer<double>("DPI", 1, false), nullptr);

    int32_t* a = pool.GetBuffer<int32_t>("ints", 10, true);
    ASSERT_NE(a, nullptr);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a[i], 0);
    a[3] = 77;
    // Same name, smaller count: the same block, contents kept.
    EXPECT_EQ(pool.GetBuffer<int32_t>("ints", 5, true), a);
    // Capacity is counted in bytes and does not shrink: 10 elements of 4 bytes stay 40 after a
    // request for 5.
    EXPECT_EQ(pool.findBuffer("ints")->capacity(), 40u);
    EXPECT_EQ(pool.GetBuffer<int32_t>("ints", 5, false), a);

    double* d = pool.GetBuffer<double>("doubles", 20, true);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(static_cast<void*>(d), static_cast<void*>(a));
    EXPECT_EQ(pool.findBuffer("doubles")->capacity(), 160u);

    // Growing keeps the old contents and zero-fills the new storage.
    int32_t* g = pool.GetBuffer<int32_t>("ints", 1000, true);
    // Read through the newly returned pointer; the address is only checked to stay the same for
    // requests that fit.
    EXPECT_EQ(g[3], 77);
    EXPECT_EQ(g[999], 0);
    EXPECT_EQ(pool.findBuffer("ints")->capacity(), 4000u);
    // This count times 8 bytes does not fit in size_t, so it must end in bad_alloc and not in a
    // small block from a wrapped product.
    EXPECT_THROW(pool.GetBuffer<double>("huge", std::size_t(-1) / 4, true), std::bad_alloc);
}

namespace {
struct CacheA : RefCounted<MultiThreadedLocks> {
    int value = 0;
};
// Unrelated to CacheA, so a lookup of one type under the other's name can be told apart.
struct CacheB : RefCounted<MultiThreadedLocks> {};
} // namespace

TEST(PlanePool, NamedObjectsLiveAsLongAsThePool)
{
    PlanePool pool;
    EXPECT_EQ(pool.GetObject<CacheA>("Paths_DocPath", false), nullptr);
    CacheA* a = pool.GetObject<CacheA>("Paths_DocPath", true);
    ASSERT_NE(a, nullptr);
    a->value = 5;
    EXPECT_EQ(pool.GetObject<CacheA>("Paths_DocPath", false), a);
    EXPECT_EQ(pool.GetObject<CacheA>("Paths_DocPath", true)->value, 5);
    // Another class under the name answers null and leaves the entry alone.
    EXPECT_EQ(pool.GetObject<CacheB>("Paths_DocPath", true), nullptr);
    EXPECT_EQ(pool.GetObject<CacheA>("Paths_DocPath", false), a);
    EXPECT_EQ(pool.objectCount(), 1u);

    // The pool holds a reference of its own. Clearing the entry releases it, which leaves held as
    // the sole owner with a count of 1.
    RefPtr<CacheA> held(a);
    pool.SetObject("Paths_DocPath", nullptr);
    EXPECT_EQ(pool.objectCount(), 0u);
    EXPECT_EQ(held->refCount(), 1);
}
