// The product window's image view as a user sees it: the picture OpenGL
// draws in every mode and interface scale, and the hand and zoom tools
// driven with the mouse.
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

// A host sample (0..32768) as the 8-bit value the view shows.
int shown8(std::uint16_t v) { return int(std::lround(v * 255.0 / 32768.0)); }

struct ViewCheck {
    double meanShot[3] = {0, 0, 0};
    double meanImage[3] = {0, 0, 0};
    double correlation = 0;  // of the shot's green with the image's under it
    int samples = 0;
    int foreign = 0;  // image-area samples in the background colour or black
    int badBackground = 0;  // samples outside the image not in the background colour
    int backgroundSamples = 0;
};

// Compares what viewport v shows in shot (the GPU widget's read-back) with
// the host image under each of its pixels.
ViewCheck checkViewport(const QImage& shot, GPU::FastViewport* v, const HostImage& img, double dx = 0, double dy = 0) {
    ViewCheck c;
    const IRect r = v->ViewportRect();
    const QColor bg = v->BackgroundColor();
    const DPoint p0 = v->ImageToViewport({0, 0});
    const DPoint k = v->GetScale();
    double sxy = 0, sx = 0, sy = 0, sxx = 0, syy = 0;
    for (int y = 2; y < r.height() - 2; y += 3)
        for (int x = 2; x < r.width() - 2; x += 3) {
            const QRgb s = shot.pixel(r.left + x, r.top + y);
            const double ix = (x + 0.5 - p0.x) / k.x + dx, iy = (y + 0.5 - p0.y) / k.y + dy;
            // Pixels on the image's edge mix image and ground.
            const double margin = 1.5 / k.x;
            if (ix < -margin || iy < -margin || ix > img.width + margin || iy > img.height + margin) {
                ++c.backgroundSamples;
                if (std::abs(qRed(s) - bg.red()) > 2 || std::abs(qGreen(s) - bg.green()) > 2 ||
                    std::abs(qBlue(s) - bg.blue()) > 2)
                    ++c.badBackground;
                continue;
            }
            if (ix < margin || iy < margin || ix > img.width - margin || iy > img.height - margin) continue;
            int e[3];
            for (int ch = 0; ch < 3; ++ch) {
                std::uint16_t v16;
                std::memcpy(&v16, img.pixels.data() + img.sampleOffset(int(ix), int(iy), ch), 2);
                e[ch] = shown8(v16);
            }
            const int got[3] = {qRed(s), qGreen(s), qBlue(s)};
            for (int ch = 0; ch < 3; ++ch) c.meanShot[ch] += got[ch], c.meanImage[ch] += e[ch];
            if ((std::abs(got[0] - bg.red()) <= 1 && std::abs(got[1] - bg.green()) <= 1 &&
                 std::abs(got[2] - bg.blue()) <= 1) ||
                (got[0] + got[1] + got[2] == 0))
                ++c.foreign;
            sxy += double(got[1]) * e[1], sx += got[1], sy += e[1], sxx += double(got[1]) * got[1],
                syy += double(e[1]) * e[1];
            ++c.samples;
        }
    if (c.samples > 0) {
        const double n = c.samples;
        for (int ch = 0; ch < 3; ++ch) c.meanShot[ch] /= n, c.meanImage[ch] /= n;
        const double cov = sxy / n - sx / n * sy / n;
        const double vx = sxx / n - sx / n * sx / n, vy = syy / n - sy / n * sy / n;
        c.correlation = vx > 0 && vy > 0 ? cov / std::sqrt(vx * vy) : 0;
    }
    return c;
}

std::vector<GPU::FastViewport*> shownViewports(PluginUI& w) {
    std::vector<GPU::FastViewport*> list;
    for (GPU::FastViewport* v : {w.mainView->GetMasterViewport(), w.mainView->GetSlaveViewport()})
        if (v && v->IsShown() && !v->ViewportRect().isEmpty()) list.push_back(v);
    return list;
}

// The image lies wholly in every shown viewport: each shows its colours where
// it lies and the ground around it; the unfiltered view (the one that follows
// the image pixel by pixel) also shows its pattern in place.
double expectViewShowsTheImage(PluginUI& w, const HostImage& img, const QString& what) {
    GPU::GPUWidget* gpu = w.mainView->GetMultiViewport()->Widget();
    const std::vector<GPU::FastViewport*> views = shownViewports(w);
    EXPECT_FALSE(views.empty()) << qPrintable(what);
    if (views.empty()) return 0;
    const QImage shot = ViewShot(gpu, {w.mainView->GetMasterViewport(), w.mainView->GetSlaveViewport(),
                                       w.mainView->GetMultiViewport()->DividerViewport()});
    EXPECT_FALSE(shot.isNull()) << qPrintable(what);
    if (shot.isNull()) return 0;
    double best = -1;
    for (GPU::FastViewport* v : views) {
        const ViewCheck c = checkViewport(shot, v, img);
        EXPECT_GT(c.samples, 200) << qPrintable(what);
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(c.meanShot[ch], c.meanImage[ch], 10) << qPrintable(what) << ch;
        // The lens filters' markup lines cross the image.
        EXPECT_LT(c.foreign, c.samples / 12) << qPrintable(what);
        EXPECT_EQ(c.badBackground, 0) << qPrintable(what);
        best = std::max(best, c.correlation);
    }
    return best;
}

// Bound, and no preview of a simple filter still to come.
bool settled(PluginUI& w) {
    return ready(w) && (!qobject_cast<F::SimpleFilter*>(w.filterOf(w.currentMode()).get()) || idle(w));
}

class WindowView : public WindowRun {};

}  // namespace

TEST_F(WindowView, TheViewShowsTheImageInEveryModeAndScale) {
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
               Qt::KeyboardModifiers mods = {}) {
    GPU::GPUWidget* gpu = v->Widget();
    const QPoint local = p + QPoint(v->ViewportRect().left, v->ViewportRect().top);
    const QPoint global = gpu->mapToGlobal(local);
    QCursor::setPos(global);
    QMouseEvent e(type, QPointF(local), QPointF(global), button, buttons, mods);
    QApplication::sendEvent(gpu, &e);
}

void clickAt(GPU::FastViewport* v, QPoint p, Qt::KeyboardModifiers mods = {}) {
    sendMouse(v, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, mods);
    sendMouse(v, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, mods);
    sendMouse(v, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, mods);
}

void dragBy(GPU::FastViewport* v, QPoint from, QPoint by) {
    sendMouse(v, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    sendMouse(v, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i) sendMouse(v, QEvent::MouseMove, from + by * i / 4, Qt::NoButton, Qt::LeftButton);
    sendMouse(v, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
}

DPoint imageAt(GPU::FastViewport* v, QPoint p) { return v->ViewportToImage({double(p.x()), double(p.y())}); }

void pickTool(PluginUI& w, const char* button, int id) {
    auto* b = w.toolsFrame()->findChild<QAbstractButton*>(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->isVisible()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_EQ(w.mainView->GetTool(), w.toolTable().at(id).tool) << button;
}

}  // namespace

// The tool buttons beside the view in Motion Blur: the zoom tool zooms one
// step in about the clicked point and, with Alt held, out again; the hand
// drags the image along with the pointer.
TEST_F(WindowView, TheHandPansAndTheZoomToolZoomsAboutTheClickedPoint) {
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
