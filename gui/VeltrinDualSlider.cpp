/*
 * Keeps a pair of real numbers behind two slider handles, shows them on a whole-number user scale
 * and ties them to two spin boxes. VeltrinDualSlider stores the reals and derives user values and
 * pixel positions from them on demand. In VeltrinDualParam an edited box writes to the slider and
 * a moved handle writes to its box, with equality checks ending the echo. sliderChanged follows
 * each such change at once; valueChanged waits for the end of the edit or 250 ms of quiet, and is
 * dropped if the pair equals the last one recorded.
 */
#include "gui/VeltrinDualSlider.h"

#include "gui/ParamRowForm.h"
#include "gui/SpinBoxClamp.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using Veltrin::GUI::blockedWrite;
using Veltrin::Style::DualSliderStyleOption;

VeltrinDualSlider::VeltrinDualSlider(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    // Hover is worked out in mouseMoveEvent, which without tracking would run only while a button
    // is held.
    setMouseTracking(true);
    Veltrin::Style::setIgnoreScale(this, true, false);
    readMetrics();
}

void VeltrinDualSlider::readMetrics()
{
    QStyle* s = QApplication::style();
    m_handleLength = s->pixelMetric(QStyle::PM_SliderLength);
    m_thickness = s->pixelMetric(QStyle::PM_SliderThickness);
    // With a gap of one handle length, handles with equal values stand side by side instead of on
    // top of each other.
    m_handleGap = m_handleLength;
    setFixedHeight(m_thickness);
}

bool VeltrinDualSlider::event(QEvent* event)
{
    // A new style may bring other handle metrics, and both the fixed height and the pixel mapping
    // depend on them.
    if (event->type() == QEvent::StyleChange)
        readMetrics();
    return QWidget::event(event);
}

QSize VeltrinDualSlider::sizeHint() const { return QSize(100, m_thickness); }

QSize VeltrinDualSlider::minimumSizeHint() const
{
    return QSize(2 * m_handleLength + m_handleGap, sizeHint().height());
}

int VeltrinDualSlider::userOfReal(double r) const
{
    if (m_realMin >= m_realMax || r <= m_realMin)
        return m_userMin;
    if (r >= m_realMax)
        return m_userMax;
    return m_userMin + int(std::lround(double(m_userMax - m_userMin) * (r - m_realMin) / (m_realMax - m_realMin)));
}

double VeltrinDualSlider::realOfUser(int u) const
{
    if (m_userMin >= m_userMax || u <= m_userMin)
        return m_realMin;
    if (u >= m_userMax)
        return m_realMax;
    return m_realMin + (m_realMax - m_realMin) * double(u - m_userMin) / double(m_userMax - m_userMin);
}

// Pixels a handle can travel, the same for both. With width 121, handle length and gap 10 and
// half() 5, it is 120 - 10 - 10 = 100: the left handle runs over 5..105 and the right one over
// 15..115.
int VeltrinDualSlider::span() const { return (width() - 1) - 2 * half() - m_handleGap; }

int VeltrinDualSlider::leftPosition() const
{
    // An empty real range (or a slider too narrow for its handles) leaves the
    // handle at its track start.
    if (m_realMin >= m_realMax || span() <= 0)
        return half();
    return half() + int(std::trunc(span() * (m_left - m_realMin) / (m_realMax - m_realMin)));
}

int VeltrinDualSlider::rightPosition() const
{
    if (m_realMin >= m_realMax || span() <= 0)
        return half() + m_handleGap;
    return half() + m_handleGap + int(std::trunc(span() * (m_right - m_realMin) / (m_realMax - m_realMin)));
}

// Needs a span above zero, which mouseMoveEvent checks before calling. m_handleGap is left out
// because the caller uses only the difference of two results, where a constant offset cancels.
double VeltrinDualSlider::realAt(int x) const
{
    return m_realMin + double(x - half()) * (m_realMax - m_realMin) / double(span());
}

void VeltrinDualSlider::emitLeft()
{
    emit leftRealValueChanged(m_left);
    emit leftUserValueChanged(leftUserValue());
}

void VeltrinDualSlider::emitRight()
{
    emit rightRealValueChanged(m_right);
    emit rightUserValueChanged(rightUserValue());
}

// The left handle stops at the right one and does not push it: with m_right 60 and m_minDistance
// 10, a request for 55 stores 50. m_realMin is applied last and so wins over the distance. An
// unchanged result returns without signals.
void VeltrinDualSlider::setLeftRealValue(double r)
{
    double v = std::min(m_right - m_minDistance, r);
    v = std::max(v, m_realMin);
    if (v == m_left)
        return;
    m_left = v;
    emitLeft();
    update();
}

void VeltrinDualSlider::setRightRealValue(double r)
{
    double v = std::min(m_realMax, r);
    v = std::max(v, m_left + m_minDistance);
    if (v == m_right)
        return;
    m_right = v;
    emitRight();
    update();
}

void VeltrinDualSlider::setLeftUserValue(int u)
{
    // Comparing in user steps protects a finer stored real. With user 0..10 and real 0..1, a left
    // of 0.52 reads as 5, so setting 5 again leaves 0.52 alone instead of rounding it to 0.5.
    if (u != leftUserValue())
        setLeftRealValue(realOfUser(u));
}

void VeltrinDualSlider::setRightUserValue(int u)
{
    if (u != rightUserValue())
        setRightRealValue(realOfUser(u));
}

// The stored reals and the handle positions stay as they are. Only their reading in user steps
// changes, so both user signals go out although no handle has moved.
void VeltrinDualSlider::setUserRange(int min, int max)
{
    if (min == m_userMin && max == m_userMax)
        return;
    m_userMin = min;
    m_userMax = max;
    emit userRangeChanged(min, max);
    emit leftUserValueChanged(leftUserValue());
    emit rightUserValueChanged(rightUserValue());
    update();
}

void VeltrinDualSlider::setRealRange(double min, double max)
{
    if (min == m_realMin && max == m_realMax)
        return;
    m_realMin = min;
    m_realMax = max;
    emit realRangeChanged(min, max);
    const double oldLeft = m_left, oldRight = m_right;
    // Placeholders just outside the range make the setters see a change and emit, even for a value
    // that still fits. With distance 0, a pair 20/80 and a new range 0..50, the left goes from -1
    // to 20 and the right from 51 to 50. Without them the unchanged 20 would be dropped, though
    // its user value may now differ.
    m_left = min - 1;
    m_right = max + 1;
    setLeftRealValue(std::clamp(oldLeft, std::min(min, max), std::max(min, max)));
    setRightRealValue(std::clamp(oldRight, std::min(min, max), std::max(min, max)));
    update();
}

// Moves handles only if they are closer than d: the right one first, then the left one if the
// range end stopped the right. In 0..100 with 90/95 and d = 20, the right stops at 100 and the
// left goes back to 80. A d wider than the range leaves the handles at the two ends.
void VeltrinDualSlider::setMinDistance(double d)
{
    m_minDistance = d;
    if (m_right >= m_left + d)
        return;
    const double lo = std::min(m_realMin, m_realMax), hi = std::max(m_realMin, m_realMax);
    m_right = std::clamp(m_left + d, lo, hi);
    update();
    if (m_left > m_right - d) {
        m_left = std::clamp(m_right - d, lo, hi);
        emitLeft();
    }
    emitRight();
}

// Sets both ends in one step, which the single setters cannot do when the new pair lies beyond the
// old one. The left value wins a conflict: on a 0..100 scale with equal reals and distance 10,
// (60, 50) gives 60/70, and (95, 50) gives 90/100.
void VeltrinDualSlider::setUserValues(int a, int b)
{
    const double lt = std::max(m_realMin, std::min(m_realMax - m_minDistance, realOfUser(a)));
    const double rt =
        std::max(lt + m_minDistance, std::max(m_realMin + m_minDistance, std::min(m_realMax, realOfUser(b))));
    if (lt != m_left) {
        m_left = lt;
        // Both members are stored before the first signal, so a slot that reads the pair never
        // sees a new left with an old right.
        const bool rightChanged = rt != m_right;
        if (rightChanged)
            m_right = rt;
        update();
        emitLeft();
        if (rightChanged)
            emitRight();
    } else if (rt != m_right) {
        m_right = rt;
        update();
        emitRight();
    }
}

void VeltrinDualSlider::fillOption(DualSliderStyleOption& o) const
{
    o.initFrom(this);
    // Two colours are the least that work, since the stops divide by n - 1. Three colours land at
    // 0, 0.5 and 1.
    if (m_gradient.size() >= 2) {
        QLinearGradient groove(o.rect.topLeft(), o.rect.bottomRight()),
            middle(o.rect.topLeft(), o.rect.bottomRight());
        const int n = m_gradient.size();
        for (int i = 0; i < n; ++i) {
            groove.setColorAt(double(i) / (n - 1), m_gradient[i].darker(150));
            middle.setColorAt(double(i) / (n - 1), m_gradient[i]);
        }
        o.grooveBrush = QBrush(groove);
        o.middleBrush = QBrush(middle);
    }
    // The two offsets add up to the full handle length, so an odd length loses no pixel: if half()
    // is 7 of 15, the other is 8.
    o.leftHandleOffset = half();
    o.rightHandleOffset = m_handleLength - half();
    o.middleInset = 0;
    o.leftPosition = leftPosition();
    o.rightPosition = rightPosition();
    o.hovered = m_hovered != None;
    o.pressed = m_pressed != None;
    o.rightHovered = m_hovered == RightHandle;
    o.rightPressed = m_pressed == RightHandle;
    o.leftHovered = m_hovered == LeftHandle;
    o.leftPressed = m_pressed == LeftHandle;
    o.handleWidth = m_handleLength;
    o.trackMargin = int(Veltrin::Style::styleScale());
}

void VeltrinDualSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DualSliderStyleOption option;
    fillOption(option);
    style()->drawComplexControl(QStyle::ComplexControl(Veltrin::Style::CC_DualSlider), &option, &painter, this);
}

namespace {
int eventX(const QMouseEvent* e) { return int(std::lround(e->localPos().x())); }
} // namespace

int VeltrinDualSlider::partAt(int x) const
{
    // The grab distance is half a handle, but at least 5 pixels, so that small handles can still
    // be caught.
    const int L = leftPosition(), R = rightPosition(), t = half() >= 6 ? half() : 5;
    // At equal values the positions differ by exactly m_handleGap, which is one handle length.
    // This branch therefore needs at least one pixel of track between the handles; otherwise the
    // pair is split at its midpoint below.
    if (R - L > m_handleLength) {
        if (std::abs(x - L) < t)
            return LeftHandle;
        if (std::abs(x - R) < t)
            return RightHandle;
        if (L < x && x < R && m_middleDraggable == 1)
            return Middle;
        return None;
    }
    // Close handles: the nearer half of the pair decides.
    const int mid = (L + R) / 2;
    // The midpoint satisfies both tests, and the left handle gets it by being asked first.
    if (L - t <= x && x <= mid)
        return LeftHandle;
    if (mid <= x && x <= R + t)
        return RightHandle;
    return None;
}

void VeltrinDualSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The part under the press counts even when no move came before it.
    const int x = eventX(event);
    const int part = partAt(x);
    m_hovered = part;
    if (part == None)
        return;
    m_dragging = true;
    m_pressed = part;
    update();
    // Any handle drag that changes the values shifts this sum, so the release compares it to
    // decide whether editingFinished is due.
    m_sumAtPress = m_left + m_right;
    m_lastX = x;
}

void VeltrinDualSlider::mouseMoveEvent(QMouseEvent* event)
{
    int x = eventX(event);
    if (!m_dragging) {
        const int part = partAt(x);
        if (part != m_hovered) {
            m_hovered = part;
            update();
        }
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        // The button went up without a release reaching this widget. A made-up left release ends
        // the drag by the normal path, so snapping and editingFinished still happen.
        QMouseEvent release(QEvent::MouseButtonRelease, event->localPos(), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        mouseReleaseEvent(&release);
        return;
    }
    // A slider too narrow for its handles has no track to map onto.
    if (span() <= 0 || m_realMin >= m_realMax)
        return;
    const int lo = half(), hi = (width() - 1) - half();
    // A fast move past the edge is pulled back to it once, so the handle still reaches its end.
    // Further moves outside find m_lastX at the edge and stop. On return, a middle drag measures
    // its step from the edge and not from the far outside point.
    if (x < lo) {
        if (m_lastX <= lo)
            return;
        x = lo;
    } else if (x > hi) {
        if (m_lastX >= hi)
            return;
        x = hi;
    }
    const double length = m_realMax - m_realMin;
    if (m_pressed == LeftHandle) {
        // Going through the user scale makes the handle move in whole user steps.
        setLeftUserValue(userOfReal(m_realMin + double(x - half()) * length / span()));
    } else if (m_pressed == RightHandle) {
        // The right track starts m_handleGap further along, so the gap is taken off. At x = hi the
        // remaining distance equals span(), which gives m_realMax.
        setRightUserValue(userOfReal(m_realMin + double(x - half() - m_handleGap) * length / span()));
    } else if (m_pressed == Middle) {
        const double d = realAt(x) - realAt(m_lastX);
        const double w = m_right - m_left;
        // The leading handle moves first. It meets the range end, and the other is then placed
        // from where it stopped, which keeps the width. In 0..100, a pair 5/25 moved by -10
        // becomes 0/20, and 70/90 moved by +20 becomes 80/100. In the other order, the trailing
        // handle could be held back by the leader's old position.
        if (x < m_lastX) {
            setLeftRealValue(m_left + d);
            setRightRealValue(m_left + w);
        } else {
            setRightRealValue(m_right + d);
            setLeftRealValue(m_right - w);
        }
    }
    m_lastX = x;
}

void VeltrinDualSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    if (m_pressed == None)
        return;
    // A middle drag moves the reals freely, so both are now rounded to user steps. This comes
    // before the sum is compared, since a drag of less than half a step can round back to the
    // start. m_pressed still says Middle here, which handleMoved reads when the snap emits
    // signals.
    if (m_pressed == Middle)
        setUserValues(leftUserValue(), rightUserValue());
    m_pressed = None;
    update();
    if (m_left + m_right != m_sumAtPress) {
        m_sumAtPress = m_left + m_right;
        emit editingFinished();
    }
}

void VeltrinDualSlider::leaveEvent(QEvent* event)
{
    if (m_hovered != None) {
        m_hovered = None;
        update();
    }
    QWidget::leaveEvent(event);
}

struct VeltrinDualParam::Ui {
    QVBoxLayout* verticalLayout;
    QWidget* topTextes;
    QHBoxLayout* horizontalLayout;
    QLabel* MinValueText;
    QLabel* MaxValueText;
    QHBoxLayout* _2;
    QSpinBox* MinValue;
    QLabel* NameText;
    QSpinBox* MaxValue;
    VeltrinDualSlider* MinMaxSlider;

    void setupUi(QWidget* row)
    {
        if (row->objectName().isEmpty())
            row->setObjectName(QStringLiteral("VeltrinDualParamClass"));
        row->resize(275, 51);
        verticalLayout = new QVBoxLayout(row);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        topTextes = new QWidget(row);
        topTextes->setObjectName(QStringLiteral("topTextes"));
        horizontalLayout = new QHBoxLayout(topTextes);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(4);
        horizontalLayout->setContentsMargins(0, 0, 0, 2);
        MinValueText = new QLabel(topTextes);
        MinValueText->setObjectName(QStringLiteral("MinValueText"));
        horizontalLayout->addWidget(MinValueText);
        MaxValueText = new QLabel(topTextes);
        MaxValueText->setObjectName(QStringLiteral("MaxValueText"));
        MaxValueText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        horizontalLayout->addWidget(MaxValueText);
        verticalLayout->addWidget(topTextes);
        _2 = new QHBoxLayout();
        _2->setObjectName(QStringLiteral("_2"));
        _2->setSpacing(4);
        _2->setContentsMargins(-1, -1, -1, 4);
        MinValue = new QSpinBox(row);
        MinValue->setObjectName(QStringLiteral("MinValue"));
        // With tracking off, typing 150 reports one value when the entry is finished, not 1 and 15
        // on the way. MinValueChanged would otherwise correct half-typed numbers.
        MinValue->setKeyboardTracking(false);
        Veltrin::GUI::clampTypedValues(MinValue);
        _2->addWidget(MinValue);
        NameText = new QLabel(row);
        NameText->setObjectName(QStringLiteral("NameText"));
        NameText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        NameText->setAlignment(Qt::AlignCenter);
        _2->addWidget(NameText);
        MaxValue = new QSpinBox(row);
        MaxValue->setObjectName(QStringLiteral("MaxValue"));
        MaxValue->setKeyboardTracking(false);
        Veltrin::GUI::clampTypedValues(MaxValue);
        _2->addWidget(MaxValue);
        verticalLayout->addLayout(_2);
        MinMaxSlider = new VeltrinDualSlider(row);
        MinMaxSlider->setObjectName(QStringLiteral("MinMaxSlider"));
        verticalLayout->addWidget(MinMaxSlider);
        NameText->setBuddy(MinValue);
        MinValueText->setBuddy(MinValue);
        MaxValueText->setBuddy(MaxValue);

        row->setWindowTitle(QApplication::translate("VeltrinDualParamClass", "VeltrinDualParam"));
        MinValueText->setText(QApplication::translate("VeltrinDualParamClass", "Text1"));
        MaxValueText->setText(QApplication::translate("VeltrinDualParamClass", "Text2"));
        NameText->setText(QApplication::translate("VeltrinDualParamClass", "Name"));
    }
};

VeltrinDualParam::VeltrinDualParam(QWidget* parent) : QWidget(parent), m_ui(new Ui), m_settleTimer(new QTimer(this))
{
    m_ui->setupUi(this);
    VeltrinDualSlider* slider = m_ui->MinMaxSlider;
    m_settleTimer->setSingleShot(true);
    m_settleTimer->setInterval(250);
    connect(m_settleTimer, &QTimer::timeout, this, &VeltrinDualParam::emitValueChanged);
    // Ranges and first values are set before the connections are made, so none of this setup
    // reaches the row's own slots or starts the timer.
    slider->setMinDistance(0.0);
    slider->setUserRange(m_ui->MinValue->minimum(), m_ui->MaxValue->maximum());
    slider->setRealRange(m_ui->MinValue->minimum(), m_ui->MaxValue->maximum());
    blockedWrite(m_ui->MinValue, [&] { m_ui->MinValue->setValue(slider->leftUserValue()); });
    blockedWrite(m_ui->MaxValue, [&] { m_ui->MaxValue->setValue(slider->rightUserValue()); });
    connect(m_ui->MinValue, QOverload<int>::of(&QSpinBox::valueChanged), this, &VeltrinDualParam::MinValueChanged);
    connect(m_ui->MaxValue, QOverload<int>::of(&QSpinBox::valueChanged), this, &VeltrinDualParam::MaxValueChanged);
    connect(slider, &VeltrinDualSlider::leftUserValueChanged, this, &VeltrinDualParam::setMinValue);
    connect(slider, &VeltrinDualSlider::rightUserValueChanged, this, &VeltrinDualParam::setMaxValue);
    connect(m_ui->MinValue, &QSpinBox::editingFinished, this, &VeltrinDualParam::emitValueChanged);
    connect(m_ui->MaxValue, &QSpinBox::editingFinished, this, &VeltrinDualParam::emitValueChanged);
    connect(slider, &VeltrinDualSlider::editingFinished, this, &VeltrinDualParam::emitValueChanged);
    updateSpinBoxWidths();
    // The starting pair counts as already reported, so leaving a spin box without an edit emits no
    // valueChanged.
    m_lastMin = slider->leftUserValue();
    m_lastMax = slider->rightUserValue();
}

// Frees only the struct of pointers. The widgets are children of the row, directly or through
// topTextes, and Qt deletes them with it.
VeltrinDualParam::~VeltrinDualParam() { delete m_ui; }

VeltrinDualSlider* VeltrinDualParam::slider() const { return m_ui->MinMaxSlider; }
QSpinBox* VeltrinDualParam::minSpinBox() const { return m_ui->MinValue; }
QSpinBox* VeltrinDualParam::maxSpinBox() const { return m_ui->MaxValue; }

QString VeltrinDualParam::text() const { return m_ui->NameText->text(); }

// Switches the row to a single caption. The pair of texts above the boxes is hidden and emptied,
// and nothing in this class shows it again.
void VeltrinDualParam::setText(const QString& text)
{
    m_ui->topTextes->hide();
    m_ui->MinValueText->setText(QString());
    m_ui->MaxValueText->setText(QString());
    m_ui->NameText->setText(text);
    // The caption names both boxes; the first one finds it as its buddy.
    m_ui->MaxValue->setAccessibleName(text);
}

void VeltrinDualParam::updateSpinBoxWidths()
{
    if (!Veltrin::Style::isModernStyle())
        return;
    // The outer ends of the range bound the text length, minus sign included. For -100..50 that is
    // 4 characters, so each box gets at least 8 * 4 + 4 = 36 pixels.
    const int chars = std::max(QString::number(m_ui->MinValue->minimum()).size(),
                               QString::number(m_ui->MaxValue->maximum()).size());
    m_ui->MinValue->setMinimumWidth(8 * chars + 4);
    m_ui->MaxValue->setMinimumWidth(8 * chars + 4);
}

void VeltrinDualParam::setRange(int min, int max, double realMin, double realMax)
{
    VeltrinDualSlider* slider = m_ui->MinMaxSlider;
    // Each box gives up the part of the range that the other needs for the minimum distance. With
    // 0..100 and a distance of 10, the boxes get 0..90 and 10..100.
    blockedWrite(m_ui->MinValue, [&] { m_ui->MinValue->setRange(min, max - m_minDistance); });
    blockedWrite(m_ui->MaxValue, [&] { m_ui->MaxValue->setRange(min + m_minDistance, max); });
    blockedWrite(slider, [&] { slider->setUserRange(min, max); });
    updateSpinBoxWidths();
    // Two zeros mean that no separate real scale is wanted, and the user range then serves as
    // both.
    const bool noReal = realMin == 0.0 && realMax == 0.0;
    if (noReal) {
        realMin = min;
        realMax = max;
    }
    double distance = m_minDistance;
    // The slider keeps its distance in reals, so the user distance is scaled: user 0..100, real
    // 0..1 and distance 10 give 0.1. Without a real scale the units are the same, and max == min
    // would divide by zero.
    if (m_minDistance > 0 && !noReal && max != min)
        distance = (realMax - realMin) * m_minDistance / double(max - min);
    blockedWrite(slider, [&] {
        slider->setRealRange(realMin, realMax);
        slider->setMinDistance(distance);
    });
    // Values that the pair cannot equal make the next emitValueChanged report it even if the
    // handles have not moved.
    m_lastMin = slider->leftUserValue() - 1;
    m_lastMax = slider->rightUserValue() + 1;
}

void VeltrinDualParam::setMinDistance(int d)
{
    // A distance as wide as the whole range, or wider, is ignored, as the handles would have no
    // room to move.
    if (d == m_minDistance || d >= m_ui->MaxValue->maximum() - m_ui->MinValue->minimum())
        return;
    m_minDistance = d;
    VeltrinDualSlider* slider = m_ui->MinMaxSlider;
    const int min = m_ui->MinValue->minimum();
    // Turns user steps into reals: with user 0..200 and real 0..1, d = 20 gives 0.1. The slider's
    // signals stay on here, so a handle that has to give way updates its box through handleMoved.
    slider->setMinDistance(d <= 0 ? 0.0 : slider->realOfUser(min + d) - slider->realOfUser(min));
}

void VeltrinDualParam::setValues(int a, int b)
{
    VeltrinDualSlider* slider = m_ui->MinMaxSlider;
    if (a == slider->leftUserValue() && b == slider->rightUserValue())
        return;
    blockedWrite(m_ui->MinValue, [&] { m_ui->MinValue->setValue(a); });
    blockedWrite(m_ui->MaxValue, [&] { m_ui->MaxValue->setValue(b); });
    blockedWrite(slider, [&] { slider->setUserValues(a, b); });
    // A pair set by the program becomes the new baseline. The caller gets sliderChanged, but a
    // later editingFinished or timeout with the same pair emits no valueChanged.
    m_lastMin = a;
    m_lastMax = b;
    if (!signalsBlocked())
        emit sliderChanged(slider->leftUserValue(), slider->rightUserValue());
}

void VeltrinDualParam::MinValueChanged(int v)
{
    VeltrinDualSlider* slider = m_ui->MinMaxSlider;
    // The edited box gives way, not the other handle. With the right value at 60 and a distance of
    // 10, an entry of 55 is written back as 50. An unblocked setValue at this point would enter
    // this slot again.
    const int limit = slider->rightUserValue() - m_minDistance;
    if (v > limit) {
        blockedWrite(m_ui->MinValue, [&] { m_ui->MinValue->setValue(limit); });
        v = limit;
    }
    blockedWrite(slider, [&] { slider->setLeftUserValue(v); });
    // The timer must not start while signals are blocked, or it could announce the change after
    // the caller has unblocked them.
    if (signalsBlocked())
        return;
    m_settleTimer->start();
    emit sliderChanged(slider->leftUserValue(), slider->rightUserValue());
}

void VeltrinDualParam::MaxValueChanged(int v)
{
    VeltrinDualSlider* slider = m_ui->MinMaxSlider;
    const int limit = slider->leftUserValue() + m_minDistance;
    if (v < limit) {
        blockedWrite(m_ui->MaxValue, [&] { m_ui->MaxValue->setValue(limit); });
        v = limit;
    }
    blockedWrite(slider, [&] { slider->setRightUserValue(v); });
    if (signalsBlocked())
        return;
    m_settleTimer->start();
    emit sliderChanged(slider->leftUserValue(), slider->rightUserValue());
}

// Takes a slider change over into its box. The equality test ends the echo when the value came
// from that box in the first place.
void VeltrinDualParam::handleMoved(bool left, int v)
{
    QSpinBox* box = left ? m_ui->MinValue : m_ui->MaxValue;
    QSpinBox* other = left ? m_ui->MaxValue : m_ui->MinValue;
    if (box->value() == v)
        return;
    // This write is not blocked, so MinValueChanged or MaxValueChanged runs too and applies its
    // limit. The slider setters they call ignore a value already in place.
    box->setValue(v);
    if (!signalsBlocked()) {
        m_settleTimer->start();
        emit sliderChanged(m_ui->MinMaxSlider->leftUserValue(), m_ui->MinMaxSlider->rightUserValue());
    }
    if (!isVisible() || !isEnabled() || box->hasFocus())
        return;
    const int pressed = m_ui->MinMaxSlider->pressedPart();
    // Focus follows the handle being dragged. A middle drag picks the minimum box, unless the
    // maximum box already has the focus and may keep it. With nothing pressed, as in a change made
    // by the program, focus stays where it is.
    const bool take = left ? (pressed == VeltrinDualSlider::LeftHandle ||
                              (pressed == VeltrinDualSlider::Middle && !other->hasFocus()))
                           : pressed == VeltrinDualSlider::RightHandle;
    if (take)
        Veltrin::GUI::focusAndSelect(box);
}

void VeltrinDualParam::setMinValue(int v) { handleMoved(true, v); }

void VeltrinDualParam::setMaxValue(int v) { handleMoved(false, v); }

// Meeting point of the timer, both boxes and the slider's release. Stopping the timer keeps a
// finished edit from being followed by a late timeout. A pause of 250 ms during a drag does report
// the pair so far, and the release then emits only if it has changed since.
void VeltrinDualParam::emitValueChanged()
{
    if (signalsBlocked())
        return;
    m_settleTimer->stop();
    const int a = m_ui->MinMaxSlider->leftUserValue(), b = m_ui->MinMaxSlider->rightUserValue();
    if (a == m_lastMin && b == m_lastMax)
        return;
    // The baseline is stored before the signal, so a slot that leads back here with the same pair
    // ends at the comparison above.
    m_lastMin = a;
    m_lastMax = b;
    emit valueChanged(a, b);
}
