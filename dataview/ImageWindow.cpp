/*
 * Shows an image in a GPU surface through one or two viewports and keeps scroll bars, zoom box,
 * guides, tools, filter and navigator in step with the view. User input goes to views_, whose
 * signals come back into the On... slots; these refresh the scroll bars, tell the tools and the
 * filter, emit the window's own signal and restart a timer. When that timer fires, timerEvent
 * compares the view with the last one reported and sends the deferred update if it differs. Tools,
 * filter and navigator are attached and detached in a fixed order, because they hold on to the
 * window and its viewports.
 */
#include "dataview/ImageWindow.h"

#include "dataview/AbstractFilter.h"
#include "dataview/AbstractTool.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindowLayout.h"
#include "dataview/MultiViewport.h"
#include "dataview/Navigator.h"
#include "dataview/ZoomLadder.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"
#include "gpu/ScreenGeometry.h"
#include "gui/SpinBoxBuster.h"
#include "gui/VeltrinStyledPushBTab.h"
#include "style/StyleServices.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>
#include <QTimerEvent>
#include <cmath>

namespace Veltrin::DataView {

using GPU::FastViewport;

namespace {

constexpr int kViewportBackground = 66;

// Turns pixels into the scroll bars' unit, hundredths of a pixel, rounding halves away from zero:
// 12.5 gives 1250 and -0.125 gives -13.
int round100(double v) { return int(GPU::RoundHalfAway(v * 100)); }

// Rounds the edges rather than the size, so two rectangles sharing an edge still share it
// afterwards. The width can differ by one from the rounded width.
IRect roundRect(const DRect& r)
{
    return {int(GPU::RoundHalfAway(r.left)), int(GPU::RoundHalfAway(r.top)), int(GPU::RoundHalfAway(r.right)),
            int(GPU::RoundHalfAway(r.bottom))};
}

// Connects an application signal when the application has it (the product's
// application does; a plain QApplication in tools and tests does not).
void connectApplication(const char* signal, const char* normalized, QObject* receiver, const char* slot)
{
    // indexOfSignal expects the normalized signature without the prefix that SIGNAL() adds, which
    // is why the name is passed in both forms.
    if (qApp && qApp->metaObject()->indexOfSignal(normalized) >= 0)
        QObject::connect(qApp, signal, receiver, slot);
}

} // namespace

// Milliseconds since the first call, shared by all windows; good for differences, not for a time
// of day.
qint64 ImageWindow::NowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// The order of construction matters: the surface is prepared before MultiViewport receives it, and
// the master viewport is in slot 0 before the layout and the guides are built on it.
ImageWindow::ImageWindow(QWidget* parent) : QFrame(parent, Qt::WindowFlags())
{
    setObjectName(QStringLiteral("ImageWindow"));
    tracker_ = std::make_unique<TabletClickTracker>();

    gpu_ = new GPU::GPUWidget(this);
    gpu_->setObjectName(QStringLiteral("ImageWindowGPU"));
    FastViewport::PrepareSurface(gpu_);
    views_ = new MultiViewport();
    views_->setObjectName(QStringLiteral("ImageWindowMuliViewport"));
    views_->SetWidget(gpu_);

    auto* master = new FastViewport();
    master->setObjectName(QStringLiteral("ImageWindowMasterViewport"));
    master->show();
    views_->SetViewport(0, master);

    layout_ = new ImageWindowLayout(this, views_);
    guides_ = new Guidelines(this);
    guides_->SetViewport(0, master);
    layout_->SetGuidelines(guides_);

    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    // Focus given to the frame goes on to the GPU widget, so keyboard input arrives there.
    setFocusProxy(gpu_);
    gpu_->setFocus(Qt::OtherFocusReason);
    gpu_->setMouseTracking(true);

    tabGroup_ = new QButtonGroup(this);
    // The button ids are the tab indices, so idClicked can be handed to onTabClicked as it is.
    tabGroup_->addButton(layout_->TabButton(1), 1);
    tabGroup_->addButton(layout_->TabButton(0), 0);
    layout_->RetranslateCaptions();
    connect(tabGroup_, &QButtonGroup::idClicked, this, [this](int id) { onTabClicked(id); });

    UpdateScrolls();

    connect(gpu_, &GPU::GPUWidget::ResizeGPU, this, &ImageWindow::OnResizeGPU);
    QScrollBar* h = layout_->HorizontalScrollBar();
    QScrollBar* v = layout_->VerticalScrollBar();
    connect(h, &QScrollBar::valueChanged, this, &ImageWindow::UpdateViewportX);
    connect(v, &QScrollBar::valueChanged, this, &ImageWindow::UpdateViewportY);
    for (QScrollBar* bar : {h, v}) {
        connect(bar, &QScrollBar::sliderPressed, this, &ImageWindow::BeginDragScrolls);
        connect(bar, &QScrollBar::sliderReleased, this, &ImageWindow::EndDragScrolls);
    }
    connect(views_, &MultiViewport::SetBaseImage, this, &ImageWindow::OnSetBaseImage);
    connect(views_, &MultiViewport::ImageZoomed, this, &ImageWindow::OnImageZoomed);
    connect(views_, &MultiViewport::ViewportSized, this, &ImageWindow::OnViewportSized);
    connect(views_, &MultiViewport::ViewportMoved, this, &ImageWindow::OnViewportMoved);
    connect(views_, &MultiViewport::EffectSchemeChanged, this, &ImageWindow::EffectSchemeChanged);

    QDoubleSpinBox* box = layout_->ZoomBox();
    connect(box, &QDoubleSpinBox::editingFinished, this, &ImageWindow::OnZoomBoxChanged);
    box->setProperty("GlobalSliderModeDisable", true);
    zoomBuster_ = new SpinBoxBuster(this);
    // A step moves the zoom by 0.01 of slider position rather than by a fixed percentage. setValue
    // doesn't emit editingFinished, so OnZoomBoxChanged is called directly to apply the new zoom.
    zoomBuster_->attach(box, [this, box](int step) {
        double zoom = box->value() / 100;
        zoom = SliderPosToZoom(ZoomToSliderPos(zoom) + step * 0.01);
        box->setValue(100 * zoom);
        OnZoomBoxChanged();
    });

    UpdateInterest();
    // Sees the events of the whole application, so the destructor takes it off before the members
    // it could reach are torn down.
    qApp->installEventFilter(this);
    connectApplication(SIGNAL(languageChanged(QString)), "languageChanged(QString)", this, SLOT(Retranslate()));
    connectApplication(SIGNAL(styleChanged()), "styleChanged()", this, SLOT(OnStyleChange()));
}

ImageWindow::~ImageWindow()
{
    if (timerId_)
        killTimer(timerId_);
    timerId_ = 0;
    qApp->removeEventFilter(this);
    // Tools and filter hold the window, its viewports and their decorations:
    // they let go before any of these goes.
    if (temporaryActive_)
        EndTemporaryToolFrom(false);
    RemoveTool();
    if (filter_) {
        if (FilterShown())
            filter_->ViewportWidgetHidden();
        filter_->Detach();
        filter_ = nullptr;
    }
    // The guides were given the master viewport, so they go before views_.
    delete guides_;
    guides_ = nullptr;
    // Done while views_ still exists, so the navigator lets go of it first. Tool and filter are
    // already gone by now and don't get a second hide call.
    SetNavigator(nullptr);
    hovered_ = nullptr;
    // Cuts the signals first, so nothing emitted during the deletion runs a slot of this
    // half-destroyed window.
    views_->disconnect(this);
    delete views_;
    views_ = nullptr;
    tracker_.reset();
}

// ---- viewports ----

FastViewport* ImageWindow::GetMasterViewport() const { return views_ ? views_->GetViewport(0) : nullptr; }
FastViewport* ImageWindow::GetSlaveViewport() const { return views_ ? views_->GetViewport(1) : nullptr; }
FastViewport* ImageWindow::GetViewport(int index) const { return views_ ? views_->GetViewport(index) : nullptr; }
FastViewport* ImageWindow::GetCurrentViewport() const { return views_ ? views_->GetCurrentViewport() : nullptr; }
// Without views_ the index is 2, one past the last viewport, which ToolWorksIn and
// OnNavigatorSized reject.
int ImageWindow::GetCurrentViewportIndex() const { return views_ ? views_->GetCurrentIndex() : 2; }

FastViewport* ImageWindow::GetReferenceViewport() const
{
    if (!views_)
        return nullptr;
    // In split mode 1, the one with tabs, the current viewport is the reference; in the other
    // modes it is the master.
    return views_->GetSplitMode() == 1 ? views_->GetCurrentViewport() : views_->GetViewport(0);
}

FastViewport* ImageWindow::ViewportAt(const QPoint& global) const
{
    return views_ ? views_->ViewportAt(global, false) : nullptr;
}

QWidget* ImageWindow::GetProgressWidget() const { return layout_ ? layout_->ProgressWidget() : nullptr; }

bool ImageWindow::IsViewportReady() const { return views_ && views_->HasImage(); }

// The getters stay usable without views_. Zoom and scale fall back to 1 rather than 0, so a caller
// can still divide by them.
double ImageWindow::GetZoom() const { return views_ ? views_->GetImageZoom() : 1; }
DPoint ImageWindow::GetImagePivot() const { return views_ ? views_->GetImagePivot() : DPoint{}; }
DPoint ImageWindow::GetImageScale() const { return views_ ? views_->GetImageScale() : DPoint{1, 1}; }
ISize ImageWindow::GetImageSize() const { return views_ ? views_->GetImageSize() : ISize{}; }
IRect ImageWindow::GetImageRect() const { return views_ ? views_->GetImageRect() : IRect{}; }
DRect ImageWindow::VisibleImageRect(bool clip) const { return views_ ? views_->VisibleImageRect(clip) : DRect{}; }

DPoint ImageWindow::ViewportToImage(const DPoint& p) const
{
    return views_ ? views_->ViewportToImage(p, true) : DPoint{};
}

DPoint ImageWindow::ImageToViewport(const DPoint& p) const
{
    return views_ ? views_->ImageToViewport(p, true) : DPoint{};
}

IRect ImageWindow::ImageRectToViewport(const IRect& r) const
{
    if (!views_)
        return {};
    // Goes through doubles and rounds the edges at the end, so fractions of a pixel aren't lost
    // before the transform.
    return roundRect(views_->ImageRectToViewport(DRect(r.left, r.top, r.right, r.bottom), true));
}

IRect ImageWindow::ViewportRectToImage(const IRect& r) const
{
    if (!views_)
        return {};
    return roundRect(views_->ViewportRectToImage(DRect(r.left, r.top, r.right, r.bottom), true));
}

// Compares unscaled image pixels, and one axis is enough: an image of 1000x500 in a view of
// 800x600 counts as larger. The scaled variant below sees 500x250 at 50 percent and says no.
bool ImageWindow::IsImageLargerThanView() const
{
    if (!views_)
        return false;
    const ISize v = views_->GetViewportSize(), i = views_->GetImageSize();
    return v.width < i.width || v.height < i.height;
}

bool ImageWindow::IsScaledImageLargerThanView() const
{
    if (!views_)
        return false;
    const ISize v = views_->GetViewportSize();
    const DPoint s = views_->GetScaledImageSize();
    return v.width < s.x || v.height < s.y;
}

// True while the timer runs and the current view differs from the one last reported, so a move
// that has already returned to its old place isn't pending.
bool ImageWindow::HasPendingViewChange() const
{
    if (!timerId_ || !views_ || !views_->GetCurrentViewport())
        return false;
    FastViewport* v = views_->GetCurrentViewport();
    return v != lastViewport_ || !(v->GetScale() == lastScale_) ||
           !(v->VisibleImageRect(nullptr, true) == lastVisible_);
}

bool ImageWindow::IsViewChanging() const
{
    FastViewport* v = GetMasterViewport();
    if (!v || v->GetImageSize().isEmpty())
        return false;
    // The last report was about another viewport, so there are no values to compare with and the
    // running timer is the only sign of change.
    if (lastViewport_ != v)
        return timerId_ != 0;
    return !(v->GetScale() == lastScale_) || !(v->VisibleImageRect(nullptr, true) == lastVisible_);
}

// ---- split ----

int ImageWindow::GetSplitMode() const { return views_ ? views_->GetSplitMode() : 0; }
int ImageWindow::GetSplitDirection() const { return views_ ? views_->GetSplitDirection() : 0; }
bool ImageWindow::IsSplitSwapped() const { return views_ && views_->IsSplitSwapped(); }

// Refused while a temporary tool is active and for modes outside 0 to 3. Asking for the present
// mode updates just the direction, without telling tool or filter.
void ImageWindow::SetSplitMode(int mode, int dir)
{
    if (temporaryActive_ || !views_ || mode < 0 || mode > 3)
        return;
    if (mode == views_->GetSplitMode()) {
        layout_->SetSplitDirection(dir);
        emit SplitDirectionChanged(dir);
        return;
    }
    hovered_ = nullptr;
    layout_->SetSplitMode(mode, dir);
    // The second viewport can appear with the layout change above, so it takes over the master's
    // background only now, before tool, filter and listeners hear of the new mode.
    if (GetSlaveViewport())
        GetSlaveViewport()->SetBackgroundColor(GetMasterViewport()->BackgroundColor());
    if (tool_)
        tool_->OnSplitModeChanged(mode);
    if (filter_)
        filter_->SplitModeChanged(mode);
    emit SplitModeChanged(mode);
}

void ImageWindow::SetSplitSwapped(bool swapped) { layout_->SetSplitSwapped(swapped); }

int ImageWindow::GetSplitTabbedIndex() const { return layout_->CurrentTab(); }

void ImageWindow::SetSplitTabbedIndex(int tab, bool emitSignal)
{
    if (tab < 0 || tab > 1 || tab == layout_->CurrentTab())
        return;
    layout_->CheckTab(tab);
    // Looks at the current tab again after CheckTab and switches only if it still differs. Outside
    // split mode 1 the viewports are left alone.
    if (GetSplitMode() == 1 && tab != layout_->CurrentTab())
        onTabClicked(tab, emitSignal);
}

void ImageWindow::onTabClicked(int tab, bool emitSignal)
{
    if (tab == layout_->CurrentTab())
        return;
    // The button group has already checked the clicked button, so the check is set back to the tab
    // that is really shown.
    if (temporaryActive_) {
        layout_->CheckTab(layout_->CurrentTab());
        return;
    }
    layout_->SelectTab(tab);
    layout_->TabButton(tab)->setChecked(true);
    // Without emitSignal the switch is silent for tool and filter too, not just for the signal's
    // listeners.
    if (!emitSignal)
        return;
    if (tool_)
        tool_->OnSplitTabChanged(tab);
    if (filter_)
        filter_->SplitTabChanged(tab);
    emit SplitTabbedIndexChanged(tab);
}

void ImageWindow::SetBackgroundColor(const QColor& colour)
{
    if (FastViewport* v = GetMasterViewport())
        v->SetBackgroundColor(colour);
    if (FastViewport* v = GetSlaveViewport())
        v->SetBackgroundColor(colour);
    layout_->UpdateCaptionStyles();
}

void ImageWindow::OnMenuSplitDivider(QAction* action)
{
    if (GetSplitMode() != 2 || !action)
        return;
    // The menu action carries a percentage: 50 puts the divider at 0.5.
    layout_->SetDividerPosition(action->data().toInt() / 100.0);
}

// ---- view slots ----

#define LUMIDOR_FORWARD_VIEW(name, declared, parameters, arguments)                                                  \
    void ImageWindow::name parameters                                                                                \
    {                                                                                                                \
        if (views_)                                                                                                  \
            views_->name arguments;                                                                                  \
        RestartTimer(30);                                                                                            \
    }
// The list macro is expanded with the macro above, giving one slot per listed operation that
// forwards to the same name in views_ and then restarts the timer at 30 ms.
LUMIDOR_VIEW_OPERATIONS(LUMIDOR_FORWARD_VIEW)
#undef LUMIDOR_FORWARD_VIEW

// ---- deferred update ----

void ImageWindow::RestartTimer(int ms)
{
    // A scroll-bar thumb drag moves the view without updates; its end brings one.
    if (scrollDragging_)
        return;
    // Restarting instead of adding a timer merges a burst of changes into one update after the
    // last of them. The latest delay wins, so a call with 100 postpones a timer set to 30.
    if (timerId_)
        killTimer(timerId_);
    timerId_ = startTimer(ms, Qt::CoarseTimer);
}

void ImageWindow::EmitDefferedUpdate(bool clickOperation) { RestartTimer(clickOperation ? 100 : 30); }

void ImageWindow::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId_ || !timerId_)
        return;
    // A Qt timer repeats until killed. Clearing it before anyone is told also lets a tool start
    // the next one from its handler.
    killTimer(timerId_);
    timerId_ = 0;
    FastViewport* v = GetCurrentViewport();
    if (!v) {
        lastViewport_ = nullptr;
        return;
    }
    const DPoint scale = v->GetScale();
    const DRect visible = v->VisibleImageRect(nullptr, true);
    // A view that moved and came back within the delay ends here, without an update.
    if (v == lastViewport_ && scale == lastScale_ && visible == lastVisible_)
        return;
    // Stored before the notifications, so HasPendingViewChange and IsViewChanging already give the
    // settled state when a tool asks from its handler.
    lastViewport_ = v;
    lastScale_ = scale;
    lastVisible_ = visible;
    {
        // Shows the scale as a percentage, 0.5 as 50, with signals blocked so the display isn't
        // taken for input.
        const QSignalBlocker block(layout_->ZoomBox());
        layout_->ZoomBox()->setValue(scale.x * 100);
    }
    // ActiveTabs is a bit mask with bit 0 for the master and bit 1 for the second viewport. A tool
    // that doesn't work in the current one isn't told; the filter has no such test.
    const int bit = 1 << GetCurrentViewportIndex();
    if (temporaryActive_ && temporary_ && (temporary_->ActiveTabs() & bit))
        temporary_->OnDefferedUpdate();
    if (tool_ && (tool_->ActiveTabs() & bit))
        tool_->OnDefferedUpdate();
    if (filter_)
        filter_->DeferredViewUpdate();
    emit DefferedUpdate();
}

// ---- scroll bars and zoom box ----

void ImageWindow::RefreshGuideViews()
{
    if (!guides_)
        return;
    for (int i = 0; i < 2; ++i) {
        FastViewport* v = GetViewport(i);
        // A missing, hidden or empty viewport gets a null record, so the guides don't keep the
        // geometry of a view that is no longer shown.
        if (!v || v->IsHidden() || v->GetImageSize().isEmpty()) {
            guides_->SetView(i, nullptr);
            continue;
        }
        ViewRecord r;
        r.scaleX = v->GetScale().x;
        r.scaleY = v->GetScale().y;
        r.origin = v->ImageToViewport({0, 0});
        r.imageSize = v->GetImageSize();
        r.viewportSize = v->GetSize();
        r.visibleImage = v->VisibleImageRect(nullptr, true);
        r.selectionBounds = v->GetSelectionBounds();
        guides_->SetView(i, &r);
    }
}

void ImageWindow::UpdateScrolls()
{
    if (!layout_ || !views_)
        return;
    QScrollBar* h = layout_->HorizontalScrollBar();
    QScrollBar* v = layout_->VerticalScrollBar();
    // setRange and setValue would otherwise emit valueChanged, and UpdateViewportX and
    // UpdateViewportY would move the view again to the rounded position.
    const QSignalBlocker bh(h), bv(v);
    if (!views_->HasImage()) {
        h->setRange(0, 0);
        v->setRange(0, 0);
        return;
    }
    RefreshGuideViews();
    if (guides_)
        guides_->Update(true, true, true, true);
    const ISize V = views_->GetViewportSize();
    const DPoint S = views_->GetScaledImageSize();
    // Scaled width 1000.5 in a view of 800 gives a range up to 100050 - 80000 = 20050. For an
    // image smaller than the view the difference is negative, and Qt then raises the maximum to
    // the minimum, 0. The range comes before the value because the bar clamps the value to it.
    h->setRange(0, round100(S.x) - V.width * 100);
    v->setRange(0, round100(S.y) - V.height * 100);
    const DPoint P = views_->ImageToViewport({0, 0}, false);
    // The image origin lies left of the view when scrolled, so its negated position is the scroll
    // value: -120.25 gives 12025.
    h->setValue(round100(-P.x));
    v->setValue(round100(-P.y));
    h->setPageStep(V.width * 100);
    v->setPageStep(V.height * 100);
    const DPoint k = views_->GetImageScale();
    // One arrow click moves by one image pixel at the present scale, but by at least one unit, as
    // a step of 0 would stop the arrows.
    h->setSingleStep(std::max(1, round100(k.x)));
    v->setSingleStep(std::max(1, round100(k.y)));
}

void ImageWindow::UpdateViewportX()
{
    if (!views_ || !views_->HasImage())
        return;
    const ISize V = views_->GetViewportSize();
    const DPoint p = views_->GetImagePivot();
    // The pivot is the image point in the middle of the view. Value 12000 in a view 800 wide at
    // scale 2 gives (120 + 400) / 2 = 260. The other axis keeps its pivot.
    const double x = (layout_->HorizontalScrollBar()->value() / 100.0 + V.width * 0.5) / views_->GetImageScale().x;
    views_->SetImagePivot({x, p.y}, true);
    if (!scrollDragging_)
        RestartTimer(100);
}

void ImageWindow::UpdateViewportY()
{
    if (!views_ || !views_->HasImage())
        return;
    const ISize V = views_->GetViewportSize();
    const DPoint p = views_->GetImagePivot();
    const double y = (layout_->VerticalScrollBar()->value() / 100.0 + V.height * 0.5) / views_->GetImageScale().y;
    views_->SetImagePivot({p.x, y}, true);
    if (!scrollDragging_)
        RestartTimer(100);
}

// While the flag is set RestartTimer returns at once, so the view follows the thumb without
// deferred updates.
void ImageWindow::BeginDragScrolls() { scrollDragging_ = true; }

void ImageWindow::EndDragScrolls()
{
    // Cleared first, since RestartTimer would otherwise ignore the call that brings the update for
    // the whole drag.
    scrollDragging_ = false;
    RestartTimer(30);
}

void ImageWindow::OnZoomBoxChanged()
{
    const double z = layout_->ZoomBox()->value() / 100;
    const double current = views_ ? views_->GetImageZoom() : 1;
    // editingFinished also comes when the box merely loses focus. Differences below 0.001, a tenth
    // of a percent, are taken as the box's own rounding, so leaving it doesn't shift the zoom.
    if (std::fabs(current - z) < 0.001 || !views_)
        return;
    views_->SetImageZoom(z, true);
    RestartTimer(30);
}

// ---- relayed view changes ----

void ImageWindow::OnSetBaseImage()
{
    UpdateScrolls();
    emit SetBaseImage();
}

// The temporary tool hears of a change before the regular one, and a tool with no active tabs is
// skipped. Unlike timerEvent, this doesn't ask whether the tool works in the current viewport.
template <class Call>
static void notifyTools(AbstractTool* temporary, AbstractTool* tool, Call call)
{
    if (temporary && temporary->ActiveTabs() != 0)
        call(temporary);
    if (tool && tool->ActiveTabs() != 0)
        call(tool);
}

void ImageWindow::OnImageZoomed(double zoom)
{
    // Scroll bars and guides are brought up to date first, so tools, filter and listeners meet a
    // consistent window. The move and size slots below keep the same order.
    UpdateScrolls();
    notifyTools(GetTemporaryTool(), tool_, [zoom](AbstractTool* t) { t->OnImageZoomed(zoom); });
    if (filter_)
        filter_->ImageZoomed(zoom);
    emit ImageZoomed(zoom);
    RestartTimer(100);
}

void ImageWindow::OnViewportMoved(DPoint pivot)
{
    UpdateScrolls();
    notifyTools(GetTemporaryTool(), tool_, [pivot](AbstractTool* t) { t->OnViewportMoved(pivot); });
    if (filter_)
        filter_->ViewportMoved(pivot);
    emit ViewportMoved(pivot);
    RestartTimer(100);
}

void ImageWindow::OnViewportSized(ISize size)
{
    UpdateScrolls();
    notifyTools(GetTemporaryTool(), tool_, [size](AbstractTool* t) { t->OnViewportSized(size); });
    if (filter_)
        filter_->ViewportSized(size);
    emit ViewportSized(size);
    RestartTimer(100);
}

void ImageWindow::OnNavigatorSized(ISize size)
{
    // The tool in charge decides for both: if the temporary one works in the current viewport, the
    // regular tool is told as well, and if it doesn't, neither is.
    AbstractTool* gate = temporaryActive_ ? temporary_ : tool_;
    const int index = GetCurrentViewportIndex();
    if (gate && index < 2 && (gate->ActiveTabs() & (1 << index))) {
        if (temporaryActive_ && temporary_)
            temporary_->OnNavigatorSized(size);
        if (tool_)
            tool_->OnNavigatorSized(size);
    }
    if (filter_)
        filter_->NavigatorSized(size);
    emit NavigatorSized(size);
}

void ImageWindow::OnResizeGPU()
{
    // Waits longer than the other view changes, so a window being dragged to a new size doesn't
    // bring an update at each pause.
    if (views_ && views_->HasImage())
        RestartTimer(500);
}

void ImageWindow::OnStyleChange()
{
    SetBackgroundColor(Style::extendedColor(kViewportBackground, QColor(136, 136, 136)));
}

void ImageWindow::Retranslate()
{
    layout_->RetranslateCaptions();
    if (guides_)
        guides_->Retranslate();
}

// ---- navigator ----

bool ImageWindow::NavigatorShown(AbstractTool* tool) const { return tool && tool->ShownNavigator(); }

bool ImageWindow::FilterShown() const { return filter_ && filter_->ViewportWidget(); }

// Moves tool and filter from the old navigator to the new one. They are told to hide while the old
// one is still connected and has its viewports; null just releases it.
void ImageWindow::SetNavigator(Navigator* navigator)
{
    if (navigator == navigator_)
        return;
    if (Navigator* old = navigator_) {
        if (NavigatorShown(tool_))
            tool_->OnHide();
        if (FilterShown())
            filter_->ViewportWidgetHidden();
        old->disconnect(this);
        if (old->GetViewport())
            old->GetViewport()->disconnect(this);
        old->SetMultiViewport(nullptr);
    }
    navigator_ = navigator;
    if (!navigator)
        return;
    connect(navigator, &QObject::destroyed, this, &ImageWindow::NavigatorDestoryed);
    if (navigator->GetViewport())
        connect(navigator->GetViewport(), &FastViewport::ViewportSized, this, &ImageWindow::OnNavigatorSized);
    navigator->SetMultiViewport(views_);
    // A hidden navigator is only connected. The Shown tests keep a filter or tool that is already
    // on display from being shown twice.
    if (navigator->isVisible()) {
        if (filter_ && !FilterShown())
            filter_->ViewportWidgetShown(navigator);
        if (tool_ && !NavigatorShown(tool_))
            tool_->OnShow(navigator);
    }
}

// Runs from QObject::destroyed, when the object is no longer a full Navigator, so only its address
// is compared. A signal from an earlier navigator is ignored.
void ImageWindow::NavigatorDestoryed(QObject* object)
{
    if (object != navigator_)
        return;
    if (NavigatorShown(tool_))
        tool_->OnHide();
    if (FilterShown())
        filter_->ViewportWidgetHidden();
    navigator_ = nullptr;
}

// ---- tools and filter ----

bool ImageWindow::ToolWorksIn(AbstractTool* tool, int index) const
{
    // The range test comes before the shift, so index 2, meaning no viewport, doesn't test an
    // unrelated bit.
    return tool && index >= 0 && index < 2 && (tool->ActiveTabs() & (1 << index));
}

bool ImageWindow::InputToolActiveInTab() const { return ToolWorksIn(InputTool(), GetCurrentViewportIndex()); }

// Hides the tool's navigator part before detaching it. The tool isn't deleted here.
void ImageWindow::RemoveTool()
{
    if (!tool_)
        return;
    if (NavigatorShown(tool_))
        tool_->OnHide();
    tool_->Detach();
    tool_ = nullptr;
}

void ImageWindow::SetTool(AbstractTool* tool)
{
    // A temporary tool ends even if the tool asked for is the one already set.
    if (temporaryActive_)
        EndTemporaryTool();
    if (tool == tool_)
        return;
    RemoveTool();
    tool_ = tool;
    if (!tool)
        return;
    // Attach comes before OnShow, so the tool knows its window when it meets the navigator.
    tool->Attach(this);
    if (navigator_ && navigator_->isVisible())
        tool->OnShow(navigator_);
}

void ImageWindow::SetFilter(AbstractFilter* filter)
{
    if (temporaryActive_)
        EndTemporaryTool();
    // The regular tool goes in any case, also when the filter stays the same, so a caller who
    // wants a tool has to set it afterwards.
    RemoveTool();
    if (filter == filter_)
        return;
    if (filter_) {
        if (FilterShown())
            filter_->ViewportWidgetHidden();
        filter_->Detach();
    }
    filter_ = filter;
    if (!filter)
        return;
    filter->Attach(this);
    if (navigator_ && navigator_->isVisible())
        filter->ViewportWidgetShown(navigator_);
}

bool ImageWindow::IsToolActive(const AbstractTool* tool) const
{
    if (!tool)
        return false;
    // While a temporary tool is active the regular one counts as inactive, though it stays
    // attached.
    return temporaryActive_ ? tool == temporary_ : tool == tool_;
}

QPoint ImageWindow::GetMousePos() const
{
    if (FastViewport* v = GetCurrentViewport())
        return v->MapFromGlobal(QCursor::pos());
    if (gpu_)
        return gpu_->mapFromGlobal(QCursor::pos());
    return mapFromGlobal(QCursor::pos());
}

// ---- progress widget ----

void ImageWindow::SetProgressWidget(QWidget* widget, int delayMs)
{
    // Setting the same widget again doesn't start another delay, so one already running goes on
    // unchanged.
    if (widget == layout_->ProgressWidget() && widget) {
        layout_->SetProgressWidget(widget);
        return;
    }
    layout_->SetProgressWidget(widget);
    UpdateInterest();
    // A negative delay counts as 0. With this window as the context object, the call is dropped if
    // the window is destroyed first.
    if (widget)
        QTimer::singleShot(std::max(0, delayMs), this, &ImageWindow::ShowProgressWidget);
}

void ImageWindow::ShowProgressWidget() { layout_->ShowProgressWidget(); }

// ---- own events ----

bool ImageWindow::event(QEvent* event)
{
    switch (event->type()) {
    // Returning true here keeps QFrame's own painting out; the layout draws the background.
    case QEvent::Paint: layout_->PaintBackground(static_cast<QPaintEvent*>(event)); return true;
    case QEvent::Show:
        // Brings the progress widget back only if the Hide case below marked it, so one that was
        // never shown stays hidden.
        if (QWidget* p = layout_->ProgressWidget(); p && p->isHidden() &&
                                                    p->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                                                    p->property("ReshowProgress").isValid())
            layout_->ShowProgressWidget();
        break;
    case QEvent::Hide:
        if (QWidget* p = layout_->ProgressWidget(); p && p->isVisible()) {
            p->setProperty("ReshowProgress", true);
            p->hide();
        }
        break;
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        // Keyboard requests and the custom policy take the normal Qt way. Others are ignored,
        // which lets Qt offer the event to the parent widget.
        if (e->reason() == QContextMenuEvent::Keyboard || contextMenuPolicy() == Qt::CustomContextMenu)
            break;
        event->ignore();
        return true;
    }
    case QEvent::MouseTrackingChange:
        // The viewports do their own tracking, so a change on the frame is passed on to them.
        if (views_)
            views_->SetMouseTracking(hasMouseTracking());
        return true;
    default: break;
    }
    return QFrame::event(event);
}

} // namespace Veltrin::DataView
