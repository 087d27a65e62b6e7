/*
 * Turns a left-button drag in a spin box's text field into steps while Control is held. Key events
 * are taken from the spin box and mouse events from its line edit; both paths share the same
 * flags, which choose the cursor and decide whether a move scrubs. A press with Control down
 * starts the scrub, horizontal moves emit stepBy, and the release ends it.
 */
#include "gui/SpinBoxBuster.h"

#include "style/StyleServices.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>

namespace {

struct BusterCursors {
    QCursor slider;
    double scale = 0.0;
    bool built = false;
};

// The slider cursor, rebuilt when the interface scale changes.
const QCursor& sliderCursor()
{
    static BusterCursors cursors;
    const double scale = Veltrin::Style::styleScale();
    if (!cursors.built || cursors.scale != scale) {
        cursors.slider = Veltrin::Style::cursor("slider_cursor.svg", 18, 6);
        cursors.scale = scale;
        cursors.built = true;
    }
    return cursors.slider;
}

// Floor keeps the rounding even across zero, which matters once a drag leaves the field to the
// left: -1.6 becomes -2, where a plain cut to int after adding 0.5 would give -1.
QPoint roundedPos(const QPointF& p) { return QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5))); }

} // namespace

void SpinBoxBuster::attach(QAbstractSpinBox* spinBox, std::function<void(int)> step)
{
    if (!spinBox)
        return;
    spinBox->installEventFilter(this);
    if (QLineEdit* edit = spinBox->findChild<QLineEdit*>())
        edit->installEventFilter(this);
    // stepBy does not tell which box it came from, so all functions attached to one buster run at
    // each step.
    if (step)
        connect(this, &SpinBoxBuster::stepBy, this, std::move(step));
}

bool SpinBoxBuster::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (auto* box = qobject_cast<QAbstractSpinBox*>(watched)) {
        // The line edit of a spin box hands its focus to the box, so the Control key is watched
        // here.
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() != Qt::Key_Control || e->isAutoRepeat())
            return false;
        m_ctrlDown = type == QEvent::KeyPress;
        if (!m_scrubbing)
            if (QLineEdit* edit = box->findChild<QLineEdit*>())
                edit->setCursor(m_ctrlDown ? sliderCursor() : QCursor(Qt::IBeamCursor));
        // The key is only observed; the spin box still receives it.
        return false;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || !qobject_cast<QAbstractSpinBox*>(edit->parent()))
        return false;
    auto showCursor = [&](bool slider) {
        if (!m_scrubbing)
            edit->setCursor(slider ? sliderCursor() : QCursor(Qt::IBeamCursor));
    };
    switch (type) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            break;
        m_pressed = true;
        // Control counts at the moment of the press: letting it go during the drag does not end
        // the scrub, only releasing the left button does.
        if (m_ctrlDown) {
            m_scrubbing = true;
            m_lastPos = roundedPos(e->localPos());
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        m_pressed = m_scrubbing = false;
        // A Control release during the scrub left the cursor alone, so the text cursor is restored
        // here.
        if (!m_ctrlDown)
            edit->setCursor(Qt::IBeamCursor);
        break;
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!m_pressed) {
            const bool held = e->modifiers() & Qt::ControlModifier;
            // Without keyboard focus the box gets no key events, so the modifiers of a plain move
            // bring the flag up to date.
            if (held != m_ctrlDown) {
                m_ctrlDown = held;
                showCursor(held);
            }
        } else if (m_scrubbing) {
            const QPoint at = roundedPos(e->localPos());
            // Movement since the last step, not since the press: x going 40, 43, 41 emits 3 and
            // then -2.
            const int dx = at.x() - m_lastPos.x();
            if (dx != 0) {
                m_lastPos = at;
                emit stepBy(dx);
                return true; // no text selection while scrubbing
            }
        }
        break;
    }
    case QEvent::Enter:
        if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
            m_ctrlDown = true;
            showCursor(true);
        }
        break;
    case QEvent::Leave:
        if (m_ctrlDown) {
            m_ctrlDown = false;
            showCursor(false);
        }
        break;
    default: break;
    }
    return false;
}
