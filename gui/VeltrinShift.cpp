/*
 * Maps mouse positions to a vector and paints that vector as a marker over a cross. Presses, moves
 * and releases of the left button go through pick() and then store(), the one place that changes
 * m_shift. shiftChanged follows each change on the way, while valueChanged comes only at the
 * release. pick() and markerPosition() use the same centre and inset, so a change to one needs the
 * same change in the other.
 */
#include "gui/VeltrinShift.h"

#include "gui/ParamRowForm.h"
#include "style/StyleServices.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Veltrin::GUI {

namespace {
double bound(double v) { return std::clamp(v, -1.0, 1.0); }
bool same(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) <= 1e-12 && std::abs(a.y() - b.y()) <= 1e-12;
}
} // namespace

VeltrinShift::VeltrinShift(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::NoFrame);
    setCursor(Qt::PointingHandCursor);
}

// Half the marker's width and also the inset of the grid: 3 pixels at a scale of 1, which makes
// sizeHint() 84 x 70.
int VeltrinShift::margin() const { return int(std::lround(Style::styleScale() * 3)); }

int VeltrinShift::frameInset() const { return GUI::frameInset(this); }

QSize VeltrinShift::sizeHint() const
{
    const int n = 2 * margin() + 1;
    return QSize(12 * n, 10 * n);
}

QPointF VeltrinShift::pick(const QPoint& p) const
{
    const int b = margin() + frameInset();
    const int cx = (width() - 1) / 2, cy = (height() - 1) / 2;
    // The two sides of an even width differ by a pixel, so each has its own reach. With a width of
    // 84 and b = 3, cx is 41: 38 pixels to the left and 39 to the right, and x = 80 gives exactly
    // 1. The lower bound of 1 avoids a division by zero in a tiny widget.
    const int ex = std::max(1, p.x() < cx ? cx - b : (width() - 1 - b) - cx);
    const int ey = std::max(1, p.y() < cy ? cy - b : (height() - 1 - b) - cy);
    // Widget y grows downwards, hence the minus sign; a drag beyond the inset stays at the limit.
    return QPointF(bound(double(p.x() - cx) / ex), bound(-double(p.y() - cy) / ey));
}

QPoint VeltrinShift::markerPosition(const QPointF& s) const
{
    const int b = margin() + frameInset();
    const int cx = (width() - 1) / 2, cy = (height() - 1) / 2;
    const double x = bound(s.x()), y = -bound(s.y());
    const int ex = std::max(1, x < 0.5 ? cx - b : (width() - 1 - b) - cx);
    const int ey = std::max(1, y < 0.5 ? cy - b : (height() - 1 - b) - cy);
    return QPoint(cx + int(std::lround(ex * x)), cy + int(std::lround(ey * y)));
}

void VeltrinShift::store(const QPointF& s)
{
    if (same(s, m_shift))
        return;
    m_shift = s;
    emit shiftChanged(m_shift);
    update();
}

void VeltrinShift::setShift(const QPointF& v) { store(QPointF(bound(v.x()), bound(v.y()))); }

void VeltrinShift::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        store(pick(event->pos()));
}

void VeltrinShift::mouseMoveEvent(QMouseEvent* event)
{
    // During a move button() is NoButton, so the held buttons are asked instead.
    if (event->buttons() & Qt::LeftButton)
        store(pick(event->pos()));
}

void VeltrinShift::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Stored first, so that valueChanged carries the point of the release; that signal is sent
    // even when the point did not change.
    store(pick(event->pos()));
    emit valueChanged(m_shift);
}

void VeltrinShift::paintEvent(QPaintEvent* event)
{
    if (frameStyle() != QFrame::NoFrame)
        QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const int fw = frameInset(), k = margin();
    const QRect inner(QPoint(fw, fw), QPoint(width() - 1 - fw, height() - 1 - fw));
    const QRect grid(QPoint(fw + k, fw + k), QPoint(width() - 1 - fw - k, height() - 1 - fw - k));
    if (inner.width() > 2 * k && inner.height() > 2 * k)
        painter.fillRect(inner, Qt::darkGray);
    if (!grid.isEmpty()) {
        painter.setPen(Qt::lightGray);
        // No brush is set yet, so only the outline is drawn and the dark ground stays visible.
        painter.drawRect(QRect(grid.topLeft(), grid.bottomRight() - QPoint(1, 1)));
        const int my = (grid.top() + grid.bottom()) / 2, mx = (grid.left() + grid.right()) / 2;
        painter.drawLine(grid.left(), my, grid.right(), my);
        painter.drawLine(mx, grid.top(), mx, grid.bottom());
    }
    const QPoint m = markerPosition(m_shift);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // drawRect of (w - 1, h - 1) covers w x h pixels with its outline.
    painter.drawRect(QRect(m - QPoint(k, k), QSize(2 * k - 1, 2 * k - 1)));
}

} // namespace Veltrin::GUI
