// The SVG artwork of the themes, cursors and icons checked with another renderer.
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Every SVG of the artwork is plain enough for other renderers: rsvg draws it
// at the same size and covers the same pixels as Qt.
TEST(IconArtwork, EverySvgRendersElsewhereAtQtsSize)
{
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert is not installed (scripts/setup.sh installs it)";
    QTemporaryDir out;
    QStringList files;
    QDirIterator it(QStringLiteral(LUMIDOR_SOURCE_DIR "/resources"), {QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // A wrong source directory would give an empty list and a test that checks nothing, hence the
    // lower limit.
    ASSERT_GT(files.size(), 100);
    // Several converters run at once; each file is then compared with Qt's rendering.
    const int batch = 8;
    // All converters of a batch start before the first is waited for, so at most 8 run together.
    // The last batch may be shorter: with 105 files, the one from 104 holds a single process.
    for (int first = 0; first < files.size(); first += batch) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (int i = first; i < std::min(int(files.size()), first + batch); ++i) {
            QSvgRenderer renderer(files[i]);
            ASSERT_TRUE(renderer.isValid()) << files[i].toStdString();
            const QSize size = renderer.defaultSize();
            // QProcess can't be copied or moved, so the vector holds pointers. When an assertion
            // leaves the test early, their destruction also ends converters still running.
            running.push_back(std::make_unique<QProcess>());
            running.back()->start(rsvg, {QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"),
                                         QString::number(size.height()), QStringLiteral("-o"),
                                         out.filePath(QStringLiteral("%1.png").arg(i)), files[i]});
        }
        for (int i = first; i < first + int(running.size()); ++i) {
            QProcess& process = *running[std::size_t(i - first)];
            ASSERT_TRUE(process.waitForFinished(30000));
            ASSERT_EQ(process.exitCode(), 0)
                << files[i].toStdString() << ": " << process.readAllStandardError().toStdString();
            QSvgRenderer renderer(files[i]);
            const QSize size = renderer.defaultSize();
            QImage ours(size, QImage::Format_ARGB32);
            ours.fill(Qt::transparent);
            {
                QPainter p(&ours);
                p.setRenderHint(QPainter::Antialiasing);
                renderer.render(&p);
            }
            const QImage theirs =
                QImage(out.filePath(QStringLiteral("%1.png").arg(i))).convertToFormat(QImage::Format_ARGB32);
            // Must hold before the loop, which reads both images at the same coordinates. An
            // output file that failed to load shows up here as an empty size.
            ASSERT_EQ(theirs.size(), size) << files[i].toStdString();
            int differ = 0, covered = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const int a = qAlpha(ours.pixel(x, y)), b = qAlpha(theirs.pixel(x, y));
                    covered += a > 0;
                    // Only alpha differences above half the range count, which lets the two
                    // renderers smooth edges differently.
                    differ += std::abs(a - b) > 128;
                }
            EXPECT_GT(covered, 0) << files[i].toStdString();
            // About 2 % of the pixels may differ, but never fewer than 2: a 24 x 24 icon is
            // allowed 576 / 50 = 11, an 8 x 8 icon 2.
            EXPECT_LE(differ, std::max(2, size.width() * size.height() / 50)) << files[i].toStdString();
        }
    }
}
