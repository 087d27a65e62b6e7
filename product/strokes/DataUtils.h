#pragma once
// The stroke engine of the product window: the stroke map that the user
// paints red and blue strokes into (with its undo history), the settings of
// the pens and the history brush, the painting thread with the pen effect
// and the history-brush effect, the history of results the brush goes back
// through, and the caches of the mix-map computation (guide, mix map,
// pre-blurred source) with the versions that tie them to the strokes. The
// window owns exactly one; the brush tools of its image window live beside
// it (product/canvas/StrokeTools.h).
//
// Mix map: 0.0 under red (the blurry image), 1.0 under blue (the sharp one).
#include "product/strokes/BrushSettings.h"
#include "product/strokes/SnapshotHistory.h"
#include "product/strokes/SolverMemory.h"
#include "product/strokes/StrokeIndex.h"

#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "filters/common/EnvPathFixer.h"
#include "kernel/SettingsViews.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

class QGroupBox;

namespace Veltrin::Document {
class WorkSpace;
}

namespace Veltrin {

class HistBrushEffect;
class MixmapPenEffect;
class ToolEffect;
class ToolProcess;

using StrokeHistory = SnapshotHistory<DataStorage::DataChannel>;
// Results the history brush can go back to.
using ResultHistory = SnapshotHistory<DataStorage::PixelPlane>;

// Tool ids of the pens and the history brush.
enum StrokeToolId : int { kToolRedPen = 100, kToolBluePen = 101, kToolEraser = 102, kToolHistoryBrush = 103 };

class DataUtils : public QObject, public EnvPathFixer {
    Q_OBJECT
public:
    // settings: the product's root settings group; pens and the Defocus
    // amount are read from it here and written back on destruction.
    explicit DataUtils(const SettingsGroupRW& settings, QObject* parent = nullptr);
    // Stops the painting thread before anything it uses goes away.
    ~DataUtils() override;
    DataUtils(const DataUtils&) = delete;
    DataUtils& operator=(const DataUtils&) = delete;

    // Starts the painting thread (once, before the first stroke event).
    void startToolThread();

    // ---- tools ----
    // Ids 100 red pen, 101 blue pen, 102 eraser choose what the pen paints;
    // 103 the history brush, painting into the workspace's single active
    // layer the workspace's unprocessed image (raster layer 1 as the
    // history shows it). The painting thread's notifications reach exactly
    // one effect, the chosen tool's. Other ids change nothing.
    void selectTool(int toolId, Document::WorkSpace* workspace);
    void selectTool(int toolId) { selectTool(toolId, nullptr); }
    BrushSettings& penSettings(int toolId);
    int currentToolId() const;

    // ---- stroke map and its history ----
    // A new document of that size: empty stroke map (none when the size is
    // empty), history restarted with it, every cache cleared.
    void resetStrokes(ISize size);
    // Records the stroke map as a new undo step.
    void commitStrokes();
    void undoStrokes();
    void redoStrokes();
    bool canUndoStrokes() const { return strokeHistory.canUndo(); }
    bool canRedoStrokes() const { return strokeHistory.canRedo(); }
    int currentStrokeId() const { return strokeHistory.currentId(); }
    // Whether strokes of one colour exist (a non-uniform map counts for both).
    bool hasStrokesOf(bool blue);
    bool isStrokeMapUniform();

    // ---- results of the history brush ----
    // Restarts the history with the plane as its first entry (and the
    // brush's history base); with an empty plane the history stays empty
    // and a checked history action is triggered again, so the tool is set
    // up anew.
    void resetHistory(const DataStorage::PixelPlane& plane);
    // Records the brush's layer as a new history entry (after each stroke).
    void storeHistoryStep();
    // Write the entry before (after) the current one back into the layer.
    // Without a layer of the entry's size nothing moves.
    void undoHistory();
    void redoHistory();
    bool canUndoHistory() const { return resultHistory.canUndo(); }
    bool canRedoHistory() const { return resultHistory.canRedo(); }
    // The effect the painting thread's notifications go to (the pens' or
    // the history brush's).
    ToolEffect* notifiedEffect() const { return notified_; }

    // ---- state, read and written by the filters and the product window ----
    ToolProcess* toolThread;
    DataStorage::DataPalette::ptr_t palette;
    DataStorage::DataPyramid strokeMap; // one Indexed 8-bit channel, or no levels
    int strokeVersion = 0;              // id of the snapshot the stroke map shows
    int evalStrokeVersion = -1;         // snapshot used by the last committed effect evaluation
    int defocus = 0;                    // deblur pre-blur amount (setting "Defocus")
    QGroupBox* defocusGroup = nullptr;  // the window's Defocus box, not owned
    MixmapPenEffect* penEffect;
    StrokeHistory strokeHistory{25};
    BrushSettings redPen;
    BrushSettings bluePen;
    BrushSettings erasePen;
    BrushSettings historyBrush;
    int currentMode = 0; // index the current pen paints (1, 3, 0), 4 history brush
    bool strokesVisible = true;
    double strokeOpacity = 0.6;
    DataStorage::DataChannel guide;  // luminance guide
    DataStorage::DataChannel mixMap; // float mix map
    int mixMapVersion = -1;          // strokeVersion the mix map was made for
    SolverMemory solverMemory;       // the mix map solve's, kept from stroke to stroke
    DataStorage::PixelPlane defocusedSource;
    int defocusValue = -1;         // defocus used for defocusedSource
    int defocusStrokeVersion = -1; // strokeVersion used for defocusedSource
    bool deblurMode = false;
    HistBrushEffect* histEffect;
    ResultHistory resultHistory{25};
    // The history brush's tool action (a QAction), not owned; may be null.
    QPointer<QObject> historyAction;

signals:
    void UndoRedoChanged();
    void strokeVisibleChanged();
    void HistoryChanged();

public slots:
    // Pen input in image pixels: press (true) or release, and moves.
    void pen_key_pressed(bool pressed, QPointF position);
    void pen_mouse_moved(QPointF from, QPointF to);
    // History brush input, the same way.
    void hist_key_pressed(bool pressed, QPointF position);
    void hist_mouse_moved(QPointF from, QPointF to);

private:
    void readSettings();
    void writeSettings();
    // The current snapshot written into the stroke map.
    void showCurrentSnapshot();
    const DataStorage::DataChannel* strokeChannel();
    // Routes the painting thread's notifications to the effect alone.
    void notifyEffect(ToolEffect* effect);
    // Writes the current result entry into the brush's layer.
    bool showHistoryEntry();

    SettingsGroupRW settings_;
    ToolEffect* notified_ = nullptr;
};

} // namespace Veltrin
