/*
 * Paints strokes into a working copy and hands the changed tiles to the shared stroke map in
 * batches. Two regions track the changes: one is emptied at each flush, the other lasts until the
 * stroke ends and decides whether an undo step is recorded. Settings are looked up by stroke id,
 * so they must be stored before the press, or nothing is painted.
 */
#include "product/strokes/MixmapPenEffect.h"

#include "product/strokes/DataUtils.h"


namespace Veltrin {

using namespace DataStorage;

MixmapPenEffect::MixmapPenEffect(DataUtils* owner) : ToolEffect(owner) {}

void MixmapPenEffect::setStrokeSettings(int strokeId, const PenStrokeSettings& settings)
{
    settings_.set(strokeId, settings);
}

bool MixmapPenEffect::hasStrokeSettings(int strokeId) const { return settings_.has(strokeId); }

bool MixmapPenEffect::paintOf(const ToolEvent& event, PenPaint& paint) const
{
    PenStrokeSettings s;
    if (!settings_.find(event.strokeId, s))
        return false;
    // Checked before narrowing to 8 bits, where 256 would wrap to 0 and erase.
    if (s.value < 0 || s.value > 255)
        return false;
    paint.value = std::uint8_t(s.value);
    paint.protectRed = s.protectRed;
    paint.protectBlue = s.protectBlue;
    paint.radius = double(s.radius);
    return true;
}

bool MixmapPenEffect::record(const IRect& changed)
{
    if (changed.isEmpty())
        return false;
    // The extra pixels hold what the map held when the stroke began, so copying whole tiles leaves
    // them unchanged unless something else wrote the map meanwhile.
    const IRect tiles = widenToTiles(changed, working_.rect());
    flush_.add(tiles);
    stroke_.add(tiles);
    return true;
}

bool MixmapPenEffect::beginStroke(const ToolEvent& press, BaseProgressData*)
{
    PenPaint paint;
    if (!paintOf(press, paint))
        return false;
    // The disc is what a click without movement leaves, as a capsule whose ends coincide paints
    // nothing.
    return record(paintPenDisc(working_, paint, press.position));
}

bool MixmapPenEffect::continueStroke(const ToolEvent& previous, const ToolEvent& current, BaseProgressData*)
{
    PenPaint paint;
    if (!paintOf(current, paint))
        return false;
    return record(paintPenCapsule(working_, paint, previous.position, current.position));
}

void MixmapPenEffect::flush()
{
    if (flush_.isEmpty())
        return;
    DataPyramid& map = owner()->strokeMap;
    map.setChannelRegion(working_, kChIndexed, flush_, IPoint{0, 0});
    map.emitUpdated();
    flush_.clear();
}

void MixmapPenEffect::notified(int code, const ToolEvent* e)
{
    auto dropSettings = [&] {
        if (e)
            settings_.remove(e->strokeId);
    };
    switch (code) {
    case kNotifyStrokeBegins: {
        const DataChannel* map =
            owner()->strokeMap.levelCount() > 0 ? owner()->strokeMap.channel(kChIndexed) : nullptr;
        working_ = map ? DataChannel(*map) : DataChannel();
        flush_.clear();
        stroke_.clear();
        break;
    }
    case kNotifyBatchPainted: flush(); break;
    case kNotifyStrokeEnded:
        // Flush first, so that the last painted tiles are in the map when the undo step is
        // recorded.
        flush();
        if (!stroke_.isEmpty()) {
            owner()->commitStrokes();
            stroke_.clear();
        }
        dropSettings();
        break;
    case kNotifyDropStroke: dropSettings(); break;
    default: break;
    }
}

} // namespace Veltrin
