/*
 * Turns mouse positions into slider values and paints the groove with an optional colour gradient.
 * valueAt and updateTrackBrush both keep a margin of m_halfHandle at each end, so the colours line
 * up with the values. The press, move and release handlers replace QSlider's own and share
 * m_pressed: while it is set OnValueChanged stays quiet, and the release reports the settled
 * value. ColorSliderNew swaps the margin and the painting but keeps this mouse handling.
 */
#include "gui/GeneralSlider.h"

#include "gui/ScreenColor.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include <cmath>

namespace Veltrin::GUI {

namespace {

QPoint roundedPos(const QMouseEvent* event) { return event->localPos().toPoint(); }

// The track as a disabled slider shows it: every colour in its grey.
QBrush shownTrack(const QWidget* slider, const QBrush& track)
{
    if (slider->isEnabled())
        return track;
    // The type test is what permits the cast; copying the gradient keeps its end points, so just
    // the stop colours change.
    if (const QGradient* gradient = track.gradient(); gradient && gradient->type() == QGradient::LinearGradient) {
        QLinearGradient grey(*static_cast<const QLinearGradient*>(gradient));
        QGradientStops stops = grey.stops();
        for (QGradientStop& stop : stops)
            stop.second = disabledGrey(stop.second);
        grey.setStops(stops);
        return QBrush(grey);
    }
    QBrush grey(track);
    grey.setColor(disabledGrey(track.color()));
    return grey;
}

} // namespace

// Horizontal unless told otherwise: the rows and the themes' colour strips run that way.
GeneralSlider::GeneralSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    // A virtual call here would reach this class's version anyway; ColorSliderNew sets its own
    // margin in its constructor.
    m_halfHandle = GeneralSlider::halfHandleForStyle();
    setAttribute(Qt::WA_MouseTracking);
    // setValue emits valueChanged either way; in this class the flag decides whether each drag
    // move also emits finalizedValue.
    setTracking(false);
    connect(this, &QAbstractSlider::valueChanged, this, &GeneralSlider::OnValueChanged);
}

int GeneralSlider::halfHandleForStyle() const { return style()->pixelMetric(QStyle::PM_SliderLength) / 2; }

int GeneralSlider::span() const { return (orientation() == Qt::Horizontal ? width() : height()) - 1; }

// Linear between the margins, with the minimum at the left or bottom unless inverted. Width 101,
// margin 5 and range 0 to 100 leave 90 usable pixels: x = 5 gives 0, x = 50 gives 50, and x = 0
// gives -6, which setValue bounds to 0.
int GeneralSlider::valueAt(const QPoint& position) const
{
    int a;
    if (orientation() == Qt::Horizontal)
        a = invertedAppearance() ? (width() - 1) - position.x() : position.x();
    else
        a = invertedAppearance() ? position.y() : (height() - 1) - position.y();
    const int usable = span() - 2 * m_halfHandle;
    if (usable <= 0)
        return value(); // no room for a mapping
    const double v = double(a - m_halfHandle) * double(maximum() - minimum()) / double(usable) + minimum();
    return qRound(v);
}

void GeneralSlider::OnValueChanged(int value)
{
    if (!m_pressed)
        emit finalizedValue(value);
}

void GeneralSlider::OnReleasedValue()
{
    if (!m_pressed)
        emit finalizedValue(value());
}

void GeneralSlider::setTrackColors(const QColor* colors, int count)
{
    // A negative count is taken as 0 and empties the track.
    m_trackColors.assign(colors, colors + std::max(count, 0));
    convertTrackColorsToScreen();
    updateTrackBrush();
    update();
}

void GeneralSlider::setTrackColors(const std::vector<QColor>& colors)
{
    m_trackColors = colors;
    updateTrackBrush();
    update();
}

void GeneralSlider::convertTrackColorsToScreen()
{
    const ScreenRowConverter converter(this);
    // Without a conversion the colours stay untouched, alpha included.
    if (!converter.converts() || m_trackColors.empty())
        return;
    std::vector<QRgb> row;
    row.reserve(m_trackColors.size());
    for (const QColor& c : m_trackColors)
        row.push_back(c.rgb());
    converter.convert(row.data(), row.data(), int(row.size()));
    for (std::size_t i = 0; i < row.size(); ++i)
        m_trackColors[i] = QColor::fromRgb(row[i] | 0xFF000000u);
}

void GeneralSlider::updateTrackBrush()
{
    const int n = int(m_trackColors.size());
    if (n == 0) {
        m_trackBrush = QBrush(Qt::transparent);
        return;
    }
    // The end points are widget pixels, so the brush fits one size only. The start is where the
    // minimum lies: left, or bottom for a vertical slider.
    QPointF start, end;
    if (orientation() == Qt::Horizontal) {
        start = QPointF(m_halfHandle, 0);
        end = QPointF(width() - m_halfHandle, 0);
    } else {
        start = QPointF(0, height() - m_halfHandle);
        end = QPointF(0, m_halfHandle);
    }
    if (invertedAppearance())
        std::swap(start, end);
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, m_trackColors[0]);
    if (n == 1)
        gradient.setColorAt(1, m_trackColors[0]);
    // Stops are evenly spaced: three colours land at 0, 0.5 and 1. A single colour never enters
    // the loop, which avoids dividing by zero.
    for (int i = 1; i < n; ++i)
        gradient.setColorAt(double(i) / double(n - 1), m_trackColors[std::size_t(i)]);
    m_trackBrush = QBrush(gradient);
}

bool GeneralSlider::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        // Virtual, so a ColorSliderNew gets its own margin here.
        m_halfHandle = halfHandleForStyle();
        update();
    }
    return QSlider::event(event);
}

void GeneralSlider::resizeEvent(QResizeEvent* event)
{
    QSlider::resizeEvent(event);
    updateTrackBrush();
}

void GeneralSlider::paintEvent(QPaintEvent*)
{
    Style::GradientSliderStyleOption option;
    initStyleOption(&option);
    option.trackBrush = shownTrack(this, m_trackBrush);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != QSlider::NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    option.activeSubControls = (m_pressed || m_handleHovered) ? QStyle::SC_SliderHandle : QStyle::SC_None;
    if (m_pressed)
        option.state |= QStyle::State_Sunken;
    QPainter p(this);
    style()->drawComplexControl(QStyle::CC_Slider, &option, &p, this);
}

void GeneralSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Set before setValue, or OnValueChanged would report the press as a settled value.
    m_pressed = true;
    setValue(valueAt(roundedPos(event)));
    update();
}

void GeneralSlider::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = roundedPos(event);
    if (m_pressed) {
        if (!(event->buttons() & Qt::LeftButton)) {
            // The release went elsewhere: end the drag here.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), Qt::LeftButton, Qt::NoButton,
                                event->modifiers());
            mouseReleaseEvent(&release);
            return;
        }
        setValue(valueAt(at));
        // With tracking on, each drag move reports, even when the value stayed the same.
        if (hasTracking())
            emit finalizedValue(value());
        update();
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const bool hovered =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this).contains(at);
    // Repaints only when the pointer crosses the handle's edge, not on every move.
    if (hovered != m_handleHovered) {
        m_handleHovered = hovered;
        update();
    }
}

void GeneralSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    // m_pressed is still set here, so a changed value is not reported twice; the emit below
    // reports it once, changed or not.
    setValue(valueAt(roundedPos(event)));
    m_pressed = false;
    // The handle has just jumped under the pointer; the next move without a button tests it again.
    m_handleHovered = true;
    emit finalizedValue(value());
    update();
}

// ---- ColorSliderNew -------------------------------------------------------

ColorSliderNew::ColorSliderNew(QWidget* parent) : GeneralSlider(parent) { m_halfHandle = halfHandleForStyle(); }

int ColorSliderNew::halfHandleForStyle() const { return int(5 * Style::styleScale()); }

// Excludes the start margin: with 90 usable pixels and range 0 to 100, value 50 gives 45. An empty
// range gives 0 instead of dividing by zero.
int ColorSliderNew::handlePosition() const
{
    const int usable = span() - 2 * m_halfHandle;
    if (usable < 0 || minimum() >= maximum())
        return 0;
    return qRound(double(value() - minimum()) * usable / double(maximum() - minimum()));
}

void ColorSliderNew::paintEvent(QPaintEvent*)
{
    Style::ColorSliderStyleOption option;
    option.initFrom(this);
    option.handlePosition = handlePosition();
    option.halfHandle = m_halfHandle;
    option.trackBrush = shownTrack(this, trackBrush());
    QPainter p(this);
    style()->drawComplexControl(QStyle::ComplexControl(Style::CC_ColorSlider), &option, &p, this);
}

} // namespace Veltrin::GUI
