#pragma once
// A horizontal black-to-white track with handles at positions in 0..1. In
// paired mode handles (0, 1), (2, 3) ... form pairs drawn as one pointer while
// together; Control splits a pair. During a drag a change is reported once the
// pointer rests about a quarter second, and always at the release.
#include <QBrush>
#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <vector>

namespace Veltrin::GUI {

class RangeGradientSlider : public QWidget {
    Q_OBJECT
public:
    explicit RangeGradientSlider(QWidget* parent = nullptr);
    ~RangeGradientSlider() override;

    void setValues(const std::vector<float>& values);
    void setGradientColors(int index, const QColor& fill, const QColor& outline);
    void setPaired(bool paired);
    bool isPaired() const { return m_paired; }
    float value(int index) const { return m_values[size_t(index)]; }
    int count() const { return int(m_values.size()); }

    // Geometry at the current interface scale.
    int pad() const;
    int handleHeight() const;
    // The track length in pixels between the first and last pointer tip; 0 or
    // less means the track has no room and ignores presses.
    int span() const;
    // The x of the pointer tip of a position.
    int tipX(float position) const;

    // Moves handle i toward p within its limits, pushing or splitting its
    // partner as a drag would (split: Control held).
    void setHandle(int i, float p, bool split);

signals:
    void valueChanged(int slider, float pos);
    void defferedValueChanged();
    void valueCommit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int partnerOf(int i) const;
    bool together(int i) const;
    QPixmap pointerImage(int i);
    void release(const QPoint& pos, bool split);
    void reportDeferred();

    bool m_paired = false;
    std::vector<float> m_values;
    std::vector<int> m_order;
    std::vector<QColor> m_fillColors, m_outlineColors;
    std::vector<QPixmap> m_pixmaps;
    int m_activeHandle = -1;
    int m_partnerHandle = -1;
    float m_activePressValue = 0.f;
    float m_partnerPressValue = 0.f;
    int m_grabOffset = 0;
    bool m_linked = false;
    bool m_dragging = false;
    QBrush m_trackBrush{Qt::transparent};
    QColor m_gradientStart{Qt::black};
    QColor m_gradientEnd{Qt::white};
    int m_trackBrushWidth = -1;
    int m_deferTimer = 0;
    int m_deferTicks = 0;
    std::vector<float> m_committedValues;
    int m_deferredHandle = -1;
};

} // namespace Veltrin::GUI
