/*
 * Keeps a spin box and a slider on the same integer and reports changes at two speeds. A change in
 * the spin box goes to the slider, whose valueChanged reaches sliderValueChanged(), which updates
 * the spin box, restarts the rest timer and emits sliderChanged. The timer, the slider's
 * calculateNowSignal and the end of editing lead to ParamBoxEndEditing(), which rounds to the step
 * and goes on to calculateNowSignal() for valueChanged. m_lastValue holds the last settled value,
 * so several triggers for one gesture announce it once.
 */
#include "gui/VeltrinParam.h"

#include "gui/LabelText.h"
#include "gui/VeltrinSlider.h"

#include <QLabel>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

using Veltrin::GUI::blockedWrite;

VeltrinParam::VeltrinParam(QWidget* parent) : QFrame(parent), m_ui(new Veltrin::GUI::ParamRowForm)
{
    m_ui->setupUi(this, "VeltrinParamClass", "veltrinParamLayout");
    m_steps = m_ui->slider->singleStep();
    m_lastValue = m_ui->slider->value();

    connect(m_ui->spinBox, QOverload<int>::of(&QSpinBox::valueChanged), m_ui->slider,
            QOverload<int>::of(&Veltrin::GUI::SkinnedSlider::setValue));
    connect(m_ui->spinBox, &QSpinBox::editingFinished, this, &VeltrinParam::ParamBoxEndEditing);
    connect(m_ui->slider, &VeltrinSlider::calculateNowSignal, this, &VeltrinParam::ParamBoxEndEditing);
    connect(m_ui->slider, &QSlider::valueChanged, this, &VeltrinParam::sliderValueChanged);
    m_calculateTimer.setSingleShot(true);
    m_calculateTimer.setInterval(250);
    connect(&m_calculateTimer, &QTimer::timeout, this, &VeltrinParam::ParamBoxEndEditing);
}

VeltrinParam::~VeltrinParam() { delete m_ui; }

int VeltrinParam::value() const { return m_ui->slider->value(); }

void VeltrinParam::setText(const QString& text) { m_ui->label->setText(stripLabelSuffix(text)); }

QString VeltrinParam::text() const { return m_ui->label->text(); }

QSpinBox* VeltrinParam::spinBox() const { return m_ui->spinBox; }

VeltrinSlider* VeltrinParam::slider() const { return m_ui->slider; }

void VeltrinParam::setCalculateInterval(int ms) { m_calculateTimer.setInterval(ms); }

void VeltrinParam::sliderValueChanged(int p)
{
    // The spin box must follow first, as ParamBoxEndEditing() takes the value from it.
    blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setValue(p); });
    Veltrin::GUI::keepSelectedWhileDragging(m_ui->slider, m_ui->spinBox);
    if (Veltrin::GUI::isQuietRow(this))
        return;
    // Put off until the event loop runs again, after the current event has been handled.
    if (Veltrin::GUI::wantsSpinBoxFocus(this, m_ui->spinBox, m_ui->slider))
        QTimer::singleShot(0, this, &VeltrinParam::setSpinBoxFocus);
    // Typed values pass here too, since the slider is then the sender. An interval below 90 ms
    // turns the rest timer off, which leaves the slider's own signal and the end of editing as
    // triggers.
    if (sender() == m_ui->slider && m_calculateTimer.interval() >= 90)
        m_calculateTimer.start();
    emit sliderChanged(p);
}

void VeltrinParam::setSpinBoxFocus() { Veltrin::GUI::focusAndSelect(m_ui->spinBox); }

void VeltrinParam::ParamBoxEndEditing()
{
    int v = m_ui->spinBox->value();
    if (v == m_lastValue)
        return;
    // Example with a step of 5: 12 becomes 10 and 13 becomes 15. A step of 0 or less skips the
    // rounding, and with it a division by zero.
    if (m_steps > 0) {
        const float q = std::floor(float(v) / float(m_steps) + 0.5f);
        // A rounded value past the range could never be shown: bound it, so
        // that the stored value is one the row holds and later triggers stay quiet.
        v = std::clamp(int(q) * m_steps, m_ui->spinBox->minimum(), m_ui->spinBox->maximum());
    }
    m_lastValue = v;
    blockedWrite(m_ui->slider, [&] { m_ui->slider->setValue(v); });
    blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setValue(v); });
    calculateNowSignal();
}

void VeltrinParam::calculateNowSignal()
{
    // When another trigger came before the timeout, the pending one is no longer needed.
    m_calculateTimer.stop();
    if (Veltrin::GUI::isQuietRow(this))
        return;
    const int i = m_ui->slider->value();
    const double d = m_ui->slider->hasDoubleRange() ? m_ui->slider->doubleForValue(i) : 0.0;
    emit valueChanged(d);
    emit valueChanged(i);
    emit valueChanged(QString::number(i));
}

void VeltrinParam::setValue(int v)
{
    v = std::max(std::min(v, m_ui->spinBox->maximum()), m_ui->spinBox->minimum());
    if (v == m_ui->slider->value())
        return;
    blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setValue(v); });
    blockedWrite(m_ui->slider, [&] { m_ui->slider->setValue(v); });
    // A value set by the program counts as settled, so a later end of editing does not announce
    // it.
    m_lastValue = v;
    if (!signalsBlocked())
        emit sliderChanged(v);
}

void VeltrinParam::setValue(double x) { setValue(m_ui->slider->valueFromDouble(x)); }

void VeltrinParam::setRange(int min, int max)
{
    // Read before the ranges change, since a narrower one makes the slider move its value.
    const int old = m_ui->slider->value();
    blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setRange(min, max); });
    blockedWrite(m_ui->slider, [&] { m_ui->slider->setRange(min, max); });
    setValue(std::max(std::min(old, max), min));
    // One below the minimum is a value the row cannot hold, so the next trigger announces even an
    // unchanged value. For a range of 0 to 100 this stores -1.
    m_lastValue = m_ui->slider->minimum() - 1;
}

void VeltrinParam::setRange(int min, int max, double realMin, double realMax)
{
    setRange(min, max);
    // Two zeros mean that no real range was given; the slider keeps the one it had.
    if (realMin == 0.0 && realMax == 0.0)
        return;
    m_ui->slider->doubleMinimum = realMin;
    m_ui->slider->doubleMaximum = realMax;
    m_lastValue = m_ui->slider->minimum() - 1;
}

void VeltrinParam::setSteps(int n)
{
    m_steps = n;
    blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setSingleStep(n); });
    blockedWrite(m_ui->slider, [&] { m_ui->slider->setSingleStep(n); });
}
