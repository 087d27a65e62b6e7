/*
 * Keeps one content widget in one of two places: the bar's own layout, or a popup window used for
 * hovering while the bar is collapsed. Clicks on the built-in button and on custom ones arrive in
 * one slot, which flips the state through setExpanded(). Hovering runs on two single-shot timers,
 * one leading to showPopup() and one to hidePopup(). showPopup() moves the content into the popup,
 * where it stays, even while hidden, until setExpanded(true) or setWidget() takes it out.
 */
#include "gui/RollupBar.h"

#include "style/StyleServices.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QContextMenuEvent>
#include <QEvent>
#include <QStatusTipEvent>
#include <QToolButton>

namespace Veltrin::GUI {

namespace {

// Shared by all bars: the pointer still resting on a bar just collapsed with
// its own button does not pop the content up at once.
bool g_suppressNextHover = false;

// Drops the cached size hints of all descendants before the widget's own, so that a sizeHint()
// read afterwards reflects the content as it is now.
void updateGeometries(QWidget* widget)
{
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->updateGeometry();
    widget->updateGeometry();
    Style::relayoutWidget(widget);
}

} // namespace

RollupBar::RollupBar(QWidget* parent, int expandDirection, QWidget* widget)
    : QWidget(parent), m_popup(new QWidget(this, Qt::Popup | Qt::FramelessWindowHint)),
      m_popupLayout(new QBoxLayout(QBoxLayout::LeftToRight, m_popup)), m_rollupBtn(new QToolButton(this)),
      m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    m_popupLayout->setContentsMargins(0, 0, 0, 0);
    m_popupLayout->setSpacing(0);
    m_popup->installEventFilter(this);
    m_rollupBtn->setObjectName(QStringLiteral("rollupBtn"));
    m_rollupBtn->setCheckable(false);
    m_rollupBtn->setAutoRaise(true);
    m_rollupBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_rollupBtn->setIconSize(QSize(16, 16));
    m_rollupBtn->setProperty("veltrinShape", QStringLiteral("None"));
    m_rollupBtn->setFocusPolicy(Qt::NoFocus);
    connect(m_rollupBtn, &QToolButton::clicked, this, &RollupBar::my_rollupBtn_clicked);
    m_expandedBrush = m_collapsedBrush = m_rollupBtn->palette().window();
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(250);
    connect(&m_showTimer, &QTimer::timeout, this, &RollupBar::showPopup);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(350);
    connect(&m_hideTimer, &QTimer::timeout, this, &RollupBar::hidePopup);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_layout->addWidget(m_rollupBtn);
    Style::setIgnoreScale(this, true, false);
    // The member starts at 0, which is none of the Direction values, so this call passes the
    // equality check and sets up layout, size policy and icon.
    setExpandDirection(expandDirection);
    setWidget(widget);
}

// The popup and the built-in button are children and die only in the QWidget destructor, after the
// timers and pointers here are gone, so events and signals are cut off while the members still
// exist.
RollupBar::~RollupBar()
{
    m_showTimer.stop();
    m_hideTimer.stop();
    m_showTimer.disconnect();
    m_hideTimer.disconnect();
    m_rollupBtn->disconnect(this);
    if (m_collapseButton)
        m_collapseButton->disconnect(this);
    if (m_expandButton)
        m_expandButton->disconnect(this);
    m_popup->removeEventFilter(this);
    qWarning("~RollupBar() exec\n");
}

void RollupBar::setExpandDirection(int direction)
{
    if (direction == m_expandDirection)
        return;
    m_expandDirection = direction;
    updateDirection();
    updateButtonIcon(m_rollupBtn, m_expanded);
    if (m_customButtons && m_collapseButton == m_expandButton && m_collapseButton)
        m_collapseButton->setIcon(m_rollupBtn->icon());
}

// The button is the first layout item and the content the second, so the layout direction alone
// puts the button on the anchored side: Left gives left to right, with the button at the left
// edge.
void RollupBar::updateDirection()
{
    QBoxLayout::Direction d = QBoxLayout::LeftToRight;
    switch (m_expandDirection) {
    case Left: d = QBoxLayout::LeftToRight; break;
    case Right: d = QBoxLayout::RightToLeft; break;
    case Top: d = QBoxLayout::TopToBottom; break;
    case Bottom: d = QBoxLayout::BottomToTop; break;
    default: break;
    }
    m_layout->setDirection(d);
    const bool sideways = m_expandDirection == Left || m_expandDirection == Right;
    const QSizePolicy policy = sideways ? QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding)
                                        : QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizePolicy(policy);
    m_rollupBtn->setSizePolicy(policy);
}

// The arrow shows where a click would move the content's edge: a bar anchored Left gets "left"
// while expanded and "right" while collapsed.
void RollupBar::updateButtonIcon(QAbstractButton* button, bool expandedState)
{
    if (!button)
        return;
    QString name = QStringLiteral("png/expand_to_");
    switch (m_expandDirection) {
    case Left: name += expandedState ? "left" : "right"; break;
    case Right: name += expandedState ? "right" : "left"; break;
    case Top: name += expandedState ? "top" : "bottom"; break;
    case Bottom: name += expandedState ? "bottom" : "top"; break;
    default: break;
    }
    button->setIcon(Style::icon(name));
}

void RollupBar::updateButtonPalette()
{
    QPalette palette = m_rollupBtn->palette();
    palette.setBrush(QPalette::Window, m_expanded ? m_expandedBrush : m_collapsedBrush);
    m_rollupBtn->setPalette(palette);
    m_rollupBtn->setAutoFillBackground(true);
}

void RollupBar::setWidget(QWidget* widget)
{
    if (widget == m_widget)
        return;
    if (m_widget) {
        if (m_expanded)
            m_widget->hide();
        // The old content can sit in either layout, since showPopup() moves it; removeWidget()
        // does nothing for a widget the layout does not hold.
        m_layout->removeWidget(m_widget);
        m_popupLayout->removeWidget(m_widget);
        m_widget->deleteLater();
    }
    m_widget = widget;
    if (!widget)
        return;
    widget->setParent(this);
    m_layout->addWidget(widget);
    // setParent() hides a widget, so its visibility is set again here; a collapsed bar keeps the
    // content hidden in its own layout until the first hover.
    widget->setVisible(m_expanded);
}

void RollupBar::setExpanded(bool expand)
{
    if (m_widget) {
        if (expand) {
            // After a hover the content still belongs to the popup and must come back before it is
            // shown in the bar.
            if (m_widget->parentWidget() == m_popup) {
                m_popupLayout->removeWidget(m_widget);
                m_widget->setParent(this);
                m_layout->addWidget(m_widget);
            }
            if (m_buttonVisible && m_customButtons) {
                m_rollupBtn->hide();
                // A single custom button serving both states stays visible and changes its icon
                // below; a pair swaps visibility.
                if (m_collapseButton != m_expandButton) {
                    if (m_collapseButton)
                        m_collapseButton->show();
                    if (m_expandButton)
                        m_expandButton->hide();
                }
            }
            m_widget->show();
        } else {
            m_widget->hide();
            if (m_buttonVisible && m_customButtons) {
                m_rollupBtn->show();
                if (m_collapseButton != m_expandButton) {
                    if (m_collapseButton)
                        m_collapseButton->hide();
                    if (m_expandButton)
                        m_expandButton->show();
                }
            }
            if (!m_customButtons)
                g_suppressNextHover = true;
        }
        if (m_popup->isVisible())
            m_popup->hide();
    }
    // The new state is stored before updateButtonPalette(), which reads it, and the built-in
    // button gets its icon before a single custom button copies it. Without a content widget all
    // this still happens, signal included.
    m_expanded = expand;
    updateButtonIcon(m_rollupBtn, expand);
    if (m_customButtons && m_collapseButton == m_expandButton && m_collapseButton)
        m_collapseButton->setIcon(m_rollupBtn->icon());
    updateButtonPalette();
    emit expandChanged(expand);
}

void RollupBar::setBrushes(const QBrush& expanded, const QBrush& collapsed)
{
    m_expandedBrush = expanded;
    m_collapsedBrush = collapsed;
    updateButtonPalette();
}

void RollupBar::setButtonVisible(bool visible)
{
    m_buttonVisible = visible;
    if (!m_customButtons) {
        m_rollupBtn->setVisible(visible);
    } else {
        m_rollupBtn->setVisible(visible && !m_expanded);
        if (m_collapseButton == m_expandButton) {
            if (m_collapseButton)
                m_collapseButton->setVisible(visible);
        } else {
            if (m_collapseButton)
                m_collapseButton->setVisible(visible && m_expanded);
            if (m_expandButton)
                m_expandButton->setVisible(visible && !m_expanded);
        }
    }
    if (!visible && !m_expanded)
        setExpanded(true); // no way back without a button
}

void RollupBar::setButtons(QAbstractButton* first, QAbstractButton* second)
{
    for (QAbstractButton* old : {m_collapseButton.data(), m_expandButton.data()})
        if (old)
            disconnect(old, &QAbstractButton::clicked, this, &RollupBar::my_rollupBtn_clicked);
    // A button given alone stands in for both: setButtons(a, nullptr) leaves both pointers at a,
    // and this equality marks single-button mode elsewhere.
    m_collapseButton = first ? first : second;
    m_expandButton = second ? second : first;
    m_customButtons = m_collapseButton || m_expandButton;
    if (!m_customButtons)
        return;
    for (QAbstractButton* b : {m_collapseButton.data(), m_expandButton.data()}) {
        // The loop meets a single button twice; without UniqueConnection each click would toggle
        // twice and leave the state as it was.
        connect(b, &QAbstractButton::clicked, this, &RollupBar::my_rollupBtn_clicked, Qt::UniqueConnection);
        b->setProperty("veltrinShape", QStringLiteral("None"));
    }
    if (m_collapseButton == m_expandButton) {
        m_collapseButton->setIcon(m_rollupBtn->icon());
    } else {
        updateButtonIcon(m_collapseButton, true);
        updateButtonIcon(m_expandButton, false);
    }
}

void RollupBar::my_rollupBtn_clicked() { setExpanded(!m_expanded); }

void RollupBar::hidePopup() { m_popup->hide(); }

void RollupBar::showPopup()
{
    if (m_expanded || m_popup->isVisible() || !m_widget)
        return;
    if (m_widget->parentWidget() != m_popup) {
        m_layout->removeWidget(m_widget);
        m_widget->setParent(m_popup);
        m_popupLayout->addWidget(m_widget);
    }
    // A layout ignores hidden widgets, so the content is shown before the popup's size hint is
    // read.
    m_widget->show();
    updateGeometries(m_popup);
    const QSize hint = m_popup->sizeHint();
    const int w = width(), h = height(), sw = hint.width(), sh = hint.height();
    QSize size(sw, sh);
    QPoint offset;
    const bool custom = m_customButtons;
    // The popup takes the bar's length and its own hint across it. For a bar 18 wide and a hint of
    // 200, Left places it at x = 17, overlapping the bar by one pixel, and Right at -200, ending
    // against the bar. With custom buttons it lies over the bar: Left starts at x = 0, Right at 18
    // - 1 - 200 = -183.
    switch (m_expandDirection) {
    case Left:
        size = QSize(sw, h);
        offset = custom ? QPoint(0, 0) : QPoint(w - 1, 0);
        break;
    case Right:
        size = QSize(sw, h);
        offset = custom ? QPoint(w - 1 - sw, 0) : QPoint(-sw, 0);
        break;
    case Top:
        size = QSize(w, sh);
        offset = custom ? QPoint(0, 0) : QPoint(0, h - 1);
        break;
    case Bottom:
        size = QSize(w, sh);
        offset = custom ? QPoint(0, h - 1 - sh) : QPoint(0, -sh);
        break;
    default: break;
    }
    m_popup->setFixedSize(size);
    m_popup->move(mapToGlobal(offset));
    m_popup->show();
}

// Leave also comes when the pointer passes between bar and popup, so the real cursor position
// decides. While another popup, such as a menu opened from the content, is the active one, the
// hiding does not start.
void RollupBar::leaveTest()
{
    if (!m_popup->isVisible() || QApplication::activePopupWidget() != m_popup)
        return;
    const QPoint at = QCursor::pos();
    const bool inBar = rect().contains(mapFromGlobal(at));
    const bool inPopup = m_popup->rect().contains(m_popup->mapFromGlobal(at));
    if (!inBar && !inPopup)
        m_hideTimer.start();
}

bool RollupBar::event(QEvent* event)
{
    if (event->type() == QEvent::Enter && !m_expanded) {
        m_hideTimer.stop();
        if (!m_popup->isVisible() && window()->isActiveWindow()) {
            if (g_suppressNextHover)
                g_suppressNextHover = false;
            else
                m_showTimer.start();
        }
    } else if (event->type() == QEvent::Leave) {
        // A pointer that crosses the bar in under 250 ms does not open the popup.
        m_showTimer.stop();
        leaveTest();
    }
    return QWidget::event(event);
}

bool RollupBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_popup)
        return false;
    switch (event->type()) {
    case QEvent::Enter: m_hideTimer.stop(); break;
    case QEvent::Leave: leaveTest(); break;
    case QEvent::ContextMenu:
    case QEvent::StatusTip:
        // Qt does not pass these events up beyond a window, and the popup is one, so the bar's
        // parent gets them directly; for a menu the local position is recomputed and the global
        // one kept.
        if (QWidget* owner = parentWidget()) {
            // Handed on as the owner's own, not spontaneous, event.
            if (event->type() == QEvent::StatusTip) {
                QStatusTipEvent tip(static_cast<QStatusTipEvent*>(event)->tip());
                QApplication::sendEvent(owner, &tip);
            } else {
                auto* e = static_cast<QContextMenuEvent*>(event);
                QContextMenuEvent menu(e->reason(), owner->mapFromGlobal(e->globalPos()), e->globalPos(),
                                       e->modifiers());
                QApplication::sendEvent(owner, &menu);
            }
        }
        break;
    default: break;
    }
    return false;
}

} // namespace Veltrin::GUI
