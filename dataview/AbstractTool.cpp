/*
 * Supplies what interactive tools share: snapping of dragged points, packing of window events into
 * a ToolEvent, cursor saving, and scrolling at the viewport's edge. The mouse, wheel and key entry
 * points build one event and pass it to the matching On... handler, where a concrete tool does its
 * work. Attach stores the window the other methods read, and Detach clears it. In a drag,
 * EdgeScrollUpdate stores a velocity and starts the timer, whose ticks the owner passes to
 * EdgeScrollTick.
 */
#include "dataview/AbstractTool.h"

#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "dataview/ViewSteps.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::DataView {

// ---- snapping ----

DPoint SnappingBase::Snap(const DPoint& point, int mask)
{
    if (!snapWindow_ || !snapWindow_->GetGuidelines())
        return {};
    int flags[2] = {0, 0};
    DPoint offset = snapWindow_->GetGuidelines()->Snap(point, flags, uint32_t(mask));
    snapped_[0] = flags[0] ? 1 : 0;
    snapped_[1] = flags[1] ? 1 : 0;
    // An axis that did not snap this time drops its wheel adjustment (times 0), one that did keeps
    // it (times 1). With an offset of 3 and an adjustment of 1 the result is 2.
    adjust_[0] *= snapped_[0];
    adjust_[1] *= snapped_[1];
    return {offset.x - adjust_[0], offset.y - adjust_[1]};
}

void SnappingBase::WheelAdjust(int delta)
{
    // With no axis or both snapped it is not clear which one the wheel means, so nothing changes.
    if (snapped_[0] + snapped_[1] != 1)
        return;
    const int axis = snapped_[0] ? 0 : 1;
    // Only stored here: the point moves when the caller runs Snap again. A delta of 120 turns 4.5
    // into 5.0, not 5.5.
    adjust_[axis] = std::clamp(adjust_[axis] + delta / 120.0, -5.0, 5.0);
}

void SnappingBase::ResetSnap()
{
    snapped_[0] = snapped_[1] = 0;
    adjust_[0] = adjust_[1] = 0;
}

void SnappingBase::HideSnapIndicator()
{
    if (snapWindow_ && snapWindow_->GetGuidelines())
        snapWindow_->GetGuidelines()->HideSnapIndicator();
}

// ---- tool base ----

AbstractTool::~AbstractTool() { edgeTimer_.stop(); }

bool AbstractTool::CanSnap()
{
    if (!window_ || !window_->GetGuidelines())
        return false;
    return window_->GetGuidelines()->HasSnapTargets(uint32_t(SnapMask()));
}

void AbstractTool::Attach(ImageWindow* window)
{
    window_ = window;
    snapWindow_ = window;
    // Detach pops under the same test of bits 0 and 1, so ActiveTabs must answer alike in both
    // calls, or pushes and pops no longer match.
    if ((ActiveTabs() & 3) && window && window->GetGPUWidget())
        window->GetGPUWidget()->PushCursor();
}

void AbstractTool::Detach()
{
    if ((ActiveTabs() & 3) && window_ && window_->GetGPUWidget())
        window_->GetGPUWidget()->PopCursor();
    window_ = nullptr;
    snapWindow_ = nullptr;
}

void AbstractTool::OnSplitTabChanged(int tab)
{
    const int tabs = ActiveTabs();
    if (tabs == 3)
        return;
    // For a tool of tab 0 (tabs is 1), a switch to tab 1 tests 1 & 2 = 0 and removes its cursor;
    // going back tests 1 & 1 and shows it.
    UpdateCursor((tabs & (1 << tab)) ? 1 : 2);
}

void AbstractTool::OnMouseEnter(const QPoint&) { UpdateCursor(0); }

void AbstractTool::OnMouseLeave(const QPoint&) { UpdateCursor(2); }

void AbstractTool::MousePress(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                              Qt::MouseButton button, bool* handled, qint64 time, const TabletState* tablet)
{
    // Filled by position, so the order must follow ToolEvent's fields: the three zeros are delta,
    // orientation and key.
    OnPress({point, buttons, modifiers, button, 0, 0, 0, false, time, tablet, handled});
}

void AbstractTool::MouseRelease(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                Qt::MouseButton button, bool* handled, qint64 time, const TabletState* tablet)
{
    OnRelease({point, buttons, modifiers, button, 0, 0, 0, false, time, tablet, handled});
}

void AbstractTool::MouseDoubleClick(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                    Qt::MouseButton button, bool* handled, qint64 time, const TabletState* tablet)
{
    OnDoubleClick({point, buttons, modifiers, button, 0, 0, 0, false, time, tablet, handled});
}

void AbstractTool::MouseMove(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                             bool* handled, qint64 time, const TabletState* tablet)
{
    OnMove({point, buttons, modifiers, Qt::NoButton, 0, 0, 0, false, time, tablet, handled});
}

void AbstractTool::Wheel(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int delta,
                         int orientation, bool* handled, qint64 time)
{
    OnWheel({point, buttons, modifiers, Qt::NoButton, delta, orientation, 0, false, time, nullptr, handled});
}

void AbstractTool::KeyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool* handled, qint64 time)
{
    // A key event carries no pointer: its point is the default (0, 0), so a handler that needs the
    // position must ask for it elsewhere.
    OnKeyPress({{}, Qt::NoButton, modifiers, Qt::NoButton, 0, 0, key, autoRepeat, time, nullptr, handled});
}

void AbstractTool::KeyRelease(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool* handled, qint64 time)
{
    OnKeyRelease({{}, Qt::NoButton, modifiers, Qt::NoButton, 0, 0, key, autoRepeat, time, nullptr, handled});
}

GPU::FastViewport* AbstractTool::GetViewport() const { return window_ ? window_->GetMasterViewport() : nullptr; }

Document::WorkSpaceWindow* AbstractTool::ToolWindow() const { return window_; }

GPU::FastViewport* AbstractTool::GetCurrentViewport() const
{
    return window_ ? window_->GetCurrentViewport() : nullptr;
}

GPU::FastViewport* AbstractTool::GetNavigatorViewport() const
{
    return navigator_ ? navigator_->GetViewport() : nullptr;
}

bool AbstractTool::IsActive() const { return window_ && window_->IsToolActive(this); }

GPU::GPUWidget* AbstractTool::CursorWidget(int state) const
{
    if (state == 0 && !IsActive())
        return nullptr;
    if (!window_ || !window_->GetGPUWidget())
        return nullptr;
    if (state == 2) {
        window_->GetGPUWidget()->RestoreCursor();
        return nullptr;
    }
    return window_->GetGPUWidget();
}

// ---- edge scrolling ----

bool AbstractTool::EdgeScrollUpdate(QObject* owner, ImageWindow* window, const QPoint& point)
{
    if (!edgeEnabled_ || !window || !window->IsScaledImageLargerThanView())
        return false;
    GPU::FastViewport* v = window->GetCurrentViewport();
    if (!v)
        return false;
    const ISize image = v->GetImageSize();
    const IRect r = v->ImageRectToViewportRounded({0, 0, image.width, image.height});
    DPoint velocity;
    // Qualified because the member EdgeScrollVelocity() would hide the free function of that name.
    if (!DataView::EdgeScrollVelocity(r, v->GetSize(), point, &velocity)) {
        edgeVelocity_ = {};
        edgeTimer_.stop();
        return false;
    }
    edgeVelocity_ = velocity;
    // A running timer is left alone: starting it again on every move would put off the next tick
    // for as long as the mouse keeps moving.
    if (!edgeTimer_.isActive())
        edgeTimer_.start(edgeInterval_, owner);
    return true;
}

void AbstractTool::EdgeScrollSetActive(QObject* owner, bool on)
{
    if (on && !edgeTimer_.isActive())
        edgeTimer_.start(edgeInterval_, owner);
    else if (!on && edgeTimer_.isActive())
        edgeTimer_.stop();
}

void AbstractTool::EdgeScrollTick(ImageWindow* window, const std::function<void()>& moved)
{
    if (std::fabs(edgeVelocity_.x) <= 1e-6 && std::fabs(edgeVelocity_.y) <= 1e-6) {
        edgeTimer_.stop();
        return;
    }
    if (!window)
        return;
    const DPoint pivot = window->GetImagePivot();
    const double z = window->GetZoom();
    // The velocity is in viewport pixels, the pivot in image pixels: at zoom 2, a velocity of 10
    // moves the pivot by 5.
    window->SetImagePivot({pivot.x + edgeVelocity_.x / z, pivot.y + edgeVelocity_.y / z}, true);
    // After the pivot has changed, so that the drag is worked out against the scrolled view.
    if (moved)
        moved();
    GPU::FastViewport* v = window->GetCurrentViewport();
    if (!v)
        return;
    // Read afresh, because the scroll has just moved the image within the viewport.
    const ISize image = v->GetImageSize();
    const IRect r = v->ImageRectToViewportRounded({0, 0, image.width, image.height});
    if (EdgeScrollDone(r, v->GetSize(), edgeVelocity_)) {
        edgeVelocity_ = {};
        edgeTimer_.stop();
    }
}

} // namespace Veltrin::DataView
