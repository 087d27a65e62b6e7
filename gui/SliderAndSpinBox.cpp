/*
 * Keeps a slider and a spin box on the same value, although the two may have different ranges. A
 * change on either side enters its slot, is mapped by positionOf or valueOf, and is written to the
 * other side through blockedWrite before valueChanged goes out. The spin box holds the exact
 * value; the slider shows only the nearest position, so code that needs the value reads the spin
 * box.
 */
#include "gui/SliderAndSpinBox.h"

#include "gui/ParamRowForm.h"
#include "gui/PressSlider.h"
#include "gui/VeltrinSpinBox.h"
#include "style/StyleServices.h"

#include <QEvent>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>

namespace Veltrin::GUI {

SliderAndSpinBox::SliderAndSpinBox(QWidget* parent)
    : QWidget(parent), m_label(new QLabel(QStringLiteral("Z"), this)),
      m_slider(new ComponentSlider(Qt::Horizontal, this)), m_spinBox(new VeltrinSpinBox(this))
{
    // Sized for the interface scale here, and marked so that a later scaling
    // of the window leaves the row alone: at 150 % and 200 % the spin box shows
    // three digits and the label its letter.
    const double scale = Style::styleScale();
    auto scaled = [scale](int v) { return int(v * scale); };
    m_label->setFixedWidth(scaled(9));
    m_label->setAlignment(Qt::AlignCenter);
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_slider->setFixedHeight(scaled(16));
    m_slider->setMouseTracking(true);
    // Without tracking, QSlider holds valueChanged back while the handle is dragged and sends it
    // on release.
    m_slider->setTracking(false);
    m_spinBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_spinBox->setFixedSize(scaled(40), scaled(22));
    fitSpinBox();
    for (QWidget* part :
         {static_cast<QWidget*>(m_label), static_cast<QWidget*>(m_slider), static_cast<QWidget*>(m_spinBox)})
        Style::setIgnoreScale(part, true, false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(scaled(2));
    layout->addWidget(m_label);
    auto* track = new QHBoxLayout;
    track->setContentsMargins(0, scaled(7), 0, 0);
    track->addWidget(m_slider);
    layout->addLayout(track);
    layout->addWidget(m_spinBox);
    Style::setIgnoreScale(layout, true, true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setMinimumSize(0, 0);
    connect(m_spinBox, &VeltrinSpinBox::valueChanged, this, &SliderAndSpinBox::OnSpinBoxChanged);
    connect(m_slider, &QSlider::valueChanged, this, &SliderAndSpinBox::OnSliderChanged);
}

double SliderAndSpinBox::ratio() const
{
    const int positions = m_slider->maximum() - m_slider->minimum();
    if (positions == 0 || m_count <= 1)
        return 0.0; // degenerate map
    // Values per slider position. A slider of 0 to 100 over values 0 to 255 gives 2.55: value 103
    // lands on position 40 (40.39 rounded), and position 40 maps back to 102, so a round trip may
    // lose the exact value.
    return double(m_count - 1) / positions;
}

int SliderAndSpinBox::positionOf(int v) const
{
    const double r = ratio();
    // The zero ratio of a degenerate map is caught before the division; adding 0.5 before the cut
    // to int rounds to the nearest position.
    return r == 0.0 ? m_slider->minimum() : int((v - m_min) / r + 0.5);
}

int SliderAndSpinBox::valueOf(int p) const
{
    const double r = ratio();
    return r == 0.0 ? m_min : m_min + int(p * r + 0.5);
}

int SliderAndSpinBox::value() const { return m_spinBox->value(); }

void SliderAndSpinBox::setValue(int v)
{
    m_spinBox->setValue(v);
    // Takes the value back from the spin box instead of using v, so the slider matches whatever
    // the box accepted.
    placeSlider();
}

void SliderAndSpinBox::setRange(int low, int high)
{
    // The map is updated before the spin box: if the new range forces another value and the box
    // signals it, OnSpinBoxChanged already computes with the new bounds.
    m_count = high - low + 1;
    m_min = low;
    m_spinBox->setRange(low, high);
    fitSpinBox();
}

void SliderAndSpinBox::fitSpinBox()
{
    // Wide enough for the longest value of the range, never narrower than the design.
    const int least = int(40 * Style::styleScale());
    // The size hints depend on the range just set, so setRange calls this after changing it.
    const int fit = std::max(m_spinBox->minimumSizeHint().width(), m_spinBox->spinBox()->minimumSizeHint().width());
    m_spinBox->setFixedWidth(std::max(least, fit));
}

void SliderAndSpinBox::setText(const QString& text) { m_label->setText(text); }

void SliderAndSpinBox::setGradient(const QColor& from, const QColor& to) { m_slider->setTrackColors({from, to}); }

void SliderAndSpinBox::setGradientColors(const QVector<QColor>& colors) { m_slider->setTrackColors(colors); }

void SliderAndSpinBox::placeSlider()
{
    blockedWrite(m_slider, [&] { m_slider->setValue(positionOf(m_spinBox->value())); });
}

void SliderAndSpinBox::OnSliderChanged(int p)
{
    const int v = valueOf(p);
    blockedWrite(m_spinBox, [&] { m_spinBox->setValue(v); });
    emit valueChanged(v);
}

void SliderAndSpinBox::OnSpinBoxChanged(int v)
{
    const int p = positionOf(v);
    if (p == m_slider->value())
        return;
    blockedWrite(m_slider, [&] { m_slider->setValue(p); });
    // While the slider is pressed it still follows the spin box, but this path sends no signal.
    if (!m_slider->isPressed())
        emit valueChanged(v);
}

bool SliderAndSpinBox::event(QEvent* event)
{
    // Places the slider from the spin box again, which also covers a setRange that changed the map
    // while the value stayed the same.
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
        placeSlider();
    return QWidget::event(event);
}

} // namespace Veltrin::GUI
