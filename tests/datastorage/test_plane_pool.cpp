#include "datastorage/PlanePool.h"

#include <gtest/gtest.h>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

TEST(PlanePool, KeysSizesAndChannels)
{
    PlanePool pool;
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
    pool.getPlane("cachePP_pmSrc", -1, ISize{100, 100}, kSetRGB, false);
    EXPECT_EQ(a8->size(), (ISize{200, 100}));
    uint8_t out = 1;
    EXPECT_TRUE(a8->channel(kChRed)->isUniform(&out));
    EXPECT_EQ(out, 0);

    PixelPlane* p = pool.getPlane("p", -1, ISize{10, 10}, channelBit(kChRed) | channelBit(kChAlpha), true);
    p->writableChannel(kChRed)->fill(p->rect(), &v);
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
    pool.getPlane("u", 2, ISize{8, 8}, kSetRGB, true);
    EXPECT_EQ(p->channelTypeOf(kChRed), 2);
    EXPECT_EQ(p->channel(kChRed)->elementSize(), 2);
}
