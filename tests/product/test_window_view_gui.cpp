// The product window's image view as a user sees it: the picture OpenGL
// draws in every mode and interface scale, and the hand and zoom tools
// driven with the mouse.
#include "ViewCheck.h"
#include "WindowDrive.h"

#include "dataview/ZoomLadder.h"
#include "style/StyleServices.h"

#include <QAbstractButton>
#include <QCursor>
#include <QMouseEvent>
#include <QStyle>
#include <QScreen>
#include "gpu/OGLContext.h"

#include <cmath>

namespace {

// The image lies wholly in every shown viewport: each shows its colours where
// it lies and the ground around it; the unfiltered view (the one that follows
// the image pixel by pixel) also shows its pattern in place.
double expectViewShowsTheImage(PluginUI& w, const HostImage& img, const QString& what)
{
    GPU::GPUWidget* gpu = w.mainView->GetMultiViewport()->Widget();
    const std::vector<GPU::FastViewport*> views = shownViewports(w);
    EXPECT_FALSE(views.empty()) << qPrintable(what);
    if (views.empty())
        return 0;
    const QImage shot = ViewShot(gpu, {w.mainView->GetMasterViewport(), w.mainView->GetSlaveViewport(),
                                       w.mainView->GetMultiViewport()->DividerViewport()});
    EXPECT_FALSE(shot.isNull()) << qPrintable(what);
    if (shot.isNull())
        return 0;
    double best = -1;
    for (GPU::FastViewport* v : views) {
        const ViewCheck c = checkViewport(shot, v, img);
        EXPECT_GT(c.samples, 200) << qPrintable(what);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(c.meanShot[ch], c.meanImage[ch], 10) << qPrintable(what) << ch;
        // The lens filters' markup lines cross the image.
        EXPECT_LT(c.foreign, c.samples / 12) << qPrintable(what);
        EXPECT_EQ(c.badBackground, 0) << qPrintable(what);
        best = std::max(best, c.correlation);
    }
    return best;
}

// Bound, and no preview of a simple filter still to come.
bool settled(PluginUI& w)
{
    return ready(w) && (!qobject_cast<F::SimpleFilter*>(w.filterOf(w.currentMode()).get()) || idle(w));
}

} // namespace

class WindowView : public WindowRun {};

TEST_F(WindowView, TheViewShowsTheImageInEveryModeAndScale)
{
    const HostImage input = rgba16(320, 240, false);
    Host host(options());
    host.setImage(input);
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        for (double scale : {1.0, 1.5, 2.0}) {
            Style::applyStyle(Style::createStyle(Style::defaultStyleName()), scale);
            w.resize(int(1100 * scale), int(760 * scale));
            for (int mode = 1; mode <= 5; ++mode) {
                pickMode(w, mode);
                ASSERT_TRUE(QTest::qWaitFor([&] { return settled(w); }, 10000)) << mode;
                w.zoomScaleToOne();
                QTest::qWait(200);
                ASSERT_TRUE(QTest::qWaitFor([&] { return settled(w); }, 10000)) << mode;
                const QString what = QStringLiteral("mode %1 at %2 %").arg(mode).arg(std::lround(scale * 100));
                // The fixed parts of the layout grow with the interface scale.
                EXPECT_EQ(w.toolsPanel->width(), int(31 * scale)) << qPrintable(what);
                EXPECT_EQ(w.frameRight->width(), int(290 * scale)) << qPrintable(what);
                EXPECT_EQ(w.serviceTopPanel->height(),
                          QApplication::style()->pixelMetric(QStyle::PixelMetric(0xF0000013), nullptr, &w))
                    << qPrintable(what);
                EXPECT_EQ(w.serviceTopPanel->height(), int(40 * scale)) << qPrintable(what);
                // The tab shown: the filter's preview (modes 2 to 5) or the
                // image; the other tab of the split: the image pixel for
                // pixel, or the preview.
                const int tab = w.mainView->GetSplitTabbedIndex();
                double best = expectViewShowsTheImage(w, input, what + QStringLiteral(" tab %1").arg(tab));
                w.mainView->SetSplitTabbedIndex(1 - tab, true);
                QTest::qWait(100);
                const QString other = what + QStringLiteral(" tab %1").arg(1 - tab);
                best = std::max(best, expectViewShowsTheImage(w, input, other));
                EXPECT_GT(best, 0.9) << qPrintable(what);
                w.mainView->SetSplitTabbedIndex(tab, true);
            }
        }
        Style::applyStyle(Style::createStyle(Style::defaultStyleName()), 1.0);
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}

namespace {

// A mouse event at point p of viewport v, sent as the window system would.
void sendMouse(GPU::FastViewport* v, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = {})
{
    GPU::GPUWidget* gpu = v->Widget();
    const QPoint local = p + QPoint(v->ViewportRect().left, v->ViewportRect().top);
    const QPoint global = gpu->mapToGlobal(local);
    QCursor::setPos(global);
    QMouseEvent e(type, QPointF(local), QPointF(global), button, buttons, mods);
    QApplication::sendEvent(gpu, &e);
}

void clickAt(GPU::FastViewport* v, QPoint p, Qt::KeyboardModifiers mods = {})
{
    sendMouse(v, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, mods);
    sendMouse(v, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, mods);
    sendMouse(v, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, mods);
}

void dragBy(GPU::FastViewport* v, QPoint from, QPoint by)
{
    sendMouse(v, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    sendMouse(v, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        sendMouse(v, QEvent::MouseMove, from + by * i / 4, Qt::NoButton, Qt::LeftButton);
    sendMouse(v, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
}

DPoint imageAt(GPU::FastViewport* v, QPoint p) { return v->ViewportToImage({double(p.x()), double(p.y())}); }

void pickTool(PluginUI& w, const char* button, int id)
{
    auto* b = w.toolsFrame()->findChild<QAbstractButton*>(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->isVisible()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_EQ(w.mainView->GetTool(), w.toolTable().at(id).tool) << button;
}

} // namespace

// The tool buttons beside the view in Motion Blur: the zoom tool zooms one
// step in about the clicked point and, with Alt held, out again; the hand
// drags the image along with the pointer.
TEST_F(WindowView, TheHandPansAndTheZoomToolZoomsAboutTheClickedPoint)
{
    // Larger than the view at every zoom used: the view never centres it.
    const HostImage input = rgba16(1600, 1200, false);
    Host host(options());
    host.setImage(input);
    Driver driver;
    driver.drive = [&](PluginUI& w) {
        w.resize(1100, 760);
        pickMode(w, 4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000));
        w.zoomScaleToOne();
        QTest::qWait(100);
        GPU::FastViewport* v = w.mainView->GetMasterViewport();
        ASSERT_TRUE(v && v->IsShown());
        const double z0 = w.mainView->GetZoom();
        const QPoint p(v->ViewportRect().width() / 3, v->ViewportRect().height() / 3);
        const DPoint a = imageAt(v, p);

        pickTool(w, "btnZoomTool", kToolZoom);
        clickAt(v, p);
        const double z1 = w.mainView->GetZoom();
        EXPECT_DOUBLE_EQ(z1, DataView::NextZoomStep(z0));
        EXPECT_NEAR(imageAt(v, p).x, a.x, 1.0);
        EXPECT_NEAR(imageAt(v, p).y, a.y, 1.0);

        // The image point grabbed stays under the pointer to the drag's end.
        pickTool(w, "btnHandTool", kToolHand);
        const QPoint by(-60, -40);
        dragBy(v, p, by);
        EXPECT_DOUBLE_EQ(w.mainView->GetZoom(), z1);
        EXPECT_NEAR(imageAt(v, p + by).x, a.x, 1.0);
        EXPECT_NEAR(imageAt(v, p + by).y, a.y, 1.0);

        pickTool(w, "btnZoomTool", kToolZoom);
        const QPoint q = p + by;
        QTest::keyPress(v->Widget(), Qt::Key_Alt, Qt::AltModifier);
        clickAt(v, q, Qt::AltModifier);
        QTest::keyRelease(v->Widget(), Qt::Key_Alt);
        EXPECT_DOUBLE_EQ(w.mainView->GetZoom(), z0);
        EXPECT_NEAR(imageAt(v, q).x, a.x, 1.0);
        EXPECT_NEAR(imageAt(v, q).y, a.y, 1.0);
        // Without Alt the next click zooms in again.
        clickAt(v, q);
        EXPECT_DOUBLE_EQ(w.mainView->GetZoom(), z1);
        QCoreApplication::exit(0);
    };
    driver.install();
    runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
    EXPECT_TRUE(driver.driven);
}
