/*
 * Shows the image coordinates beside the view and turns a press on a ruler or on the corner into a
 * drag that one of the window's tools carries out. The press hands the tool to StartDrag, and from
 * then on the moves and the closing release are re-sent to the GPU widget until the left button
 * goes up or the pointer leaves. Painting uses a cached pixmap for the scale, built from the
 * viewport geometry that Parts and PartOf collect, with the cursor mark drawn over it on each
 * paint. Units, origin and colours are read from the guides model, which both rulers share. A
 * ruler paints nothing, and no drag starts, until SetWindow has supplied a window.
 */
#include "dataview/Rulers.h"

#include "dataview/GuideTool.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/MeasureUnits.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"
#include "style/StyleIcons.h"
#include "style/StyleServices.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace Veltrin::DataView {

// ---- shared drag forwarding ----

RulerWidgetBase::RulerWidgetBase(Guidelines* model, QWidget* parent) : QWidget(parent), model_(model) {}

void RulerWidgetBase::Forward(QEvent::Type type, const QPoint& global, Qt::MouseButton button,
                              Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QWidget* gpu = window_ ? static_cast<QWidget*>(window_->GetGPUWidget()) : nullptr;
    if (!gpu)
        return;
    // The local position may lie outside the GPU widget, for example with a negative y while the
    // cursor is still over the upper ruler.
    QMouseEvent forwarded(type, QPointF(gpu->mapFromGlobal(global)), QPointF(global), button, buttons, modifiers);
    // sendEvent delivers synchronously, so the event can live on the stack.
    QApplication::sendEvent(gpu, &forwarded);
}

// window_ is used here without a test, so a caller must have checked it, as both mousePressEvent
// overrides do.
void RulerWidgetBase::StartDrag(AbstractTool* tool, QMouseEvent* press)
{
    // Set before the press is forwarded, because handlers run inside that call and may ask
    // IsDragging().
    dragging_ = true;
    if (window_->IsTemporaryToolActive())
        window_->SetTemporaryTool(nullptr);
    window_->SetTemporaryTool(tool);
    Forward(QEvent::MouseButtonPress, press->globalPos(), press->button(), press->buttons(), press->modifiers());
    press->accept();
}

void RulerWidgetBase::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return QWidget::mouseMoveEvent(event);
    // Qt move events name no single button; the held ones travel in buttons().
    Forward(QEvent::MouseMove, event->globalPos(), Qt::NoButton, event->buttons(), event->modifiers());
}

void RulerWidgetBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Cleared before forwarding, so that a leave event raised while the tool handles the release
    // cannot send a second one.
    dragging_ = false;
    setCursor(Qt::ArrowCursor);
    Forward(QEvent::MouseButtonRelease, event->globalPos(), event->button(), event->buttons(), event->modifiers());
}

void RulerWidgetBase::leaveEvent(QEvent* event)
{
    // Leaving the widget in mid-drag ends the drag with a made-up left release. A leave event
    // carries no buttons or global position, so they are queried. The real release, if it still
    // arrives here, finds dragging_ false and goes to the base class.
    if (dragging_) {
        dragging_ = false;
        setCursor(Qt::ArrowCursor);
        Forward(QEvent::MouseButtonRelease, QCursor::pos(), Qt::LeftButton, QGuiApplication::mouseButtons(),
                QGuiApplication::queryKeyboardModifiers());
    }
    QWidget::leaveEvent(event);
}

void RulerWidgetBase::keyPressEvent(QKeyEvent* event)
{
    QWidget* gpu = window_ ? static_cast<QWidget*>(window_->GetGPUWidget()) : nullptr;
    if (!gpu)
        return QWidget::keyPressEvent(event);
    // The copy carries no text and is marked as a single press, so auto-repeats of a held key
    // reach the GPU widget as separate plain presses.
    QKeyEvent forwarded(QEvent::KeyPress, event->key(), event->modifiers(), QString(), false, 1);
    QApplication::sendEvent(gpu, &forwarded);
}

void RulerWidgetBase::keyReleaseEvent(QKeyEvent* event)
{
    QWidget* gpu = window_ ? static_cast<QWidget*>(window_->GetGPUWidget()) : nullptr;
    if (!gpu)
        return QWidget::keyReleaseEvent(event);
    QKeyEvent forwarded(QEvent::KeyRelease, event->key(), event->modifiers(), QString(), false, 1);
    QApplication::sendEvent(gpu, &forwarded);
}

// ---- ruler ----

Ruler::Ruler(Qt::Orientation orientation, Guidelines* model, QWidget* parent)
    : RulerWidgetBase(model, parent), orientation_(orientation)
{
    for (int i = 0; i < 7; ++i) {
        actions_[i] = new QAction(this);
        actions_[i]->setCheckable(true);
        // The data is the unit index that OnActionUnits_triggered reads back and that UnitName
        // takes in Retranslate.
        actions_[i]->setData(i);
        connect(actions_[i], &QAction::triggered, this, &Ruler::OnActionUnits_triggered);
    }
    setAutoFillBackground(false);
    Retranslate();
    Rescale();
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &Ruler::showContextMenu);
    // The signal belongs to an application subclass, so it is looked up by name at run time; under
    // a plain QCoreApplication the connection is skipped.
    if (QCoreApplication* app = QCoreApplication::instance();
        app && app->metaObject()->indexOfSignal("styleScaleChanged(double)") >= 0)
        connect(app, SIGNAL(styleScaleChanged(double)), this, SLOT(Rescale()));
}

void Ruler::Retranslate()
{
    for (int i = 0; i < 7; ++i)
        actions_[i]->setText(UnitName(i));
}

void Ruler::Rescale()
{
    horizontalSplit_ = Style::cursor("split_hor_cursor.svg");
    verticalSplit_ = Style::cursor("split_ver_cursor.svg");
}

void Ruler::showContextMenu(const QPoint& pos)
{
    QMenu menu(this);
    // The ticks are set on each opening because the units live in the model and the other ruler
    // can change them. Choosing the current unit toggles its tick off without changing the style,
    // and this loop puts it back.
    const int units = model_->GetRulerStyle().units;
    for (int i = 0; i < 7; ++i) {
        actions_[i]->setChecked(i == units);
        menu.addAction(actions_[i]);
    }
    menu.exec(mapToGlobal(pos));
}

void Ruler::OnActionUnits_triggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    RulerStyle style = model_->GetRulerStyle();
    const int units = action->data().toInt();
    if (units == style.units)
        return;
    style.units = units;
    model_->SetRulerStyle(style);
    if (window_)
        window_->EmitInternalAssistantChanged();
}

void Ruler::Repaint(bool stale)
{
    // Only ever raised here: a later Repaint(false) must not cancel a redraw that has not been
    // painted yet.
    if (stale)
        stale_ = true;
    update();
}

RulerPart Ruler::PartOf(int index, int offset) const
{
    RulerPart part;
    part.offset = offset;
    GPU::FastViewport* v = window_ ? window_->GetViewport(index) : nullptr;
    if (!v)
        return part;
    const bool horizontal = orientation_ == Qt::Horizontal;
    const ISize size = v->GetSize();
    part.extent = horizontal ? size.width : size.height;
    const ISize image = v->GetImageSize();
    const IPoint origin = model_->Origin();
    const double o = horizontal ? origin.x : origin.y;
    // Defaults for a viewport without an image: zoom 1, the image start at 0 and the end at the
    // full extent, so the scale still has a sensible span.
    double z = 1, c = 0, d = part.extent, a = o;
    if (image.width > 0 && image.height > 0) {
        z = v->GetZoom();
        const IRect r = v->ImageRectToViewportRounded({0, 0, image.width, image.height});
        c = horizontal ? r.left : r.top;
        d = horizontal ? r.right : r.bottom;
        // The origin is kept in image pixels and moved to viewport pixels: an image starting at 40
        // with origin 100 and zoom 0.5 puts it at 90.
        a = c + o * z;
    }
    const int units = model_->GetRulerStyle().units;
    double rx = 72, ry = 72;
    model_->GetResolution(&rx, &ry);
    // K is the length of one ruler unit in viewport pixels. For percent it comes from the image's
    // span on screen: from 40 to 440 gives 4 pixels per percent. A span near zero gives 1 instead,
    // so K does not collapse to 0.
    if (units >= kUnitPixels && units <= kUnitPicas)
        part.K = z * PixelsPerUnit(units, horizontal ? rx : ry, 0);
    else if (units == kUnitPercent)
        part.K = std::fabs(d - c) <= 1e-6 ? 1 : (d - c) * 0.01;
    else
        part.K = 1;
    part.origin = a;
    return part;
}

std::vector<RulerPart> Ruler::Parts() const
{
    std::vector<RulerPart> parts;
    if (!window_)
        return parts;
    const int mode = window_->GetSplitMode();
    if (mode < 2) {
        GPU::FastViewport* reference = window_->GetReferenceViewport();
        parts.push_back(PartOf(reference == window_->GetViewport(1) ? 1 : 0, 0));
        return parts;
    }
    const int first = window_->IsSplitSwapped() ? 0 : 1;
    parts.push_back(PartOf(first, 0));
    // Direction 0 puts the views side by side along the horizontal ruler. Only the ruler that runs
    // along the split needs a second part; it starts 3 pixels after the first, so an extent of 400
    // gives offset 403.
    const bool along = (orientation_ == Qt::Horizontal) == (window_->GetSplitDirection() == 0);
    if (along)
        parts.push_back(PartOf(1 - first, parts.front().extent + 3));
    return parts;
}

void Ruler::paintEvent(QPaintEvent*)
{
    if (!window_)
        return;
    // The size comparison catches resizes, which do not raise stale_ by themselves.
    if (stale_ || picture_.size() != size()) {
        picture_ = QPixmap(size());
        picture_.fill(model_->GetRulerStyle().background);
        QPainter p(&picture_);
        for (const RulerPart& part : Parts())
            PaintRulerPart(p, orientation_ == Qt::Horizontal, size(), part, model_->GetRulerStyle(),
                           Style::styleScale(), Style::isModernStyle());
        stale_ = false;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    p.setPen(QPen(model_->GetRulerStyle().mouseMark, 1, Qt::SolidLine));
    // The mark is stored in global coordinates and drawn on the widget, not into the pixmap, so
    // following the cursor does not redraw the scale. A global coordinate of 0 on the ruler's axis
    // draws no mark, which also covers a position never set.
    const QPoint m = mapFromGlobal(mouse_);
    if (orientation_ == Qt::Horizontal && mouse_.x() != 0)
        p.drawLine(m.x(), 0, m.x(), height() - 1);
    if (orientation_ == Qt::Vertical && mouse_.y() != 0)
        p.drawLine(0, m.y(), width() - 1, m.y());
}

void Ruler::mousePressEvent(QMouseEvent* event)
{
    GuideTool* tool = model_->GetGuideTool();
    GPU::FastViewport* first = window_ ? window_->GetMasterViewport() : nullptr;
    if (event->button() != Qt::LeftButton || !window_ || !model_->RulerDrag() || !tool || !tool->CanStartDrag() ||
        !first || !first->IsShown()) {
        event->ignore();
        return;
    }
    setCursor(orientation_ == Qt::Vertical ? horizontalSplit_ : verticalSplit_);
    // The orientation must be in the model before StartDrag, which forwards the press to the tool
    // at once.
    model_->SetNewGuideOrientation(orientation_ == Qt::Vertical ? 1 : 0);
    StartDrag(tool, event);
}

// ---- corner ----

CornerWidget::CornerWidget(Guidelines* model, QWidget* parent) : RulerWidgetBase(model, parent), tool_(model) {}

void CornerWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), model_->GetRulerStyle().background);
}

void CornerWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (model_->Origin() == IPoint{0, 0})
        return;
    // The origin is set first, since the rulers and the view are then redrawn from it. A
    // double-click with the origin already at zero returns above without any repaint.
    model_->SetOrigin({0, 0});
    model_->RepaintRulers(true);
    model_->Update(false, true, false, false);
}

void CornerWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !window_) {
        event->ignore();
        return;
    }
    setCursor(Qt::CrossCursor);
    // The tool is a member, so the pointer given to the window is valid only as long as this
    // corner exists.
    StartDrag(&tool_, event);
}

} // namespace Veltrin::DataView
