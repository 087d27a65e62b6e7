/*
 * Replaces the slider's mouse handling so that a left press jumps to the pointer, and adds a
 * signal for settled values. Press, move and release all convert the pointer with valueAt and call
 * setValue; m_pressed tells sliderChange to hold back finalizedValue until the release. With track
 * colours set, painting bypasses the style and draws a gradient with a marker.
 */
#include "gui/PressSlider.h"

#include "gui/ScreenColor.h"
#include "style/StyleServices.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace Veltrin::GUI {

PressSlider::PressSlider(QWidget* parent) : PressSlider(Qt::Horizontal, parent) {}

PressSlider::PressSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
    // This governs only the base class's own handling. The mouse handlers here call setValue, so
    // valueChanged is still emitted during a drag.
    setTracking(false);
    setMouseTracking(true);
}

void PressSlider::setTrackColors(const QVector<QColor>& colors)
{
    m_colors = colors;
    update();
}

int PressSlider::valueAt(const QPoint& pos) const
{
    QStyleOptionSlider o;
    initStyleOption(&o);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int length = horizontal ? handle.width() : handle.height();
    // The handle's centre travels from half a handle inside one end of the groove to half a handle
    // inside the other. A groove 110 wide from x = 0 with a handle of 10 gives start 5 and span
    // 100, so x = 55 is the middle of the range. Points beyond the ends give the minimum or
    // maximum.
    const int start = (horizontal ? groove.x() : groove.y()) + length / 2;
    const int span = (horizontal ? groove.width() : groove.height()) - length;
    if (span <= 0)
        return value(); // no track to press on
    const int at = (horizontal ? pos.x() : pos.y()) - start;
    return QStyle::sliderValueFromPosition(minimum(), maximum(), at, span, o.upsideDown);
}

void PressSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QSlider::mousePressEvent(event);
    m_pressed = true;
    setSliderDown(true);
    setValue(valueAt(event->pos()));
    event->accept();
}

void PressSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return QSlider::mouseMoveEvent(event);
    setValue(valueAt(event->pos()));
    event->accept();
}

void PressSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QSlider::mouseReleaseEvent(event);
    // Set while m_pressed is still true, so sliderChange stays silent and finalizedValue goes out
    // once, at the end, even if the value has not moved.
    setValue(valueAt(event->pos()));
    m_pressed = false;
    setSliderDown(false);
    event->accept();
    emit finalizedValue(value());
}

void PressSlider::sliderChange(SliderChange change)
{
    QSlider::sliderChange(change);
    if (change == SliderValueChange && !m_pressed)
        emit finalizedValue(value());
}

void PressSlider::paintEvent(QPaintEvent* event)
{
    if (m_colors.isEmpty())
        return QSlider::paintEvent(event);
    // Insets and marker grow with the interface scale; disabled, the track is grey.
    const int side = Style::scaledPixels(3), markerHalf = Style::scaledPixels(4),
              markerHeight = Style::scaledPixels(5);
    const bool enabled = isEnabled();
    QPainter p(this);
    const QRect track = rect().adjusted(side, Style::scaledPixels(2), -side, -markerHeight);
    QLinearGradient gradient(track.topLeft(),
                             orientation() == Qt::Horizontal ? track.topRight() : track.bottomLeft());
    // Colours are spread evenly, three of them at 0, 0.5 and 1; a single colour sits at 0, which
    // avoids dividing by zero.
    for (int i = 0; i < m_colors.size(); ++i)
        gradient.setColorAt(m_colors.size() > 1 ? double(i) / (m_colors.size() - 1) : 0.0,
                            enabled ? m_colors[i] : disabledGrey(m_colors[i]));
    p.fillRect(track, gradient);
    p.setPen(palette().color(QPalette::Mid));
    // The outline is drawn one pixel beyond the given width and height, so the rectangle is
    // reduced to keep it on the track.
    p.drawRect(track.adjusted(0, 0, -1, -1));
    const int span = track.width() - 1;
    const int x = track.left() + QStyle::sliderPositionFromValue(minimum(), maximum(), value(), std::max(span, 0));
    const QPoint tip(x, track.bottom());
    const QPoint marker[] = {tip, tip + QPoint(-markerHalf, markerHeight), tip + QPoint(markerHalf, markerHeight)};
    p.setPen(palette().color(QPalette::WindowText));
    p.setBrush(palette().color(QPalette::Window));
    p.drawPolygon(marker, 3);
}

} // namespace Veltrin::GUI
