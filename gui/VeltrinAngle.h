#pragma once
// A round dial for an angle in whole degrees, and the parameter row that pairs
// it with a caption and a wrapping spin box. The row announces valueChanged
// once per gesture: at the dial's release, at the end of editing, or 500 ms
// after the last intermediate change.
#include <QFrame>
#include <QTimer>

class QHBoxLayout;
class QLabel;
class QSpinBox;

namespace Veltrin::GUI {

class VeltrinAngle : public QFrame {
    Q_OBJECT
public:
    explicit VeltrinAngle(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    int value() const { return m_value; }

    bool clockwise = true;
    bool halfCircle = false;
    int rangeStart = -180;
    int span() const { return halfCircle ? 180 : 360; }
    // v wrapped into [start, start + span] by whole spans.
    static int wrap(int v, int start, int span);
    // The angle picked at a widget position with the given modifiers.
    int pick(const QPoint& position, Qt::KeyboardModifiers modifiers) const;

signals:
    void valueChanged(int value);
    void shiftChanged(int value);

public slots:
    void setValue(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int frameInset() const;
    QPointF centre() const;
    double radius() const;
    void moveTo(int angle);
    int m_value = 0;
};

} // namespace Veltrin::GUI

class VeltrinAngleParam : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit VeltrinAngleParam(QWidget* parent = nullptr);
    ~VeltrinAngleParam() override;

    void setClockwise(bool clockwise);
    void setHalfCircle(bool half);
    QString text() const;
    void setText(const QString& text);
    int value() const;
    QSpinBox* spinBox() const;
    Veltrin::GUI::VeltrinAngle* dial() const;

signals:
    void valueChanged(int value);

public slots:
    void setValue(int value);
    void my_valueChanged(int value);
    void my_valueChanged();
    void my_shiftChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRangeStart(int start);
    void settle(int value, QObject* from);
    struct Ui;
    Ui* m_ui;
    QTimer m_settleTimer;
    int m_lastValue = 0;
};
