/*
 * Turns mouse input on one viewport into strokes, sent as signals in image coordinates:
 * key_pressed(true) opens a stroke, mouse_moved carries each segment from the last reported point
 * to the new one, and key_pressed(false) closes it. Alongside, it draws its own cursor, a cross
 * with up to two circles whose size follows the pen size and the zoom. Attach connects that cursor
 * to the viewport, and Detach removes it and closes a stroke still open.
 */
#include "dataview/PenTool.h"

#include "dataview/ImageWindow.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"
#include "gpu/Log.h"
#include "style/StyleServices.h"

#include <QCursor>
#include <algorithm>

namespace Veltrin::DataView {

namespace {

constexpr double kFullTurn = 6.2831854820251465;

QPointF q(const DPoint& p) { return {p.x, p.y}; }

} // namespace

// An index other than 1 becomes 0, the master viewport. Shape 1 is the cross, 2 the inner circle
// and 3 the outer one; the radius of 20 is a placeholder that UpdateDecoration replaces before it
// shows a circle.
PenTool::PenTool(int viewportIndex, QObject* parent) : QObject(parent), index_(viewportIndex == 1 ? 1 : 0)
{
    cursor_.Reset(9, true, 4, 1.0f);
    const DPoint cross[6] = {{-4, 0}, {0, 0}, {1, 0}, {5, 0}, {0, -4}, {0, 5}};
    cursor_.AddLines(cross, 6, false, 1);
    cursor_.AddPie({0, 0}, false, false, 2, 20, 1, 0, kFullTurn);
    cursor_.AddPie({0, 0}, false, false, 3, 20, 1, 0, kFullTurn);
    cursor_.UpdateBounds();
    cursor_.SetTransform(DAffineTransform());
    cursor_.SetVisible(false);
}

PenTool::~PenTool()
{
    if (GPU::FastViewport* v = View(); v && v->IsConnected(&cursor_))
        v->DisconnectDecoration(&cursor_);
}

GPU::FastViewport* PenTool::View() const
{
    if (!window_)
        return nullptr;
    return index_ == 1 ? window_->GetSlaveViewport() : window_->GetMasterViewport();
}

bool PenTool::HasImage() const
{
    GPU::FastViewport* v = View();
    return v && !v->GetImageSize().isEmpty();
}

// Callers must have checked View() first, as it is dereferenced here.
DPoint PenTool::ImagePoint(const QPoint& p) const { return View()->ViewportToImage({double(p.x()), double(p.y())}); }

int PenTool::SetSize(int size)
{
    // A size of 0 becomes 1. The value is kept even with no window, and Attach applies it later.
    size_ = std::clamp(size, 1, 5000);
    UpdateDecoration();
    return size_;
}

void PenTool::UpdateDecoration()
{
    if (!window_ || !View())
        return;
    cursor_.Invalidate();
    // The outlines and the cross grow with the interface scale, or they
    // thin out beside the texts at 200 %.
    const double scale = Style::styleScale();
    for (int id : {1, 2, 3})
        cursor_.SetShapeWidth(id, scale);
    const DPoint arms[6] = {{-4 * scale, 0}, {0, 0}, {scale, 0}, {5 * scale, 0}, {0, -4 * scale}, {0, 5 * scale}};
    cursor_.SetLines(1, arms, 6);
    const double zoom = window_->GetZoom();
    // The diameter on screen: size 40 at zoom 0.5 gives 20, so the outer circle gets radius 10 and
    // crossMode 0 hides the cross, being under 32. At zoom 0.2 it is 8, too small for a circle,
    // and the cross alone marks the spot whatever crossMode says.
    const double D = size_ * zoom;
    bool cross = true, inner = false;
    if (D >= 10) {
        cursor_.SetPie(3, {0, 0}, false, D / 2, 1, 0, kFullTurn);
        if (innerCircle) {
            // D - 4 keeps the inner circle at least 2 pixels inside the outer one. If d falls
            // below 10 it stays hidden and the cross remains.
            const double d = std::min(D - 4, zoom * double(float(size_) * innerRatio));
            if (d >= 10) {
                cursor_.SetPie(2, {0, 0}, false, d / 2, 1, 0, kFullTurn);
                inner = true;
                cross = crossMode == 0 ? d >= 32 : crossMode == 1;
            }
        } else {
            cross = crossMode == 0 ? D >= 32 : crossMode == 1;
        }
    }
    cursor_.SetShapeVisible(1, cross);
    cursor_.SetShapeVisible(2, inner);
    cursor_.SetShapeVisible(3, D >= 10);
    cursor_.Update();
}

void PenTool::MoveCursorTo(const QPoint& p)
{
    DAffineTransform t;
    t.m31 = p.x();
    t.m32 = p.y();
    cursor_.SetTransform(t);
}

void PenTool::Attach(ImageWindow* window)
{
    AbstractTool::Attach(window);
    UpdateDecoration();
    if (GPU::FastViewport* v = View()) {
        v->ConnectDecoration(&cursor_, 1, nullptr);
        const QPoint p = v->MapFromGlobal(QCursor::pos());
        // Shows the cursor at once if the pointer is already inside, without waiting for a first
        // move.
        if (v->GetViewportRect().contains(p)) {
            MoveCursorTo(p);
            UpdateCursor(1);
        } else {
            UpdateCursor(2);
        }
    }
    drawing_ = false;
    hasPreviousEnd_ = false;
}

void PenTool::Detach()
{
    UpdateCursor(2);
    if (GPU::FastViewport* v = View(); v && v->IsConnected(&cursor_))
        v->DisconnectDecoration(&cursor_);
    if (drawing_) {
        // The owner always sees a closed stroke.
        drawing_ = false;
        emit key_pressed(false, q(lastImage_));
    }
    AbstractTool::Detach();
}

// State 2 hides the pen cursor and restores the widget's own; 0 and 1 show it, 0 only while the
// tool is active and after refreshing the shapes.
void PenTool::UpdateCursor(int state)
{
    if (state == 0 && !IsActive())
        return;
    if (!window_ || !window_->GetGPUWidget())
        return;
    GPU::GPUWidget* gpu = window_->GetGPUWidget();
    GPU::FastViewport* v = View();
    if (v && state != 2) {
        // During a stroke the pointer may leave the viewport and the pen cursor still shows.
        if (!drawing_ && !v->GetViewportRect().contains(v->MapFromGlobal(QCursor::pos())))
            return;
        if (state == 0)
            UpdateDecoration();
        gpu->SetViewCursorVisible();
        cursor_.SetVisible(true);
    } else {
        cursor_.SetVisible(false);
        gpu->RestoreCursor();
    }
    qCDebug(GPU::DvLogCategory) << "UpdateCursor: leave\n";
}

void PenTool::OnImageZoomed(double) { UpdateDecoration(); }

void PenTool::OnPress(const ToolEvent& e)
{
    if (!View())
        return;
    if (e.button != Qt::LeftButton) {
        if (drawing_)
            e.Handle();
        return;
    }
    if (!HasImage())
        return;
    drawing_ = true;
    e.Handle();
    lastPoint_ = e.point;
    const DPoint P = ImagePoint(e.point);
    lastImage_ = P;
    // Shift joins strokes with a straight line: after an end at (10, 10), a press at (50, 10)
    // opens the stroke at the old end and sends one segment to the new point. At the very same
    // point it is an ordinary press.
    if ((e.modifiers & Qt::ShiftModifier) && hasPreviousEnd_ && !(P == previousEnd_)) {
        emit key_pressed(true, q(previousEnd_));
        emit mouse_moved(q(previousEnd_), q(P));
        return;
    }
    emit key_pressed(true, q(P));
}

void PenTool::OnMove(const ToolEvent& e)
{
    if (!View())
        return;
    MoveCursorTo(e.point);
    if (!drawing_ || !HasImage())
        return;
    const int dx = e.point.x() - lastPoint_.x(), dy = e.point.y() - lastPoint_.y();
    // Compares squared distances from the last reported point. With minimumMove 3, a step of (2,
    // 2) gives 8 and waits, while (3, 1) gives 10 and is sent. lastPoint_ stays put meanwhile, so
    // slow movement adds up.
    if (dx * dx + dy * dy <= minimumMove * minimumMove)
        return;
    e.Handle();
    lastPoint_ = e.point;
    const DPoint P = ImagePoint(e.point);
    emit mouse_moved(q(lastImage_), q(P));
    lastImage_ = P;
}

void PenTool::OnRelease(const ToolEvent& e)
{
    if (!View())
        return;
    if (e.button != Qt::LeftButton) {
        if (drawing_)
            e.Handle();
        return;
    }
    if (!drawing_ || !HasImage())
        return;
    drawing_ = false;
    e.Handle();
    const DPoint P = ImagePoint(e.point);
    previousEnd_ = P;
    hasPreviousEnd_ = true;
    // Ignores minimumMove, so the stroke reaches the exact release point even when the last small
    // steps were held back.
    if (!(P == lastImage_))
        emit mouse_moved(q(lastImage_), q(P));
    lastImage_ = P;
    emit key_pressed(false, q(P));
}

} // namespace Veltrin::DataView
