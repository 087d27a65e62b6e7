// Stroke files through the two commands as the window runs them: questions
// answered by the test, messages taken from the outcome, the stroke map and
// its undo list checked after each step; the written files read back by
// Pillow as another program would.
#include "product/StrokeFixtures.h"
#include "product/strokes/StrokeFile.h"
#include "product/strokes/StrokeIndex.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace StrokeTest;

namespace {

// Blocks of 2 x 2 pixels with stroke values 0, 1 and 3.
std::uint8_t pattern(int x, int y)
{
    // The list skips 2, so the remainder is an index and not the stroke value. For x = 4, y = 0
    // the sum is 2 * 7 = 14, 14 % 3 = 2, and values[2] is 3; x = 2 gives 7 % 3 = 1 and the value
    // 1.
    static const std::uint8_t values[] = {0, 1, 3};
    return values[((x / 2) * 7 + (y / 2) * 3) % 3];
}

// Every test gets its own temporary folder and stroke engine with a blank 64 x 40 map. command()
// stands in for the window: it supplies the answer to the file question and records what was
// asked.
class StrokeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        engine.utils.resetStrokes(ISize{64, 40});
    }
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    // `answer` is the path the user would pick; an empty string stands for a cancelled question.
    // The callbacks hold `this`, so a command must not outlive the fixture.
    StrokeCommand command(const QString& answer)
    {
        // The count restarts with each command built, so a later check of `asked` speaks about the
        // newest command. `waits` is not reset and adds up over the test.
        asked = 0;
        FileQuestion ask = [this, answer](QWidget*, const QString& caption, const QString& start,
                                          const QString& filter) {
            ++asked;
            lastCaption = caption;
            lastStart = start;
            lastFilter = filter;
            return answer;
        };
        // The same callback serves as both file questions; lastCaption tells which one was put,
        // "Export Strokes" or "Import Strokes".
        return StrokeCommand{engine.utils,
                             SettingsGroupRW(&engine.store, QString()),
                             QStringLiteral("my.photo.tif"),
                             savingNow,
                             ask,
                             ask,
                             nullptr,
                             [this] { ++waits; }};
    }
    // Copies the indexed stroke channel into a plain vector, row after row, so pixel (x, y) is at
    // y * width + x and whole maps compare with ==.
    std::vector<std::uint8_t> map() { return read<std::uint8_t>(*engine.utils.strokeMap.channel(kChIndexed)); }
    // Gives an empty string when no path is stored, which equals the empty answer of a cancelled
    // question.
    QString storedPath() { return engine.store.value(QStringLiteral("strokeFilePath")).toString(); }

    QTemporaryDir dir;
    StrokeEngine engine;
    bool savingNow = false;
    int asked = 0, waits = 0;
    QString lastCaption, lastStart, lastFilter;
};

} // namespace

TEST_F(StrokeFileTest, RoundTripWithUndo)
{
    // pattern(5, 7) is 3: (2 * 7 + 3 * 3) % 3 = 2, and the third value is 3. The lone 1 put there
    // would vanish if the round trip smoothed or resampled the map.
    const DataChannel painted = u8Channel(64, 40, [](int x, int y) { return x == 5 && y == 7 ? 1 : pattern(x, y); });
    engine.strokes(painted);
    const QString file = path(QStringLiteral("saved.lumstrokes"));
    StrokeCommand save = command(file);
    EXPECT_EQ(saveStrokes(save).kind, StrokeOutcome::Saved);
    EXPECT_EQ(lastCaption, QStringLiteral("Export Strokes"));
    EXPECT_EQ(lastFilter, QStringLiteral("Strokes (*.lumstrokes)"));
    EXPECT_EQ(storedPath(), file);
    EXPECT_EQ(waits, 1);
    EXPECT_FALSE(savingNow);

    // Other strokes, then the file: the map is the file's, one undo step.
    const DataChannel other = u8Channel(64, 40, [](int x, int) { return x < 10 ? 3 : 0; });
    // Replaces the saved strokes with different ones, so that an import that did nothing would
    // fail the comparison below.
    engine.strokes(other);
    // The state that a single undo must bring back. If the import made two undo steps, the map
    // after one undo would not have to match it.
    const std::vector<std::uint8_t> before = map();
    StrokeCommand load = command(file);
    EXPECT_EQ(loadStrokes(load).kind, StrokeOutcome::Loaded);
    EXPECT_EQ(lastCaption, QStringLiteral("Import Strokes"));
    // The question starts in the folder of the file chosen last.
    EXPECT_EQ(lastStart, QFileInfo(file).canonicalPath() + QStringLiteral("/my.photo.lumstrokes"));
    EXPECT_EQ(map(), read<std::uint8_t>(painted));
    EXPECT_FALSE(savingNow);
    engine.utils.undoStrokes();
    EXPECT_EQ(map(), before);
    engine.utils.redoStrokes();
    EXPECT_EQ(map(), read<std::uint8_t>(painted));
}

TEST_F(StrokeFileTest, MessagesAndRefusalsLeaveTheMapAlone)
{
    const DataChannel painted = u8Channel(64, 40, pattern);
    const QString rgb = path(QStringLiteral("rgb.png")), palette16 = path(QStringLiteral("sixteen.png")),
                  junk = path(QStringLiteral("junk.lumstrokes")), missing = path(QStringLiteral("none.lumstrokes"));
    {
        // An image without a palette, refused for its format before its pixels could count as
        // strokes.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(rgb, "PNG"));
        QImage indexed(8, 8, QImage::Format_Indexed8);
        // This file does have a palette, but with 16 entries. Its pixels all hold 1, a valid
        // stroke value, so it is the palette that gets it refused, with a message of its own.
        QVector<QRgb> table(16, 0xFF000000u);
        indexed.setColorTable(table);
        indexed.fill(1);
        ASSERT_TRUE(indexed.save(palette16, "PNG"));
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Begins with the real PNG signature, so the file is recognised as PNG and fails only when
        // its content is decoded.
        f.write("\x89PNG\r\n\x1a\nnot really");
    }
    struct Case {
        QString answer;
        StrokeOutcome::Kind kind;
        QString message;
    } loads[] = {
        {rgb, StrokeOutcome::Critical, QStringLiteral("Invalid format of data")},
        {palette16, StrokeOutcome::Critical, QStringLiteral("These data do not lumidor strokes")},
        {junk, StrokeOutcome::Critical, QStringLiteral("Read error of file:\n %1").arg(junk)},
        {missing, StrokeOutcome::Critical, QStringLiteral("Read error of file:\n %1").arg(missing)},
        {QString(), StrokeOutcome::Nothing, QString()},
    };
    engine.strokes(painted);
    // An unchanged id shows that a refused file added no undo step, which comparing the pixels
    // alone would not reveal.
    const int id = engine.utils.currentStrokeId();
    for (const Case& c : loads) {
        // Clears the path kept by the previous case; otherwise the cancelled question, which
        // stores nothing, would find the old path and fail.
        engine.store.remove(QStringLiteral("strokeFilePath"));
        StrokeCommand load = command(c.answer);
        const StrokeOutcome out = loadStrokes(load);
        EXPECT_EQ(out.kind, c.kind) << c.answer.toStdString();
        EXPECT_EQ(out.message, c.message);
        // The chosen path is kept even when the file is refused; a cancel keeps none.
        EXPECT_EQ(storedPath(), c.answer);
        EXPECT_EQ(engine.utils.currentStrokeId(), id);
        EXPECT_EQ(map(), read<std::uint8_t>(painted));
        EXPECT_FALSE(savingNow);
    }

    // Saving: an empty map, a folder that does not exist, a command already running.
    StrokeCommand write = command(path(QStringLiteral("no/such/folder/s.lumstrokes")));
    // The refused imports left the painted strokes in the map, so this save gets past the check
    // for an empty map and fails at the file itself.
    EXPECT_EQ(saveStrokes(write).message,
              QStringLiteral("Write error of file:\n %1").arg(path("no/such/folder/s.lumstrokes")));
    // Plays the part of a command still in progress. Both commands must then return before they
    // put a question, which the count of 0 confirms.
    savingNow = true;
    StrokeCommand busy = command(path(QStringLiteral("busy.lumstrokes")));
    EXPECT_EQ(saveStrokes(busy).kind, StrokeOutcome::Nothing);
    EXPECT_EQ(loadStrokes(busy).kind, StrokeOutcome::Nothing);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(savingNow); // the running command's guard stays
    savingNow = false;
    // Blanks the map again. The save must stop before the file question, so no question is counted
    // and no file appears.
    engine.utils.resetStrokes(ISize{64, 40});
    StrokeCommand empty = command(path(QStringLiteral("empty.lumstrokes")));
    const StrokeOutcome none = saveStrokes(empty);
    EXPECT_EQ(none.kind, StrokeOutcome::Information);
    EXPECT_EQ(none.message, QStringLiteral("No strokes for saving"));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("empty.lumstrokes"))));
    // A map filled with one other value is saved.
    engine.strokes(u8Channel(64, 40, [](int, int) { return 3; }));
    StrokeCommand full = command(path(QStringLiteral("full.lumstrokes")));
    EXPECT_EQ(saveStrokes(full).kind, StrokeOutcome::Saved);
    // No document: nothing happens.
    engine.utils.resetStrokes(ISize{});
    // This file was written successfully just above, so the result cannot come from a missing or
    // unreadable file; the empty document size is what stops the import.
    StrokeCommand noDoc = command(path(QStringLiteral("full.lumstrokes")));
    EXPECT_EQ(loadStrokes(noDoc).kind, StrokeOutcome::Nothing);
    EXPECT_EQ(asked, 0);
}

TEST_F(StrokeFileTest, LargerFileIsScaledToTheDocumentAndForeignValuesCleared)
{
    // A 2000 x 1000 file, with values above 3 that no pen writes.
    QImage image(2000, 1000, QImage::Format_Indexed8);
    // Borrows the palette from a one-pixel stroke image, so the file carries the colours that the
    // program itself writes and is not refused for its palette.
    image.setColorTable(strokeImage(u8Channel(1, 1, [](int, int) { return 0; })).colorTable());
    // Each document pixel is drawn as a 2 x 2 block, so halving the size gives pattern(x, y) back
    // exactly. The foreign value 200 fills the block at x 200 to 201, y 100 to 101, which lands on
    // pixel (100, 50).
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 2000; ++x)
            image.scanLine(y)[x] = (x / 2 == 100 && y / 2 == 50) ? 200 : pattern(x / 2, y / 2);
    const QString file = path(QStringLiteral("big.lumstrokes"));
    ASSERT_TRUE(image.save(file, "PNG"));

    engine.utils.resetStrokes(ISize{1000, 500});
    StrokeCommand load = command(file);
    ASSERT_EQ(loadStrokes(load).kind, StrokeOutcome::Loaded);
    EXPECT_EQ(engine.utils.strokeMap.size(), (ISize{1000, 500}));
    const std::vector<std::uint8_t> m = map();
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 1000; ++x) {
            // pattern(100, 50) would be 3, since (50 * 7 + 25 * 3) % 3 = 2, so a 0 at this pixel
            // can come only from clearing the 200.
            const std::uint8_t want = (x == 100 && y == 50) ? 0 : pattern(x, y);
            // Stops at the first wrong pixel; a check that carried on could print up to 500,000
            // failures.
            ASSERT_EQ(m[std::size_t(y) * 1000 + x], want) << x << "," << y;
        }
}

TEST_F(StrokeFileTest, DefaultNameAndFolderMemory)
{
    const SettingsGroupRW settings(&engine.store, QString());
    const QString existing = path(QStringLiteral("there.lumstrokes"));
    // The file has to exist before the next line, because canonicalPath() gives an empty string
    // for a missing file. The temporary object closes it at once.
    QFile(existing).open(QIODevice::WriteOnly);
    const QString canonical = QFileInfo(existing).canonicalPath();
    // Three kinds of stored path: an existing file gives its canonical folder, a file that is gone
    // gives the folder part of its path even though that folder does not exist, and a folder gives
    // itself.
    struct Case {
        QString stored;
        QString folder;
    } cases[] = {
        {existing, canonical},
        {path(QStringLiteral("gone/old.lumstrokes")), path(QStringLiteral("gone"))},
        {dir.path(), dir.path()},
    };
    for (const Case& c : cases) {
        engine.store.setValue(QStringLiteral("strokeFilePath"), c.stored);
        EXPECT_EQ(lastUsedFolder(settings, QStringLiteral("strokeFilePath")), c.folder) << c.stored.toStdString();
    }
    // The loop ended with a folder stored, so the file is stored again to make `canonical` the
    // expected folder. In the first name only the last suffix is replaced: "my.photo.tif" keeps
    // "my.photo".
    engine.store.setValue(QStringLiteral("strokeFilePath"), existing);
    EXPECT_EQ(defaultStrokeFileName(settings, QStringLiteral("my.photo.tif")), canonical + "/my.photo.lumstrokes");
    EXPECT_EQ(defaultStrokeFileName(settings, QStringLiteral("photo")), canonical + "/.lumstrokes");
}

TEST_F(StrokeFileTest, WrittenFilesReadByPillow)
{
    const DataChannel painted = u8Channel(64, 40, pattern);
    const QString file = path(QStringLiteral("pillow.lumstrokes"));
    // Calls the writer directly, without a command, so the test covers the file's bytes and no
    // settings or questions.
    ASSERT_TRUE(writeStrokeFile(file, painted));
    QProcess py;
    // With -c the script's own name takes argv[0], so the file path appended after the script
    // arrives as sys.argv[1].
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys\n"
                             "from PIL import Image\n"
                             "im = Image.open(sys.argv[1])\n"
                             "print(im.format, im.mode, im.size[0], im.size[1], len(im.getpalette()) // 3,\n"
                             "      ','.join(str(v) for v in sorted(set(im.getdata()))), im.getpalette()[3:6])\n"),
              file});
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << "python3-pil is missing (scripts/setup.sh): "
                                << py.readAllStandardError().toStdString();
    // In order: format, palette mode, width, height, number of palette entries, the distinct pixel
    // values, and the colour of entry 1. Entries take three numbers each, so [3:6] is the second
    // one, red.
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              QStringLiteral("PNG P 64 40 4 0,1,3 [255, 0, 0]"));
}

TEST_F(StrokeFileTest, PillowsTwoBitFilesAreRead)
{
    // Another program may store four palette entries in two bits a pixel.
    const QString file = path(QStringLiteral("from-pillow.lumstrokes"));
    QProcess py;
    // The script repeats the formula and value list of pattern(), and the last check compares
    // against pattern(); a change to one has to be made in the other. At two bits a pixel, a row
    // of 64 pixels takes 16 bytes, which the reader must widen to one byte each.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys\n"
                             "from PIL import Image\n"
                             "im = Image.new('P', (64, 40), 0)\n"
                             "im.putpalette([0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255])\n"
                             "for x in range(64):\n"
                             "    for y in range(40):\n"
                             "        im.putpixel((x, y), [0, 1, 3][((x // 2) * 7 + (y // 2) * 3) % 3])\n"
                             "im.save(sys.argv[1], format='PNG', bits=2)\n"),
              file});
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    StrokeCommand load = command(file);
    const StrokeOutcome out = loadStrokes(load);
    ASSERT_EQ(out.kind, StrokeOutcome::Loaded) << out.message.toStdString();
    EXPECT_EQ(map(), read<std::uint8_t>(u8Channel(64, 40, pattern)));
}
