// The brush tools on a real image window: a drag with the red pen on the
// second viewport paints the stroke map, a drag with the history brush on
// the first paints the unprocessed image back into the result layer; the
// cursors follow the brush settings, and the history action is triggered
// again when the result history restarts without a plane.
#include <gtest/gtest.h>

#include "BrushDocument.h"
#include "dataview/ViewShot.h"
#include "dataview/ImageWindow.h"
#include "dataview/MultiViewport.h"
#include "datastorage/DataPyramid.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"
#include "gpu/GpuTestApp.h"
#include "product/canvas/StrokeTools.h"
#include "product/strokes/MixmapPenEffect.h"

#include <QAction>
#include <QDir>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace StrokeTest;
using Veltrin::DataView::ImageWindow;
using Veltrin::GPU::FastViewport;

namespace {

constexpr ISize kImage{400, 300};

class StrokeToolsGUI : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gpuTestApp(); }
    void SetUp() override
    {
        doc = std::make_unique<BrushDocument>(false, kImage);
        tools = std::make_unique<StrokeTools>(doc->utils.get());
        photo = std::make_unique<DataPyramid>(doc->layer());
        before = std::make_unique<DataPyramid>(doc->source());
        window = std::make_unique<ImageWindow>();
        window->resize(900, 640);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        gpu = window->GetGPUWidget();
        // Two copies, each viewport the whole image: After (the result layer)
        // and, as the product's split view has it, Before (the unprocessed image).
        window->SetSplitMode(3, 0);
        ASSERT_NE(window->GetMasterViewport(), nullptr);
        ASSERT_NE(window->GetSlaveViewport(), nullptr);
        window->GetMasterViewport()->ConnectSource(photo.get(), {0, 0}, GPU::IDK_Base, 1, nullptr, 1.0f);
        window->GetSlaveViewport()->ConnectSource(before.get(), {0, 0}, GPU::IDK_Base, 1, nullptr, 1.0f);
        window->SetImageZoom(1);
        QTest::qWait(20);
        ASSERT_TRUE(window->IsViewportReady());
        doc->utils->resetStrokes(kImage);
        doc->utils->startToolThread();
    }
    void TearDown() override
    {
        window->SetTool(nullptr);
        for (int i = 0; i < 2; ++i)
            for (DataPyramid* p : {photo.get(), before.get()})
                if (FastViewport* v = window->GetViewport(i); v && v->IsConnected(p))
                    v->DisconnectSource(p);
        window.reset();
        tools.reset();
        doc.reset();
    }
    // A left-button drag along the viewport points.
    void drag(FastViewport* v, const std::vector<QPoint>& points)
    {
        send(QEvent::MouseButtonPress, v, points.front(), Qt::LeftButton, Qt::LeftButton);
        for (std::size_t i = 1; i < points.size(); ++i)
            send(QEvent::MouseMove, v, points[i], Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, v, points.back(), Qt::LeftButton, Qt::NoButton);
    }
    void send(QEvent::Type type, FastViewport* v, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const IRect& r = v->ViewportRect();
        const QPoint g = gpu->mapToGlobal(p + QPoint(r.left, r.top));
        QCursor::setPos(g);
        QMouseEvent e(type, QPointF(gpu->mapFromGlobal(g)), QPointF(g), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(gpu, &e);
    }
    static QPoint centre(FastViewport* v) { return QPoint(v->GetSize().width / 2, v->GetSize().height / 2); }
    QPoint imagePoint(FastViewport* v, QPoint p) const
    {
        const DPoint i = v->ViewportToImage({double(p.x()), double(p.y())});
        return QPoint(int(std::floor(i.x)), int(std::floor(i.y)));
    }

    std::unique_ptr<BrushDocument> doc;
    std::unique_ptr<StrokeTools> tools;
    std::unique_ptr<DataPyramid> photo;
    std::unique_ptr<DataPyramid> before;
    std::unique_ptr<ImageWindow> window;
    GPU::GPUWidget* gpu = nullptr;
};

TEST_F(StrokeToolsGUI, RedPenDragPaintsTheStrokeMap)
{
    DataUtils& u = *doc->utils;
    u.redPen.size.value = 12;
    tools->selectTool(kToolRedPen);
    ASSERT_EQ(tools->currentTool(), tools->penTool());
    EXPECT_EQ(tools->penTool()->Size(), 12);
    EXPECT_FALSE(tools->penTool()->innerCircle);
    window->SetTool(tools->currentTool());
    FastViewport* v = window->GetSlaveViewport();
    const QPoint a = centre(v) - QPoint(40, 0), b = a + QPoint(60, 10);
    const int before = u.strokeHistory.count();
    drag(v, {a, a + QPoint(20, 3), a + QPoint(40, 6), b});
    ASSERT_TRUE(waitUntil([&] { return u.strokeHistory.count() == before + 1; }));
    const auto map = read<std::uint8_t>(*u.strokeMap.channel(kChIndexed));
    for (QPoint p : {a, b}) {
        const QPoint i = imagePoint(v, p);
        ASSERT_TRUE(QRect(0, 0, kImage.width, kImage.height).contains(i));
        EXPECT_EQ(map[std::size_t(i.y()) * kImage.width + i.x()], 1) << i.x() << "," << i.y();
    }
    EXPECT_TRUE(u.hasStrokesOf(false));
    EXPECT_EQ(std::count(map.begin(), map.end(), std::uint8_t(3)), 0);
    EXPECT_EQ(u.resultHistory.count(), 0); // the history brush heard nothing
}

TEST_F(StrokeToolsGUI, HistoryBrushDragPaintsTheSourceBack)
{
    DataUtils& u = *doc->utils;
    u.historyBrush.size.value = 40;
    u.historyBrush.hardness.value = 80;
    tools->selectTool(kToolHistoryBrush, doc->ws.get());
    ASSERT_EQ(tools->currentTool(), tools->historyTool());
    EXPECT_EQ(tools->historyTool()->Size(), 40);
    EXPECT_TRUE(tools->historyTool()->innerCircle);
    EXPECT_FLOAT_EQ(tools->historyTool()->innerRatio, 0.8f);
    window->SetTool(tools->currentTool());
    FastViewport* v = window->GetMasterViewport();
    const QPoint a = centre(v) - QPoint(40, 0), b = a + QPoint(80, -20);
    const auto layerAt = [&](QPoint p) {
        const QPoint i = imagePoint(v, p);
        return read<std::uint8_t>(*doc->layer().channel(kChRed))[std::size_t(i.y()) * kImage.width + i.x()];
    };
    const auto sourceAt = [&](QPoint p) {
        const QPoint i = imagePoint(v, p);
        return read<std::uint8_t>(*u.histEffect->source().channel(kChRed))[std::size_t(i.y()) * kImage.width + i.x()];
    };
    ASSERT_NE(layerAt(a), sourceAt(a));
    drag(v, {a, a + QPoint(40, -10), b});
    ASSERT_TRUE(waitUntil([&] { return u.resultHistory.count() == 1; }));
    // Inside the hard core the layer is the source again.
    EXPECT_EQ(layerAt(a), sourceAt(a));
    EXPECT_EQ(layerAt(b), sourceAt(b));
    EXPECT_NE(layerAt(a + QPoint(0, 60)), sourceAt(a + QPoint(0, 60)));
    EXPECT_EQ(u.strokeHistory.count(), 1); // the pens heard nothing
    // The view after the stroke, with the brush cursor, for a look.
    for (ChannelId c : {kChRed, kChGreen, kChBlue})
        photo->setChannelData(*doc->layer().channel(c), c, IRect(0, 0, kImage.width, kImage.height), {0, 0});
    photo->emitUpdated();
    send(QEvent::MouseMove, v, b + QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/product-screens");
    QDir().mkpath(dir);
    // Both panes paint themselves whole into the shot: a pane left out of it
    // would read black.
    FastViewport* pane = window->GetSlaveViewport();
    const QImage shot = ViewShot(gpu, {v, pane, window->GetMultiViewport()->DividerViewport()});
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/history-brush-stroke.png")));
    // The Before pane shows the unprocessed image, the After pane the stroke.
    const auto shown = [&](FastViewport* view, QPoint p) {
        const IRect& r = view->ViewportRect();
        return qRed(shot.pixel(r.left + p.x(), r.top + p.y()));
    };
    const auto sourceRed = read<std::uint8_t>(*doc->source().channel(kChRed));
    int samples = 0, off = 0;
    for (int y = 10; y < pane->GetSize().height - 10; y += 17)
        for (int x = 10; x < pane->GetSize().width - 10; x += 23) {
            const QPoint i = imagePoint(pane, QPoint(x, y));
            if (!QRect(1, 1, kImage.width - 2, kImage.height - 2).contains(i))
                continue;
            ++samples;
            off +=
                std::abs(shown(pane, QPoint(x, y)) - int(sourceRed[std::size_t(i.y()) * kImage.width + i.x()])) > 2;
        }
    EXPECT_GT(samples, 100);
    EXPECT_EQ(off, 0) << "of " << samples << " samples of the Before pane";
    EXPECT_EQ(shown(v, a), sourceAt(a));

    // Settings changed by the window show on the cursor; the cursor's own
    // bound holds for a stored size beyond the control's.
    u.historyBrush.size.value = 5000;
    u.historyBrush.hardness.value = 25;
    tools->refreshCursor();
    EXPECT_EQ(tools->historyTool()->Size(), 5000);
    EXPECT_FLOAT_EQ(tools->historyTool()->innerRatio, 0.25f);
    u.historyBrush.size.value = 9000;
    tools->refreshCursor();
    EXPECT_EQ(tools->historyTool()->Size(), 5000);
}

TEST_F(StrokeToolsGUI, HistoryActionSetsTheToolUpAgain)
{
    QAction action(QStringLiteral("History brush"));
    action.setCheckable(true);
    QSignalSpy triggered(&action, &QAction::triggered);
    tools->setHistoryAction(&action);
    EXPECT_EQ(tools->historyAction(), &action);
    DataUtils& u = *doc->utils;
    // A checked action: an empty restart triggers it (which toggles it, as a
    // click would); an unchecked one and a restart with a plane do not.
    action.setChecked(true);
    u.resetHistory(PixelPlane());
    EXPECT_EQ(triggered.count(), 1);
    u.resetHistory(PixelPlane());
    EXPECT_EQ(triggered.count(), 1);
    action.setChecked(true);
    u.resetHistory(doc->layer());
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(u.resultHistory.count(), 1);
    // The action going first leaves no dangling pointer behind.
    {
        QAction gone;
        gone.setCheckable(true);
        gone.setChecked(true);
        tools->setHistoryAction(&gone);
    }
    EXPECT_EQ(tools->historyAction(), nullptr);
    u.resetHistory(PixelPlane());
}

} // namespace
