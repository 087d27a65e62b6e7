#pragma once
// One row of a colour-component editor: a one-letter label, a gradient track
// slider and an integer spin box kept in step, with one valueChanged signal.
#include <QColor>
#include <QVector>
#include <QWidget>

class QLabel;
class VeltrinSpinBox;

namespace Veltrin::GUI {

class PressSlider;
// The track slider: the colour controls' ColorSliderNew takes its place once it exists.
using ComponentSlider = PressSlider;

class SliderAndSpinBox : public QWidget {
    Q_OBJECT
public:
    explicit SliderAndSpinBox(QWidget* parent = nullptr);

    int value() const;
    void setValue(int v);
    // The spin box's range; the slider keeps its own and maps onto it.
    void setRange(int low, int high);
    void setText(const QString& text);
    void setGradient(const QColor& from, const QColor& to);
    void setGradientColors(const QVector<QColor>& colors);

    ComponentSlider* slider() const { return m_slider; }
    VeltrinSpinBox* spinBox() const { return m_spinBox; }
    QLabel* label() const { return m_label; }

    // The mapping between slider positions and values. A slider with one
    // position or a range of one value maps everything to the slider minimum
    // and the lower bound.
    int positionOf(int value) const;
    int valueOf(int position) const;

signals:
    void valueChanged(int value);

private slots:
    void OnSliderChanged(int position);
    void OnSpinBoxChanged(int value);

protected:
    bool event(QEvent* event) override;

private:
    double ratio() const;
    void placeSlider();
    void fitSpinBox();

    int m_min = 0;
    int m_count = 100;
    QLabel* m_label;
    ComponentSlider* m_slider;
    VeltrinSpinBox* m_spinBox;
};

} // namespace Veltrin::GUI
