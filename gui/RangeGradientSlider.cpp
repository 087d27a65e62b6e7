/*
 * Draws a gradient track with draggable handles and reports their moves. Mouse events turn pixels
 * into positions for setHandle, the one place besides setValues where a position changes. It
 * applies the limits, moves or splits the partner, and emits at once or, during a drag, leaves the
 * report to a timer. The vectors indexed by handle are sized together by setValues, while m_order
 * lists the handles from front to back for both painting and hit testing.
 */
#include "gui/RangeGradientSlider.h"

#include "style/StyleServices.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>

namespace Veltrin::GUI {

namespace {

constexpr float kSame = 1e-6f;
int roundAway(double x) { return int(x >= 0 ? x + 0.5 : x - 0.5); }
int g_reporting = 0; // non-zero while any slider delivers a rested value

} // namespace

RangeGradientSlider::RangeGradientSlider(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setValues({0.f});
}

RangeGradientSlider::~RangeGradientSlider()
{
    if (m_deferTimer)
        killTimer(m_deferTimer);
}

int RangeGradientSlider::pad() const { return roundAway(4 * Style::styleScale()); }
int RangeGradientSlider::handleHeight() const { return roundAway(8 * Style::styleScale()); }
// With width 101 and pad 4 this is 92, so the tips run from x 4 to x 96.
int RangeGradientSlider::span() const { return width() - 1 - 2 * pad(); }
int RangeGradientSlider::tipX(float v) const { return pad() + roundAway(double(v) * span()); }

// Takes the values as given, neither sorted nor clamped; setHandle uses neighbours as limits, so
// they should ascend within 0..1. Colours fall back to white and black, so setGradientColors has
// to follow. Emits nothing.
void RangeGradientSlider::setValues(const std::vector<float>& values)
{
    const size_t n = values.size();
    m_values = values;
    m_committedValues = values;
    m_order.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_order[i] = int(i);
    m_fillColors.assign(n, Qt::white);
    m_outlineColors.assign(n, Qt::black);
    m_pixmaps.resize(n);
    update();
}

void RangeGradientSlider::setGradientColors(int index, const QColor& fill, const QColor& outline)
{
    if (index < 0 || index >= count())
        return;
    m_fillColors[size_t(index)] = fill;
    m_outlineColors[size_t(index)] = outline;
    m_pixmaps[size_t(index)] = QPixmap();
    update();
}

void RangeGradientSlider::setPaired(bool paired)
{
    if (paired == m_paired)
        return;
    m_paired = paired;
    for (QPixmap& p : m_pixmaps)
        p = QPixmap();
    update();
}

int RangeGradientSlider::partnerOf(int i) const
{
    // Flipping the lowest bit pairs 0 with 1 and 2 with 3. With three handles, 2 would get 3,
    // which does not exist, so it stays alone.
    const int q = i ^ 1;
    return m_paired && q < count() ? q : -1;
}

bool RangeGradientSlider::together(int i) const
{
    const int q = partnerOf(i);
    return q >= 0 && std::fabs(m_values[size_t(i)] - m_values[size_t(q)]) < kSame;
}

QPixmap RangeGradientSlider::pointerImage(int i)
{
    const int pd = pad(), hh = handleHeight();
    const QSize size(2 * pd + 1, hh);
    QPixmap& cached = m_pixmaps[size_t(i)];
    // The size is the only key, so a new scale redraws by itself, but a change of colour, pairing
    // or joining must null the pixmap first.
    if (cached.size() == size)
        return cached;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(m_outlineColors[size_t(i)]);
    p.setBrush(m_fillColors[size_t(i)]);
    const QPolygon full(
        {QPoint(pd, 0), QPoint(0, pd), QPoint(0, hh - 1), QPoint(2 * pd, hh - 1), QPoint(2 * pd, pd)});
    const QPolygon left({QPoint(pd, 0), QPoint(0, pd), QPoint(0, hh - 1), QPoint(pd, hh - 1)});
    const QPolygon right({QPoint(pd, 0), QPoint(pd, hh - 1), QPoint(2 * pd, hh - 1), QPoint(2 * pd, pd)});
    if (!m_paired) {
        p.drawPolygon(full, Qt::OddEvenFill);
    } else if (i % 2 == 0) {
        const bool whole = partnerOf(i) < 0 || together(i);
        p.drawPolygon(left, Qt::OddEvenFill);
        if (whole) {
            p.drawPolygon(right, Qt::OddEvenFill);
            const int tick = roundAway(3 * Style::styleScale());
            p.drawLine(pd, hh - 1 - tick, pd, hh - 1); // the mark of a joined pair
        }
    } else if (!together(i)) {
        // A joined odd handle leaves its image transparent, because the even one already shows
        // both halves.
        p.drawPolygon(right, Qt::OddEvenFill);
    }
    p.end();
    cached = QPixmap::fromImage(image);
    return cached;
}

void RangeGradientSlider::paintEvent(QPaintEvent*)
{
    const int w = width(), h = height(), pd = pad(), hh = handleHeight();
    if (w - 1 - pd < pd || h - 1 - pd < 1)
        return;
    QPainter p(this);
    QPen frame(palette().color(QPalette::Midlight), 1);
    frame.setJoinStyle(Qt::MiterJoin);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    p.drawRect(pd - 1, 0, (w - 1 - pd) - (pd - 1), h - 1 - pd);
    const int inner = w - 2 * pd;
    if (inner != m_trackBrushWidth) {
        QLinearGradient gradient(0, 0, inner, 0);
        gradient.setColorAt(0, m_gradientStart);
        gradient.setColorAt(1, m_gradientEnd);
        m_trackBrush = QBrush(gradient);
        m_trackBrushWidth = inner;
    }
    p.fillRect(QRect(QPoint(pd, 1), QPoint(w - 1 - pd, h - 1 - pd)), m_trackBrush);
    const int s = span();
    // Back to front, so the first handle in m_order ends up on top.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        const int i = *it;
        if (m_paired && i % 2 == 1 && together(i))
            continue;
        p.drawPixmap(roundAway(double(m_values[size_t(i)]) * s), h - hh, pointerImage(i));
    }
}

void RangeGradientSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_activeHandle >= 0 || m_values.empty())
        return;
    const int pd = pad(), s = span();
    if (width() - 1 - pd < pd || height() - 1 - pd < 1 || s <= 0)
        return; // no track to press on
    m_activeHandle = m_partnerHandle = -1;
    m_grabOffset = 0;
    m_linked = false;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int mx = std::clamp(roundAway(event->localPos().x()) - pd, 0, s);
    auto px = [&](int i) { return roundAway(double(m_values[size_t(i)]) * s); };
    // The half zone of a member of a split pair: left of the tip for an even handle, right for an odd one.
    auto inHalf = [&](int i) {
        const int x = px(i);
        return i % 2 == 0 ? mx >= x - pd - 1 && mx <= x : mx >= x && mx <= x + pd + 1;
    };
    auto grab = [&](int active, int partner) {
        m_activeHandle = active;
        m_partnerHandle = partner;
        m_activePressValue = m_values[size_t(active)];
        m_partnerPressValue = partner >= 0 ? m_values[size_t(partner)] : m_activePressValue;
        // Keeps the handle from jumping to the cursor: a tip at 50 pressed at 47 gives 3, and a
        // move to 60 then puts the tip at 63.
        m_grabOffset = px(active) - mx;
    };
    // Front to back, so of overlapping handles the topmost wins. A joined pair is hit as one
    // pointer unless Control is down; then, as for a split pair, each half has its own zone.
    for (int i : m_order) {
        const int q = partnerOf(i);
        if (!m_paired || q < 0 || (together(i) && !control)) {
            if (mx >= px(i) - pd - 1 && mx <= px(i) + pd + 1) {
                grab(i, q);
                break;
            }
        } else if (inHalf(i)) {
            grab(i, q);
            break;
        } else if (inHalf(q)) {
            grab(q, i);
            break;
        }
    }
    if (m_activeHandle < 0)
        return;
    // For a pair, m_linked lasts until the first move, the one moment when Control may choose
    // which half to drag.
    m_dragging = m_linked = true;
    if (m_paired) {
        const int a = m_activeHandle;
        // With 0.2, 1, 1, 1 handle 2 has the limits 1 and 1, so handle 1 takes over and can move
        // left. m_linked must be cleared with the partner, or a split in setHandle would swap -1
        // into m_activeHandle.
        auto handTo = [&](int j) {
            m_activeHandle = j;
            m_partnerHandle = -1;
            m_activePressValue = m_values[size_t(j)];
            m_grabOffset = px(j) - mx;
            m_linked = false;
        };
        // Handles piled at an end of the track: take the one that can move.
        if (a % 2 == 0 && a > 0 && m_values[size_t(a)] == 1.f && m_values[size_t(a - 1)] == 1.f)
            handTo(a - 1);
        else if (a % 2 == 1 && std::fabs(m_values[size_t(a)]) < kSame && a + 1 < count() &&
                 m_values[size_t(a + 1)] == m_values[size_t(a)])
            handTo(a + 1);
    }
    const std::vector<int> before = m_order;
    auto toFront = [&](int i, size_t place) {
        auto it = std::find(m_order.begin(), m_order.end(), i);
        m_order.erase(it);
        m_order.insert(m_order.begin() + long(place), i);
    };
    toFront(m_activeHandle, 0);
    if (const int q = partnerOf(m_activeHandle); q >= 0)
        toFront(q, 1);
    if (m_order != before)
        update();
}

void RangeGradientSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const bool split = event->modifiers() & Qt::ControlModifier;
    if (!(event->buttons() & Qt::LeftButton))
        return release(event->pos(), split); // a lost release
    const int s = span();
    if (s <= 0)
        return;
    setHandle(m_activeHandle, float(double(roundAway(event->localPos().x()) + m_grabOffset - pad()) / s), split);
}

void RangeGradientSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragging)
        release(event->pos(), event->modifiers() & Qt::ControlModifier);
}

void RangeGradientSlider::release(const QPoint& pos, bool split)
{
    // Cleared first, so that setHandle below emits at once instead of starting the timer again.
    m_dragging = false;
    const int s = span();
    if (s > 0 && m_activeHandle >= 0)
        setHandle(m_activeHandle, float(double(pos.x() + m_grabOffset - pad()) / s), split);
    if (m_deferTimer) {
        killTimer(m_deferTimer);
        m_deferTimer = 0;
    }
    reportDeferred();
    // An exact comparison with the press values: dragging away and back emits no valueCommit, even
    // if valueChanged went out meanwhile.
    const bool activeBack = m_activeHandle < 0 || m_values[size_t(m_activeHandle)] == m_activePressValue;
    const bool partnerBack = m_partnerHandle < 0 || m_values[size_t(m_partnerHandle)] == m_partnerPressValue;
    if (!(activeBack && partnerBack))
        emit valueCommit();
    m_activeHandle = m_partnerHandle = -1;
}

void RangeGradientSlider::reportDeferred()
{
    const int d = m_deferredHandle;
    // m_deferredHandle keeps its value after a report, so the comparison is what stops a repeat.
    // The index check covers a list shortened by setValues.
    if (d < 0 || d >= count() || m_values[size_t(d)] == m_committedValues[size_t(d)])
        return;
    m_committedValues[size_t(d)] = m_values[size_t(d)];
    emit valueChanged(d, m_values[size_t(d)]);
    emit defferedValueChanged();
}

void RangeGradientSlider::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_deferTimer)
        return;
    // Seven ticks return here and the eighth goes on: 8 times 32 ms is about 256 ms. During a drag
    // setHandle zeroes the count on each change.
    if (m_deferTicks++ < 7)
        return;
    m_deferTicks = 0;
    // A slot that runs an event loop can let timers fire during a report; such a tick gives up and
    // the count starts anew.
    if (g_reporting)
        return;
    ++g_reporting;
    reportDeferred();
    --g_reporting;
}

void RangeGradientSlider::setHandle(int i, float p, bool split)
{
    if (i < 0 || i >= count())
        return;
    p = std::clamp(p, 0.f, 1.f);
    if (std::fabs(m_values[size_t(i)] - p) < kSame)
        return;
    const int n = count();
    float lo, hi;
    // A handle without a partner is held by its neighbours, a pair member by the neighbouring
    // pairs. With pairs 0.2, 0.4 and 0.6, 0.8, handle 0 may go up to 0.6, pushing handle 1.
    if (!m_paired || partnerOf(i) < 0) {
        lo = i > 0 ? m_values[size_t(i - 1)] : 0.f;
        hi = i + 1 < n ? m_values[size_t(i + 1)] : 1.f;
    } else {
        const int k = i / 2;
        lo = k > 0 ? m_values[size_t(2 * k - 1)] : 0.f;
        hi = 2 * k + 2 < n ? m_values[size_t(2 * k + 2)] : 1.f;
    }
    p = std::min(hi, std::max(lo, p));
    if (m_values[size_t(i)] == p)
        return;
    int q = partnerOf(i);
    if (q >= 0) {
        const bool joined = together(i);
        if (std::fabs(p - m_values[size_t(q)]) > kSame) {
            const bool crossing = i % 2 == 0 ? p >= m_values[size_t(q)] : p <= m_values[size_t(q)];
            if (crossing) {
                // With both at 0.5 and handle 0 grabbed, a first move to 0.6 under Control goes to
                // handle 1 while handle 0 stays.
                if (joined && split && m_linked && i == m_activeHandle) {
                    // Control splits the pair: the half on the side of the move takes it.
                    std::swap(m_activeHandle, m_partnerHandle);
                    std::swap(m_activePressValue, m_partnerPressValue);
                    std::swap(i, q);
                } else {
                    // Otherwise the partner is pushed: 0.2 and 0.4 with handle 0 moved to 0.5
                    // become 0.5 and 0.5.
                    m_values[size_t(q)] = p;
                }
            } else if (joined && !split) {
                // Moving away from the partner without Control takes it along, so the pair stays
                // joined.
                m_values[size_t(q)] = p;
            }
        }
        m_linked = false;
    }
    m_values[size_t(i)] = p;
    if (q >= 0) { // the pair may have joined or opened: both pointers change shape
        m_pixmaps[size_t(i)] = QPixmap();
        m_pixmaps[size_t(q)] = QPixmap();
    }
    update();
    if (signalsBlocked()) {
        // A change under blocked signals counts as delivered, so reportDeferred will not send it
        // later.
        m_committedValues[size_t(i)] = p;
    } else if (m_dragging) {
        m_deferredHandle = i;
        m_deferTicks = 0;
        if (!m_deferTimer)
            m_deferTimer = startTimer(32, Qt::CoarseTimer);
    } else {
        // Names only the moved handle; a partner that came along has to be read with value().
        emit valueChanged(i, p);
    }
}

} // namespace Veltrin::GUI
