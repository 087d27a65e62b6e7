/*
 * Builds a small bar of three buttons that sets how an image window is split and what colour lies
 * behind its views, and stores these choices in a settings group. Two buttons open pop-up menus of
 * exclusive entries and the third swaps the views. Clicks on the entries arrive at setSplitMode,
 * which identifies the sender, changes the window and copies the entry's look to the bar. Changes
 * reported by the window come back through checkMode, which updates the bar without calling the
 * window again. The checked entries are themselves the state that saving and theme changes read.
 * init has to run first, since it creates the buttons; loading and saving do nothing before it.
 */
#include "dataview/SplitPanel.h"

#include "cmm/ColorExchange.h"
#include "dataview/ImageWindow.h"
#include "gpu/FastViewport.h"
#include "gui/ColorDialog.h"
#include "kernel/VeltrinApplication.h"
#include "style/ExtendedPalette.h"
#include "style/StyleIcons.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWidgetAction>
#include <cmath>

namespace Veltrin::GUI {

using DataStorage::ColorExchange;

namespace {

constexpr int kGrayRole = 119;
constexpr QRgb kGrayFallback = 0xff888888;

// Indexed by mode entry, in the same order as kArrangements.
const char* const kModeIcons[SplitPanel::ModeCount] = {"splitmodes/split_tabs", "splitmodes/split_vert1",
                                                       "splitmodes/split_vert2", "splitmodes/split_hor1",
                                                       "splitmodes/split_hor2"};
const char* const kBackgroundIcons[SplitPanel::BackgroundCount] = {
    "splitmodes/split_back_white", "splitmodes/split_back_gray", "splitmodes/split_back_black",
    "splitmodes/split_back_custom"};

// Split mode and direction of each mode entry; the tabs keep the current direction (-1).
struct Arrangement {
    int mode, direction;
};
// Has to stay the inverse of entryFor. The third row, {3, 0}, is the arrangement that entryFor
// turns into Vertical2; if the two disagreed, a click would check one entry and the window's reply
// another.
constexpr Arrangement kArrangements[SplitPanel::ModeCount] = {{1, -1}, {2, 0}, {3, 0}, {2, 1}, {3, 1}};

// The mode entry of a window arrangement; any mode but 2 and 3 shows as tabs.
int entryFor(int mode, int direction)
{
    if (mode == 2)
        return direction == 1 ? SplitPanel::Horizontal1 : SplitPanel::Vertical1;
    if (mode == 3)
        return direction == 1 ? SplitPanel::Horizontal2 : SplitPanel::Vertical2;
    return SplitPanel::Tabs;
}

void fillPalette(QWidget* w, const QColor& colour)
{
    QPalette palette = w->palette();
    // All three groups are set so that the swatch keeps its colour when the window is inactive or
    // the button disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, QPalette::Window, QBrush(colour, Qt::SolidPattern));
        palette.setBrush(group, QPalette::Button, QBrush(colour, Qt::SolidPattern));
    }
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

// An icon copied onto one of the bar's buttons, sized as the theme gives it.
void copyIcon(QToolButton* from, QToolButton* to)
{
    to->setIcon(from->icon());
    Style::setButtonShape(to, "None");
}

} // namespace

SplitPanel::SplitPanel(QObject* parent) : QObject(parent) {}

// Makes a button for the bar or for a menu and connects its click to setSplitMode. With a group
// the button becomes a checkable entry; without one it stays a plain push button, a difference
// setSplitMode relies on.
QToolButton* SplitPanel::menuButton(QLayout* layout, QButtonGroup* group, const QString& iconName)
{
    auto* button = new QToolButton(layout->parentWidget());
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // Only a box layout takes the stretch and alignment arguments; another kind of layout gets the
    // plain call.
    if (auto* box = qobject_cast<QBoxLayout*>(layout))
        box->addWidget(button, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    else
        layout->addWidget(button);
    if (group) {
        button->setCheckable(true);
        group->addButton(button);
    }
    if (!iconName.isEmpty())
        Style::setButtonIcon(button, iconName, QStringLiteral("None"));
    connect(button, &QToolButton::clicked, this, &SplitPanel::setSplitMode);
    return button;
}

// Fills entries with one button per icon and returns the menu that holds them. The menu and the
// action belong to owner, and the button group to the menu.
QMenu* SplitPanel::buildMenu(QWidget* owner, QToolButton** entries, const char* const* icons, int count)
{
    auto* menu = new QMenu(owner);
    Style::setButtonShape(menu, "ToolType");
    auto* group = new QButtonGroup(menu);
    // In an exclusive group a click on the checked entry leaves it checked, so choosing the
    // current entry again still gets through setSplitMode.
    group->setExclusive(true);
    auto* container = new QWidget;
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    for (int i = 0; i < count; ++i)
        entries[i] = menuButton(layout, group, QString::fromLatin1(icons[i]));
    auto* action = new QWidgetAction(owner);
    // The container was created without a parent; the action takes ownership of it here.
    action->setDefaultWidget(container);
    menu->addAction(action);
    return menu;
}

void SplitPanel::init(QWidget* owner, DataView::ImageWindow* window, const QString& group)
{
    // modeButton_ doubles as the mark that the panel is built, so a second call changes nothing.
    if (!owner || modeButton_)
        return;
    window_ = window;
    group_ = group;
    gray_ = Style::extendedColor(kGrayRole, QColor::fromRgba(kGrayFallback));
    custom_ = QColor::fromRgba(kDefaultCustom);

    modeMenu_ = buildMenu(owner, modes_, kModeIcons, ModeCount);
    if (window_) {
        // setChecked emits toggled but not clicked, so this shows the window's state without
        // running setSplitMode.
        modes_[entryFor(window_->GetSplitMode(), window_->GetSplitDirection())]->setChecked(true);
        connect(window_, &DataView::ImageWindow::SplitModeChanged, this, &SplitPanel::splitModeChanged);
        connect(window_, &DataView::ImageWindow::SplitDirectionChanged, this, &SplitPanel::splitDirectionChanged);
    } else {
        modes_[Tabs]->setChecked(true);
    }
    backgroundMenu_ = buildMenu(owner, backgrounds_, kBackgroundIcons, BackgroundCount);
    // Only the entry is checked; init does not set the window's background. That happens on a
    // click or in loadSettings.
    backgrounds_[Gray]->setChecked(true);
    renewCustomPalette();

    QLayout* layout = owner->layout();
    if (!layout)
        layout = new QHBoxLayout(owner);
    modeButton_ = menuButton(layout, nullptr, QString());
    // Removes the setSplitMode connection made by menuButton. It must come before the connection
    // to menuExec below, since it drops every connection from this button to the panel.
    disconnect(modeButton_, nullptr, this, nullptr);
    swapButton_ = menuButton(layout, nullptr, QStringLiteral("splitmodes/split_swap"));
    backgroundButton_ = menuButton(layout, nullptr, QString());
    disconnect(backgroundButton_, nullptr, this, nullptr);
    for (QToolButton* b : {modeButton_, backgroundButton_}) {
        b->setProperty("veltrinShape", QStringLiteral("None"));
        connect(b, &QToolButton::clicked, this, &SplitPanel::menuExec);
        b->installEventFilter(this);
    }
    // The custom entry's own context menu: run the dialog, re-apply or reset.
    backgrounds_[Custom]->installEventFilter(this);
    // The number is 1-based, and one mode entry has been checked in either branch above, so the
    // index is valid.
    copyIcon(modes_[checkedModeNumber() - 1], modeButton_);
    copyBackground(backgrounds_[Gray]);

    Retranslate();
    // The signal is declared by an application subclass, so it is looked up by name before the
    // string-based connection.
    if (qApp && qApp->metaObject()->indexOfSignal("languageChanged(QString)") >= 0)
        connect(qApp, SIGNAL(languageChanged(QString)), this, SLOT(Retranslate()));
}

// Compares addresses only, so a button from the other menu or the bar simply gives -1.
int SplitPanel::indexOf(QToolButton* const* entries, int count, const QObject* button) const
{
    for (int i = 0; i < count; ++i)
        if (entries[i] && entries[i] == button)
            return i;
    return -1;
}

// Counts from 1, the form kept in the settings, and gives -1 when no entry is checked. Callers
// must test for that before subtracting 1 to get an index.
int SplitPanel::checkedModeNumber() const
{
    for (int i = 0; i < ModeCount; ++i)
        if (modes_[i] && modes_[i]->isChecked())
            return i + 1;
    return -1;
}

int SplitPanel::checkedBackgroundNumber() const
{
    for (int i = 0; i < BackgroundCount; ++i)
        if (backgrounds_[i] && backgrounds_[i]->isChecked())
            return i + 1;
    return -1;
}

QColor SplitPanel::backgroundColour(int entry) const
{
    switch (entry) {
    case White: return QColor(Qt::white);
    case Gray: return gray_;
    case Black: return QColor(Qt::black);
    default: return custom_;
    }
}

// entry indexes kArrangements unchecked, so it must lie between 0 and ModeCount - 1; setSplitMode
// and loadSettings both ensure this.
void SplitPanel::applyMode(int entry)
{
    if (!window_)
        return;
    const Arrangement& a = kArrangements[entry];
    window_->SetSplitMode(a.mode, a.direction < 0 ? window_->GetSplitDirection() : a.direction);
}

void SplitPanel::copyBackground(QToolButton* from)
{
    if (!backgroundButton_)
        return;
    copyIcon(from, backgroundButton_);
    // The icon alone would not show the colour of the custom entry, which is held in its palette.
    backgroundButton_->setPalette(from->palette());
    backgroundButton_->setAutoFillBackground(true);
}

void SplitPanel::renewCustomPalette()
{
    if (backgrounds_[Custom])
        fillPalette(backgrounds_[Custom], custom_);
}

// Stores the colour and repaints the custom entry in any case, but touches the bar and the window
// only while that entry is checked. Resetting the colour with Gray active thus leaves the visible
// background alone.
void SplitPanel::setCustomColor(const QColor& colour)
{
    custom_ = colour;
    renewCustomPalette();
    if (backgrounds_[Custom] && backgrounds_[Custom]->isChecked()) {
        copyBackground(backgrounds_[Custom]);
        if (window_)
            window_->SetBackgroundColor(custom_);
    }
}

void SplitPanel::setSplitMode()
{
    auto* button = qobject_cast<QToolButton*>(sender());
    // Lets through entries that have just become checked, and the swap button, which is not
    // checkable. An entry that ends up unchecked was not chosen.
    if (!button || (button->isCheckable() && !button->isChecked()))
        return;
    const int mode = indexOf(modes_, ModeCount, button);
    const int background = indexOf(backgrounds_, BackgroundCount, button);
    if (window_) {
        if (mode >= 0) {
            applyMode(mode);
        } else if (button == swapButton_) {
            // Swapping is skipped only in mode 0; with the tabs, which are mode 1, it still goes
            // through.
            if (window_->GetSplitMode() != 0)
                window_->SetSplitSwapped(!window_->IsSplitSwapped());
        } else if (background >= 0 && background != Custom) {
            window_->SetBackgroundColor(backgroundColour(background));
        } else if (background == Custom) {
            const QColor chosen = ColorDialog::getColor(ColorExchange::FromQColor(custom_), window_,
                                                        QCoreApplication::translate("ColorDialog", "Select Color"))
                                      .ToQColor({});
            // The dialog answers a cancel with a transparent colour.
            if (!chosen.isValid() || chosen.alpha() == 0) {
                // The click has already checked Custom, so a cancel must restore the earlier
                // entry. It is found by comparing the master viewport's colour with the three
                // fixed ones. If none matches, the custom colour was in use and Custom rightly
                // stays checked. The early return leaves custom_ and the bar's button as they
                // were.
                const GPU::FastViewport* first = window_->GetMasterViewport();
                const QColor current = first ? first->BackgroundColor() : QColor();
                for (int i = White; i <= Black; ++i)
                    if (backgroundColour(i) == current)
                        backgrounds_[i]->setChecked(true);
                return;
            }
            // Custom is checked by now, so this call also passes the colour on to the bar and the
            // window.
            setCustomColor(chosen);
        }
    }
    // This part runs without a window too, so the bar still follows the chosen entry.
    if (mode >= 0) {
        if (modeButton_)
            copyIcon(button, modeButton_);
        if (modeMenu_)
            modeMenu_->hide();
    } else if (background >= 0) {
        copyBackground(button);
        if (backgroundMenu_)
            backgroundMenu_->hide();
    }
}

void SplitPanel::checkMode(int mode, int direction)
{
    QToolButton* entry = modes_[entryFor(mode, direction)];
    // After a click in the menu the entry is already checked when the window reports the change,
    // so nothing is done twice. For a change from elsewhere, setChecked emits no clicked signal
    // and the window is not called back.
    if (!entry || entry->isChecked())
        return;
    entry->setChecked(true);
    if (modeButton_)
        copyIcon(entry, modeButton_);
}

void SplitPanel::splitModeChanged(int)
{
    // An entry depends on mode and direction together, so both are read from the window and the
    // argument is not needed.
    if (window_)
        checkMode(window_->GetSplitMode(), window_->GetSplitDirection());
}

void SplitPanel::splitDirectionChanged(int direction)
{
    if (window_)
        checkMode(window_->GetSplitMode(), direction);
}

void SplitPanel::menuExec()
{
    auto* button = qobject_cast<QToolButton*>(sender());
    QMenu* menu = button == modeButton_ ? modeMenu_ : button == backgroundButton_ ? backgroundMenu_ : nullptr;
    if (!button || !menu)
        return;
    // Just right of the button's right edge, level with its top.
    menu->exec(button->mapToGlobal(QPoint(button->width() - 1 + 2, 0)));
}

void SplitPanel::Retranslate()
{
    // All three buttons must exist; init calls this once they do, and a language change calls it
    // again.
    if (!modeButton_ || !swapButton_ || !backgroundButton_)
        return;
    modeButton_->setToolTip(QCoreApplication::translate("SplitPanel", "To set a tab mode or anything split mode"));
    swapButton_->setToolTip(QCoreApplication::translate("SplitPanel", "To swap views in split mode"));
    backgroundButton_->setToolTip(QCoreApplication::translate("SplitPanel", "To set a color of view background"));
}

void SplitPanel::customColorMenuExec(const QPoint& global)
{
    QMenu menu;
    QAction* run = menu.addAction(QStringLiteral("Run color dialog"));
    QAction* set = menu.addAction(QStringLiteral("Set custom color"));
    QAction* reset = menu.addAction(QStringLiteral("Reset to default"));
    // exec returns null when the menu is dismissed, and null matches none of the three branches
    // below.
    QAction* chosen = menu.exec(global);
    QToolButton* custom = backgrounds_[Custom];
    if (!custom)
        return;
    if (chosen == run) {
        // Goes through setSplitMode like an ordinary click, so the handling of a cancelled dialog
        // is shared.
        custom->click();
    } else if (chosen == set) {
        // Checked before setCustomColor, which applies the colour only while this entry is
        // checked. No clicked signal is emitted, so the dialog does not open.
        custom->setChecked(true);
        setCustomColor(custom_);
        copyBackground(custom);
        if (backgroundMenu_)
            backgroundMenu_->hide();
    } else if (chosen == reset) {
        setCustomColor(QColor::fromRgba(kDefaultCustom));
    }
}

// Handles right presses and style changes of the two menu buttons and the custom entry. Returning
// true keeps the event from the button; left presses return false and become normal clicks.
bool SplitPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::RightButton)
            return false;
        if (watched == backgrounds_[Custom]) {
            // The position has fractions, so it is rounded to whole pixels: 100.6 becomes 101.
            const QPointF g = e->screenPos();
            customColorMenuExec(QPoint(int(std::lround(g.x())), int(std::lround(g.y()))));
            return true;
        }
        if (watched == modeButton_ || watched == backgroundButton_) {
            // A right press acts like a left click here: click() emits clicked, which opens the
            // menu through menuExec.
            static_cast<QToolButton*>(watched)->click();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::StyleChange)
        return false;
    // The bar's icon is a copy of an entry's icon, so after a change of style it has to be copied
    // again.
    if (watched == modeButton_) {
        const int number = checkedModeNumber();
        if (number > 0)
            copyIcon(modes_[number - 1], modeButton_);
        return true;
    }
    if (watched == backgroundButton_) {
        const int number = checkedBackgroundNumber();
        if (number > 0) {
            copyBackground(backgrounds_[number - 1]);
            return true;
        }
        // With no background entry checked there is nothing to copy, so the choice falls back to
        // Gray.
        for (int i = 0; i < BackgroundCount; ++i)
            backgrounds_[i]->setChecked(i == Gray);
        copyBackground(backgrounds_[Gray]);
    }
    return false;
}

void SplitPanel::saveSettings()
{
    // Before init no entry exists, and saving would overwrite the stored choices with -1.
    if (!modeButton_)
        return;
    VeltrinApplication* app = VeltrinApplication::instance();
    if (!app)
        return;
    SettingsGroupRW settings = app->settings(group_);
    // The mode and background are stored as 1-based numbers, with the tabs as 1, and loadSettings
    // undoes this shift. The keys must match on both sides.
    settings.setValue(QStringLiteral("splitModeNum"), checkedModeNumber());
    settings.setValue(QStringLiteral("splitSwapped"), window_ ? window_->IsSplitSwapped() : false);
    settings.setValue(QStringLiteral("splitColored"), checkedBackgroundNumber());
    settings.setValue(QStringLiteral("splitCustomColor"), uint(custom_.rgba()));
}

void SplitPanel::loadSettings()
{
    VeltrinApplication* app = VeltrinApplication::instance();
    if (!app || !modeButton_)
        return;
    const SettingsGroupRW settings = app->settings(group_);
    const int modeNumber = settings.value(QStringLiteral("splitModeNum"), 1).toInt();
    const bool swapped = settings.value(QStringLiteral("splitSwapped"), false).toBool();
    const int colored = settings.value(QStringLiteral("splitColored"), 2).toInt();
    bool ok = false;
    const uint stored = settings.value(QStringLiteral("splitCustomColor"), uint(kDefaultCustom)).toUInt(&ok);
    // A stored value that is not a number leaves ok false and gives the default colour. custom_
    // must be set before the background is applied below, which reads it.
    custom_ = QColor::fromRgba(ok ? stored : kDefaultCustom);
    renewCustomPalette();

    if (window_) {
        // Number 4 becomes entry 3, which is mode 2 with direction 1. Anything outside 2 to 5,
        // including a saved -1, becomes the tabs. The mode entry is not checked here; checkMode
        // does that when the window reports the change.
        applyMode(modeNumber >= 2 && modeNumber <= 5 ? modeNumber - 1 : int(Tabs));
        // Called only on a difference, so a window already in the stored state is left alone.
        if (swapped != window_->IsSplitSwapped())
            window_->SetSplitSwapped(swapped);
    }
    // Numbers other than 2, 3 and 4 give White, a saved -1 among them; a missing value was read as
    // 2 and gives Gray.
    const int entry = colored == 2 ? Gray : colored == 3 ? Black : colored == 4 ? Custom : White;
    // Has to come before setCustomColor, which would otherwise repaint the entry but leave the bar
    // and the window unchanged.
    backgrounds_[entry]->setChecked(true);
    if (entry == Custom) {
        setCustomColor(custom_);
    } else {
        if (window_)
            window_->SetBackgroundColor(backgroundColour(entry));
        copyBackground(backgrounds_[entry]);
    }
}

} // namespace Veltrin::GUI
