#pragma once
// A small pad on which the user places a point: a shift vector with both
// components in [-1, 1], (0, 0) at the centre, y growing upwards.
#include <QFrame>
#include <QPointF>

namespace Veltrin::GUI {

class VeltrinShift : public QFrame {
    Q_OBJECT
public:
    explicit VeltrinShift(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QPointF shift() const { return m_shift; }
    void setShift(const QPointF& shift);
    // The vector picked at a widget position, and the marker of a vector.
    QPointF pick(const QPoint& position) const;
    QPoint markerPosition(const QPointF& shift) const;
    int margin() const;

signals:
    void valueChanged(QPointF shift);
    void shiftChanged(QPointF shift);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int frameInset() const;
    void store(const QPointF& shift);
    QPointF m_shift;
};

} // namespace Veltrin::GUI
