#pragma once
// A slider that jumps to the pointer: a press puts the value under the
// pointer at once, a drag follows it, and the value is settled
// (finalizedValue) at the release or by any change that is not a drag. Its
// groove can carry a colour gradient (the track colours). ColorSliderNew is
// the same slider painted by the theme as a colour strip with a pointer.
#include <QBrush>
#include <QColor>
#include <QSlider>

#include <vector>

namespace Veltrin::GUI {

class GeneralSlider : public QSlider {
    Q_OBJECT
public:
    explicit GeneralSlider(QWidget* parent = nullptr);

    // Working-space colours, converted to the screen's profile (alpha becomes 255).
    void setTrackColors(const QColor* colors, int count);
    // Colours taken as they are.
    void setTrackColors(const std::vector<QColor>& colors);
    const std::vector<QColor>& trackColors() const { return m_trackColors; }
    const QBrush& trackBrush() const { return m_trackBrush; }

    int stepCount() const { return maximum() - minimum() + 1; }
    // The value under a point (bounded by the range later); the current value
    // when the slider is no longer than its two margins.
    int valueAt(const QPoint& position) const;
    bool isPressed() const { return m_pressed; }
    bool isHandleHovered() const { return m_handleHovered; }
    int halfHandle() const { return m_halfHandle; }

signals:
    void finalizedValue(int value);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    virtual void updateTrackBrush();
    // The margin at both ends of the track after a style change.
    virtual int halfHandleForStyle() const;
    void convertTrackColorsToScreen();
    // Pixels along the slider (width or height, less one).
    int span() const;

    int m_halfHandle = 0;

private slots:
    void OnValueChanged(int value);
    void OnReleasedValue();

private:
    bool m_pressed = false;
    bool m_handleHovered = false;
    std::vector<QColor> m_trackColors;
    QBrush m_trackBrush{Qt::transparent};
};

class ColorSliderNew : public GeneralSlider {
    Q_OBJECT
public:
    explicit ColorSliderNew(QWidget* parent = nullptr);

    // The pointer's offset from the track start, as handed to the theme.
    int handlePosition() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // int(5 x the interface scale), also after a style change.
    int halfHandleForStyle() const override;
};

} // namespace Veltrin::GUI
