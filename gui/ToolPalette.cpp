/*
 * Lays out a list of actions as a row or column of widgets and turns a drag on the handle into a
 * floating panel. The palette passes actions to its layout, which wraps them in a button, widget
 * or separator item; the kind of item decides how the widget is made and given up. Changes mark
 * the layout dirty, sizes are worked out again when next asked for, and setGeometry then places,
 * shows and hides the widgets. Orientation and icon size are stored in the layout, while the
 * palette's signals carry changes to the buttons and separators that already exist. Buttons open
 * their action's menu themselves instead of leaving it to QToolButton.
 */
#include "gui/ToolPalette.h"

#include "gui/ButtonDown.h"
#include "gui/LineDock.h"
#include "kernel/SettingsViews.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QDesktopWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimerEvent>
#include <QWidgetAction>
#include <algorithm>

namespace Veltrin::GUI {

namespace {

// The layout arithmetic is written once in terms of the palette's own axis and the axis across it;
// these helpers translate to and from width and height. For a vertical palette a size of 29x40 has
// 40 along and 29 across.
int along(const QSize& s, Qt::Orientation o) { return o == Qt::Horizontal ? s.width() : s.height(); }
int across(const QSize& s, Qt::Orientation o) { return o == Qt::Horizontal ? s.height() : s.width(); }
QSize oriented(int alongExtent, int acrossExtent, Qt::Orientation o)
{
    return o == Qt::Horizontal ? QSize(alongExtent, acrossExtent) : QSize(acrossExtent, alongExtent);
}

// Tests the class by name. The casts to LineDock and the orientation lookup in this code depend on
// this check having passed.
bool isLineDock(const QWidget* w) { return w && w->inherits("Veltrin::GUI::LineDock"); }

// The cast is unchecked, so w must be the widget of a separator item.
Qt::Orientation separatorOrientation(const QWidget* w)
{
    return static_cast<const ToolPaletteSeparator*>(w)->orientation();
}

} // namespace

// ---- palette ---------------------------------------------------------------

ToolPalette::ToolPalette(const char* idString, QWidget* parent)
    : QWidget(parent, {}), m_idString(idString), m_toggleAction(new QAction(this))
{
    m_toggleAction->setCheckable(true);
    m_toggleAction->setChecked(true);
    // Connected to triggered, which a user's choice emits but setChecked does not. setVisible can
    // therefore update the check mark without calling itself again.
    connect(m_toggleAction, &QAction::triggered, this, &ToolPalette::setVisible);
    m_layout = new ToolPaletteLayout(this);
    const int m = style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
    setContentsMargins(m, m, m, m);
}

ToolPalette::~ToolPalette() = default;

// Hides the non-virtual QWidget::addAction. Actions must be added through the palette's own type,
// because actionEvent handles changes and removals but builds no item for an action that was
// merely added to the widget.
void ToolPalette::addAction(QAction* action)
{
    QWidget::addAction(action);
    m_layout->insertAction(-1, action);
    m_layout->invalidate();
}

void ToolPalette::insertAction(int index, QAction* action)
{
    // The item now at the index gives the action to insert before, which keeps the widget's action
    // list in the same order as the layout. An index outside the list yields null here, and the
    // action goes to the end of both.
    auto* item = static_cast<ToolPaletteItem*>(m_layout->itemAt(index));
    if (item && item->action)
        QWidget::insertAction(item->action, action);
    else
        QWidget::addAction(action);
    m_layout->insertAction(index, action);
    m_layout->invalidate();
}

// Searches the items in order and returns null when the action has none. Widget actions can also
// give null if they supplied no widget.
QWidget* ToolPalette::widgetForAction(QAction* action) const
{
    for (int i = 0; i < m_layout->count(); ++i) {
        auto* item = static_cast<ToolPaletteItem*>(m_layout->itemAt(i));
        if (item->action == action)
            return item->widget();
    }
    return nullptr;
}

void ToolPalette::setMovable(bool movable)
{
    if (movable == m_layout->isMovable())
        return;
    m_layout->setMovable(movable);
    m_layout->invalidate();
    emit movableChanged(movable);
}

bool ToolPalette::isMovable() const { return m_layout->isMovable(); }

Qt::Orientation ToolPalette::orientation() const { return m_layout->orientation(); }

QSize ToolPalette::iconSize() const { return m_layout->iconSize(); }

void ToolPalette::setOrientation(Qt::Orientation orientation)
{
    if (orientation != m_layout->orientation()) {
        m_layout->setOrientation(orientation);
        m_layout->invalidate();
        // Separators keep a copy of the orientation and measure themselves by it; this signal is
        // what switches them.
        emit orientationChanged(orientation);
    }
    // Runs after the separators have switched, so no size measured with their old axis is kept. It
    // also forces a new layout pass when the orientation was already right.
    m_layout->invalidate();
}

// The handle's rectangle comes from the style, so hit testing uses the same option data as
// painting.
bool ToolPalette::isHandleAt(const QPoint& globalPos) const
{
    Style::ToolPaletteStyleOption option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this).contains(mapFromGlobal(globalPos));
}

void ToolPalette::initStyleOption(Style::ToolPaletteStyleOption* option) const
{
    if (!option)
        return;
    option->initFrom(this);
    if (orientation() == Qt::Horizontal)
        option->state |= QStyle::State_Horizontal;
    option->dockArea = 0;
    option->movable = m_layout->showsHandle();
    // Looks at the direct parent only; a floating panel further up does not count.
    option->floating = parentWidget() && parentWidget()->inherits("Veltrin::GUI::FloatingDock");
    option->spacing = m_layout->spacing();
}

void ToolPalette::saveSettings(SettingsGroupRW& view)
{
    SettingsArrayRW array(view, QStringLiteral("ToolPalette"), -1);
    array.setValue(QStringLiteral("IdString"), QString::fromLatin1(m_idString));
    // Stores the check mark rather than isVisible(), which would be false whenever a parent is
    // hidden even though the palette itself is switched on.
    array.setValue(QStringLiteral("Visible"), m_toggleAction->isChecked());
}

QRect ToolPalette::floatingRect(const QRect& globalRect, Qt::Orientation orientation, const QPoint& cursor,
                                const QPoint& pressPos)
{
    QRect r = globalRect.translated(cursor - pressPos);
    if (orientation != Qt::Horizontal)
        return r;
    // The distance from cursor to bottom edge becomes the distance to the left edge, and the
    // distance from left edge to cursor becomes that from the top. With a 200x30 palette at (100,
    // 50) and both cursor and press at (110, 55), bottom is 79, so left is 110 - 24 = 86 and top
    // is 55 - 10 = 45. The result is 30x200 and still contains the cursor.
    const int left = cursor.x() - (r.bottom() - cursor.y());
    const int top = cursor.y() + (r.left() - cursor.x());
    return QRect(left, top, r.height(), r.width());
}

void ToolPalette::startFloating(const QPoint& globalPos, const QPoint& pressPos)
{
    // Only a palette in a dock column floats out; the dock column and the
    // floating panel take it from there (they own the new window).
    if (!isLineDock(parentWidget()))
        return;
    // The global rectangle and orientation are read before the dock column takes over, while the
    // palette still has its place in the column.
    const QRect target = floatingRect(QRect(mapToGlobal(QPoint(0, 0)), size()), orientation(), globalPos, pressPos);
    static_cast<LineDock*>(parentWidget())->floatOut(this, target, pressPos);
}

void ToolPalette::setVisible(bool visible)
{
    // Keeps the toggle action in step when code calls show() or hide(), which also arrive here.
    m_toggleAction->setChecked(visible);
    QWidget::setVisible(visible);
}

void ToolPalette::setIconSize(QSize iconSize)
{
    if (iconSize.width() < 0 || iconSize.height() < 0 || iconSize == m_layout->iconSize())
        return;
    // Order matters: the layout's value is stored first because iconSize() reads it, the signal
    // then resizes the existing buttons, and the layout is invalidated last so that it measures
    // them at their new size.
    m_layout->setIconSize(iconSize);
    emit iconSizeChanged(iconSize);
    m_layout->invalidate();
}

void ToolPalette::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    if (style == m_toolButtonStyle)
        return;
    m_toolButtonStyle = style;
    // The layout's size constraint writes a minimum size into the palette. It is cleared before
    // the buttons change so that the old minimum does not hold the palette open.
    setMinimumSize(0, 0);
    emit toolButtonStyleChanged(style);
}

bool ToolPalette::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        // Entering a dock column makes the palette follow the column's direction. Under another
        // parent the orientation stays as it was.
        if (isLineDock(parentWidget())) {
            setOrientation(LineDock::lineDockOrientation(parentWidget()));
        }
        m_layout->invalidate();
        break;
    case QEvent::ShowToParent:
        // Showing the palette brings up its container too, since a child cannot appear inside a
        // hidden parent.
        if (parentWidget())
            parentWidget()->show();
        break;
    case QEvent::HideToParent: updateGeometry(); break;
    case QEvent::StyleChange: {
        const int m = style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
        if (contentsMargins() != QMargins(m, m, m, m)) {
            setContentsMargins(m, m, m, m);
        } else {
            // Setting equal margins does nothing in Qt, so a resize event with an unchanged size
            // is sent instead to make the layout run again under the new style.
            QResizeEvent resize(size(), size());
            QApplication::sendEvent(this, &resize);
        }
        break;
    }
    default: break;
    }
    return QWidget::event(event);
}

void ToolPalette::mousePressEvent(QMouseEvent* event)
{
    if (m_layout->showsHandle() && event->button() == Qt::LeftButton && isHandleAt(event->globalPos())) {
        // A press position may be left from an earlier press, so it is freed before being
        // replaced. The layout owns this pointer and frees the last one in its destructor.
        delete m_layout->pressPos;
        m_layout->pressPos = new QPoint(event->globalPos());
        event->accept();
        return;
    }
    event->ignore(); // left to the parent: a floating panel drags itself
}

void ToolPalette::mouseMoveEvent(QMouseEvent* event)
{
    QPoint* press = m_layout->pressPos;
    if (!m_layout->showsHandle() || !(event->buttons() & Qt::LeftButton) || !press)
        return event->ignore();
    // The drag starts beyond 25 pixels of horizontal plus vertical travel: 15 across and 10 down
    // is still ignored, 16 and 10 is not.
    if ((event->globalPos() - *press).manhattanLength() <= 25)
        return event->ignore();
    // The position is copied and cleared before floating starts, so move events that arrive during
    // or after the float-out find no pending drag and cannot start a second one.
    const QPoint pressPos = *press;
    delete press;
    m_layout->pressPos = nullptr;
    startFloating(event->globalPos(), pressPos);
    event->accept();
}

void ToolPalette::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Style::ToolPaletteStyleOption option;
    initStyleOption(&option);
    style()->drawControl(QStyle::ControlElement(Style::CE_ToolPalettePanel), &option, &painter, this);
}

void ToolPalette::actionEvent(QActionEvent* event)
{
    if (event->type() == QEvent::ActionChanged) {
        // A changed action may have been shown, hidden or given a new label, all of which affect
        // the sizes.
        m_layout->invalidate();
    } else if (event->type() == QEvent::ActionRemoved) {
        for (int i = 0; i < m_layout->count(); ++i) {
            if (static_cast<ToolPaletteItem*>(m_layout->itemAt(i))->action == event->action()) {
                // takeAt deals with the widget and hands over the item, which is deleted here. The
                // loop must stop at this point because the remaining indexes have shifted.
                delete m_layout->takeAt(i);
                break;
            }
        }
    }
}

// ---- items -----------------------------------------------------------------

bool ToolPaletteItem::isEmpty() const { return !action || !action->isVisible(); }

ToolPaletteButtonItem::ToolPaletteButtonItem(ToolPalette* palette, QAction* action)
    : ToolPaletteItem(new ToolPaletteButton(palette), action)
{
    auto* button = static_cast<ToolPaletteButton*>(widget());
    // The palette's own press handling replaces the tool button's delayed menu.
    QObject::disconnect(button, &QAbstractButton::pressed, nullptr, nullptr);
    // Connected after the blanket disconnect above, which would otherwise remove this connection
    // too.
    QObject::connect(button, &QAbstractButton::pressed, button, &ToolPaletteButton::onButtonPressed);
    button->setMinimumSize(29, 29);
    button->setProperty("veltrinShape", QStringLiteral("ToolType"));
    button->setProperty("veltrinIconSize", QSize(-1, -1));
    const QString iconName = action->property("veltrinIcon").toString();
    if (!iconName.isEmpty()) {
        button->setProperty("veltrinIcon", iconName);
        // The palette's icon size is a pixel metric, already scaled; a themed
        // icon takes its design size and applies the scale itself.
        if (action->icon().isNull())
            action->setIcon(Style::icon(iconName, palette->iconSize() / Style::styleScale()));
    }
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(palette->iconSize());
    button->setToolButtonStyle(palette->toolButtonStyle());
    QObject::connect(palette, &ToolPalette::iconSizeChanged, button, &QToolButton::setIconSize);
    QObject::connect(palette, &ToolPalette::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    // Choices from the button's menu come through here as well, because onMenuTriggered emits them
    // as the button's triggered signal.
    QObject::connect(button, &QToolButton::triggered, palette, &ToolPalette::actionTriggered);
    // Comes after the icon has been put on the action, from which the button takes its icon. The
    // call goes through ToolPaletteButton, whose version also connects the menu.
    button->setDefaultAction(action);
}

ToolPaletteButtonItem::~ToolPaletteButtonItem()
{
    // Deferred because the item can be removed by a slot that the button itself is still calling,
    // for instance an action that rebuilds the palette.
    if (QWidget* w = widget())
        w->deleteLater();
}

// The widget comes from the action and may be null. The attribute makes the layout use the
// widget's full rectangle instead of the one the style reports for layout items.
ToolPaletteWidgetItem::ToolPaletteWidgetItem(ToolPalette* palette, QAction* action)
    : ToolPaletteItem(static_cast<QWidgetAction*>(action)->requestWidget(palette), action)
{
    if (QWidget* w = widget())
        w->setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

// The widget goes back to its action and is not deleted here. The flag prevents a second release
// when takeAt has already returned it.
ToolPaletteWidgetItem::~ToolPaletteWidgetItem()
{
    if (QWidget* w = widget(); w && !released)
        static_cast<QWidgetAction*>(action)->releaseWidget(w);
}

ToolPaletteSeparatorItem::ToolPaletteSeparatorItem(ToolPalette* palette, QAction* action)
    : ToolPaletteItem(new ToolPaletteSeparator(palette->orientation(), palette), action)
{
    QObject::connect(palette, &ToolPalette::orientationChanged, static_cast<ToolPaletteSeparator*>(widget()),
                     &ToolPaletteSeparator::setOrientation);
}

ToolPaletteSeparatorItem::~ToolPaletteSeparatorItem() { delete widget(); }

int ToolPaletteSeparatorItem::extent() const
{
    return separator()->style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, separator());
}

// The -1 across the axis means no preference: updateGeomArray takes a maximum starting at 0, so a
// separator never thickens the palette, and setGeometry stretches a negative extent over the full
// contents.
QSize ToolPaletteSeparatorItem::sizeHint() const { return oriented(extent(), -1, separatorOrientation(separator())); }

QSize ToolPaletteSeparatorItem::minimumSize() const
{
    return oriented(extent(), 0, separatorOrientation(separator()));
}

QSize ToolPaletteSeparatorItem::maximumSize() const
{
    return oriented(extent(), QWIDGETSIZE_MAX, separatorOrientation(separator()));
}

// A separator grows across the palette and never along it, so it takes no share of spare length.
Qt::Orientations ToolPaletteSeparatorItem::expandingDirections() const
{
    return separatorOrientation(separator()) == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
}

ToolPaletteSeparator::ToolPaletteSeparator(Qt::Orientation orientation, QWidget* parent) : QFrame(parent)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setOrientation(orientation);
}

void ToolPaletteSeparator::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    // The stored orientation is that of the palette, so the line is drawn at right angles to it: a
    // horizontal row gets vertical lines.
    setFrameStyle(int(orientation == Qt::Horizontal ? QFrame::VLine : QFrame::HLine) | int(QFrame::Plain));
}

// ---- button ----------------------------------------------------------------

ToolPaletteButton::ToolPaletteButton(QWidget* parent) : QToolButton(parent) {}

// showMenu runs the menu directly, so this connection is what carries a choice on to triggered.
// The old action's menu is disconnected first, or its choices would still be reported by this
// button.
void ToolPaletteButton::setDefaultAction(QAction* action)
{
    if (QAction* old = defaultAction(); old && old->menu())
        disconnect(old->menu(), &QMenu::triggered, this, &ToolPaletteButton::onMenuTriggered);
    QToolButton::setDefaultAction(action);
    if (action && action->menu())
        connect(action->menu(), &QMenu::triggered, this, &ToolPaletteButton::onMenuTriggered);
}

void ToolPaletteButton::mousePressEvent(QMouseEvent* event)
{
    // In this mode a left press anywhere on the button opens the menu. The base class never sees
    // the press, so the button does not go down and its default action is not triggered; without a
    // menu the press has no effect.
    if (event->button() == Qt::LeftButton && popupMode() == QToolButton::MenuButtonPopup) {
        if (defaultAction() && defaultAction()->menu())
            showMenu();
        return;
    }
    QToolButton::mousePressEvent(event);
}

// Delayed mode with a positive delay waits for the timer, so a short click still triggers the
// default action and holding the button opens the menu. A zero delay or instant mode opens the
// menu at once. A timer already running is left alone.
void ToolPaletteButton::onButtonPressed()
{
    if (!defaultAction() || !defaultAction()->menu() || popupMode() == QToolButton::MenuButtonPopup)
        return;
    const int delay = style()->styleHint(QStyle::SH_ToolButton_PopupDelay, nullptr, this);
    if (popupMode() == QToolButton::DelayedPopup && !m_menuTimer && delay > 0)
        m_menuTimer = startTimer(delay, Qt::CoarseTimer);
    else if (delay == 0 || popupMode() == QToolButton::InstantPopup)
        showMenu();
}

void ToolPaletteButton::timerEvent(QTimerEvent* event)
{
    // Other timers belong to the base class and must be passed on.
    if (event->timerId() != m_menuTimer || !m_menuTimer)
        return QToolButton::timerEvent(event);
    killTimer(m_menuTimer);
    m_menuTimer = 0;
    // A button released before the delay ran out was a plain click, so no menu follows.
    if (isDown())
        showMenu();
}

void ToolPaletteButton::showMenu()
{
    QMenu* menu = defaultAction() ? defaultAction()->menu() : nullptr;
    if (!menu)
        return;
    auto* palette = qobject_cast<ToolPalette*>(parentWidget());
    const bool vertical = palette && palette->orientation() == Qt::Vertical;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect screen = QApplication::desktop()->availableGeometry(this);
    const QSize size = menu->sizeHint();
    QPoint at;
    // A row opens its menu below the button, or above if there is no room. A column opens it to
    // the side, preferring the reading direction and changing sides when it would not fit.
    if (!vertical) {
        const QPoint bottomLeft = mapToGlobal(rect().bottomLeft());
        at = bottomLeft.y() + size.height() <= screen.height()
                 ? bottomLeft
                 : mapToGlobal(rect().topLeft()) - QPoint(0, size.height());
        // Aligns the right edges. QRect's right edge is inclusive, hence the 1: with the edge at
        // 99 and a menu 40 wide, the menu starts at 60 and covers 60 to 99.
        if (rtl)
            at.setX(mapToGlobal(rect().topRight()).x() - size.width() + 1);
    } else {
        const QPoint topRight = mapToGlobal(rect().topRight());
        const QPoint topLeft = mapToGlobal(rect().topLeft());
        const bool right =
            rtl ? topLeft.x() - size.width() <= screen.left() : topRight.x() + size.width() <= screen.right();
        at = right ? topRight : topLeft - QPoint(size.width(), 0);
    }
    // Keeps the menu on the screen horizontally. On a screen from 0 to 1919, a menu 300 wide at
    // 1800 moves to 1619. The left bound is applied last, so a menu wider than the screen starts
    // at its left edge.
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() - size.width())));
    at.ry() += 1;
    const auto connection = connect(menu, &QMenu::aboutToHide, this, &ToolPaletteButton::onUpdateButtonDown);
    // exec runs its own event loop until the menu closes. The connection lasts just as long, so
    // the same menu opened from elsewhere does not affect this button.
    menu->exec(at);
    disconnect(connection);
}

void ToolPaletteButton::onUpdateButtonDown()
{
    // The open menu takes the mouse release, so the button would otherwise stay pressed in.
    if (isDown())
        setDown(false);
}

void ToolPaletteButton::onMenuTriggered(QAction* action)
{
    if (action)
        emit triggered(action);
}

// ---- layout ----------------------------------------------------------------

ToolPaletteLayout::ToolPaletteLayout(ToolPalette* palette) : QLayout(palette)
{
    setContentsMargins(1, 0, 1, 0);
    setSpacing(3);
    // Makes Qt copy minimumSize() and maximumSize() to the palette widget, which is how the fixed
    // extent across the axis is enforced.
    setSizeConstraint(QLayout::SetMinAndMaxSize);
    const int icon = palette->style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, palette);
    m_iconSize = QSize(icon, icon);
}

ToolPaletteLayout::~ToolPaletteLayout()
{
    delete pressPos;
    while (!m_items.isEmpty())
        delete m_items.takeFirst();
}

bool ToolPaletteLayout::showsHandle() const { return m_movable && toolPaletteHandlesEnabled(); }

int ToolPaletteLayout::handleExtent() const
{
    QWidget* w = parentWidget();
    return w ? w->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, w) : 0;
}

void ToolPaletteLayout::insertAction(int index, QAction* action)
{
    if (!action)
        return;
    auto* palette = static_cast<ToolPalette*>(parentWidget());
    ToolPaletteItem* item;
    // Widget actions are tested first, even if they are also separators. takeAt uses the same test
    // to choose its cast, so both places must agree.
    if (qobject_cast<QWidgetAction*>(action))
        item = new ToolPaletteWidgetItem(palette, action);
    else if (action->isSeparator())
        item = new ToolPaletteSeparatorItem(palette, action);
    else
        item = new ToolPaletteButtonItem(palette, action);
    // As unsigned, -1 becomes the largest value and the minimum picks the list's size. Any index
    // past the end appends in the same way.
    const unsigned at = std::min(unsigned(index), unsigned(m_items.size())); // -1 appends
    m_items.insert(int(at), item);
}

// Items here must carry an action, so a plain layout item is refused and not stored.
void ToolPaletteLayout::addItem(QLayoutItem*)
{
    qWarning("ToolPaletteLayout::addItem(): please use addAction() instead");
}

QLayoutItem* ToolPaletteLayout::itemAt(int index) const { return m_items.value(index, nullptr); }

int ToolPaletteLayout::count() const { return m_items.size(); }

// The caller owns the returned item, but its widget has already been released or scheduled for
// deletion. An index out of range gives null, as Qt expects of a layout.
QLayoutItem* ToolPaletteLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    ToolPaletteItem* item = m_items.takeAt(index);
    if (auto* widgetAction = qobject_cast<QWidgetAction*>(item->action)) {
        auto* widgetItem = static_cast<ToolPaletteWidgetItem*>(item);
        if (QWidget* w = item->widget(); w && !widgetItem->released)
            widgetAction->releaseWidget(w);
        widgetItem->released = true;
    } else if (QWidget* w = item->widget()) {
        w->hide();
        w->deleteLater();
    }
    invalidate();
    return item;
}

Qt::Orientations ToolPaletteLayout::expandingDirections() const { return Qt::Orientations(m_orientation); }

void ToolPaletteLayout::invalidate()
{
    // Only the flag is set here; the sizes are computed again by the next size query or
    // setGeometry, so several changes in a row cost one pass.
    m_dirty = true;
    QLayout::invalidate();
}

QSize ToolPaletteLayout::minimumSize() const
{
    if (m_dirty)
        updateGeomArray();
    return m_minSize;
}

QSize ToolPaletteLayout::sizeHint() const
{
    if (m_dirty)
        updateGeomArray();
    return m_hintSize;
}

QSize ToolPaletteLayout::maximumSize() const
{
    if (m_dirty)
        updateGeomArray();
    return m_maxSize;
}

// Fills the cached sizes and one record per visible item. Three 29x29 buttons in a column without
// a handle give 3 * 29 + 2 * 3 = 93 along and 29 + 2 = 31 across, with the margins and spacing set
// in the constructor.
void ToolPaletteLayout::updateGeomArray() const
{
    const Qt::Orientation o = m_orientation;
    QMargins m = contentsMargins();
    if (showsHandle()) {
        // The handle and the gap after it count as extra margin at the start of the axis;
        // setGeometry must skip the same distance.
        const int lead = handleExtent() + spacing();
        if (o == Qt::Horizontal)
            m.setLeft(m.left() + lead);
        else
            m.setTop(m.top() + lead);
    }
    QVector<Geom> records;
    int minSum = 0, hintSum = 0, minAcross = 0, hintAcross = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        const ToolPaletteItem* item = m_items[i];
        // Hidden actions get no record, so record indexes do not match item indexes; setGeometry
        // pairs them again with its own counter.
        if (item->isEmpty())
            continue;
        Geom g{item->sizeHint(), item->maximumSize(), item->minimumSize(), false};
        minSum += along(g.min, o);
        hintSum += along(g.hint, o);
        if (i != m_items.size() - 1) {
            minSum += spacing();
            hintSum += spacing();
        }
        minAcross = std::max(minAcross, across(g.min, o));
        hintAcross = std::max(hintAcross, across(g.hint, o));
        const int h = along(g.hint, o);
        // An item counts as expanding only if it wants to grow along this axis and its hint is not
        // also both its minimum and its maximum.
        g.expanding = (item->expandingDirections() & o) && (h < along(g.max, o) || along(g.min, o) < h);
        records.append(g);
    }
    m_geomArray = records;
    const int hm = m.left() + m.right(), vm = m.top() + m.bottom();
    const int alongMargins = o == Qt::Horizontal ? hm : vm, acrossMargins = o == Qt::Horizontal ? vm : hm;
    // Across the axis the palette has one fixed extent: that of its widest
    // item's hint, never below any item's minimum. Fixed at the minimum
    // alone, it cut the buttons whose icons grow with the interface scale.
    const int minAlong = alongMargins + minSum;
    const int acrossTotal = acrossMargins + std::max(minAcross, hintAcross);
    m_minSize = oriented(minAlong, acrossTotal, o);
    m_maxSize = oriented(QWIDGETSIZE_MAX, acrossTotal, o);
    const int hintAlong = std::min(std::max(minAlong, alongMargins + hintSum), along(m_maxSize, o));
    m_hintSize = oriented(hintAlong, acrossTotal, o);
    m_dirty = false;
}

void ToolPaletteLayout::setGeometry(const QRect& rect)
{
    if (!m_dirty && rect == geometry())
        return;
    // Stores the rectangle first, because contentsRect() below is derived from it.
    QLayout::setGeometry(rect);
    if (m_dirty)
        updateGeomArray();
    const Qt::Orientation o = m_orientation;
    const QRect contents = contentsRect();
    const int contentsAlong = along(contents.size(), o), contentsAcross = across(contents.size(), o);
    // Space beyond the hint is shared out. With less space than the hint this is 0, and items keep
    // their hint size rather than shrinking.
    int extra = std::max(0, contentsAlong - along(m_hintSize, o));
    int expanding =
        int(std::count_if(m_geomArray.begin(), m_geomArray.end(), [](const Geom& g) { return g.expanding; }));
    int position = o == Qt::Horizontal ? contents.left() : contents.top();
    if (showsHandle())
        position += handleExtent() + spacing();
    QVector<QRect> rects;
    for (const Geom& g : m_geomArray) {
        int extent = along(g.hint, o);
        if (extra > 0 && g.expanding) {
            // Divides what is left by the expanding items still to come, so rounding loses
            // nothing: 10 pixels over three items give 3, 3 and 4. An item stopped by its maximum
            // leaves its unused share to the later ones.
            const int grow =
                std::max(std::min(along(g.max, o) - extent, extra / expanding), along(g.min, o) - extent);
            extent += grow;
            extra -= grow;
            --expanding;
        }
        const int acrossExtent = across(g.hint, o) < 0 ? contentsAcross : across(g.hint, o);
        // Centres the item across the axis: 29 pixels in 40 leave an offset of 5.
        const int offset = std::max(0, contentsAcross - acrossExtent) / 2;
        if (o == Qt::Horizontal)
            rects.append(QRect(position, contents.top() + offset, extent, acrossExtent));
        else
            rects.append(QRect(contents.left() + offset, position, acrossExtent, extent));
        position += extent + spacing();
    }
    QList<QWidget*> toShow, toHide;
    int next = 0;
    for (ToolPaletteItem* item : m_items) {
        QWidget* w = item->widget();
        if (item->isEmpty()) {
            if (w && !w->isHidden())
                toHide.append(w);
            continue;
        }
        // Advances only for items that are not empty, in the same order in which the records were
        // made.
        item->setGeometry(rects.value(next++));
        if (w && w->isHidden())
            toShow.append(w);
    }
    // Visibility changes wait until the loop has placed the items, so widgets appear in their
    // final position.
    for (QWidget* w : toShow)
        w->show();
    for (QWidget* w : toHide)
        w->hide();
}

} // namespace Veltrin::GUI
