/*
 * Turns wheel deltas, pointer positions and button or key states into scroll, zoom and masking
 * decisions. EdgeScrollVelocity and EdgeScrollDone share a margin of 2 pixels, so a scroll aims
 * for the point at which it is done. The masks are filled by Start, replaced by EndFromSpace and
 * used up bit by bit by the Swallow methods, while Buttons and Modifiers apply what is left.
 */
#include "dataview/ViewSteps.h"

#include <algorithm>
#include <cstdlib>

namespace Veltrin::DataView {

int WheelAccumulator::AxisDelta(const QPoint& angleDelta)
{
    return angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
}

int WheelAccumulator::Add(int delta)
{
    if (delta == 0)
        return 0;
    // A change of direction drops the unfinished part of the other one.
    if ((sum_ > 0 && delta < 0) || (sum_ < 0 && delta > 0))
        sum_ = 0;
    sum_ += delta;
    // Division truncates toward zero, so the remainder keeps its sign: 80 and another 80 give one
    // notch with 40 pending.
    const int notches = sum_ / 120;
    sum_ -= notches * 120;
    return notches;
}

DPoint WheelScrollOffset(int delta, bool sideways)
{
    if (delta == 0)
        return {};
    const double d = delta < 0 ? 20 : -20;
    return sideways ? DPoint{d, 0} : DPoint{0, d};
}

DPoint PivotKeepingPoint(const DPoint& pivot, const DPoint& at, double z, double newZoom)
{
    // Keeps (pivot - at) * zoom constant: pivot 100, at 50 and zoom 1 to 2 give 75, still 50
    // pixels away.
    return {z * (pivot.x - at.x) / newZoom + at.x, z * (pivot.y - at.y) / newZoom + at.y};
}

int EdgeScrollSpeed(int distance) { return distance < 10 ? 2 : distance < 50 ? 6 : 18; }

bool EdgeScrollVelocity(const IRect& r, const ISize& v, const QPoint& p, DPoint* velocity)
{
    *velocity = {};
    if (p.x() >= 0 && p.x() < v.width && p.y() >= 0 && p.y() < v.height)
        return false;
    const auto axis = [](int pos, int low, int high, int extent, double* out) {
        double e = 0;
        int d = 0;
        if (pos > extent && high + 2 > extent) {
            e = high + 2 - extent;
            d = pos - extent;
        } else if (pos < 0 && low - 2 < 0) {
            e = low - 2;
            d = -pos;
        }
        // The distance left caps the speed, so a step does not overshoot: a right edge of 803 in a
        // width of 800 leaves 5, and a pointer 30 beyond moves by 5 instead of 6.
        const double speed = EdgeScrollSpeed(d);
        *out = std::clamp(e, -speed, speed);
        return e;
    };
    DPoint vel;
    const double ex = axis(p.x(), r.left, r.right, v.width, &vel.x);
    const double ey = axis(p.y(), r.top, r.bottom, v.height, &vel.y);
    if (std::abs(ex) < 1 && std::abs(ey) < 1)
        return false;
    *velocity = vel;
    return true;
}

bool EdgeScrollDone(const IRect& r, const ISize& v, const DPoint& velocity)
{
    // An axis with zero velocity is left out, so the side edges cannot end a purely vertical
    // scroll.
    return (velocity.x < 0 && r.left >= 2) || (velocity.y < 0 && r.top >= 2) ||
           (velocity.x > 0 && r.right + 2 <= v.width) || (velocity.y > 0 && r.bottom + 2 <= v.height);
}

Qt::KeyboardModifiers ModifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_NumLock: return Qt::KeypadModifier;
    default: return Qt::NoModifier;
    }
}

void TemporaryToolMasks::Start(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    startButtons_ = buttons;
    startModifiers_ = modifiers;
    // Buttons and Modifiers go on reporting what was held at the start, even if it is let go
    // before EndFromSpace.
    releasedButtons = buttons;
    releasedModifiers = modifiers;
    pressedButtons = {};
    pressedModifiers = {};
}

void TemporaryToolMasks::EndFromSpace(Qt::MouseButtons buttonsNow, Qt::KeyboardModifiers modifiersNow)
{
    // With left held at the start and right held now, left counts as released and right as
    // pressed, so Buttons(right) yields left.
    releasedButtons = startButtons_ & ~buttonsNow;
    pressedButtons = buttonsNow & ~startButtons_;
    releasedModifiers = startModifiers_ & ~modifiersNow;
    pressedModifiers = modifiersNow & ~startModifiers_;
}

void TemporaryToolMasks::Clear() { *this = TemporaryToolMasks(); }

bool TemporaryToolMasks::SwallowPress(Qt::MouseButton button)
{
    if (!(releasedButtons & button))
        return false;
    // Clearing the bit swallows one press only; after it, Buttons follows the real state of this
    // button again.
    releasedButtons &= ~Qt::MouseButtons(button);
    return true;
}

bool TemporaryToolMasks::SwallowRelease(Qt::MouseButton button)
{
    if (!(pressedButtons & button))
        return false;
    pressedButtons &= ~Qt::MouseButtons(button);
    return true;
}

bool TemporaryToolMasks::SwallowKeyPress(int key)
{
    const Qt::KeyboardModifiers m = ModifierOfKey(key);
    if (!m || !(releasedModifiers & m))
        return false;
    releasedModifiers &= ~m;
    return true;
}

bool TemporaryToolMasks::SwallowKeyRelease(int key)
{
    const Qt::KeyboardModifiers m = ModifierOfKey(key);
    if (!m || !(pressedModifiers & m))
        return false;
    pressedModifiers &= ~m;
    return true;
}

Qt::MouseButtons TemporaryToolMasks::Buttons(Qt::MouseButtons buttons) const
{
    return (buttons | releasedButtons) & ~pressedButtons;
}

Qt::KeyboardModifiers TemporaryToolMasks::Modifiers(Qt::KeyboardModifiers modifiers) const
{
    return (modifiers | releasedModifiers) & ~pressedModifiers;
}

} // namespace Veltrin::DataView
