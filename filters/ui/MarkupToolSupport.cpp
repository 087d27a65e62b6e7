/*
 * Draws the round handle, decides what asks for the radius pop-up, runs that pop-up and gives the
 * markup tools their shared handling of presses, drags and view changes. A press or key that asks
 * for the pop-up is answered through a zero timer, so the pop-up opens after the event handler has
 * returned. While it is open, its changes go out through AmountChanged as a live value; Accept
 * then commits that value or announces the committed one again. Subclasses supply the hit test,
 * the decorations and the rebuilding.
 */
#include "filters/ui/MarkupToolSupport.h"

#include "dataview/ImageWindow.h"
#include "gpu/Decoration.h"
#include "gpu/FastViewport.h"
#include "gui/Param.h"
#include "gui/PopupDialog.h"
#include "style/StyleServices.h"

#include <QCoreApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace Veltrin::Document::Filters::Tool {

namespace {

inline constexpr const char* kRadius = QT_TRANSLATE_NOOP("LensBlur", "Radius");

bool inside(const QPoint& p, GPU::FastViewport* v)
{
    // The far edges are outside: in a viewport 200 pixels wide, x = 199 passes and x = 200 does
    // not.
    const ISize s = v->GetSize();
    return p.x() >= 0 && p.x() < s.width && p.y() >= 0 && p.y() < s.height;
}

} // namespace

void buildRoundHandle(GPU::Decoration& h)
{
    constexpr double kTurn = 6.283185307179586;
    h.Reset(2, true, 4, 1.0f);
    h.SetColor(Qt::black);
    h.AddPie({0, 0}, true, true, 1, 5.0, 1.0, 0, kTurn);
    h.SetColor(Qt::white);
    h.AddPie({0, 0}, true, true, 2, 4.5, 1.0, 0, kTurn);
    h.UpdateBounds();
}

double markupScale() { return Style::styleScale(); }

Matrix3x3 handlePlacement(const DPoint& at)
{
    // The move is not scaled: at scale 2 a handle at x = 100 stays centred on 100 while its radius
    // grows from 5 to 10.
    const double s = markupScale();
    return Matrix3x3::Scaling(s, s) * Matrix3x3::Translation(at.x, at.y);
}

bool asksForPopup(const DataView::ToolEvent& e, GPU::FastViewport* v, bool key)
{
    if (!v)
        return false;
    // `buttons` must hold the right button and no other, so a right press during a left drag opens
    // nothing.
    if (!key)
        return e.button == Qt::RightButton && e.buttons == Qt::RightButton &&
               !(e.modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && inside(e.point, v);
    if (e.key != Qt::Key_Menu && !(e.key == Qt::Key_F10 && (e.modifiers & Qt::ShiftModifier)))
        return false;
    // The key route tests where the pointer is now, not the event's own point.
    const ISize image = v->GetImageSize();
    return image.width > 0 && image.height > 0 && inside(v->MapFromGlobal(QCursor::pos()), v);
}

RadiusPopup::~RadiusPopup()
{
    // A pop-up that has a parent is deleted by it; one without a parent has to be released here.
    if (popup_ && !popup_->parent())
        popup_->deleteLater();
}

QWidget* RadiusPopup::Create(QWidget* parent)
{
    if (!parent)
        return nullptr;
    if (!popup_) {
        auto* w = new QWidget(parent, Qt::Popup | Qt::FramelessWindowHint);
        w->setMinimumWidth(200);
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->setSpacing(2);
        auto* radius = new GUI::Param(w);
        radius->setObjectName("vRadius");
        radius->setText(QCoreApplication::translate("LensBlur", kRadius));
        radius->setRange(1, 100);
        // Set before the signal is connected, so the starting value is not reported as a change.
        // The fraction is cut: 12.7 shows as 12.
        radius->setValue(int(committed_));
        layout->addWidget(radius);
        connect(radius, &GUI::Param::valueChanged, this, &RadiusPopup::OnAmountChangedUI);
        popup_ = w;
    }
    if (!filter_) {
        filter_ = new GUI::ContextUiEvent(parent);
        connect(filter_.data(), &GUI::ContextUiEvent::accept, this, &RadiusPopup::Accept);
    }
    // One opening comes through here twice, from ExecContextUI and again from Exec. The second
    // pass finds the same widget and filter, and Qt keeps a filter installed twice just once.
    filter_->decided = false;
    popup_->installEventFilter(filter_.data());
    return popup_.data();
}

void RadiusPopup::Exec(QWidget* parent)
{
    QWidget* w = Create(parent);
    if (!w)
        return;
    w->setProperty("ContextUI", true);
    // Starting 2 pixels up and left of the pointer puts the pointer inside the pop-up's corner,
    // unless fitting to the screen moves it.
    w->setGeometry(GUI::PopupDialog::fitToScreen(QCursor::pos() - QPoint(2, 2), w));
    w->show();
    w->activateWindow();
}

void RadiusPopup::OnAmountChangedUI(int v)
{
    live_ = v;
    emit AmountChanged(v);
}

void RadiusPopup::Accept(bool accepted)
{
    // With 20 committed and 35 live, accepting keeps 35 and refusing emits 20, so receivers drop
    // the live value.
    if (accepted)
        committed_ = live_;
    else
        emit AmountChanged(int(committed_));
    if (filter_ && popup_)
        popup_->removeEventFilter(filter_.data());
    if (filter_) {
        // This slot runs from the filter's own signal, so the filter must outlive the call:
        // deletion waits for the event loop.
        filter_->setParent(nullptr);
        filter_->deleteLater();
    }
    if (popup_)
        popup_->deleteLater();
}

MarkupToolBase::MarkupToolBase()
{
    connect(&popup_, &RadiusPopup::AmountChanged, this, &MarkupToolBase::AmountChanged);
}

MarkupToolBase::~MarkupToolBase() = default;

ISize MarkupToolBase::ImageSize() const
{
    GPU::FastViewport* v = GetViewport();
    return v ? v->GetImageSize() : ISize{};
}

void MarkupToolBase::Attach(DataView::ImageWindow* window)
{
    AbstractTool::Attach(window);
    if (GPU::FastViewport* v = GetViewport())
        for (GPU::Decoration* d : Decorations())
            v->ConnectDecoration(d, 1, nullptr);
    UpdateCursor(0);
    Rebuild();
}

void MarkupToolBase::Detach()
{
    if (GPU::FastViewport* v = GetViewport())
        for (GPU::Decoration* d : Decorations())
            if (v->IsConnected(d))
                v->DisconnectDecoration(d);
    UpdateCursor(0);
    // A drag cut short here must not send UpdateResult on a later release.
    dragging_ = false;
    AbstractTool::Detach();
}

void MarkupToolBase::OnSplitTabChanged(int tab)
{
    if (tab == 0)
        dragging_ = false;
    Rebuild();
}

void MarkupToolBase::OnPress(const DataView::ToolEvent& e)
{
    if (!window_)
        return;
    if (e.button == Qt::LeftButton) {
        // A press that hits no part still starts a drag and keeps the starting state; it just
        // leaves the event unhandled.
        dragging_ = true;
        press_ = e.point;
        KeepStart();
        if (HitTest(e.point) != 0)
            e.Handle();
        return;
    }
    if (asksForPopup(e, GetViewport(), false)) {
        e.Handle();
        QTimer::singleShot(0, this, &MarkupToolBase::ExecContextUI);
    }
}

void MarkupToolBase::OnRelease(const DataView::ToolEvent& e)
{
    if (!window_ || !dragging_)
        return;
    dragging_ = false;
    // A press and release on the same pixel changes nothing, so no new result is asked for.
    if (e.point != press_)
        emit UpdateResult();
}

void MarkupToolBase::OnKeyPress(const DataView::ToolEvent& e)
{
    if (window_ && asksForPopup(e, GetViewport(), true)) {
        e.Handle();
        QTimer::singleShot(0, this, &MarkupToolBase::ExecContextUI);
    }
}

QWidget* MarkupToolBase::CreateContextUI() { return popup_.Create(window_); }

void MarkupToolBase::ExecContextUI()
{
    if (CreateContextUI())
        popup_.Exec(window_);
}

} // namespace Veltrin::Document::Filters::Tool
