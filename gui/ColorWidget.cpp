/*
 * Keeps a swatch's colour value apart from the screen-converted colour it paints, whose alpha also
 * serves as the empty flag. Dropped and chosen colours replace the value, refresh the painted
 * colour and then signal; clearing touches only the painted one. The dialog is started from the
 * event loop through the replaceable hook, and its answer returns by slot name to onColorSelected.
 * Code that changes the value has to refresh the painted colour before signalling, because
 * receivers may ask isEmpty() or shown().
 */
#include "gui/ColorWidget.h"

#include "gui/DefaultColorDialog.h"
#include "gui/ScreenColor.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace Veltrin::GUI {

using DataStorage::ColorExchange;
using DataStorage::DragAndDropColorExchange;

// Shared by all swatches and called without a test, so it must point to a function at all times.
ColorRequestHook colorRequestHook = &ColorWidget::defaultColorRequest;

namespace {

ColorExchange transparentValue() { return ColorExchange::FromQColor(QColor(Qt::transparent)); }

} // namespace

ColorWidget::ColorWidget(QWidget* parent) : QWidget(parent), colorValue(transparentValue())
{
    DataStorage::RegisterColorExchangeMetaType();
    setAttribute(Qt::WA_MouseTracking);
    setAcceptDrops(true);
}

void ColorWidget::defaultColorRequest(const ColorExchange& value, QObject* receiver, const QString& title)
{
    // A receiver that is not a widget casts to null, which leaves the dialog without a parent and
    // so without a slot to deliver to.
    DefaultColorDialog dialog(value.ToQColor({}), qobject_cast<QWidget*>(receiver), title);
    dialog.exec();
}

QColor ColorWidget::toScreenColor(const QColor& color) const
{
    return screenColor(this, ColorExchange::FromQColor(color));
}

void ColorWidget::updateShownColor()
{
    // Remembered so that paintEvent can tell when the widget has come under another profile.
    m_shownScreen = screenProfileName(this);
    shownColor = toScreenColor(colorValue.ToQColor({}));
}

// The point does not matter, as the swatch has one colour; a cleared swatch still gives the value
// it kept.
bool ColorWidget::colorAt(const QPoint&, ColorExchange& color)
{
    color = colorValue;
    return true;
}

void ColorWidget::setFrameStyle(const FrameStyle& style)
{
    m_frame = style;
    // A fully transparent frame gets width 0, and frameStyle() then returns that width, not the
    // one passed in.
    if (m_frame.frameColor.alpha() == 0)
        m_frame.frameWidth = 0;
    update();
}

void ColorWidget::setColor(ColorExchange color)
{
    // The isEmpty() test matters after clearColor, which keeps colorValue: setting that same
    // colour again would otherwise count as no change and leave the swatch empty.
    if (!color.IsEqual(colorValue, false) || isEmpty()) {
        colorValue = color;
        updateShownColor();
        emit colorChanged(color);
        if (swatchId >= 0)
            emit changed(swatchId);
    }
    update();
}

void ColorWidget::onColorSelected(ColorExchange color)
{
    // The dialogs send transparent when nothing was chosen.
    if (color.IsEqual(transparentValue(), false))
        return;
    // Unlike setColor, this reports a colour equal to the current one too, and sends colorSelected
    // ahead of colorChanged.
    colorValue = color;
    updateShownColor();
    update();
    emit colorSelected(color);
    emit colorChanged(color);
    if (swatchId >= 0)
        emit changed(swatchId);
}

void ColorWidget::clearColor()
{
    if (isEmpty())
        return;
    // Only the painted colour is emptied, so the dialog still opens with the old value. paintEvent
    // skips its profile refresh while empty, since recomputing from colorValue would bring the
    // colour back.
    shownColor.setAlpha(0);
    update();
    emit colorDropped();
    if (swatchId >= 0)
        emit changed(swatchId);
}

void ColorWidget::callColorDlg()
{
    colorRequestHook(colorValue, this, QCoreApplication::translate("ColorDialog", "Select Color"));
}

// The zero timer lets the mouse handler return before a modal dialog starts its own event loop,
// and Qt drops the call if the swatch is destroyed first.
void ColorWidget::queueColorDialog() { QTimer::singleShot(0, this, SLOT(callColorDlg())); }

bool ColorWidget::event(QEvent* event)
{
    // Accepting the event keeps it from going on to the parent, whose menu would otherwise open on
    // the click that clears the swatch.
    if (event->type() == QEvent::ContextMenu && isEnabled() && clearOnRightClick) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ColorWidget::paintEvent(QPaintEvent*)
{
    // Moved to a screen with another profile since the colour was set.
    if (!isEmpty() && m_shownScreen != screenProfileName(this))
        updateShownColor();
    Style::ColorSwatchStyleOption option;
    option.initFrom(this);
    option.color = shownColor;
    option.enabled = !testAttribute(Qt::WA_Disabled);
    option.frameColor = m_frame.frameColor;
    option.frameWidth = m_frame.frameWidth;
    option.frameRadius = m_frame.frameRadius;
    option.frameRaised = m_frame.frameRaised;
    option.frameInner = m_frame.frameInner;
    QPainter p(this);
    style()->drawControl(QStyle::ControlElement(Style::CE_ColorSwatch), &option, &p, this);
}

void ColorWidget::mousePressEvent(QMouseEvent* event)
{
    if (isEnabled() && event->button() == Qt::LeftButton && clickMode != 0 && !isEmpty())
        emit colorSelected(colorValue);
    QWidget::mousePressEvent(event);
}

void ColorWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (isEnabled()) {
        if (event->button() == Qt::RightButton) {
            const QPoint at = event->localPos().toPoint();
            // The release must fall inside the swatch, so dragging out with the right button held
            // calls the clearing off.
            if (clearOnRightClick && QRect(0, 0, width(), height()).contains(at) && !isEmpty())
                clearColor();
        } else if (event->button() == Qt::LeftButton && clickMode == 0) {
            queueColorDialog();
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void ColorWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Not the base handler: it would press (and select) a second time.
    if (isEnabled() && event->button() == Qt::LeftButton && clickMode == 1)
        queueColorDialog();
}

void ColorWidget::enterEvent(QEvent* event)
{
    if (isEnabled())
        emit colorHoverEnter(colorValue);
    QWidget::enterEvent(event);
}

void ColorWidget::leaveEvent(QEvent* event)
{
    if (isEnabled())
        emit colorHoverLeave();
    QWidget::leaveEvent(event);
}

void ColorWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (isEnabled() && event->mimeData()->hasFormat(QLatin1String(DragAndDropColorExchange::kMimeType)))
        event->acceptProposedAction();
}

void ColorWidget::dropEvent(QDropEvent* event)
{
    if (!isEnabled())
        return;
    // Entering checked only the format name; the drop also needs an actual colour object, and null
    // is turned down here.
    const ColorExchange* dropped = DragAndDropColorExchange::cast(event->mimeData());
    if (!dropped) {
        event->ignore();
        return;
    }
    setColor(*dropped);
    event->acceptProposedAction();
}

} // namespace Veltrin::GUI
