// Settings stores and the scoped views over them.
#include "Sandbox.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace Veltrin;

// An in-memory store and a wrapper around QSettings offer the same operations on keys with
// slashes, and the group and array views add a prefix to each key before passing it on. The views
// hold no values themselves, so the tests write through a view and look into the store, or the
// other way round. An array view also keeps a size entry, which may be written only when the view
// is destroyed, hence the inner scopes.
TEST(SettingsMap, ValueContainsRemove)
{
    SettingsMap m;
    EXPECT_FALSE(m.hasKeys());
    EXPECT_FALSE(m.isModified());
    EXPECT_FALSE(m.value("absent", QVariant()).isValid());
    EXPECT_EQ(m.value("absent", 5).toInt(), 5);
    m.setValue("a", 1);
    m.setValue("a/x", 2);
    m.setValue("ab", 3);
    m.setValue("A", 4);
    m.setValue("B", 5);
    EXPECT_TRUE(m.hasKeys());
    EXPECT_EQ(m.allKeys(), QStringList({"A", "B", "a", "a/x", "ab"})); // code-unit order
    EXPECT_EQ(m.value("A").toInt(), 4);
    EXPECT_TRUE(m.contains("a"));
    // With a slash at the end the question is whether anything lies below "a", which "a/x" does.
    EXPECT_TRUE(m.contains("a/"));
    EXPECT_FALSE(m.contains("a-"));
    // Takes "a" and all below it, but not "ab", which merely begins with the same letter.
    m.remove("a");
    EXPECT_EQ(m.allKeys(), QStringList({"A", "B", "ab"}));
    EXPECT_FALSE(m.contains("a"));
    EXPECT_FALSE(m.contains("a/"));
    m.setValue("g/x", 1);
    m.setValue("g/y/z", 1);
    m.setValue("gx", 1);
    m.remove("g/");
    EXPECT_EQ(m.allKeys(), QStringList({"A", "B", "ab", "gx"}));
    // The empty key stands for the whole store.
    m.remove("");
    EXPECT_FALSE(m.hasKeys());
    EXPECT_TRUE(m.isModified());
    m.setValue("k", QVariant());
    // An invalid value still makes the key exist.
    EXPECT_TRUE(m.contains("k"));
}

TEST(TSettings, ForwardsAndLeavesQSettingsUsable)
{
    const QString file = VeltrinTest::sandboxRoot() + "/qsettings/test.conf";
    QSettings qs(file, QSettings::NativeFormat);
    {
        TSettings<QSettings> s(&qs);
        EXPECT_FALSE(s.isModified());
        s.setValue("Group/key", 7);
        EXPECT_TRUE(s.isModified());
        EXPECT_TRUE(s.contains("Group"));
        EXPECT_TRUE(s.hasKeys());
        s.sync();
        EXPECT_FALSE(s.isModified());
        EXPECT_EQ(s.status(), 0);
    }
    // The wrapper does not own the QSettings object, which stays usable after it.
    EXPECT_EQ(qs.value("Group/key").toInt(), 7);
}

TEST(SettingsViews, KeyNormalisationAndGroups)
{
    EXPECT_EQ(normalizeSettingsKey("//a/b//"), "a/b");
    EXPECT_EQ(settingsKeyPrefix("/"), "");
    SettingsMap m;
    SettingsGroupRW root(&m, "");
    root.setValue("/a/b/", 1);
    EXPECT_TRUE(m.contains("a/b"));
    SettingsGroupRW filters(&m, "/Filters/Parameters/");
    filters.setValue("/x/", 2);
    EXPECT_EQ(m.value("Filters/Parameters/x").toInt(), 2);
    SettingsGroupRW g(&m, "g");
    g.setValue("x//y", 3);
    // Only slashes at the ends are stripped; a double one inside the key stays.
    EXPECT_TRUE(m.contains("g/x//y"));
    SettingsGroupRO sub(filters, "Sub");
    EXPECT_EQ(sub.prefix(), "Filters/Parameters/Sub/");
    EXPECT_FALSE(sub.isWritable());
    EXPECT_TRUE(g.isWritable());
    EXPECT_TRUE(g.exists());
    EXPECT_FALSE(sub.exists());
}

TEST(SettingsViews, ChildKeysGroupsAndCaseConsistency)
{
    SettingsMap m;
    for (const char* k : {"G/a/1", "G/a/2", "G/b", "G/c/d", "Presets/x", "presets/y"})
        m.setValue(k, 1);
    SettingsGroupRO g(&m, "G");
    EXPECT_EQ(g.childGroups(), QStringList({"a", "c"}));
    EXPECT_EQ(g.childKeys(), QStringList({"b"}));
    // Every key listed can be read through the same view.
    SettingsGroupRO presets(&m, "Presets");
    // Group names are case-sensitive, so "presets/y" is not listed.
    EXPECT_EQ(presets.allKeys(), QStringList({"x"}));
    for (const QString& k : presets.allKeys())
        EXPECT_TRUE(presets.value(k).isValid()) << k.toStdString();
    SettingsGroupRW rw(&m, "G");
    // Within a view the empty key means the view's own group, so the other groups remain.
    rw.remove("");
    EXPECT_EQ(m.allKeys(), QStringList({"Presets/x", "presets/y"}));
}

TEST(SettingsViews, Arrays)
{
    SettingsMap m;
    SettingsGroupRW group(&m, "G");
    m.setValue("G/Items/size", 99);
    {
        SettingsArrayRW items(group, "Items");
        EXPECT_FALSE(m.contains("G/Items/size")); // removed at once, written at the end
        // Before the first setIndex() a key lies directly under the array, without a number.
        items.setValue("k", 0);
        EXPECT_TRUE(m.contains("G/Items/k"));
        // Indexes count from 0 but are stored from 1, so index 0 writes to "G/Items/1/k".
        items.setIndex(0);
        items.setValue("k", 1);
        items.setIndex(4);
        items.setValue("k", 5);
        items.setIndex(2);
        SettingsGroupRO inEntry(items, "Data");
        EXPECT_EQ(inEntry.prefix(), "G/Items/3/Data/");
    }
    // The highest index was 4, so the size is 5; going back to index 2 did not lower it.
    EXPECT_EQ(m.value("G/Items/size").toInt(), 5);
    EXPECT_EQ(m.value("G/Items/1/k").toInt(), 1);
    EXPECT_EQ(m.value("G/Items/5/k").toInt(), 5);
    {
        SettingsArrayRW none(group, "Empty");
    }
    EXPECT_EQ(m.value("G/Empty/size").toInt(), 0);
    {
        SettingsArrayRW fixed(group, "Fixed", 7);
        // A size given in advance is written at once, and the later index 9 does not raise it.
        EXPECT_EQ(m.value("G/Fixed/size").toInt(), 7);
        fixed.setIndex(9);
    }
    EXPECT_EQ(m.value("G/Fixed/size").toInt(), 7);

    SettingsArrayRO read(group, "Items");
    EXPECT_EQ(read.size(), 5);
    read.setIndex(4);
    EXPECT_EQ(read.value("k").toInt(), 5);
    EXPECT_FALSE(read.isWritable());
    EXPECT_EQ(SettingsArrayRO(group, "Missing").size(), 0);
    m.setValue("G/Bad/size", "x");
    // A size that is not a number reads as an empty array.
    EXPECT_EQ(SettingsArrayRO(group, "Bad").size(), 0);
}
