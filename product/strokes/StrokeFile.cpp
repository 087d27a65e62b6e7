/*
 * Turns the stroke map into a four-colour indexed PNG and back, and runs the import and export
 * commands around that. Both commands take the shared saving flag, let a running job end, ask for
 * a path, remember it, and then read or write. Failures come back as message texts in the outcome,
 * so nothing is shown from here. An import touches the document's map only after the whole file
 * has been accepted and fitted to its size.
 */
#include "product/strokes/StrokeFile.h"

#include "datastorage/LevelReduction.h"
#include "kernel/Locations.h"
#include "product/strokes/DataUtils.h"
#include "product/strokes/StrokeIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QVector>

#include <stdexcept>

namespace Veltrin {

using namespace DataStorage;

namespace {

const QString kPathKey = QStringLiteral("strokeFilePath");

QVector<QRgb> strokeColorTable()
{
    const auto palette = makeStrokePalette();
    QVector<QRgb> table;
    for (int i = 0; i < palette->count; ++i)
        table.append(palette->entries[i]);
    return table;
}

// The map stays empty, and the text alone makes ok() false.
StrokeFileRead refused(const QString& text)
{
    StrokeFileRead r;
    r.error = text;
    return r;
}

QString readError(const QString& path) { return QStringLiteral("Read error of file:\n %1").arg(path); }

// Takes the guard for one command and gives it back on every way out.
class SavingGuard {
public:
    // taken_ records whether the flag was clear on entry. A second command started meanwhile gets
    // false, and its destructor then leaves the flag to the first holder.
    explicit SavingGuard(bool& flag) : flag_(flag), taken_(!flag)
    {
        if (taken_)
            flag_ = true;
    }
    ~SavingGuard()
    {
        if (taken_)
            flag_ = false;
    }
    SavingGuard(const SavingGuard&) = delete;
    SavingGuard& operator=(const SavingGuard&) = delete;
    bool taken() const { return taken_; }

private:
    bool& flag_;
    bool taken_;
};

} // namespace

QImage strokeImage(const DataChannel& map)
{
    QImage image(map.width(), map.height(), QImage::Format_Indexed8);
    if (image.isNull())
        return image;
    image.setColorTable(strokeColorTable());
    // QImage pads rows to four bytes, so the stride is passed along: a map 5 wide has 8 bytes per
    // row.
    getData(map, map.rect(), image.bits(), unsigned(image.bytesPerLine()));
    return image;
}

bool writeStrokeFile(const QString& path, const DataChannel& map)
{
    const QImage image = strokeImage(map);
    return !image.isNull() && image.save(path, "PNG");
}

StrokeFileRead readStrokeFile(QIODevice* device, const QString& path, ISize documentSize, std::int64_t maxPixels)
{
    QImageReader reader(device, "png");
    // The declared size is tested before decoding, so an oversized image is refused without
    // allocating its pixels. The product is 64-bit because 65536 x 65536 would overflow an int.
    const QSize declared = reader.size();
    if (declared.isValid() && std::int64_t(declared.width()) * declared.height() > maxPixels)
        return refused(readError(path));
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return refused(readError(path));
    if (image.format() != QImage::Format_Indexed8)
        return refused(QStringLiteral("Invalid format of data"));
    if (image.colorCount() != 4)
        return refused(QStringLiteral("These data do not lumidor strokes"));
    // Only stroke values may reach the map.
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        // Value 2 passes unchanged, while 4, the fill's transient mark, becomes 0.
        for (int x = 0; x < image.width(); ++x)
            if (row[x] > kStrokeBlue)
                row[x] = kStrokeNone;
    }
    StrokeFileRead r;
    DataChannel read(ISize{image.width(), image.height()}, kTypeU8);
    setData(read, read.rect(), image.constBits(), unsigned(image.bytesPerLine()));
    // A document size below 1 in either direction means there is nothing to fit to, so the file's
    // own size is kept.
    if (read.size() == documentSize || documentSize.width < 1 || documentSize.height < 1) {
        r.map = std::move(read);
        return r;
    }
    // The values are palette indices and must not be blended: the mean of red 1 and blue 3 would
    // be 2, which is neither.
    DataChannel fitted(documentSize, kTypeU8);
    if (!resampleChannel(fitted, read, fitted.rect(), read.rect()))
        return refused(readError(path));
    r.map = std::move(fitted);
    return r;
}

StrokeFileRead readStrokeFile(const QString& path, ISize documentSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(readError(path));
    return readStrokeFile(&file, path, documentSize);
}

QString lastUsedFolder(const SettingsGroupRO& settings, const QString& key)
{
    const QString text = settings.contains(key) ? settings.value(key).toString() : QString();
    if (text.isEmpty()) {
        try {
            return Locations::writable(Locations::UserData);
        } catch (const std::runtime_error&) {
            return QDir::homePath();
        }
    }
    const QFileInfo info(text);
    // A file that has since been deleted still gives its folder: "/a/b/c.lumstrokes" becomes
    // "/a/b".
    if (!info.exists())
        return text.left(text.lastIndexOf(QLatin1Char('/')));
    if (info.isFile())
        return info.canonicalPath();
    return text;
}

QString defaultStrokeFileName(const SettingsGroupRO& settings, const QString& documentTitle)
{
    // Only the last extension is dropped, so "scene.v2.psd" suggests "scene.v2.lumstrokes".
    return lastUsedFolder(settings, kPathKey) + QLatin1Char('/') + documentTitle.section(QLatin1Char('.'), 0, -2) +
           QStringLiteral(".lumstrokes");
}

QString strokeFileFilter()
{
    return QCoreApplication::translate("PluginUI", "Strokes") + QStringLiteral(" (*.lumstrokes)");
}

StrokeOutcome loadStrokes(StrokeCommand& c)
{
    // Held until return, so it also covers the wait and the file question; a command arriving then
    // ends with Nothing.
    const SavingGuard guard(c.savingNow);
    if (!guard.taken() || c.strokes.strokeMap.levelCount() == 0)
        return {};
    if (c.waitForJob)
        c.waitForJob();
    const QString path = c.askOpen(c.parent, QCoreApplication::translate("PluginUI", "Import Strokes"),
                                   defaultStrokeFileName(c.settings, c.documentTitle), strokeFileFilter());
    if (path.isEmpty())
        return {};
    // Stored before reading, so the folder is remembered even when the file is refused.
    c.settings.setValue(kPathKey, path);
    StrokeFileRead read = readStrokeFile(path, c.strokes.strokeMap.size());
    if (!read.ok())
        return {StrokeOutcome::Critical, read.error};
    DataPyramid& map = c.strokes.strokeMap;
    // read.map already has the map's size, so it replaces the whole channel from the origin. The
    // undo step is committed last, once the new strokes are in place.
    map.setChannelData(read.map, kChIndexed, read.map.rect(), IPoint{0, 0});
    map.emitUpdated();
    c.strokes.commitStrokes();
    return {StrokeOutcome::Loaded, QString()};
}

StrokeOutcome saveStrokes(StrokeCommand& c)
{
    const SavingGuard guard(c.savingNow);
    if (!guard.taken() || c.strokes.strokeMap.levelCount() == 0)
        return {};
    if (c.waitForJob)
        c.waitForJob();
    // Fetched after the wait, so that the finished job's result is what gets tested and saved.
    const DataChannel* map = c.strokes.strokeMap.channel(kChIndexed);
    std::uint8_t value = 0xFF;
    // An empty map is reported before any path is asked for. A map filled with one colour is
    // uniform too but still saved, since its value is not 0.
    if (!map || (map->isUniform(&value) && value == kStrokeNone))
        return {StrokeOutcome::Information, QCoreApplication::translate("PluginUI", "No strokes for saving")};
    const QString path = c.askSave(c.parent, QCoreApplication::translate("PluginUI", "Export Strokes"),
                                   defaultStrokeFileName(c.settings, c.documentTitle), strokeFileFilter());
    if (path.isEmpty())
        return {};
    c.settings.setValue(kPathKey, path);
    if (!writeStrokeFile(path, *map))
        return {StrokeOutcome::Critical, QStringLiteral("Write error of file:\n %1").arg(path)};
    return {StrokeOutcome::Saved, QString()};
}

} // namespace Veltrin
