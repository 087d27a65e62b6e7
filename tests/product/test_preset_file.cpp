// The ".lumidor" preset file: what the reader accepts and refuses (with the
// place of the error), which options it keeps, and what the writer puts out.
#include "product/presets/PresetFile.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Veltrin;

namespace {

// Takes the code as the file spells it, first character in the highest byte, so no reversal is
// needed here.
std::uint64_t code(const char* text) { return presetCodeValue(QLatin1String(text)); }

// Everything one read reports, copied out of the reader so that a test can check it after the
// reader is gone.
struct ReadResult {
    bool ok = false;
    QList<PresetParams> presets;
    int mode = 0;
    QString error;
    qint64 line = 0, column = 0;
};

ReadResult readText(const QByteArray& text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    PresetFileReader reader;
    ReadResult r;
    // The error text and position are fetched afterwards, as they describe the read that has just
    // ended.
    r.ok = reader.read(&buffer, r.presets, r.mode);
    r.error = reader.errorString();
    r.line = reader.lineNumber();
    r.column = reader.columnNumber();
    return r;
}

// Returns whatever reached the buffer even if the writer failed, so a test can also check that
// nothing was written. Pass ok to learn the result.
QByteArray writeText(const QList<PresetParams>& presets, int mode, bool* ok = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PresetFileWriter writer;
    const bool written = writer.write(&buffer, presets, 0, mode);
    if (ok)
        *ok = written;
    return buffer.data();
}

// A device that refuses every write, like a full disk.
class FailingDevice : public QIODevice {
protected:
    // Needed only because the base class leaves it abstract. The tests open the device for
    // writing, and -1 from writeData is how a device reports an error.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

TEST(PresetFile, ReaderErrors)
{
    const struct {
        const char* text;
        const char* error;
        qint64 line;
    } cases[] = {
        {"", "The file is not an 'preset_list' version 1.0 file.", 1},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE presets>\n<preset_list version=\"1.0\" useStyle=\"TiltShift\"/>",
         "The file is not an 'preset_list' file.", 2},
        {"<?xml version=\"1.0\"?>\n<preset_list version=\"1.1\" useStyle=\"TiltShift\"/>",
         "The file is not an 'preset_list' version 1.0 file.", 2},
        {"<?xml version=\"1.0\"?>\n<other version=\"1.0\" useStyle=\"TiltShift\"/>",
         "The file is not an 'preset_list' version 1.0 file.", 2},
        {"<preset_list version=\"1.0\" useStyle=\"tiltshift\"/>", "Unsupported mode 'tiltshift'.", 1},
        {"<preset_list version=\"1.0\"/>", "Unsupported mode ''.", 1},
        {"<preset_list version=\"1.0\" useStyle=\"BlurMotion\">\n  <preset name=\"a\">\n    <blurmotion_option>\n"
         "      <option id=\"sMAn\" value=\"1\"><x/></option>",
         nullptr, 4},
        {"<preset_list version=\"1.0\" useStyle=\"BlurMotion\">\n<preset name=\"a\">\n</preset_list>", nullptr, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ReadResult r = readText(c.text);
        EXPECT_FALSE(r.ok);
        if (c.error)
            EXPECT_EQ(r.error, QString::fromLatin1(c.error));
        else
            EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(r.line, c.line);
        // Empty input has no character to point at, so the column is checked only where there is
        // text.
        if (*c.text)
            EXPECT_GT(r.column, 0);
    }
    // The mode in the result starts at 0, so -1 shows that the reader sets it for an unknown
    // style.
    EXPECT_EQ(readText("<preset_list version=\"1.0\" useStyle=\"x\"/>").mode, -1);
}

TEST(PresetFile, ReaderKeepsOnlyOptionsOfTheEnclosingGroup)
{
    // The unknown element is skipped with all it contains, so the preset named "hidden" does not
    // count. The group's id of 9 does no harm, and what follows the root element is not read. Near
    // misses of sKRd, one shorter, one longer and one in lower case, stand beside the real one.
    const ReadResult r = readText(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE preset_list>
<preset_list version="1.0" useStyle="TiltShift">
    <unknown><preset name="hidden"/></unknown>
    <preset name="A">
        <blurlens_option id="9">
            <option id="sKRd" value="15"/>
            <option id="sMAn" value="30"/>
            <option id="sKR" value="1"/>
            <option id="sKRdx" value="2"/>
            <option id="skrd" value="3"/>
            <other/>
            <option id="sKCr" value="4">text is dropped</option>
        </blurlens_option>
        <blurmotion_option><option id="sMAn" value="45"/></blurmotion_option>
        <blurradial_option><option id="sRZm" value="true"/><option id="sRAd" value="7"/></blurradial_option>
        <lumidor_option><option id="skAI" value="yes"/><option id="skTA" value="1"/><option id="sKDN" value="no"/></lumidor_option>
    </preset>
    <preset/>
</preset_list>
<ignored after="root"/>)");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.mode, 2);
    ASSERT_EQ(r.presets.size(), 2);
    const PresetParams& a = r.presets[0];
    EXPECT_EQ(a.name, "A");
    // The input gives no version for the preset, and the list's own is 1.0, so this value is
    // filled in by the reader.
    EXPECT_EQ(a.version, "1.1");
    EXPECT_EQ(a.stringValue(code("sKRd")), "15");
    EXPECT_EQ(a.stringValue(code("sKCr")), "4");
    // sMAn counts only inside its own group; ids of other lengths or case match nothing.
    EXPECT_EQ(a.stringValue(code("sMAn")), "45");
    EXPECT_EQ(a.stringValue(code("sRZm")), "0"); // "true" is not on
    EXPECT_EQ(a.stringValue(code("sRAd")), "7");
    EXPECT_EQ(a.stringValue(code("skAI")), "1");
    EXPECT_EQ(a.stringValue(code("skTA")), "1");
    EXPECT_EQ(a.stringValue(code("sKDN")), "0");
    // Two lens values, one motion value, two radial and three general ones. Any rejected option
    // that slipped through would raise the count.
    EXPECT_EQ(a.params.size(), 8);
    // A preset without a name or content is still kept, with both left empty.
    EXPECT_EQ(r.presets[1].name, "");
    EXPECT_TRUE(r.presets[1].params.isEmpty());
}

TEST(PresetFile, WriterOutputRoundTripsAndIsWellFormed)
{
    PresetParams a(QStringLiteral("Soft & \"round\" <1>"));
    a.setString(code("sRCx"), "0.25");
    a.setString(code("sRCy"), "0");
    a.setInt(code("sRZm"), 1);
    a.setInt(code("sRAd"), 12);
    a.setInt(code("sKRd"), 5);                                 // another group: not written
    a.setString(code("sRAl"), PresetFileWriter::missingValue); // the marker: never written
    PresetParams empty(QStringLiteral("Empty"));
    bool ok = false;
    // Mode 5 is the radial blur. Of the six values set above, only the four that belong to its
    // group and carry a real value may reach the file.
    const QByteArray text = writeText({a, empty}, 5, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE preset_list>\n"
                                "<preset_list version=\"1.0\" useStyle=\"BlurRadial\">\n"
                                "    <preset name=\"Soft &amp; &quot;round&quot; &lt;1&gt;\">\n"
                                "        <blurradial_option id=\"4\">\n"
                                "            <option id=\"sRCx\" value=\"0.25\"/>\n"))
        << text.toStdString();
    // Switches change form on the way: 1 is written as "yes" and comes back as "1" below.
    EXPECT_TRUE(text.contains("<option id=\"sRZm\" value=\"yes\"/>"));
    EXPECT_FALSE(text.contains("sKRd"));
    EXPECT_FALSE(text.contains("Not Found"));
    EXPECT_TRUE(text.contains("<blurradial_option id=\"4\"/>"))
        << "an empty group element for a preset without values";

    const ReadResult r = readText(text);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.mode, 5);
    ASSERT_EQ(r.presets.size(), 2);
    EXPECT_EQ(r.presets[0].name, a.name);
    EXPECT_EQ(r.presets[0].stringValue(code("sRCx")), "0.25");
    EXPECT_EQ(r.presets[0].stringValue(code("sRZm")), "1");
    EXPECT_EQ(r.presets[0].stringValue(code("sRAd")), "12");
    EXPECT_EQ(r.presets[0].params.size(), 4);

    // Iris Blur shares the lens group; the mode's style tells them apart.
    PresetParams iris(QStringLiteral("I"));
    iris.setInt(code("sKRd"), 3);
    // Mode 3 writes the same group element that the tilt-shift text above uses, so the element
    // alone could not tell a reader which filter the presets belong to.
    const QByteArray irisText = writeText({iris}, 3);
    EXPECT_TRUE(irisText.contains("useStyle=\"BlurIris\"") && irisText.contains("<blurlens_option id=\"2\">"));
    EXPECT_EQ(readText(irisText).mode, 3);

    // xmllint agrees the output is well-formed.
    QTemporaryDir dir;
    // The same three presets go out in each mode from 1 to 5. Most of their values belong to other
    // groups, so empty groups and the escaped name are covered too.
    for (int mode = 1; mode <= 5; ++mode) {
        const QString path = dir.filePath(QStringLiteral("m%1.lumidor").arg(mode));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(writeText({a, empty, iris}, mode));
        // Closed before the check starts, so that buffered data is on disk when the other process
        // opens the file.
        f.close();
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        // Also fails if xmllint cannot be started, so the tool must be installed where the tests
        // run.
        ASSERT_TRUE(lint.waitForFinished(10000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    }
}

TEST(PresetFile, WriterFailures)
{
    // Starts as true, so the false expected below must come from the writer. 0 and 6 lie just
    // outside the valid modes 1 to 5.
    bool ok = true;
    EXPECT_TRUE(writeText({PresetParams("x")}, 0, &ok).isEmpty());
    EXPECT_FALSE(ok);
    writeText({PresetParams("x")}, 6, &ok);
    EXPECT_FALSE(ok);
    FailingDevice device;
    device.open(QIODevice::WriteOnly);
    PresetFileWriter writer;
    // Mode 2 is valid and the preset is ordinary, which leaves the device as the only cause of
    // failure.
    EXPECT_FALSE(writer.write(&device, {PresetParams("x")}, 0, 2)) << "a failing device is reported";
}

TEST(PresetFile, CodeText)
{
    EXPECT_EQ(code("skAI"), 0x736B4149u);
    EXPECT_EQ(presetCodeText(0x736B4149u), "skAI");
    EXPECT_EQ(code("sKR"), 0u);
    EXPECT_EQ(code("sKRdx"), 0u);
}
