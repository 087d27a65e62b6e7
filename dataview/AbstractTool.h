#pragma once
// The interface of every interactive tool of the image view. The window holds
// one active tool and at most one temporary tool and feeds them mouse, wheel
// and key events in viewport coordinates, with a handled flag the tool sets
// when it used the event, and tells them of view changes. The snapping base
// pulls dragged points onto guides, grid and edges; the edge scrolling moves
// the view while a drag runs past the viewport's edge.
#include "dataview/TabletState.h"
#include "datastorage/Geometry.h"
#include "document/workspace/WorkSpaceViews.h"
#include "kernel/Matrix3x3.h"

#include <QBasicTimer>
#include <QPoint>
#include <functional>

class QObject;

namespace Veltrin::GPU {
class FastViewport;
class GPUWidget;
}

namespace Veltrin::DataView {

class ImageWindow;
class Navigator;

class SnappingBase {
public:
    virtual ~SnappingBase() = default;

    // Snaps an image point (mask: the tool's snap kinds); returns the offset
    // to add to it, less the wheel adjustment of a snapped axis.
    DPoint Snap(const DPoint& point, int mask);
    // A wheel delta moves a point snapped on exactly one axis off its target
    // by delta / 120 image pixels, at most 5.
    void WheelAdjust(int delta);
    void ResetSnap();
    void HideSnapIndicator();

    int Snapped(int axis) const { return snapped_[axis]; }
    double Adjustment(int axis) const { return adjust_[axis]; }

protected:
    ImageWindow* snapWindow_ = nullptr;
    int snapped_[2] = {0, 0};
    double adjust_[2] = {0, 0};
};

// One input event as the window hands it to a tool: the pointer fields, the
// wheel's delta and orientation, or the key; handled is the window's flag,
// which a tool sets when it used the event.
struct ToolEvent {
    QPoint point;
    Qt::MouseButtons buttons = Qt::NoButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    Qt::MouseButton button = Qt::NoButton;
    int delta = 0;
    int orientation = 0;
    int key = 0;
    bool autoRepeat = false;
    qint64 time = 0;
    const TabletState* tablet = nullptr;
    bool* handled = nullptr;

    void Handle() const
    {
        if (handled)
            *handled = true;
    }
    bool Handled() const { return handled && *handled; }
    // The move this event implies (a release or a key that moves a drag on).
    ToolEvent MoveAt(const QPoint& at, Qt::MouseButtons b, Qt::KeyboardModifiers m, bool* flag) const
    {
        ToolEvent e = *this;
        e.point = at;
        e.buttons = b;
        e.modifiers = m;
        e.handled = flag;
        return e;
    }
};

// Tools override the On... handlers of the events they use; the window's
// entry points below pack their arguments into one ToolEvent for them. A
// workspace tool's view tool is one (WorkSpaceViewTool).
class AbstractTool : public SnappingBase, public Document::WorkSpaceViewTool {
public:
    AbstractTool() = default;
    ~AbstractTool() override;
    AbstractTool(const AbstractTool&) = delete;
    AbstractTool& operator=(const AbstractTool&) = delete;

    virtual bool CanSnap();
    virtual int SnapMask() { return 15; }
    // Stores the window; a tool that works in some tab saves the cursor.
    virtual void Attach(ImageWindow* window);
    virtual void Detach();
    virtual void OnShow(Navigator* navigator) { navigator_ = navigator; }
    virtual void OnHide() { navigator_ = nullptr; }
    // Bit 0: works in viewport 0; bit 1: in viewport 1.
    virtual int ActiveTabs() { return 1; }
    virtual bool AllowsHandWhileDragging() { return false; }
    // 0 refresh (only while active), 1 show the tool's cursor, 2 remove it.
    virtual void UpdateCursor(int state) { Q_UNUSED(state); }
    virtual void OnSplitModeChanged(int mode) { Q_UNUSED(mode); }
    virtual void OnSplitTabChanged(int tab);
    virtual void OnDefferedUpdate() {}
    virtual void OnImageZoomed(double imageZoom) { Q_UNUSED(imageZoom); }
    virtual void OnViewportMoved(const DPoint& imagePivot) { Q_UNUSED(imagePivot); }
    virtual void OnViewportSized(const ISize& viewportSize) { Q_UNUSED(viewportSize); }
    virtual void OnNavigatorSized(const ISize& viewportSize) { Q_UNUSED(viewportSize); }
    virtual void OnMouseEnter(const QPoint& point);
    virtual void OnMouseLeave(const QPoint& point);
    virtual void MousePress(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                            Qt::MouseButton button, bool* handled, qint64 time, const TabletState* tablet);
    virtual void MouseRelease(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                              Qt::MouseButton button, bool* handled, qint64 time, const TabletState* tablet);
    virtual void MouseDoubleClick(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                  Qt::MouseButton button, bool* handled, qint64 time, const TabletState* tablet);
    virtual void MouseMove(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                           bool* handled, qint64 time, const TabletState* tablet);
    virtual void Wheel(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int delta,
                       int orientation, bool* handled, qint64 time);
    virtual void KeyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool* handled, qint64 time);
    virtual void KeyRelease(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool* handled, qint64 time);

    // The event handlers; each does nothing unless overridden.
    virtual void OnPress(const ToolEvent& e) { Q_UNUSED(e); }
    virtual void OnRelease(const ToolEvent& e) { Q_UNUSED(e); }
    virtual void OnDoubleClick(const ToolEvent& e) { Q_UNUSED(e); }
    virtual void OnMove(const ToolEvent& e) { Q_UNUSED(e); }
    virtual void OnWheel(const ToolEvent& e) { Q_UNUSED(e); }
    virtual void OnKeyPress(const ToolEvent& e) { Q_UNUSED(e); }
    virtual void OnKeyRelease(const ToolEvent& e) { Q_UNUSED(e); }

    ImageWindow* Window() const { return window_; }
    Document::WorkSpaceWindow* ToolWindow() const override;
    Navigator* ShownNavigator() const { return navigator_; }
    GPU::FastViewport* GetViewport() const;
    GPU::FastViewport* GetCurrentViewport() const;
    GPU::FastViewport* GetNavigatorViewport() const;
    bool IsActive() const;
    // The GPU widget on which a tool shows its cursor for this state, or null
    // when there is nothing to show: state 0 of an inactive tool, no window,
    // or state 2, for which the saved cursor has been restored.
    GPU::GPUWidget* CursorWidget(int state) const;

    // Edge scrolling of a drag: Update on every move (true while it scrolls),
    // Tick from the owner's timer event when the id is EdgeScrollTimerId().
    bool EdgeScrollUpdate(QObject* owner, ImageWindow* window, const QPoint& point);
    void EdgeScrollSetActive(QObject* owner, bool on);
    void EdgeScrollTick(ImageWindow* window, const std::function<void()>& moved);
    int EdgeScrollTimerId() const { return edgeTimer_.timerId(); }
    DPoint EdgeScrollVelocity() const { return edgeVelocity_; }
    void SetEdgeScrollEnabled(bool on) { edgeEnabled_ = on; }

protected:
    Navigator* navigator_ = nullptr;
    ImageWindow* window_ = nullptr;
    QBasicTimer edgeTimer_;
    int edgeInterval_ = 25;
    DPoint edgeVelocity_;
    bool edgeEnabled_ = true;
};

} // namespace Veltrin::DataView
