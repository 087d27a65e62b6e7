#pragma once
// A parameter row: caption and spin box over a slider, one slider position per
// integer value, optionally with a linear real range and a rounding step.
// sliderChanged follows every move; valueChanged announces once per gesture
// (slider release, rest of the calculate interval, wheel, end of editing).
#include "gui/ParamRowForm.h"

#include <QFrame>
#include <QTimer>

class QSpinBox;
class VeltrinSlider;

class VeltrinParam : public QFrame {
    Q_OBJECT
public:
    explicit VeltrinParam(QWidget* parent = nullptr);
    ~VeltrinParam() override;

    int value() const;
    void setText(const QString& text);
    QString text() const;
    void setRange(int min, int max);
    void setRange(int min, int max, double realMin, double realMax);
    void setCalculateInterval(int milliseconds);
    QSpinBox* spinBox() const;
    VeltrinSlider* slider() const;
    int steps() const { return m_steps; }

signals:
    void valueChanged(int value);
    void valueChanged(double value);
    void valueChanged(const QString& value);
    void sliderChanged(int value);
    void tabletAxisChanged(int value);

public slots:
    void setIntValue(int value) { setValue(value); }
    void setValue(int value);
    void setDoubleValue(double value) { setValue(value); }
    void setValue(double value);
    void setSteps(int steps);
    void ParamBoxEndEditing();

private slots:
    void sliderValueChanged(int position);
    void setSpinBoxFocus();
    void calculateNowSignal();

private:
    Veltrin::GUI::ParamRowForm* m_ui;
    int m_steps = 1;
    int m_lastValue = 0;
    QTimer m_calculateTimer;
};
