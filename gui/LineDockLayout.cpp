/*
 * Arranges the visible items of a dock in a row or column: palettes pinned at both ends, the other
 * panels between them, scrolled when they do not fit. invalidate() drops the cached figures,
 * measure() rebuilds them on demand as one record per visible item, and setGeometry() works on a
 * copy of the records: it sets lengths, stretches one item, finds the pinned runs, sets up the
 * scroll bar, then places and masks the widgets. Moving the bar runs the same path again through
 * onValueChanged(). m_inSetGeometry makes invalidate() do nothing during that work. Lengths run
 * along the line and thickness across it, so most steps serve both directions.
 */
#include "gui/LineDockLayout.h"

#include "gui/ToolPalette.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"

#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace Veltrin::GUI {

namespace {

// Equals Qt's QWIDGETSIZE_MAX, the size of a widget without a limit; sums are capped at it so that
// they fit an int.
constexpr int kMaxExtent = 0xFFFFFF;

bool isPalette(const QWidget* w) { return qobject_cast<const ToolPalette*>(w) != nullptr; }

} // namespace

// ---- item and scroll bar ----

QSize LineDockLayoutItem::sizeHint() const
{
    QWidget* w = const_cast<LineDockLayoutItem*>(this)->widget();
    // Palettes report their own hint. Another panel reports its present size, which is how a
    // length set by a splitter drag or an earlier layout is kept.
    if (!w || isPalette(w))
        return QWidgetItem::sizeHint();
    return w->size();
}

bool LineDockLayoutItem::isEmpty() const
{
    // The null test has to come first, since the base class reads the widget. Hidden widgets count
    // as empty there and so take no room.
    return !const_cast<LineDockLayoutItem*>(this)->widget() || QWidgetItem::isEmpty();
}

void LineDockScrollBar::showEvent(QShowEvent* event)
{
    QScrollBar::showEvent(event);
    emit showing();
}

// ---- layout ----

LineDockLayout::LineDockLayout(fDockArea area, QWidget* parent) : QLayout(parent), m_area(area)
{
    setSizeConstraint(QLayout::SetMaximumSize);
    setSpacing(parent->style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, parent));
    Style::LineDockStyleOption option;
    option.orientation = isRow() ? 1 : 2;
    const auto metric = [&](unsigned m) {
        return parent->style()->pixelMetric(QStyle::PixelMetric(m), &option, parent);
    };
    setContentsMargins(metric(Style::PM_LineDockLeftMargin), metric(Style::PM_LineDockTopMargin),
                       metric(Style::PM_LineDockRightMargin), metric(Style::PM_LineDockBottomMargin));
    // The bar is a child of the dock but not an item of the layout, so it does not show up in
    // count() or itemAt().
    m_scrollBar = new LineDockScrollBar(isRow() ? Qt::Horizontal : Qt::Vertical, parent);
    m_scrollBar->hide();
    m_scrollBar->setSingleStep(20);
    m_scrollBar->setProperty("LineDockScrollBar", true);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &LineDockLayout::onValueChanged);
    connect(m_scrollBar, &LineDockScrollBar::showing, this, &LineDockLayout::onShowScrollBar);
    // Queued, because insertWidget() emits this before the new widget has been placed; the slot
    // needs its real position.
    connect(this, &LineDockLayout::scrollToWidget, this, &LineDockLayout::onScrollToWidget, Qt::QueuedConnection);
}

LineDockLayout::~LineDockLayout()
{
    // Frees the items, not their widgets, which belong to the parent widget.
    qDeleteAll(m_items);
    m_items.clear();
}

bool LineDockLayout::inFloatingDock() const
{
    // Compares the class name as text, so the string has to follow a rename of the class or its
    // namespace; the compiler will not notice a mismatch.
    return parentWidget() && parentWidget()->inherits("Veltrin::GUI::FloatingDock");
}

QSize LineDockLayout::make(int alongExtent, int acrossExtent) const
{
    return isRow() ? QSize(alongExtent, acrossExtent) : QSize(acrossExtent, alongExtent);
}

int LineDockLayout::separatorExtent() const
{
    return parentWidget() ? parentWidget()->style()->pixelMetric(QStyle::PixelMetric(Style::PM_LineDockLayoutSpacing))
                          : 0;
}

int LineDockLayout::splitterGap() const
{
    const int w =
        parentWidget() ? parentWidget()->style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, parentWidget()) : 0;
    return std::max(spacing(), w);
}

void LineDockLayout::insertWidget(int index, QWidget* widget, bool show, bool scrollTo)
{
    if (!widget)
        return;
    // One palette is enough to set the content type, and taking it out again does not reset it.
    if (isPalette(widget))
        m_contentType = 4;
    widget->setParent(parentWidget());
    if (show)
        widget->show();
    // As unsigned, a negative index becomes huge and is cut to the end: with 3 items, -1 and 7
    // both give 3.
    const int at = int(std::min<unsigned>(unsigned(index), unsigned(m_items.size())));
    m_items.insert(at, new LineDockLayoutItem(widget));
    invalidate();
    if (scrollTo)
        emit scrollToWidget(widget);
}

void LineDockLayout::insertItem(int index, QLayoutItem* item, bool show)
{
    if (!item)
        return;
    if (QWidget* w = item->widget()) {
        w->setParent(parentWidget());
        if (show)
            w->show();
    }
    const int at = int(std::min<unsigned>(unsigned(index), unsigned(m_items.size())));
    // The item is stored as it comes, without a LineDockLayoutItem around it, so its own
    // sizeHint() counts. The layout deletes it unless takeAt() hands it out first.
    m_items.insert(at, item);
    invalidate();
}

void LineDockLayout::addItem(QLayoutItem* item) { insertItem(-1, item, true); }

QLayoutItem* LineDockLayout::itemAt(int index) const
{
    // The unsigned comparison rejects negative indices too. Qt walks a layout until itemAt()
    // returns null, so out of range must give null.
    return unsigned(index) < unsigned(m_items.size()) ? m_items.at(index) : nullptr;
}

QLayoutItem* LineDockLayout::takeAt(int index)
{
    if (unsigned(index) >= unsigned(m_items.size()))
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    // Detaching also hides the widget. The caller now owns the item and has to delete it.
    if (QWidget* w = item->widget())
        w->setParent(nullptr);
    if (m_items.isEmpty() && parentWidget()) {
        // An emptied column or floating panel goes after the current event.
        QWidget* owner = parentWidget();
        // The owner is also the timer's context object, so the call is dropped if the owner is
        // destroyed first.
        QTimer::singleShot(0, owner, [owner] { owner->deleteLater(); });
    }
    invalidate();
    return item;
}

void LineDockLayout::invalidate()
{
    // Showing the bar and moving widgets during setGeometry() can lead back here; clearing the
    // records then would pull the data from under the running layout.
    if (m_inSetGeometry)
        return;
    m_records.clear();
    m_handles.clear();
    m_leadSeparator = m_trailSeparator = QRect();
    // A negative size tells measure() to work out the thickness afresh.
    m_hintSize = QSize(-1, -1);
    m_dirty = true;
    QLayout::invalidate();
}

void LineDockLayout::onValueChanged(int value)
{
    // The offset is what gets added to the panel positions, so it runs from 0 down to -m_overflow:
    // a bar value of 40 moves the panels 40 pixels towards the start.
    m_scrollOffset = -value;
    // invalidate() forgets the layout's rectangle.
    const QRect r = geometry();
    invalidate();
    if (r.isValid())
        setGeometry(r);
}

// Has no effect when setGeometry() shows the bar, as the guard is set. It counts when the bar
// appears later together with its parent.
void LineDockLayout::onShowScrollBar() { invalidate(); }

bool LineDockLayout::ensureMeasured() const
{
    if (m_dirty)
        measure();
    // Still dirty means that there is no visible item; the size functions then fall back to fixed
    // answers.
    return !m_dirty;
}

void LineDockLayout::measure() const
{
    std::vector<QLayoutItem*> visible;
    std::vector<int> indices;
    for (int i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->isEmpty())
            visible.push_back(m_items[i]), indices.push_back(i);
    // Without visible items the dock hides itself, and m_dirty stays set so that the next query
    // tries again.
    if (visible.empty()) {
        if (QWidget* p = parentWidget(); p && p->isVisible())
            p->hide();
        return;
    }
    m_records.clear();
    const Qt::Orientation direction = isRow() ? Qt::Horizontal : Qt::Vertical;
    for (std::size_t k = 0; k < visible.size(); ++k) {
        QLayoutItem* item = visible[k];
        ItemRecord r;
        r.hint = item->sizeHint();
        r.max = item->maximumSize();
        r.min = item->minimumSize();
        // The position among all items, hidden ones included. dragIndex and the keys of m_handles
        // use this numbering, not the position in m_records.
        r.index = indices[k];
        r.pinned = isPalette(item->widget());
        // An item that does not expand along the line gets neither mark. One with hint 100,
        // minimum 50 and maximum 400 that does expand gets both.
        if (item->expandingDirections() & direction) {
            r.growable = along(r.hint) < along(r.max);
            r.shrinkable = along(r.hint) > along(r.min);
        }
        m_records.push_back(r);
    }
    const int gap = splitterGap();
    long long sumMin = 0, sumHint = 0, sumMax = 0;
    for (std::size_t k = 0; k < m_records.size(); ++k) {
        const ItemRecord& r = m_records[k];
        sumMin += along(r.min);
        sumHint += along(r.hint);
        sumMax = std::min<long long>(sumMax + along(r.max), kMaxExtent);
        // The last record adds no gap: hints of 100 and 60 with a gap of 4 sum to 164.
        if (k + 1 < m_records.size()) {
            const int g = along(r.hint) < along(r.max) ? gap : spacing();
            sumMin += g, sumHint += g, sumMax += g;
        }
    }
    // One record keeps its stretch marks.
    int keep = -1;
    // A row picks its last record whether or not that can stretch; a column searches backwards for
    // one that can. With the other marks cleared, setGeometry() finds at most one item to stretch.
    if (isRow()) {
        keep = int(m_records.size()) - 1;
    } else {
        for (int k = int(m_records.size()) - 1; k >= 0 && keep < 0; --k)
            if (m_records[std::size_t(k)].growable || m_records[std::size_t(k)].shrinkable)
                keep = k;
    }
    for (int k = 0; k < int(m_records.size()); ++k)
        if (k != keep)
            m_records[std::size_t(k)].growable = m_records[std::size_t(k)].shrinkable = false;
    // Only palettes before the first or after the last other panel stay pinned.
    int first = int(m_records.size()) - 1, last = 0;
    // With palettes P and panels W in the order P P W P W P, first is 2 and last is 4, so the
    // palette at 3 loses its pin and scrolls along. With palettes alone, first is not below last
    // and they stay pinned.
    for (int k = 0; k < int(m_records.size()); ++k)
        if (!m_records[std::size_t(k)].pinned)
            first = std::min(first, k), last = std::max(last, k);
    if (first < last)
        for (int k = first; k < last; ++k)
            m_records[std::size_t(k)].pinned = false;
    if (inFloatingDock()) {
        QObject* panel = parentWidget();
        // The filter is removed from the visible widgets before it is set on the first, so it
        // moves along when the order changes.
        for (QLayoutItem* item : visible)
            if (item->widget())
                item->widget()->removeEventFilter(panel);
        if (visible.front()->widget())
            visible.front()->widget()->installEventFilter(panel);
    }
    int maxOfMin = 0, hintThickness = 0, maxThickness = kMaxExtent;
    const bool recompute = userResized != 0 || m_hintSize.width() < 0 || m_hintSize.height() < 0;
    // Starts from the present thickness, so after a user resize the panel keeps it. After
    // invalidate() the stored rectangle is empty and adds 0.
    if (recompute)
        hintThickness = across(geometry().size());
    for (const ItemRecord& r : m_records) {
        maxOfMin = std::max(maxOfMin, across(r.min));
        if (recompute)
            hintThickness = std::max(hintThickness, across(r.hint));
        // Takes the smallest maximum, but lifts it to the minimum found so far: limits of 50..80
        // followed by 100..400 give 80, then 100.
        maxThickness = std::min(across(r.max), std::max(maxThickness, maxOfMin));
    }
    if (!recompute)
        hintThickness = across(m_hintSize);
    const auto cap = [](long long v) { return int(std::min<long long>(v, kMaxExtent)); };
    m_minSize = make(cap(sumMin), cap(maxOfMin));
    m_maxSize = make(cap(sumMax), cap(maxThickness)).expandedTo(m_minSize);
    const QSize hint = make(cap(sumHint), cap(hintThickness));
    // The maximum was raised to the minimum just before, so this order of limits leaves the hint
    // within both.
    m_hintSize = hint.expandedTo(m_minSize).boundedTo(m_maxSize);
    m_dirty = false;
}

QSize LineDockLayout::sizeHint() const
{
    if (!ensureMeasured())
        return QSize(0, 0);
    if (!m_scrollBar->isHidden() && m_contentType != 4) {
        // Makes room for the bar beside the thinnest possible panels: hint 200, minimum 190 and a
        // bar of 16 give 206.
        const int t = std::max(across(m_hintSize), across(m_minSize) + across(m_scrollBar->sizeHint()));
        return make(along(m_hintSize), t);
    }
    return m_hintSize;
}

QSize LineDockLayout::minimumSize() const
{
    if (!ensureMeasured())
        return QSize(0, 0);
    if (!m_scrollBar->isHidden() && m_contentType != 4)
        return make(along(m_minSize) - m_overflow, across(m_minSize) + across(m_scrollBar->sizeHint()));
    return m_minSize;
}

QSize LineDockLayout::maximumSize() const
{
    if (!ensureMeasured())
        return QSize(kMaxExtent, kMaxExtent);
    if (!m_scrollBar->isHidden() && m_contentType != 4) {
        const int t =
            std::min(std::max(across(m_maxSize), across(m_minSize) + across(m_scrollBar->sizeHint())), kMaxExtent);
        return make(along(m_maxSize), t);
    }
    return m_maxSize;
}

void LineDockLayout::setGeometry(const QRect& rect)
{
    if (!m_dirty && rect == geometry())
        return;
    bool widthChanged = false, heightChanged = false;
    // After invalidate() the old rectangle is invalid and no change is reported. A newly inserted
    // panel therefore leads to scrolling, not to shrinking another one, which needs a real change
    // of length.
    if (m_scrollBar->isHidden() && geometry().isValid()) {
        widthChanged = rect.width() != geometry().width();
        heightChanged = rect.height() != geometry().height();
    }
    // Has to run before QLayout::setGeometry(), since measure() reads the previous rectangle.
    if (m_dirty)
        measure();
    if (m_records.empty())
        return;
    // Must be cleared again on the way out; a return added below without that would block
    // invalidate() for good.
    m_inSetGeometry = true;
    // A copy, so that the marks and hints changed below do not leak into the cached records.
    std::vector<ItemRecord> records = m_records;
    QLayout::setGeometry(rect);
    const bool floating = inFloatingDock();
    const int rectLength = along(rect.size());

    // A user resize of a floating panel's height spreads over the panels.
    const bool userHeight = !splitDragging && (userResized & 2);
    if (userHeight) {
        // Hints of 100 (minimum 80) and 200 (minimum 50) with d at -170: from the bottom the
        // second gives 150 and ends at 50, the first gives the other 20 and ends at 80. With
        // resizeFromTop the first panel gives way first.
        int d = rect.height() - m_hintSize.height();
        const auto spread = [&](ItemRecord& r) {
            if (d == 0)
                return;
            const int h = r.hint.height();
            const int n = std::clamp(h + d, r.min.height(), r.max.height());
            r.hint.setHeight(n);
            d -= n - h;
        };
        if (resizeFromTop)
            for (auto& r : records)
                spread(r);
        else
            for (auto it = records.rbegin(); it != records.rend(); ++it)
                spread(*it);
        // Done by hand because invalidate() is blocked here. The next query then measures the
        // panels at their new sizes.
        m_records.clear();
        m_handles.clear();
        m_leadSeparator = m_trailSeparator = QRect();
        m_hintSize = QSize(-1, -1);
        m_dirty = true;
    }

    const int sep = separatorExtent(), gap = splitterGap();
    const int n = int(records.size());
    std::vector<int> length(static_cast<std::size_t>(n));
    // Reads the lengths at the time of the call, so they have to be filled in first, and a later
    // stretch can change the answer. An item fixed at one size is followed by plain spacing, the
    // last one by nothing.
    const auto passGap = [&](int k) {
        if (k + 1 >= n)
            return 0;
        const ItemRecord& r = records[std::size_t(k)];
        const int l = length[std::size_t(k)];
        return l < along(r.max) || l > along(r.min) ? gap : spacing();
    };
    for (int k = 0; k < n; ++k)
        length[std::size_t(k)] = along(records[std::size_t(k)].hint);
    bool anyUnpinned = false;
    long long needed = 0;
    for (int k = 0; k < n; ++k) {
        needed += length[std::size_t(k)] + passGap(k);
        anyUnpinned |= !records[std::size_t(k)].pinned;
    }
    // A separator stands between a pinned run and scrolled panels, so palettes alone need none.
    if (anyUnpinned) {
        if (records.front().pinned)
            needed += sep;
        if (records.back().pinned)
            needed += sep;
    }
    // Above 0 is the length that is lacking, below 0 the length to spare: lengths of 100, 200 and
    // 150 with two gaps of 4 need 458, which in 400 gives 58.
    m_overflow = int(needed - rectLength);

    // Stretch.
    if (!floating && splitDragging)
        for (auto& r : records)
            if (r.index <= dragIndex)
                r.growable = r.shrinkable = false;
    // g is added to one item. With an overflow of -50 and room to grow by 30 it is 30, leaving
    // -20; with an overflow of 58 and an item that can lose 150 it is -58, leaving 0.
    int g = 0, stretched = -1;
    if (!floating) {
        const bool lengthChanged = isRow() ? widthChanged : heightChanged;
        if (m_overflow < 0) {
            long long capacity = 0;
            for (int k = 0; k < n; ++k)
                if (records[std::size_t(k)].growable) {
                    capacity += along(records[std::size_t(k)].max) - along(records[std::size_t(k)].hint);
                    stretched = k;
                }
            g = int(std::min<long long>(capacity, -m_overflow));
        } else if (m_overflow > 0 && lengthChanged) {
            long long capacity = 0;
            for (int k = 0; k < n; ++k)
                if (records[std::size_t(k)].shrinkable) {
                    capacity += along(records[std::size_t(k)].min) - along(records[std::size_t(k)].hint);
                    stretched = k;
                }
            g = int(std::max<long long>(capacity, -m_overflow));
        }
    }
    m_overflow += g;
    if (stretched >= 0)
        length[std::size_t(stretched)] += g;

    // Pinned runs.
    int lead = 0, trail = 0;
    bool leading = true, overflowed = false;
    std::vector<bool> pinned(static_cast<std::size_t>(n));
    const int barLength = along(m_scrollBar->sizeHint());
    for (int k = 0; k < n; ++k) {
        const int extent = length[std::size_t(k)] + passGap(k);
        bool p = records[std::size_t(k)].pinned;
        // Once a panel does not fit beside the pinned runs, later palettes scroll with the rest.
        // In a length of 300 with a lead of 40, a panel of 280 makes 320 and triggers this.
        if (p && overflowed)
            p = false;
        if (!p) {
            if (lead + trail + std::max(barLength, extent) > rectLength)
                overflowed = true;
            leading = false;
        } else if (leading) {
            lead += extent;
        } else {
            trail += extent;
        }
        pinned[std::size_t(k)] = p;
    }

    // Scrolling and the area of the scrolled panels.
    const bool scrolling = !floating && m_overflow >= 1;
    if (scrolling)
        m_scrollOffset = std::max(-m_overflow, m_scrollOffset);
    else
        m_scrollOffset = 0;
    QRect viewport = rect;
    const auto moveStart = [&](int d) {
        isRow() ? viewport.setLeft(viewport.left() + d) : viewport.setTop(viewport.top() + d);
    };
    const auto moveEnd = [&](int d) {
        isRow() ? viewport.setRight(viewport.right() + d) : viewport.setBottom(viewport.bottom() + d);
    };
    if (lead > 0)
        moveStart(lead + sep);
    // Spare length is cut from the end, so trailing palettes follow the last panel directly and do
    // not stick to the far edge.
    moveEnd(std::min(m_overflow, 0));
    if (trail > 0)
        moveEnd(-trail - sep);
    if (scrolling) {
        const QSize bar = m_scrollBar->sizeHint();
        if (isRow()) {
            m_scrollBar->setPageStep(viewport.width());
            if (m_area == 8) {
                // The bar lies just past the shortened viewport: with the bottom at 99 and a bar
                // of 16 it covers 85..100, and the viewport then ends at 84.
                m_scrollBar->setGeometry(QRect(QPoint(viewport.left(), viewport.bottom() - bar.height() + 2),
                                               QPoint(viewport.right(), viewport.bottom() + 1)));
                viewport.setBottom(viewport.bottom() - bar.height() + 1);
            } else {
                m_scrollBar->setGeometry(QRect(QPoint(viewport.left(), viewport.top()),
                                               QPoint(viewport.right(), viewport.top() + bar.height() - 1)));
                viewport.setTop(viewport.top() + bar.height() - 1);
            }
        } else {
            m_scrollBar->setPageStep(viewport.height());
            if (m_area == 1) {
                m_scrollBar->setGeometry(QRect(QPoint(viewport.left() - 1, viewport.top()),
                                               QPoint(viewport.left() + bar.width() - 2, viewport.bottom() + 1)));
                viewport.setLeft(viewport.left() + bar.width() - 1);
            } else {
                m_scrollBar->setGeometry(QRect(QPoint(viewport.right() + 2 - bar.width(), viewport.top()),
                                               QPoint(viewport.right() + 1, viewport.bottom() + 1)));
                viewport.setRight(viewport.right() + 1 - bar.width());
            }
        }
        {
            // Without the blocker, setting range and value would call onValueChanged() and start a
            // second layout inside this one.
            const QSignalBlocker block(m_scrollBar);
            m_scrollBar->setRange(0, m_overflow);
            m_scrollBar->setValue(-m_scrollOffset);
        }
        m_scrollBar->show();
        m_scrollBar->raise();
    } else {
        m_scrollBar->hide();
    }

    // Placement.
    const int rectStart = isRow() ? rect.left() : rect.top();
    const int viewStart = isRow() ? viewport.left() : viewport.top();
    const int viewEnd = isRow() ? viewport.right() : viewport.bottom();
    // Two positions advance separately: pinned palettes from the edge of the dock, the others from
    // the viewport, shifted by the scroll offset.
    int pinnedPos = rectStart, scrolledPos = viewStart + (scrolling ? m_scrollOffset : 0);
    bool seenScrolled = false, afterScrolled = false;
    m_handles.clear();
    m_leadSeparator = m_trailSeparator = QRect();
    std::vector<QRect> geometry(static_cast<std::size_t>(n));
    const auto band = [&](int start, int extent, const QRect& across) {
        return isRow() ? QRect(start, across.top(), extent, across.height())
                       : QRect(across.left(), start, across.width(), extent);
    };
    for (int k = 0; k < n; ++k) {
        const int len = length[std::size_t(k)];
        const ItemRecord& r = records[std::size_t(k)];
        int* pos = nullptr;
        QRect acrossRect = rect;
        if (pinned[std::size_t(k)]) {
            if (seenScrolled && !afterScrolled) {
                afterScrolled = true;
                // The first palette behind the scrolled panels jumps to the end of the viewport,
                // however far those panels run beyond it.
                pinnedPos = viewEnd + 1;
                m_trailSeparator = band(pinnedPos, sep, rect);
                pinnedPos += sep;
            }
            pos = &pinnedPos;
        } else {
            if (!seenScrolled && pinnedPos > rectStart) {
                // A palette of 40 with a gap of 4 ends at 44, so a separator of 4 covers 44..47
                // and the viewport begins at 48.
                m_leadSeparator = band(pinnedPos, sep, rect);
                pinnedPos += sep;
            }
            seenScrolled = true;
            pos = &scrolledPos;
            acrossRect = viewport;
        }
        geometry[std::size_t(k)] = band(*pos, len, acrossRect);
        *pos += len;
        if (k + 1 < n) {
            // Has to match the test in passGap(); otherwise the positions drift from the lengths
            // summed up for m_overflow.
            if (len < along(r.max) || len > along(r.min)) {
                // At least 1 pixel, so that a gap of 0 can still be grabbed. Clipping to the
                // viewport drops the handles of panels scrolled out of sight.
                QRect handle = band(*pos, std::max(gap, 1), acrossRect);
                if (!pinned[std::size_t(k)])
                    handle &= viewport;
                if (!handle.isEmpty())
                    m_handles[r.index] = handle;
                *pos += gap;
            } else {
                *pos += spacing();
            }
        }
    }

    // Applying: masks instead of hiding, so scrolling causes no relayout.
    const QRect contents = contentsRect();
    // Counts the items that are not empty, in the order in which measure() recorded them.
    int k = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        if (k >= n)
            break;
        const QRect g = geometry[std::size_t(k)];
        QWidget* w = item->widget();
        if (w) {
            if (pinned[std::size_t(k)]) {
                const QRect clipped = g & contents;
                if (clipped == g) {
                    w->clearMask();
                    w->raise();
                } else {
                    // A mask is given in the widget's own coordinates, hence the shift by its
                    // position.
                    w->setMask(QRegion(clipped.translated(-g.topLeft())));
                    w->lower();
                }
            } else {
                // Qt takes an empty region as no mask at all, so a panel fully out of view gets
                // one pixel outside itself, which leaves nothing to see.
                const QRect clipped = g & viewport & contents;
                // A native child window is masked as well (X11 shapes it); hiding
                // its window would hide the widget and relayout the column.
                if (clipped.isEmpty())
                    w->setMask(QRegion(-1, -1, 1, 1));
                else
                    w->setMask(QRegion(clipped.translated(-g.topLeft())));
                w->lower();
            }
        }
        item->setGeometry(g);
        ++k;
    }
    const bool fromUser = userResized != 0;
    // Counts for one layout pass and is cleared late, because measure() and the height spreading
    // above read it.
    userResized = 0;
    // Asks the floating panel to take the hinted height, except after a user resize, which must
    // not be undone.
    if (floating && (!fromUser || splitDragging) && rect.isValid() && rect.height() != m_hintSize.height())
        emit FloatingDockAdjustSize();
    m_inSetGeometry = false;
}

void LineDockLayout::onScrollToWidget(const QWidget* widget)
{
    if (!widget || m_scrollBar->isHidden())
        return;
    // The bar spans the viewport, so its start serves as the viewport's start.
    const int barStart = isRow() ? m_scrollBar->x() : m_scrollBar->y();
    const int widgetStart = isRow() ? widget->x() : widget->y();
    const int widgetLength = isRow() ? widget->width() : widget->height();
    const int value = m_scrollBar->value(), page = m_scrollBar->pageStep();
    const int top = widgetStart - barStart;
    const int content = value + top;
    const int end = content + widgetLength;
    // Already in full view. Otherwise the bar moves as little as needed: value 100, page 300 and a
    // widget of 120 at top 250 end at 470, so the value becomes 170. A widget longer than the page
    // is aligned at its start.
    if (top >= 0 && end <= value + page)
        return;
    if (widgetLength > page)
        m_scrollBar->setValue(content);
    else if (top < 0)
        m_scrollBar->setValue(content);
    else if (end > value + page)
        m_scrollBar->setValue(end - page);
}

} // namespace Veltrin::GUI
