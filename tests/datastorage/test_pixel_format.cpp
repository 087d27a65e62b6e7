/*
 * Exercises PixelFormat, an ordered list of channel id and type pairs with byte offsets, through
 * its constructors and its editing calls. The tests fix how sizes, offsets and the common type
 * follow from the list, how a removed channel becomes a filler with id 0, and when a list of more
 * than sixteen entries is cut or refused.
 */
#include "datastorage/PixelFormat.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace Veltrin::DataStorage;

TEST(PixelFormat, FromSetAndMixedPairs)
{
    // 28 is binary 11100, so bits 2, 3 and 4 give channel ids 2, 3 and 4 in that order. Type -2
    // takes two bytes, hence offsets 0, 2 and 4.
    PixelFormat f(ChannelSet(28), -2);
    ASSERT_EQ(f.count(), 3);
    EXPECT_EQ(f.pixelSize(), 6);
    EXPECT_EQ(f.commonType(), -2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.pair(i).id, 2 + i);
        EXPECT_EQ(f.offset(i), 2 * i);
        EXPECT_EQ(f.indexOf(2 + i), i);
    }
    // The pair with id -1 ends the list and is not stored. One byte plus two bytes gives size 3,
    // and mixed types give the common type 0.
    const ChannelPair pairs[] = {{1, -1}, {13, -2}, {-1, 0}};
    PixelFormat m(pairs);
    EXPECT_EQ(m.pixelSize(), 3);
    EXPECT_EQ(m.offset(1), 1);
    EXPECT_EQ(m.commonType(), 0);
}

TEST(PixelFormat, WithoutCompactedAndChannelSet)
{
    // 0x2000 is bit 13. The entry stays in place as a filler, so the pixel keeps its four bytes
    // and the other offsets do not move; only compacted() closes the gap.
    PixelFormat w = PixelFormat::bgra8().without(0x2000);
    EXPECT_EQ(w.pixelSize(), 4);
    EXPECT_EQ(w.offset(3), 3);
    EXPECT_EQ(w.pair(3).id, 0);
    EXPECT_EQ(w.indexOf(13), -1);
    EXPECT_EQ(w.indexOf(0), 3);
    EXPECT_EQ(w.channelSet(), 29u);
    EXPECT_NE(w, PixelFormat::bgra8());
    PixelFormat c = w.compacted();
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(c.pixelSize(), 3);
}

TEST(PixelFormat, AppendRemoveAndFillerType)
{
    PixelFormat f(ChannelSet(28), -1);
    // A filler of type -3 adds four bytes, 3 + 4 = 7, but append leaves the common type at -1.
    f.append(0, -3);
    EXPECT_EQ(f.pixelSize(), 7);
    EXPECT_EQ(f.commonType(), -1);
    EXPECT_EQ(f.without(0).commonType(), 0);
    EXPECT_EQ(f.compacted().commonType(), -1);
    PixelFormat one(ChannelSet(2), -1);
    one.remove(1);
    EXPECT_EQ(one.count(), 0);
    EXPECT_EQ(one.pixelSize(), 0);
    EXPECT_EQ(one.commonType(), 0);
    PixelFormat same(ChannelSet(28), -1);
    // Removing an absent id changes nothing.
    same.remove(9);
    EXPECT_EQ(same, PixelFormat(ChannelSet(28), -1));
}

TEST(PixelFormat, ListsStopAtSixteenAndOverflowIsRefused)
{
    std::vector<ChannelId> ids;
    std::vector<ChannelPair> pairs;
    for (int i = 0; i < 20; ++i) {
        ids.push_back(1 + i % 17);
        pairs.push_back({1 + i % 17, -1});
    }
    ids.push_back(-1);
    pairs.push_back({-1, 0});
    // The terminator is the twenty-first entry, so reading stops at the limit of sixteen before it
    // is reached.
    EXPECT_EQ(PixelFormat(ids.data(), ChannelType(-1)).count(), 16);
    EXPECT_EQ(PixelFormat(pairs.data()).count(), 16);
    // Forms that would overflow the fixed arrays are refused.
    EXPECT_THROW(PixelFormat(ChannelSet(0x1FFFF), -1), std::invalid_argument);
    // Only two bits are set here, so it is bit 31 that is refused and not the number of channels.
    EXPECT_THROW(PixelFormat(ChannelSet(0x80000002u), -1), std::invalid_argument);
    EXPECT_THROW(PixelFormat(ids.data(), 20, -1), std::invalid_argument);
    PixelFormat f(ChannelSet(0xFFFF), -1);
    EXPECT_THROW(f.append(17, -1), std::invalid_argument);
    PixelFormat g;
    EXPECT_THROW(g.append(31, -1), std::invalid_argument);
    EXPECT_EQ(RGBAFloatFormat().pixelSize(), 16);
}
