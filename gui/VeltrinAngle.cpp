/*
 * Provides a round dial for choosing an angle and a row that pairs it with a spin box. Pointer
 * input on the dial is turned into an angle, snapped, wrapped into the range and stored;
 * shiftChanged reports movement and valueChanged the release. The row copies a change from one
 * control to the other with blockedWrite, so that the copy does not come back as a new change. It
 * reports a value once it settles: on release, when editing finishes, or when 500 ms pass without
 * further change. The last reported value is remembered, so settling on it again emits nothing.
 */
#include "gui/VeltrinAngle.h"

#include "gui/LabelText.h"
#include "gui/ParamRowForm.h"
#include "gui/SpinBoxClamp.h"
#include "style/ExtendedPalette.h"
#include "style/StyleElements.h"
#include "style/StyleServices.h"
#include "style/VeltrinStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QSpinBox>
#include <QWheelEvent>
#include <cmath>

namespace Veltrin::GUI {

namespace {
// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, so both directions behave alike.
int roundAway(double x) { return int(std::lround(x)); }
} // namespace

VeltrinAngle::VeltrinAngle(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::NoFrame);
    setCursor(Qt::PointingHandCursor);
}

QSize VeltrinAngle::sizeHint() const
{
    // The size is always odd, which leaves a middle pixel: a scale of 1 gives 41x41 and 1.5 gives
    // 61x61.
    const int n = roundAway(Style::styleScale() * 20);
    return QSize(2 * n + 1, 2 * n + 1);
}

// Brings v into the range by whole spans, and both ends are allowed. With start -180 and span 360,
// 190 becomes -170 and -190 becomes 170, while 180 and -180 stay as they are. From above, 540
// becomes 180 and not -180. A span of zero or less gives start.
int VeltrinAngle::wrap(int v, int start, int span)
{
    if (span <= 0)
        return start;
    if (v < start) {
        const int n = (start - v + span - 1) / span;
        v += n * span;
        if (v == start + span)
            v = start; // lands in [start, start + span)
    } else if (v > start + span) {
        const int n = (v - start - 1) / span;
        v -= n * span;
    }
    return v;
}

int VeltrinAngle::frameInset() const { return GUI::frameInset(this); }

// The circle sits two pixels inside the frame. With a width of 41 and an inset of 0, 37 remain, so
// the centre is at 20.5 and the radius is 18.5.
QPointF VeltrinAngle::centre() const
{
    const int fw = frameInset(), m = fw + 2;
    const double dw = width() - 2 * fw - 4, dh = height() - 2 * fw - 4;
    return QPointF(m + dw / 2, m + dh / 2);
}

double VeltrinAngle::radius() const
{
    const int fw = frameInset();
    const double dw = width() - 2 * fw - 4, dh = height() - 2 * fw - 4;
    // Uses the shorter side and stops at 0, so a tiny widget never has a negative radius.
    return std::max(0.0, std::min(dw, dh)) / 2;
}

int VeltrinAngle::pick(const QPoint& p, Qt::KeyboardModifiers modifiers) const
{
    const QPointF c = centre();
    // Screen y grows downwards, so it is subtracted the other way round to make angles run
    // anticlockwise from the right. A pointer straight above the centre gives 90, or -90 when
    // clockwise is set.
    int a = roundAway(std::atan2(c.y() - p.y(), p.x() - c.x()) * 180.0 / M_PI);
    if (clockwise)
        a = -a;
    // Integer division cuts towards zero: with Shift 47 becomes 45 and -47 becomes -45, with
    // Control 47 becomes 40. Shift wins if both are held. Snapping comes before wrapping, so the
    // steps count from 0 and not from the range start.
    if (modifiers & Qt::ShiftModifier)
        a = a / 5 * 5;
    else if (modifiers & Qt::ControlModifier)
        a = a / 10 * 10;
    return wrap(a, rangeStart, span());
}

// Dragging and setValue both end here, so code that sets the value also emits shiftChanged unless
// signals are blocked. The value is stored before the signal, so a slot that reads it sees the new
// one.
void VeltrinAngle::moveTo(int a)
{
    if (a == m_value)
        return;
    m_value = a;
    emit shiftChanged(a);
    update();
}

void VeltrinAngle::setValue(int v) { moveTo(wrap(v, rangeStart, span())); }

void VeltrinAngle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        moveTo(pick(event->pos(), event->modifiers()));
}

void VeltrinAngle::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        moveTo(pick(event->pos(), event->modifiers()));
}

void VeltrinAngle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    moveTo(pick(event->pos(), event->modifiers()));
    // Emitted even if the angle did not change; the row drops the repeats.
    emit valueChanged(m_value);
}

void VeltrinAngle::paintEvent(QPaintEvent* event)
{
    if (frameStyle() != QFrame::NoFrame)
        QFrame::paintEvent(event);
    QPainter painter(this);
    const QColor fg = palette().color(QPalette::WindowText);
    // Applies to everything drawn from here on, so a disabled dial appears at half strength.
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const int fw = frameInset(), m = fw + 2;
    if (width() - fw - 3 < m || height() - fw - 3 < m)
        return;
    const QPointF c = centre();
    const double r = radius();
    const double dw = width() - 2 * fw - 4;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(fg);
    if (!Style::isShadowTheme()) {
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, r, r);
    } else {
        const auto* theme = qobject_cast<const Style::VeltrinStyle*>(style());
        const Style::ExtendedPalette* ext = theme ? theme->extendedPalette() : nullptr;
        const QColor a = ext ? ext->color(Style::ExtendedRole::SpinBoxBackgroundColor, QColor()) : QColor();
        const QColor b = ext ? ext->color(Style::ExtendedRole::ComboBoxFrameColor, QColor()) : QColor();
        painter.setPen(b);
        painter.setBrush(a);
        painter.drawEllipse(c, r + 1, r + 1);
        const QString name = style()->objectName();
        const double k = name == QLatin1String("ModernLightShadow") ? 0.08
                         : name == QLatin1String("ModernMidShadow") ? 0.1
                                                                    : 0.3;
        // The radius as a share of the width, at most a half, with a guard against dividing by
        // zero. For a square dial it is 0.5, which puts the colour stops below at 0.5, 0.6, 0.9
        // and 1.
        const double o = dw > 0 ? r / dw : 0.0;
        // The gradient is centred near the top right corner, so the shade is darkest there and
        // fades towards the bottom left.
        QRadialGradient shade(QPointF(width() - fw - 2, fw + 3), dw);
        auto black = [](double alpha) { return QColor(0, 0, 0, std::clamp(int(alpha * 255 + 0.5), 0, 255)); };
        shade.setColorAt(0, black(k));
        shade.setColorAt(o, black(k));
        shade.setColorAt(o + 0.2 * (1 - o), black(0.9 * k));
        shade.setColorAt(o + 0.8 * (1 - o), black(0.1 * k));
        shade.setColorAt(1, black(0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawEllipse(c, r + 1, r + 1);
        // The smaller disc covers the shade except for a ring three pixels wide at the rim.
        painter.setBrush(a);
        painter.drawEllipse(c, r - 2, r - 2);
    }
    QPen needle(fg, 1.2);
    painter.setPen(needle);
    // Mirrors pick: the same sign change for clockwise and the same reversed y, so the needle
    // points to where the pointer was.
    const double t = (clockwise ? -m_value : m_value) * M_PI / 180.0;
    auto at = [&](double angle) { return QPointF(c.x() + r * std::cos(angle), c.y() - r * std::sin(angle)); };
    // In half-circle mode the needle runs right across the dial, as directions 180 degrees apart
    // look the same.
    if (halfCircle)
        painter.drawLine(at(t), at(t + M_PI));
    else
        painter.drawLine(c, at(t));
    painter.setBrush(fg);
    const double hub = 2 * Style::styleScale();
    painter.drawEllipse(c, hub, hub);
}

} // namespace Veltrin::GUI

using Veltrin::GUI::blockedWrite;
using Veltrin::GUI::VeltrinAngle;

// Holds pointers to the row's widgets. The widgets are children of the row; only this struct is
// deleted by the row's destructor.
struct VeltrinAngleParam::Ui {
    QHBoxLayout* horizontalLayout;
    QHBoxLayout* horizontalLayout_2;
    QLabel* labelAngle;
    QLabel* label;
    VeltrinAngle* vltAngle;
    QSpinBox* spinBox;

    void setupUi(QFrame* row)
    {
        if (row->objectName().isEmpty())
            row->setObjectName(QStringLiteral("VeltrinAngleParamClass"));
        row->resize(201, 41);
        horizontalLayout = new QHBoxLayout(row);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(0);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setSpacing(0);
        labelAngle = new QLabel(row);
        labelAngle->setObjectName(QStringLiteral("labelAngle"));
        horizontalLayout_2->addWidget(labelAngle);
        label = new QLabel(row);
        label->setObjectName(QStringLiteral("label"));
        horizontalLayout_2->addWidget(label);
        horizontalLayout_2->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        vltAngle = new VeltrinAngle(row);
        vltAngle->setObjectName(QStringLiteral("vltAngle"));
        vltAngle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        vltAngle->setMinimumSize(39, 39);
        horizontalLayout_2->addWidget(vltAngle);
        horizontalLayout_2->addItem(new QSpacerItem(12, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
        horizontalLayout->addLayout(horizontalLayout_2);
        spinBox = new QSpinBox(row);
        spinBox->setObjectName(QStringLiteral("spinBox"));
        // Stepping past one end continues at the other. The wheel handling in eventFilter also
        // asks for this setting.
        spinBox->setWrapping(true);
        spinBox->setRange(-180, 180);
        Veltrin::GUI::clampTypedValues(spinBox);
        horizontalLayout->addWidget(spinBox);
        labelAngle->setBuddy(spinBox);
        labelAngle->setText(QApplication::translate("VeltrinAngleParamClass", "Angle"));
        label->setText(QApplication::translate("VeltrinAngleParamClass", ", \302\260"));
    }
};

VeltrinAngleParam::VeltrinAngleParam(QWidget* parent) : QFrame(parent), m_ui(new Ui)
{
    m_ui->setupUi(this);
    if (Veltrin::Style::isModernDesignProduct()) {
        // The degree sign moves from the separate label into the spin box's suffix, so it must not
        // appear twice.
        m_ui->label->setText(QString());
        m_ui->spinBox->setSuffix(QApplication::translate("VeltrinAngleParamClass", " \302\260"));
    }
    m_ui->spinBox->setMinimumWidth(style()->pixelMetric(QStyle::PixelMetric(Veltrin::Style::PM_ParamSpinBoxWidth)));
    VeltrinAngle* dial = m_ui->vltAngle;
    blockedWrite(m_ui->spinBox, [&] {
        // The dial decides the range and the starting value, replacing the range given in setupUi.
        m_ui->spinBox->setRange(dial->rangeStart, dial->rangeStart + dial->span());
        m_ui->spinBox->setValue(dial->value());
    });
    m_lastValue = dial->value();
    // my_shiftChanged restarts this timer, so a run of quick steps is reported once, 500 ms after
    // the last of them.
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(500);
    connect(&m_settleTimer, &QTimer::timeout, this, QOverload<>::of(&VeltrinAngleParam::my_valueChanged));
    connect(m_ui->spinBox, &QSpinBox::editingFinished, this,
            [this] { settle(m_ui->spinBox->value(), m_ui->spinBox); });
    connect(m_ui->spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &VeltrinAngleParam::my_shiftChanged);
    connect(dial, &VeltrinAngle::valueChanged, this, QOverload<int>::of(&VeltrinAngleParam::my_valueChanged));
    connect(dial, &VeltrinAngle::shiftChanged, this, &VeltrinAngleParam::my_shiftChanged);
    // Only the spin box's wheel needs the row's rules.
    m_ui->spinBox->installEventFilter(this);
}

VeltrinAngleParam::~VeltrinAngleParam() { delete m_ui; }

QSpinBox* VeltrinAngleParam::spinBox() const { return m_ui->spinBox; }

VeltrinAngle* VeltrinAngleParam::dial() const { return m_ui->vltAngle; }

int VeltrinAngleParam::value() const { return m_ui->vltAngle->value(); }

QString VeltrinAngleParam::text() const { return m_ui->labelAngle->text(); }

void VeltrinAngleParam::setText(const QString& text) { m_ui->labelAngle->setText(text); }

void VeltrinAngleParam::setClockwise(bool cw) { m_ui->vltAngle->clockwise = cw; }

void VeltrinAngleParam::setHalfCircle(bool half)
{
    m_ui->vltAngle->halfCircle = half;
    setRangeStart(half ? 0 : -180);
}

void VeltrinAngleParam::setRangeStart(int start)
{
    VeltrinAngle* dial = m_ui->vltAngle;
    // The angle is wrapped into the new range, not clamped by the spin box's new bounds.
    const int angle = m_ui->spinBox->value();
    // Changing the bounds can clamp the spin box's value, and the block keeps that interim value
    // from reaching the dial.
    blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setRange(start, start + dial->span()); });
    // Must be set before the dial's value, which is wrapped against it. With a new start of 0 and
    // a span of 360, -90 becomes 270.
    dial->rangeStart = start;
    blockedWrite(dial, [&] { dial->setValue(angle); });
    blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setValue(dial->value()); });
    m_lastValue = dial->value();
    // The dial repaints itself only when its value changes, but halfCircle may have changed the
    // needle while the value stayed the same.
    dial->update();
}

void VeltrinAngleParam::setValue(int v)
{
    VeltrinAngle* dial = m_ui->vltAngle;
    blockedWrite(dial, [&] { dial->setValue(v); });
    blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setValue(dial->value()); });
    // A value set by code is not reported. Recording it here also keeps a timer that is still
    // running from emitting it later.
    m_lastValue = dial->value();
}

void VeltrinAngleParam::my_shiftChanged(int v)
{
    // The control that sent the change is left alone and the other is updated. A direct call has
    // no sender and is treated like a change from the dial.
    if (sender() == m_ui->spinBox)
        blockedWrite(m_ui->vltAngle, [&] { m_ui->vltAngle->setValue(v); });
    else
        blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setValue(v); });
    m_settleTimer.start();
}

void VeltrinAngleParam::my_valueChanged(int v) { settle(v, sender()); }

// The timer passes no source, so settle copies nothing; my_shiftChanged has already brought the
// two controls into step.
void VeltrinAngleParam::my_valueChanged() { settle(m_ui->spinBox->value(), nullptr); }

void VeltrinAngleParam::settle(int v, QObject* from)
{
    if (from == m_ui->spinBox)
        blockedWrite(m_ui->vltAngle, [&] { m_ui->vltAngle->setValue(v); });
    else if (from == m_ui->vltAngle)
        blockedWrite(m_ui->spinBox, [&] { m_ui->spinBox->setValue(v); });
    // Stops a pending timer, since this value is being dealt with now.
    m_settleTimer.stop();
    if (v == m_lastValue)
        return;
    // Stored before the signal, so a slot that leads back into settle with the same value does not
    // emit again.
    m_lastValue = v;
    emit valueChanged(v);
}

bool VeltrinAngleParam::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->spinBox && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int d = wheel->angleDelta().y();
        const bool up = d >= 120;
        int factor = 1;
        if (wheel->modifiers() & Qt::ControlModifier)
            factor = 10;
        else if (wheel->modifiers() & Qt::ShiftModifier)
            factor = 5;
        // One wheel notch is 120 units, and a smaller turn gives 0 steps. Two notches down with
        // Shift give -240 / 120 * 5 = -10.
        const int steps = d / 120 * factor;
        const int v = m_ui->spinBox->value();
        // The spin box's own step-enabled rule.
        const bool allowed =
            !m_ui->spinBox->isReadOnly() &&
            (m_ui->spinBox->wrapping() || (up ? v < m_ui->spinBox->maximum() : v > m_ui->spinBox->minimum()));
        if (allowed && steps != 0)
            m_ui->spinBox->stepBy(steps);
        wheel->accept();
        // Consumes the event even when nothing was stepped, so the spin box's own wheel handling
        // does not step a second time.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
