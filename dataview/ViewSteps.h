#pragma once
// The small computations of the view's input that need no widget: wheel
// notches, scroll and zoom steps about a point, edge-scroll speeds, and the
// button and modifier masks that keep a tool's view consistent across a
// temporary tool.
#include "datastorage/Geometry.h"
#include "kernel/Matrix3x3.h"

#include <QPoint>
#include <QtGlobal>

namespace Veltrin::DataView {

// Adds wheel deltas up to whole notches of 120. X11 may put an Alt+wheel on
// the horizontal axis and smooth devices send fractions of a notch: the
// non-zero axis counts, and a step is due only when a notch is complete.
class WheelAccumulator {
public:
    // The delta of the event (vertical axis first); 0 when both are 0.
    static int AxisDelta(const QPoint& angleDelta);
    // Adds a delta; returns the signed number of completed notches.
    int Add(int delta);
    int Pending() const { return sum_; }
    void Clear() { sum_ = 0; }

private:
    int sum_ = 0;
};

// The view offset of one wheel notch in viewport pixels: 20 down for a
// negative delta, 20 up otherwise; sideways with Control. Zero for delta 0.
DPoint WheelScrollOffset(int delta, bool sideways);
// The pivot that keeps image point `at` in place when the zoom goes from z
// to newZoom.
DPoint PivotKeepingPoint(const DPoint& pivot, const DPoint& at, double z, double newZoom);

// Edge-scroll speed for a pointer `distance` pixels beyond the viewport edge.
int EdgeScrollSpeed(int distance);
// The edge-scroll velocity for pointer p outside a viewport of size v whose
// image covers r (viewport pixels, exclusive right and bottom). False (and
// zero velocity) when there is nothing to scroll.
bool EdgeScrollVelocity(const IRect& r, const ISize& v, const QPoint& p, DPoint* velocity);
// Whether a scroll with this velocity must stop: the image edge in the
// direction of motion has come 2 pixels inside the view.
bool EdgeScrollDone(const IRect& r, const ISize& v, const DPoint& velocity);

// The modifier a key stands for (Shift, Control, Meta, Alt, NumLock), or none.
Qt::KeyboardModifiers ModifierOfKey(int key);

// Buttons and modifiers released or pressed while a temporary tool ran. A
// button released meanwhile still counts as held for the active tool until
// its next press, which is swallowed; one pressed meanwhile stays hidden
// until its release, which is swallowed. Modifier keys likewise.
class TemporaryToolMasks {
public:
    // At the start of a temporary tool: what is held counts as released.
    void Start(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    // At its end from the space release: the difference to what is held now.
    void EndFromSpace(Qt::MouseButtons buttonsNow, Qt::KeyboardModifiers modifiersNow);
    void Clear();

    // True when the press must be swallowed (the button was released meanwhile).
    bool SwallowPress(Qt::MouseButton button);
    // True when the release must be swallowed (the button was pressed meanwhile).
    bool SwallowRelease(Qt::MouseButton button);
    bool SwallowKeyPress(int key);
    bool SwallowKeyRelease(int key);
    Qt::MouseButtons Buttons(Qt::MouseButtons buttons) const;
    Qt::KeyboardModifiers Modifiers(Qt::KeyboardModifiers modifiers) const;

    Qt::MouseButtons releasedButtons, pressedButtons;
    Qt::KeyboardModifiers releasedModifiers, pressedModifiers;

private:
    Qt::MouseButtons startButtons_;
    Qt::KeyboardModifiers startModifiers_;
};

} // namespace Veltrin::DataView
