/*
 * Turns a left-button gesture into a pan, a zoom to a dragged rectangle, a continuous zoom or a
 * single step. OnPress records the starting state, OnMove pans or stretches the rectangle, a
 * delayed call may start the zoom timer, and OnRelease chooses the result from what happened in
 * between. The key handlers switch between zooming in, zooming out and panning. The pressed and
 * panning flags, the timer's activity and the rectangle's visibility keep these outcomes apart.
 */
#include "dataview/ZoomTool.h"

#include "dataview/ImageWindow.h"
#include "dataview/ZoomLadder.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"

#include <cmath>
#include <cstdlib>

namespace Veltrin::DataView {

namespace {

// Cuts toward zero, so -3.7 becomes -3.
IRect truncated(const DRect& r) { return {int(r.left), int(r.top), int(r.right), int(r.bottom)}; }

} // namespace

ZoomTool::ZoomTool(QObject* parent) : QObject(parent)
{
    rectangle_.Reset(8, false, 4, 1.0f);
    rectangle_.SetColor(Qt::white);
    rectangle_.AddArea(false, true, 1, 0, 0, -1, -1);
    rectangle_.UpdateBounds();
    zoomTimer_.setInterval(40);
    zoomTimer_.setTimerType(Qt::PreciseTimer);
    connect(&zoomTimer_, &QTimer::timeout, this, &ZoomTool::ZoomTick);
}

ZoomTool::~ZoomTool()
{
    // The viewport was given the address of rectangle_, which ends with this object.
    if (connected_)
        connected_->DisconnectDecoration(&rectangle_);
}

void ZoomTool::Attach(ImageWindow* window)
{
    AbstractTool::Attach(window);
    if (window && window->GetCurrentViewport())
        UpdateCursor(0);
}

void ZoomTool::Detach()
{
    zoomOut_ = panRequested_ = panning_ = false;
    zoomTimer_.stop();
    if (connected_) {
        connected_->DisconnectDecoration(&rectangle_);
        connected_ = nullptr;
    }
    AbstractTool::Detach();
}

void ZoomTool::UpdateCursor(int state)
{
    GPU::GPUWidget* gpu = CursorWidget(state);
    if (!gpu)
        return;
    const double z = window_->GetZoom();
    // Panning takes precedence over the zoom cursors, and at either end of the zoom range the
    // cursor shows that no further step is possible.
    if (panning_ || panRequested_)
        gpu->SetCursor(pressed_ ? cursors_.handClose : cursors_.handOpen);
    else if (zoomOut_)
        gpu->SetCursor(z <= ZoomMinimum() ? cursors_.zoomNone : cursors_.zoomOut);
    else
        gpu->SetCursor(z >= ZoomMaximum() ? cursors_.zoomNone : cursors_.zoomIn);
}

void ZoomTool::OnImageZoomed(double) { UpdateCursor(0); }

IRect ZoomTool::VisibleRectNow() const { return window_ ? truncated(window_->VisibleImageRect(true)) : IRect{}; }

DPoint ZoomTool::SnappedPoint(const QPoint& point)
{
    DPoint c{double(point.x()), double(point.y())};
    if (!CanSnap())
        return c;
    const DPoint p = window_->ViewportToImage(c);
    const DPoint d = Snap(p, SnapMask());
    // Snap works in image coordinates and returns an offset, so the point goes to the image and
    // back.
    return window_->ImageToViewport({p.x + d.x, p.y + d.y});
}

void ZoomTool::OnPress(const ToolEvent& e)
{
    if (e.button != Qt::LeftButton || !window_ || !window_->IsViewportReady())
        return;
    pressed_ = true;
    e.Handle();
    // OnRelease clears panning_ while Control may still be held; the standing request then lets
    // the next press pan again.
    if (!panning_)
        panning_ = panRequested_;
    if (panning_) {
        anchor_ = e.point;
        visibleAtPress_ = VisibleRectNow();
        UpdateCursor(1);
        return;
    }
    DPoint s{double(e.point.x()), double(e.point.y())};
    // Zooming out draws no rectangle, so its start needs no snapping.
    if (!zoomOut_) {
        ResetSnap();
        s = SnappedPoint(e.point);
    }
    start_ = {std::trunc(s.x), std::trunc(s.y)};
    zoomAtPress_ = window_->GetZoom();
    pivotAtPress_ = window_->GetImagePivot();
    pointAtPress_ = window_->ViewportToImage({double(e.point.x()), double(e.point.y())});
    // The state is tested again after the delay, because the button may be up, a pan begun or the
    // rectangle shown by then. Passing this as context drops the call if the tool is destroyed
    // first.
    QTimer::singleShot(500, Qt::PreciseTimer, this, [this] {
        if (pressed_ && !panning_ && !RectangleShown())
            zoomTimer_.start();
    });
    UpdateCursor(1);
}

void ZoomTool::OnMove(const ToolEvent& e)
{
    if (e.buttons != Qt::LeftButton || !pressed_ || !window_)
        return;
    e.Handle();
    if (panning_) {
        if (e.point == anchor_)
            return;
        const DPoint pivot = window_->GetImagePivot();
        const DPoint k = window_->GetImageScale();
        // The pivot moves against the pointer, in image units: 30 pixels to the right at scale 2
        // shift it 15 to the left.
        window_->SetImagePivot(
            {pivot.x + (anchor_.x() - e.point.x()) / k.x, pivot.y + (anchor_.y() - e.point.y()) / k.y});
        anchor_ = e.point;
        return;
    }
    if (zoomTimer_.isActive() || zoomOut_)
        return;
    const DPoint c = SnappedPoint(e.point);
    const double w = std::fabs(c.x - start_.x), h = std::fabs(c.y - start_.y);
    // The threshold counts only until the rectangle appears: a drag of 19 by 5 shows nothing, 20
    // by 5 does, and afterwards it may shrink below 20.
    if (!RectangleShown() && w < 20 && h < 20)
        return;
    const double x0 = std::min(c.x, start_.x), y0 = std::min(c.y, start_.y);
    GPU::FastViewport* current = window_->GetCurrentViewport();
    // The current viewport can differ from the one that last showed the rectangle, so the
    // decoration moves over before it is drawn.
    if (current != connected_) {
        if (connected_)
            connected_->DisconnectDecoration(&rectangle_);
        connected_ = current;
        if (connected_)
            connected_->ConnectDecoration(&rectangle_, 1, nullptr);
    }
    rectangle_.Invalidate();
    rectangle_.SetArea(1, false, x0, y0, x0 + w - 1, y0 + h - 1);
    rectangle_.SetVisible(true);
    rectangle_.Update();
}

void ZoomTool::OnRelease(const ToolEvent& e)
{
    if (e.button != Qt::LeftButton || !pressed_ || !window_)
        return;
    // Brings the pan or rectangle up to the release point. This must precede clearing pressed_,
    // and the left button is passed explicitly, because OnMove returns early without either.
    OnMove(e.MoveAt(e.point, Qt::LeftButton, e.modifiers, e.handled));
    pressed_ = false;
    e.Handle();
    // A continuous zoom has already done its work, so the release adds no further step.
    if (zoomTimer_.isActive()) {
        zoomTimer_.stop();
        return;
    }
    if (panning_) {
        panning_ = false;
        // Compares truncated image coordinates: an edge going from 10.2 to 10.8 counts as unmoved
        // and asks for no update.
        if (!(VisibleRectNow() == visibleAtPress_)) {
            window_->EmitDefferedUpdate(false);
            visibleAtPress_ = {};
        }
        UpdateCursor(1);
    } else if (!RectangleShown()) {
        ZoomOneStep(window_, e.point, !zoomOut_);
        UpdateCursor(1);
    } else {
        DRect r = rectangle_.GetScreenBounds();
        if (!r.isEmpty()) {
            const IRect image = window_->ImageRectToViewport(window_->GetImageRect());
            r = r.intersected(DRect(image.left, image.top, image.right, image.bottom));
            // Rounds outwards so that partly covered pixels stay in: 10.4 to 20.2 becomes 10 to
            // 21.
            const IRect v{int(std::floor(r.left)), int(std::floor(r.top)), int(std::ceil(r.right)),
                          int(std::ceil(r.bottom))};
            if (!v.isEmpty()) {
                window_->FitRect2Viewport(window_->ViewportRectToImage(v), true);
                window_->EmitDefferedUpdate(false);
            }
        }
        rectangle_.SetVisible(false);
    }
    HideSnapIndicator();
}

void ZoomTool::ZoomTick()
{
    if (!pressed_ || panning_ || RectangleShown() || !window_)
        return;
    // Each tick gets the zoom, pivot and point saved at the press, not the values left by the
    // previous tick.
    ContinuousZoomTick(window_, zoomOut_ ? -1 : 1, zoomAtPress_, pivotAtPress_, pointAtPress_);
}

void ZoomTool::OnWheel(const ToolEvent& e)
{
    if (!pressed_ || panning_ || !CanSnap())
        return;
    WheelAdjust(e.delta);
    bool ignored = false;
    // Replays a move at the same point so that the rectangle follows the changed snapping. The
    // move gets its own flag, and the wheel event is marked handled whatever OnMove does.
    OnMove(e.MoveAt(e.point, e.buttons, e.modifiers, &ignored));
    e.Handle();
}

void ZoomTool::OnKeyPress(const ToolEvent& e)
{
    if (e.autoRepeat)
        return;
    // Alt and Control exclude each other: whichever mode is active first blocks the other key.
    if (e.key == Qt::Key_Alt && !panning_ && !panRequested_) {
        e.Handle();
        zoomOut_ = true;
    } else if (e.key == Qt::Key_Control && !zoomOut_ && !zoomTimer_.isActive()) {
        e.Handle();
        panRequested_ = panning_ = true;
    } else if (e.key == Qt::Key_Escape && pressed_) {
        e.Handle();
        HideSnapIndicator();
        rectangle_.SetVisible(false);
        // With pressed_ cleared, the release that follows is ignored and neither steps nor fits
        // the view.
        pressed_ = false;
        zoomTimer_.stop();
    }
    if (e.Handled())
        UpdateCursor(1);
}

void ZoomTool::OnKeyRelease(const ToolEvent& e)
{
    if (e.autoRepeat)
        return;
    if (e.key == Qt::Key_Alt && zoomOut_) {
        e.Handle();
        zoomOut_ = false;
    } else if (e.key == Qt::Key_Control && (panRequested_ || panning_)) {
        e.Handle();
        panRequested_ = false;
        // If the button is still down, the pan goes on without Control until OnRelease ends it.
        if (!pressed_)
            panning_ = false;
    }
    if (e.Handled())
        UpdateCursor(1);
}

} // namespace Veltrin::DataView
