/*
 * Builds the parameter row and keeps its two controls on one integer. The spin box holds the
 * value; the slider holds a position that m_scale converts. Each handler writes the other control
 * with signals blocked, so a change does not bounce back. m_lastValue is the value listeners were
 * last told, and a spin box that differs from it holds a change still to be reported. During a
 * drag that report waits for timerEvent or OnSliderFinalized.
 */
#include "gui/Param.h"

#include "gui/LabelText.h"
#include "gui/ParamRowForm.h"
#include "gui/PressSlider.h"
#include "gui/VeltrinSpinBox.h"
#include "style/StyleElements.h"
#include "style/StyleServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <cmath>

void Ui::ParamClass::setupUi(QWidget* row)
{
    if (row->objectName().isEmpty())
        row->setObjectName(QStringLiteral("ParamClass"));
    row->resize(250, 48);
    verticalLayout = new QVBoxLayout(row);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(4);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setSizeConstraint(QLayout::SetDefaultConstraint);
    QMargins m = horizontalLayout->contentsMargins();
    m.setLeft(2);
    horizontalLayout->setContentsMargins(m);
    label = new QLabel(row);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    label->setText(QStringLiteral("TextLabel"));
    horizontalLayout->addWidget(label);
    labelSuffix = new QLabel(row);
    labelSuffix->setObjectName(QStringLiteral("labelSuffix"));
    labelSuffix->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    labelSuffix->setText(QStringLiteral(", %"));
    horizontalLayout->addWidget(labelSuffix);
    spinBox = new VeltrinSpinBox(row);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    horizontalLayout->addWidget(spinBox);
    verticalLayout->addLayout(horizontalLayout);
    slider = new Veltrin::GUI::ParamSlider(Qt::Horizontal, row);
    slider->setObjectName(QStringLiteral("slider"));
    slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    slider->setFocusPolicy(Qt::NoFocus);
    verticalLayout->addWidget(slider);
}

namespace Veltrin::GUI {

namespace {

// Half away from zero, then toward zero.
int roundAway(double x) { return int(x >= 0 ? x + 0.5 : x - 0.5); }

} // namespace

// Value steps per slider step. After setRange(10, 20) both counts are 11, giving 10 / 10 = 1. The
// initial (0, 0, 0) map gives -1 / -1 = 1, so it changes nothing until a range is set.
double Param::DrawingScaleBase::ratio() const
{
    if (m_positions == 1 || m_values == 1)
        return 0.0; // degenerate: one position or one value
    return double(m_values - 1) / double(m_positions - 1);
}

// With 11 positions, 21 values and offset 10 the ratio is 2: value 15 gives 2.5, rounded to
// position 3. toValue(3) then answers 16, so the two methods are not exact inverses when values
// share a position.
int Param::DrawingScaleBase::toPosition(int value) const
{
    const double r = ratio();
    return r == 0.0 ? 0 : roundAway((value - m_offset) / r);
}

int Param::DrawingScaleBase::toValue(int position) const
{
    const double r = ratio();
    return r == 0.0 ? m_offset : m_offset + roundAway(position * r);
}

Param::Param(QWidget* parent)
    : QWidget(parent), m_scale(std::make_unique<DrawingScaleBase>(0, 0, 0)),
      m_form(std::make_unique<Ui::ParamClass>())
{
    m_form->setupUi(this);
    m_form->labelSuffix->clear();
    m_form->spinBox->setMinimumWidth(style()->pixelMetric(QStyle::PixelMetric(Style::PM_ParamSpinBoxWidth)));
    connect(m_form->spinBox, &VeltrinSpinBox::valueChanged, this, &Param::OnSpinBoxChanged);
    connect(m_form->spinBox, &VeltrinSpinBox::finalizedValue, this, &Param::OnSpinBoxFinalized);
    connect(m_form->slider, &QSlider::valueChanged, this, &Param::OnSliderChanged);
    connect(m_form->slider, &ParamSlider::finalizedValue, this, &Param::OnSliderFinalized);
}

Param::~Param() { stopTimer(); }

void Param::stopTimer()
{
    if (m_timerId)
        killTimer(m_timerId);
    m_timerId = 0;
}

void Param::setRange(int minimum, int maximum)
{
    // Positions start at 0 whatever the minimum is: for -50..50 the slider runs 0..100 and value 0
    // sits at position 50.
    m_form->slider->setRange(0, maximum - minimum);
    const int positions = m_form->slider->maximum() - m_form->slider->minimum() + 1;
    // Replaced before the spin box gets its range, so that a change reported from there already
    // goes through the new map.
    m_scale = std::make_unique<DrawingScaleBase>(positions, maximum - minimum + 1, minimum);
    m_form->spinBox->setRange(minimum, maximum);
}

int Param::value() const { return m_form->spinBox->value(); }
int Param::minimum() const { return m_form->spinBox->minimum(); }
void Param::setMinimum(int v) { setRange(v, maximum()); }
int Param::maximum() const { return m_form->spinBox->maximum(); }
void Param::setMaximum(int v) { setRange(minimum(), v); }
int Param::singleStep() const { return m_form->spinBox->singleStep(); }
void Param::setSingleStep(int v) { m_form->spinBox->setSingleStep(v); }
QString Param::prefix() const { return m_form->spinBox->prefix(); }
void Param::setPrefix(const QString& text) { m_form->spinBox->setPrefix(text); }

QString Param::suffix() const
{
    const QString shown = m_form->labelSuffix->text();
    // Drops the separator that setSuffix put before the unit: ", ms" gives "ms".
    return shown.isEmpty() ? QString() : shown.mid(2);
}

void Param::setSuffix(const QString& text)
{
    if (Style::isModernDesignProduct()) {
        m_form->spinBox->setSuffix(QLatin1Char(' ') + text);
        m_form->labelSuffix->clear();
    } else {
        m_form->labelSuffix->setText(text.isEmpty() ? QString() : QStringLiteral(", ") + text);
    }
}

void Param::setText(const QString& caption) { m_form->label->setText(stripLabelSuffix(caption)); }

// Writes both controls silently, then reports once if v differs from m_lastValue. That starts at
// -777777, so setValue(0) on a fresh row is reported.
void Param::setValue(int v)
{
    const int old = m_lastValue;
    m_lastValue = v;
    blockedWrite(m_form->spinBox, [&] { m_form->spinBox->setValue(v); });
    blockedWrite(m_form->slider, [&] { m_form->slider->setValue(m_scale->toPosition(v)); });
    if (v != old && !signalsBlocked())
        emit valueChanged(v);
}

void Param::OnSpinBoxChanged(int v)
{
    const int p = m_scale->toPosition(v);
    if (p == m_form->slider->value())
        return;
    blockedWrite(m_form->slider, [&] { m_form->slider->setValue(p); });
    // While the slider is held, m_lastValue keeps the old value, so the timer or the release still
    // finds a difference to report.
    if (m_form->slider->isPressed())
        return;
    m_lastValue = v;
    if (!signalsBlocked())
        emit valueChanged(v);
}

// Ends an edit in the box; a value not yet reported goes out as valueChanged before
// finalizedValue. Ignored while the slider is held, since its release finalizes the drag.
void Param::OnSpinBoxFinalized(int)
{
    if (m_form->slider->isPressed())
        return;
    stopTimer();
    const int w = m_form->spinBox->value();
    if (w != m_lastValue) {
        m_lastValue = w;
        emit valueChanged(w);
    }
    m_lastValue = w;
    emit finalizedValue(w);
}

void Param::OnSliderChanged(int position)
{
    // setValue overwrites m_lastValue; it is put back so that a held-back value still counts as
    // unreported.
    const int kept = m_lastValue;
    blockedWrite(this, [&] { setValue(m_scale->toValue(position)); });
    m_lastValue = kept;
    const int w = m_form->spinBox->value();
    // With the row blocked no listener can be told, so the value counts as reported and does not
    // go out later.
    if (signalsBlocked()) {
        m_lastValue = w;
    } else if (m_delayedTracking && m_form->slider->isPressed()) {
        m_idleTicks = 0;
        if (!m_timerId)
            m_timerId = startTimer(32, Qt::CoarseTimer);
    } else {
        m_lastValue = w;
        emit valueChanged(w);
    }
    QSpinBox* box = m_form->spinBox->spinBox();
    if (box && wantsSpinBoxFocus(this, box, m_form->slider))
        focusAndSelect(box);
}

namespace {
int g_delivering = 0; // non-zero while a row delivers a rested value
}

void Param::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId)
        return;
    // A move resets the count. Seven ticks only count and the eighth goes on, about 8 * 32 = 256
    // ms after the last move.
    if (m_idleTicks++ < 7)
        return;
    m_idleTicks = 0;
    // A listener may run an event loop in which timers fire. The counter is shared by all rows, so
    // none delivers inside another's delivery; the value stays unreported and is tried again eight
    // ticks later.
    if (g_delivering)
        return;
    const int w = m_form->spinBox->value();
    if (w == m_lastValue)
        return;
    ++g_delivering;
    m_lastValue = w;
    emit valueChanged(w);
    --g_delivering;
}

// A running timer means the drag may hold an unreported value: going from 10 to 14 and releasing
// at once gives valueChanged(14), then finalizedValue(14). Without a timer, OnSliderChanged has
// already reported the moves.
void Param::OnSliderFinalized(int)
{
    const int w = m_form->spinBox->value();
    if (m_timerId) {
        stopTimer();
        if (w != m_lastValue)
            emit valueChanged(w);
    }
    m_lastValue = w;
    emit finalizedValue(w);
}

} // namespace Veltrin::GUI
