// The product window end to end: the stand-in host runs in this process,
// its master on a thread of its own, while the real glue loop, the product
// entry and the window run on the main thread, where QTest drives the real
// widgets.
#include "WindowDrive.h"
#include "ViewCheck.h"
#include "../kernel/Sandbox.h"

#include "RPC/RpcMessages.h"
#include "filters/ui/BlurIris.h"
#include "filters/ui/BlurMotion.h"
#include "filters/ui/TiltShift.h"
#include "filters/ui/SimpleFilter.h"
#include "glue/ParameterRecord.h"
#include "glue/ProductEntry.h"
#include "datastorage/DataChannel.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"
#include "gui/PowerParam.h"
#include "gui/ToolPalette.h"
#include "gui/FileQuestion.h"
#include "gui/Param.h"
#include "gui/VeltrinAngle.h"
#include "gui/VeltrinSpinBox.h"
#include "product/window/HostLoadThread.h"
#include "product/window/PluginUI.h"
#include "product/window/parts/OptionsUI.h"
#include "ui_OptionsUI.h"
#include "filters/ui/Lumidor.h"
#include "gui/VeltrinParam.h"
#include "gui/VeltrinSlider.h"
#include <QCheckBox>
#include <QPushButton>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSpinBox>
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
#include <regex>
#include <thread>

namespace {

std::vector<std::uint8_t> strokeValues(DataUtils& u)
{
    const DataStorage::DataChannel& c = *u.strokeMap.channel(DataStorage::kChIndexed);
    std::vector<std::uint8_t> v(std::size_t(c.width()) * c.height());
    getData(c, c.rect(), v.data(), unsigned(c.width()));
    return v;
}

// The input with a transparency that varies: the left quarter clear, a ramp
// of partial alpha over the next quarter, the rest opaque; the colours under
// the clear quarter are kept, as a host holds them.
HostImage softlyTransparent(int w, int h)
{
    HostImage img = rgba16(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) {
            const std::uint16_t a = x < w / 4 ? 0 : std::uint16_t(32768 * (x - w / 4) / (w / 4));
            std::memcpy(img.pixels.data() + img.sampleOffset(x, y, 3), &a, 2);
        }
    return img;
}

std::uint16_t sample(const HostImage& img, int x, int y, int c)
{
    std::uint16_t v;
    std::memcpy(&v, img.pixels.data() + img.sampleOffset(x, y, c), 2);
    return v;
}

// Where two host images differ most, for the failure message.
std::string worstPlace(const HostImage& a, const HostImage& b)
{
    int worst = -1;
    std::string at;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < a.planes; ++c) {
                const int u = sample(a, x, y, c), v = sample(b, x, y, c);
                if (std::abs(u - v) > worst) {
                    worst = std::abs(u - v);
                    at = "(" + std::to_string(x) + "," + std::to_string(y) + ") plane " + std::to_string(c) + ": " +
                         std::to_string(u) + " vs " + std::to_string(v);
                }
            }
    return at;
}

} // namespace

// The window's run and OK give what the windowless run gives for the tree the
// window returned, on an opaque image and on one with real transparency.
TEST_F(WindowRun, MotionBlurRunAndOkWriteBackMatchTheWindowlessReplay)
{
    const HostImage opaque = rgba16(96, 64, false);
    for (const HostImage& input : {opaque, softlyTransparent(96, 64)}) {
        const bool transparent = input.pixels != opaque.pixels;
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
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
        std::int16_t replayed = 1;
        const HostImage replayOut = replayWithoutWindow(input, tree, replayed);
        EXPECT_EQ(replayed, 0);
        EXPECT_LE(maxDifference(windowOut, replayOut), 1) << worstPlace(windowOut, replayOut);
        EXPECT_GT(maxDifference(windowOut, input), 100) << "the blur changed nothing";
        if (!transparent)
            continue;
        // The content spreads into the clear quarter, and clear pixels beyond
        // the blur's reach (the first column: the content starts at 25, the
        // distance is 23) come back as they went.
        EXPECT_GT(sample(windowOut, 20, 32, 3), 0);
        for (int y = 0; y < input.height; ++y)
            for (int c = 0; c < input.planes; ++c)
                ASSERT_EQ(sample(windowOut, 0, y, c), sample(input, 0, y, c)) << y << " plane " << c;
    }
}

TEST_F(WindowRun, ClosingWithoutAResultWritesNothingAndAnswersCancelled)
{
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

TEST_F(WindowRun, OkTwiceWritesOnceAndASecondStartInTheProcessLoadsItsOwnImage)
{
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

TEST_F(WindowRun, AFailingLoadShowsOneBoxAndClosingDuringTheLoadNone)
{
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
            while (!closed)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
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

TEST_F(WindowRun, EachModeShowsItsPanelBesideTheImage)
{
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
            // The view shows the image where it lies, not the ground or black
            // (the lens filters' markup lines cross it). The GPU read-back, as
            // the widget's own grab can come before the frame is drawn.
            GPU::FastViewport* view = w.mainView->GetCurrentViewport();
            ViewCheck c;
            const bool shown = QTest::qWaitFor(
                [&] {
                    const QImage shot = ViewShot(w.mainView->GetMultiViewport()->Widget(), {view});
                    c = shot.isNull() ? ViewCheck{} : checkViewport(shot, view, input);
                    return c.samples > 200 && c.foreign < c.samples / 12;
                },
                5000);
            EXPECT_TRUE(shown) << mode << ": " << c.foreign << " of " << c.samples << " samples show no image";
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
    std::vector<std::pair<const char*, QVariant>> keys; // invalid value: the key is missing
    int mode;
    bool strokeButtons;
    int hints; // 0 under the settings panel, 1 under the image, 2 nowhere
    bool rollupButtons;
    bool expanded;
};

TEST_F(WindowRun, SettingsTable)
{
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
                if (value.isValid())
                    s.setValue(QLatin1String(key), value);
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

// The tool buttons reach the stroke engine: in mode 1 the deblur palette
// holds the pens under their deblur names, in Motion Blur the tools panel
// shows them as red and blue pens; the red pen's button shows its brush size
// and a drag with it paints red strokes into the stroke map, which the
// stroke file buttons save and load back.
TEST_F(WindowRun, TheRedPenPaintsTheStrokeMapInMotionBlurAndTheStrokeFileButtonsKeepIt)
{
    const HostImage input = rgba16(320, 240, false);
    Host host(options());
    host.setImage(input);
    host.setTitle("pattern.tif");
    const QString file = dir.path() + QStringLiteral("/strokes.lumstrokes");
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        w.resize(1100, 760);
        w.topRollup->setExpanded(true); // an earlier test may leave the top bar rolled up
        ToolTable& tools = w.toolTable();
        auto* deblurPalette = qobject_cast<GUI::ToolPalette*>(w.filterOf(1)->MakeToolPalette());
        ASSERT_NE(deblurPalette, nullptr);
        for (int id : {kToolBluePen, kToolRedPen, kToolEraser, kToolHistoryBrush})
            EXPECT_TRUE(deblurPalette->actions().contains(tools.at(id).action)) << id;
        EXPECT_EQ(tools.at(kToolRedPen).action->text(), QStringLiteral("No Effect Area"));

        pickMode(w, 4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000));
        EXPECT_EQ(tools.at(kToolRedPen).action->text(), QStringLiteral("Red Pen"));
        QTest::qWait(100);
        for (const char* name : {"btnPenBlur", "btnPenRed", "btnPenErase", "btnHistTool"}) {
            auto* b = w.toolsFrame()->findChild<QToolButton*>(QLatin1String(name));
            ASSERT_NE(b, nullptr) << name;
            EXPECT_TRUE(b->isVisible()) << name;
        }
        auto* red = w.toolsFrame()->findChild<QToolButton*>(QStringLiteral("btnPenRed"));
        DataUtils& u = w.strokes();
        u.redPen.size.value = 14;
        QTest::mouseClick(red, Qt::LeftButton);
        EXPECT_TRUE(red->isChecked());
        EXPECT_EQ(w.mainView->GetTool(), w.strokeToolsRef().penTool());
        EXPECT_EQ(w.toolsPenSize->value(), 14);
        EXPECT_EQ(w.strokeToolsRef().penTool()->Size(), 14);
        // The size row drives the brush and its cursor.
        QSpinBox* sizeBox = w.toolsPenSize->spinBox();
        sizeBox->setFocus();
        sizeBox->selectAll();
        QTest::keyClicks(sizeBox, QStringLiteral("22"));
        QTest::keyClick(sizeBox, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return u.redPen.size.value == 22; }, 3000)) << u.redPen.size.value;
        EXPECT_EQ(w.strokeToolsRef().penTool()->Size(), 22);
        QTest::qWait(200); // the strokes tab shows

        GPU::FastViewport* v = w.mainView->GetSlaveViewport();
        ASSERT_NE(v, nullptr);
        const QPoint a(v->GetSize().width / 2 - 40, v->GetSize().height / 2), b = a + QPoint(60, 10);
        const int before = u.strokeHistory.count();
        drag(w, v, {a, a + QPoint(20, 3), a + QPoint(40, 6), b});
        ASSERT_TRUE(QTest::qWaitFor([&] { return u.strokeHistory.count() == before + 1; }, 10000));
        const ISize size = u.strokeMap.size();
        const std::vector<std::uint8_t> map = strokeValues(u);
        for (QPoint p : {a, b}) {
            const QPoint i = imagePoint(v, p);
            ASSERT_TRUE(QRect(0, 0, size.width, size.height).contains(i)) << i.x() << "," << i.y();
            EXPECT_EQ(map[std::size_t(i.y()) * size.width + i.x()], 1) << i.x() << "," << i.y();
        }
        EXPECT_EQ(std::count(map.begin(), map.end(), std::uint8_t(3)), 0);

        // The strokes through the two top-bar buttons: exported, undone,
        // imported back as they were, shown again when hidden.
        std::vector<GUI::FileQuestionRequest> asked;
        GUI::setFileQuestionAnswer([&](const GUI::FileQuestionRequest& r) {
            asked.push_back(r);
            return file;
        });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return idle(w) && w.btnSaveStrokes->isEnabled() && w.btnSaveStrokes->isVisible(); }, 10000));
        QTest::mouseClick(w.btnSaveStrokes, Qt::LeftButton);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].save);
        EXPECT_TRUE(asked[0].startPath.endsWith(QStringLiteral("pattern.lumstrokes")))
            << asked[0].startPath.toStdString();
        ASSERT_TRUE(QFile::exists(file));
        QTest::mouseClick(w.btnUndo, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return u.isStrokeMapUniform(); }, 5000));
        if (w.btnShowStroke->isChecked())
            QTest::mouseClick(w.btnShowStroke, Qt::LeftButton);
        EXPECT_FALSE(w.btnShowStroke->isChecked());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return idle(w) && w.btnLoadStrokes->isEnabled() && w.btnLoadStrokes->isVisible(); }, 10000));
        QTest::mouseClick(w.btnLoadStrokes, Qt::LeftButton);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_FALSE(asked[1].save);
        EXPECT_EQ(strokeValues(u), map);
        EXPECT_TRUE(w.btnShowStroke->isChecked());
        // A cancelled question changes nothing.
        GUI::setFileQuestionAnswer([](const GUI::FileQuestionRequest&) { return QString(); });
        QTest::mouseClick(w.btnUndo, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return u.isStrokeMapUniform(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return idle(w) && w.btnLoadStrokes->isEnabled() && w.btnLoadStrokes->isVisible(); }, 10000));
        QTest::mouseClick(w.btnLoadStrokes, Qt::LeftButton);
        EXPECT_TRUE(u.isStrokeMapUniform());
        GUI::setFileQuestionAnswer({});
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
    EXPECT_EQ(driver.boxes, 0);
}

// Mode 1 with a "No Effect Area" stroke painted through the window's pen:
// after Run and OK the pixels under the stroke come back as they went, while
// the deblur changes the rest.
TEST_F(WindowRun, DeblurKeepsThePixelsUnderANoEffectAreaStroke)
{
    const HostImage input = rgba16(320, 240, false);
    Host host(options());
    host.setImage(input);
    std::vector<std::uint8_t> map;
    std::int16_t result = 1;
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        w.resize(1100, 760);
        pickMode(w, 1); // an earlier run in this process may have left another mode stored
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000));
        ASSERT_EQ(w.currentMode(), 1);
        // The classic path: the test build has no network.
        auto* ai = w.findChild<QGroupBox*>(QStringLiteral("groupAI"));
        ASSERT_NE(ai, nullptr);
        if (ai->isChecked()) {
            ai->setFocus();
            QTest::keyClick(ai, Qt::Key_Space);
        }
        ASSERT_FALSE(ai->isChecked());
        // The previews settle and the box of the network's absence is gone
        // before the pens draw.
        auto* deblur = qobject_cast<F::Lumidor*>(w.filterOf(1).get());
        ASSERT_NE(deblur, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !deblur->IsBusy() && !QApplication::activeModalWidget(); }, 20000));
        QTest::qWait(200);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // A red stroke alone would make the whole image an area of no effect:
        // a blue one marks where the deblur works.
        ToolTable& tools = w.toolTable();
        EXPECT_EQ(tools.at(kToolRedPen).action->text(), QStringLiteral("No Effect Area"));
        DataUtils& u = w.strokes();
        GPU::FastViewport* v = w.mainView->GetCurrentViewport();
        ASSERT_NE(v, nullptr);
        const QPoint centre(v->GetSize().width / 2, v->GetSize().height / 2);
        for (int id : {kToolRedPen, kToolBluePen}) {
            (id == kToolRedPen ? u.redPen : u.bluePen).size.value = 24;
            tools.at(id).action->trigger();
            ASSERT_EQ(w.mainView->GetTool(), w.strokeToolsRef().penTool());
            QTest::qWait(100);
            const QPoint a = centre + QPoint(-60, id == kToolRedPen ? 0 : -70);
            const int before = u.strokeHistory.count();
            drag(w, v, {a, a + QPoint(40, 7), a + QPoint(80, 13), a + QPoint(120, 20)});
            ASSERT_TRUE(QTest::qWaitFor([&] { return u.strokeHistory.count() == before + 1; }, 10000)) << id;
        }
        map = strokeValues(u);
        ASSERT_EQ(map.size(), std::size_t(input.width) * input.height);
        ASSERT_GT(std::count(map.begin(), map.end(), std::uint8_t(1)), 24 * 100);
        ASSERT_GT(std::count(map.begin(), map.end(), std::uint8_t(3)), 24 * 100);
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.hasFullResult(); }, 60000));
        QTest::mouseClick(w.btnOK, Qt::LeftButton);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { result = startWithWindow(h, shapeOf(input)); });
    ASSERT_TRUE(driver.driven);
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(result, 0);
    const HostImage out = host.output();
    int red = 0, blue = 0;
    for (int y = 0; y < input.height; ++y)
        for (int x = 0; x < input.width; ++x) {
            const std::uint8_t m = map[std::size_t(y) * input.width + x];
            if (m != 1 && m != 3)
                continue;
            for (int c = 0; c < input.planes; ++c) {
                int& worst = m == 1 ? red : blue;
                worst = std::max(worst, std::abs(int(sample(out, x, y, c)) - int(sample(input, x, y, c))));
            }
        }
    EXPECT_LE(red, 1);
    EXPECT_GT(blue, 100) << "the deblur changed nothing";
}

// A record that holds Motion Blur's parameters opens the window in Motion
// Blur with them (not with the filter's stored settings, which hold the
// first run's distance), the combo on Motion Blur and the stroke buttons shown.
TEST_F(WindowRun, ARecordWithMotionParametersOpensMotionBlurWithThem)
{
    const HostImage input = rgba16(96, 64, false);
    std::string tree;
    {
        Host host(options());
        host.setImage(input);
        Driver driver;
        driver.drive = [](PluginUI& w) {
            pickMode(w, 4);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000));
            setDistance(w, 150);
            runAndOk(w, false);
        };
        driver.install();
        runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
        tree = host.parametersText();
    }
    const std::string stored = "v 150\n    n sMDi";
    const std::size_t at = tree.find(stored);
    ASSERT_NE(at, std::string::npos) << tree;
    tree.replace(at, stored.size(), "v 137\n    n sMDi");
    Host host(options());
    host.setImage(input);
    host.setParametersText(tree);
    Driver driver;
    driver.drive = [](PluginUI& w) {
        EXPECT_EQ(w.currentMode(), 4);
        EXPECT_EQ(w.modeCombo->currentData().toInt(), 4);
        EXPECT_FALSE(w.btnLoadStrokes->isHidden());
        auto* motion = qobject_cast<F::BlurMotion*>(w.filterOf(4).get());
        ASSERT_NE(motion, nullptr);
        EXPECT_EQ(motion->Params().distance, 137);
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}

// The options dialog through the top-bar button: what OK writes reaches the
// window (hint panel under the image, the deblur preview size, the stroke
// overlay's opacity, the roll-up buttons of an unlocked panel); Cancel
// changes nothing.
namespace {
// Marks the options dialog when it shows, so the driver's box closer leaves it to the drive.
struct OptionsMarker : QObject {
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<OptionsUI*>(o))
            o->setProperty("drivenByTest", true);
        return false;
    }
};
} // namespace

TEST_F(WindowRun, TheOptionsButtonAppliesWhatTheDialogWrites)
{
    const HostImage input = rgba16(96, 64, false);
    OptionsMarker marker;
    Host host(options());
    host.setImage(input);
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        w.topRollup->setExpanded(true);
        auto answer = [](bool ok) {
            QTimer::singleShot(0, [ok] {
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    auto* dialog = qobject_cast<OptionsUI*>(top);
                    if (!dialog || !dialog->isVisible())
                        continue;
                    if (ok) {
                        dialog->form().hintsCombo->setCurrentIndex(
                            dialog->form().hintsCombo->findData(QStringLiteral("left")));
                        dialog->form().chkLockTopPanel->setChecked(false);
                        dialog->form().sliderOpacity->setValue(30);
                        dialog->form().previewSize->setValue(700);
                    }
                    QTest::mouseClick(ok ? dialog->form().btnOk : dialog->form().btnCancel, Qt::LeftButton);
                }
            });
        };
        qApp->installEventFilter(&marker);
        answer(false);
        QTest::mouseClick(w.btnOption, Qt::LeftButton);
        EXPECT_EQ(w.hintsShownAt(), 0);
        answer(true);
        QTest::mouseClick(w.btnOption, Qt::LeftButton);
        EXPECT_EQ(w.hintsShownAt(), 1);
        EXPECT_TRUE(w.PLtextInfo_2->isVisible());
        EXPECT_FALSE(w.PLtextInfo->isVisible());
        EXPECT_FALSE(w.btnTopbarMini->isHidden() && w.btnTopbarMaxi->isHidden());
        EXPECT_DOUBLE_EQ(w.strokes().strokeOpacity, 0.3);
        auto* deblur = qobject_cast<F::Lumidor*>(w.filterOf(1).get());
        ASSERT_NE(deblur, nullptr);
        EXPECT_EQ(deblur->PreviewSize(), 700);
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}


namespace {
// The value of a field of a parameter tree's text, by its code.
std::string withField(const std::string& tree, const char* code, const std::string& value)
{
    return std::regex_replace(tree, std::regex(std::string("v [^\n]*\n(\\s*n ") + code + "\n)"),
                              "v " + value + "\n$1");
}
} // namespace

// A real record (the tree a window's OK returned), its values then edited,
// opens the window in its mode from the start, without a switch, and the
// filter and its panel hold the record's values rather than the stored
// settings of the first run.
TEST_F(WindowRun, ARecordOpensItsModeWithTheRecordsValues)
{
    struct Case {
        int mode;
        std::function<std::string(std::string)> edit;
        std::function<void(PluginUI&)> check;
    };
    auto param = [](PluginUI& w, const char* name) {
        auto* p = w.findChild<GUI::Param*>(QLatin1String(name));
        return p ? p->value() : -1;
    };
    auto replaced = [](std::string tree, const std::string& from, const std::string& to) {
        const std::size_t at = tree.find(from);
        EXPECT_NE(at, std::string::npos) << from << " in " << tree;
        return at == std::string::npos ? tree : tree.replace(at, from.size(), to);
    };
    const std::vector<Case> cases = {
        {1, [](std::string t) { return withField(withField(t, "sKRa", "8"), "skLv", "7"); },
         [](PluginUI& w) {
             auto* d = qobject_cast<F::Lumidor*>(w.filterOf(1).get());
             ASSERT_NE(d, nullptr);
             // The panel holds the deblur's parameters; each evaluation reads it.
             F::LumidorParams shown;
             d->PanelToParams(shown);
             EXPECT_EQ(shown.Radius, 8);
             EXPECT_EQ(shown.Levels_deblur, 7);
         }},
        {2,
         [&](std::string t) {
             return replaced(replaced(t, "<LensBlur>15;", "<LensBlur>33;"), "<TiltShift>0.5;", "<TiltShift>0.25;");
         },
         [&](PluginUI& w) {
             auto* f = qobject_cast<F::TiltShift*>(w.filterOf(2).get());
             ASSERT_NE(f, nullptr);
             EXPECT_EQ(f->Params().Radius, 33);
             EXPECT_EQ(param(w, "vRadius"), 33);
             EXPECT_DOUBLE_EQ(f->CurrentMarkup().centerX, 0.25);
         }},
        {3,
         [&](std::string t) {
             return replaced(replaced(t, "<LensBlur>15;", "<LensBlur>27;"), "<BlurIris>0.5;0.5;",
                             "<BlurIris>0.5;0.75;");
         },
         [&](PluginUI& w) {
             auto* f = qobject_cast<F::BlurIris*>(w.filterOf(3).get());
             ASSERT_NE(f, nullptr);
             EXPECT_EQ(f->Params().Radius, 27);
             EXPECT_EQ(param(w, "vRadius"), 27);
             EXPECT_DOUBLE_EQ(f->CurrentMarkup().centerY, 0.75);
         }},
        {4, [](std::string t) { return withField(withField(t, "sMAn", "90"), "sMDi", "150"); },
         [&](PluginUI& w) {
             auto* f = qobject_cast<F::BlurMotion*>(w.filterOf(4).get());
             ASSERT_NE(f, nullptr);
             EXPECT_EQ(f->Params().angle, 90);
             EXPECT_EQ(f->Params().distance, 150);
             auto* angle = w.findChild<VeltrinAngleParam*>(QStringLiteral("vAngle"));
             ASSERT_NE(angle, nullptr);
             EXPECT_EQ(angle->value(), 90);
             EXPECT_EQ(param(w, "vDistance"), 150);
         }},
    };
    const HostImage input = rgba16(96, 64, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::string tree;
        {
            Host host(options());
            host.setImage(input);
            Driver driver;
            driver.drive = [&](PluginUI& w) {
                pickMode(w, c.mode);
                ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000));
                if (c.mode == 4)
                    setDistance(w, 23);
                // The classic deblur: the test build has no network.
                if (auto* ai = w.findChild<QGroupBox*>(QStringLiteral("groupAI")); ai && ai->isChecked())
                    ai->setChecked(false);
                w.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
                ASSERT_TRUE(QTest::qWaitFor([&] { return w.hasFullResult(); }, 20000));
                QTest::mouseClick(w.btnOK, Qt::LeftButton);
            };
            driver.install();
            runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
            ASSERT_TRUE(driver.driven);
            tree = host.parametersText();
        }
        const std::string edited = c.edit(tree);
        ASSERT_NE(edited, tree);
        Host host(options());
        host.setImage(input);
        host.setParametersText(edited);
        int firstMode = -1;
        Driver driver;
        driver.when = [&](PluginUI& w) {
            if (firstMode < 0)
                firstMode = w.currentMode();
            return ready(w);
        };
        driver.drive = [&](PluginUI& w) {
            EXPECT_EQ(w.currentMode(), c.mode);
            EXPECT_EQ(w.modeCombo->currentData().toInt(), c.mode);
            c.check(w);
            QCoreApplication::exit(0);
        };
        driver.install();
        runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
        EXPECT_TRUE(driver.driven);
        EXPECT_EQ(firstMode, c.mode) << "the window switched modes";
    }
}
