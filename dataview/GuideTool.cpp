/*
 * Drags a new guide over the image and adds it to the window's Guidelines on release. A press
 * fixes the starting guide press_ and its viewport pixel anchor_; moves go through DragUpdate,
 * which sets current_ from the pointer's distance to the anchor and redraws line_, a decoration
 * lent to the viewport. Release makes a last move and calls Finish, while Escape or a detach in
 * mid-drag ends in Cancel. The wheel, the Alt key and the edge timer redo the move without the
 * mouse having moved.
 */
#include "dataview/GuideTool.h"

#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/MouseInfoPanel.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QTimerEvent>
#include <cmath>

namespace Veltrin::DataView {

namespace {

constexpr double kEps = 1e-6;

bool near(double a, double b) { return std::fabs(a - b) <= kEps; }
// Either sign counts, so -90 is vertical too; an angle that passes neither test moves on both
// axes.
bool isVertical(float angle) { return near(std::fabs(angle), 90); }
bool isHorizontal(float angle) { return near(std::fabs(angle), 0) || near(std::fabs(angle), 180); }
double roundHalfAway(double v) { return std::round(v); }

} // namespace

GuideTool::GuideTool(int mode, QObject* parent) : QObject(parent), mode_(mode), pending_(mode)
{
    line_.Reset(2, false, 4, 1.0f);
    line_.AddLine(true, 1, 0, 0, 0, 0);
    line_.UpdateBounds();
}

GuideTool::~GuideTool()
{
    edgeTimer_.stop();
    // The viewport was given the address of line_, a member, so it has to let go before the tool
    // is destroyed.
    if (viewport_)
        viewport_->DisconnectDecoration(&line_);
}

Guidelines* GuideTool::Model() const { return window_ ? window_->GetGuidelines() : nullptr; }

void GuideTool::Attach(ImageWindow* window)
{
    AbstractTool::Attach(window);
    viewport_ = GetViewport();
    if (!viewport_)
        return;
    if (Guidelines* model = Model()) {
        const GuideStyle style = model->GetGuideStyle();
        line_.SetShapeColor(1, style.color);
        line_.SetShapePattern(1, style.pattern);
    }
    viewport_->ConnectDecoration(&line_, 1, nullptr);
}

void GuideTool::Detach()
{
    if (dragging_) {
        bool handled = false;
        // Sent as a key so that the drag ends in Cancel while window and viewport are still set;
        // no guide is added.
        KeyPress(Qt::Key_Escape, Qt::NoModifier, false, &handled, 0);
    }
    if (Guidelines* model = Model())
        if (MouseInfoPanel* panel = model->GetInfoPanel(false))
            panel->SetContent(nullptr);
    EdgeScrollSetActive(this, false);
    if (viewport_)
        viewport_->DisconnectDecoration(&line_);
    viewport_ = nullptr;
    AbstractTool::Detach();
}

void GuideTool::UpdateCursor(int state)
{
    // Called only for its side effect, the restoring of the saved cursor; the other states do
    // nothing here.
    if (state == 2)
        CursorWidget(2);
}

int GuideTool::SnapMask()
{
    // A dragged guide adds one bit to the common 0xF7: 0x200 when vertical, 0x100 when horizontal.
    // CanSnap asks with this same mask.
    if (dragging_) {
        if (isVertical(current_.angle))
            return 0x2F7;
        if (isHorizontal(current_.angle))
            return 0x1F7;
    }
    return 0xF7;
}

void GuideTool::OnPress(const ToolEvent& e)
{
    Guidelines* model = Model();
    if (e.button != Qt::LeftButton || !viewport_ || !model)
        return;
    if (model->IsLocked()) {
        model->CheckEditable(window_);
        e.Handle();
        return;
    }
    const DPoint I = viewport_->ViewportToImage({double(e.point.x()), double(e.point.y())});
    const ISize S = viewport_->GetImageSize();
    const int orientation = model->GetNewGuideOrientation();
    // On its free axis the guide's point is the middle of the image: at 800 x 600, a press at x =
    // 120.4 gives (120, 300) at 90 degrees.
    if (orientation == 1)
        press_ = Guide(roundHalfAway(I.x), S.height * 0.5, 90);
    else if (orientation == 0)
        press_ = Guide(S.width * 0.5, roundHalfAway(I.y), 0);
    e.Handle();
    dragging_ = true;
    const DPoint a = viewport_->ImageToViewport({press_.x, press_.y});
    // The anchor is the pixel of the guide's own point, not of the mouse, so adding the pointer's
    // distance from it brings the guide to the pointer.
    anchor_ = QPoint(int(std::trunc(a.x)), int(std::trunc(a.y)));
    armed_ = false;
    current_ = press_;
    active_ = 0;
    ResetSnap();
}

void GuideTool::OnMove(const ToolEvent& e)
{
    if (!dragging_ || e.buttons != Qt::LeftButton || !viewport_)
        return;
    e.Handle();
    if (active_ == 0)
        active_ = pending_;
    DragUpdate(e.point, e.modifiers);
    // Edge scrolling waits until the pointer has been inside the viewport once; a drag that begins
    // outside would otherwise scroll the view at once.
    if (!armed_) {
        const ISize size = viewport_->GetSize();
        armed_ = e.point.x() >= 0 && e.point.x() < size.width && e.point.y() >= 0 && e.point.y() < size.height;
    }
    if (armed_)
        EdgeScrollUpdate(this, window_, e.point);
}

void GuideTool::DragUpdate(const QPoint& point, Qt::KeyboardModifiers M)
{
    Guidelines* model = Model();
    if (!viewport_ || !model || point == anchor_)
        return;
    DPoint P{double(point.x()), double(point.y())};
    // Shift with Alt takes the pointer as it is, even with Control. Otherwise Control cuts the
    // image position to tens (127.8 becomes 120, -7 becomes 0), and without Control or Alt the
    // point may snap. P is mapped back so that guide and panel use the same place.
    if (!((M & Qt::ShiftModifier) && (M & Qt::AltModifier))) {
        DPoint I = viewport_->ViewportToImage(P);
        if (M & Qt::ControlModifier) {
            I = {std::trunc(I.x / 10) * 10, std::trunc(I.y / 10) * 10};
            P = viewport_->ImageToViewport(I);
        } else if (!(M & Qt::AltModifier) && CanSnap()) {
            const DPoint d = Snap(I, SnapMask());
            P = viewport_->ImageToViewport({I.x + d.x, I.y + d.y});
        }
    }
    const DPoint A = viewport_->ViewportToImage({double(anchor_.x()), double(anchor_.y())});
    const DPoint B = viewport_->ViewportToImage(P);
    const ISize size = viewport_->GetSize();
    const DRect R = viewport_->ViewportRectToImage({0, 0, double(size.width), double(size.height)});
    if (isVertical(current_.angle)) {
        // The distance is added to press_, not to the last position, so no error builds up from
        // move to move: pressed at 120, with A.x 120 and B.x 150, the guide goes to 150.
        current_.x = press_.x + (B.x - A.x);
    } else if (isHorizontal(current_.angle)) {
        current_.y = press_.y + (B.y - A.y);
    } else {
        current_.x = press_.x + (B.x - A.x);
        current_.y = press_.y + (B.y - A.y);
    }
    current_.segment = GuideSegment(current_, R);
    const DPoint p1 = viewport_->ImageToViewport({current_.segment.x1, current_.segment.y1});
    const DPoint p2 = viewport_->ImageToViewport({current_.segment.x2, current_.segment.y2});
    line_.Invalidate();
    line_.SetLine(1, p1.x, p1.y, p2.x, p2.y);
    line_.Update();
    line_.SetVisible(true);

    MouseInfoPanel* panel = model->GetInfoPanel(true);
    if (!panel)
        return;
    const ISize image = viewport_->GetImageSize();
    QString text;
    if (isVertical(current_.angle))
        text = QStringLiteral("%1: %2").arg(QStringLiteral("X"), InfoPanelValue(*panel, 0, B.x, image.width));
    else if (isHorizontal(current_.angle))
        text = QStringLiteral("%1: %2").arg(QStringLiteral("Y"), InfoPanelValue(*panel, 1, B.y, image.height));
    else
        text = InfoPanelPoint(*panel, B.x, B.y, image.width, image.height);
    panel->Label()->setText(text);
    panel->Label()->adjustSize();
    const IRect& r = viewport_->ViewportRect();
    panel->ShowAt(QPoint(int(roundHalfAway(P.x)) + r.left, int(roundHalfAway(P.y)) + r.top), -10);
}

void GuideTool::OnRelease(const ToolEvent& e)
{
    if (e.button != Qt::LeftButton || !dragging_)
        return;
    // On release the left button is no longer among e.buttons, so it is passed explicitly, or
    // OnMove would ignore the call. A click that never left the anchor skips this.
    if (e.point != anchor_ || active_ != 0) {
        bool moved = false;
        OnMove(e.MoveAt(e.point, Qt::LeftButton, e.modifiers, &moved));
    }
    Guidelines* model = Model();
    if (model)
        HideIfVisible(model->GetInfoPanel(false));
    // Cleared before Finish gives up the temporary tool: a Detach coming from there must not find
    // a drag and send Escape.
    dragging_ = false;
    e.Handle();
    EdgeScrollSetActive(this, false);
    Finish();
}

void GuideTool::Finish()
{
    Guidelines* model = Model();
    if (!model)
        return;
    // Rounded before the comparisons, so a guide that ends at 120.4 after starting at 120 counts
    // as unchanged and is not added.
    current_.x = roundHalfAway(current_.x);
    current_.y = roundHalfAway(current_.y);
    QString name;
    const bool unchanged =
        near(current_.x, press_.x) && near(current_.y, press_.y) && near(current_.angle, press_.angle);
    const DSegment& s = current_.segment;
    // A segment shrunk to one point marks a guide off the visible area; dropped there, it is not
    // added.
    const bool outside = near(s.x1, s.x2) && near(s.y1, s.y2);
    if (!unchanged && !outside) {
        bool exists = false;
        for (const Guide& g : model->GetGuides())
            exists |= near(g.x, current_.x) && near(g.y, current_.y) && near(g.angle, current_.angle);
        if (!exists) {
            model->GetGuides().push_back(current_);
            name = QString::fromLatin1(kNewGuidesStep);
            if (!model->GuidesVisible()) {
                model->SetGuidesVisible(true);
                if (window_)
                    window_->EmitInternalAssistantChanged();
            }
        }
    }
    // The name doubles as the sign that a guide was added.
    if (!name.isEmpty()) {
        model->GuidesChanged(true);
        CommitGuides(name);
    }
    active_ = 0;
    model->HideSnapIndicator();
    line_.SetVisible(false);
    line_.Update();
    if (window_)
        window_->SetTemporaryTool(nullptr);
}

void GuideTool::Cancel()
{
    Guidelines* model = Model();
    if (model)
        HideIfVisible(model->GetInfoPanel(false));
    dragging_ = false;
    active_ = 0;
    EdgeScrollSetActive(this, false);
    if (model)
        model->HideSnapIndicator();
    line_.SetVisible(false);
    line_.Update();
    if (window_)
        window_->SetTemporaryTool(nullptr);
}

void GuideTool::OnWheel(const ToolEvent& e)
{
    if (!dragging_ || !CanSnap())
        return;
    // Only the stored adjustment changes here; the move to the same point makes Snap apply it.
    WheelAdjust(e.delta);
    bool moved = false;
    OnMove(e.MoveAt(e.point, e.buttons, e.modifiers, &moved));
    e.Handle();
}

void GuideTool::OnKeyPress(const ToolEvent& e)
{
    if (!dragging_)
        return;
    e.Handle();
    if (e.key == Qt::Key_Escape) {
        Cancel();
    } else if (e.key == Qt::Key_Alt && viewport_) {
        HideSnapIndicator();
        bool moved = false;
        // Key events carry no position, so the cursor is asked. Alt is added by hand, whether or
        // not the event's modifiers already count it, and turns snapping off.
        OnMove(e.MoveAt(viewport_->MapFromGlobal(QCursor::pos()), Qt::LeftButton, e.modifiers | Qt::AltModifier,
                        &moved));
    }
}

void GuideTool::OnKeyRelease(const ToolEvent& e)
{
    if (!dragging_)
        return;
    e.Handle();
    if (e.key == Qt::Key_Alt && viewport_) {
        // Forgets the wheel adjustment too, so snapping resumes on the target itself.
        ResetSnap();
        bool moved = false;
        OnMove(e.MoveAt(viewport_->MapFromGlobal(QCursor::pos()), Qt::LeftButton, e.modifiers & ~Qt::AltModifier,
                        &moved));
    }
}

void GuideTool::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != EdgeScrollTimerId())
        return QObject::timerEvent(event);
    const DPoint v = EdgeScrollVelocity();
    if (std::fabs(v.x) <= kEps && std::fabs(v.y) <= kEps) {
        EdgeScrollSetActive(this, false);
        return;
    }
    // Scrolling shifts the image by -v in the viewport, and the anchor must stay on its image
    // point: with v = (10, 0) it goes from x = 200 to 190. This comes before the tick, whose
    // callback reads the anchor.
    anchor_ -= QPoint(int(roundHalfAway(v.x)), int(roundHalfAway(v.y)));
    EdgeScrollTick(window_, [this] {
        // The view scrolls on while the mouse rests, so pointer and modifiers are asked for
        // instead of taken from an event.
        if (viewport_)
            DragUpdate(viewport_->MapFromGlobal(QCursor::pos()), QGuiApplication::queryKeyboardModifiers());
    });
}

} // namespace Veltrin::DataView
