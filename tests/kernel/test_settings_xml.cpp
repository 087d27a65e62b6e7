// XML settings files: document format, value texts, reader errors, writing safety.
#include "Sandbox.h"
#include "kernel/SettingsValueText.h"
#include "kernel/SettingsXML.h"

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using namespace Veltrin;
using VeltrinTest::readTextFile;
using VeltrinTest::sandboxRoot;
using VeltrinTest::writeTextFile;

namespace {

// Builds the document for the given entries in memory. The store sits in an inner scope because no
// sync is called here: its destructor has to write the text into the buffer before the buffer is
// returned.
QByteArray documentOf(std::initializer_list<std::pair<const char*, QVariant>> entries)
{
    QByteArray buffer;
    {
        SettingsXML store(&buffer, false);
        for (const auto& e : entries)
            store.setValue(e.first, e.second);
    }
    return buffer;
}

// Reads a document and copies its keys and values into a plain map that outlives the store. The
// map is filled even when reading failed, so a caller can look at what came in before the error;
// ok tells the two outcomes apart, status 0 being success.
SettingsMap parsed(const QByteArray& document, bool* ok = nullptr)
{
    // The store takes a pointer to a buffer it may change, so it works on a copy and the caller's
    // document stays as it was.
    QByteArray copy = document;
    SettingsXML store(&copy, true);
    if (ok)
        *ok = store.status() == 0;
    SettingsMap m;
    for (const QString& k : store.allKeys())
        m.setValue(k, store.value(k));
    return m;
}

quint32 code(const char* c) { return fourCharCodeFromText(QString::fromLatin1(c)); }

} // namespace

TEST(SettingsXML, GoldenDocument)
{
    // The last part of a key becomes the attribute name of an item and the parts before it become
    // nested groups, so Colors/Fav/first is an item inside Fav inside Colors.
    const QByteArray doc = documentOf({{"Colors/Fav/first", 1}, {"Colors/count", 2}, {"top", "x<&\"y"}});
    // Compared byte by byte: the four-space indent, the line breaks, the final newline and the
    // escapes for <, & and " all belong to the format.
    EXPECT_EQ(doc, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<Veltrin>\n"
                   "    <group name=\"Colors\">\n"
                   "        <group name=\"Fav\">\n"
                   "            <item first=\"1\"/>\n"
                   "        </group>\n"
                   "        <item count=\"2\"/>\n"
                   "    </group>\n"
                   "    <item top=\"x&lt;&amp;&quot;y\"/>\n"
                   "</Veltrin>\n");
    SettingsMap back = parsed(doc);
    EXPECT_EQ(back.allKeys(), QStringList({"Colors/Fav/first", "Colors/count", "top"}));
    EXPECT_EQ(back.value("top").toString(), "x<&\"y");
}

TEST(SettingsXML, StructureRoundTrips)
{
    // Keys that strain the nesting: a/b is a value and also a group, g//x has an empty part in the
    // middle, and 1st could not be an XML attribute name as it stands. The key ending in @{nil}@
    // stands for a group without any values.
    const QByteArray doc = documentOf({{"a/b/x", 1},
                                       {"a/y", 2},
                                       {"a/b", 3},
                                       {"a/b/c", 4},
                                       {"e/@{nil}@", ""},
                                       {"bad name/1st", "v"},
                                       {"g//x", "w"}});
    SettingsMap back = parsed(doc);
    // Keys come back in sorted order, not in the order they were set: a/b/x went in first and
    // comes out third.
    EXPECT_EQ(back.allKeys(), QStringList({"a/b", "a/b/c", "a/b/x", "a/y", "bad name/1st", "e/@{nil}@", "g//x"}));
    EXPECT_EQ(back.value("a/b").toInt(), 3);
    EXPECT_EQ(back.value("g//x").toString(), "w");
    // The marker key is not written as an item; the empty element alone carries it, and reading
    // turns it back into e/@{nil}@.
    EXPECT_TRUE(doc.contains("<group name=\"e\"/>"));

    // The name of the root element does not matter to the reader, and a group with separate start
    // and end tags but nothing inside counts as empty just like a self-closed one.
    SettingsMap other = parsed("<Other><group name=\"g\"></group><group name=\"h\"><item k=\"1\"/></group></Other>");
    EXPECT_EQ(other.allKeys(), QStringList({"g/@{nil}@", "h/k"}));
}

TEST(SettingsXML, ValueTexts)
{
    struct Case {
        QVariant value;
        const char* text;
    };
    // Comes before the conversions because the table holds the custom types AdobeEnumerated and
    // AdobeUntF.
    registerSettingsValueTypes();
    // Each row is checked in both directions. Doubles keep one decimal so that 2.0 does not come
    // back as the integer 2, a leading @ is doubled so that free text is not taken for a typed
    // value, and the two large integers need 64 bits, the last one unsigned.
    const Case cases[] = {
        {QVariant(), "@Invalid()"},
        {-5, "-5"},
        {2.0, "2.0"},
        {0.5, "0.5"},
        {1200.0, "1200.0"},
        {0.0000001, "0.0"},
        {true, "true"},
        {QString("@at"), "@@at"},
        {QString("a@b@c"), "a@b@c"},
        {QString("t"), "t"},
        {QString(""), ""},
        {QRect(1, 2, 3, 4), "@Rect(1 2 3 4)"},
        {QSize(5, 6), "@Size(5 6)"},
        {QPoint(-1, 2), "@Point(-1 2)"},
        {QVariant::fromValue(AdobeEnumerated(code("Ornt"), code("Hrzn"))), "@Enum(Ornt Hrzn)"},
        {QVariant::fromValue(AdobeUntF(code("#Pxl"), 12.34)), "@UntF(#Pxl 12.3)"},
        {QVariant::fromValue(Q_INT64_C(9000000000)), "9000000000"},
        {QVariant::fromValue(Q_UINT64_C(18446744073709551615)), "18446744073709551615"},
        // Free texts that look like numbers or booleans keep their text.
        {QString("007"), "@String(007)"},
        {QString("1.50"), "@String(1.50)"},
        {QString("true"), "@String(true)"},
        {QString("@String(x)"), "@@String(x)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueToText(c.value), QString::fromUtf8(c.text)) << c.text;
        const QVariant back = textToValue(QString::fromUtf8(c.text));
        // One decimal is kept, so 12.34 comes back as 12.3 and cannot equal the original; the unit
        // code and the rounded number are compared one by one.
        if (c.value.userType() == qMetaTypeId<AdobeUntF>()) {
            EXPECT_EQ(back.value<AdobeUntF>().first, code("#Pxl"));
            EXPECT_DOUBLE_EQ(back.value<AdobeUntF>().second, 12.3);
        } else if (QString(c.text) == "0.0") {
            // 0.0000001 is written as 0.0, so only zero can be expected back.
            EXPECT_EQ(back.toDouble(), 0.0);
        } else {
            EXPECT_EQ(back, c.value) << c.text;
            // QVariant's == converts between number types, so an integer 2 would pass for 2.0;
            // comparing the types closes that gap.
            EXPECT_EQ(back.userType(), c.value.userType()) << c.text;
        }
    }
    // A rectangle needs four numbers. With three, the text is not an error but stays an ordinary
    // string.
    EXPECT_EQ(textToValue("@Rect(1 2 3)"), QVariant(QString("@Rect(1 2 3)")));
    // Two spaces enclose an empty field, which counts as 0: the fields are 1, empty, 2 and 3,
    // hence x 1, y 0, width 2, height 3.
    EXPECT_EQ(textToValue("@Rect(1  2 3)").toRect(), QRect(1, 0, 2, 3));
    // Texts made of number characters but not forming one number, such as an inner minus, a space
    // or a second dot, remain strings.
    EXPECT_EQ(textToValue("1-2").toString(), "1-2");
    EXPECT_EQ(textToValue("3 4").toString(), "3 4");
    EXPECT_EQ(textToValue("1.2.3").userType(), int(QMetaType::QString));
    EXPECT_EQ(textToValue("1.5").userType(), int(QMetaType::Double));
    EXPECT_EQ(textToValue("42").userType(), int(QMetaType::Int));
    EXPECT_EQ(textToValue("#12").userType(), int(QMetaType::QString));
    // The bytes are 0x41, 0x42, 0 and 0; the zeros at the end are dropped, which leaves AB.
    EXPECT_EQ(fourCharCodeBytes(0x41420000u), "AB");
}

TEST(SettingsXML, VariantDataIsLimitedToPlainValues)
{
    // The length is given because the first byte is zero, where a plain C string would end at
    // once.
    const QByteArray bytes("\x00\x01\xFFzz", 5);
    const QString text = valueToText(bytes);
    EXPECT_TRUE(text.startsWith("@Variant(")) << text.toStdString();
    EXPECT_EQ(textToValue(text).toByteArray(), bytes);
    EXPECT_EQ(textToValue(valueToText(QStringList({"a", "b"}))).toStringList(), QStringList({"a", "b"}));
    EXPECT_EQ(textToValue(valueToText(QColor(1, 2, 3))).value<QColor>(), QColor(1, 2, 3));

    // A list may hold any type: refused.
    EXPECT_FALSE(textToValue(valueToText(QVariantList({1, 2}))).isValid());
    // Truncated, trailing and oversized data are refused.
    QString truncated = text;
    // The prefix @Variant( takes nine characters, so index 12 lies within the base64 text. Taking
    // out four characters keeps the length a multiple of four: the text still decodes, but to
    // three bytes fewer.
    truncated.remove(12, 4);
    EXPECT_FALSE(textToValue(truncated).isValid());
    QByteArray data;
    {
        QDataStream out(&data, QIODevice::WriteOnly);
        // The stream version fixes the byte layout. In this one the type number is followed
        // directly by the value, without the null flag that later versions put between them.
        out.setVersion(QDataStream::Qt_4_0);
        // Announces 2147483647 strings and supplies none, so the reader must not act on the count
        // before it knows the data is there.
        out << quint32(QMetaType::QStringList) << quint32(0x7FFFFFFF);
    }
    EXPECT_FALSE(textToValue("@Variant(" + QString::fromLatin1(data.toBase64()) + ")").isValid());
    EXPECT_FALSE(textToValue("@Variant(!!!)").isValid());
}

TEST(SettingsXML, ArraysAndReaderErrors)
{
    bool ok = false;
    // The idx of an array item becomes a part of the key, giving G/L/1/v and G/L/2/v; neither idx
    // nor size shows up as a value of its own.
    SettingsMap m = parsed("<V><group name=\"G\"><array name=\"L\" size=\"2\"><aitem idx=\"1\" v=\"a\"/>"
                           "<aitem idx=\"2\" v=\"b\"/></array></group></V>",
                           &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(m.allKeys(), QStringList({"G/L/1/v", "G/L/2/v"}));

    struct Case {
        const char* doc;
        const char* error;
    };
    const Case cases[] = {
        {"<V>\n  <item/>\n</V>", "Error[2]: Expectied Attributes (L: 2, C: 9)"},
        {"<V><group nam=\"x\"/></V>", "Error[2]: Expectied Group Name"},
        {"<V><array size=\"1\"/></V>", "Error[2]: Expectied Array Name"},
        {"<V><array/></V>", "Error[2]: Expectied Attributes"},
        {"<V><array name=\"a\" size=\"0\"/></V>", "Error[2]: Invalid Array Size"},
        {"<V><array name=\"a\" size=\"x\"/></V>", "Error[2]: Invalid Array Size"},
        {"<V><array name=\"a\" size=\"1\"><aitem idx=\"1\" v=\"a\"/><aitem idx=\"2\" v=\"b\"/></array></V>",
         "Error[2]: Invalid Array item"},
        {"<V><item a=\"1\"></V>", "Error[3]: "},
        {"", "Error[4]: "},
        {"<V>", "Error[4]: "},
    };
    for (const Case& c : cases) {
        SettingsMap partial = parsed(c.doc, &ok);
        EXPECT_FALSE(ok) << c.doc;
        // The store inside parsed is gone by now, so the message has to live outside the store.
        // Only the start is compared, which leaves the position open in most cases.
        EXPECT_TRUE(settingsLastError().startsWith(c.error)) << c.doc << " -> " << settingsLastError().toStdString();
    }
    // The second item exceeds the declared size of 1 and stops the reader, yet the item read
    // before it is kept.
    EXPECT_TRUE(
        parsed("<V><array name=\"a\" size=\"1\"><aitem idx=\"1\" v=\"a\"/><aitem idx=\"2\" v=\"b\"/></array></V>")
            .contains("a/1/v"));
}

TEST(SettingsXML, FileStoreLifecycle)
{
    const QString dir = sandboxRoot() + "/xml/new/deeper";
    // Removes what an earlier run left, since the test depends on the folders being absent.
    QDir(sandboxRoot() + "/xml").removeRecursively();
    const QString path = dir + "/list.presets";
    {
        // A missing file gives status 1 and no keys. As nothing is set, destroying the store must
        // not create the file either.
        SettingsXML store(path, true);
        EXPECT_EQ(store.status(), 1);
        EXPECT_FALSE(store.hasKeys());
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    {
        // With one value set, destruction alone has to create both missing folders and the file.
        SettingsXML store(path, true);
        store.setValue("k", "v");
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    // Loading values does not count as a change; otherwise merely opening a file would cause it to
    // be rewritten.
    SettingsXML again(path, true);
    EXPECT_EQ(again.status(), 0);
    EXPECT_EQ(again.value("k").toString(), "v");
    EXPECT_FALSE(again.isModified());
}

TEST(SettingsXML, FailedSyncLosesNothing)
{
    // Root ignores permission bits, so the write that has to fail below would succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const QString dir = sandboxRoot() + "/xml-ro";
    const QString path = dir + "/keep.presets";
    writeTextFile(path, "<?xml version=\"1.0\"?><Veltrin><item old=\"1\"/></Veltrin>\n");
    const QByteArray before = readTextFile(path);
    ::chmod(QFile::encodeName(dir).constData(), 0555);
    {
        SettingsXML store(path, true);
        store.setValue("new", 2);
        // Mode 0555 is set on the folder while the file itself stays writable. The failure
        // therefore shows that sync needs a new entry in that folder instead of overwriting the
        // old file in place.
        store.sync();
        EXPECT_EQ(store.status(), 1);
        EXPECT_TRUE(store.isModified()); // the change is still owed
        EXPECT_FALSE(settingsLastError().isEmpty());
        EXPECT_EQ(readTextFile(path), before);
        ::chmod(QFile::encodeName(dir).constData(), 0755);
        // The same store tries again with the change it still holds, and success resets both the
        // status and the modified flag.
        store.sync();
        EXPECT_EQ(store.status(), 0);
        EXPECT_FALSE(store.isModified());
    }
    // The old key must be there too: a write puts out the loaded values together with the new one,
    // not just the change.
    SettingsXML back(path, true);
    EXPECT_EQ(back.value("old").toInt(), 1);
    EXPECT_EQ(back.value("new").toInt(), 2);
}

TEST(SettingsXML, FailedSyncOnAFullDiskKeepsTheOldFile)
{
    // A file size limit makes writes fail as a full disk does, also for the superuser.
    const QString path = sandboxRoot() + "/xml-full/keep.presets";
    writeTextFile(path, "<?xml version=\"1.0\"?><Veltrin><item old=\"1\"/></Veltrin>\n");
    const QByteArray before = readTextFile(path);
    {
        SettingsXML store(path, true);
        ASSERT_EQ(store.status(), 0);
        // 20000 characters are well above the limit of 4096 bytes set below, so the write breaks
        // off partway.
        store.setValue("big", QString(20000, QLatin1Char('x')));
        struct rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again without special rights.
        struct rlimit small = saved;
        small.rlim_cur = 4096;
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write return an error instead. It must be ignored before the limit drops and
        // restored after the limit is lifted.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &small);
        // The limit holds for every file the process writes, so nothing but the sync runs under
        // it.
        store.sync();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(store.status(), 1);
        EXPECT_TRUE(store.isModified());
        EXPECT_EQ(readTextFile(path), before);
        // The half-written file must be gone as well, leaving the old one alone in the folder.
        EXPECT_EQ(QDir(sandboxRoot() + "/xml-full").entryList(QDir::Files), QStringList({"keep.presets"}));
    } // destruction retries the write, now with room
    SettingsXML back(path, true);
    EXPECT_EQ(back.value("old").toInt(), 1);
    EXPECT_EQ(back.value("big").toString().size(), 20000);
}

TEST(SettingsXML, UnwritableTargetReportsFailure)
{
    // A regular file stands where the path needs a folder, so sub cannot be created by any user,
    // root included; no skip is needed here.
    const QString blocker = sandboxRoot() + "/xml-blocker";
    writeTextFile(blocker, "a file where a folder should be");
    SettingsXML store(blocker + "/sub/x.presets", false);
    store.setValue("k", 1);
    store.sync();
    EXPECT_EQ(store.status(), 1);
    EXPECT_TRUE(store.isModified());
    // The earlier content must be replaced: text appended after it would not start with the XML
    // declaration.
    QByteArray buffer("old");
    {
        SettingsXML inMemory(&buffer, false);
        inMemory.setValue("k", 1);
    }
    EXPECT_TRUE(buffer.startsWith("<?xml"));
}

TEST(SettingsXML, LastErrorIsPerThread)
{
    bool ok = true;
    parsed("<V><item/></V>", &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(settingsLastError().isEmpty());
    // Starts non-empty so that the final check can pass only if the thread has really stored its
    // own, empty message.
    QString otherThreadError = "unset";
    std::thread t([&] {
        // A missing file sets status 1 but no error text, so a message seen here could only have
        // leaked over from the first thread.
        SettingsXML missing(sandboxRoot() + "/no/such/file.xml", true);
        otherThreadError = settingsLastError();
    });
    // The string is shared without a lock; joining first makes reading it below well defined.
    t.join();
    EXPECT_TRUE(otherThreadError.isEmpty());
}
