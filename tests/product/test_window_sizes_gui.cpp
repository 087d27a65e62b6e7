// The product window under a window manager as a user has it on a desktop:
// the view on the display after every change of its size (the window
// enlarged, maximised, at its minimum, a split mode chosen, the interface
// scale changed in Options), and the window at rest taking no processor time.
#include "ViewCheck.h"
#include "WindowDrive.h"
#include "WindowManager.h"

#include "dataview/ImageWindowLayout.h"
#include "dataview/SplitPanel.h"
#include "product/window/parts/OptionsUI.h"
#include "ui_OptionsUI.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QSettings>
#include <QTextEdit>
#include <QGroupBox>
#include <QToolButton>

#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

void expectShows(const QImage& shot, GPU::FastViewport* v, const HostImage& img, const QString& what)
{
    const ViewCheck c = checkViewport(shot, v, img);
    EXPECT_GT(c.samples, 200) << qPrintable(what);
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(c.meanShot[ch], c.meanImage[ch], 10) << qPrintable(what) << " channel " << ch;
    EXPECT_LT(c.foreign, c.samples / 12 + 1) << qPrintable(what);
    EXPECT_LT(c.badBackground, c.backgroundSamples / 50 + 1) << qPrintable(what);
}

// What the display shows of the view and of the navigator: the image where
// each shown viewport puts it and the ground around it; the zoom box says the
// zoom the current viewport draws at.
void expectViewOnScreen(PluginUI& w, const HostImage& img, const QString& what)
{
    ASSERT_TRUE(settles(w)) << qPrintable(what);
    GPU::FastViewport* current = w.mainView->GetCurrentViewport();
    ASSERT_NE(current, nullptr) << qPrintable(what);
    QDoubleSpinBox* zoomBox = w.mainView->GetLayout()->ZoomBox();
    // The box follows the view after the view's deferred update.
    (void)QTest::qWaitFor([&] { return std::abs(zoomBox->value() - current->GetScale().x * 100) < 0.05; }, 2000);
    EXPECT_NEAR(zoomBox->value(), current->GetScale().x * 100, 0.05) << qPrintable(what);

    GPU::GPUWidget* gpu = w.mainView->GetMultiViewport()->Widget();
    const QImage shot = ScreenShot(gpu, {w.mainView->GetMasterViewport(), w.mainView->GetSlaveViewport(),
                                         w.mainView->GetMultiViewport()->DividerViewport()});
    ASSERT_FALSE(shot.isNull()) << qPrintable(what);
    QImage window = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QPainter p(&window);
    p.drawImage(gpu->mapTo(&w, QPoint()), shot);
    const std::vector<GPU::FastViewport*> views = shownViewports(w);
    EXPECT_FALSE(views.empty()) << qPrintable(what);
    for (GPU::FastViewport* v : views)
        expectShows(shot, v, img, what);
    Veltrin::GPU::GPUWidget* nav = w.mainNavigator->GetGPUWidget();
    ASSERT_TRUE(nav && nav->isVisible()) << qPrintable(what);
    const QImage navShot = ScreenShot(nav, {w.mainNavigator->GetViewport()});
    p.drawImage(nav->mapTo(&w, QPoint()), navShot);
    expectShows(navShot, w.mainNavigator->GetViewport(), img, what + QStringLiteral(" navigator"));
    p.end();
    window.save(shotFolder() + QStringLiteral("/sizes-") + QString(what).replace(QLatin1Char(' '), QLatin1Char('-')) +
                QStringLiteral(".png"));
}

// Marks the options dialog when it shows, so the driver's box closer leaves it to the drive.
struct OptionsAnswer : QObject {
    double scale = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* dialog = qobject_cast<OptionsUI*>(o);
        if (e->type() == QEvent::Show && dialog) {
            dialog->setProperty("drivenByTest", true);
            QTimer::singleShot(0, dialog, [this, dialog] {
                QComboBox* combo = dialog->form().scaleCombo;
                combo->setCurrentIndex(combo->findData(scale));
                QTest::mouseClick(dialog->form().btnOk, Qt::LeftButton);
            });
        }
        return false;
    }
};

// Options -> Interface Scale -> the scale (0 for Auto) -> OK.
void chooseScale(PluginUI& w, double scale)
{
    OptionsAnswer answer;
    answer.scale = scale;
    qApp->installEventFilter(&answer);
    QTest::mouseClick(w.btnOption, Qt::LeftButton);
    qApp->removeEventFilter(&answer);
    QTest::qWait(300);
}

void resizeTo(PluginUI& w, QSize size)
{
    w.resize(size);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.size() == size; }, 5000)) << w.width() << " x " << w.height();
    QTest::qWait(300);
}

double processSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}


// The share of one core the process takes while the event loop runs untouched.
double idleShare(int ms)
{
    QElapsedTimer wall;
    wall.start();
    const double before = processSeconds();
    QTest::qWait(ms);
    return (processSeconds() - before) / (double(wall.elapsed()) * 1e-3);
}

} // namespace

class WindowSizes : public WindowRun {
protected:
    TestWindowManager windowManager;
};

TEST_F(WindowSizes, TheViewShowsTheImageAfterEveryChangeOfItsSize)
{
    const HostImage input = rgba16(320, 240, false);
    Host host(options());
    host.setImage(input);
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        if (windowManager.running()) {
            ASSERT_TRUE(TestWindowManager::frames(w));
        }
        w.activateWindow();
        pickMode(w, 4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w) && idle(w); }, 10000));
        resizeTo(w, QSize(1100, 760));
        w.zoomScaleToOne();
        expectViewOnScreen(w, input, QStringLiteral("opened"));

        resizeTo(w, QSize(1500, 1000));
        expectViewOnScreen(w, input, QStringLiteral("larger"));
        if (windowManager.running()) {
            const QSize before = w.size();
            w.showMaximized();
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMaximized() && w.size() != before; }, 5000));
            QTest::qWait(300);
            expectViewOnScreen(w, input, QStringLiteral("maximised"));
            w.showNormal();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isMaximized(); }, 5000));
        }
        const QSize minimum(700, 500);
        EXPECT_EQ(w.minimumSize(), minimum);
        resizeTo(w, minimum);
        expectViewOnScreen(w, input, QStringLiteral("minimum"));
        resizeTo(w, QSize(1100, 760));

        using Panel = GUI::SplitPanel;
        auto* panel = w.findChild<Panel*>();
        ASSERT_NE(panel, nullptr);
        for (int entry : {Panel::Vertical1, Panel::Horizontal2, Panel::Vertical2, Panel::Tabs}) {
            panel->modeEntry(entry)->click();
            QTest::qWait(300);
            expectViewOnScreen(w, input, QStringLiteral("split %1").arg(entry));
        }

        for (double scale : {2.0, 1.5, 0.0}) {
            chooseScale(w, scale);
            const QString what = QStringLiteral("scale %1").arg(scale > 0 ? int(scale * 100) : 0);
            expectViewOnScreen(w, input, what);
            // Enlarged at this scale: another view size.
            resizeTo(w, w.size() + QSize(120, 80));
            expectViewOnScreen(w, input, what + QStringLiteral(" larger"));
        }
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}

// Nothing to draw, nothing to compute: the window takes (almost) no
// processor time in every mode, once opened and after a run.
TEST_F(WindowSizes, TheWindowRestsWhenIdle)
{
    const HostImage input = rgba16(160, 120, false);
    Host host(options());
    host.setImage(input);
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        if (windowManager.running()) {
            ASSERT_TRUE(TestWindowManager::frames(w));
        }
        resizeTo(w, QSize(1100, 760));
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        std::vector<int> modes = {w.currentMode()};
        for (int mode = 1; mode <= 5; ++mode)
            if (mode != modes.front())
                modes.push_back(mode);
        // Deblur opens on the neural path (its network from the build); it is
        // measured there and again on the classic path.
        struct Step {
            int mode;
            bool classic;
        };
        std::vector<Step> steps;
        for (int mode : modes) {
            steps.push_back({mode, false});
            if (mode == 1)
                steps.push_back({mode, true});
        }
        for (const Step& step : steps) {
            const int mode = step.mode;
            pickMode(w, mode);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000)) << mode;
            if (mode == 1) {
                auto* ai = w.findChild<QGroupBox*>(QStringLiteral("groupAI"));
                ASSERT_NE(ai, nullptr);
                if (ai->isChecked() == step.classic) {
                    ai->setFocus();
                    QTest::keyClick(ai, Qt::Key_Space);
                }
                ASSERT_EQ(ai->isChecked(), !step.classic);
            }
            waitSettled(w, 2000);
            if (::testing::Test::HasFatalFailure())
                return;
            const double opened = idleShare(5000);
            QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.hasFullResult(); }, 30000)) << mode;
            waitSettled(w, 2000);
            if (::testing::Test::HasFatalFailure())
                return;
            const double run = idleShare(5000);
            const std::string name =
                "mode " + std::to_string(mode) + (mode == 1 ? (step.classic ? " classic" : " neural") : "");
            printf("%s: %.1f %% of a core opened, %.1f %% after Run\n", name.c_str(), opened * 100, run * 100);
            EXPECT_LT(opened, 0.05) << name << " opened";
            EXPECT_LT(run, 0.05) << name << " after Run";
        }
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}

// Started at 200 %: the zoom box shows its whole value and the hint area
// under the settings panel shows without scrolling.
TEST_F(WindowSizes, TheWindowStartedAtTwiceTheScaleShowsItsZoomAndHints)
{
    {
        QSettings stored(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VELTRIN"),
                         QStringLiteral("Lumidor"));
        stored.setValue(QStringLiteral("UIScale"), 2.0);
    }
    const HostImage input = rgba16(320, 240, false);
    Host host(options());
    host.setImage(input);
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        if (windowManager.running()) {
            ASSERT_TRUE(TestWindowManager::frames(w));
        }
        EXPECT_DOUBLE_EQ(Style::styleScale(), 2.0);
        pickMode(w, 4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w) && idle(w); }, 10000));
        w.zoomScaleToOne();
        ASSERT_TRUE(settles(w));
        QTest::qWait(700);
        // The zoom boxes of the view and of the navigator show their whole text.
        QDoubleSpinBox* viewZoom = w.mainView->GetLayout()->ZoomBox();
        QComboBox* navigatorZoom = w.mainNavigator->ZoomBox();
        EXPECT_DOUBLE_EQ(viewZoom->value(), 100.0);
        EXPECT_EQ(navigatorZoom->currentText(), QStringLiteral("100%"));
        for (QLineEdit* edit : {viewZoom->findChild<QLineEdit*>(), navigatorZoom->lineEdit()}) {
            ASSERT_NE(edit, nullptr);
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()) + 4, edit->contentsRect().width())
                << qPrintable(edit->text());
        }
        // The hint area lies wholly inside the settings panel's scrolled view.
        auto* hints = w.findChild<QTextEdit*>(QStringLiteral("PLtextInfo"));
        auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        ASSERT_TRUE(hints && scroll);
        EXPECT_TRUE(hints->isVisible());
        const QRect shown = QRect(hints->mapTo(scroll->viewport(), QPoint()), hints->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown))
            << shown.y() << " + " << shown.height() << " in " << scroll->viewport()->height();
        windowShot(w).save(shotFolder() + QStringLiteral("/sizes-started-at-200.png"));
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}
