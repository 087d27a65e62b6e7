/*
 * Moves a preview rectangle by mouse and keeps its two decorations, in the viewport and on the
 * navigator, lined up with it. Mouse handlers change rect_ through DragTo; Announce compares it
 * with announced_ and reports only a box that really moved. The shapes are stored relative to the
 * box's corner, so moving, zooming or scrolling needs just a new transform from Place, while
 * SetRect and SetPlane rebuild size and content. dragState_ is 0 when idle, 1 after a left press
 * in the box and 2 once a drag is under way.
 */
#include "dataview/PreviewRectTool.h"

#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/QImageConversion.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"
#include "gpu/Log.h"

#include <QApplication>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>

namespace Veltrin::DataView {

namespace {

// The far edges are exclusive, as in rect_: a box from 10 to 20 contains 10 but not 20.
bool contains(const IRect& r, const IPoint& p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

QRect toQRect(const IRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// Shifts a box so that it lies inside 0..size; one larger than the image
// ends flush with the right or bottom edge.
int keepInside(int low, int high, int size)
{
    // The far edge is tested after the near one and wins. 90..110 in a size of 100 gives -10;
    // -5..95 in a size of 80 first gives 5, then -15, which leaves the box at -20..80.
    int shift = 0;
    if (low < 0)
        shift = -low;
    if (high + shift > size)
        shift = size - high;
    return shift;
}

} // namespace

PreviewRectTool::PreviewRectTool(int viewportIndex, QObject* parent)
    : QObject(parent), index_(viewportIndex == 1 ? 1 : 0),
      dragCursor_(DataStorage::loadCursor("move_select_16x16.png", 1, 1))
{
    // The shapes start empty under the numbers 2 (preview image), 1 (outline) and 3 (corner
    // brackets). SetRect, SetPlane and the mouse handlers address them by these numbers, so a
    // change here must be made there too.
    box_.Reset(2, true, 2, 1.0f);
    box_.SetColor(Qt::white);
    box_.AddImage(DataStorage::PixelPlane(), IRect{}, {0, 0}, false, 2);
    box_.SetMode(8);
    box_.AddArea(false, true, 1, 0, 0, 0, 0);
    box_.SetMode(9);
    box_.AddLines(nullptr, 0, true, 3);
    box_.UpdateBounds();
    box_.SetVisible(false);
    navMark_.Reset(2, true, 2, 1.0f);
    navMark_.SetColor(Qt::white);
    navMark_.SetPattern(0x13333);
    navMark_.AddArea(false, true, 1, 0, 0, 0, 0);
    navMark_.UpdateBounds();
    navMark_.SetVisible(false);
}

PreviewRectTool::~PreviewRectTool()
{
    // The viewports were given the addresses of member decorations, which must be taken out before
    // the members are destroyed.
    if (GPU::FastViewport* v = View(); v && v->IsConnected(&box_))
        v->DisconnectDecoration(&box_);
    if (GPU::FastViewport* n = NavigatorView(); n && n->IsConnected(&navMark_))
        n->DisconnectDecoration(&navMark_);
}

GPU::FastViewport* PreviewRectTool::View() const
{
    if (!window_)
        return nullptr;
    return index_ == 1 ? window_->GetSlaveViewport() : window_->GetMasterViewport();
}

GPU::FastViewport* PreviewRectTool::NavigatorView() const { return navigator_ ? navigator_->GetViewport() : nullptr; }

bool PreviewRectTool::HasImage() const
{
    GPU::FastViewport* v = View();
    return v && !v->GetImageSize().isEmpty();
}

// Gate of the four mouse handlers: once it holds, they use View() without a null check.
bool PreviewRectTool::Ready() const { return shown_ && !rect_.isEmpty() && window_ && View() && HasImage(); }

void PreviewRectTool::Place(GPU::Decoration& deco, GPU::FastViewport* viewport, DPoint factor)
{
    if (!viewport || viewport->GetImageSize().isEmpty() || rect_.isEmpty())
        return;
    // Box coordinates are scaled by s, then shifted by the image origin plus the box's corner.
    // With a viewport scale of 2 and a factor of 4, s is 0.5, and a box whose left is 100 starts
    // 50 viewport pixels right of the origin. The main view passes a factor of 1, the navigator
    // its Ratio().
    const DPoint s{viewport->GetScale().x / factor.x, viewport->GetScale().y / factor.y};
    const DPoint o = viewport->ImageToViewport({0, 0});
    DAffineTransform t = DAffineTransform::Scaling(s.x, s.y);
    t.m31 = o.x + rect_.left * s.x;
    t.m32 = o.y + rect_.top * s.y;
    deco.SetTransform(t);
}

void PreviewRectTool::RefreshBox()
{
    if (shown_ && View() && View()->IsShown())
        Place(box_, View(), {1, 1});
}

void PreviewRectTool::RefreshNavigator()
{
    if (!navigator_ || !NavigatorView())
        return;
    Place(navMark_, NavigatorView(), navigator_->Ratio());
}

void PreviewRectTool::SetRect(const IRect& r, bool showImage)
{
    // An empty rectangle only hides the box; rect_ and announced_ keep their last values.
    box_.SetVisible(!r.isEmpty() && shown_);
    if (r.isEmpty())
        return;
    // Both must match to skip the work: during a drag rect_ runs ahead of announced_, and a call
    // with the current rect_ still has to bring announced_ level.
    if (r == rect_ && rect_ == announced_)
        return;
    rect_ = announced_ = r;
    const double W = r.width(), H = r.height();
    box_.Invalidate();
    box_.SetArea(1, false, 0, 0, W - 1, H - 1);
    const double a = 0.15 * W, b = 0.15 * H;
    // Brackets are 15% of each side long and appear only if the shorter exceeds the limit. A 200 x
    // 100 box gives 30 and 15: at zoom 1 the limit is 10 and they are drawn, at zoom 2 it is 20
    // and they are left out.
    const double limit = View() ? 10 * View()->GetZoom() : 10;
    if (std::min(a, b) > limit) {
        // Each pair of points is one segment, two segments to a corner, lying 2 outside the
        // outline that runs from 0 to W - 1 and H - 1.
        const DPoint brackets[16] = {{-2, b},        {-2, -2},       {-2, -2},       {a, -2},
                                     {W - a, -2},    {W + 1, -2},    {W + 1, -2},    {W + 1, b},
                                     {W + 1, H - b}, {W + 1, H + 1}, {W + 1, H + 1}, {W - a, H + 1},
                                     {a, H + 1},     {-2, H + 1},    {-2, H + 1},    {-2, H - b}};
        box_.SetLines(3, brackets, 16);
    } else {
        box_.SetLines(3, nullptr, 0);
    }
    if (previewPresent_)
        box_.SetShapeVisible(2, showImage);
    box_.Update();
    if (View())
        Place(box_, View(), {1, 1});
    navMark_.Invalidate();
    navMark_.SetArea(1, false, 0, 0, W - 1, H - 1);
    navMark_.Update();
    RefreshNavigator();
}

void PreviewRectTool::SetPlane(const DataStorage::PixelPlane& plane)
{
    const bool present = !plane.size().isEmpty();
    if (!present && !previewPresent_)
        return;
    previewPresent_ = present;
    box_.Invalidate();
    box_.SetImage(2, plane, IRect{0, 0, plane.width(), plane.size().height}, {0, 0});
    // A result that arrives during a drag is stored but stays hidden; the release then shows it if
    // the box ended where it began, or drops it if the box moved.
    box_.SetShapeVisible(2, present && dragState_ != 2);
    box_.Update();
}

void PreviewRectTool::SetShown(bool shown, bool forget)
{
    // Repeating the current state does nothing, so forget takes effect only on the change from
    // shown to hidden.
    if (shown == shown_)
        return;
    shown_ = shown;
    if (!shown) {
        pressed_ = false;
        dragState_ = 0;
        edgeTimer_.stop();
        if (forget)
            rect_ = {};
    }
    // Comes after shown_ and dragState_ are settled, because the cursor choice reads both.
    UpdateCursor(0);
    const auto apply = [&](GPU::Decoration& deco, GPU::FastViewport* v, DPoint factor) {
        if (!v)
            return;
        if (shown) {
            if (!v->IsConnected(&deco))
                v->ConnectDecoration(&deco, 1, nullptr);
            Place(deco, v, factor);
        }
        if (!deco.Bounds().isEmpty() || !shown)
            deco.SetVisible(shown && !rect_.isEmpty());
    };
    apply(box_, View(), {1, 1});
    if (navigator_)
        apply(navMark_, NavigatorView(), navigator_->Ratio());
}

// ---- attachment ----

void PreviewRectTool::Attach(ImageWindow* window)
{
    // View() goes through window_, so the base class has to take the window before the lookup.
    AbstractTool::Attach(window);
    GPU::FastViewport* v = View();
    if (!v)
        return;
    box_.SetVisible(false);
    if (!v->IsConnected(&box_))
        v->ConnectDecoration(&box_, 1, nullptr);
    if (shown_ && HasImage() && !rect_.isEmpty()) {
        Place(box_, v, {1, 1});
        box_.SetVisible(true);
        UpdateCursor(0);
    }
}

void PreviewRectTool::Detach()
{
    edgeTimer_.stop();
    pressed_ = false;
    // The reverse of Attach: the box is disconnected while View() can still reach the viewport.
    if (GPU::FastViewport* v = View(); v && v->IsConnected(&box_))
        v->DisconnectDecoration(&box_);
    AbstractTool::Detach();
}

void PreviewRectTool::OnShow(Navigator* navigator)
{
    AbstractTool::OnShow(navigator);
    GPU::FastViewport* n = NavigatorView();
    if (!n)
        return;
    GPU::sSchemeStyle s = n->GetSchemeStyle4();
    s.size /= 2;
    n->SetSchemeStyle4(s);
    navMark_.SetVisible(false);
    if (!n->IsConnected(&navMark_))
        n->ConnectDecoration(&navMark_, 1, nullptr);
    if (shown_ && HasImage() && !rect_.isEmpty()) {
        RefreshNavigator();
        navMark_.SetVisible(true);
    }
}

void PreviewRectTool::OnHide()
{
    if (GPU::FastViewport* n = NavigatorView(); n && n->IsConnected(&navMark_))
        n->DisconnectDecoration(&navMark_);
    AbstractTool::OnHide();
}

void PreviewRectTool::UpdateCursor(int state)
{
    // State 0 is what this tool passes for its own refreshes; it must not touch the cursor while
    // the tool is inactive. State 2 gives the cursor back.
    if (state == 0 && !IsActive())
        return;
    if (!window_ || !window_->GetGPUWidget())
        return;
    GPU::GPUWidget* gpu = window_->GetGPUWidget();
    if (!View() || state == 2 || !shown_)
        gpu->RestoreCursor();
    else
        gpu->SetCursor(dragState_ != 0 ? dragCursor_ : QCursor(Qt::ArrowCursor));
}

void PreviewRectTool::OnSplitModeChanged(int) { RefreshBox(); }

void PreviewRectTool::OnSplitTabChanged(int tab)
{
    edgeTimer_.stop();
    pressed_ = false;
    RefreshBox();
    AbstractTool::OnSplitTabChanged(tab);
}

void PreviewRectTool::OnImageZoomed(double) { RefreshBox(); }
void PreviewRectTool::OnViewportMoved(const DPoint&) { RefreshBox(); }
void PreviewRectTool::OnViewportSized(const ISize&) { RefreshBox(); }
void PreviewRectTool::OnNavigatorSized(const ISize&) { RefreshNavigator(); }

// ---- mouse ----

void PreviewRectTool::OnPress(const ToolEvent& e)
{
    if (!Ready())
        return;
    qCDebug(GPU::DvLogCategory) << "OnMousePress() enter\n";
    // Set before the hit test, so a press outside the box is remembered too, though only one
    // inside is marked handled.
    pressed_ = true;
    const IPoint p = View()->ViewportToImagePoint({e.point.x(), e.point.y()});
    if (!contains(rect_, p))
        return;
    e.Handle();
    // Either button uncovers the image below by hiding shape 2 alone; the outline stays, and
    // OnRelease turns the shape on again. Only the left button goes on to prepare a drag.
    if ((e.button == Qt::LeftButton || e.button == Qt::RightButton) && previewPresent_) {
        box_.Invalidate();
        box_.SetShapeVisible(2, false);
        box_.Update();
    }
    if (e.button == Qt::LeftButton) {
        dragState_ = 1;
        pressView_ = e.point;
        pressImage_ = p;
        rectAtPress_ = rect_;
    }
}

void PreviewRectTool::DragTo(const QPoint& point)
{
    GPU::FastViewport* v = View();
    if (!v)
        return;
    if (dragState_ == 1) {
        // The threshold applies only until the drag begins. In state 2 the box follows every small
        // move, including one back to its starting place.
        if ((point - pressView_).manhattanLength() < QApplication::startDragDistance())
            return;
        dragState_ = 2;
    }
    const IPoint p = v->ViewportToImagePoint({point.x(), point.y()});
    // The offset is taken from the press, not from the last move, so clamping never builds up an
    // error. It is measured in image pixels, so the box also moves when the view scrolls under a
    // resting pointer.
    int dx = p.x - pressImage_.x, dy = p.y - pressImage_.y;
    IRect r = rectAtPress_.translated(dx, dy);
    if (keepInside_) {
        const ISize s = v->GetImageSize();
        r = r.translated(keepInside(r.left, r.right, s.width), keepInside(r.top, r.bottom, s.height));
    }
    if (r == rect_)
        return;
    rect_ = r;
    Place(box_, v, {1, 1});
    RefreshNavigator();
}

void PreviewRectTool::OnMove(const ToolEvent& e)
{
    if (!Ready() || dragState_ == 0)
        return;
    e.Handle();
    DragTo(e.point);
    EdgeScrollUpdate(this, window_, e.point);
}

void PreviewRectTool::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != edgeTimer_.timerId())
        return QObject::timerEvent(event);
    // A velocity of practically zero ends the scrolling; the timer would otherwise keep firing
    // with nothing to do.
    const DPoint vel = EdgeScrollVelocity();
    if (std::fabs(vel.x) <= 1e-6 && std::fabs(vel.y) <= 1e-6) {
        edgeTimer_.stop();
        return;
    }
    // Scrolling brings no mouse move of its own, so the tick reads the pointer's global position
    // and drags the box along.
    EdgeScrollTick(window_, [this] {
        if (GPU::FastViewport* v = window_ ? window_->GetCurrentViewport() : nullptr)
            DragTo(v->MapFromGlobal(QCursor::pos()));
    });
}

void PreviewRectTool::Announce()
{
    if (rect_ == announced_)
        return;
    // Updated before the signal, so a slot that calls SetRect with the same box returns early. The
    // old preview is also dropped first; a slot may therefore set a new one at once without losing
    // it.
    announced_ = rect_;
    SetPlane(DataStorage::PixelPlane());
    emit effectRectChanged(toQRect(rect_));
}

void PreviewRectTool::OnRelease(const ToolEvent& e)
{
    if (!Ready())
        return;
    qCDebug(GPU::DvLogCategory) << "OnMouseRelease() enter\n";
    if (!pressed_)
        return;
    pressed_ = false;
    if (dragState_ != 0) {
        e.Handle();
        edgeTimer_.stop();
        // Must run before dragState_ is cleared: in state 1 DragTo still applies the drag
        // threshold, while in state 0 it would skip it and let a slightly shaky click move the
        // box.
        DragTo(e.point);
        dragState_ = 0;
        UpdateCursor(0);
        // A moved box has lost its preview in Announce, so there is nothing to show again. An
        // unmoved one falls through and gets its image back.
        if (!(rect_ == announced_)) {
            Announce();
            return;
        }
    }
    if (previewPresent_) {
        e.Handle();
        box_.Invalidate();
        box_.SetShapeVisible(2, true);
        box_.Update();
    }
}

void PreviewRectTool::OnDoubleClick(const ToolEvent& e)
{
    if (!Ready())
        return;
    qCDebug(GPU::DvLogCategory) << "OnMouseDblClick() enter\n";
    // Qt sends a double-click in place of the second press, so the release that follows needs
    // pressed_ set here.
    pressed_ = true;
    if (e.button != Qt::LeftButton || dragState_ != 0)
        return;
    e.Handle();
    const IPoint p = View()->ViewportToImagePoint({e.point.x(), e.point.y()});
    const ISize s = View()->GetImageSize();
    if (p.x < 0 || p.y < 0 || p.x >= s.width || p.y >= s.height || contains(rect_, p))
        return;
    const int W = rect_.width(), H = rect_.height();
    // The right and bottom are built from the left and top, which keeps odd sizes exact: a width
    // of 101 centred on 50 gives 0..101.
    rectAtPress_ = {p.x - W / 2, p.y - H / 2, p.x - W / 2 + W, p.y - H / 2 + H};
    pressView_ = e.point;
    pressImage_ = p;
    // State 2 bypasses the drag threshold. The point equals the press point, so DragTo adds no
    // offset and only clamps: a width of 100 centred on 10 gives -40..60 and ends at 0..100.
    dragState_ = 2;
    DragTo(e.point);
    dragState_ = 0;
    Announce();
}

} // namespace Veltrin::DataView
