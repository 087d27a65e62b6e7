// The window's commands on a real window under Xvfb: the busy lock of the
// action set, help and About, and the shortcuts typed as a user types them.
#include "kernel/AppFixture.h"
#include "kernel/ProductIdentity.h"
#include "product/commands/LumidorActionSet.h"
#include "product/commands/ShortcutRegistry.h"

#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace Veltrin;
using VeltrinTest::AppTest;

namespace {

// Receives the pages the commands open instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // QDesktopServices calls the handler by slot name, so the string "open" has to match a slot of
    // this class that takes one QUrl. A renamed slot would still compile and then catch nothing.
    UrlCatcher()
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // The handlers are registered for the whole process, so they are taken off here and later
    // tests get the normal handling of these schemes back.
    ~UrlCatcher() override
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// Builds just the common menus. The busy lock test uses it because this set has open and save
// commands and no Apply, while the Lumidor set has Apply and no open command.
class DocumentActionSet : public ActionSet {
public:
    using ActionSet::ActionSet;
    void createProductMenus() override { createMenus(); }
};

// A product window with the buttons the shortcuts belong to and the zoom slots.
class TestWindow : public QWidget {
    Q_OBJECT
public:
    // Buttons and actions are created before registerWindowShortcuts gets the window, so whatever
    // it ties a key to exists by then.
    TestWindow() : actions(this)
    {
        auto* row = new QHBoxLayout(this);
        for (const char* name : {"btnHelp", "btnInfo", "btnRun", "btnOK", "btnUndo", "btnRedo"}) {
            auto* b = new QToolButton(this);
            b->setObjectName(name);
            b->setText(name);
            // Drops the "btn" prefix: "btnUndo" gives the tip "Undo", which the shortcut test
            // later expects as "Undo (Ctrl+Z)".
            b->setToolTip(QString(name).mid(3));
            row->addWidget(b);
        }
        actions.createActions();
        registerWindowShortcuts(this, actions);
    }
    // Gives null for an unknown name, and the tests use the result unchecked, so a name must be
    // one from the constructor's list.
    QToolButton* button(const char* name) const { return findChild<QToolButton*>(name); }
    LumidorActionSet actions;
    int zoomIns = 0, zoomOuts = 0, filtered = 0;
public slots:
    void zoomIn() { ++zoomIns; }
    void zoomOut() { ++zoomOuts; }

protected:
    // Counts QEvent::User alone, so paint, timer and focus events passing through an
    // application-wide filter do not disturb the number. Returning false lets each event go on to
    // its receiver.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::User)
            ++filtered;
        return false;
    }
};

class CommandsTest : public AppTest {
protected:
    // Runs once before the first test of the suite, so the resource folder is set in the
    // environment before SetUp calls startApp.
    static void SetUpTestSuite()
    {
        AppTest::SetUpTestSuite();
        qputenv("LUMIDOR_RESOURCES_DIR", (VeltrinTest::sandboxRoot() + "/resources").toUtf8());
    }
    void SetUp() override { startApp(); }
};

struct Look {
    bool visible, enabled;
};
Look look(const QAction* a) { return {a->isVisible(), a->isEnabled()}; }

} // namespace

TEST_F(CommandsTest, BusyLockRestoresEveryCommand)
{
    QWidget owner;
    // Declared after its owner, so it is destroyed first, while the owner still exists.
    DocumentActionSet set(&owner, 0);
    set.createActions();
    EXPECT_EQ(set.applyAction(), nullptr);
    ASSERT_NE(set.printAction(), nullptr);
    // Idle: Run shown and enabled, second Run shown but disabled, Cancel hidden and disabled.
    EXPECT_TRUE(set.runAction()->isVisible() && set.runAction()->isEnabled());
    EXPECT_TRUE(set.secondRunAction()->isVisible() && !set.secondRunAction()->isEnabled());
    EXPECT_FALSE(set.cancelAction()->isVisible() || set.cancelAction()->isEnabled());

    // Print is disabled by hand before the lock. An unlock that simply enabled everything would
    // pass for the other commands but fail for this one.
    set.printAction()->setEnabled(false);
    set.setRunMode(true);
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (QAction* a : {(QAction*)set.helpAction(), (QAction*)set.siteAction(), (QAction*)set.aboutAction(),
                       (QAction*)set.preferencesAction(), (QAction*)set.openAction(), (QAction*)set.saveAction(),
                       (QAction*)set.printAction(), (QAction*)set.runAction()})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(set.cancelAction()->isEnabled() && set.cancelAction()->isVisible());
    EXPECT_FALSE(set.runAction()->isVisible());
    EXPECT_TRUE(set.secondRunAction()->isVisible());
    // Changed through the keep operations while busy: stands afterwards.
    set.siteAction()->setVisibleKeep(false);
    // A second lock keeps the look saved by the first one.
    set.setActionsEnabled(false);
    // One unlock ends both locks above. Had the second lock saved the look again, it would have
    // stored the disabled state, and Save, Help and Run would stay disabled here.
    set.setRunMode(false);
    EXPECT_FALSE(set.printAction()->isEnabled());
    EXPECT_TRUE(set.saveAction()->isEnabled() && set.helpAction()->isEnabled() && set.runAction()->isEnabled());
    EXPECT_FALSE(set.siteAction()->isVisible());
    EXPECT_TRUE(set.runAction()->isVisible());
    EXPECT_FALSE(set.cancelAction()->isVisible() || set.cancelAction()->isEnabled());
    // An unlock without a lock restores nothing.
    set.printAction()->setEnabled(true);
    // The look saved earlier had Print disabled, so a leftover copy applied again here would show
    // up as a disabled Print.
    set.setRunMode(false);
    EXPECT_TRUE(set.printAction()->isEnabled());
}

TEST_F(CommandsTest, ProductSetRunMenuAndTexts)
{
    TestWindow window;
    LumidorActionSet& set = window.actions;
    ASSERT_NE(set.applyAction(), nullptr);
    EXPECT_EQ(set.openAction(), nullptr);
    EXPECT_TRUE(set.runAction()->isCheckable());
    EXPECT_EQ(set.runAction()->shortcut(), QKeySequence(int(Qt::CTRL) | int(Qt::Key_R)));
    const QList<QAction*> runEntries = set.runMenu()->actions();
    EXPECT_EQ(runEntries,
              (QList<QAction*>{set.runAction(), set.secondRunAction(), set.cancelAction(), set.applyAction()}));
    EXPECT_EQ(set.menuBar()->actions().last()->menu(), set.helpMenu()) << "the Help menu comes last";
    EXPECT_FALSE(set.menuBar()->isVisible());

    const Look idle{true, true};
    // The second round shows whether a lock still saves and restores properly after an earlier one
    // has been released.
    for (bool busy : {true, false, true, false}) {
        set.setRunMode(busy);
        EXPECT_EQ(set.runAction()->isVisible(), !busy);
        EXPECT_FALSE(set.secondRunAction()->isVisible());
        EXPECT_EQ(set.applyAction()->isEnabled(), !busy) << "the lock touches Apply";
    }
    EXPECT_EQ(look(set.runAction()).enabled, idle.enabled);

    // A language change sets the texts again; the quit command keeps its own.
    set.runMenu()->setTitle("x");
    set.helpMenu()->setTitle("x");
    set.aboutAction()->setText("x");
    set.quitAction()->setText("x");
    // The signal is emitted by hand and the texts are read straight afterwards, so the slots that
    // set them have to run within this call.
    emit app->languageChanged("en");
    EXPECT_EQ(set.runMenu()->title(), "&Run");
    EXPECT_EQ(set.helpMenu()->title(), "&Help");
    EXPECT_EQ(set.aboutAction()->text(), "About VELTRIN Lumidor AI...");
    EXPECT_EQ(set.helpAction()->text(), "VELTRIN Lumidor AI &help...");
    EXPECT_EQ(set.quitAction()->text(), "x");
}

TEST_F(CommandsTest, HelpOpensLocalOrOnlinePages)
{
    UrlCatcher catcher;
    const QString help = VeltrinTest::sandboxRoot() + "/resources/help";
    // Pages left from an earlier run would hide the online fallback, which is checked first. The
    // files are then added from the least to the most specific: no page gives the site, index.html
    // replaces it, and index_de.html wins over both for "de".
    QDir(help).removeRecursively();
    const QString online = makerSiteUrl() + "/%1/lumidor-tutorial/howwork/index.php";
    EXPECT_EQ(ActionSet::helpUrl("de"), QUrl(online.arg("de")));
    VeltrinTest::writeTextFile(help + "/index.html", "<html/>");
    EXPECT_EQ(ActionSet::helpUrl("de"), QUrl::fromLocalFile(help + "/index.html"));
    VeltrinTest::writeTextFile(help + "/index_de.html", "<html/>");
    EXPECT_EQ(ActionSet::helpUrl("de"), QUrl::fromLocalFile(help + "/index_de.html"));

    TestWindow window;
    window.actions.helpAction()->trigger();
    window.actions.siteAction()->trigger();
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(help + "/index.html")) << "the interface speaks English here";
    EXPECT_EQ(catcher.urls[1], QUrl(makerSiteUrl() + "?utm_source=8bf"));
    QDir(help).removeRecursively();
}

TEST_F(CommandsTest, AboutGivesTheEventFilterBack)
{
    TestWindow window;
    // A filter on the application object sees events before their receiver does, so the event sent
    // to the window is counted once.
    qApp->installEventFilter(&window);
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&window, &event);
    EXPECT_EQ(window.filtered, 1);
    window.actions.aboutAction()->trigger(); // unattended: the box closes at once
    QCoreApplication::sendEvent(&window, &event);
    // One event before About and one after make 2; a filter that About failed to put back would
    // leave 1.
    EXPECT_EQ(window.filtered, 2) << "exactly one filter again after About";
    qApp->removeEventFilter(&window);
}

TEST_F(CommandsTest, ShortcutsReachTheirTargets)
{
    // Held by pointer because the test destroys this window midway while the second one lives on.
    auto window = std::make_unique<TestWindow>();
    window->resize(500, 80);
    window->show();
    window->activateWindow();
    // Qt matches window shortcuts against the active window, so key clicks sent before activation
    // could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QSignalSpy undo(window->button("btnUndo"), &QToolButton::clicked);
    QSignalSpy redo(window->button("btnRedo"), &QToolButton::clicked);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undo.size(), 1);
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(redo.size(), 1);
    for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Equal})
        for (auto modifier : {Qt::NoModifier, Qt::ControlModifier})
            QTest::keyClick(window.get(), key, modifier);
    // Two keys, each with and without Ctrl, make four calls.
    EXPECT_EQ(window->zoomIns, 4);
    for (Qt::Key key : {Qt::Key_Minus, Qt::Key_Underscore})
        for (auto modifier : {Qt::NoModifier, Qt::ControlModifier})
            QTest::keyClick(window.get(), key, modifier);
    EXPECT_EQ(window->zoomOuts, 4);
    QSignalSpy run(window->actions.runAction(), &QAction::triggered);
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(run.size(), 1);

    // Tool tips: one key suffix however often they are refreshed; About has no keys.
    auto& registry = ShortcutRegistry::instance();
    registry.updateShortcutTooltips(window.get());
    // The second refresh meets a tip that already ends in "(Ctrl+Z)" and must not add another
    // suffix.
    registry.updateShortcutTooltips(window.get());
    EXPECT_EQ(window->button("btnUndo")->toolTip(), "Undo (Ctrl+Z)");
    EXPECT_EQ(window->button("btnInfo")->toolTip(), "Info");
    EXPECT_EQ(window->button("btnRun")->toolTip(), "Run (Ctrl+R)");
    // Here " (" stands at position 0, so cutting the tip at the first " (" would leave nothing of
    // it.
    window->button("btnRedo")->setToolTip(" (old) tip");
    registry.updateShortcutTooltips(window.get());
    EXPECT_EQ(window->button("btnRedo")->toolTip(), " (old) tip (Ctrl+Y)")
        << "a tip that begins with \" (\" is not cut";
    // Applying again makes no second action.
    const int actionCount = window->QWidget::actions().size();
    registry.applyShortcuts(window.get());
    // The call is qualified because the member named actions hides QWidget::actions().
    EXPECT_EQ(window->QWidget::actions().size(), actionCount);

    // A second window in the same process: its keys reach its own buttons only.
    auto second = std::make_unique<TestWindow>();
    second->show();
    second->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second.get()));
    QSignalSpy undo2(second->button("btnUndo"), &QToolButton::clicked);
    QTest::keyClick(second.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undo2.size(), 1);
    EXPECT_EQ(undo.size(), 1);
    registry.updateShortcutTooltips(second.get());
    // Refreshing the second window must leave this tip alone; a refresh of all windows would add
    // the key suffix to it.
    window->button("btnUndo")->setToolTip("untouched");
    registry.updateShortcutTooltips(second.get());
    EXPECT_EQ(window->button("btnUndo")->toolTip(), "untouched");
    EXPECT_EQ(registry.entries(window.get()).size(), 8);

    // The first window goes: its entries go with it, the second's stay.
    const QWidget* first = window.get();
    // From here on the pointer kept above is a lookup key and must not be dereferenced.
    window.reset();
    EXPECT_TRUE(registry.entries(first).isEmpty());
    EXPECT_EQ(registry.entries(second.get()).size(), 8);
    registry.updateShortcutTooltips();
    registry.applyShortcuts(second.get());
    QTest::keyClick(second.get(), Qt::Key_Z, Qt::ControlModifier);
    // One click before and one now make 2. A duplicate shortcut from the repeated applyShortcuts
    // would make Ctrl+Z ambiguous in Qt, and the button would not be clicked.
    EXPECT_EQ(undo2.size(), 2);
}

#include "test_commands_gui.moc"
