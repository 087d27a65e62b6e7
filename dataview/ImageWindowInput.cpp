// The image window's application event filter: every mouse, wheel, key and
// tablet event of the view reaches the temporary or active tool from here,
// keys the tool left alone go to the filter; the space-bar hand, the divider
// of the continuous split, press-to-compare, wheel scrolling and zooming,
// focus taking and the placement of the progress widget live here too.
#include "dataview/AbstractFilter.h"
#include "dataview/AbstractTool.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/ImageWindowLayout.h"
#include "dataview/MultiViewport.h"
#include "dataview/Navigator.h"
#include "dataview/ZoomLadder.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QWheelEvent>
#include <cmath>

namespace Veltrin::DataView {

using GPU::FastViewport;

namespace {

// Process-wide state of the dispatch, used only on the GUI thread.
QPointer<QWidget> g_cursorWidget;
// Raised around each PlaceProgressWidget call, because placing can itself send Move, Resize or
// LayoutRequest events back through this filter. While it is above zero HandleProgressEvent is not
// entered, so a placement cannot start another one.
int g_placing = 0;

// Halves go up on both sides of zero, 2.5 to 3 and -1.5 to -1, so positions keep an even spacing
// across the widget's edge. std::round would turn -1.5 into -2.
QPoint roundedPos(const QPointF& p) { return {int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5))}; }

bool isPopupOrTool(const QWidget* w)
{
    // Compares the whole window type, not single bits: Qt::ToolTip contains the bits of Qt::Popup,
    // so a bit test would count tooltips as well.
    const Qt::WindowType t = w->windowType();
    return t == Qt::Popup || t == Qt::Tool;
}

bool hasProtectFocus(QWidget* w)
{
    // A null widget gives false. The walk follows parents across window borders, so marking a
    // dialog or one of its owners protects the widgets inside it. An unset property converts to 0.
    for (; w; w = w->parentWidget())
        if (w->property("_ProtectFocus_").toInt() != 0)
            return true;
    return false;
}

TabletState stateOf(const QTabletEvent* e)
{
    // Copied by value because the event is gone when the mouse event that needs these readings
    // arrives. The position is left out, since that mouse event brings its own.
    TabletState s;
    s.z = e->z();
    s.pressure = float(e->pressure());
    s.tangentialPressure = float(e->tangentialPressure());
    s.xTilt = e->xTilt();
    s.yTilt = e->yTilt();
    s.rotation = float(e->rotation());
    s.device = int(e->deviceType());
    s.pointerType = int(e->pointerType());
    return s;
}

} // namespace

bool ImageWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the process passes here: one that concerns no view
    // leaves after a look-up in the table of types the window wants now,
    // without a call or a stack frame of its own.
    if (watched != gpu_) {
        const unsigned type = unsigned(event->type());
        if (type >= kInterestTypes || !((interest_[type / 64] >> (type % 64)) & 1))
            return false;
        // Alt is the one key whose release matters on another object, see FilterOtherEvent; other
        // releases leave here before the costlier call.
        if (type == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt)
            return false;
    }
    return FilterViewEvent(watched, event);
}

void ImageWindow::SetInterest(QEvent::Type type, bool on)
{
    const unsigned t = unsigned(type);
    if (t >= kInterestTypes)
        return;
    // One bit per event type, 64 to a word: LayoutRequest is 76, so it sits in word 1 at bit 12.
    // Types of 256 and above have no bit, and eventFilter drops them for other objects.
    const quint64 bit = quint64(1) << (t % 64);
    interest_[t / 64] = on ? interest_[t / 64] | bit : interest_[t / 64] & ~bit;
}

void ImageWindow::UpdateInterest()
{
    // Always: tablet proximity, popups and tool windows coming and going,
    // Alt released over a menu bar. While a popup is open: the pointer's
    // moves over it. While a progress widget is placed: what moves the
    // window or the widget.
    interest_ = {};
    for (QEvent::Type t :
         {QEvent::TabletEnterProximity, QEvent::TabletLeaveProximity, QEvent::Show, QEvent::Hide, QEvent::KeyRelease})
        SetInterest(t, true);
    SetInterest(QEvent::MouseMove, popupCount_ >= 1);
    // The popup count and the progress widget are read at the time of the call, so after placing
    // or removing a progress widget the table must be rebuilt, or the Move, Resize and
    // LayoutRequest events would be judged by the old state.
    const bool progress = layout_ && layout_->ProgressWidget();
    for (QEvent::Type t : {QEvent::Move, QEvent::Resize, QEvent::LayoutRequest})
        SetInterest(t, progress);
}

Q_NEVER_INLINE bool ImageWindow::FilterViewEvent(QObject* watched, QEvent* event)
{
    if (!views_)
        return false;
    const QEvent::Type type = event->type();
    if (watched != gpu_) {
        // Repeats the conditions of UpdateInterest against the present state, so a bit left over
        // in the table lets nothing through.
        switch (type) {
        case QEvent::MouseMove:
            if (popupCount_ < 1)
                return false;
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            if (!layout_ || !layout_->ProgressWidget())
                return false;
            break;
        default: break;
        }
    }
    // Taken before the visibility test below, so the pen's device is known even if it came near
    // while the view was hidden. Device 0 means no pen is near, and TabletStateFor relies on that.
    if (type == QEvent::TabletEnterProximity) {
        auto* e = static_cast<QTabletEvent*>(event);
        tablet_.device = int(e->deviceType());
        tablet_.pointerType = int(e->pointerType());
    } else if (type == QEvent::TabletLeaveProximity) {
        tablet_.device = 0;
        tablet_.pointerType = 0;
    }
    // An event of the progress widget ends its way through the view here, but false still lets the
    // widget receive it. This too runs before the visibility test.
    if (layout_ && layout_->ProgressWidget() && g_placing == 0 && HandleProgressEvent(watched, event))
        return false;
    // Navigator events are taken out before FilterOtherEvent, so showing or hiding the navigator
    // does not change the popup count.
    if (navigator_ && watched == navigator_) {
        HandleNavigatorEvent(event);
        return false;
    }
    if (!isVisible())
        return false;
    // The time is taken once per event and handed down, so tablet samples and the mouse events
    // matched against them are stamped by the same clock.
    if (watched == gpu_)
        return FilterGPUEvent(event, NowMs());
    return FilterOtherEvent(watched, event);
}

bool ImageWindow::HandleProgressEvent(QObject* watched, QEvent* event)
{
    QWidget* progress = layout_->ProgressWidget();
    const QEvent::Type type = event->type();
    if (type == QEvent::Move && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Only a top-level window that contains this view counts: when it moves, the progress
        // widget has to follow. Moves of child widgets are ignored.
        if (!w->parentWidget() && w != progress && w->isAncestorOf(this)) {
            ++g_placing;
            layout_->PlaceProgressWidget();
            --g_placing;
        }
        return false;
    }
    if (watched != progress)
        return false;
    // A new layout request always leads to placement, but Resize and Show do so only if the
    // property has been set on the widget. Its mere presence counts, even with the value false.
    if (progress->isVisible() && progress->layout() &&
        (type == QEvent::LayoutRequest ||
         ((type == QEvent::Resize || type == QEvent::Show) && progress->property("RefreshGeomety").isValid()))) {
        ++g_placing;
        layout_->PlaceProgressWidget();
        --g_placing;
    }
    return true;
}

void ImageWindow::HandleNavigatorEvent(QEvent* event)
{
    // On Hide the tool is told before the filter, on Show the filter before the tool, so the two
    // are taken down in the reverse of the order in which they were set up.
    if (event->type() == QEvent::Hide) {
        if (NavigatorShown(tool_))
            tool_->OnHide();
        if (FilterShown())
            filter_->ViewportWidgetHidden();
    } else if (event->type() == QEvent::Show) {
        if (filter_ && !FilterShown())
            filter_->ViewportWidgetShown(navigator_);
        if (tool_ && !NavigatorShown(tool_))
            tool_->OnShow(navigator_);
    }
}

bool ImageWindow::FilterGPUEvent(QEvent* event, qint64 time)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: return MousePressEvent(event, time);
    case QEvent::MouseButtonRelease: return MouseReleaseEvent(event, time);
    case QEvent::MouseButtonDblClick: return MouseDoubleClickEvent(event, time);
    case QEvent::MouseMove: return MouseMoveEvent(event, time);
    case QEvent::KeyPress: return KeyEvent(event, time, true);
    case QEvent::KeyRelease: return KeyEvent(event, time, false);
    case QEvent::Enter: {
        FastViewport* v = views_->ViewportAt(QCursor::pos(), true);
        // The cursor may have moved on before Enter is handled and lie over no viewport; the
        // current one is then entered instead.
        EnterViewport(v ? v : GetCurrentViewport(), QCursor::pos());
        return false;
    }
    case QEvent::Leave:
        if (guides_)
            guides_->Update(true, false, false, false);
        LeaveViewport();
        return false;
    case QEvent::Wheel: return WheelEvent(event, time);
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: {
        // Samples are kept for the active tool alone: none are recorded during a temporary tool,
        // over the divider or where the tool does not work.
        if (temporaryActive_ || hovered_ == views_->DividerViewport() || !tool_ || !InputToolActiveInTab())
            return false;
        const auto slot = event->type() == QEvent::TabletMove    ? TabletClickTracker::kMove
                          : event->type() == QEvent::TabletPress ? TabletClickTracker::kPress
                                                                 : TabletClickTracker::kRelease;
        // The tablet event is only noted here. Returning false leaves it unaccepted, so Qt follows
        // it with a mouse event, and that handler fetches the sample through TabletStateFor.
        tracker_->Record(slot, time, stateOf(static_cast<QTabletEvent*>(event)));
        return false;
    }
    default: return false;
    }
}

const TabletState* ImageWindow::TabletStateFor(int kind, Qt::MouseButton button, Qt::MouseButtons buttons,
                                               qint64 time, bool updatePointer)
{
    const TabletState* match = tracker_->Match(TabletClickTracker::EventKind(kind), button, buttons, time);
    // Press and release pass true and so settle the pointer type; moves and double clicks pass
    // false and leave it as it was.
    if (updatePointer)
        tablet_.pointerType = match ? match->pointerType : 1;
    if (match)
        return match;
    // Without a matching sample the tool gets the last known pen state while a pen is near, and
    // null for a plain mouse.
    return tablet_.device != 0 ? &tablet_ : nullptr;
}

// ---- mouse ----

bool ImageWindow::MousePressEvent(QEvent* event, qint64 time)
{
    auto* e = static_cast<QMouseEvent*>(event);
    // A left press settles the viewport for the whole drag, because MouseMoveEvent does not change
    // it while the left button is down.
    if (e->button() == Qt::LeftButton)
        EnterViewport(views_->ViewportAt(e->globalPos(), true), e->globalPos());
    // On the divider the press is consumed whatever the button, so the tool does not see it. The
    // menu needs the right button to be the only one held.
    if (GetSplitMode() == 2 && hovered_ && hovered_ == views_->DividerViewport()) {
        if (e->button() == Qt::LeftButton)
            layout_->BeginDividerDrag(roundedPos(e->localPos()));
        else if (e->buttons() == Qt::RightButton)
            ShowDividerMenu(e->globalPos());
        return true;
    }
    bool handled = false;
    if (InputToolActiveInTab()) {
        FastViewport* v = GetCurrentViewport();
        const QPoint p = v->MapFromGlobal(e->globalPos());
        const TabletState* tablet =
            TabletStateFor(TabletClickTracker::kMousePress, e->button(), e->buttons(), time, true);
        if (temporaryActive_) {
            temporary_->MousePress(p, e->buttons(), e->modifiers(), e->button(), &handled, time, tablet);
        } else {
            // A press claimed by the masks reaches neither the tool nor press-to-compare below.
            if (masks_.SwallowPress(e->button()))
                return false;
            if (tool_)
                tool_->MousePress(p, masks_.Buttons(e->buttons()), masks_.Modifiers(e->modifiers()), e->button(),
                                  &handled, time, tablet);
        }
        if (handled)
            return true;
    }
    // The tool had the first chance; comparing starts only if it left the press alone and no
    // button but the left is down.
    if (GetSplitMode() == 1 && pressToCompare_ && e->buttons() == Qt::LeftButton && isEnabled()) {
        compareState_ = 1;
        SelectOtherTab();
        return true;
    }
    return false;
}

// Toggles between tabs 0 and 1, so the second call, on release, undoes the one made on press.
void ImageWindow::SelectOtherTab() { SetSplitTabbedIndex(GetSplitTabbedIndex() == 0 ? 1 : 0, true); }

bool ImageWindow::MouseReleaseEvent(QEvent* event, qint64 time)
{
    auto* e = static_cast<QMouseEvent*>(event);
    if (compareState_ != 0 && e->button() == Qt::LeftButton) {
        // The state is 2 while the tab switches back, so whoever hears the tab signal can tell the
        // return from the start, where it is 1. It becomes 0 only afterwards.
        compareState_ = 2;
        SelectOtherTab();
        compareState_ = 0;
    }
    if (layout_->IsDraggingDivider())
        layout_->EndDividerDrag(roundedPos(e->localPos()));
    bool handled = false;
    if (InputToolActiveInTab()) {
        FastViewport* v = GetCurrentViewport();
        const QPoint p = v->MapFromGlobal(e->globalPos());
        const TabletState* tablet =
            TabletStateFor(TabletClickTracker::kMouseRelease, e->button(), e->buttons(), time, true);
        if (temporaryActive_) {
            temporary_->MouseRelease(p, e->buttons(), e->modifiers(), e->button(), &handled, time, tablet);
        } else {
            if (masks_.SwallowRelease(e->button()))
                return false;
            if (tool_)
                tool_->MouseRelease(p, masks_.Buttons(e->buttons()), masks_.Modifiers(e->modifiers()), e->button(),
                                    &handled, time, tablet);
        }
    }
    // The hover changes after the tool has had its release, so a drag that ends over another
    // viewport is still finished in the one where it began.
    if (e->button() == Qt::LeftButton)
        EnterViewport(views_->ViewportAt(e->globalPos(), true), e->globalPos());
    return handled;
}

bool ImageWindow::MouseDoubleClickEvent(QEvent* event, qint64 time)
{
    auto* e = static_cast<QMouseEvent*>(event);
    if (GetSplitMode() == 2 && hovered_ && hovered_ == views_->DividerViewport()) {
        layout_->SetDividerPosition(0.5);
        return true;
    }
    if (InputToolActiveInTab()) {
        bool handled = false;
        const QPoint p = GetCurrentViewport()->MapFromGlobal(e->globalPos());
        const TabletState* tablet =
            TabletStateFor(TabletClickTracker::kMouseDoubleClick, e->button(), e->buttons(), time, false);
        if (AbstractTool* t = InputTool())
            t->MouseDoubleClick(p, e->buttons(), e->modifiers(), e->button(), &handled, time, tablet);
        if (handled)
            return true;
    }
    // Qt reports the second of two quick presses as a double click, so comparing has to start here
    // as well. The state test prevents a second toggle while a comparison is running.
    if (GetSplitMode() == 1 && pressToCompare_ && e->buttons() == Qt::LeftButton && isEnabled() &&
        compareState_ == 0) {
        compareState_ = 1;
        SelectOtherTab();
        return true;
    }
    return false;
}

void ImageWindow::TakeFocus(const QPoint& position)
{
    QWidget* focus = QApplication::focusWidget();
    // This runs on every mouse move, so the usual case, focus already on the view, leaves first.
    if (focus == gpu_)
        return;
    if (hasProtectFocus(focus))
        return;
    const int w = gpu_->width(), h = gpu_->height();
    // Focus follows the pointer only within the inner part of the widget, so brushing its edge
    // takes nothing away. At a width of 1000 the margin is 100, and x from 100 to 899 takes the
    // focus.
    const int mx = w / 10, my = h / 10;
    // Fails when a side is 0, as both sides of the comparison are then 0.
    if (!(w - mx > mx && h - my > my))
        return;
    if (position.x() < mx || position.x() >= w - mx || position.y() < my || position.y() >= h - my)
        return;
    // A floating dock is a window of its own, and setFocus takes effect only in the active window,
    // so the view's window is activated first. Comparing the class name spares a dependency on
    // that class.
    if (QWidget* active = QApplication::activeWindow();
        active && qstrcmp(active->metaObject()->className(), "Veltrin::GUI::FloatingDock") == 0)
        QApplication::setActiveWindow(gpu_->window());
    gpu_->setFocus(Qt::MouseFocusReason);
}

bool ImageWindow::MouseMoveEvent(QEvent* event, qint64 time)
{
    auto* e = static_cast<QMouseEvent*>(event);
    if (guides_)
        guides_->SetMousePosition(e->globalPos());
    TakeFocus(roundedPos(e->localPos()));
    // During a divider drag the move stops here, so neither the hover nor a tool reacts to it.
    if (layout_->IsDraggingDivider()) {
        layout_->DragDivider(roundedPos(e->localPos()));
        return true;
    }
    // With the left button held the viewport stays as it is, so a drag across a border keeps
    // sending positions relative to the viewport where it started.
    if (!(e->buttons() & Qt::LeftButton))
        EnterViewport(views_->ViewportAt(e->globalPos(), true), e->globalPos());
    if (!InputToolActiveInTab())
        return false;
    bool handled = false;
    const QPoint p = GetCurrentViewport()->MapFromGlobal(e->globalPos());
    const TabletState* tablet =
        TabletStateFor(TabletClickTracker::kMouseMove, Qt::NoButton, e->buttons(), time, false);
    if (temporaryActive_)
        temporary_->MouseMove(p, e->buttons(), e->modifiers(), &handled, time, tablet);
    else if (tool_)
        tool_->MouseMove(p, masks_.Buttons(e->buttons()), masks_.Modifiers(e->modifiers()), &handled, time, tablet);
    return handled;
}

void ImageWindow::ShowDividerMenu(const QPoint& global)
{
    QMenu menu(this);
    for (int percent : {25, 33, 50, 66, 75}) {
        QAction* a = menu.addAction(QStringLiteral("%1%").arg(percent));
        // The number travels with the action, so the slot need not parse the label.
        a->setData(percent);
    }
    connect(&menu, &QMenu::triggered, this, &ImageWindow::OnMenuSplitDivider);
    // Blocks in a nested event loop until the menu closes, so the menu can live on the stack. The
    // other events of the view continue to arrive meanwhile.
    menu.exec(global);
}

// ---- keys ----

bool ImageWindow::KeyEvent(QEvent* event, qint64 time, bool press)
{
    auto* e = static_cast<QKeyEvent*>(event);
    const int key = e->key();
    bool handled = false;
    if (key == Qt::Key_Space) {
        if (!press) {
            if (!temporaryActive_ || temporary_ != &hand_)
                return false;
            // With auto-repeat some systems send release and press pairs while Space is held; only
            // the real release ends the hand.
            if (!e->isAutoRepeat())
                EndTemporaryToolFrom(true);
            return true;
        }
        // Space is consumed if the hand is already active; under another temporary tool it is
        // reported as unhandled and does not replace that tool.
        if (temporaryActive_)
            return temporary_ == &hand_;
        const bool leftHeld = QGuiApplication::mouseButtons() & Qt::LeftButton;
        if (tool_ && !tool_->AllowsHandWhileDragging() && leftHeld)
            return false;
        if (GetCurrentViewportIndex() == 2)
            return false;
        // A repeated press is consumed but does not start the hand, for instance when the hand was
        // ended from elsewhere while Space was still down.
        if (e->isAutoRepeat())
            return true;
        StartTemporaryTool(&hand_);
        // If a drag is under way, the hand is given a press at the position stored by
        // StartTemporaryTool, so the user can pan at once without pressing again.
        if (leftHeld && temporaryActive_) {
            hand_.MousePress(temporaryStart_, QGuiApplication::mouseButtons(),
                             QGuiApplication::queryKeyboardModifiers(), Qt::LeftButton, &handled, time, nullptr);
        }
        return true;
    }
    // A temporary tool takes the keys alone: what it leaves unhandled goes neither to the active
    // tool nor to the filter.
    if (temporaryActive_) {
        if (InputToolActiveInTab()) {
            if (press)
                temporary_->KeyPress(key, e->modifiers(), e->isAutoRepeat(), &handled, time);
            else
                temporary_->KeyRelease(key, e->modifiers(), e->isAutoRepeat(), &handled, time);
        }
        return handled;
    }
    if (press ? masks_.SwallowKeyPress(key) : masks_.SwallowKeyRelease(key))
        return false;
    const Qt::KeyboardModifiers modifiers = masks_.Modifiers(e->modifiers());
    if (tool_ && InputToolActiveInTab()) {
        if (press)
            tool_->KeyPress(key, modifiers, e->isAutoRepeat(), &handled, time);
        else
            tool_->KeyRelease(key, modifiers, e->isAutoRepeat(), &handled, time);
    }
    // The filter is asked only about keys the tool left alone, and sets the result through the
    // reference it is given.
    if (!handled && filter_) {
        if (press)
            filter_->KeyPress(key, modifiers, e->isAutoRepeat(), handled, time);
        else
            filter_->KeyRelease(key, modifiers, e->isAutoRepeat(), handled, time);
    }
    return handled;
}

// ---- wheel ----

bool ImageWindow::WheelEvent(QEvent* event, qint64 time)
{
    auto* e = static_cast<QWheelEvent*>(event);
    // While comparing or over the divider the wheel is consumed, so the view does not move under
    // the held button.
    if (compareState_ != 0 || (hovered_ && hovered_ == views_->DividerViewport()))
        return true;
    FastViewport* v = GetCurrentViewport();
    if (!v)
        return false;
    // Qt on X11 may put an Alt+wheel on the other axis.
    const int delta = WheelAccumulator::AxisDelta(e->angleDelta());
    const Qt::Orientation orientation = e->angleDelta().y() != 0 ? Qt::Vertical : Qt::Horizontal;
    const QPoint p = v->MapFromGlobal(roundedPos(e->globalPosition()));
    Qt::KeyboardModifiers modifiers = e->modifiers();
    if (InputToolActiveInTab()) {
        bool handled = false;
        if (temporaryActive_) {
            temporary_->Wheel(p, e->buttons(), e->modifiers(), delta, orientation, &handled, time);
        } else if (tool_) {
            // From here on the masked modifiers also decide between zooming and scrolling below,
            // so the tool and the view judge the same keys.
            modifiers = masks_.Modifiers(e->modifiers());
            tool_->Wheel(p, masks_.Buttons(e->buttons()), modifiers, delta, orientation, &handled, time);
        }
        if (handled)
            return true;
    }
    if (v->GetImageSize().isEmpty())
        return true;
    // Smooth devices send fractions of a notch: one step once a notch is
    // complete, whatever the size of the delta. Touchpad gestures end with a
    // zero delta, which does nothing.
    const int notches = wheel_.Add(delta);
    if (notches == 0)
        return false;
    // Clearing drops what is left beyond the full notch, so it does not count towards the next
    // step.
    wheel_.Clear();
    if (modifiers & Qt::AltModifier) {
        const double start = GetZoom();
        // Only the sign of the notches matters: a fast turn still moves one step on the zoom
        // ladder. At an end of the ladder the step equals the start and nothing changes.
        const double z = notches < 0 ? PrevZoomStep(start) : NextZoomStep(start);
        if (z == start)
            return false;
        // Must be taken before the zoom changes, as it is the image point under the pointer that
        // is to stay there.
        const DPoint at = ViewportToImage({double(p.x()), double(p.y())});
        SetImagePivotZoom(PivotKeepingPoint(GetImagePivot(), at, start, z), z, true);
        return false;
    }
    const DPoint step = WheelScrollOffset(notches, modifiers & Qt::ControlModifier);
    const DPoint k = GetImageScale();
    const DPoint pivot = GetImagePivot();
    // The offset is in viewport pixels and the pivot in image pixels, hence the division: an
    // offset of 60 at scale 2 moves the pivot by 30.
    SetImagePivot({pivot.x + step.x / k.x, pivot.y + step.y / k.y}, true);
    return false;
}

// ---- other objects ----

bool ImageWindow::FilterOtherEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Qt also sends the events of plain objects and native window objects through the application
    // filter; the cast below holds for widgets only.
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (type == QEvent::MouseMove) {
        // An open popup grabs the mouse, so the GPU widget gets no moves; hover and tool are
        // driven from the moves the popup or tool window receives.
        if (popupCount_ < 1 || !isPopupOrTool(widget->window()))
            return false;
        auto* e = static_cast<QMouseEvent*>(event);
        // A held left button means a drag that belongs to the popup.
        if (e->buttons() & Qt::LeftButton)
            return false;
        const QPoint global = e->globalPos();
        FastViewport* v = views_->ViewportAt(global, true);
        if (v) {
            g_cursorWidget = gpu_;
            EnterViewport(v, global);
            if (InputToolActiveInTab()) {
                bool handled = false;
                const QPoint p = GetCurrentViewport()->MapFromGlobal(global);
                const qint64 time = NowMs();
                if (temporaryActive_)
                    temporary_->MouseMove(p, e->buttons(), e->modifiers(), &handled, time, nullptr);
                else if (tool_)
                    tool_->MouseMove(p, masks_.Buttons(e->buttons()), masks_.Modifiers(e->modifiers()), &handled,
                                     time, nullptr);
            }
        } else if (!hovered_) {
            QWidget* under = QApplication::widgetAt(global);
            if (!under)
                under = QApplication::activePopupWidget();
            // Each widget is refreshed once on entry, not on every move over it.
            if (!under || under == g_cursorWidget)
                return false;
            g_cursorWidget = under;
            // Makes the window system show the widget's own cursor again.
            const bool own = under->testAttribute(Qt::WA_SetCursor);
            const QCursor cursor = under->cursor();
            // The first cursor only has to differ from the widget's own, so that the second call
            // is a real change. That is why a blank cursor is swapped for another shape.
            under->setCursor(cursor.shape() == Qt::BlankCursor ? Qt::IBeamCursor : Qt::BlankCursor);
            under->setCursor(cursor);
            // setCursor marks the cursor as the widget's own; a widget that inherited its cursor
            // before must be unset to go on following its parent.
            if (!own)
                under->unsetCursor();
        } else {
            // The first move off the view only leaves the viewport. The remembered widget is
            // cleared, so the next move, with nothing hovered, refreshes the cursor of whatever
            // lies beneath.
            g_cursorWidget = nullptr;
            LeaveViewport();
        }
        return false;
    }
    if (type == QEvent::KeyRelease) {
        auto* e = static_cast<QKeyEvent*>(event);
        // Alt can move the focus to the menu bar, and the tool that saw the key go down would then
        // miss its release. If the tool uses the release, the focus returns to the view.
        if (e->key() == Qt::Key_Alt && qobject_cast<QMenuBar*>(widget) && widget->hasFocus() &&
            InputToolActiveInTab()) {
            bool handled = false;
            InputTool()->KeyRelease(e->key(), e->modifiers(), e->isAutoRepeat(), &handled, NowMs());
            if (handled)
                gpu_->setFocus(Qt::MouseFocusReason);
        }
        return false;
    }
    if ((type == QEvent::Show || type == QEvent::Hide) && widget->isWindow() && isPopupOrTool(widget)) {
        if (type == QEvent::Show) {
            ++popupCount_;
            g_cursorWidget = nullptr;
        } else if (popupCount_ > 1) {
            // The count stops at zero, because a window shown while the view was hidden was not
            // counted, yet its Hide may arrive here.
            --popupCount_;
        } else {
            popupCount_ = 0;
            g_cursorWidget = nullptr;
        }
        SetInterest(QEvent::MouseMove, popupCount_ >= 1);
    }
    return false;
}

// ---- hover ----

bool ImageWindow::EnterViewport(FastViewport* viewport, const QPoint& global)
{
    if (!viewport) {
        if (hovered_)
            LeaveViewport();
        return false;
    }
    if (viewport == hovered_)
        return true;
    // Has to come before the current index changes: leaving asks whether the tool works in the
    // current viewport, which must still be the old one.
    if (hovered_)
        LeaveViewport();
    FastViewport* divider = views_->DividerViewport();
    if (viewport != GetCurrentViewport() && viewport != divider) {
        const int index = views_->IndexOf(viewport);
        // The viewport at index 2 can be hovered but does not become current by hovering.
        if (index != 2)
            views_->SetCurrentIndex(index);
    }
    const QPoint p = viewport->MapFromGlobal(global);
    if (viewport == divider) {
        // The push is undone by LeaveViewport, which tests the same mode, so the split mode must
        // not change in between without leaving first.
        if (GetSplitMode() == 2) {
            gpu_->PushCursor();
            gpu_->SetCursor(QCursor(GetSplitDirection() == 0 ? Qt::SplitHCursor : Qt::SplitVCursor));
        }
    } else {
        // Counts enters up and leaves down during a temporary tool; EndTemporaryToolFrom reads
        // from it whether the active tool missed a leave.
        if (temporaryActive_)
            ++enterBalance_;
        if (InputToolActiveInTab())
            InputTool()->OnMouseEnter(p);
    }
    hovered_ = viewport;
    return true;
}

void ImageWindow::LeaveViewport()
{
    if (!hovered_)
        return;
    if (hovered_ == views_->DividerViewport()) {
        if (GetSplitMode() == 2)
            gpu_->PopCursor();
    } else {
        if (temporaryActive_)
            --enterBalance_;
        if (InputToolActiveInTab())
            InputTool()->OnMouseLeave(QPoint(0, 0));
    }
    hovered_ = nullptr;
}

// ---- temporary tools ----

void ImageWindow::GiveUpCursor(int state)
{
    // The cursor is settled by the tool, else by the filter, else by the widget. State 2 is passed
    // before a temporary tool starts and 1 after it has ended. A tool that does not work in the
    // current viewport still keeps the filter from being asked.
    if (tool_) {
        if (ToolWorksIn(tool_, GetCurrentViewportIndex()))
            tool_->UpdateCursor(state);
        else if (state == 2)
            gpu_->RestoreCursor();
    } else if (filter_) {
        filter_->CursorRequest(state);
    } else if (state == 2) {
        gpu_->RestoreCursor();
    }
}

void ImageWindow::SetTemporaryTool(AbstractTool* tool)
{
    // An active temporary tool is not replaced: a second tool is ignored until null has ended the
    // first.
    if (tool && !temporaryActive_)
        StartTemporaryTool(tool);
    else if (!tool && temporaryActive_)
        EndTemporaryTool();
}

void ImageWindow::StartTemporaryTool(AbstractTool* tool)
{
    if (temporaryActive_ || !tool)
        return;
    GiveUpCursor(2);
    temporaryActive_ = true;
    temporary_ = tool;
    enterBalance_ = 0;
    // Used twice later: as the hand's press position if a drag is under way, and to tell at the
    // end whether the pointer has moved.
    temporaryStart_ = GetMousePos();
    masks_.Start(QGuiApplication::mouseButtons(), QGuiApplication::queryKeyboardModifiers());
    // Comes last, so a tool that queries the window while attaching already finds itself active,
    // with the masks and start position set.
    tool->Attach(this);
}

void ImageWindow::EndTemporaryTool() { EndTemporaryToolFrom(false); }

void ImageWindow::EndTemporaryToolFrom(bool spaceRelease)
{
    if (!temporaryActive_)
        return;
    // Read once, so the masks and the catch-up move below work from the same buttons and
    // modifiers.
    const Qt::MouseButtons buttonsNow = QGuiApplication::mouseButtons();
    const Qt::KeyboardModifiers modifiersNow = QGuiApplication::queryKeyboardModifiers();
    if (spaceRelease) {
        masks_.EndFromSpace(buttonsNow, modifiersNow);
    } else {
        // Ended from elsewhere, the hover is forgotten without a leave and the masks are dropped;
        // after Space both the hover and the enter balance are kept for the steps below.
        enterBalance_ = 0;
        hovered_ = nullptr;
        masks_.Clear();
    }
    AbstractTool* ended = temporary_;
    temporaryActive_ = false;
    temporary_ = nullptr;
    // Detached only after the members are cleared, so calls made back into the window no longer
    // see it as active.
    ended->Detach();
    if (!ToolWorksIn(tool_, GetCurrentViewportIndex()) && !filter_) {
        gpu_->RestoreCursor();
        return;
    }
    const QPoint p = GetMousePos();
    FastViewport* current = GetCurrentViewport();
    if (tool_ && current && current->GetViewportRect().contains(p)) {
        // Set directly rather than through EnterViewport, which would return early and skip the
        // enter if the viewport were still marked as hovered.
        hovered_ = current;
        if (ToolWorksIn(tool_, GetCurrentViewportIndex()))
            tool_->OnMouseEnter(p);
    }
    GiveUpCursor(1);
    // The active tool saw no moves in the meantime, so one is sent if the pointer is elsewhere
    // now.
    if (p != temporaryStart_ && tool_ && ToolWorksIn(tool_, GetCurrentViewportIndex())) {
        bool handled = false;
        tool_->MouseMove(p, masks_.Buttons(buttonsNow), masks_.Modifiers(modifiersNow), &handled, NowMs(), nullptr);
    }
    // Leaving once during the hand gives -1, so the tool, which saw the enter before, now gets its
    // leave. Leaving and coming back gives 0 and needs none.
    if (enterBalance_ < 0) {
        enterBalance_ = 0;
        if (tool_)
            tool_->OnMouseLeave(p);
    }
}

} // namespace Veltrin::DataView
