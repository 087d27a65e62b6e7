#pragma once
// A two-handle slider for an interval kept at least a minimum distance wide.
// Values are stored in a real range and shown and reported in an integer user
// range. The theme paints it (CC_DualSlider); editingFinished follows a drag
// that changed the interval.
#include <QList>
#include <QColor>
#include <QWidget>

class QSpinBox;
class QTimer;

namespace Veltrin::Style {
struct DualSliderStyleOption;
}

class VeltrinDualSlider : public QWidget {
    Q_OBJECT
public:
    enum Part { None = 0, LeftHandle = 1, RightHandle = 2, Middle = 3 };

    explicit VeltrinDualSlider(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    int userMinimum() const { return m_userMin; }
    int userMaximum() const { return m_userMax; }
    double realMinimum() const { return m_realMin; }
    double realMaximum() const { return m_realMax; }
    double leftRealValue() const { return m_left; }
    double rightRealValue() const { return m_right; }
    int leftUserValue() const { return userOfReal(m_left); }
    int rightUserValue() const { return userOfReal(m_right); }
    double minDistance() const { return m_minDistance; }
    int pressedPart() const { return m_pressed; }
    int hoveredPart() const { return m_hovered; }

    int userOfReal(double r) const;
    double realOfUser(int u) const;

    void setUserRange(int min, int max);
    void setRealRange(double min, double max);
    void setMinDistance(double d);
    void setUserValues(int a, int b);

    // The option the theme paints from (exposed for the row and tests).
    void fillOption(Veltrin::Style::DualSliderStyleOption& option) const;

signals:
    void leftUserValueChanged(int value);
    void rightUserValueChanged(int value);
    void leftRealValueChanged(double value);
    void rightRealValueChanged(double value);
    void userRangeChanged(int min, int max);
    void realRangeChanged(double min, double max);
    void editingFinished();

public slots:
    void setLeftUserValue(int value);
    void setRightUserValue(int value);
    void setLeftRealValue(double value);
    void setRightRealValue(double value);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void readMetrics();
    int partAt(int x) const;
    int half() const { return m_handleLength / 2; }
    int span() const;
    int leftPosition() const;
    int rightPosition() const;
    double realAt(int x) const;
    void emitLeft();
    void emitRight();

    int m_userMin = 0, m_userMax = 100;
    double m_realMin = 0.0, m_realMax = 100.0;
    double m_left = 0.0, m_right = 100.0;
    double m_minDistance = 3.0;
    double m_sumAtPress = -1.0;
    int m_handleGap = 5;
    int m_middleDraggable = 1;
    int m_pressed = None;
    int m_hovered = None;
    int m_lastX = 0;
    bool m_dragging = false;
    int m_handleLength = 3;
    int m_thickness = 8;
    QList<QColor> m_gradient;
};

// The range row: caption, minimum and maximum spin boxes and the range slider,
// announcing the pair once per gesture (end of a drag or of editing, or 250 ms
// after the last change).
class VeltrinDualParam : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit VeltrinDualParam(QWidget* parent = nullptr);
    ~VeltrinDualParam() override;

    void setRange(int min, int max, double realMin = 0.0, double realMax = 0.0);
    void setMinDistance(int d);
    QString text() const;
    void setText(const QString& text);
    VeltrinDualSlider* slider() const;
    QSpinBox* minSpinBox() const;
    QSpinBox* maxSpinBox() const;

signals:
    void valueChanged(int min, int max);
    void sliderChanged(int min, int max);

public slots:
    void setValues(int a, int b);
    void MinValueChanged(int value);
    void MaxValueChanged(int value);
    void setMinValue(int value);
    void setMaxValue(int value);
    void emitValueChanged();

private:
    void updateSpinBoxWidths();
    void handleMoved(bool left, int value);
    struct Ui;
    Ui* m_ui;
    int m_minDistance = 0;
    QTimer* m_settleTimer;
    int m_lastMin = 0, m_lastMax = 0;
};
