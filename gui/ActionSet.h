#pragma once
// The standard commands of a product window (Apply or Open/Save/Print, Run,
// Cancel, Help, web site, About, Preferences) with their menus and the busy
// lock: while work runs the commands are disabled and Run gives way to
// Cancel; afterwards every command returns to the look it had before.
#include <QAction>
#include <QObject>

class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;

namespace Veltrin {

// An action that remembers its look for the busy lock.
class ActionWrapper : public QAction {
    Q_OBJECT
public:
    using QAction::QAction;

    // Changes that stand after the busy state ends (the saved state is forgotten).
    void setVisibleKeep(bool visible);
    void setEnabledKeep(bool enabled);

    int savedHidden = 2;   // 1 hidden, 0 visible, 2 nothing saved
    int savedDisabled = 2; // 1 disabled, 0 enabled, 2 nothing saved
};

class ActionSet : public QObject {
    Q_OBJECT
public:
    // applyMode 1: the single document command Apply; 0: Open, Save and Print.
    ActionSet(QWidget* ownerWindow, int applyMode);
    ~ActionSet() override;

    virtual void createActions();
    virtual void createMenus();
    virtual void createProductMenus() = 0;
    virtual void lockActions(bool busy, bool keepCancelOff);
    virtual void retranslateUi();

    void setActionsEnabled(bool enabled) { lockActions(!enabled, true); }
    bool isBusy() const { return m_busy; }

    int applyMode() const { return m_applyMode; }
    QWidget* ownerWindow() const { return m_owner; }
    ActionWrapper* openAction() const { return m_open; }
    ActionWrapper* saveAction() const { return m_save; }
    ActionWrapper* printAction() const { return m_print; }
    ActionWrapper* applyAction() const { return m_apply; }
    ActionWrapper* runAction() const { return m_run; }
    ActionWrapper* cancelAction() const { return m_cancel; }
    ActionWrapper* helpAction() const { return m_help; }
    ActionWrapper* siteAction() const { return m_site; }
    ActionWrapper* aboutAction() const { return m_about; }
    ActionWrapper* preferencesAction() const { return m_preferences; }
    ActionWrapper* secondRunAction() const { return m_secondRun; }
    QMenu* helpMenu() const { return m_helpMenu; }
    QAction* quitAction() const { return m_quit; }
    QAction* preferencesEntry() const { return m_preferencesEntry; }
    // Kept (its menus exist, translate and lock) but never shown on Linux.
    QMenuBar* menuBar() const { return m_menuBar; }

    static QString helpMenuText();
    static QString aboutMenuText();
    static QString quitMenuText();
    static QString batchProcessingText();
    static QString runMenuText();
    static QString fileMenuText();
    static QString recentFilesText();

    // The help page for a language: a local index file when one exists, else
    // the maker's online tutorial.
    static QUrl helpUrl(const QString& language);

    static void copyButtonLook(QAction* action, QToolButton* button);
    static void bindToolButton(QAction* action, QToolButton* button, QObject* window, const char* slot);

public slots:
    void setRunMode(bool running) { lockActions(running, false); }
    void showHelp();
    virtual void showAbout();
    void quitTriggered();
    void visitSite();
    void optionsTriggered();
    void OnLanguageChanged(const QString& code);

protected:
    // Shows the About box without the owner window filtering the application's events.
    void showAboutUnfiltered();
    static bool activeWindowIsSheet();
    QList<ActionWrapper*> lockedActions() const;

    int m_applyMode = 1;
    QWidget* m_owner = nullptr;
    ActionWrapper* m_open = nullptr;
    ActionWrapper* m_save = nullptr;
    ActionWrapper* m_print = nullptr;
    ActionWrapper* m_apply = nullptr;
    ActionWrapper* m_run = nullptr;
    ActionWrapper* m_cancel = nullptr;
    ActionWrapper* m_help = nullptr;
    ActionWrapper* m_site = nullptr;
    ActionWrapper* m_about = nullptr;
    ActionWrapper* m_preferences = nullptr;
    ActionWrapper* m_secondRun = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_quit = nullptr;
    QAction* m_preferencesEntry = nullptr;
    QMenuBar* m_menuBar = nullptr;
    bool m_busy = false;
};

} // namespace Veltrin
