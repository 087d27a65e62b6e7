// The product window end to end: the stand-in host runs in this process,
// its master on a thread of its own, while the real glue loop, the product
// entry and the window run on the main thread, where QTest drives the real
// widgets.
#include "WindowDrive.h"
#include "../kernel/Sandbox.h"

#include "RPC/RpcMessages.h"
#include "document/filters/ui/BlurMotion.h"
#include "document/filters/ui/SimpleFilter.h"
#include "glue/ParameterRecord.h"
#include "glue/ProductEntry.h"
#include "gui/Param.h"
#include "gui/VeltrinSpinBox.h"
#include "product/window/HostLoadThread.h"
#include "product/window/PluginUI.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>


TEST_F(WindowRun, MotionBlurRunAndOkWriteBackMatchTheWindowlessReplay) {
    const HostImage input = rgba16(96, 64, false);
    std::int16_t result = 1;
    int writes = 0;
    std::string tree;
    HostImage windowOut;
    {
        Host host(options());
        host.setImage(input);
        host.setTitle("pattern.tif");
        Driver driver;
        driver.drive = [](PluginUI& w) {
            pickMode(w, 4);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000));
            EXPECT_EQ(w.currentMode(), 4);
            setDistance(w, 23);
            ASSERT_TRUE(QTest::qWaitFor([&] { return idle(w); }, 10000));
            QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.hasFullResult(); }, 20000));
            QTest::mouseClick(w.btnOK, Qt::LeftButton);
        };
        driver.install();
        runInProcess(host, [&](Host& h) { result = startWithWindow(h, shapeOf(input)); });
        EXPECT_TRUE(driver.driven);
        EXPECT_EQ(driver.boxes, 0);
        writes = countOf(host.callbacks(), RPC::S2M_SetRectData);
        tree = host.parametersText();
        windowOut = host.output();
    }
    EXPECT_EQ(result, 0);
    EXPECT_GT(writes, 0);
    EXPECT_NE(tree.find("v 23\n    n sMDi"), std::string::npos) << tree;

    // The tree the window returned, replayed without the window.
    Host replay(options());
    replay.setImage(input);
    replay.setParametersText(tree);
    std::int16_t replayed = 1;
    runInProcess(replay, [&](Host& h) {
        const ImageShape shape = shapeOf(input);
        h.selector(RPC::M2S_Prepare, makeFilterRecord(shape));
        replayed = startResult(h.selector(RPC::M2S_Start, makeFilterRecord(shape)));
    });
    EXPECT_EQ(replayed, 0);
    EXPECT_LE(maxDifference(windowOut, replay.output()), 1);
    EXPECT_GT(maxDifference(windowOut, input), 100) << "the blur changed nothing";
}

TEST_F(WindowRun, ClosingWithoutAResultWritesNothingAndAnswersCancelled) {
    const HostImage input = rgba16(64, 48, true);
    Host host(options());
    host.setImage(input);
    std::int16_t result = 1;
    Driver driver;
    driver.drive = [](PluginUI& w) { w.close(); };
    driver.install();
    runInProcess(host, [&](Host& h) { result = startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
    EXPECT_EQ(result, -128);
    EXPECT_EQ(countOf(host.callbacks(), RPC::S2M_SetRectData), 0);
    EXPECT_EQ(host.parametersText(), std::string());
}

TEST_F(WindowRun, OkTwiceWritesOnceAndASecondStartInTheProcessLoadsItsOwnImage) {
    const HostImage input = rgba16(64, 48, true);
    const HostImage other = rgba16(40, 30, false);
    std::int16_t first = 1, second = 1;
    std::vector<std::int32_t> firstCalls;
    QString secondTitle;
    Host host(options());
    host.setImage(input);
    Driver driver;
    driver.drive = [&](PluginUI& w) { runAndOk(w, true); };
    driver.install();
    runInProcess(host, [&](Host& h) {
        first = startWithWindow(h, shapeOf(input));
        firstCalls = h.callbacks();
        h.setImage(other);
        driver.driven = false;
        driver.drive = [&](PluginUI& w) {
            secondTitle = w.windowTitle();
            runAndOk(w, false);
        };
        second = startWithWindow(h, shapeOf(other));
    });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(driver.boxes, 0);
    // Every plane of the image goes back once: a second write would double
    // the count of the first run's rectangles.
    const int firstWrites = countOf(firstCalls, RPC::S2M_SetRectData);
    const int secondWrites = countOf(host.callbacks(), RPC::S2M_SetRectData) - firstWrites;
    EXPECT_GT(firstWrites, 0);
    EXPECT_EQ(firstWrites, secondWrites) << "both images fit one rectangle a plane";
    EXPECT_TRUE(secondTitle.contains(QStringLiteral("40x30"))) << secondTitle.toStdString();
}

TEST_F(WindowRun, AFailingLoadShowsOneBoxAndClosingDuringTheLoadNone) {
    // An indexed image is no mode the load reads.
    HostImage input = rgba16(32, 24, false);
    ImageShape shape = shapeOf(input);
    shape.imageMode = 2;
    {
        Host host(options());
        host.setImage(input);
        std::int16_t result = 1;
        Driver driver;
        driver.when = [](PluginUI&) { return false; };
        driver.install();
        runInProcess(host, [&](Host& h) { result = startWithWindow(h, shape); });
        EXPECT_EQ(result, -128);
        EXPECT_EQ(driver.boxes, 1);
        EXPECT_EQ(countOf(host.callbacks(), RPC::S2M_SetRectData), 0);
    }

    // The load waits in the host until the window has been closed.
    input = rgba16(64, 48, true);
    Host host(options());
    host.setImage(input);
    std::atomic<bool> closed{false};
    host.setCallbackHook([&](std::int32_t code) {
        if (code == RPC::S2M_GetRectData)
            while (!closed) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return true;
    });
    std::int16_t result = 1;
    Driver driver;
    driver.when = [](PluginUI& w) { return w.hostLoadThread()->isRunning(); };
    driver.drive = [&](PluginUI& w) {
        // The window's end waits for the load: the host goes on answering.
        closed = true;
        w.close();
    };
    driver.install();
    runInProcess(host, [&](Host& h) { result = startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
    EXPECT_EQ(result, -128);
    EXPECT_EQ(driver.boxes, 0);
    EXPECT_EQ(countOf(host.callbacks(), RPC::S2M_SetRectData), 0);
}

TEST_F(WindowRun, EachModeShowsItsPanelBesideTheImage) {
    const HostImage input = rgba16(320, 240, false);
    Host host(options());
    host.setImage(input);
    Driver driver;
    const QString folder = QDir::currentPath() + QStringLiteral("/window-shots");
    QDir().mkpath(folder);
    driver.drive = [&](PluginUI& w) {
        w.resize(1100, 760);
        for (int mode = 1; mode <= 5; ++mode) {
            pickMode(w, mode);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000)) << mode;
            QTest::qWait(300);
            EXPECT_EQ(w.toolsPanel->width(), 31);
            EXPECT_EQ(w.frameRight->width(), 290);
            EXPECT_GT(w.serviceTopPanel->height(), 0);
            EXPECT_EQ(w.btnLoadStrokes->isVisible(), mode == 1 || mode == 4 || mode == 5) << mode;
            EXPECT_EQ(w.grpDefocus->isVisible(), mode == 1) << mode;
            // The view shows the image: more than its background colour.
            const QImage view = w.mainView->grab().toImage();
            QSet<QRgb> colours;
            for (int y = 0; y < view.height(); y += 7)
                for (int x = 0; x < view.width(); x += 7) colours.insert(view.pixel(x, y));
            EXPECT_GT(colours.size(), 20) << mode;
            windowShot(w).save(folder + QStringLiteral("/mode%1-100.png").arg(mode));
        }
        // The previews cover the small image: closing would ask whether to
        // apply them. The run ends here without an answer.
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}

// What the window reads from the per-user store at construction.
struct SettingsCase {
    const char* name;
    std::vector<std::pair<const char*, QVariant>> keys;  // invalid value: the key is missing
    int mode;
    bool strokeButtons;
    int hints;  // 0 under the settings panel, 1 under the image, 2 nowhere
    bool rollupButtons;
    bool expanded;
};

TEST_F(WindowRun, SettingsTable) {
    VeltrinTest::pointSettingsAtSandbox();
    const QString file = VeltrinTest::sandboxRoot() + QStringLiteral("/home/.config/VELTRIN/Lumidor.conf");
    const SettingsCase cases[] = {
        {"mode missing", {{"currentUserMode", QVariant()}}, 1, true, 0, false, true},
        {"mode 0", {{"currentUserMode", 0}}, 1, true, 0, false, true},
        {"mode 6", {{"currentUserMode", 6}}, 1, true, 0, false, true},
        {"mode 2", {{"currentUserMode", 2}}, 2, false, 0, false, true},
        {"mode 4", {{"currentUserMode", 4}}, 4, true, 0, false, true},
        {"hints left", {{"showHints", "left"}}, 1, true, 1, false, true},
        {"hints hidden", {{"showHints", "hide"}}, 1, true, 2, false, true},
        {"locked, collapsed", {{"Topbar/LockPanel", true}, {"Topbar/isExpanded", false}}, 1, true, 0, false, true},
        {"unlocked, collapsed", {{"Topbar/LockPanel", false}, {"Topbar/isExpanded", false}}, 1, true, 0, true, false},
    };
    const HostImage input = rgba16(40, 30, false);
    for (const SettingsCase& c : cases) {
        {
            QFile::remove(file);
            QSettings s(file, QSettings::NativeFormat);
            for (const auto& [key, value] : c.keys)
                if (value.isValid()) s.setValue(QLatin1String(key), value);
        }
        Host host(options());
        host.setImage(input);
        Driver driver;
        driver.when = [](PluginUI& w) { return w.isVisible(); };
        driver.drive = [&](PluginUI& w) {
            EXPECT_EQ(w.currentMode(), c.mode) << c.name;
            EXPECT_EQ(w.modeCombo->currentData().toInt(), c.mode) << c.name;
            // Hidden by the window, whether or not the collapsed bar shows them.
            EXPECT_EQ(!w.btnLoadStrokes->isHidden(), c.strokeButtons) << c.name;
            EXPECT_EQ(!w.btnShowStroke->isHidden(), c.strokeButtons) << c.name;
            EXPECT_EQ(w.PLtextInfo->isVisible(), c.hints == 0) << c.name;
            EXPECT_EQ(w.PLtextInfo_2->isVisible(), c.hints == 1) << c.name;
            EXPECT_EQ(w.topRollup->isExpanded(), c.expanded) << c.name;
            EXPECT_EQ(!w.btnTopbarMini->isHidden() || !w.btnTopbarMaxi->isHidden(), c.rollupButtons) << c.name;
            QCoreApplication::exit(0);
        };
        driver.install();
        runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
        EXPECT_TRUE(driver.driven) << c.name;
    }
}
