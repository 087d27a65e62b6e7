// The application object: life cycles, languages, thread hand-over, scale.
#include "AppFixture.h"
#include "UnblockedFifo.h"
#include "gui/ApplicationDialogs.h"
#include "kernel/ApplicationServices.h"
#include "kernel/CommandLine.h"
#include "kernel/Logger.h"
#include "kernel/SettingsFiles.h"
#include "kernel/ProcessApplication.h"
#include "kernel/ProductIdentity.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileOpenEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <thread>
#include <vector>

using namespace VeltrinTest;

namespace {

// Runs the GUI thread's event loop until the worker has finished.
void runWhile(std::thread& worker, std::atomic<bool>& done)
{
    // Calls handed over by the worker run inside processEvents; without it a worker waiting for
    // this thread would never go on. The worker must set done as its last step: after that no more
    // events are handled here, and join() would wait for ever on a worker that still needs them.
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    worker.join();
}

} // namespace

// Each round builds the application in the same storage, so stopApp() has to leave no trace, not
// even a QCoreApplication instance, for the next create() to work.
TEST_F(AppTest, ThreeLifeCyclesInOneProcess)
{
    for (const char* lang : {"de", "fr", "jp"}) {
        presetSetting(false, "LangNo", QString::fromLatin1(lang));
        startApp();
        EXPECT_EQ(app->currentLanguage(), lang);
        EXPECT_EQ(Veltrin::productDisplayName(), "Lumidor AI");
        EXPECT_EQ(QCoreApplication::applicationName(), "Lumidor");
        EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
        app->settings("Cycle").setValue("count", QString::fromLatin1(lang));
        stopApp();
        EXPECT_EQ(QCoreApplication::instance(), nullptr);
    }
    // Read through a separate QSettings after the last stop. Each round overwrote the values, so
    // those of "jp" must be left.
    QSettings stored(userSettingsFile(), QSettings::NativeFormat);
    EXPECT_EQ(stored.value("Cycle/count").toString(), "jp");
    EXPECT_EQ(stored.value("LangNo").toString(), "jp");
}

// Stored values may be numbers (3 is es, 1 is de), the alias "sp" or codes in capitals. "9", "zz",
// "e" and "en de" are no usable choice and come out as en.
TEST_F(AppTest, LanguageChoiceTable)
{
    struct Case {
        const char* stored;
        const char* expected;
    };
    const Case cases[] = {{"3", "es"}, {"1", "de"},  {"9", "en"},     {"sp", "es"}, {"zz", "en"},
                          {"e", "en"}, {"DE", "de"}, {"en de", "en"}, {"ru", "ru"}};
    // An invalid QVariant removes the key; a forced language would override each stored one.
    presetSetting(true, "ForceLang", QVariant());
    for (const Case& c : cases) {
        presetSetting(false, "LangNo", QString::fromLatin1(c.stored));
        startApp();
        EXPECT_EQ(app->currentLanguage(), c.expected) << c.stored;
        // The cleaned code is written back, so a stored "3" reads "es" after the first start.
        EXPECT_EQ(app->settings().value("LangNo").toString(), c.expected) << c.stored;
        stopApp();
    }
}

TEST_F(AppTest, SystemLanguageWhenNothingStored)
{
    presetSetting(false, "LangNo", QVariant());
    const QByteArray saved = qgetenv("LANG");
    qputenv("LANG", "fr_FR.UTF-8");
    // These three take precedence over LANG for message language, so any of them left set could
    // hide the French one.
    qunsetenv("LANGUAGE");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    startApp();
    EXPECT_EQ(app->currentLanguage(), "fr");
    // The language found is stored too, so the next start no longer depends on the environment.
    EXPECT_EQ(app->settings().value("LangNo").toString(), "fr");
    stopApp();
    qputenv("LANG", saved);
}

TEST_F(AppTest, TranslationsAreLoaded)
{
    presetSetting(false, "LangNo", "de");
    startApp();
    EXPECT_EQ(QCoreApplication::translate("AboutDlg", "All rights reserved."), "Alle Rechte vorbehalten.");
    // Each switch has to replace the loaded translation, not add to it.
    app->switchLanguage("es");
    EXPECT_EQ(QCoreApplication::translate("PluginErrorMessage", "Installation"), QString::fromUtf8("Instalación"));
    app->switchLanguage("jp");
    EXPECT_EQ(QCoreApplication::translate("AboutDlg", "version"), QString::fromUtf8("バージョン"));
    app->switchLanguage("en");
    // English gives back the source text; a Japanese translation still installed would show here.
    EXPECT_EQ(QCoreApplication::translate("AboutDlg", "version"), "version");
}

TEST_F(AppTest, SwitchToTheCurrentLanguageDoesNothing)
{
    presetSetting(false, "LangNo", "it");
    startApp();
    QSignalSpy changed(app, &VeltrinApplication::languageChanged);
    // With the key removed, its absence after the call shows that switching to the current
    // language does not even write the setting.
    app->settingsStore().remove("LangNo");
    app->switchLanguage("it");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(app->settings().contains("LangNo"));
    app->switchLanguage("pt");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "pt");
}

TEST_F(AppTest, ForcedLanguage)
{
    // Written in capitals on purpose: the forced value is brought to "de" like a stored one.
    presetSetting(true, "ForceLang", "DE");
    presetSetting(false, "LangNo", "fr");
    startApp();
    EXPECT_EQ(app->currentLanguage(), "de");
    // The call is ignored: a forced language beats later switches as well as the stored "fr".
    app->switchLanguage("es");
    EXPECT_EQ(app->currentLanguage(), "de");
    QComboBox combo;
    app->fillLanguageCombo(&combo);
    // The user sees the forced language as the only entry of a disabled box.
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "Deutsch");
    EXPECT_FALSE(combo.isEnabled());
    stopApp();

    // A forced text that is no language code is ignored.
    presetSetting(true, "ForceLang", "e");
    // "e" is too short to be a code, so the user's "fr" counts again.
    presetSetting(false, "LangNo", "fr");
    startApp();
    EXPECT_TRUE(app->forcedLanguage().isEmpty());
    EXPECT_EQ(app->currentLanguage(), "fr");
    stopApp();
    // The system store outlives this test, so the key is removed for the tests that follow.
    presetSetting(true, "ForceLang", QVariant());
}

TEST_F(AppTest, LanguageComboOffersTheList)
{
    presetSetting(false, "LangNo", "ru");
    startApp();
    QComboBox combo;
    app->fillLanguageCombo(&combo);
    EXPECT_EQ(combo.count(), 8);
    // findText gives -1 for a missing entry: Simplified Chinese is not offered.
    EXPECT_EQ(combo.findText(QString::fromUtf8("简体中文")), -1);
    // The entries show language names but carry the codes as data, which is what a caller should
    // read.
    EXPECT_EQ(combo.currentData().toString(), "ru");
    EXPECT_TRUE(combo.isEnabled());
}

TEST_F(AppTest, NetworkReadiness)
{
    presetSetting(false, "NoInternet", true);
    startApp();
    QSignalSpy ready(app, &VeltrinApplication::networkReady);
    // Waits 300 ms for a signal that must not come; false means it did not.
    EXPECT_FALSE(ready.wait(300));
    EXPECT_FALSE(app->isNetworkReady());
    stopApp();
    presetSetting(false, "NoInternet", false);
    startApp();
    QSignalSpy ready2(app, &VeltrinApplication::networkReady);
    // The network may have become ready before the spy was attached. The signal would then be
    // past, and waiting for it would fail.
    if (!app->isNetworkReady()) {
        EXPECT_TRUE(ready2.wait(10000));
    }
    EXPECT_TRUE(app->isNetworkReady());
}

TEST_F(AppTest, StyleScaleSignal)
{
    startApp();
    QSignalSpy spy(app, &VeltrinApplication::styleScaleChanged);
    app->setStyleScale(app->styleScale());
    // Setting the current scale again is no change and sends no signal.
    EXPECT_EQ(spy.count(), 0);
    app->setStyleScale(app->styleScale() + 0.5);
    EXPECT_EQ(spy.count(), 1);
    QSignalSpy quitting(app, &VeltrinApplication::quitting);
    app->quit();
    // No event loop runs between the two lines, so quitting has to be sent before quit() returns.
    EXPECT_EQ(quitting.count(), 1);
}

// Widget-free code sees the same object through its services: the same
// store, the same scale and each change of it.
TEST_F(AppTest, ServicesAreTheApplications)
{
    EXPECT_EQ(Veltrin::ApplicationServices::instance(), nullptr);
    startApp();
    Veltrin::ApplicationServices* services = Veltrin::ApplicationServices::instance();
    // The cast gives the address of the services base inside the application, which need not equal
    // app itself.
    ASSERT_EQ(services, static_cast<Veltrin::ApplicationServices*>(app));
    EXPECT_EQ(&services->settingsStore(), &app->settingsStore());
    std::vector<double> seen;
    {
        // Its lifetime bounds the subscription: the callback is dropped when context is destroyed
        // at the closing brace.
        QObject context;
        services->onStyleScaleChanged(&context, [&](double scale) { seen.push_back(scale); });
        app->setStyleScale(app->styleScale() + 0.5);
    }
    app->setStyleScale(app->styleScale() + 0.5); // the context is gone: no call
    ASSERT_EQ(seen.size(), 1u);
    // seen holds the scale after the first change, and the second has added 0.5 since. From 1.0,
    // seen[0] is 1.5 and the current scale 2.0.
    EXPECT_DOUBLE_EQ(seen[0], services->styleScale() - 0.5);
}

// Without the widget library's box the message goes to the log and no button
// is pressed.
TEST_F(AppTest, ShowDialogWithoutABoxPressesNothing)
{
    VeltrinApplication::setMessageBoxRunner(nullptr);
    startApp();
    // Starts at -1 so that the 0 expected below proves the call wrote a result.
    int result = -1;
    app->show_dialog("Title", "Text", Veltrin::DialogButton::Yes, Veltrin::DialogIcon::Warning, &result);
    EXPECT_EQ(result, 0);
    // The runner is static and outlives the application, so it is put back for later tests.
    Veltrin::installApplicationDialogs();
}

TEST_F(AppTest, DoInGuiThreadBlocksUntilRun)
{
    startApp();
    // Also shows that a call from the GUI thread itself does not wait for itself.
    app->do_in_gui_thread({}); // empty: returns at once
    std::atomic<bool> done{false};
    bool ranOnGui = false;
    int value = 0;
    int seenAfterReturn = -1;
    std::thread worker([&] {
        app->do_in_gui_thread({});
        app->do_in_gui_thread([&] {
            ranOnGui = QThread::currentThread() == app->thread();
            // The pause gives a call that failed to block time to return early, with value still
            // 0.
            QThread::msleep(50);
            value = 42;
        });
        // Copied on the worker straight after the call; it is 42 only if the call waited until the
        // function had finished.
        seenAfterReturn = value;
        done = true;
    });
    runWhile(worker, done);
    EXPECT_TRUE(ranOnGui);
    EXPECT_EQ(seenAfterReturn, 42);
}

TEST_F(AppTest, ShowDialogFromWorkerWaitsForTheAnswer)
{
    Veltrin::installApplicationDialogs();
    startApp();
    const QByteArray unattended = qgetenv("VELTRIN_UNATTENDED");
    // In unattended mode the question would be answered without a box, so the variable is cleared
    // for the first half and set again after it.
    qunsetenv("VELTRIN_UNATTENDED");
    // The user answers "No" after a while.
    QTimer clicker;
    bool clicked = false;
    // Looks for the box every 20 ms. The timer also fires in the event loop the box runs while it
    // waits for an answer, so the click can come from this same thread.
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        QWidget* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("VeltrinMessageBox"))
                box = w;
        if (!box)
            return;
        auto* buttons = box->findChild<QDialogButtonBox*>();
        if (QPushButton* no = buttons ? buttons->button(QDialogButtonBox::No) : nullptr) {
            clicked = true;
            // Delayed, so the worker has to wait for the answer. The button is the context, so the
            // click is dropped if the button is gone by then.
            QTimer::singleShot(100, no, &QPushButton::click);
        }
        // Reached once a box is found, so no second click is scheduled.
        clicker.stop();
    });
    clicker.start(20);
    std::atomic<bool> done{false};
    int result = -1;
    std::thread worker([&] {
        app->show_dialog("Title", "Question?", Veltrin::DialogButton::Yes | Veltrin::DialogButton::No,
                         Veltrin::DialogIcon::Question, &result);
        done = true;
    });
    runWhile(worker, done);
    qputenv("VELTRIN_UNATTENDED", unattended);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(result, int(QMessageBox::No));

    // Unattended: answered with the default button, a null result is fine.
    done = false;
    // done has to be false again before this thread starts; otherwise runWhile would skip its loop
    // and join a worker that still waits for the GUI thread.
    std::thread second([&] {
        app->show_dialog("Title", "Text", Veltrin::DialogButton::Yes | Veltrin::DialogButton::No,
                         Veltrin::DialogIcon::Warning, &result);
        // Without a result pointer the answer is dropped.
        app->show_dialog("Title", "Text");
        done = true;
    });
    runWhile(second, done);
    // Replaces the No of the first half, so Yes was written by the unattended call.
    EXPECT_EQ(result, int(QMessageBox::Yes));
}

TEST_F(AppTest, FindDialogParentByGrowingSize)
{
    startApp();
    EXPECT_EQ(app->find_dialog_parent(), nullptr);
    QWidget a, b, hidden;
    a.resize(800, 600);
    b.resize(300, 900);
    // Larger than both others but never shown, so choosing it would be wrong.
    hidden.resize(2000, 2000);
    a.show();
    b.show();
    QWidget* expected = nullptr;
    int maxW = 0, maxH = 0;
    // Repeats the search: a window replaces the candidate when it is wider or taller than the
    // largest seen so far. a is wider and b is taller, so whichever comes later in the list wins.
    // With a first, 900 > 600 selects b; with b first, 800 > 300 selects a. The order is Qt's, so
    // the expected window cannot be fixed here.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &a && w != &b)
            continue;
        if (w->width() > maxW || w->height() > maxH)
            expected = w;
        maxW = std::max(maxW, w->width());
        maxH = std::max(maxH, w->height());
    }
    EXPECT_EQ(app->find_dialog_parent(), expected);
}

TEST_F(AppTest, FileOpenEventsAndArguments)
{
    startApp();
    QFileOpenEvent missing(sandboxRoot() + "/no-such-file.png");
    // sendEvent delivers before it returns, so the list can be checked on the next line.
    QCoreApplication::sendEvent(app, &missing);
    EXPECT_TRUE(app->pendingOpenRequests().isEmpty());
    writeTextFile(sandboxRoot() + "/open-me.txt", "x");
    QFileOpenEvent existing(sandboxRoot() + "/open-me.txt");
    QCoreApplication::sendEvent(app, &existing);
    EXPECT_EQ(app->pendingOpenRequests(), QStringList({sandboxRoot() + "/open-me.txt"}));
    // Files opened by events are kept apart from the command line arguments.
    EXPECT_TRUE(app->commandArguments().isEmpty());
}

TEST_F(AppTest, LocalizedResourcePath)
{
    presetSetting(false, "LangNo", "de");
    startApp();
    const QString dir = sandboxRoot() + "/localized";
    writeTextFile(dir + "/splash_en.png", "en");
    // No German file exists yet, so the English one is used; once splash_de.png is written it
    // wins. With neither, as for other.png, the path comes back unchanged.
    EXPECT_EQ(Veltrin::localizedResourcePath(dir + "/splash.png"), dir + "/splash_en.png");
    writeTextFile(dir + "/splash_de.png", "de");
    EXPECT_EQ(Veltrin::localizedResourcePath(dir + "/splash.png"), dir + "/splash_de.png");
    EXPECT_EQ(Veltrin::localizedResourcePath(dir + "/other.png"), dir + "/other.png");
    // Without an extension the path is returned as it is, although localized pictures of that name
    // exist.
    EXPECT_EQ(Veltrin::localizedResourcePath(dir + "/splash"), dir + "/splash");
}

namespace {
int g_caught = 0;
// data is the pointer given to catchMouseRelease, here the counter to raise.
void onRelease(void* data, QObject*, QEvent*) { ++*static_cast<int*>(data); }

// Counts the releases that reach the widget, to tell them from the ones caught on the way.
class ReleaseCounter : public QWidget {
public:
    int releases = 0;

protected:
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};
} // namespace

TEST_F(AppTest, NextLeftReleaseGoesToTheCatcher)
{
    startApp();
    Veltrin::installCocoaApplication();
    ReleaseCounter w;
    w.resize(50, 50);
    w.show();
    Veltrin::catchMouseRelease(&onRelease, &g_caught);
    QTest::mouseRelease(&w, Qt::LeftButton);
    EXPECT_EQ(g_caught, 1);
    // The caught release is used up and never reaches the widget.
    EXPECT_EQ(w.releases, 0);
    // The catcher serves one release, so this one goes the normal way.
    QTest::mouseRelease(&w, Qt::LeftButton); // only the next one
    EXPECT_EQ(g_caught, 1);
    EXPECT_EQ(w.releases, 1);
}

// A settings file in the way that is a FIFO (whose open would wait for a
// writer for ever) is taken as missing, told in the log, and the application
// starts at once. In the user's place no file is read (the defaults hold);
// in the system's, the user's own file still is.
namespace {
// A Qt message handler is a plain function without a context pointer, so the texts are gathered in
// a global.
QStringList g_warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}
} // namespace

TEST_F(AppTest, SettingsFileThatIsAFifoIsTakenAsMissing)
{
    struct Case {
        bool system;
        QVariant expected; // of a key the other file holds
    };
    // With the FIFO in the user's place even the system's key is not read, so nothing is expected;
    // with it in the system's place the user's key still is.
    for (const Case& c : {Case{false, QVariant()}, Case{true, QStringLiteral("user")}}) {
        SCOPED_TRACE(c.system ? "system file" : "user file");
        // Both files go first, so the path is free for the FIFO and no key of the previous round
        // remains.
        QFile::remove(userSettingsFile());
        QFile::remove(systemSettingsFile());
        // The key goes into the file that is not replaced by the FIFO.
        presetSetting(!c.system, "FifoProbe", c.system ? QStringLiteral("user") : QStringLiteral("system"));
        const QString fifoPath = c.system ? systemSettingsFile() : userSettingsFile();
        QDir().mkpath(QFileInfo(fifoPath).absolutePath());
        UnblockedFifo fifo(fifoPath.toStdString(), std::chrono::seconds(3));
        ASSERT_TRUE(fifo.made());

        QStringList unread;
        const auto store = Veltrin::openSettingsStore(QSettings::UserScope, Veltrin::productName(), &unread);
        // Only the FIFO may be reported as unread, not the ordinary file beside it.
        EXPECT_EQ(unread, QStringList{fifoPath});
        EXPECT_EQ(store->value("FifoProbe"), c.expected);
        g_warnings.clear();
        // Warnings are logged where the log rules ask for them; these are.
        Veltrin::logKernel().setEnabled(QtWarningMsg, true);
        const QtMessageHandler logger = qInstallMessageHandler(collectWarnings);
        // Opens the system scope alone, so the warning is expected only when the FIFO lies there.
        Veltrin::openSettingsStore(QSettings::SystemScope, Veltrin::productName());
        // The earlier handler returns before the check, so later messages are not gathered here.
        qInstallMessageHandler(logger);
        EXPECT_EQ(g_warnings.join('\n').contains("\"" + fifoPath + "\" is not a regular file"), c.system)
            << qPrintable(g_warnings.join('\n'));

        QElapsedTimer t;
        t.start();
        startApp();
        // Below the 3 seconds given to the FIFO, so a start that waited that long for it fails
        // here.
        EXPECT_LT(t.elapsed(), 2500);
        EXPECT_FALSE(fifo.unblocked());
        EXPECT_EQ(app->settingsStore().value("FifoProbe"), c.expected);
        stopApp();
        // Checked again because stopping may write settings, and that must not wait on the FIFO
        // either.
        EXPECT_FALSE(fifo.unblocked());
    }
    // Later tests share these paths and must not meet a FIFO or the probe key.
    QFile::remove(userSettingsFile());
    QFile::remove(systemSettingsFile());
}
