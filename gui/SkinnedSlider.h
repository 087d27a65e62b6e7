#pragma once
// The integer slider of the value controls with an optional real scale: with a
// double range every position also stands for a double value.
#include <QSlider>

namespace Veltrin::GUI {

class SkinnedSlider : public QSlider {
    Q_OBJECT
public:
    explicit SkinnedSlider(QWidget* parent = nullptr);
    SkinnedSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Double values at the minimum and maximum positions; equal ends mean no real scale.
    double doubleMinimum = 0.0;
    double doubleMaximum = 0.0;

    bool hasDoubleRange() const { return !(doubleMinimum == doubleMaximum); }
    // The double value of the current position (0 without a real scale).
    double doubleValue() const;
    // The double value of a position (the position itself without a real scale).
    double doubleForValue(int position) const;
    // The position of a double value, rounded half away from zero.
    int toSliderValue(double x) const;
    int valueFromDouble(double x) const { return toSliderValue(x); }

signals:
    void valueDoubleChanged(double value);

public slots:
    void setValue(int value);
    void setDoubleValue(double value);

protected:
    void sliderChange(SliderChange change) override;
};

} // namespace Veltrin::GUI
