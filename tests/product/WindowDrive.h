#pragma once
// Drives the product window as a user would: the stand-in host runs in the
// test's process, its master on a thread of its own, while the real glue
// loop, the product entry and the window run on the main thread.
#include "InProcess.h"
#include "StandinHost.h"

#include "filters/ui/SimpleFilter.h"
#include "filters/ui/ThreadFilterUI.h"
#include "glue/ProductEntry.h"
#include "gui/Param.h"
#include "product/window/PluginUI.h"
#include "style/StyleServices.h"
#include "dataview/ImageWindow.h"
#include "dataview/MultiViewport.h"
#include "dataview/Navigator.h"
#include "../dataview/ViewShot.h"
#include "../kernel/Sandbox.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Veltrin;
using Veltrin::StandinHost::HostImage;
using Veltrin::StandinHost::HostOptions;
using Veltrin::StandinHost::ImageShape;
using Veltrin::StandinHost::Reply;
using Veltrin::StandinHost::makeFilterRecord;
using Veltrin::StandinHost::runInProcess;
using Veltrin::StandinHost::setOnApplication;
using Host = Veltrin::StandinHost::StandinHost;
namespace F = Veltrin::Document::Filters;


// A 16-bit RGB host image with a transparency plane (host samples
// 0..32768): a pattern with edges; with clearQuarter its left quarter is
// transparent, else every pixel is opaque.
inline HostImage rgba16(int w, int h, bool clearQuarter)
{
    HostImage img;
    img.width = w;
    img.height = h;
    img.planes = 4;
    img.bytesPerSample = 2;
    img.pixels.resize(std::size_t(w) * h * img.planes * 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < img.planes; ++c) {
                std::uint16_t v;
                if (c == 3)
                    v = clearQuarter && x < w / 4 ? 0 : 32768;
                else
                    v = std::uint16_t((((x / 7 + y / 5 + c) % 3) * 16000 + x * 37 + y * 11 * (c + 1)) % 32769);
                std::memcpy(img.pixels.data() + img.sampleOffset(x, y, c), &v, 2);
            }
    return img;
}

inline ImageShape shapeOf(const HostImage& img)
{
    ImageShape s;
    s.width = img.width;
    s.height = img.height;
    s.planes = std::int16_t(img.planes);
    s.imageMode = 11;
    s.depth = 16;
    s.transparency = img.planes == 4;
    return s;
}

inline std::int16_t startResult(const Reply& r)
{
    std::int16_t v = 1;
    if (r.payload.size() >= 18)
        std::memcpy(&v, r.payload.data() + 16, 2);
    return v;
}

inline int countOf(const std::vector<std::int32_t>& calls, std::int32_t code)
{
    return int(std::count(calls.begin(), calls.end(), code));
}

// The largest difference between two host images' samples.
inline int maxDifference(const HostImage& a, const HostImage& b)
{
    if (a.pixels.size() != b.pixels.size())
        return 1 << 30;
    int worst = 0;
    for (std::size_t i = 0; i + 1 < a.pixels.size(); i += 2) {
        std::uint16_t x, y;
        std::memcpy(&x, a.pixels.data() + i, 2);
        std::memcpy(&y, b.pixels.data() + i, 2);
        worst = std::max(worst, std::abs(int(x) - int(y)));
    }
    return worst;
}

inline PluginUI* findWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* ui = qobject_cast<PluginUI*>(w))
            return ui;
    return nullptr;
}

// The window has its image and its mode's filter bound.
inline bool ready(PluginUI& w)
{
    return w.workSpaceRef().Document() && w.workSpaceRef().Filter() &&
           w.workSpaceRef().Filter() == w.filterOf(w.currentMode());
}

// Runs drive on the GUI thread once a window exists and when(window) holds;
// boxes the run opens meanwhile are counted and closed.
struct Driver {
    std::function<bool(PluginUI&)> when = ready;
    std::function<void(PluginUI&)> drive;
    int boxes = 0;
    bool driven = false;

    void install()
    {
        setOnApplication([this] {
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    // Two timers: a timer does not fire again while its own
                    // handler runs, and the drive waits inside its handler.
                    auto* boxTimer = new QTimer(qApp);
                    QObject::connect(boxTimer, &QTimer::timeout, qApp, [this] {
                        for (QWidget* top : QApplication::topLevelWidgets()) {
                            auto* box = qobject_cast<QDialog*>(top);
                            if (!box || !box->isVisible())
                                continue;
                            // A dialog the drive answers itself.
                            if (box->property("drivenByTest").toBool())
                                continue;
                            // The neural path's own complaint about the model
                            // the test build lacks is no box of the window's.
                            if (box->windowTitle() != QLatin1String("ERROR"))
                                ++boxes;
                            if (auto* mb = qobject_cast<QMessageBox*>(box))
                                fprintf(stderr, "BOX %s | %s\n", qPrintable(box->windowTitle()),
                                        qPrintable(mb->text()));
                            box->reject();
                        }
                    });
                    boxTimer->start(20);
                    auto* driveTimer = new QTimer(qApp);
                    QObject::connect(driveTimer, &QTimer::timeout, qApp, [this, driveTimer] {
                        PluginUI* w = findWindow();
                        if (driven || !w || !when(*w))
                            return;
                        driven = true;
                        driveTimer->stop();
                        if (drive)
                            drive(*w);
                        // A failed step leaves the window as it is: end the run.
                        if (::testing::Test::HasFailure())
                            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
                    });
                    driveTimer->start(20);
                },
                Qt::QueuedConnection);
        });
    }
    ~Driver() { setOnApplication(nullptr); }
};

// The entry started the neural runtime in this process: it ends before main
// returns, as the real program ends it.
class EndProduct : public ::testing::Environment {
public:
    void TearDown() override { Glue::endProductProcess(); }
};
// Once per program, however many of its files include this.
inline const auto* const endProduct = ::testing::AddGlobalTestEnvironment(new EndProduct);

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("VELTRIN_NO_SYSLOG", "1");
        // The boxes are real, as a user meets them: the driver counts and closes them.
        qputenv("VELTRIN_UNATTENDED", "0");
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
        // Each test's product keeps its settings in this test's folder.
        VeltrinTest::pointUserSettingsAt(dir.path() + "/config");
        qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    }
    HostOptions options() const
    {
        HostOptions o;
        o.workDir = dir.path().toStdString();
        o.inProcess = true;
        o.answerTimeoutMillis = 120000;
        return o;
    }
    // Parameters (the user chose the filter with its window), then Start;
    // the exchange stays open for another Start.
    static std::int16_t startWithWindow(Host& h, const ImageShape& shape)
    {
        h.selector(RPC::M2S_Parameters, makeFilterRecord(shape));
        h.selector(RPC::M2S_Prepare, makeFilterRecord(shape));
        return startResult(h.selector(RPC::M2S_Start, makeFilterRecord(shape)));
    }
    // The tree a window returned, replayed without the window on the same
    // input (Prepare, then Start); Start's result goes to result.
    HostImage replayWithoutWindow(const HostImage& input, const std::string& tree, std::int16_t& result) const
    {
        Host replay(options());
        replay.setImage(input);
        replay.setParametersText(tree);
        runInProcess(replay, [&](Host& h) {
            const ImageShape shape = shapeOf(input);
            h.selector(RPC::M2S_Prepare, makeFilterRecord(shape));
            result = startResult(h.selector(RPC::M2S_Start, makeFilterRecord(shape)));
        });
        return replay.output();
    }

    QTemporaryDir dir;
};

// Picks Motion Blur in the mode combo by keyboard, as a user would.
inline void pickMode(PluginUI& w, int mode)
{
    QComboBox* combo = w.modeCombo;
    combo->setFocus();
    const int target = combo->findData(mode);
    while (combo->currentIndex() < target)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target)
        QTest::keyClick(combo, Qt::Key_Up);
}

inline void setDistance(PluginUI& w, int distance)
{
    auto* param = w.findChild<GUI::Param*>(QStringLiteral("vDistance"));
    ASSERT_NE(param, nullptr);
    QLineEdit* edit = param->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(distance));
    QTest::keyClick(edit, Qt::Key_Return);
}

// No evaluation asked for, handed over or running.
inline bool idle(PluginUI& w)
{
    auto* f = qobject_cast<F::SimpleFilter*>(w.filterOf(w.currentMode()).get());
    return f && !f->EvalScheduled() && !f->IsBusy() &&
           !(f->Flags() & (F::SimpleFilter::JobReady | F::SimpleFilter::JobRunning));
}

// Bound, nothing computing, no box open; then quietMs more for what the
// start of a mode or a result leaves to do later (the view's deferred
// updates, the navigator's late repaints).
inline void waitSettled(PluginUI& w, int quietMs)
{
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto* job = dynamic_cast<F::ThreadFilterUI*>(w.filterOf(w.currentMode()).get());
            return ready(w) && job && !job->IsBusy() && (w.workSpaceRef().BusyState() & 0xC) == 0 &&
                   !QApplication::activeModalWidget();
        },
        30000));
    QTest::qWait(quietMs);
}

// Computes the full result, then presses OK; twice when asked, the second
// press queued while the first one writes.
inline void runAndOk(PluginUI& w, bool twice)
{
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    pickMode(w, 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000));
    QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.hasFullResult(); }, 20000));
    if (twice)
        QMetaObject::invokeMethod(&w, "saveChanges", Qt::QueuedConnection);
    QTest::mouseClick(w.btnOK, Qt::LeftButton);
}

// The window with what OpenGL drew read back into the view's and the
// navigator's places: a widget grab does not see GL. The view repaints only
// what changed, so after a mode switch parts of a split view can still hold
// an older frame.
inline QImage windowShot(PluginUI& w)
{
    QImage shot = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QPainter p(&shot);
    Veltrin::GPU::GPUWidget* view = w.mainView->GetMultiViewport()->Widget();
    p.drawImage(view->mapTo(&w, QPoint()),
                ViewShot(view, {w.mainView->GetMasterViewport(), w.mainView->GetSlaveViewport()}));
    Veltrin::GPU::GPUWidget* nav = w.mainNavigator->GetGPUWidget();
    if (nav && nav->isVisible())
        p.drawImage(nav->mapTo(&w, QPoint()), ViewShot(nav, {w.mainNavigator->GetViewport()}));
    return shot;
}

// A left-button drag over the viewport's points (viewport pixels), as the
// mouse gives it.
inline void drag(PluginUI& w, GPU::FastViewport* v, const std::vector<QPoint>& points)
{
    GPU::GPUWidget* gpu = w.mainView->GetGPUWidget();
    const IRect& r = v->ViewportRect();
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPoint g = gpu->mapToGlobal(p + QPoint(r.left, r.top));
        QCursor::setPos(g);
        QMouseEvent e(type, QPointF(gpu->mapFromGlobal(g)), QPointF(g), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(gpu, &e);
    };
    send(QEvent::MouseButtonPress, points.front(), Qt::LeftButton, Qt::LeftButton);
    for (std::size_t i = 1; i < points.size(); ++i)
        send(QEvent::MouseMove, points[i], Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, Qt::NoButton);
}

// The image pixel under a viewport pixel.
inline QPoint imagePoint(GPU::FastViewport* v, QPoint p)
{
    const DPoint i = v->ViewportToImage({double(p.x()), double(p.y())});
    return QPoint(int(std::floor(i.x)), int(std::floor(i.y)));
}

// The screenshots' folder under the build folder, made when missing.
inline QString shotFolder()
{
    const QString folder = QDir::currentPath() + QStringLiteral("/window-shots");
    QDir().mkpath(folder);
    return folder;
}

// Waits until no run has held the workspace heavily busy (bit 0x8) for
// quietMs: a change of scale resizes the view and starts a run, and while it
// runs the settings panel is disabled (the progress bar follows after a second).
inline bool settles(PluginUI& w, int quietMs = 300)
{
    QElapsedTimer quiet;
    quiet.start();
    return QTest::qWaitFor(
        [&] {
            if (w.workSpaceRef().BusyState() & 0x8)
                quiet.restart();
            return quiet.elapsed() >= quietMs;
        },
        20000);
}

// The disabled controls shown in a column, outermost only, by object name
// (the class name for an unnamed one).
inline QStringList disabledControls(QWidget* column)
{
    QList<QWidget*> widgets = column->findChildren<QWidget*>();
    widgets.prepend(column);
    QStringList out;
    for (QWidget* c : widgets) {
        if (c->isEnabled() || (c != column && !c->isVisibleTo(column)))
            continue;
        if (c != column && !c->parentWidget()->isEnabled())
            continue;
        out << (c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName());
    }
    return out;
}

// Runs shoot at the interface scales 100, 150 and 200 % in a theme (the
// default one unless given), the window sized for each, with the scale's
// percentage for the file names; back at 100 % in the default theme after.
inline void atEachScale(PluginUI& w, const std::function<void(const QString& percent)>& shoot,
                        const QString& theme = Style::defaultStyleName())
{
    for (double scale : {1.0, 1.5, 2.0}) {
        Style::applyStyle(Style::createStyle(theme), scale);
        w.resize(int(1100 * scale), int(760 * scale));
        shoot(QString::number(int(std::lround(scale * 100))));
        if (::testing::Test::HasFatalFailure())
            break;
    }
    Style::applyStyle(Style::createStyle(Style::defaultStyleName()), 1.0);
}
