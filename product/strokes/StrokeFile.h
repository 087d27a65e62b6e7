#pragma once
// The stroke file (".lumstrokes"): a PNG of the stroke map, 8-bit indexed
// with the four entries of the stroke palette, one stroke value per pixel
// (0 none, 1 red, 3 blue). Written and read here, and the two window
// commands that save and load it, with their message texts and the folder
// memory they share. No widgets: the window shows the message an outcome
// carries and answers file questions through the function it passes.
#include "datastorage/DataChannel.h"
#include "kernel/SettingsViews.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

class QIODevice;
class QWidget;

namespace Veltrin {

class DataUtils;

// ---- the file ----

// An Indexed8 image of the channel (8-bit) with the four stroke palette entries.
QImage strokeImage(const DataStorage::DataChannel& map);
// Writes strokeImage(map) as PNG; false when the file cannot be written.
bool writeStrokeFile(const QString& path, const DataStorage::DataChannel& map);

// A stroke map read from a file: the channel of the document's size, or the
// message that tells why the file was refused (channel empty then).
struct StrokeFileRead {
    DataStorage::DataChannel map;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
// Reads a PNG whatever its name. Refused: an unreadable or empty image
// ("Read error of file:\n <path>"), one that is not 8-bit indexed ("Invalid
// format of data"), a palette not of four entries ("These data do not
// lumidor strokes"), more than maxPixels pixels (a read error). Pixel
// values above 3 have no stroke meaning and become 0. Another size than
// the document's is resampled by nearest values.
StrokeFileRead readStrokeFile(QIODevice* device, const QString& path, ISize documentSize,
                              std::int64_t maxPixels = INT32_MAX);
StrokeFileRead readStrokeFile(const QString& path, ISize documentSize);

// ---- the folder memory ----

// The start folder of a file question from a path stored under key: its
// folder when it names a file or nothing that exists, the path itself when
// it is a folder, the user data location when nothing is stored.
QString lastUsedFolder(const SettingsGroupRO& settings, const QString& key);
// lastUsedFolder("strokeFilePath") + "/" + the title without its last
// extension + ".lumstrokes".
QString defaultStrokeFileName(const SettingsGroupRO& settings, const QString& documentTitle);

// ---- the two commands (PluginUI::my_btnLoadStrokes_clicked and
// PluginUI::my_btnSaveStrokes_clicked call them) ----

// A file question: parent, caption, start path, filter; empty when cancelled.
using FileQuestion =
    std::function<QString(QWidget* parent, const QString& caption, const QString& start, const QString& filter)>;

struct StrokeCommand {
    DataUtils& strokes;               // the stroke map; no document while it has no levels
    SettingsGroupRW settings;         // the root group ("strokeFilePath")
    QString documentTitle;            // the WorkSpace's title
    bool& savingNow;                  // shared with the write-back: taken for the command, refused when set
    FileQuestion askOpen, askSave;    // the window's file questions
    QWidget* parent = nullptr;        // parent of the question
    std::function<void()> waitForJob; // the current filter job ends first (may be empty)
};

struct StrokeOutcome {
    enum Kind { Nothing, Loaded, Saved, Critical, Information };
    Kind kind = Nothing;
    QString message; // for Critical (untranslated) and Information boxes
};

// Loaded: the map was replaced, recorded as an undo step and the pyramid's
// update emitted; the window then shows the strokes when they are hidden.
StrokeOutcome loadStrokes(StrokeCommand& command);
StrokeOutcome saveStrokes(StrokeCommand& command);

// The file filter of both questions: "Strokes (*.lumstrokes)", translated.
QString strokeFileFilter();

} // namespace Veltrin
