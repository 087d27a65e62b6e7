/*
 * Pans the image by dragging and, while Ctrl or Alt is held, zooms in or out around the pressed
 * point. OnPress records the starting pivot, and the later steps compute from that record, not
 * from the previous step. In zoom mode a short click gives one ladder step on release, while a
 * longer hold starts a timer that zooms continuously. The fields zoomMode_ and pressed_ decide
 * which path an event takes.
 */
#include "dataview/MoveTool.h"

#include "dataview/ImageWindow.h"
#include "dataview/ZoomLadder.h"
#include "datastorage/QImageConversion.h"
#include "gpu/GPUWidget.h"
#include "gpu/Log.h"

#include <cmath>

namespace Veltrin::DataView {

namespace {

// Drops fractions, so OnRelease compares visible areas by whole image pixels.
IRect truncated(const DRect& r) { return {int(r.left), int(r.top), int(r.right), int(r.bottom)}; }

} // namespace

bool ZoomOneStep(ImageWindow* window, const QPoint& p, bool zoomIn)
{
    const double z = window->GetZoom();
    const double next = zoomIn ? NextZoomStep(z) : PrevZoomStep(z);
    if (next == z)
        return false;
    // The image point under the cursor must be read before the zoom changes, as the mapping
    // depends on it.
    const DPoint at = window->ViewportToImage({double(p.x()), double(p.y())});
    window->SetImagePivotZoom(PivotKeepingPoint(window->GetImagePivot(), at, z, next), next, true);
    window->EmitDefferedUpdate(false);
    return true;
}

// Each tick moves the slider position by 0.002, or 0.05 per second at the 40 ms interval. The
// pivot is derived from the values at the press, so rounding errors do not build up over a long
// hold.
void ContinuousZoomTick(ImageWindow* window, int direction, double zoomAtPress, const DPoint& pivotAtPress,
                        const DPoint& pointAtPress)
{
    const double z = window->GetZoom();
    const double next = SliderPosToZoom(ZoomToSliderPos(z) + 0.002 * direction);
    if (next == z)
        return;
    window->SetImagePivotZoom(PivotKeepingPoint(pivotAtPress, pointAtPress, zoomAtPress, next), next, true);
}

ViewToolCursors::ViewToolCursors()
    : handOpen(DataStorage::loadCursor("HandOpen.png", -1, -1)),
      handClose(DataStorage::loadCursor("HandClose.png", -1, -1)),
      zoomNone(DataStorage::loadCursor("ZoomNone.png", 6, 6)), zoomIn(DataStorage::loadCursor("ZoomIn.png", 6, 6)),
      zoomOut(DataStorage::loadCursor("ZoomOut.png", 6, 6))
{}

MoveTool::MoveTool(QObject* parent) : QObject(parent)
{
    zoomTimer_.setInterval(40);
    zoomTimer_.setTimerType(Qt::PreciseTimer);
    connect(&zoomTimer_, &QTimer::timeout, this, &MoveTool::ZoomTick);
}

MoveTool::~MoveTool() = default;

void MoveTool::Attach(ImageWindow* window)
{
    AbstractTool::Attach(window);
    UpdateCursor(0);
}

void MoveTool::Detach()
{
    zoomMode_ = 0;
    pressed_ = false;
    zoomTimer_.stop();
    AbstractTool::Detach();
}

void MoveTool::UpdateCursor(int state)
{
    GPU::GPUWidget* gpu = CursorWidget(state);
    if (!gpu)
        return;
    const double z = window_->GetZoom();
    // At the end of the zoom range the cursor shows that no further step is possible, which is why
    // OnImageZoomed refreshes it in zoom mode.
    if (zoomMode_ > 0)
        gpu->SetCursor(z >= ZoomMaximum() ? cursors_.zoomNone : cursors_.zoomIn);
    else if (zoomMode_ < 0)
        gpu->SetCursor(z <= ZoomMinimum() ? cursors_.zoomNone : cursors_.zoomOut);
    else
        gpu->SetCursor(pressed_ ? cursors_.handClose : cursors_.handOpen);
}

void MoveTool::OnImageZoomed(double)
{
    if (zoomMode_ != 0)
        UpdateCursor(0);
}

IRect MoveTool::VisibleRectNow() const { return window_ ? truncated(window_->VisibleImageRect(true)) : IRect{}; }

void MoveTool::OnPress(const ToolEvent& e)
{
    qCDebug(GPU::DvLogCategory) << "OnMousePress() enter\n";
    if (e.button != Qt::LeftButton || !window_ || !window_->IsViewportReady())
        return;
    e.Handle();
    pressed_ = true;
    last_ = e.point;
    if (zoomMode_ != 0) {
        zoomAtPress_ = window_->GetZoom();
        zoomPivotAtPress_ = window_->GetImagePivot();
        pointAtPress_ = window_->ViewportToImage({double(e.point.x()), double(e.point.y())});
        // Half a second separates a click from a hold. The state is checked again because the
        // button or key may have been released meanwhile.
        QTimer::singleShot(500, Qt::PreciseTimer, this, [this] {
            if (pressed_ && zoomMode_ != 0)
                zoomTimer_.start();
        });
        return;
    }
    anchor_ = e.point;
    pivotAtPress_ = window_->GetImagePivot();
    visibleAtPress_ = VisibleRectNow();
    UpdateCursor(1);
}

void MoveTool::OnMove(const ToolEvent& e)
{
    if (!pressed_ || !window_ || zoomMode_ != 0 || e.point == last_)
        return;
    e.Handle();
    const DPoint k = window_->GetImageScale();
    // The screen distance is divided by the scale: dragging 50 pixels left at scale 2 moves the
    // pivot 25 image pixels right, so the image follows the cursor.
    window_->SetImagePivot(
        {pivotAtPress_.x + (anchor_.x() - e.point.x()) / k.x, pivotAtPress_.y + (anchor_.y() - e.point.y()) / k.y});
    last_ = e.point;
}

void MoveTool::OnRelease(const ToolEvent& e)
{
    if (e.button != Qt::LeftButton || !pressed_ || !window_)
        return;
    if (zoomMode_ == 0) {
        // Catches up when the release comes at a point no move reported. This must run before
        // pressed_ is cleared, since OnMove ignores moves without a press; the left button is
        // added back to make it look like a drag.
        if (e.point != last_)
            OnMove(e.MoveAt(e.point, e.buttons | Qt::LeftButton, e.modifiers, e.handled));
        pressed_ = false;
        e.Handle();
        zoomTimer_.stop();
        // A click without a visible pan requests no update.
        if (!(VisibleRectNow() == visibleAtPress_)) {
            window_->EmitDefferedUpdate(false);
            visibleAtPress_ = {};
        }
        UpdateCursor(1);
        return;
    }
    pressed_ = false;
    e.Handle();
    // A running timer means the hold has already zoomed, so the single step is left out.
    if (zoomTimer_.isActive())
        zoomTimer_.stop();
    else
        ZoomOneStep(window_, e.point, zoomMode_ > 0);
    UpdateCursor(1);
}

void MoveTool::ZoomTick()
{
    if (!pressed_ || zoomMode_ == 0 || !window_)
        return;
    ContinuousZoomTick(window_, zoomMode_, zoomAtPress_, zoomPivotAtPress_, pointAtPress_);
}

void MoveTool::OnWheel(const ToolEvent& e)
{
    if (pressed_)
        e.Handle();
}

void MoveTool::OnKeyPress(const ToolEvent& e)
{
    if (e.autoRepeat)
        return;
    // Escape ends the drag or zoom but keeps the view as it is now. With pressed_ cleared, the
    // later button release is ignored.
    if (e.key == Qt::Key_Escape) {
        e.Handle();
        zoomMode_ = 0;
        pressed_ = false;
        zoomTimer_.stop();
        // Ctrl and Alt count only while no button is down, so a pan cannot turn into a zoom
        // halfway.
        UpdateCursor(1);
    } else if ((e.key == Qt::Key_Control || e.key == Qt::Key_Alt) && !pressed_ && zoomMode_ == 0) {
        e.Handle();
        zoomMode_ = e.key == Qt::Key_Control ? 1 : -1;
        UpdateCursor(1);
    }
}

void MoveTool::OnKeyRelease(const ToolEvent& e)
{
    if (e.autoRepeat)
        return;
    if (e.key == Qt::Key_Escape) {
        e.Handle();
    } else if ((e.key == Qt::Key_Control || e.key == Qt::Key_Alt) && zoomMode_ != 0) {
        // Releasing either key ends zoom mode, whichever of them started it.
        e.Handle();
        zoomMode_ = 0;
        zoomTimer_.stop();
        UpdateCursor(1);
    }
}

} // namespace Veltrin::DataView
