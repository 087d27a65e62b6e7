#pragma once
// The history brush: paints part of an earlier image (the source) back into
// the result layer. On the painting thread it accumulates a soft coverage
// mask from evenly spaced dabs along the pointer path; on the GUI thread,
// at each notification, it mixes the source into the layer through that mask
// (starting again from the layer as it was when the stroke began) and
// invalidates what changed.
//
// The layer is never held across document changes: it is taken from the
// workspace again at each stroke start, each restore and each history
// undo or redo. Without a workspace, a document, an open edit or a raster
// layer there is no target and the brush does nothing.
#include "product/strokes/BrushStamp.h"
#include "product/strokes/StrokeSettingsTable.h"
#include "product/strokes/ToolEffect.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Region.h"

#include <QPointer>

#include <vector>

namespace Veltrin::Document {
class WorkSpace;
}

namespace Veltrin {

// The settings a history-brush stroke keeps from its press on.
struct HistStrokeSettings {
    double radius = 0.0;
    double hardness = 1.0; // 0..1
    double opacity = 1.0;  // 0.01..1
    bool flag = true;
};

// Distance between dabs along a segment from p0 to p1: at least half a pixel
// along the segment's major axis, else a fraction of the radius that shrinks
// with the hardness.
double histDabSpacing(QPointF p0, QPointF p1, double hardness, double radius);
// The dab centres from p0 to p1 at the spacing, continuing the path length
// `carry` painted since the last dab; carry becomes what is left after the
// last one.
std::vector<QPointF> histDabPositions(QPointF p0, QPointF p1, double spacing, float& carry);

class HistBrushEffect : public ToolEffect {
    Q_OBJECT
public:
    explicit HistBrushEffect(DataUtils* owner);
    ~HistBrushEffect() override;

    bool beginStroke(const ToolEvent& press, DataStorage::BaseProgressData* progress) override;
    bool continueStroke(const ToolEvent& previous, const ToolEvent& current,
                        DataStorage::BaseProgressData* progress) override;

    // One dab of the stroke's settings at (x, y) into the coverage; whether
    // the coverage changed. Painting thread (or a test).
    bool dab(const HistStrokeSettings& settings, float x, float y);

    // GUI thread, under the effect's mutex.
    void setStrokeSettings(int strokeId, const HistStrokeSettings& settings);
    bool hasStrokeSettings(int strokeId) const;

    // GUI thread. The document the brush paints into (may be null).
    void setWorkspace(Document::WorkSpace* workspace);
    Document::WorkSpace* workspace() const;
    // The active layer's writable pixels, taken from the workspace now; null
    // without a workspace, a document, an open edit or a raster layer. Valid
    // only until the document next changes: never keep it.
    DataStorage::PixelPlane* takeTarget() const;
    // The layer the target belongs to: the single active layer, else 0.
    int targetLayerId() const;
    // Marks a region of the target layer changed for the views.
    void invalidate(const IRegion& region) const;

    void setSource(const DataStorage::PixelPlane& source) { source_ = source; }
    void setHistoryBase(const DataStorage::PixelPlane& base) { historyBase_ = base; }
    const DataStorage::PixelPlane& source() const { return source_; }
    const DataStorage::PixelPlane& historyBase() const { return historyBase_; }
    const DataStorage::PixelPlane& snapshot() const { return snapshot_; }

    // Restarts the stroke state as a press does: snapshot of the target,
    // coverage cleared to its size, regions emptied (test hook of code -1).
    void startStroke();
    // Mixes snapshot and source into the target through the coverage over
    // the flush region at the opacity, then invalidates it.
    void restore(double opacity);

    const DataStorage::DataChannel& coverage() const { return coverage_; }
    DataStorage::DataChannel& coverageForChange() { return coverage_; }
    const BrushStamp& stamp() const { return stamp_; }
    float carry() const { return carry_; }
    const IRegion& flushRegion() const { return flush_; }
    const IRegion& strokeRegion() const { return stroke_; }

protected:
    void notified(int code, const ToolEvent* event) override;

private:
    bool record(const IRect& changed);

    DataStorage::DataChannel coverage_;
    BrushStamp stamp_;
    float carry_ = 0.0f;
    IRegion flush_;
    IRegion stroke_;
    DataStorage::PixelPlane snapshot_;
    DataStorage::PixelPlane source_;
    DataStorage::PixelPlane historyBase_;
    QPointer<Document::WorkSpace> workspace_;
    StrokeSettingsTable<HistStrokeSettings> settings_;
};

} // namespace Veltrin
