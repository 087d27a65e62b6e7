/*
 * Builds the command actions of a product window, hangs them in a menu bar that has no parent
 * widget, and switches their look when work starts and ends. createActions must run before
 * createMenus, which uses the menu bar and actions made there; a subclass adds its own menus
 * through createProductMenus. Members that a mode does not create stay null, so the shared code
 * tests for them. lockActions stores each command's look in its ActionWrapper and puts it back on
 * unlock, while the Keep setters drop the stored value.
 */
#include "gui/ActionSet.h"

#include "gui/AboutDialog.h"
#include "kernel/Locations.h"
#include "kernel/ProductIdentity.h"
#include "kernel/VeltrinApplication.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QUrl>

namespace Veltrin {

// Dropping the saved value makes a change during the busy state last: unlocking skips an action
// whose savedHidden is 2.
void ActionWrapper::setVisibleKeep(bool visible)
{
    savedHidden = 2;
    if (isVisible() != visible)
        setVisible(visible);
}

void ActionWrapper::setEnabledKeep(bool enabled)
{
    savedDisabled = 2;
    setEnabled(enabled);
}

ActionSet::ActionSet(QWidget* ownerWindow, int applyMode) : m_applyMode(applyMode), m_owner(ownerWindow)
{
    // Without an application object there is no language signal, and a caller has to run
    // retranslateUi itself.
    if (auto* app = VeltrinApplication::instance())
        connect(app, &VeltrinApplication::languageChanged, this, &ActionSet::OnLanguageChanged);
}

ActionSet::~ActionSet()
{
    // The menu bar was created without a parent, so it is deleted here, and its Help menu goes
    // with it. If createActions never ran the pointer is null and the delete does nothing.
    delete m_menuBar;
    // The commands are our children; the quit command belongs to the application.
}

namespace {

// The text is the source string in the MacMenu context, so retranslateUi must use the same
// literal. Icons are kept out of the menus because copyButtonLook can give an action the icon of a
// tool button.
ActionWrapper* makeAction(QObject* parent, const char* text)
{
    auto* action = new ActionWrapper(QCoreApplication::translate("MacMenu", text), parent);
    action->setIconVisibleInMenu(false);
    return action;
}

} // namespace

void ActionSet::createActions()
{
    // The Save shortcut goes to Apply in mode 1 and to Save otherwise, so the two do not compete
    // for it. Any value but 1 selects Open, Save and Print.
    if (m_applyMode == 1) {
        m_apply = makeAction(this, "Apply");
        m_apply->setShortcut(QKeySequence::Save);
    } else {
        m_open = makeAction(this, "&Open...");
        m_open->setShortcut(QKeySequence::Open);
        m_save = makeAction(this, "&Save...");
        m_save->setShortcut(QKeySequence::Save);
        m_print = makeAction(this, "&Print...");
        m_print->setShortcut(QKeySequence::Print);
    }
    m_secondRun = makeAction(this, "&Run");
    m_run = makeAction(this, "&Run");
    m_help = new ActionWrapper(helpMenuText(), this);
    m_help->setIconVisibleInMenu(false);
    m_site = makeAction(this, "VELTRIN web-site");
    m_about = new ActionWrapper(aboutMenuText(), this);
    m_about->setIconVisibleInMenu(false);
    m_preferences = makeAction(this, "Preferences...");
    m_cancel = makeAction(this, "Cancel");

    m_help->setShortcut(QKeySequence::HelpContents);
    m_run->setShortcut(QKeySequence(int(Qt::CTRL) | int(Qt::Key_R)));
    m_run->setCheckable(true);
    // The second Run is the greyed entry that stands in for Run while busy: lockActions changes
    // its visibility but leaves it disabled.
    m_secondRun->setEnabledKeep(false);
    m_cancel->setEnabledKeep(false);
    m_cancel->setVisibleKeep(false);

    connect(m_help, &QAction::triggered, this, &ActionSet::showHelp);
    connect(m_about, &QAction::triggered, this, &ActionSet::showAbout);
    connect(m_site, &QAction::triggered, this, &ActionSet::visitSite);

    m_menuBar = new QMenuBar(nullptr);
    // Comes last, so that the subclass finds the actions and the menu bar ready.
    createProductMenus();
}

void ActionSet::createMenus()
{
    m_helpMenu = m_menuBar->addMenu(QCoreApplication::translate("MacMenu", "&Help"));
    // Parented to the application, so it outlives this set; the connection ends when the set, its
    // receiver, is destroyed.
    m_quit = new QAction(quitMenuText(), QCoreApplication::instance());
    connect(m_quit, &QAction::triggered, this, &ActionSet::quitTriggered);
    m_quit->setMenuRole(QAction::QuitRole);
    m_quit->setIconVisibleInMenu(false);
    // A separate action that copies the text of m_preferences; optionsTriggered passes its click
    // on. The menu roles let Qt move such entries to the application menu on macOS.
    m_preferencesEntry = m_helpMenu->addAction(m_preferences->text(), this, &ActionSet::optionsTriggered);
    m_preferencesEntry->setMenuRole(QAction::PreferencesRole);
    m_preferencesEntry->setIconVisibleInMenu(false);
    m_helpMenu->addAction(m_help);
    m_helpMenu->addAction(m_site);
    m_helpMenu->addAction(m_about);
    m_about->setMenuRole(QAction::AboutRole);
}

QList<ActionWrapper*> ActionSet::lockedActions() const
{
    // The save and restore passes of the lock cover exactly these. Members that are still null are
    // taken out, so the caller's loop needs no test.
    QList<ActionWrapper*> list{m_help, m_site, m_about, m_preferences, m_cancel};
    if (m_applyMode == 1)
        list << m_apply;
    else
        list << m_open << m_save << m_print;
    list << m_run << m_secondRun;
    list.removeAll(nullptr);
    return list;
}

void ActionSet::lockActions(bool busy, bool /*keepCancelOff*/)
{
    const QList<ActionWrapper*> actions = lockedActions();
    // A second lock while busy would save the locked look and so lose the
    // look to return to: the first lock's saved state stands.
    const bool save = busy && !m_busy;
    for (ActionWrapper* a : actions) {
        // Example: a Print that was disabled stores savedDisabled 1, so unlocking calls
        // setEnabled(false) and it stays grey; an Open that stored 0 is enabled again. With 2
        // there is nothing to return to, and the action keeps its present state.
        if (save) {
            a->savedHidden = a->isVisible() ? 0 : 1;
            a->savedDisabled = a->isEnabled() ? 0 : 1;
        } else if (!busy) {
            if (a->savedDisabled != 2) {
                a->setEnabled(a->savedDisabled == 0);
                a->savedDisabled = 2;
            }
            if (a->savedHidden != 2) {
                const bool visible = a->savedHidden == 0;
                a->savedHidden = 2;
                if (a->isVisible() != visible)
                    a->setVisible(visible);
            }
        }
    }
    if (busy) {
        for (ActionWrapper* a : {m_help, m_site, m_about, m_preferences, m_apply, m_open, m_save, m_print, m_run})
            if (a)
                a->setEnabled(false);
        // Cancel is the one command this step enables. Its earlier look was saved above with the
        // others and comes back on unlock.
        if (m_cancel)
            m_cancel->setEnabled(true);
    }
    if (m_run)
        m_run->setVisible(!busy);
    if (m_secondRun)
        m_secondRun->setVisible(busy);
    if (m_cancel)
        m_cancel->setVisible(busy);
    // Stored last, because the save decision above needs the previous state.
    m_busy = busy;
}

// The null tests let this run before createActions and in either apply mode.
void ActionSet::retranslateUi()
{
    if (m_helpMenu)
        m_helpMenu->setTitle(QCoreApplication::translate("MacMenu", "&Help"));
    if (m_apply)
        m_apply->setText(QCoreApplication::translate("MacMenu", "Apply"));
    if (m_open)
        m_open->setText(QCoreApplication::translate("MacMenu", "&Open..."));
    if (m_save)
        m_save->setText(QCoreApplication::translate("MacMenu", "&Save..."));
    if (m_print)
        m_print->setText(QCoreApplication::translate("MacMenu", "&Print..."));
    if (m_run)
        m_run->setText(QCoreApplication::translate("MacMenu", "&Run"));
    if (m_secondRun)
        m_secondRun->setText(QCoreApplication::translate("MacMenu", "&Run"));
    if (m_help)
        m_help->setText(helpMenuText());
    if (m_site)
        m_site->setText(QCoreApplication::translate("MacMenu", "VELTRIN web-site"));
    if (m_about)
        m_about->setText(aboutMenuText());
    if (m_preferences)
        m_preferences->setText(QCoreApplication::translate("MacMenu", "Preferences..."));
    if (m_cancel)
        m_cancel->setText(QCoreApplication::translate("MacMenu", "Cancel"));
}

void ActionSet::OnLanguageChanged(const QString&) { retranslateUi(); }

QString ActionSet::helpMenuText()
{
    return QStringLiteral("VELTRIN ") + productDisplayName() + QLatin1Char(' ') +
           QCoreApplication::translate("MacMenu", "&help...");
}

QString ActionSet::aboutMenuText()
{
    return QCoreApplication::translate("MacMenu", "About VELTRIN") + QLatin1Char(' ') + productDisplayName() +
           QStringLiteral("...");
}

QString ActionSet::quitMenuText()
{
    return QCoreApplication::translate("MacMenu", "Quit") + QStringLiteral(" VELTRIN ") + productDisplayName();
}

QString ActionSet::batchProcessingText() { return QCoreApplication::translate("MacMenu", "Batch processing..."); }
QString ActionSet::runMenuText() { return QCoreApplication::translate("MacMenu", "&Run"); }
QString ActionSet::fileMenuText() { return QCoreApplication::translate("MacMenuBar", "File"); }
QString ActionSet::recentFilesText() { return QCoreApplication::translate("OptionsUIClass", "Recent Files"); }

QUrl ActionSet::helpUrl(const QString& language)
{
    // For language "de" the order is index_de.html, then index.html, then the maker's site with
    // "de" and the lower-case product name in the path.
    QString file = Locations::findFile(Locations::Help, QStringLiteral("index_%1.html").arg(language));
    if (file.isEmpty())
        file = Locations::findFile(Locations::Help, QStringLiteral("index.html"));
    if (!file.isEmpty())
        return QUrl::fromLocalFile(file);
    return QUrl(makerSiteUrl() +
                QStringLiteral("/%1/%2-tutorial/howwork/index.php").arg(language, productNameLower()));
}

void ActionSet::showHelp()
{
    // An empty language would ask for index_.html and leave an empty segment in the web path, so
    // "en" takes its place.
    const auto* app = VeltrinApplication::instance();
    const QString language = app ? app->currentLanguage() : QStringLiteral("en");
    QDesktopServices::openUrl(helpUrl(language.isEmpty() ? QStringLiteral("en") : language));
}

bool ActionSet::activeWindowIsSheet()
{
    // Qt::Sheet contains the Qt::Window bit, so an ordinary window gives a nonzero result too;
    // only the comparison with the whole value tells a sheet apart.
    const QWidget* active = QApplication::activeWindow();
    return active && (active->windowFlags() & Qt::Sheet) == Qt::Sheet;
}

void ActionSet::showAboutUnfiltered()
{
    if (activeWindowIsSheet())
        return;
    // The dialog runs modally inside the call below, so the owner stays off the filter list until
    // it closes. Installing it again puts it ahead of filters installed earlier.
    if (m_owner)
        qApp->removeEventFilter(m_owner);
    showAboutDialog(m_owner);
    if (m_owner)
        qApp->installEventFilter(m_owner);
}

void ActionSet::showAbout() { showAboutUnfiltered(); }

void ActionSet::visitSite() { QDesktopServices::openUrl(QUrl(makerSiteUrl() + QStringLiteral("?utm_source=8bf"))); }

void ActionSet::optionsTriggered()
{
    if (activeWindowIsSheet())
        return;
    // The menu entry is not part of the busy lock; this test leaves its click without effect while
    // m_preferences is disabled.
    if (m_preferences && m_preferences->isEnabled())
        m_preferences->activate(QAction::Trigger);
}

void ActionSet::quitTriggered()
{
    const auto widgets = QApplication::allWidgets();
    for (QWidget* w : widgets) {
        if (!w->isWindow())
            continue;
        // With the attribute off, closing does not make Qt delete the window. One that refuses its
        // close event stays open, and the loop goes on to the next.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->close();
    }
}

void ActionSet::copyButtonLook(QAction* action, QToolButton* button)
{
    // setDefaultAction replaces the button's icon and tips with those of the action, so they are
    // read first and then given to the action, from which the button takes them back.
    const QIcon icon = button->icon();
    const QString toolTip = button->toolTip();
    const QString statusTip = button->statusTip();
    button->setDefaultAction(action);
    action->setIcon(icon);
    action->setToolTip(toolTip);
    action->setStatusTip(statusTip);
}

void ActionSet::bindToolButton(QAction* action, QToolButton* button, QObject* window, const char* slot)
{
    // The connection is matched by name at run time: slot must be a SLOT() string for a slot that
    // window declares.
    copyButtonLook(action, button);
    QObject::connect(action, SIGNAL(triggered()), window, slot);
}

} // namespace Veltrin
