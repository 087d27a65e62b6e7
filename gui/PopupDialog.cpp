/*
 * Runs popups that close themselves when the user turns elsewhere, and the filter that does a
 * similar job for context panels. In PopupDialog, keys and lost activation both end in done(),
 * which hides the popup and sends its signals; m_finished keeps a popup from closing twice and is
 * cleared when it is shown again. TryDeactivate decides whether a lost activation counts, and
 * closeNow passes the question on to an enclosing popup. ContextUiEvent reduces its events to
 * decide(), with the decided flag guarding the hide that follows.
 */
#include "gui/PopupDialog.h"

#include "style/StyleElements.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>

namespace Veltrin::GUI {

namespace {

// Moves a window with the left button held, by the pointer's global motion.
void dragStep(QWidget* window, QEvent* event, bool& dragging, QPoint& anchor)
{
    // Callers pass mouse events only, as the cast needs. The anchor follows the pointer, so each
    // move adds just the last step: from (300, 200) to (310, 205) shifts the window by (10, 5).
    auto* e = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && e->button() == Qt::LeftButton) {
        dragging = true;
        anchor = e->globalPos();
    } else if (event->type() == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton) {
        dragging = false;
    } else if (event->type() == QEvent::MouseMove && dragging) {
        window->move(window->pos() + e->globalPos() - anchor);
        anchor = e->globalPos();
    }
}

} // namespace

PopupDialog::PopupDialog(QWidget* parent, int mode)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_bodyDrag(mode == 1)
{
    if (Style::isModernStyle()) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAutoFillBackground(false);
    }
}

PopupDialog::~PopupDialog()
{
    if (m_deactivationTimer)
        killTimer(m_deactivationTimer);
}

void PopupDialog::done(int result)
{
    // Set before hide(), because hiding can deactivate the window and TryDeactivate would
    // otherwise accept a second time.
    m_finished = true;
    m_result = result;
    hide(); // closed without a close event
    emit finished(result);
    // Results other than 0 and 1 are reported by finished() alone.
    if (result == 0)
        emit rejected();
    if (result == 1)
        emit accepted();
}

void PopupDialog::accept() { done(1); }

void PopupDialog::reject() { done(0); }

void PopupDialog::Activate()
{
    raise();
    activateWindow();
}

void PopupDialog::showAt(QWidget* widget, const QPoint& globalPos)
{
    if (!widget)
        return;
    // Moved before it is shown, so that it does not appear at its old place first.
    widget->move(globalPos);
    widget->show();
    widget->raise();
    widget->activateWindow();
}

QRect PopupDialog::fitToScreen(const QPoint& point, QWidget* widget)
{
    if (!widget)
        return QRect(0, 0, -1, -1);
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect a = screen ? screen->availableGeometry() : QRect();
    const QSize hint = widget->sizeHint();
    const int w = std::min(std::max(hint.width(), widget->minimumWidth()), widget->maximumWidth());
    const int h = std::min(std::max(hint.height(), widget->minimumHeight()), widget->maximumHeight());
    // A popup larger than the screen keeps its left (top) side on the screen.
    auto shift = [](int at, int extent, int low, int high) {
        if (at < low + 2)
            return low + 2 - at;
        // For a screen spanning 0..1919, a popup 200 wide at 1800 gets max(1918 - 2000, 2 - 1800)
        // = -82 and opens at 1718, its last pixel at 1917. One 3000 wide at 100 gets max(-1182,
        // -98) and opens at 2.
        if (at + extent > high - 1)
            return std::max(high - 1 - (at + extent), low + 2 - at);
        return 0;
    };
    return QRect(point.x() + shift(point.x(), w, a.left(), a.right()),
                 point.y() + shift(point.y(), h, a.top(), a.bottom()), w, h);
}

PopupDialog* PopupDialog::popupAncestor() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* popup = qobject_cast<PopupDialog*>(w))
            return popup;
    return nullptr;
}

// The enclosing popup lost the activation when this one opened and stayed because this one belongs
// to it. No second deactivation reaches it when the user leaves both, so it is asked again here,
// before this popup accepts.
void PopupDialog::closeNow()
{
    if (PopupDialog* outer = popupAncestor())
        outer->TryDeactivate();
    accept();
}

void PopupDialog::TryDeactivate()
{
    // The mere presence of the IgnoreAll property counts; setting it to false still keeps the
    // popup open.
    if (m_finished || !isVisible() || property("IgnoreAll").isValid())
        return;
    QWidget* active = QApplication::activeWindow();
    if (active == this)
        return;
    // No active window means the user went to another application, and the popup closes without
    // looking at IgnoreWidget.
    if (active) {
        auto* ignored = property("IgnoreWidget").value<QWidget*>();
        if (ignored && (active == ignored ||
                        (ignored->isVisible() && ignored->rect().contains(ignored->mapFromGlobal(QCursor::pos()))))) {
            // Queued, so that the current change of activation finishes before the popup asks for
            // it back.
            QTimer::singleShot(0, this, &PopupDialog::Activate); // take the activation back
            return;
        }
        for (QWidget* w = active; w; w = w->parentWidget())
            if (w == this)
                return; // a window opened from the popup
    }
    if (m_deferred) {
        if (!m_deactivationTimer)
            m_deactivationTimer = startTimer(16, Qt::CoarseTimer);
        return;
    }
    if (!m_finished)
        closeNow();
}

void PopupDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_deactivationTimer)
        return;
    // A Qt timer repeats until killed. The id is cleared before closing, so listeners of
    // finished() already see no deactivation pending.
    killTimer(m_deactivationTimer);
    m_deactivationTimer = 0;
    // A key or a call to done() may have closed the popup while the timer ran.
    if (!m_finished)
        closeNow();
}

bool PopupDialog::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (m_movable)
            dragStep(this, event, m_dragging, m_dragAnchor);
        break;
    // The button release may go elsewhere once the popup is hidden, so the drag ends here.
    case QEvent::Hide: m_dragging = false; break;
    case QEvent::KeyPress: {
        if (m_ignoreKeyboard || m_finished)
            break;
        auto* e = static_cast<QKeyEvent*>(event);
        const int key = e->key();
        const auto mods = e->modifiers();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Return must come without modifiers, while Enter needs the keypad flag and may carry
        // others. Ctrl+Period accepts here but cancels in ContextUiEvent.
        if ((key == Qt::Key_Return && mods == Qt::NoModifier) ||
            (key == Qt::Key_Enter && (mods & Qt::KeypadModifier)) ||
            (key == Qt::Key_Period && mods == Qt::ControlModifier)) {
            accept();
            return true;
        }
        break;
    }
    case QEvent::Leave: emit leave(); break;
    case QEvent::Show: m_finished = false; break;
    case QEvent::WindowDeactivate: TryDeactivate(); break;
    default: break;
    }
    return QWidget::event(event);
}

void PopupDialog::mousePressEvent(QMouseEvent* event)
{
    if (m_bodyDrag && event->button() == Qt::LeftButton) {
        m_pressOffset = event->pos();
        setCursor(Qt::ArrowCursor);
    }
}

void PopupDialog::mouseMoveEvent(QMouseEvent* event)
{
    // event->pos() is relative to the popup, so the pressed point stays under the pointer: pressed
    // at (10, 10) and now at (25, 12), a popup at (100, 100) goes to (115, 102).
    if (m_bodyDrag && (event->buttons() & Qt::LeftButton))
        setGeometry(QRect(pos() + event->pos() - m_pressOffset, size()));
}

void PopupDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bodyDrag && event->button() == Qt::LeftButton)
        setCursor(Qt::ArrowCursor);
}

void PopupDialog::paintEvent(QPaintEvent* event)
{
    QStyleOptionFrame option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawControl(QStyle::ControlElement(Style::CE_PopupPanel), &option, &painter, this);
    QWidget::paintEvent(event);
}

void ContextUiEvent::decide(bool keep)
{
    // Set before the signal, so a listener that hides the panel does not cause a second decision
    // from the Hide event.
    decided = true;
    emit accept(keep);
}

bool ContextUiEvent::eventFilter(QObject* watched, QEvent* event)
{
    auto* panel = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        if (movable && panel)
            dragStep(panel, event, m_dragging, m_anchor);
        break;
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        const int key = e->key();
        const auto mods = e->modifiers();
        if (key == Qt::Key_Period && mods == Qt::ControlModifier) {
            decide(false);
            return true;
        }
        if (mods == Qt::NoModifier && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            decide(key != Qt::Key_Escape);
            return true;
        }
        if (mods == Qt::KeypadModifier && key == Qt::Key_Enter) {
            decide(true);
            return true;
        }
        break;
    }
    case QEvent::Paint:
        // The filter runs before the panel's own paint event, so the panel draws over this frame.
        // The painter ends with this block, before the panel opens its own.
        if (panel) {
            QStyleOptionFrame option;
            option.initFrom(panel);
            QPainter painter(panel);
            QApplication::style()->drawPrimitive(QStyle::PE_FrameMenu, &option, &painter, panel);
        }
        break;
    case QEvent::Hide:
        if (!decided) {
            m_dragging = false;
            decide(true);
        }
        break;
    case QEvent::WindowDeactivate:
        if (panel && panel->isVisible()) {
            // A combo box list or menu opened from the panel also takes the activation; it does
            // not count as leaving.
            QWidget* popup = QApplication::activePopupWidget();
            if (!(popup && popup->nativeParentWidget() == panel))
                decide(true);
        }
        break;
    case QEvent::StatusTip:
        // Qt passes a status tip up the parents no further than their window, so a copy is sent on
        // to the filter's parent widget.
        if (auto* owner = qobject_cast<QWidget*>(parent())) {
            QStatusTipEvent tip(static_cast<QStatusTipEvent*>(event)->tip());
            QApplication::sendEvent(owner, &tip);
        }
        break;
    default: break;
    }
    return false;
}

} // namespace Veltrin::GUI
