#pragma once
// A parameter row whose slider follows a knee mapping: ten positions per value
// below the knee, ever coarser steps above it, so that a wide range stays
// usable on one slider. The integer value lives in the spin box.
#include "gui/ParamRowForm.h"

#include <QFrame>
#include <QTimer>

class QSpinBox;
class VeltrinSlider;

class PowerParam : public QFrame {
    Q_OBJECT
public:
    explicit PowerParam(QWidget* parent = nullptr);
    ~PowerParam() override;

    int value() const;
    void setText(const QString& text);
    QString text() const;
    void setRange(int min, int max, int knee);
    void range(int& min, int& max, int& knee) const;
    void setCalculateInterval(int milliseconds);
    QSpinBox* spinBox() const;
    VeltrinSlider* slider() const;

    int positionForValue(int value) const;
    int valueForPosition(int position) const;
    // The mapping for values counted from the minimum: knee offset k (linear
    // when k <= 0) and range length r.
    static int positionForOffset(int offset, int k, int r);
    static int offsetForPosition(int position, int k, int r);

signals:
    void sliderChanged(int value);
    void valueChanged(int value);

public slots:
    void setValue(int value);
    void setIntValue(int value) { setValue(value); }
    void ParamBoxEndEditing();

private slots:
    void sboxChanged(int value);
    void lineChanged(int position);
    void setSpinBoxFocus();

private:
    Veltrin::GUI::ParamRowForm* m_ui;
    int m_kneeOffset = -1;
    int m_sliderMaximum = 0;
    int m_lastValue = 0;
    QTimer m_calculateTimer;
};
