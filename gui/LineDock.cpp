/*
 * Turns drops, hover and splitter drags into changes of the LineDockLayout that holds the panels.
 * A drop takes two steps: dockOptionsAt() maps the pointer to a zone and an insertion index, and
 * takeDock() moves the floating panel's widgets there. A splitter drag begins when handleAt()
 * stores the hit item's index; the move handler resizes that item's widget, and the release lays
 * the column out again. The drag state lives in the layout, whose setGeometry() reads
 * splitDragging and dragIndex as well.
 */
#include "gui/LineDock.h"

#include "gui/ButtonDown.h"
#include "gui/FloatingDock.h"
#include "gui/LineDockLayout.h"
#include "gui/ToolPalette.h"
#include "kernel/SettingsViews.h"
#include "style/StyleElements.h"
#include "style/StyleIcons.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"

#include <QCursor>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace Veltrin::GUI {

LineDock::LineDock(fDockArea area, QWidget* parent, Qt::WindowFlags flags) : BaseDock(parent, flags)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_Hover);
    setContentsMargins(0, 0, 0, 0);
    setLayout(new LineDockLayout(area, this));
}

// The cast is unchecked: it relies on the constructor having installed a LineDockLayout and on no
// other layout replacing it.
LineDockLayout* LineDock::lineLayout() const { return static_cast<LineDockLayout*>(layout()); }

Qt::Orientation LineDock::lineDockOrientation(const QWidget* column)
{
    // Null or a widget of another class gives a null cast and so counts as vertical.
    const auto* dock = qobject_cast<const LineDock*>(column);
    return dock && dock->lineLayout()->isRow() ? Qt::Horizontal : Qt::Vertical;
}

// isHidden() is read before the layout reparents the widget, because Qt hides a widget when its
// parent changes.
void LineDock::addWidget(QWidget* widget) { insertWidget(-1, widget, !widget->isHidden(), false); }

int LineDock::insertWidget(int index, QWidget* widget, bool show, bool scrollTo)
{
    lineLayout()->insertWidget(index, widget, show, scrollTo);
    // Looked up again because the layout turns -1 or a too large index into an append.
    return lineLayout()->indexOf(widget);
}

QWidget* LineDock::takeWidgetAt(int index)
{
    QLayoutItem* item = lineLayout()->takeAt(index);
    if (!item)
        return nullptr;
    QWidget* w = item->widget();
    delete item;
    if (lineLayout()->count() == 0)
        hide();
    return w;
}

void LineDock::removeWidget(QWidget* widget)
{
    // An unknown widget has index -1, for which takeAt() returns null, and deleting null does
    // nothing. A widget that was found survives its item, without a parent.
    delete lineLayout()->takeAt(lineLayout()->indexOf(widget));
    if (lineLayout()->count() == 0)
        hide();
}

bool LineDock::acceptsArea(fDockArea areas) const { return (areas & lineLayout()->area()) != 0; }

fDockType LineDock::contentType() const { return lineLayout()->contentType(); }

PDockOptions LineDock::dockOptionsAt(const QPoint& globalPos) const
{
    const QPoint p = mapFromGlobal(globalPos);
    if (!rect().contains(p))
        return nullptr;
    const bool row = lineLayout()->isRow();
    QRect candidate, previousExit, lastExit;
    // -2 means that no zone was hit; -1 is the index for "after the last item".
    int candidateIndex = -2;
    // Where the dropped panels go: the end of the item before (or the start
    // of the first); the mark runs from there over the gap and the next
    // palette's handle rather than over the buttons before it.
    int candidatePlace = 0, previousEnd = 0, lastEnd = 0;
    bool any = false;
    for (int i = 0; i < lineLayout()->count(); ++i) {
        QWidget* w = lineLayout()->itemAt(i)->widget();
        if (!w || !w->isVisible())
            continue;
        const QRect g = w->geometry();
        const QPoint at = w->parentWidget() ? w->parentWidget()->mapTo(this, g.topLeft()) : g.topLeft();
        const int x = at.x(), y = at.y();
        const int L = row ? g.width() : g.height(), T = row ? g.height() : g.width();
        // A visible panel has a 12 pixel strip at its start and another at its end that reaches 2
        // pixels past it. At x 0 with width 100 that is 0..11 and 90..101.
        QRect entry, exit;
        if (row) {
            entry = QRect(QPoint(x, y), QPoint(x + 11, y + T - 1));
            exit = QRect(QPoint(x + L - 10, y), QPoint(x + L + 1, y + T - 1));
        } else {
            entry = QRect(QPoint(x, y), QPoint(x + T - 1, y + 11));
            exit = QRect(QPoint(x, y + L - 10), QPoint(x + T - 1, y + L + 1));
        }
        const int start = row ? x : y;
        // From the second panel on, the zone joins the previous exit strip, the gap and this entry
        // strip. With the next panel at x 104 it spans 90..115, and the place is 99, the last
        // pixel of the panel before.
        const QRect zone = any ? (previousExit | entry) : entry;
        if (zone.contains(p))
            candidate = zone, candidateIndex = i, candidatePlace = any ? previousEnd - 1 : start;
        previousExit = lastExit = exit;
        previousEnd = lastEnd = start + L;
        any = true;
    }
    if (!any)
        return nullptr;
    auto options = std::make_shared<Options>();
    options->area = lineLayout()->area();
    int place = 0;
    // Tested before the candidate, so the end of the line wins on a short last panel: with width
    // 15 the strips are 0..11 and 5..16, and a drop at 7 goes behind it.
    if (lastExit.contains(p)) {
        options->rect = lastExit;
        options->index = -1;
        place = lastEnd - 1;
    } else if (candidateIndex >= -1) {
        options->rect = candidate;
        options->index = candidateIndex;
        place = candidatePlace;
    } else {
        return nullptr;
    }
    // A band across the line from the place on, inside the column.
    const int band = Style::scaledPixels(6);
    const QRect& z = options->rect;
    // Keeps the whole band inside the column: width 300, band 6 and place 299 give 294.
    const int from = std::clamp(place, 0, (row ? width() : height()) - band);
    options->mark = row ? QRect(from, z.top(), band, z.height()) : QRect(z.left(), from, z.width(), band);
    return options;
}

void LineDock::takeDock(QObject* floatingDock, PDockOptions options)
{
    auto* panel = qobject_cast<LineDock*>(floatingDock);
    auto* line = dynamic_cast<Options*>(options.get());
    if (!panel || !line)
        return;
    // The index moves on with the widgets to keep their order: from 2 they land at 2, 3 and 4;
    // from -1 the first is appended and the next goes behind it.
    int i = line->index;
    LineDockLayout* source = panel->lineLayout();
    for (int n = source->count(); n > 0; --n) {
        QLayoutItem* item = source->takeAt(0);
        if (!item)
            break;
        if (QWidget* w = item->widget()) {
            // A floating panel's layout makes the panel an event filter of its first visible
            // widget; the panel must not go on watching a widget that has moved here.
            w->removeEventFilter(panel);
            i = insertWidget(i, w, true, true) + 1;
        }
        delete item;
    }
}

void LineDock::saveSettings(SettingsGroupRW& view)
{
    SettingsArrayRW array(view, QStringLiteral("LineDock"), -1);
    // Index -1 holds the dock's own size. Palettes follow under their layout index, so the index
    // of another kind of widget stays unwritten.
    array.setIndex(-1);
    array.setValue(QStringLiteral("SavedWidth"), sizeHint().width());
    array.setValue(QStringLiteral("SavedHeight"), sizeHint().height());
    for (int i = 0; i < lineLayout()->count(); ++i) {
        if (auto* palette = qobject_cast<ToolPalette*>(lineLayout()->itemAt(i)->widget())) {
            array.setIndex(i);
            palette->saveSettings(array);
        }
    }
}

void LineDock::floatOut(QWidget* palette, const QRect& globalRect, const QPoint& pressPos)
{
    removeWidget(palette);
    // Parented to the column's parent, not the column: if the palette was the last item, takeAt()
    // has already queued the column for deletion.
    auto* panel = new FloatingDock(parentWidget());
    panel->addWidget(palette);
    setButtonDownWidget(panel);
    const QMargins m = panel->contentsMargins();
    // Grown by the margins so that the contents area matches globalRect: margins of 4 turn 200x50
    // at 100,100 into 208x58 at 96,96.
    panel->setGeometry(globalRect.adjusted(-m.left(), -m.top(), m.right(), m.bottom()));
    panel->startDragging(pressPos);
    panel->raise();
    panel->show();
}

// ---- splitters ----

bool LineDock::handleAt(const QPoint& globalPos)
{
    LineDockLayout* l = lineLayout();
    // During a drag the pointer may run off the handle or over another one; returning here keeps
    // the stored dragIndex.
    if (l->splitDragging)
        return true;
    const QPoint p = mapFromGlobal(globalPos);
    const int s = int(Style::styleScale());
    for (const auto& [index, handle] : l->handles()) {
        const QRect widened = l->isRow() ? handle.adjusted(-s, 0, s, 0) : handle.adjusted(0, -s, 0, 0);
        if (widened.contains(p)) {
            l->dragIndex = index;
            return true;
        }
    }
    return false;
}

void LineDock::hoverEnter(QHoverEvent* event) { hoverMove(event); }

void LineDock::hoverMove(QHoverEvent* event)
{
    const bool hit = handleAt(mapToGlobal(event->pos()));
    // The cursor goes to the parent if there is one, so hoverLeave() has to pick its target in the
    // same way to undo it.
    QWidget* target = parentWidget() ? parentWidget() : this;
    if (!m_splitCursorShown && hit) {
        target->setCursor(Style::cursor(lineLayout()->isRow() ? "split_hor_cursor.svg" : "split_ver_cursor.svg"));
        m_splitCursorShown = true;
        event->accept();
        return;
    }
    if (m_splitCursorShown && !hit) {
        target->unsetCursor();
        m_splitCursorShown = false;
    }
    event->ignore();
}

void LineDock::hoverLeave(QHoverEvent* event)
{
    if (m_splitCursorShown) {
        (parentWidget() ? parentWidget() : this)->unsetCursor();
        m_splitCursorShown = false;
    }
    event->ignore();
}

bool LineDock::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: {
        auto* hover = static_cast<QHoverEvent*>(event);
        // Ignored up front, so a handler has to accept the event to keep it from the base class.
        // hoverMove() does so once, on reaching a handle.
        hover->ignore();
        if (event->type() == QEvent::HoverEnter)
            hoverEnter(hover);
        else if (event->type() == QEvent::HoverLeave)
            hoverLeave(hover);
        else
            hoverMove(hover);
        if (hover->isAccepted())
            return true;
        break;
    }
    default: break;
    }
    return BaseDock::event(event);
}

void LineDock::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    LineDockLayout* l = lineLayout();
    l->dragPos = event->globalPos();
    // handleAt() stores the dragIndex for the move handler, so it has to run before splitDragging
    // is set.
    if (handleAt(event->globalPos())) {
        l->splitDragging = true;
        activateWindow();
        event->accept();
        return;
    }
    event->ignore();
}

void LineDock::mouseMoveEvent(QMouseEvent* event)
{
    LineDockLayout* l = lineLayout();
    const QPoint p = event->globalPos();
    if (!l->splitDragging || p == l->dragPos)
        return event->ignore();
    const bool row = l->isRow();
    const int d = row ? p.x() - l->dragPos.x() : p.y() - l->dragPos.y();
    // Small steps add up: dragPos stays as it is, so the next move is measured from the same
    // point.
    if (std::abs(d) < 4)
        return event->ignore();
    QLayoutItem* item = l->itemAt(l->dragIndex);
    QWidget* w = item ? item->widget() : nullptr;
    if (!w)
        return event->ignore();
    const int current = row ? w->width() : w->height();
    const int wanted = current + d;
    const int limited = row ? std::clamp(wanted, w->minimumWidth(), w->maximumWidth())
                            : std::clamp(wanted, w->minimumHeight(), w->maximumHeight());
    QPoint pointer = p;
    // With width 100, maximum 110 and a move of 15, wanted is 115 and limited 110, so the cursor
    // is put back by 5.
    if (limited != wanted) {
        // Keep the pointer on the handle.
        pointer += row ? QPoint(limited - wanted, 0) : QPoint(0, limited - wanted);
        QCursor::setPos(pointer);
    }
    if (limited == current)
        return;
    QRect g = w->geometry();
    if (row)
        g.setWidth(limited);
    else
        g.setHeight(limited);
    // The layout item of a panel that is not a palette reports the widget's current size as its
    // hint, so the size set here outlasts the invalidate() below.
    w->setGeometry(g);
    l->dragPos = pointer;
    l->invalidate();
    event->accept();
}

void LineDock::mouseReleaseEvent(QMouseEvent* event)
{
    LineDockLayout* l = lineLayout();
    if (event->button() == Qt::LeftButton && l->splitDragging) {
        // Cleared before the relayout, because setGeometry() bars items up to dragIndex from
        // stretching during a drag.
        l->splitDragging = false;
        l->dragIndex = -1;
        // Copied before invalidate() resets it. If a move has just reset it, r is invalid and the
        // relayout that invalidate() requests does the work.
        const QRect r = l->geometry();
        l->invalidate();
        if (r.isValid())
            l->setGeometry(r);
    }
    event->ignore();
}

void LineDock::paintEvent(QPaintEvent*)
{
    Style::LineDockStyleOption option;
    option.initFrom(this);
    const QMargins m = contentsMargins();
    option.left = m.left(), option.top = m.top(), option.right = m.right(), option.bottom = m.bottom();
    // 1 and 2 equal the values of Qt::Horizontal and Qt::Vertical.
    option.orientation = lineLayout()->isRow() ? 1 : 2;
    option.layoutRect = lineLayout()->leadSeparator();
    option.separatorRect = lineLayout()->trailSeparator();
    QPainter p(this);
    style()->drawComplexControl(QStyle::ComplexControl(Style::CC_LineDockPanel), &option, &p, this);
}

void LineDock::resizeEvent(QResizeEvent* event)
{
    if (event->size() != event->oldSize())
        lineLayout()->invalidate();
    BaseDock::resizeEvent(event);
}

void LineDock::styleChanged()
{
    LineDockLayout* l = lineLayout();
    // The layout keeps spacing and margins as plain numbers read in its constructor, so a new
    // style has to write them again.
    l->setSpacing(style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, this));
    Style::LineDockStyleOption option;
    option.orientation = l->isRow() ? 1 : 2;
    const auto metric = [&](unsigned m) { return style()->pixelMetric(QStyle::PixelMetric(m), &option, this); };
    l->setContentsMargins(metric(Style::PM_LineDockLeftMargin), metric(Style::PM_LineDockTopMargin),
                          metric(Style::PM_LineDockRightMargin), metric(Style::PM_LineDockBottomMargin));
}

void LineDock::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        styleChanged();
    BaseDock::changeEvent(event);
}

} // namespace Veltrin::GUI
