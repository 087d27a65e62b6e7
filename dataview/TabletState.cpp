/*
 * Pairs mouse events with the tablet values recorded shortly before them. Record overwrites a
 * slot, Match marks a fresh slot as used, and the mask of held buttons lets a late release still
 * get values.
 */
#include "dataview/TabletState.h"

namespace Veltrin::DataView {

void TabletClickTracker::Record(Slot slot, qint64 timeMs, const TabletState& state)
{
    slots_[slot] = {timeMs, kFresh, state};
}

const TabletState* TabletClickTracker::Match(EventKind kind, Qt::MouseButton button, Qt::MouseButtons buttons,
                                             qint64 timeMs)
{
    if (kind == kMouseDoubleClick) {
        const Entry& press = slots_[kPress];
        return press.state == kUsed && timeMs < press.time + 60 ? &press.tablet : nullptr;
    }
    Entry& slot = slots_[kind == kMousePress ? kPress : kind == kMouseRelease ? kRelease : kMove];
    if (slot.state == kFresh && timeMs < slot.time + 150) {
        slot.state = kUsed;
        if (kind == kMouseRelease)
            held_ &= ~int(button);
        else if (kind == kMousePress)
            held_ = int(buttons);
        return &slot.tablet;
    }
    if (kind == kMouseRelease && (held_ & int(button))) {
        held_ &= ~int(button);
        // Takes the later of the last press and move: times 100 and 180 give the move, as do equal
        // times.
        return slots_[kMove].time < slots_[kPress].time ? &slots_[kPress].tablet : &slots_[kMove].tablet;
    }
    return nullptr;
}

} // namespace Veltrin::DataView
