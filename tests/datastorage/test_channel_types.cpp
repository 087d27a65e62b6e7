/*
 * Pins down the tables and rules around channel types, ids and sets, then the identity tags of
 * channels and the reference counting base. In a channel set, bit n stands for channel id n.
 */
#include "datastorage/ChannelTypes.h"
#include "datastorage/DataChannel.h"

#include <QMap>
#include <QVariant>
#include <gtest/gtest.h>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

TEST(ChannelTypes, ElementSizes)
{
    EXPECT_EQ(elementSizeOf(-1), 1);
    EXPECT_EQ(elementSizeOf(-2), 2);
    EXPECT_EQ(elementSizeOf(-3), 4);
    EXPECT_EQ(elementSizeOf(-4), 8);
    EXPECT_EQ(elementSizeOf(12), 12);
}

TEST(ChannelTypes, OrderAndNames)
{
    EXPECT_EQ(channelIdByOrder(0), 12);
    // Orders 0 to 11 are valid; anything above, including -1 made unsigned, gives -1.
    EXPECT_EQ(channelIdByOrder(11), 3);
    EXPECT_EQ(channelIdByOrder(12), -1);
    EXPECT_EQ(channelIdByOrder(unsigned(-1)), -1);
    EXPECT_EQ(channelIdName(17), "VMask");
    EXPECT_EQ(channelIdName(25), "(UserType7)");
    EXPECT_EQ(channelIdName(26), "(wrong channel id)");
    // 0x201C has bits 2, 3, 4 and 13: the RGB channels with alpha. 0x1E adds bit 1, gray, to the
    // colours, and such a mix has no model.
    EXPECT_EQ(colorModelOf(0x201C), kSetRGB);
    EXPECT_EQ(colorModelOf(0x1E), 0u);
}

// ChannelSetToSettings needs only setValue from its target, so a map is enough to catch the text.
struct FakeGroup {
    QMap<QString, QVariant> values;
    void setValue(const QString& k, const QVariant& v) { values[k] = v; }
};

TEST(ChannelTypes, SetToSettingsText)
{
    const std::pair<ChannelSet, const char*> cases[] = {{0x2, "Gray"},
                                                        {0xE00, "L|A|B"},
                                                        {0x3, "(None)|Gray"},
                                                        {0x80000000u, "(wrong channel id)"},
                                                        {0, ""},
                                                        {0x201C, "Red|Green|Blue|Alpha"}};
    for (auto [set, text] : cases) {
        FakeGroup g;
        ChannelSetToSettings(set, g);
        EXPECT_EQ(g.values.value("Set").toString(), QString(text)) << set;
    }
}

TEST(ChannelTypes, TagsAreFreshPerConstruction)
{
    DataChannel a(ISize{10, 10}, -1);
    DataChannel b(ISize{10, 10}, -1);
    EXPECT_EQ(b.tag(), a.tag() + 1);
    DataChannel c(a);
    EXPECT_GT(c.tag(), b.tag());
    const int ta = a.tag(), tb = b.tag();
    // Tags stay with the objects; a swap does not exchange them.
    a.swap(b);
    EXPECT_EQ(a.tag(), ta);
    EXPECT_EQ(b.tag(), tb);
}

TEST(ChannelTypes, RefCountDeletesAtZeroAndCopiesStartAtZero)
{
    // Static, because a member of a local class cannot use automatic variables of the enclosing
    // function.
    static int destroyed = 0;
    struct Obj : RefCounted<MultiThreadedLocks> {
        ~Obj() override { ++destroyed; }
    };
    {
        RefPtr<Obj> p = makeRef<Obj>();
        RefPtr<Obj> q = p;
        EXPECT_EQ(p->refCount(), 2);
        // The copy must not inherit the count of 2, as no RefPtr refers to it.
        Obj copy(*p);
        EXPECT_EQ(copy.refCount(), 0);
    }
    EXPECT_EQ(destroyed, 2); // the copy on the stack and the shared object
}
