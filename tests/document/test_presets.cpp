// Preset collections: the two file layouts, defaults and odd names dropped or
// renamed, save and export as xmllint reads them, import with rename,
// replace and delete-all, name matching and custom names, a failing write.
#include "PresetFixture.h"

#include "kernel/SettingsXML.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace DocTest;
using namespace Veltrin;
using namespace Veltrin::Document;

namespace {

// A file that cannot be opened comes back as an empty array, just like an empty file. The loop in
// the first test therefore asserts that the text is not empty: for broken.xml no keys are
// expected, and an unread file would pass unnoticed.
QByteArray corpus(const char* name)
{
    QFile f(QStringLiteral(LUMIDOR_SOURCE_DIR "/tests/document/fuzz/presets_corpus/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A missing key or a null item yields the shared default object, so a test fails on a compared
// value instead of dereferencing the end iterator. The cast is unchecked and relies on the
// collection holding TestPreset items.
const TestPreset& at(const Presets& p, const QString& key)
{
    static TestPreset none;
    const auto it = p.Items().find(key);
    return it == p.Items().end() || !it->second ? none : static_cast<const TestPreset&>(*it->second);
}

// Keeps the iteration order of Items(), which is why the expected lists are written in ascending
// key order, with dotted names ahead of letters.
QStringList keys(const Presets& p)
{
    QStringList out;
    for (const auto& [k, v] : p.Items())
        out << k;
    return out;
}

// xmllint's answer to an XPath query over a written file.
QString xpath(const QString& file, const QString& query)
{
    // The result of the wait is not looked at. If xmllint is absent or too slow the output is
    // empty, and since no query in these tests expects an empty string, that shows up as a failed
    // comparison.
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), query, file});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class PresetsTest : public ::testing::Test {
protected:
    // The environment has to point into the temporary folder before the application object or a
    // preset collection asks for a path. The folder is static so that it lasts for all tests of
    // the suite.
    static void SetUpTestSuite()
    {
        static QTemporaryDir dir;
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_DATA_HOME", (dir.path() + "/share").toUtf8());
        qputenv("LUMIDOR_RESOURCES_DIR", (dir.path() + "/resources").toUtf8());
        if (!QCoreApplication::instance()) {
            // QCoreApplication keeps a reference to argc and the argv pointer, so both must live
            // as long as the application; locals would dangle once this function returns.
            static int argc = 1;
            static char name[] = "test_presets";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }
    // Each test starts without the user file of the one before. QFile::remove does not delete a
    // folder, so the failing-write test has to clear its own.
    void SetUp() override { QFile::remove(TestPresets().UserFilePath()); }
};

} // namespace

TEST_F(PresetsTest, ReadersTakeBothLayoutsAndOnlyTheItemsHeld)
{
    struct Case {
        const char* file;
        bool global;
        QStringList keys;
    } const cases[] = {
        {"nested.xml", false, {"Soft"}},
        {"nested.xml", true, {".Soft"}},
        {"flat.xml", false, {"Wide"}},                                     // a duplicate key: the first read stays
        {"huge_count.xml", false, {"Far", "Only"}},                        // 2^31 - 1 stated, two held
        {"odd_names.xml", false, {"...", ".Hidden", "Custom", "Default"}}, // "07" names no item
        {"other_effect.xml", false, {}},
        {"broken.xml", false, {}},
    };
    for (const Case& c : cases) {
        // The store gets the buffer by pointer. Declaring the buffer first makes it outlive the
        // store.
        QByteArray text = corpus(c.file);
        ASSERT_FALSE(text.isEmpty()) << c.file;
        SettingsXML store(&text, true);
        TestPresets p;
        p.LoadFrom(store, c.global);
        EXPECT_EQ(keys(p), c.keys) << c.file;
        // Loading does not count as a change, even when entries were left out or, for global ones,
        // given a leading dot.
        EXPECT_FALSE(p.IsModified());
    }
    QByteArray text = corpus("nested.xml");
    SettingsXML nested(&text, true);
    TestPresets p;
    p.LoadFrom(nested, false);
    EXPECT_EQ(at(p, "Soft").radius, 4);
    EXPECT_EQ(at(p, "Soft").amount, 0.25);
    EXPECT_EQ(at(p, "Soft").shape, "hex");
    QByteArray flatText = corpus("flat.xml");
    SettingsXML flat(&flatText, true);
    p.LoadFrom(flat, false);
    // 40 belongs to the first of the two items named Wide. The second one holds 41, which the
    // replacing import further down ends up with.
    EXPECT_EQ(at(p, "Wide").radius, 40);

    QStringList names;
    QByteArray oddText = corpus("odd_names.xml");
    SettingsXML odd(&oddText, true);
    // ReadNames gives the names in file order and includes "Plain", which LoadFrom left out of the
    // keys expected above.
    EXPECT_TRUE(p.ReadNames(odd, names));
    EXPECT_EQ(names, QStringList({".Hidden", "Default", "Custom", "...", "Plain"}));
    QByteArray otherText = corpus("other_effect.xml");
    SettingsXML other(&otherText, true);
    names.clear();
    EXPECT_FALSE(p.ReadNames(other, names));
}

TEST_F(PresetsTest, SaveWritesTheNestedLayoutOfUserEntries)
{
    TestPresets p;
    QByteArray text = corpus("nested.xml");
    SettingsXML store(&text, true);
    p.LoadFrom(store, true); // ".Soft", never written
    // Beta is added before Alpha, yet the file numbers the entries in key order: Alpha is group 1
    // and Beta group 2.
    p.Add("Beta", preset(2, 0.75, "hex"));
    p.Add("Alpha", preset(1));
    p.Add("Plain", preset(10)); // equal to the defaults: not written
    EXPECT_TRUE(p.IsModified());
    p.Save();
    EXPECT_FALSE(p.IsModified());
    const QString file = p.UserFilePath();
    ASSERT_TRUE(QFile::exists(file));
    const QString root = "/*/group[@name='TestBlurPreset']/group[@name='presets']";
    // The size counts the three user entries, including Plain, although group 3 gets no item. The
    // global ".Soft" is not counted. A reader must therefore accept a size larger than the number
    // of items present, as the read-back below does.
    EXPECT_EQ(xpath(file, "string(" + root + "/item/@size)"), "3");
    EXPECT_EQ(xpath(file, "string(" + root + "/group[@name='1']/item/@Name)"), "Alpha");
    EXPECT_EQ(xpath(file, "string(" + root + "/group[@name='2']/item/@Name)"), "Beta");
    EXPECT_EQ(xpath(file, "string(" + root + "/group[@name='2']/group[@name='PresetData']/item/@Shape)"), "hex");
    EXPECT_EQ(xpath(file, "count(" + root + "/group[@name='3']/item)"), "0");
    EXPECT_EQ(xpath(file, "count(//item[@Name='.Soft'])"), "0");

    // Read back as a new collection would at start.
    TestPresets back;
    back.Load(false);
    EXPECT_EQ(keys(back), QStringList({"Alpha", "Beta"}));
    EXPECT_EQ(at(back, "Beta").amount, 0.75);

    // Only global entries: an array of size 0; no entries: no array.
    TestPresets globals;
    globals.LoadFrom(store, true);
    globals.Save();
    EXPECT_EQ(xpath(file, "string(" + root + "/item/@size)"), "0");
    TestPresets empty;
    empty.Save();
    // The array of size 0 from the save just before is gone, so saving an empty collection also
    // removes what an earlier save left.
    EXPECT_EQ(xpath(file, "count(" + root + ")"), "0");
}

TEST_F(PresetsTest, FailingWriteKeepsTheCollectionModified)
{
    TestPresets p;
    p.Add("A", preset(3));
    // A folder where the file should be: the write fails.
    ASSERT_TRUE(QDir().mkpath(p.UserFilePath()));
    // The modified flag is what tells that the write failed. Because it stays set, the second
    // Flush tries again once the folder is out of the way.
    p.Flush();
    EXPECT_TRUE(p.IsModified());
    QDir(p.UserFilePath()).removeRecursively();
    p.Flush();
    EXPECT_FALSE(p.IsModified());
    EXPECT_TRUE(QFile::exists(p.UserFilePath()));
}

TEST_F(PresetsTest, ImportRenamesReplacesAndDeletes)
{
    TestPresets p;
    QByteArray globalText = corpus("nested.xml");
    SettingsXML globals(&globalText, true);
    p.LoadFrom(globals, true);
    p.Add("Soft", preset(1));
    p.Add("Soft1", preset(2));
    p.Add("Wide", preset(3));
    std::vector<std::pair<QString, int>> spy;
    // Connected after the three Add calls, so the list holds only what the imports emit.
    QObject::connect(&p, &Presets::changed, [&](const QString& n, int a) { spy.push_back({n, a}); });

    // Soft and Soft1 taken: the file's Soft becomes Soft2.
    QByteArray text = corpus("nested.xml");
    SettingsXML nested(&text, true);
    // The two flags are replace and delete-all. With both off, a taken name gets the first free
    // number, and the whole import emits a single signal with an empty name and 0.
    p.Import(nested, {"Soft"}, false, false);
    EXPECT_EQ(keys(p), QStringList({".Soft", "Soft", "Soft1", "Soft2", "Wide"}));
    EXPECT_EQ(at(p, "Soft2").radius, 4);
    ASSERT_EQ(spy.size(), 1u);
    EXPECT_EQ(spy[0].first, "");
    EXPECT_EQ(spy[0].second, 0);

    // Replace: loaded in place; parameters equal to the defaults remove it.
    QByteArray flatText = corpus("flat.xml");
    SettingsXML flat(&flatText, true);
    p.Import(flat, {"Wide"}, true, false);
    EXPECT_EQ(at(p, "Wide").radius, 41); // both items named Wide were imported in turn
    // The item has a name but no parameters, so it reads as the defaults, and replacing Wide with
    // it removes the entry.
    QByteArray defaults = "<Veltrin><group name=\"TestBlurPreset\"><group name=\"presets\"><group name=\"1\">"
                          "<item Name=\"Wide\"/></group><item size=\"1\"/></group></group></Veltrin>";
    SettingsXML plain(&defaults, true);
    p.Import(plain, {"Wide"}, true, false);
    EXPECT_FALSE(p.Items().count("Wide"));

    // Leading dots are dropped, reserved names renamed, unselected skipped.
    QByteArray oddText = corpus("odd_names.xml");
    SettingsXML odd(&oddText, true);
    // "..." loses all its dots and would leave an empty name, so nothing is stored for it. "Plain"
    // is in the file but not in this list.
    p.Import(odd, {".Hidden", "Default", "Custom", "...", "Zero"}, false, false);
    EXPECT_TRUE(p.Items().count("Hidden"));
    EXPECT_TRUE(p.Items().count("Default1"));
    EXPECT_TRUE(p.Items().count("Custom1"));
    EXPECT_FALSE(p.Items().count("Default"));
    EXPECT_FALSE(p.Items().count(""));
    EXPECT_FALSE(p.Items().count("Zero")); // "07" is not an item number

    // Delete all first: user entries go, global ones stay.
    p.Import(nested, {"Soft"}, false, true);
    // With the user entries deleted first, "Soft" is free again and keeps its name without a
    // number.
    EXPECT_EQ(keys(p), QStringList({".Soft", "Soft"}));
    EXPECT_TRUE(p.IsModified());

    // A store that could not be read changes nothing.
    QByteArray broken = corpus("broken.xml");
    SettingsXML bad(&broken, true);
    const std::size_t emitted = spy.size();
    // Delete-all is requested here too, yet the entries survive: nothing may be deleted before the
    // store is known to be readable.
    p.Import(bad, {"Soft"}, false, true);
    EXPECT_EQ(spy.size(), emitted);
    EXPECT_EQ(keys(p), QStringList({".Soft", "Soft"}));
}

TEST_F(PresetsTest, ExportWritesTheFlatLayoutInTheGivenOrder)
{
    TestPresets p;
    p.Add("A", preset(1, 0.1));
    p.Add("B", preset(2, 0.2, "hex"));
    QTemporaryDir dir;
    const QString file = dir.path() + "/out.presets";
    {
        SettingsXML store(file, false);
        // The unknown name is skipped without using up a number, so B is group 1 and the size is
        // 2.
        p.Export(store, {"B", "missing", "A"});
    }
    const QString root = "/*/group[@name='TestBlurPreset']/group[@name='presets']";
    EXPECT_EQ(xpath(file, "string(" + root + "/item/@size)"), "2");
    EXPECT_EQ(xpath(file, "string(" + root + "/group[@name='1']/item/@Name)"), "B");
    EXPECT_EQ(xpath(file, "string(" + root + "/group[@name='1']/item/@Shape)"), "hex");
    EXPECT_EQ(xpath(file, "count(" + root + "/group[@name='1']/group)"), "0");

    // Flat and nested files import alike.
    TestPresets q;
    SettingsXML in(file, true);
    q.Import(in, {"A", "B"}, false, false);
    EXPECT_EQ(at(q, "B").shape, "hex");
    // Compared exactly, so the text written for the amount must read back as the same value.
    EXPECT_EQ(at(q, "A").amount, 0.1);

    {
        SettingsXML store(file, false);
        p.Export(store, {"nothing"});
    }
    EXPECT_EQ(xpath(file, "string(" + root + "/item/@size)"), "0");
}

TEST_F(PresetsTest, NamesOfParameterSets)
{
    TestPresets p;
    QByteArray text = corpus("nested.xml");
    SettingsXML store(&text, true);
    p.LoadFrom(store, true);
    p.Add("Mine", preset(7));
    // Defaults, global entries and user entries are all candidates, and "Custom" is the answer
    // when none of them equals the given set.
    EXPECT_EQ(p.MatchName(*preset(10)), "Default");
    EXPECT_EQ(p.MatchName(*preset(4, 0.25, "hex")), ".Soft");
    EXPECT_EQ(p.MatchName(*preset(7)), "Mine");
    EXPECT_EQ(p.MatchName(*preset(8)), "Custom");

    p.Add("Custom_1", preset(1));
    p.Add("Custom_2", preset(2));
    EXPECT_EQ(p.NewCustomName(), "Custom_3");
    EXPECT_EQ(p.NewCustomName(), "Custom_4"); // the counter only rises
    p.Remove("Custom_1");
    // Custom_1 is free again but is not reused. Custom_3 and Custom_4 were never added, and still
    // count as used.
    EXPECT_EQ(p.NewCustomName(), "Custom_5");
}
