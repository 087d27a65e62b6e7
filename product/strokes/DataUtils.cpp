/*
 * Holds the state behind the stroke tools: brush settings, the stroke map with its snapshots, the
 * result history and the painting thread. Presses, moves and releases become events for one of two
 * effects and are queued to that thread; its notifications come back to the effect that selectTool
 * connected last. Stroke undo copies a snapshot into the stroke map, while result undo writes a
 * stored plane into the history brush's target layer. Settings are loaded in the constructor and
 * saved in the destructor.
 */
#include "product/strokes/DataUtils.h"

#include "product/strokes/HistBrushEffect.h"
#include "product/strokes/MixmapPenEffect.h"
#include "product/strokes/ToolProcess.h"

#include "document/model/RasterLayer.h"
#include "document/workspace/WorkSpace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

#include <stdexcept>

namespace Veltrin {

using namespace DataStorage;

DataUtils::DataUtils(const SettingsGroupRW& settings, QObject* parent)
    : QObject(parent), toolThread(new ToolProcess), palette(makeStrokePalette()),
      penEffect(new MixmapPenEffect(this)), redPen(BrushSettings::pen(20, 300)), bluePen(BrushSettings::pen(20, 300)),
      erasePen(BrushSettings::pen(100, 1000)), historyBrush(BrushSettings::pen(100, 1000)),
      histEffect(new HistBrushEffect(this)), settings_(settings)
{
    // The pens' defaults must already be set, because readSettings passes the current values as
    // fallbacks.
    readSettings();
    selectTool(kToolRedPen);
}

// The thread is stopped before the effects are deleted, since the events it works on are made for
// them.
DataUtils::~DataUtils()
{
    qWarning("~DataUtils() exec\n");
    if (toolThread->isRunning()) {
        toolThread->setCancel(true);
        // The painting thread may be waiting for a notification to be handled
        // here; deliver those while waiting so neither waits on the other.
        while (!toolThread->waitFinished(10)) {
            // Only queued calls to the two effects are delivered here, so no other kind of event
            // is handled in the middle of destruction.
            QCoreApplication::sendPostedEvents(penEffect, QEvent::MetaCall);
            QCoreApplication::sendPostedEvents(histEffect, QEvent::MetaCall);
        }
    }
    delete toolThread;
    writeSettings();
    delete penEffect;
    delete histEffect;
    strokeMap = DataPyramid();
    guide = DataChannel();
    mixMap = DataChannel();
    defocusedSource = PixelPlane();
}

void DataUtils::startToolThread()
{
    // A thread that has finished is not started again, so repeated calls do nothing.
    if (!toolThread->isRunning() && !toolThread->isFinished())
        toolThread->startPainting();
}

void DataUtils::readSettings()
{
    defocus = settings_.value(QStringLiteral("Defocus"), defocus).toInt();
    const SettingsGroupRO tools(settings_, QStringLiteral("MixmapTools"));
    // The bound here is kBrushSizeLimit, not the pen's own maximum: a stored 2000 stays 2000
    // although the red pen's parameter ends at 300.
    redPen.size.value = readBrushSize(tools, QStringLiteral("RedPen.size"), redPen.size.value);
    redPen.blueProtect = tools.value(QStringLiteral("RedPen.blueProtect"), redPen.blueProtect).toBool();
    bluePen.size.value = readBrushSize(tools, QStringLiteral("BluePen.size"), bluePen.size.value);
    bluePen.redProtect = tools.value(QStringLiteral("BluePen.redProtect"), bluePen.redProtect).toBool();
    erasePen.size.value = readBrushSize(tools, QStringLiteral("ErasePen.size"), erasePen.size.value);
    erasePen.redProtect = tools.value(QStringLiteral("ErasePen.redProtect"), erasePen.redProtect).toBool();
    erasePen.blueProtect = tools.value(QStringLiteral("ErasePen.blueProtect"), erasePen.blueProtect).toBool();
    const SettingsGroupRO results(settings_, QStringLiteral("ResultTools"));
    historyBrush.size.value = readBrushSize(results, QStringLiteral("History.size"), historyBrush.size.value);
    historyBrush.hardness.value = readBrushParam(results, QStringLiteral("History.hard"), historyBrush.hardness);
    historyBrush.opacity.value = readBrushParam(results, QStringLiteral("History.opacity"), historyBrush.opacity);
}

// The group and key names must match those in readSettings, or a value is lost at the next start.
// Hardness and opacity are stored as their integer values, not the real ones.
void DataUtils::writeSettings()
{
    settings_.setValue(QStringLiteral("Defocus"), defocus);
    SettingsGroupRW tools(settings_, QStringLiteral("MixmapTools"));
    tools.setValue(QStringLiteral("RedPen.size"), redPen.size.value);
    tools.setValue(QStringLiteral("RedPen.blueProtect"), redPen.blueProtect);
    tools.setValue(QStringLiteral("BluePen.size"), bluePen.size.value);
    tools.setValue(QStringLiteral("BluePen.redProtect"), bluePen.redProtect);
    tools.setValue(QStringLiteral("ErasePen.size"), erasePen.size.value);
    tools.setValue(QStringLiteral("ErasePen.redProtect"), erasePen.redProtect);
    tools.setValue(QStringLiteral("ErasePen.blueProtect"), erasePen.blueProtect);
    SettingsGroupRW results(settings_, QStringLiteral("ResultTools"));
    results.setValue(QStringLiteral("History.size"), historyBrush.size.value);
    results.setValue(QStringLiteral("History.hard"), historyBrush.hardness.value);
    results.setValue(QStringLiteral("History.opacity"), historyBrush.opacity.value);
}

void DataUtils::notifyEffect(ToolEffect* effect)
{
    // The previous effect is cut off first, so a notification reaches only the effect of the
    // current tool.
    if (notified_ && notified_ != effect)
        disconnect(toolThread, &ToolProcess::guiNotify, notified_,
                   qOverload<int, const void*>(&ToolEffect::guiNotify));
    // Unique: choosing the same tool again adds no second delivery.
    connect(toolThread, &ToolProcess::guiNotify, effect, qOverload<int, const void*>(&ToolEffect::guiNotify),
            Qt::ConnectionType(Qt::BlockingQueuedConnection | Qt::UniqueConnection));
    // Because the connection is blocking, the emitting thread waits until the effect's slot has
    // run. The thread that owns the effects must therefore not wait for the painting thread
    // without delivering queued calls, as the destructor does.
    notified_ = effect;
}

namespace {

// The unprocessed image: raster layer 1 of the document as the history
// position shows it; empty when it is missing or not a raster layer.
PixelPlane unprocessedImage(Document::WorkSpace* ws)
{
    if (!ws)
        return {};
    // The snapshot is held by its own pointer while the layer is looked up in it.
    const Document::DocumentData::ptr_t doc = ws->History().CurrentEntry().snapshot;
    if (!doc)
        return {};
    const Document::Layer::ptr_t& layer = doc->FindLayer(1);
    // The kind test is what makes the static_cast below valid.
    if (!layer || layer->KindId() != Document::Layer::KindRaster)
        return {};
    const auto& pixels = static_cast<const Document::RasterLayer&>(*layer).PixelsPtr();
    return pixels ? PixelPlane(*pixels) : PixelPlane();
}

} // namespace

// Unknown ids return before any state changes. The red pen, blue pen and eraser share penEffect
// and differ only in currentMode; the history brush uses mode 4, which currentToolId and
// pen_key_pressed must agree on.
void DataUtils::selectTool(int toolId, Document::WorkSpace* workspace)
{
    switch (toolId) {
    case kToolRedPen: currentMode = kStrokeRed; break;
    case kToolBluePen: currentMode = kStrokeBlue; break;
    case kToolEraser: currentMode = kStrokeNone; break;
    case kToolHistoryBrush: currentMode = 4; break;
    default: return;
    }
    if (toolId != kToolHistoryBrush) {
        notifyEffect(penEffect);
        return;
    }
    // The layer itself is taken from the workspace at each use: a pointer
    // kept from here would outlive the next document change.
    histEffect->setWorkspace(workspace);
    notifyEffect(histEffect);
    histEffect->setSource(unprocessedImage(workspace));
    // The base is the oldest stored result, not the current one, so it stays the same after an
    // undo; without results it is an empty plane.
    histEffect->setHistoryBase(resultHistory.count() > 0 ? resultHistory.entries().first().data : PixelPlane());
}

// Returns a reference, so changes by the caller alter the stored settings. An id that is not
// listed gets the eraser's.
BrushSettings& DataUtils::penSettings(int toolId)
{
    switch (toolId) {
    case kToolRedPen: return redPen;
    case kToolBluePen: return bluePen;
    case kToolHistoryBrush: return historyBrush;
    default: return erasePen;
    }
}

// The reverse of the mapping in selectTool.
int DataUtils::currentToolId() const
{
    switch (currentMode) {
    case kStrokeRed: return kToolRedPen;
    case kStrokeBlue: return kToolBluePen;
    case 4: return kToolHistoryBrush;
    default: return kToolEraser;
    }
}

void DataUtils::pen_key_pressed(bool pressed, QPointF position)
{
    const ToolEvent e = makeToolEvent(penEffect, pressed ? ToolEvent::Press : ToolEvent::Release, position);
    if (pressed) {
        // The brush follows currentMode, not an argument, so the tool must be selected before the
        // press.
        const BrushSettings& b = currentMode == kStrokeRed    ? redPen
                                 : currentMode == kStrokeBlue ? bluePen
                                 : currentMode == 4           ? historyBrush
                                                              : erasePen;
        // Settings are filed under the stroke's id before the press is queued, so the painting
        // thread finds them when it takes the event. Later changes to the pen do not go through
        // here until the next press. The radius is half the size: 20 gives 10.0.
        penEffect->setStrokeSettings(
            e.strokeId, PenStrokeSettings{currentMode, b.redProtect, b.blueProtect, float(b.size.value * 0.5)});
    }
    toolThread->queueEvent(e);
}

// Only the end point is queued; the start point is ignored.
void DataUtils::pen_mouse_moved(QPointF, QPointF to)
{
    toolThread->queueEvent(makeToolEvent(penEffect, ToolEvent::Move, to));
}

void DataUtils::hist_key_pressed(bool pressed, QPointF position)
{
    const ToolEvent e = makeToolEvent(histEffect, pressed ? ToolEvent::Press : ToolEvent::Release, position);
    if (pressed) {
        HistStrokeSettings s;
        // The real values are passed, not the slider integers: size 100, hardness 50 and opacity
        // 100 become 50.0, 0.5 and 1.0.
        s.radius = historyBrush.size.value * 0.5;
        s.hardness = historyBrush.hardness.realValue();
        s.opacity = historyBrush.opacity.realValue();
        s.flag = historyBrush.flag;
        histEffect->setStrokeSettings(e.strokeId, s);
    }
    // Queued after the settings are filed, for the same reason as in pen_key_pressed.
    toolThread->queueEvent(e);
}

void DataUtils::hist_mouse_moved(QPointF, QPointF to)
{
    toolThread->queueEvent(makeToolEvent(histEffect, ToolEvent::Move, to));
}

void DataUtils::resetHistory(const PixelPlane& plane)
{
    // Old results go in either case. A plane with content becomes the first entry, the one
    // selectTool later takes as the base; an empty plane triggers historyAction if that is
    // checked.
    resultHistory.clear();
    if (plane.width() > 0 && plane.height() > 0) {
        resultHistory.push(plane);
        histEffect->setHistoryBase(plane);
    } else if (historyAction && historyAction->property("checked").toBool()) {
        QMetaObject::invokeMethod(historyAction.data(), "trigger");
    }
}

void DataUtils::storeHistoryStep()
{
    // Without a target there is nothing to store, and no signal is sent.
    const PixelPlane* target = histEffect->takeTarget();
    if (!target)
        return;
    resultHistory.push(*target);
    emit HistoryChanged();
}

// Writes the current entry into the target layer and reports whether it could. The callers move
// the history position first and move it back on false.
bool DataUtils::showHistoryEntry()
{
    PixelPlane* target = histEffect->takeTarget();
    const PixelPlane& plane = resultHistory.currentEntry().data;
    // Sizes must be equal because the whole plane is written at the origin, without scaling or
    // cropping.
    if (!target || target->size() != plane.size())
        return false;
    try {
        target->convertFrom(plane, plane.rect(), IPoint{0, 0});
    } catch (const std::exception& e) {
        qWarning("History brush: the stored result cannot be written back: %s\n", e.what());
        // A failed conversion becomes a plain false, so the caller can restore its position
        // instead of being left by an exception.
        return false;
    }
    // The repaint needs a workspace, but the result is true without one, since the pixels are
    // already written.
    if (Document::WorkSpace* ws = histEffect->workspace())
        ws->InvalidateLayerRect(histEffect->targetLayerId(), plane.rect(), true);
    return true;
}

void DataUtils::undoHistory()
{
    // The position moves before the write because showHistoryEntry reads the current entry.
    // HistoryChanged is sent only when the layer was really updated.
    if (!resultHistory.undo())
        return;
    // Without a layer to write into the position stays where it was.
    if (!showHistoryEntry()) {
        resultHistory.redo();
        return;
    }
    emit HistoryChanged();
}

void DataUtils::redoHistory()
{
    if (!resultHistory.redo())
        return;
    // The mirror of undoHistory: a failed write takes the step back.
    if (!showHistoryEntry()) {
        resultHistory.undo();
        return;
    }
    emit HistoryChanged();
}

const DataChannel* DataUtils::strokeChannel()
{
    // Null means there is no stroke map; the callers below test for it.
    return strokeMap.levelCount() > 0 ? strokeMap.channel(kChIndexed) : nullptr;
}

void DataUtils::resetStrokes(ISize size)
{
    strokeHistory.clear();
    if (size.width < 1 || size.height < 1) {
        strokeMap = DataPyramid();
        strokeVersion = 0;
    } else {
        strokeMap = DataPyramid(palette, size, {});
        // The new map is stored as the first snapshot, so undo can return to the state before the
        // first stroke.
        strokeVersion = strokeHistory.push(*strokeChannel());
        emit UndoRedoChanged();
    }
    // What was computed from the old strokes is dropped together with its version marks. The mark
    // -1 differs from the 0 that strokeVersion gets for an empty map.
    evalStrokeVersion = -1;
    guide = DataChannel();
    mixMap = DataChannel();
    mixMapVersion = -1;
    solverMemory.release();
    defocusedSource = PixelPlane();
    defocusValue = -1;
}

void DataUtils::commitStrokes()
{
    const DataChannel* c = strokeChannel();
    if (!c)
        return;
    // The version is the id of the pushed snapshot, which lets showCurrentSnapshot restore it
    // later.
    strokeVersion = strokeHistory.push(*c);
    emit UndoRedoChanged();
}

void DataUtils::showCurrentSnapshot()
{
    const auto& e = strokeHistory.currentEntry();
    if (strokeMap.levelCount() > 0) {
        const ISize s = strokeMap.level(0).size();
        // The whole of level 0 is overwritten, so strokes not yet committed are replaced as well.
        strokeMap.setChannelData(e.data, kChIndexed, IRect(0, 0, s.width, s.height), IPoint{0, 0});
    }
    // Takes the snapshot's own id instead of a new number, so going back to an earlier state also
    // brings back its version. The signals follow once map and version agree.
    strokeVersion = e.id;
    emit UndoRedoChanged();
    emit strokeVisibleChanged();
}

void DataUtils::undoStrokes()
{
    // With nothing to undo the map stays as it is and no signal is sent; redoStrokes works the
    // same way.
    if (strokeHistory.undo())
        showCurrentSnapshot();
}

void DataUtils::redoStrokes()
{
    if (strokeHistory.redo())
        showCurrentSnapshot();
}

bool DataUtils::hasStrokesOf(bool blue)
{
    const DataChannel* c = strokeChannel();
    if (!c)
        return false;
    std::uint8_t v = 0;
    // A map with more than one value answers true for either colour. Only a uniform map is
    // compared with the colour asked for: one that is all red gives true for red and false for
    // blue.
    if (!c->isUniform(&v))
        return true;
    return v == (blue ? kStrokeBlue : kStrokeRed);
}

bool DataUtils::isStrokeMapUniform()
{
    const DataChannel* c = strokeChannel();
    // A missing map counts as uniform.
    return !c || c->isUniform();
}

} // namespace Veltrin
