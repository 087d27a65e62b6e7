#pragma once
// The tablet values that travel with a mouse event to a view tool, and the
// tracker that pairs Qt's tablet events with the mouse events it makes from
// them a moment later.
#include <QtGlobal>
#include <qnamespace.h>

namespace Veltrin::DataView {

struct TabletState {
    int z = 0;
    float pressure = 1.0f;
    float tangentialPressure = 0.0f;
    int xTilt = 60;
    int yTilt = 0;
    float rotation = 360.0f;
    int device = 0;      // 0: no tablet in proximity
    int pointerType = 0; // 0 none, 1 pen, 2 cursor, 3 eraser
};

class TabletClickTracker {
public:
    enum Slot { kMove = 0, kPress = 1, kRelease = 2 };
    enum State { kEmpty = 0, kFresh = 1, kUsed = 2 };
    enum EventKind { kMouseMove, kMousePress, kMouseRelease, kMouseDoubleClick };

    // A tablet event of the slot at time ms.
    void Record(Slot slot, qint64 timeMs, const TabletState& state);
    // The tablet values of a mouse event at time ms, or null when none
    // belongs to it. A fresh slot matches within 150 ms (a double-click
    // within 60 ms of the press it follows).
    const TabletState* Match(EventKind kind, Qt::MouseButton button, Qt::MouseButtons buttons, qint64 timeMs);

    int SlotState(Slot slot) const { return slots_[slot].state; }
    int HeldButtons() const { return held_; }

private:
    struct Entry {
        qint64 time = 0;
        int state = kEmpty;
        TabletState tablet;
    };
    Entry slots_[3];
    int held_ = 0;
};

} // namespace Veltrin::DataView
