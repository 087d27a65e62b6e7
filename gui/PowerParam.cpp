/*
 * Keeps an integer spin box and a slider in step through a piecewise linear mapping, and reports
 * user changes in two stages. sboxChanged and lineChanged each update the other widget, then,
 * unless the row is quiet, emit sliderChanged at once and restart a timer. When the timer runs out
 * or editing ends, ParamBoxEndEditing emits valueChanged, provided the value differs from
 * m_lastValue. The static mapping functions count values from the minimum; positionForValue and
 * valueForPosition add the spin box's range and the stored knee.
 */
#include "gui/PowerParam.h"

#include "gui/LabelText.h"
#include "gui/VeltrinSlider.h"

#include <QLabel>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

using Veltrin::GUI::blockedWrite;

namespace {

int roundHalfUp(float x) { return int(std::floor(x + 0.5f)); }

// The segment of the knee mapping that holds a value or position: from value
// v0 at position p0 to value v1 at position p1 (positions in tenths of slider units).
struct Segment {
    float v0, p0, v1, p1;
};

// Each further segment covers twice the values in half the slider length, so its ends creep
// towards 2 * k without getting there. The segment that reaches r is therefore made to end at 2 *
// k. With k = 20 and r = 100, values 20 to 40 take positions 20 to 30, 40 to 80 take 30 to 35, and
// 80 to 100 take 35 to 40.
Segment closeSegment(float c, float d, float e, int k, int r)
{
    if (d >= float(r))
        return {d / 2, e - c, float(r), float(2 * k)};
    return {d / 2, e - c, d, e};
}

} // namespace

int PowerParam::positionForOffset(int a, int k, int r)
{
    if (k <= 0)
        return a;
    if (a <= k)
        return 10 * a;
    float c = float(k), d = float(k), e = float(k);
    do {
        c /= 2;
        e += c;
        d *= 2;
    } while (float(a) > d);
    // With k = 20 and r = 100, offset 90 lies in the last segment and gives 10 * (35 + 10 * 5 /
    // 20) = 375.
    const Segment s = closeSegment(c, d, e, k, r);
    return roundHalfUp(10.0f * (s.p0 + (float(a) - s.v0) * (s.p1 - s.p0) / (s.v1 - s.v0)));
}

int PowerParam::offsetForPosition(int p, int k, int r)
{
    if (k <= 0)
        return p;
    if (p <= 10 * k)
        return (p + 5) / 10;
    const float t = float(p) / 10.0f;
    float c = float(k), d = float(k), e = float(k);
    if (t > float(k) && r > k) {
        // The test on d stops the loop at the last segment, where a position up to 2 * k can lie
        // beyond e.
        do {
            c /= 2;
            e += c;
            d *= 2;
        } while (t > e && float(r) > d);
    }
    const Segment s = closeSegment(c, d, e, k, r);
    if (s.p1 == s.p0)
        return r;
    return roundHalfUp((t - s.p0) * (s.v1 - s.v0) / (s.p1 - s.p0) + s.v0);
}

PowerParam::PowerParam(QWidget* parent) : QFrame(parent), m_ui(new Veltrin::GUI::ParamRowForm)
{
    m_ui->setupUi(this, "PowerParamClass", "vboxLayout");
    m_kneeOffset = -1;
    m_sliderMaximum = m_ui->spinBox->maximum() - m_ui->spinBox->minimum();
    m_lastValue = m_ui->spinBox->value();
    m_ui->slider->setRange(0, m_sliderMaximum);
    m_ui->slider->setValue(positionForValue(m_ui->spinBox->value()));

    connect(m_ui->spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &PowerParam::sboxChanged);
    connect(m_ui->slider, &QSlider::valueChanged, this, &PowerParam::lineChanged);
    connect(m_ui->spinBox, &QSpinBox::editingFinished, this, &PowerParam::ParamBoxEndEditing);
    connect(m_ui->slider, &VeltrinSlider::calculateNowSignal, this, &PowerParam::ParamBoxEndEditing);
    m_calculateTimer.setSingleShot(true);
    m_calculateTimer.setInterval(250);
    connect(&m_calculateTimer, &QTimer::timeout, this, &PowerParam::ParamBoxEndEditing);
}

PowerParam::~PowerParam() { delete m_ui; }

int PowerParam::value() const { return m_ui->spinBox->value(); }

void PowerParam::setText(const QString& text) { m_ui->label->setText(stripLabelSuffix(text)); }

QString PowerParam::text() const { return m_ui->label->text(); }

QSpinBox* PowerParam::spinBox() const { return m_ui->spinBox; }

VeltrinSlider* PowerParam::slider() const { return m_ui->slider; }

void PowerParam::setCalculateInterval(int ms) { m_calculateTimer.setInterval(ms); }

void PowerParam::range(int& min, int& max, int& knee) const
{
    min = m_ui->spinBox->minimum();
    max = m_ui->spinBox->maximum();
    knee = m_kneeOffset + min;
}

int PowerParam::positionForValue(int value) const
{
    return positionForOffset(value - m_ui->spinBox->minimum(), m_kneeOffset,
                             m_ui->spinBox->maximum() - m_ui->spinBox->minimum());
}

int PowerParam::valueForPosition(int position) const
{
    return offsetForPosition(position, m_kneeOffset, m_ui->spinBox->maximum() - m_ui->spinBox->minimum()) +
           m_ui->spinBox->minimum();
}

void PowerParam::setRange(int min, int max, int knee)
{
    const int old = m_ui->spinBox->value();
    const int clamped = std::max(std::min(old, max), min);
    const int k = knee - min;
    // The knee counts only with more than 10 values below it and a clearly longer part above. For
    // 0 to 100, knee 40 passes (50 < 60) and gives 800 slider steps; knee 50 fails and the row is
    // linear.
    if (k > 10 && k + 10 < max - knee) {
        m_kneeOffset = k;
        m_sliderMaximum = 20 * k;
    } else {
        m_kneeOffset = 0;
        m_sliderMaximum = max - min;
    }
    blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setRange(min, max); });
    blockedWrite(m_ui->slider, [&] { m_ui->slider->setRange(0, m_sliderMaximum); });
    // positionForValue reads the spin box's range and m_kneeOffset, so this has to follow both,
    // and the slider's new range as well.
    blockedWrite(m_ui->slider, [&] { m_ui->slider->setValue(positionForValue(clamped)); });
    if (clamped != old) {
        blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setValue(clamped); });
        // The spin box cannot hold min - 1, so the next ParamBoxEndEditing takes the clamped value
        // as a change.
        m_lastValue = min - 1;
    }
}

void PowerParam::sboxChanged(int v)
{
    // Positions above the knee are coarse, so a round trip can alter the value: with k = 20 and r
    // = 1000, offset 999 goes to position 400, which maps back to 1000. The slider's answer must
    // not reach lineChanged.
    blockedWrite(m_ui->slider, [&] { m_ui->slider->setValue(positionForValue(v)); });
    if (Veltrin::GUI::isQuietRow(this))
        return;
    // With an interval below 90 ms the timer is not started, and valueChanged waits for the end of
    // editing.
    if (m_calculateTimer.interval() >= 90)
        m_calculateTimer.start();
    emit sliderChanged(m_ui->spinBox->value());
}

void PowerParam::lineChanged(int p)
{
    blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setValue(valueForPosition(p)); });
    Veltrin::GUI::keepSelectedWhileDragging(m_ui->slider, m_ui->spinBox);
    if (Veltrin::GUI::isQuietRow(this))
        return;
    if (Veltrin::GUI::wantsSpinBoxFocus(this, m_ui->spinBox, m_ui->slider))
        QTimer::singleShot(0, this, &PowerParam::setSpinBoxFocus);
    if (m_calculateTimer.interval() >= 90)
        m_calculateTimer.start();
    emit sliderChanged(m_ui->spinBox->value());
}

void PowerParam::setSpinBoxFocus() { Veltrin::GUI::focusAndSelect(m_ui->spinBox); }

void PowerParam::ParamBoxEndEditing()
{
    const int v = m_ui->spinBox->value();
    if (v == m_lastValue)
        return;
    // Recorded before the quiet test, so a value that was settled while the row was quiet is not
    // reported later.
    m_lastValue = v;
    if (Veltrin::GUI::isQuietRow(this))
        return;
    m_calculateTimer.stop();
    emit valueChanged(v);
}

void PowerParam::setValue(int v)
{
    v = std::max(std::min(v, m_ui->spinBox->maximum()), m_ui->spinBox->minimum());
    if (v == m_ui->spinBox->value())
        return;
    blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setValue(v); });
    blockedWrite(m_ui->slider, [&] { m_ui->slider->setValue(positionForValue(v)); });
    // A value set by the program counts as already reported: a timer still running then finds
    // nothing to emit.
    m_lastValue = v;
    if (!Veltrin::GUI::isQuietRow(this))
        emit sliderChanged(m_ui->spinBox->value());
}
