/*
 * Maps slider positions linearly onto an optional double scale and back. Both setters end in
 * QSlider::setValue, and the resulting sliderChange call emits valueDoubleChanged.
 */
#include "gui/SkinnedSlider.h"

namespace Veltrin::GUI {

SkinnedSlider::SkinnedSlider(QWidget* parent) : QSlider(parent) {}

SkinnedSlider::SkinnedSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

double SkinnedSlider::doubleValue() const
{
    if (!hasDoubleRange())
        return 0.0;
    return doubleForValue(value());
}

double SkinnedSlider::doubleForValue(int p) const
{
    if (!hasDoubleRange() || maximum() == minimum())
        return p;
    // Positions 0 to 100 over -1.0 to 1.0: position 75 gives 75 * 2 / 100 - 1 = 0.5, and
    // toSliderValue(0.5) gives 75 again.
    return double(p - minimum()) * (doubleMaximum - doubleMinimum) / double(maximum() - minimum()) + doubleMinimum;
}

int SkinnedSlider::toSliderValue(double x) const
{
    if (maximum() != minimum() && hasDoubleRange())
        return minimum() +
               qRound((x - doubleMinimum) * double(maximum() - minimum()) / (doubleMaximum - doubleMinimum));
    return qRound(x);
}

void SkinnedSlider::setValue(int v)
{
    if (v == value())
        return;
    // sliderChange reports the double value of every value change.
    QSlider::setValue(v);
}

void SkinnedSlider::setDoubleValue(double x)
{
    if (!hasDoubleRange())
        return;
    const int p = toSliderValue(x);
    if (p != value())
        QSlider::setValue(p);
}

void SkinnedSlider::sliderChange(SliderChange change)
{
    QSlider::sliderChange(change);
    // Range changes stay silent; without a double range the emitted value is 0.0.
    if (change != SliderRangeChange)
        emit valueDoubleChanged(doubleValue());
}

} // namespace Veltrin::GUI
