/*
 * Wraps a QSpinBox or QDoubleSpinBox in a plain widget and thins out its change signals. Changes
 * arrive in innerValueChanged(): without the focus, or with keyboard tracking off, they are
 * reported at once; while the user edits, a timer waits for a pause. innerEditingFinished()
 * reports what is still pending and then the final value. m_lastValue and m_lastFinal hold what
 * was last reported on each path, and setValue() sets both, so that a value the box takes
 * unchanged is not reported back. The box can be gone before the wrapper, so its pointer is tested
 * before use.
 */
#include "gui/VeltrinSpinBox.h"

#include "gui/SpinBoxClamp.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>

// Each instantiation has its own counter, shared by its boxes: one for int and one for double.
template <class Box, class T>
int tVeltrinSpinBox<Box, T>::s_emitting = 0;

template <class Box, class T>
tVeltrinSpinBox<Box, T>::tVeltrinSpinBox(QWidget* parent) : QWidget(parent), m_box(new Box(this))
{
    setSizePolicy(m_box->sizePolicy());
    setFocusPolicy(Qt::WheelFocus);
    // Focus given to the wrapper goes to the inner box, whose focus events then reach
    // eventFilter().
    setFocusProxy(m_box);
    Veltrin::GUI::clampTypedValues(m_box);
    QObject::connect(m_box.data(), QOverload<T>::of(&Box::valueChanged), this, [this](T v) { innerValueChanged(v); });
    QObject::connect(m_box.data(), &Box::editingFinished, this, [this] { innerEditingFinished(); });
    m_box->installEventFilter(this);
}

template <class Box, class T>
tVeltrinSpinBox<Box, T>::~tVeltrinSpinBox()
{
    if (m_timerId)
        killTimer(m_timerId);
    // The inner box outlives this part of the object: a box with the focus
    // finishes its editing while QWidget's destructor takes the focus away,
    // and must not call back into what is already gone.
    if (m_box) {
        QObject::disconnect(m_box.data(), nullptr, this, nullptr);
        m_box->removeEventFilter(this);
    }
}

template <class Box, class T>
void tVeltrinSpinBox<Box, T>::setValue(T v)
{
    // Set before the box is written: its valueChanged comes back to innerValueChanged() during the
    // call and must find v already known.
    m_lastValue = v;
    m_lastFinal = v;
    if (!m_box)
        return;
    const bool wasBlocked = m_box->signalsBlocked();
    // The box is silenced only if the wrapper is, so that others connected to the box directly
    // still hear the change.
    m_box->blockSignals(signalsBlocked());
    m_box->setValue(v);
    m_box->blockSignals(wasBlocked);
}

template <class Box, class T>
QSize tVeltrinSpinBox<Box, T>::sizeHint() const
{
    return m_box ? m_box->sizeHint() : QWidget::sizeHint();
}

template <class Box, class T>
QSize tVeltrinSpinBox<Box, T>::minimumSizeHint() const
{
    return m_box ? m_box->minimumSizeHint() : QWidget::minimumSizeHint();
}

template <class Box, class T>
void tVeltrinSpinBox<Box, T>::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_box)
        m_box->setGeometry(0, 0, width(), height());
}

template <class Box, class T>
void tVeltrinSpinBox<Box, T>::innerValueChanged(T v)
{
    if (signalsBlocked() || v == m_lastValue)
        return;
    if (m_keyboardTracking && m_hasFocus) {
        // The user is typing or stepping inside the box: wait for a pause.
        m_ticks = 0;
        // A running timer is kept and only its count starts again, so each further change delays
        // the report.
        if (!m_timerId)
            m_timerId = startTimer(32, Qt::CoarseTimer);
        return;
    }
    if (m_timerId) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    m_lastValue = v;
    notifyValueChanged(v);
}

template <class Box, class T>
void tVeltrinSpinBox<Box, T>::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId || !m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    // Seven ticks return here and the eighth goes on: 8 x 32 ms, about a quarter of a second after
    // the last change. The timer then keeps running and compares again at every eighth tick until
    // the editing ends.
    if (m_ticks++ < 7)
        return;
    m_ticks = 0;
    // A slot that runs its own event loop can let the timer of this or another box fire inside a
    // report. That tick is skipped, and the value is looked at again eight ticks later.
    if (s_emitting || !m_box)
        return;
    const T v = T(m_box->value());
    if (v == m_lastValue)
        return;
    m_lastValue = v;
    ++s_emitting;
    notifyValueChanged(v);
    --s_emitting;
}

template <class Box, class T>
void tVeltrinSpinBox<Box, T>::innerEditingFinished()
{
    if (!m_box)
        return;
    const T v = T(m_box->value());
    // A running timer means that a change may still be waiting; it is reported before the final
    // value. Typing 12 and pressing Enter at once gives the value 12, then the final 12.
    if (m_timerId) {
        killTimer(m_timerId);
        m_timerId = 0;
        if (v != m_lastValue) {
            m_lastValue = v;
            notifyValueChanged(v);
        }
    }
    // editingFinished can come twice, for Enter and again when the focus leaves; the second finds
    // the same value and stays quiet.
    if (v != m_lastFinal) {
        m_lastFinal = v;
        notifyFinalizedValue(v);
    }
}

template <class Box, class T>
bool tVeltrinSpinBox<Box, T>::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box.data())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // The filter runs before the box handles the event, so a value the box corrects while losing
    // the focus is already reported without the wait.
    case QEvent::FocusOut: m_hasFocus = false; break;
    case QEvent::FocusIn:
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            // FocusIn comes before the mouse press that caused it is delivered, and that press
            // would drop the selection. The zero timer selects once both are done.
            QPointer<Box> box = m_box;
            QTimer::singleShot(0, box, [box] {
                if (box)
                    box->selectAll();
            });
        }
        m_hasFocus = true;
        break;
    case QEvent::MouseButtonPress:
        if (m_popupArrow) {
            // The style works out the arrow's place from these fields, so they must match the
            // state the box is drawn in.
            QStyleOptionSpinBox option;
            option.initFrom(m_box);
            option.subControls = QStyle::SC_All;
            option.buttonSymbols = m_box->buttonSymbols();
            option.frame = m_box->hasFrame();
            const QPoint at = static_cast<QMouseEvent*>(event)->pos();
            if (m_box->style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, at, m_box) ==
                QStyle::SC_SpinBoxDown) {
                notifyShowPopup();
                // Swallowed, or the box would step down as well.
                return true;
            }
        }
        break;
    case QEvent::MouseButtonDblClick:
        // The second press of a quick pair arrives as a double click and would step the box. It is
        // swallowed over the whole box, not only on the arrow.
        if (m_popupArrow)
            return true;
        break;
    default: break;
    }
    return false;
}

// The member definitions are in this source file, so a further box type needs its own line here,
// after them.
template class tVeltrinSpinBox<QSpinBox, int>;
template class tVeltrinSpinBox<QDoubleSpinBox, double>;

// Forwarded properties: the inner box may be gone, then reads give zero.
#define FORWARD_GET(Class, Type, name)                                                                               \
    Type Class::name() const { return spinBox() ? Type(spinBox()->name()) : Type(); }
// Writes go straight to the inner box and are dropped when it is gone.
#define FORWARD_SET(Class, Type, setter)                                                                             \
    void Class::setter(Type v)                                                                                       \
    {                                                                                                                \
        if (spinBox())                                                                                               \
            spinBox()->setter(v);                                                                                    \
    }

VeltrinSpinBox::VeltrinSpinBox(QWidget* parent) : tVeltrinSpinBox(parent) {}
FORWARD_GET(VeltrinSpinBox, QString, suffix)
FORWARD_SET(VeltrinSpinBox, const QString&, setSuffix)
FORWARD_GET(VeltrinSpinBox, QString, prefix)
FORWARD_SET(VeltrinSpinBox, const QString&, setPrefix)
FORWARD_GET(VeltrinSpinBox, QString, cleanText)
FORWARD_GET(VeltrinSpinBox, int, minimum)
FORWARD_SET(VeltrinSpinBox, int, setMinimum)
FORWARD_GET(VeltrinSpinBox, int, maximum)
FORWARD_SET(VeltrinSpinBox, int, setMaximum)
FORWARD_GET(VeltrinSpinBox, int, singleStep)
FORWARD_SET(VeltrinSpinBox, int, setSingleStep)
FORWARD_GET(VeltrinSpinBox, int, displayIntegerBase)
FORWARD_SET(VeltrinSpinBox, int, setDisplayIntegerBase)
FORWARD_GET(VeltrinSpinBox, QAbstractSpinBox::ButtonSymbols, buttonSymbols)
FORWARD_SET(VeltrinSpinBox, QAbstractSpinBox::ButtonSymbols, setButtonSymbols)
FORWARD_GET(VeltrinSpinBox, Qt::Alignment, alignment)
FORWARD_SET(VeltrinSpinBox, Qt::Alignment, setAlignment)
void VeltrinSpinBox::setRange(int minimum, int maximum)
{
    // A narrower range can change the value: 80 under a new maximum of 50 becomes 50 and arrives
    // in innerValueChanged() like an edit.
    if (spinBox())
        spinBox()->setRange(minimum, maximum);
}

VeltrinSpinBoxDbl::VeltrinSpinBoxDbl(QWidget* parent) : tVeltrinSpinBox(parent) {}
FORWARD_GET(VeltrinSpinBoxDbl, QString, prefix)
FORWARD_SET(VeltrinSpinBoxDbl, const QString&, setPrefix)
FORWARD_GET(VeltrinSpinBoxDbl, QString, suffix)
FORWARD_SET(VeltrinSpinBoxDbl, const QString&, setSuffix)
FORWARD_GET(VeltrinSpinBoxDbl, QString, cleanText)
FORWARD_GET(VeltrinSpinBoxDbl, int, decimals)
FORWARD_SET(VeltrinSpinBoxDbl, int, setDecimals)
FORWARD_GET(VeltrinSpinBoxDbl, double, minimum)
FORWARD_SET(VeltrinSpinBoxDbl, double, setMinimum)
FORWARD_GET(VeltrinSpinBoxDbl, double, maximum)
FORWARD_SET(VeltrinSpinBoxDbl, double, setMaximum)
FORWARD_GET(VeltrinSpinBoxDbl, double, singleStep)
FORWARD_SET(VeltrinSpinBoxDbl, double, setSingleStep)
FORWARD_GET(VeltrinSpinBoxDbl, QAbstractSpinBox::ButtonSymbols, buttonSymbols)
FORWARD_SET(VeltrinSpinBoxDbl, QAbstractSpinBox::ButtonSymbols, setButtonSymbols)
void VeltrinSpinBoxDbl::setRange(double minimum, double maximum)
{
    // QDoubleSpinBox rounds both limits to its decimals: with 2 decimals a maximum of 0.999
    // becomes 1.00. Call setDecimals() first when the limits are finer than that.
    if (spinBox())
        spinBox()->setRange(minimum, maximum);
}
