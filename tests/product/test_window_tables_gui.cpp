// The product window's tables, driven through the stand-in host in this
// process: the title, the alpha lock, the busy lock, the zoom ladder, and the
// screenshots of each mode and of the news popup at each interface scale.
#include "WindowDrive.h"

#include "RPC/RpcMessages.h"

#include "document/DocumentData.h"
#include "document/Layer.h"
#include "document/LayerGroup.h"
#include "gui/PopupDialog.h"
#include "style/StyleServices.h"

#include <QCursor>
#include <QDir>

#include <cmath>

namespace {

// Parameters, then Start with the window, with a record the test may change.
std::int16_t startWith(Host& h, const RPC::FilterRecordMsg& record) {
    h.selector(RPC::M2S_Parameters, record);
    h.selector(RPC::M2S_Prepare, record);
    return startResult(h.selector(RPC::M2S_Start, record));
}

HostImage flatImage(int w, int h, int planes, int bytes) {
    HostImage img;
    img.width = w;
    img.height = h;
    img.planes = planes;
    img.bytesPerSample = bytes;
    img.pixels.assign(std::size_t(w) * h * planes * bytes, 0);
    return img;
}

}  // namespace

TEST_F(WindowRun, TitleNamesTheImagesModelDepthAndSize) {
    struct Case {
        std::int16_t imageMode;
        int planes, bytes;
        const char* part;
    };
    // The host has no 32-bit CMYK or Lab mode.
    const Case cases[] = {
        {1, 1, 1, "(Gray/8, 40x30)"},  {10, 1, 2, "(Gray/16, 40x30)"}, {17, 1, 4, "(Gray/32, 40x30)"},
        {3, 3, 1, "(RGB/8, 40x30)"},   {11, 3, 2, "(RGB/16, 40x30)"},  {16, 3, 4, "(RGB/32, 40x30)"},
        {4, 4, 1, "(CMYK/8, 40x30)"},  {13, 4, 2, "(CMYK/16, 40x30)"},
        {9, 3, 1, "(Lab/8, 40x30)"},   {12, 3, 2, "(Lab/16, 40x30)"},
    };
    for (const Case& c : cases) {
        const HostImage input = flatImage(40, 30, c.planes, c.bytes);
        ImageShape shape;
        shape.width = 40;
        shape.height = 30;
        shape.planes = std::int16_t(c.planes);
        shape.imageMode = c.imageMode;
        shape.depth = c.bytes * 8;
        Host host(options());
        host.setImage(input);
        host.setTitle("flat.tif");
        QString title;
        Driver driver;
        driver.drive = [&](PluginUI& w) {
            title = w.windowTitle();
            QCoreApplication::exit(0);
        };
        driver.install();
        runInProcess(host, [&](Host& h) { startWith(h, makeFilterRecord(shape)); });
        ASSERT_TRUE(driver.driven) << c.part;
        const std::string t = title.toStdString();
        EXPECT_NE(t.find(std::string(" - flat.tif ") + c.part), std::string::npos) << t;
        EXPECT_NE(t.find(" v."), std::string::npos) << t;
        EXPECT_TRUE(title.endsWith(QLatin1String("(No AI)")) || title.endsWith(QLatin1String("(CPU)"))) << t;
    }
}

TEST_F(WindowRun, TheLayersAlphaIsLockedUnlessTransparencyGoesBothWays) {
    struct Case {
        bool in, out, locked;
    };
    const Case cases[] = {{true, true, false}, {true, false, true}, {false, true, true}, {false, false, true}};
    for (const Case& c : cases) {
        const HostImage input = rgba16(40, 30, false);
        ImageShape shape = shapeOf(input);
        RPC::FilterRecordMsg record = makeFilterRecord(shape);
        // The input and output transparency plane counts.
        record.set<std::int16_t>(256 + 2 * 1, c.in ? 1 : 0);
        record.set<std::int16_t>(256 + 2 * 6, c.out ? 1 : 0);
        Host host(options());
        host.setImage(input);
        int locks = -1;
        Driver driver;
        driver.when = [](PluginUI& w) { return w.workSpaceRef().Document() != nullptr; };
        driver.drive = [&](PluginUI& w) {
            const auto& layers = w.workSpaceRef().Document()->RootGroup().Children();
            if (!layers.empty()) locks = int(layers.front()->Locks());
            QCoreApplication::exit(0);
        };
        driver.install();
        runInProcess(host, [&](Host& h) { startWith(h, record); });
        ASSERT_TRUE(driver.driven);
        ASSERT_GE(locks, 0) << "no layer";
        EXPECT_EQ((locks & Document::Layer::LockAlpha) != 0, c.locked) << c.in << c.out;
    }
}

TEST_F(WindowRun, PreviewsNeverLockTheWindowAndARunLocksAllButTheViewAndCancel) {
    const HostImage input = rgba16(2000, 1500, false);
    Host host(options());
    host.setImage(input);
    struct Sample {
        bool locked;
        Qt::CursorShape window, view;
        bool cancel;
    };
    std::vector<Sample> previews, runs;
    Sample after{};
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        std::vector<Sample>* into = &previews;
        auto sample = [&] {
            into->push_back({!w.frameRight->isEnabled(), w.cursor().shape(), w.mainView->cursor().shape(),
                             w.actionSet().cancelAction()->isEnabled()});
        };
        // After the window's own handler: the state it left.
        const auto recorder = QObject::connect(&w.workSpaceRef(), &Document::WorkSpace::WorkSpaceBusyChanged, &w, sample);
        struct Disconnect {
            QMetaObject::Connection c;
            ~Disconnect() { QObject::disconnect(c); }
        } disconnect{recorder};
        pickMode(w, 4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000));
        // At 100 % the previews cover only the part in view.
        w.resize(1100, 760);
        w.zoomScaleToOne();
        setDistance(w, 40);
        ASSERT_TRUE(QTest::qWaitFor([&] { sample(); return idle(w); }, 20000));
        into = &runs;
        EXPECT_FALSE(w.hasFullResult());
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { sample(); return w.hasFullResult(); }, 30000));
        ASSERT_TRUE(QTest::qWaitFor([&] { sample(); return idle(w); }, 30000));
        QTest::qWait(50);
        after = {!w.frameRight->isEnabled(), w.cursor().shape(), w.mainView->cursor().shape(), true};
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    ASSERT_TRUE(driver.driven);
    for (const Sample& s : previews) {
        EXPECT_FALSE(s.locked);
        EXPECT_NE(s.window, Qt::WaitCursor);
    }
    const auto locked = std::find_if(runs.begin(), runs.end(), [](const Sample& s) { return s.locked; });
    ASSERT_NE(locked, runs.end()) << "the run never locked the window; samples: " << runs.size();
    EXPECT_EQ(locked->window, Qt::WaitCursor);
    EXPECT_EQ(locked->view, Qt::ArrowCursor);
    EXPECT_TRUE(locked->cancel);
    EXPECT_FALSE(after.locked);
    EXPECT_NE(after.window, Qt::WaitCursor);
}

TEST_F(WindowRun, ZoomInAndOutStepAlongTheLadder) {
    const HostImage input = rgba16(320, 240, false);
    Host host(options());
    host.setImage(input);
    struct Case {
        double from, in, out;
    };
    const Case cases[] = {{1, 1.25, 0.66},  {0.66, 1, 0.5},  {1.3, 1.5, 1.25},  {0.33, 0.5, 0.25},
                          {2, 3, 1.75},     {32, 64, 16},    {64, 64, 32},      {1.0005, 1.25, 0.66}};
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        w.resize(1100, 760);
        for (const Case& c : cases) {
            w.mainView->SetImageZoom(c.from, false);
            w.zoomIn();
            EXPECT_NEAR(w.mainView->GetZoom(), c.in, 1e-9) << c.from;
            w.mainView->SetImageZoom(c.from, false);
            w.zoomOut();
            EXPECT_NEAR(w.mainView->GetZoom(), c.out, 1e-9) << c.from;
        }
        // Scale to one shows the image at 100 %.
        w.mainView->SetImageZoom(4, false);
        w.zoomScaleToOne();
        EXPECT_NEAR(w.mainView->GetZoom(), 1, 1e-9);
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}

TEST_F(WindowRun, ScreenshotsOfEachModeAndTheNewsAtEachScale) {
    const HostImage input = rgba16(320, 240, false);
    Host host(options());
    host.setImage(input);
    const QString folder = QDir::currentPath() + QStringLiteral("/window-shots");
    QDir().mkpath(folder);
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        for (double scale : {1.0, 1.5, 2.0}) {
            Style::applyStyle(Style::createStyle(Style::defaultStyleName()), scale);
            const QString suffix = QString::number(int(std::lround(scale * 100)));
            w.resize(int(1100 * scale), int(760 * scale));
            for (int mode = 1; mode <= 5; ++mode) {
                pickMode(w, mode);
                ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000)) << mode;
                QTest::qWait(200);
                windowShot(w).save(folder + QStringLiteral("/mode%1-%2.png").arg(mode).arg(suffix));
            }
            w.onNotificationsPressed();
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.newsPopupDialog()->isVisible(); }, 5000));
            QTest::qWait(100);
            w.newsPopupDialog()->grab().save(folder + QStringLiteral("/news-%1.png").arg(suffix));
            w.newsPopupDialog()->hide();
        }
        Style::applyStyle(Style::createStyle(Style::defaultStyleName()), 1.0);
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}

TEST_F(WindowRun, AWriteTheHostRefusesKeepsTheWindowOpenAtCancelled) {
    const HostImage input = rgba16(64, 48, false);
    Host host(options());
    host.setImage(input);
    host.setRefuseWrites(true);
    std::int16_t result = 1;
    bool openAfterOk = false;
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        runAndOk(w, false);
        // The one box about the failed write comes and goes; the window stays.
        ASSERT_TRUE(QTest::qWaitFor([&] { return driver.boxes > 0; }, 10000));
        QTest::qWait(100);
        openAfterOk = w.isVisible();
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { result = startWithWindow(h, shapeOf(input)); });
    ASSERT_TRUE(driver.driven);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(driver.boxes, 1);
    EXPECT_EQ(result, -128);
    EXPECT_GT(countOf(host.callbacks(), RPC::S2M_SetRectData), 0);
    EXPECT_TRUE(host.output().pixels.empty() || host.output().pixels == input.pixels);
}
