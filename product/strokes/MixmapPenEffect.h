#pragma once
// The red pen, the blue pen and the eraser. The painting thread paints into
// a working copy of the stroke map; on the GUI thread each notification
// copies what was painted into the stroke pyramid, and a stroke's end
// records an undo step when the stroke changed anything.
#include "product/strokes/PenShapes.h"
#include "product/strokes/StrokeSettingsTable.h"
#include "product/strokes/ToolEffect.h"

#include "datastorage/DataChannel.h"
#include "datastorage/Region.h"

namespace Veltrin {

// The settings a stroke keeps from its press on.
struct PenStrokeSettings {
    int value = 0; // palette index painted: 1 red, 3 blue, 0 erase
    bool protectRed = false;
    bool protectBlue = false;
    float radius = 0.0f;
};

class MixmapPenEffect : public ToolEffect {
    Q_OBJECT
public:
    explicit MixmapPenEffect(DataUtils* owner);

    bool beginStroke(const ToolEvent& press, DataStorage::BaseProgressData* progress) override;
    bool continueStroke(const ToolEvent& previous, const ToolEvent& current,
                        DataStorage::BaseProgressData* progress) override;

    // GUI thread, under the effect's mutex.
    void setStrokeSettings(int strokeId, const PenStrokeSettings& settings);
    bool hasStrokeSettings(int strokeId) const;

    const DataStorage::DataChannel& workingMap() const { return working_; }
    const IRegion& flushRegion() const { return flush_; }
    const IRegion& strokeRegion() const { return stroke_; }

protected:
    void notified(int code, const ToolEvent* event) override;

private:
    // The paint parameters of the event's stroke; false without settings.
    bool paintOf(const ToolEvent& event, PenPaint& paint) const;
    // Widens the changed rectangle to whole tiles and records it.
    bool record(const IRect& changed);
    void flush();

    DataStorage::DataChannel working_;
    IRegion flush_;
    IRegion stroke_;
    StrokeSettingsTable<PenStrokeSettings> settings_;
};

} // namespace Veltrin
