/*
 * Shows a single colour per widget and lets it be dragged out as mime data. Both sample widgets
 * share one press record: notePress sets it, a move beyond the drag distance turns it into a drag,
 * and takeRelease uses up what is left, so a press that became a drag no longer counts as a click.
 * Only painting and the drag picture are converted for the screen; signals and mime data carry
 * colorValue itself.
 */
#include "gui/ColorSamples.h"

#include "gui/ScreenColor.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace Veltrin::GUI {

using DataStorage::ColorExchange;
using DataStorage::DragAndDropColorExchange;

namespace {

QPoint roundedPos(const QMouseEvent* event) { return event->localPos().toPoint(); }

ColorExchange white() { return ColorExchange::FromQColor(QColor(Qt::white)); }

} // namespace

ColorDragSource::ColorDragSource(QWidget* parent) : QFrame(parent), colorValue(2) {}

bool ColorDragSource::notePress(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    pressed = true;
    pressPos = roundedPos(event);
    event->accept();
    return true;
}

bool ColorDragSource::takeRelease(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed)
        return false;
    pressed = false;
    return true;
}

void ColorDragSource::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed)
        return;
    const QPoint d = roundedPos(event) - pressPos;
    // The distance must be exceeded: with a drag distance of 10, a move by (6, 4) does nothing and
    // one by (6, 5) starts the drag.
    if (d.manhattanLength() <= QApplication::startDragDistance())
        return;

    const QColor shown = screenColor(this, colorValue);
    QPixmap pixmap(16, 16);
    pixmap.fill(shown);
    {
        // The block ends the painter before the pixmap is handed to the drag.
        QPainter p(&pixmap);
        p.drawRect(0, 0, 15, 15);
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(new DragAndDropColorExchange(colorValue));
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(7, 7));
    // Cleared before exec, which blocks until the drag is over; otherwise a later move could start
    // another drag from the same press.
    pressed = false;
    drag->exec(Qt::CopyAction);
}

// ---- ColorLabel ---------------------------------------------------------

ColorLabel::ColorLabel(QWidget* parent) : ColorDragSource(parent) {}

void ColorLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setClipRect(event->rect());
    p.fillRect(contentsRect(), shownColor(this, colorValue));
}

void ColorLabel::mousePressEvent(QMouseEvent* event) { notePress(event); }

void ColorLabel::mouseReleaseEvent(QMouseEvent* event) { takeRelease(event); }

void ColorLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit takeMyColor(colorValue);
}

// ---- ColorCell ----------------------------------------------------------

ColorCell::ColorCell(QWidget* parent) : ColorDragSource(parent)
{
    colorValue = white();
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumSize(18, 18);
    setMaximumSize(18, 18);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
}

void ColorCell::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.fillRect(contentsRect(), shownColor(this, colorValue));
}

void ColorCell::mousePressEvent(QMouseEvent* event)
{
    if (notePress(event)) {
        emit activeCell();
    } else if (event->button() == Qt::RightButton) {
        // Cleared silently: the dialog reads the cells when it closes.
        colorValue = white();
        repaint();
    }
}

void ColorCell::mouseReleaseEvent(QMouseEvent* event)
{
    // True only if a left press is still pending, so not after a drag; the release position isn't
    // checked.
    if (takeRelease(event))
        emit colorSelected(colorValue);
}

void ColorCell::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(DragAndDropColorExchange::kMimeType)))
        event->accept();
}

void ColorCell::dropEvent(QDropEvent* event)
{
    // Entering was accepted on the format name alone, so the content is checked here; a failed
    // cast leaves the cell as it was.
    const ColorExchange* dropped = DragAndDropColorExchange::cast(event->mimeData());
    if (!dropped)
        return;
    // The new colour is shown, but no signal is sent.
    colorValue = *dropped;
    event->acceptProposedAction();
    repaint();
}

} // namespace Veltrin::GUI
