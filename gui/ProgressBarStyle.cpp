/*
 * Draws progress bars from pixmaps, with plain colours where the groove, bar or busy pixmap is
 * missing, and animates busy bars with one timer shared by the bars using the style. polish
 * registers a bar and starts the timer with the first one; unpolish removes it and stops the timer
 * once the list is empty. Each tick sets m_step from a clock and asks for repaints, and paintBar
 * turns m_step into the position of the moving block.
 */
#include "gui/ProgressBarStyle.h"

#include "style/StyleIcons.h"

#include <QPainter>
#include <QProgressBar>
#include <QStyleOptionProgressBar>
#include <QTimerEvent>

namespace {

// A skin at the interface scale, drawn again from its drawing where it has one.
QPixmap skin(const QString& path)
{
    QPixmap pixmap;
    Veltrin::Style::loadScaledPixmap(pixmap, path);
    return pixmap;
}

} // namespace

// The skins come from the theme that is active when the style is made.
VNProgressBarStyle::VNProgressBarStyle()
    : m_right(skin(Veltrin::Style::resourcePath(QStringLiteral("skin/progress_bar_right.png")))),
      m_left(skin(Veltrin::Style::resourcePath(QStringLiteral("skin/progress_bar_left.png")))),
      m_groove(skin(Veltrin::Style::resourcePath(QStringLiteral("skin/progress_bar_no_bar.png")))),
      m_bar(skin(Veltrin::Style::resourcePath(QStringLiteral("skin/progress_bar_bar.png")))),
      m_busy(skin(QStringLiteral(":/png/Resources/workbar.png")))
{
    // A missing skin leaves the member's default size in place, so layout and painting still have
    // usable numbers.
    if (!m_left.isNull())
        m_leftWidth = m_left.width();
    if (!m_right.isNull())
        m_rightWidth = m_right.width();
    if (!m_groove.isNull())
        m_grooveHeight = m_groove.height();
}

VNProgressBarStyle::~VNProgressBarStyle()
{
    if (m_timerId)
        killTimer(m_timerId);
}

void VNProgressBarStyle::polish(QWidget* widget)
{
    QCommonStyle::polish(widget);
    if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
        m_animated.append(bar);
        if (!m_timerId) {
            m_clock.start();
            m_timerId = startTimer(1000 / m_fps);
        }
    }
}

void VNProgressBarStyle::unpolish(QWidget* widget)
{
    // removeAll also drops repeated entries, which polish makes if it sees the same bar twice.
    if (auto* bar = qobject_cast<QProgressBar*>(widget))
        m_animated.removeAll(bar);
    if (m_animated.isEmpty() && m_timerId) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    QCommonStyle::unpolish(widget);
}

void VNProgressBarStyle::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId)
        return QCommonStyle::timerEvent(event);
    // Taken from elapsed time rather than by counting ticks, so late timer events do not slow the
    // block: at 25 frames a step is 40 ms, and a tick at 120 ms gives step 3.
    m_step = int(m_clock.elapsed() / (1000 / m_fps));
    // The list holds guarded pointers, so a bar destroyed in the meantime reads as null and is
    // passed over.
    for (const auto& bar : m_animated)
        if (bar && bar->isVisible() && bar->minimum() == bar->maximum())
            bar->update();
}

void VNProgressBarStyle::paintGroove(QPainter* p, const QRect& r) const
{
    if (m_groove.isNull()) {
        p->fillRect(r, QColor(60, 60, 60));
        return;
    }
    const int y = r.top() + (r.height() - m_grooveHeight) / 2;
    if (!m_left.isNull())
        p->drawPixmap(r.left(), y, m_left);
    // right() is the last pixel inside the rectangle, hence the + 1: for a width of 100 from 0 and
    // a cap of 5, the cap starts at 95 and ends on 99.
    if (!m_right.isNull())
        p->drawPixmap(r.right() - m_rightWidth + 1, y, m_right);
    p->drawPixmap(QRect(r.left() + m_leftWidth, y, r.width() - m_leftWidth - m_rightWidth, m_grooveHeight), m_groove);
}

void VNProgressBarStyle::paintBar(QPainter* p, const QRect& r, int minimum, int maximum, int value) const
{
    const QRect inner = r.adjusted(m_leftMargin, 2, -m_rightMargin, -2);
    if (inner.width() <= 0)
        return;
    if (minimum == maximum) { // busy: a block moving across the groove
        const int block = m_busy.isNull() ? inner.width() / 4 : m_busy.width();
        const int span = inner.width() + block;
        // The block starts just outside the left edge, moves 4 pixels a step and wraps after
        // leaving on the right. With 200 pixels inside and a block of 50, the span is 250: step 62
        // puts it at 198 from the left edge, and step 63 at -48. The clip hides what sticks out.
        const int x = inner.left() - block + (m_step * 4) % std::max(1, span);
        const QRect moving(x, inner.top(), block, inner.height());
        p->save();
        p->setClipRect(inner);
        if (m_busy.isNull())
            p->fillRect(moving, QColor(90, 160, 230));
        else
            p->drawPixmap(moving, m_busy);
        p->restore();
        return;
    }
    // Equal limits have returned above, so the divisor is not zero. A value below the minimum
    // clamps to 0 and draws nothing; 50 in 0 to 200 over 98 pixels gives 24.5, rounded to 25.
    const double f = double(value - minimum) / double(maximum - minimum);
    const int w = int(inner.width() * std::clamp(f, 0.0, 1.0) + 0.5);
    if (w <= 0)
        return;
    const QRect filled(inner.left(), inner.top(), w, inner.height());
    if (m_bar.isNull())
        p->fillRect(filled, QColor(90, 160, 230));
    else
        p->drawTiledPixmap(filled, m_bar);
}

void VNProgressBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    if (!bar)
        return QCommonStyle::drawControl(element, option, painter, widget);
    switch (element) {
    case CE_ProgressBar:
        paintGroove(painter, bar->rect);
        paintBar(painter, bar->rect, bar->minimum, bar->maximum, bar->progress);
        return;
    case CE_ProgressBarGroove: paintGroove(painter, bar->rect); return;
    case CE_ProgressBarContents: paintBar(painter, bar->rect, bar->minimum, bar->maximum, bar->progress); return;
    // No text is drawn on the bar.
    case CE_ProgressBarLabel: return;
    default: return QCommonStyle::drawControl(element, option, painter, widget);
    }
}

QSize VNProgressBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                           const QWidget* widget) const
{
    // The height is that of the groove skin whatever the contents ask for, and the width leaves
    // room for both end caps.
    if (type == CT_ProgressBar)
        return QSize(std::max(size.width(), m_leftWidth + m_rightWidth), m_grooveHeight);
    return QCommonStyle::sizeFromContents(type, option, size, widget);
}
