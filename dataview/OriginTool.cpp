/*
 * Press, move and release make up one drag: the press resets the crosshair, each move turns the
 * pointer into an image point through Target and redraws the lines and the panel, and the release
 * hands the rounded point to the Guidelines model. Wheel and key events during a drag replay the
 * last pointer position through OnMove. There is one crosshair decoration for both viewports, so
 * MoveOverlay carries it to the current one and connected_ remembers where it is, with 2 for
 * nowhere.
 */
#include "dataview/OriginTool.h"

#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/MouseInfoPanel.h"
#include "gpu/FastViewport.h"

#include <QLabel>
#include <cmath>

namespace Veltrin::DataView {

SetOriginTool::SetOriginTool(Guidelines* model) : model_(model)
{
    // Lines that invert the picture below them.
    overlay_.Reset(9, false, 4, 1.0f);
    overlay_.AddLine(true, 1, 0, 0, 0, 0);
    overlay_.AddLine(true, 2, 0, 0, 0, 0);
    overlay_.UpdateBounds();
}

SetOriginTool::~SetOriginTool()
{
    // The viewport was given the address of overlay_, a member, so the link has to go before the
    // member does.
    if (connected_ != 2 && window_)
        if (GPU::FastViewport* v = window_->GetViewport(connected_))
            v->DisconnectDecoration(&overlay_);
}

void SetOriginTool::MoveOverlay()
{
    if (!window_)
        return;
    const int index = window_->GetCurrentViewportIndex();
    if (index == connected_)
        return;
    if (connected_ != 2)
        if (GPU::FastViewport* old = window_->GetViewport(connected_))
            old->DisconnectDecoration(&overlay_);
    // Stored along with the new connection, so that a later call for the same index returns early
    // and does not connect the overlay twice.
    connected_ = index;
    if (GPU::FastViewport* v = window_->GetViewport(index))
        v->ConnectDecoration(&overlay_, 1, nullptr);
}

void SetOriginTool::Attach(ImageWindow* window)
{
    AbstractTool::Attach(window);
    // The base Attach goes first because MoveOverlay gives up while window_ is null.
    MoveOverlay();
}

void SetOriginTool::Detach()
{
    if (MouseInfoPanel* panel = model_->GetInfoPanel(false))
        panel->SetContent(nullptr);
    if (connected_ != 2 && window_)
        if (GPU::FastViewport* v = window_->GetViewport(connected_))
            v->DisconnectDecoration(&overlay_);
    // With 2 stored, the destructor does not disconnect a second time, and a new Attach connects
    // again even if the index is the same as before.
    connected_ = 2;
    dragging_ = false;
    AbstractTool::Detach();
}

DPoint SetOriginTool::Target(QPoint& point, Qt::KeyboardModifiers modifiers)
{
    GPU::FastViewport* v = window_->GetCurrentViewport();
    const DPoint at = v->ViewportToImage({double(point.x()), double(point.y())});
    DPoint q = at;
    if (modifiers & Qt::ControlModifier) {
        // Cuts towards zero: 37.8 becomes 30 and -37.8 becomes -30. Control takes precedence over
        // Alt and bypasses Snap.
        q = {std::trunc(q.x / 10) * 10, std::trunc(q.y / 10) * 10};
    } else if (!(modifiers & Qt::AltModifier) && CanSnap()) {
        const DPoint d = Snap(q, SnapMask());
        q = {q.x + d.x, q.y + d.y};
    }
    // The caller's point is rewritten only if q moved, so an unsnapped pointer keeps its exact
    // pixel and a snapped one puts the crosshair on the snapped place.
    if (q.x != at.x || q.y != at.y) {
        const DPoint p = v->ImageToViewport(q);
        point = QPoint(int(std::lround(p.x)), int(std::lround(p.y)));
    }
    return q;
}

void SetOriginTool::OnPress(const ToolEvent& e)
{
    if (e.button != Qt::LeftButton || !window_ || !window_->GetCurrentViewport())
        return;
    dragging_ = true;
    e.Handle();
    MoveOverlay();
    overlay_.SetLine(1, 0, 0, 0, 0);
    overlay_.SetLine(2, 0, 0, 0, 0);
    overlay_.SetVisible(true);
    overlay_.Update();
    ResetSnap();
}

void SetOriginTool::OnMove(const ToolEvent& e)
{
    if (!window_ || !window_->GetCurrentViewport())
        return;
    e.Handle();
    // Keeps the raw pointer, not the snapped p, so a replay after a wheel or modifier change
    // starts from the real position.
    last_ = e.point;
    QPoint p = e.point;
    const DPoint q = Target(p, e.modifiers);
    MoveOverlay();
    GPU::FastViewport* v = window_->GetCurrentViewport();
    const ISize size = v->GetSize();
    overlay_.Invalidate();
    overlay_.SetLine(1, p.x(), 0, p.x(), size.height);
    overlay_.SetLine(2, 0, p.y(), size.width, p.y());
    overlay_.Update();
    MouseInfoPanel* panel = model_->GetInfoPanel(true);
    if (!panel)
        return;
    const ISize image = v->GetImageSize();
    auto* label = new QLabel(InfoPanelPoint(*panel, q.x, q.y, image.width, image.height));
    panel->SetContent(label);
    // The panel is placed in GPU-widget coordinates.
    const IRect& r = v->ViewportRect();
    panel->ShowAt(p + QPoint(r.left, r.top), -10);
}

void SetOriginTool::OnRelease(const ToolEvent& e)
{
    if (e.button != Qt::LeftButton || !dragging_ || !window_ || !window_->GetCurrentViewport())
        return;
    if (MouseInfoPanel* panel = model_->GetInfoPanel(false))
        panel->SetContent(nullptr);
    dragging_ = false;
    e.Handle();
    QPoint p = e.point;
    const DPoint q = Target(p, e.modifiers);
    const ISize size = window_->GetCurrentViewport()->GetSize();
    // Target has already moved p, so a point snapped past the edge is dropped as well. With a
    // width of 800, x may be 0 to 799.
    if (p.x() >= 0 && p.x() < size.width && p.y() >= 0 && p.y() < size.height) {
        const IPoint origin{int(std::trunc(q.x + 0.5)), int(std::trunc(q.y + 0.5))};
        if (!(origin == model_->Origin())) {
            model_->SetOrigin(origin);
            model_->RepaintRulers(true);
            model_->Update(false, true, false, false);
        }
    }
    overlay_.SetLine(1, 0, 0, 0, 0);
    overlay_.SetLine(2, 0, 0, 0, 0);
    overlay_.Update();
    HideSnapIndicator();
    window_->SetTemporaryTool(nullptr);
}

void SetOriginTool::OnWheel(const ToolEvent& e)
{
    if (!dragging_)
        return;
    WheelAdjust(e.delta);
    OnMove(e.MoveAt(last_, e.buttons, e.modifiers, e.handled));
    e.Handle();
}

void SetOriginTool::OnKeyPress(const ToolEvent& e)
{
    if (!dragging_)
        return;
    if (e.key == Qt::Key_Shift)
        HideSnapIndicator();
    OnMove(e.MoveAt(last_, Qt::LeftButton, e.modifiers, e.handled));
    e.Handle();
}

void SetOriginTool::OnKeyRelease(const ToolEvent& e)
{
    if (!dragging_)
        return;
    if (e.key == Qt::Key_Shift)
        ResetSnap();
    OnMove(e.MoveAt(last_, Qt::LeftButton, e.modifiers, e.handled));
    e.Handle();
}

} // namespace Veltrin::DataView
