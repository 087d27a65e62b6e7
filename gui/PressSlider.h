#pragma once
// The slider of the framework's rows: a press moves the value to the pressed
// position, a drag follows the pointer, and the release (or a change made
// while not pressed) reports finalizedValue. It stands in for the colour
// controls' GeneralSlider and ColorSliderNew, which offer the same pressed
// state and signal; an optional colour list paints the track as a gradient.
#include <QColor>
#include <QSlider>
#include <QVector>

namespace Veltrin::GUI {

class PressSlider : public QSlider {
    Q_OBJECT
public:
    explicit PressSlider(QWidget* parent = nullptr);
    PressSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    // True from a left press on the slider to the left release.
    bool isPressed() const { return m_pressed; }
    void setTrackColors(const QVector<QColor>& colors);
    const QVector<QColor>& trackColors() const { return m_colors; }
    // The value under a point of the widget.
    int valueAt(const QPoint& pos) const;

signals:
    void finalizedValue(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
    QVector<QColor> m_colors;
};

} // namespace Veltrin::GUI
