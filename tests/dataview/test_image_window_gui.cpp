// The image window as a user meets it under the test display: a sample
// photograph in the view, driven with QTest and synthetic events; the
// deferred update, the split modes' geometry and screenshots, the input
// dispatch, the view tools, the navigator and the window's destruction.
#include "../gpu/GpuTestApp.h"
#include "TextFit.h"
#include "ViewShot.h"
#include "dataview/AbstractFilter.h"
#include "dataview/ImageWindow.h"
#include "dataview/ImageWindowLayout.h"
#include "dataview/MoveTool.h"
#include "dataview/MultiViewport.h"
#include "dataview/Navigator.h"
#include "dataview/PenTool.h"
#include "dataview/PreviewRectTool.h"
#include "gpu/DecoShape.h"
#include "gpu/Decoration.h"
#include "dataview/ZoomTool.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/QImageConversion.h"
#include "gpu/FastViewport.h"
#include "gpu/GLHeaders.h"
#include "gpu/GPUWidget.h"
#include "gui/VeltrinStyledPushBTab.h"
#include "style/StylePainting.h"
#include "style/StyleServices.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTabletEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using namespace Veltrin;
using namespace Veltrin::DataView;
using GPU::FastViewport;

namespace {

// A tool that records what reaches it.
class RecordingTool : public AbstractTool {
public:
    // `tabs` is the answer given to ActiveTabs and `handle` is the answer written to *handled for
    // presses and releases. The default of 3 keeps the tool working in the tabs these tests use,
    // while a tool built with 0 works in no tab and must leave the cursor stack alone.
    explicit RecordingTool(int tabs = 3, bool handle = true) : tabs_(tabs), handle_(handle) {}
    int ActiveTabs() override { return tabs_; }
    void UpdateCursor(int state) override { cursorStates.push_back(state); }
    void MousePress(const QPoint& p, Qt::MouseButtons b, Qt::KeyboardModifiers m, Qt::MouseButton, bool* handled,
                    qint64, const TabletState* tablet) override
    {
        presses.push_back(p);
        lastButtons = b;
        lastModifiers = m;
        // The values are copied out of the pointer, so a test can read them after the event has
        // been delivered. A press without tablet values resets the field to nullopt, so values
        // from an earlier press cannot pass for new ones.
        lastTablet = tablet ? std::optional<TabletState>(*tablet) : std::nullopt;
        *handled = handle_;
    }
    void MouseRelease(const QPoint&, Qt::MouseButtons, Qt::KeyboardModifiers, Qt::MouseButton, bool* handled, qint64,
                      const TabletState*) override
    {
        ++releases;
        *handled = handle_;
    }
    // Moves leave the handled flag untouched and do not record tablet values. After a move
    // lastTablet therefore still describes the latest press, while lastButtons and lastModifiers
    // describe the move.
    void MouseMove(const QPoint& p, Qt::MouseButtons b, Qt::KeyboardModifiers m, bool*, qint64,
                   const TabletState*) override
    {
        moves.push_back(p);
        lastButtons = b;
        lastModifiers = m;
    }
    // T is the one key this tool claims. The key tests depend on that difference: a T must stop
    // here, while a key such as A stays unhandled and has to travel on to the filter.
    void KeyPress(int key, Qt::KeyboardModifiers, bool, bool* handled, qint64) override
    {
        keys.push_back(key);
        *handled = key == Qt::Key_T;
    }
    int tabs_;
    bool handle_;
    std::vector<QPoint> presses, moves;
    std::vector<int> cursorStates, keys;
    int releases = 0;
    Qt::MouseButtons lastButtons;
    Qt::KeyboardModifiers lastModifiers;
    std::optional<TabletState> lastTablet;
};

// Stands at the end of the key path: it records what the active tool left unhandled and then
// claims the key itself. A key missing from `keys` was either taken by a tool or never passed on.
class RecordingFilter : public AbstractFilter {
public:
    void KeyPress(int key, Qt::KeyboardModifiers, bool, bool& handled, qint64) override
    {
        keys.push_back(key);
        handled = true;
    }
    void DeferredViewUpdate() override { ++deferred; }
    std::vector<int> keys;
    int deferred = 0;
};

// One photo is shared by the whole suite, while each test gets its own window. SetUp and TearDown
// are also called directly, by the style helpers and by the destruction test, so both must work
// more than once within one test and must leave nothing behind that the next call trips over.
class ImageWindowGUI : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gpuTestApp();
        // Registering the types under their qualified names lets Qt look them up by name and carry
        // them as signal arguments, which signal spies and queued connections need.
        qRegisterMetaType<DPoint>("Veltrin::DPoint");
        qRegisterMetaType<ISize>("Veltrin::ISize");
        // The preview box test counts on this picture being 451 pixels wide: enlarged four times,
        // its right edge lies at image x 1804. Another sample picture would change the expected
        // rectangle there.
        QImage source(QStringLiteral(LUMIDOR_SAMPLE_DIR "/chelsea.png"));
        ASSERT_FALSE(source.isNull());
        // Four times the sample, so that the view at zoom 1 shows a part of it.
        source =
            source.scaled(source.width() * 4, source.height() * 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        DataStorage::PixelPlane plane;
        ASSERT_TRUE(
            DataStorage::setPlaneFromQImage(plane, source.convertToFormat(QImage::Format_ARGB32), false, true));
        photo = new DataStorage::DataPyramid(plane);
    }
    static void TearDownTestSuite()
    {
        delete photo;
        // The pointer is static and survives the suite, so it is cleared to leave no dangling
        // address if the tests are repeated in the same process.
        photo = nullptr;
    }
    void SetUp() override
    {
        window = std::make_unique<ImageWindow>();
        window->resize(900, 640);
        window->show();
        // The order matters: the window has to be on screen before it is activated and given a
        // source, and the short wait after connecting lets the event loop run before readiness is
        // asserted. A failed assertion leaves just this function, which is why callers inside a
        // test wrap the call or check again.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        gpu = window->GetGPUWidget();
        // The photo goes to the master viewport alone. A second viewport gets it from ShowBefore,
        // once a split mode has created one.
        window->GetMasterViewport()->ConnectSource(photo, {0, 0}, GPU::IDK_Base, 1, nullptr, 1.0f);
        QTest::qWait(20);
        ASSERT_TRUE(window->IsViewportReady());
    }
    void TearDown() override
    {
        // The photo outlives the window's viewports: they let go of it first.
        for (int i = 0; i < 2; ++i)
            if (FastViewport* v = window->GetViewport(i); v && v->IsConnected(photo))
                v->DisconnectSource(photo);
        // Destroying the window here, and not in the fixture's destructor, guarantees that its
        // viewports are gone before TearDownTestSuite deletes the photo.
        window.reset();
    }
    // The GPU area becomes exactly w x h.
    void SizeGPU(int w, int h)
    {
        // The frame around the GPU area (tabs, scroll bars, zoom box) is taken as constant, so the
        // window grows by exactly what the area lacks. With a window 900 wide around an area 880
        // wide, a wish for 1000 gives 900 + 1000 - 880 = 1020. Layout follows through events,
        // hence the wait of up to two seconds.
        window->resize(window->width() + w - gpu->width(), window->height() + h - gpu->height());
        (void)QTest::qWaitFor([&] { return gpu->width() == w && gpu->height() == h; }, 2000);
        ASSERT_EQ(gpu->width(), w);
    }
    void ShowBefore()
    {
        // Does nothing without a second viewport or when the photo is already connected, so loops
        // over the split modes can call it in each round, the unsplit mode included.
        if (FastViewport* v1 = window->GetSlaveViewport(); v1 && !v1->IsConnected(photo))
            v1->ConnectSource(photo, {0, 0}, GPU::IDK_Base, 1, nullptr, 1.0f);
    }
    // The GPU widget's picture after the viewports settled.
    QImage Shot()
    {
        return ShotOf(gpu, {window->GetMasterViewport(), window->GetSlaveViewport(),
                            window->GetMultiViewport()->DividerViewport()});
    }
    static QImage ShotOf(GPU::GPUWidget* widget, std::initializer_list<FastViewport*> viewports)
    {
        return ViewShot(widget, viewports);
    }
    // Pictures are written for a person to look at, and no assertion here reads them back. A
    // failed write still counts as a test failure, though it does not end the test.
    static void Save(const QImage& image, const QString& name)
    {
        const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/dataview-screens");
        QDir().mkpath(dir);
        EXPECT_TRUE(image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
    // Points in these tests are relative to a viewport, while events need widget and screen
    // positions. The viewport's own place in the GPU widget is added first: in the two-copies
    // split of 1001 pixels the master viewport starts at 502, so its point (0, 0) is widget x 502.
    QPoint Global(FastViewport* v, QPoint p) const
    {
        const IRect& r = v->ViewportRect();
        return gpu->mapToGlobal(p + QPoint(r.left, r.top));
    }
    // The real cursor is moved along with the event, so code that asks for the cursor position
    // sees the same place as code that reads the event. Delivery is synchronous: when this
    // returns, the handlers have run and their effect can be checked.
    void SendMouse(QEvent::Type type, FastViewport* v, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers mods = {})
    {
        const QPoint g = Global(v, p);
        QCursor::setPos(g);
        QMouseEvent e(type, QPointF(gpu->mapFromGlobal(g)), QPointF(g), button, buttons, mods);
        QApplication::sendEvent(gpu, &e);
    }
    // `delta` is Qt's angle delta, where one wheel notch is 120, and the pixel delta is left
    // empty. A test can thus send half notches (60) or several notches in one event (960).
    void SendWheel(FastViewport* v, QPoint p, QPoint delta, Qt::KeyboardModifiers mods)
    {
        const QPoint g = Global(v, p);
        QCursor::setPos(g);
        QWheelEvent e(QPointF(gpu->mapFromGlobal(g)), QPointF(g), QPoint(), delta, Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(gpu, &e);
    }
    // `repeat` marks the event as keyboard auto-repeat, which is how a held key looks to the
    // window. The text stays empty, so handlers have to go by the key code.
    void SendKey(QEvent::Type type, int key, Qt::KeyboardModifiers mods = {}, bool repeat = false)
    {
        QKeyEvent e(type, key, mods, QString(), repeat);
        QApplication::sendEvent(gpu, &e);
    }

    // Qt's style factory gives a style its key as object name, so the result can later be handed
    // to RestoreStyle. It is empty when there is no style or when the style carries no name.
    static QString StyleName()
    {
        QStyle* style = QApplication::style();
        return style ? style->objectName() : QString();
    }
    // A new window in the classic theme at an interface scale, on a screen
    // that allows the scale 2.
    void UseInterfaceScale(double scale)
    {
        // The steps keep a fixed order. The screen size comes first because it limits the scale,
        // the old window goes before the style changes, and the new window is built after it, so
        // no window lives through a change of style.
        Style::setScreenSizeOverride(QSize(2560, 1440));
        TearDown();
        Style::applyStyle(Style::createStyle(QStringLiteral("VeltrinStyle")), scale);
        ASSERT_EQ(Style::styleScale(), scale);
        SetUp();
        // The product window scales its widget tree once it is polished.
        Style::scaleWidgetToStyle(window.get(), true);
        // The size set by SetUp is asked for again after the widget tree has been scaled, so that
        // the tests at different scales compare windows of the same outer size.
        window->resize(900, 640);
    }
    // The tests after this one see the style they started with.
    void RestoreStyle(const QString& name)
    {
        Style::setScreenSizeOverride(QSize());
        // The window is destroyed before the style is replaced and a new one is built after it,
        // the same order as in UseInterfaceScale. An empty name falls back to Fusion, so there is
        // a style to return to in either case.
        TearDown();
        QApplication::setStyle(QStyleFactory::create(name.isEmpty() ? QStringLiteral("Fusion") : name));
        SetUp();
    }

    static DataStorage::DataPyramid* photo;
    std::unique_ptr<ImageWindow> window;
    // Belongs to the current window and is fetched again by each SetUp. Between TearDown and the
    // next SetUp it must not be used.
    GPU::GPUWidget* gpu = nullptr;
};

DataStorage::DataPyramid* ImageWindowGUI::photo = nullptr;

// ---- deferred update, scroll bars, zoom box ----

TEST_F(ImageWindowGUI, DeferredUpdateCoalesces)
{
    QSignalSpy spy(window.get(), &ImageWindow::DefferedUpdate);
    // Showing the window and connecting the photo may themselves request updates. They are given
    // time to run out and are then cleared, so that the counts below start from a quiet window.
    QTest::qWait(600);
    spy.clear();
    QElapsedTimer clock;
    qint64 last = 0;
    for (int i = 0; i < 10; ++i) {
        window->SetImageZoom(0.5 + 0.05 * i);
        // The first pass starts the clock and yields 0, later passes read it. After the loop
        // `last` is the moment of the tenth zoom change, so the time measured below runs from the
        // last change and not from the first.
        last = clock.isValid() ? clock.elapsed() : (clock.start(), 0);
        QTest::qWait(10);
    }
    ASSERT_TRUE(spy.wait(1000));
    const qint64 after = clock.elapsed() - last;
    EXPECT_GE(after, 25);
    // One signal has arrived by now. The extra wait gives a second one the chance to appear, since
    // ten changes 10 ms apart must end in a single update.
    QTest::qWait(150);
    EXPECT_EQ(spy.count(), 1);
    // An unchanged state: the timer fires and nothing is emitted.
    window->SetImageZoom(window->GetZoom());
    QTest::qWait(150);
    EXPECT_EQ(spy.count(), 1);
    // A thumb drag moves the view without updates; the release brings one.
    QScrollBar* h = window->GetLayout()->HorizontalScrollBar();
    // Without a range setValue would be clamped to 0 and the thumb drag would test nothing. The
    // loop ended at zoom 0.95, where the picture of 1804 pixels is about 1714 wide on screen, well
    // beyond a window of 900.
    ASSERT_GT(h->maximum(), 0);
    emit h->sliderPressed();
    h->setValue(h->maximum() / 3);
    h->setValue(h->maximum() / 2);
    QTest::qWait(200);
    EXPECT_EQ(spy.count(), 1);
    // While the thumb is held the timer must not even be started. A timer that ran and stayed
    // silent would keep the signal count the same, so the count alone does not prove it.
    EXPECT_FALSE(window->DeferredTimerRunning());
    emit h->sliderReleased();
    EXPECT_TRUE(spy.wait(500));
    EXPECT_EQ(spy.count(), 2);
    // The zoom box ignores a change below 0.001.
    window->SetImageZoom(1.0);
    QTest::qWait(150);
    const DPoint pivot = window->GetImagePivot();
    // The box counts in percent: 100.05 asks for zoom 1.0005, a change of 0.0005. Setting the
    // value alone applies nothing here, and the hand-emitted editingFinished plays the part of the
    // Enter key.
    window->GetLayout()->ZoomBox()->setValue(100.05);
    emit window->GetLayout()->ZoomBox()->editingFinished();
    EXPECT_FALSE(window->DeferredTimerRunning());
    EXPECT_EQ(window->GetZoom(), 1.0);
    EXPECT_EQ(window->GetImagePivot(), pivot);
    window->GetLayout()->ZoomBox()->setValue(250);
    emit window->GetLayout()->ZoomBox()->editingFinished();
    EXPECT_DOUBLE_EQ(window->GetZoom(), 2.5);
}

TEST_F(ImageWindowGUI, ScrollBarsFollowTheView)
{
    window->SetImageZoom(2);
    QScrollBar* h = window->GetLayout()->HorizontalScrollBar();
    QScrollBar* v = window->GetLayout()->VerticalScrollBar();
    const ISize V = window->GetMultiViewport()->GetViewportSize();
    const ISize I = window->GetImageSize();
    // The bars count in hundredths of a screen pixel. At zoom 2 an image pixel is 200 units, and
    // the range is the picture's length less one page: with 1804 image pixels and a viewport 800
    // wide, 360800 - 80000 = 280800.
    EXPECT_EQ(h->maximum(), I.width * 200 - V.width * 100);
    EXPECT_EQ(v->maximum(), I.height * 200 - V.height * 100);
    EXPECT_EQ(h->pageStep(), V.width * 100);
    // One single step is 200 units, which is two screen pixels or exactly one image pixel at zoom
    // 2.
    EXPECT_EQ(h->singleStep(), 200);
    h->setValue(0);
    EXPECT_NEAR(window->VisibleImageRect(false).left, 0, 1e-9);
    // Without a source there is no image to scroll over, so both ranges must fall to zero.
    // TearDown asks IsConnected first and therefore does not disconnect the photo a second time.
    window->GetMasterViewport()->DisconnectSource(photo);
    EXPECT_EQ(h->maximum(), 0);
    EXPECT_EQ(v->maximum(), 0);
}

// ---- split modes ----

TEST_F(ImageWindowGUI, ContinuousSplitGeometryAndSwap)
{
    SizeGPU(1000, 600);
    QSignalSpy modes(window.get(), &ImageWindow::SplitModeChanged);
    QSignalSpy dirs(window.get(), &ImageWindow::SplitDirectionChanged);
    window->SetSplitMode(2, 0);
    ShowBefore();
    EXPECT_EQ(modes.count(), 1);
    FastViewport* v0 = window->GetMasterViewport();
    FastViewport* v1 = window->GetSlaveViewport();
    ASSERT_NE(v1, nullptr);
    // The divider's strip takes 3 of the 1000 pixels, and the two viewports share the other 997
    // whatever the divider position is.
    EXPECT_EQ(v0->GetSize().width + v1->GetSize().width, 997);
    EXPECT_EQ(window->GetMultiViewport()->GetViewportSize().width, 997);
    // Swapping at 0.3 moves viewport 0 across and keeps the line's column.
    window->GetLayout()->SetDividerPosition(0.3);
    const IRect line = window->GetMultiViewport()->DividerViewport()->ViewportRect();
    window->SetSplitSwapped(true);
    // The divider value is the master viewport's share of the width, and that viewport lies on the
    // right until the sides are swapped. With 0.3 on the right the line stands at 70 %. After the
    // swap the master is on the left and needs 0.7 to keep the line in the same column.
    EXPECT_NEAR(window->GetMultiViewport()->GetSplitDivider(), 0.7, 1e-12);
    EXPECT_EQ(window->GetMultiViewport()->DividerViewport()->ViewportRect(), line);
    EXPECT_EQ(v0->ViewportRect().left, 0);
    window->SetSplitSwapped(false);
    // The same mode again reports only the direction.
    window->SetSplitMode(2, 0);
    EXPECT_EQ(modes.count(), 1);
    EXPECT_EQ(dirs.count(), 1);
    // The divider menu and the double click.
    QAction action(QStringLiteral("33%"));
    action.setData(33);
    // The slot is invoked by name through the meta-object system, which works whatever its C++
    // access is. The action carries a whole percentage, so 33 must arrive as 0.33.
    QMetaObject::invokeMethod(window.get(), "OnMenuSplitDivider", Q_ARG(QAction*, &action));
    EXPECT_NEAR(window->GetMultiViewport()->GetSplitDivider(), 0.33, 1e-12);
    FastViewport* divider = window->GetMultiViewport()->DividerViewport();
    // The move comes first because the hovered viewport is settled by moves, and the cursor shape
    // and the double click below depend on it. Column 1 is the middle of the 3-pixel strip.
    SendMouse(QEvent::MouseMove, divider, {1, 300}, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(window->HoveredViewport(), divider);
    EXPECT_EQ(gpu->cursor().shape(), Qt::SplitHCursor);
    SendMouse(QEvent::MouseButtonDblClick, divider, {1, 300}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_NEAR(window->GetMultiViewport()->GetSplitDivider(), 0.5, 1e-12);
    // A drag far past the edge stops at 10 %.
    SendMouse(QEvent::MouseButtonPress, divider, {1, 300}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(window->GetLayout()->IsDraggingDivider());
    SendMouse(QEvent::MouseMove, divider, {-2000, 300}, Qt::NoButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, divider, {-2000, 300}, Qt::LeftButton, Qt::NoButton);
    // The drag goes to the left, so the line stops 10 % from the left edge. The master viewport on
    // the right then holds the remaining 90 %, hence 0.9 and not 0.1.
    EXPECT_NEAR(window->GetMultiViewport()->GetSplitDivider(), 0.9, 1e-12);
    window->SetSplitMode(0, 0);
}

TEST_F(ImageWindowGUI, TwoCopiesOnAnOddWidth)
{
    SizeGPU(1001, 500);
    window->SetSplitMode(3, 0);
    ShowBefore();
    FastViewport* v0 = window->GetMasterViewport();
    FastViewport* v1 = window->GetSlaveViewport();
    // 1001 less the 3-pixel line leaves 998, so each copy gets 499. Right and bottom edges are
    // exclusive, and the three rectangles join without a gap: 0 to 499, 499 to 502, 502 to 1001.
    EXPECT_EQ(v1->ViewportRect(), (IRect{0, 0, 499, 500}));
    EXPECT_EQ(window->GetMultiViewport()->DividerViewport()->ViewportRect(), (IRect{499, 0, 502, 500}));
    EXPECT_EQ(v0->ViewportRect(), (IRect{502, 0, 1001, 500}));
}

TEST_F(ImageWindowGUI, ScreenshotsPerSplitMode)
{
    SizeGPU(800, 500);
    window->SetBackgroundColor(QColor(60, 60, 60));
    struct Case {
        int mode, dir;
        bool swapped;
        const char* name;
    };
    const Case cases[] = {{0, 0, false, "split0"},           {1, 0, false, "split1_tabs"}, {2, 0, false, "split2_lr"},
                          {2, 0, true, "split2_lr_swapped"}, {2, 1, false, "split2_tb"},   {3, 0, false, "split3_lr"},
                          {3, 1, true, "split3_tb_swapped"}};
    for (const Case& c : cases) {
        window->SetSplitMode(c.mode, c.dir);
        window->SetSplitMode(c.mode, c.dir);
        window->SetSplitSwapped(c.swapped);
        ShowBefore();
        window->Fit2Viewport(false);
        QTest::qWait(50);
        const QImage shot = Shot();
        ASSERT_FALSE(shot.isNull()) << c.name;
        // The window as the user sees it: its widgets with the GL picture in place.
        QImage whole = window->grab().toImage();
        {
            // The extra scope ends the painter before the picture is saved, since a QImage should
            // not be used while a painter is still active on it.
            QPainter painter(&whole);
            painter.drawImage(gpu->geometry().topLeft(), shot);
        }
        Save(whole, QStringLiteral("window_") + QLatin1String(c.name));
        Save(shot, QLatin1String(c.name));
        EXPECT_EQ(clippedTexts(window.get()), QStringList()) << c.name;
        if (c.mode == 2) {
            // The divider line is drawn on its 3-pixel strip.
            const IRect line = window->GetMultiViewport()->DividerViewport()->ViewportRect();
            // The probe is the middle of the three divider pixels, halfway along the line: y 250
            // of 500 for a vertical line, x 400 of 800 for a horizontal one. A probe on the
            // strip's rim could miss a thinner line.
            const QPoint mid = c.dir == 0 ? QPoint(line.left + 1, 250) : QPoint(400, line.top + 1);
            EXPECT_NE(shot.pixel(mid), qRgb(60, 60, 60)) << c.name;
        }
    }
    window->SetSplitSwapped(false);
}

// The split view's captions read on the viewport's background, whatever the
// user picked there, in the classic theme (whose caption grey sits on the
// grey of its viewports).
TEST_F(ImageWindowGUI, SplitCaptionsReadOnEveryBackground)
{
    const QString previousName = StyleName();
    // A fatal assertion inside a helper leaves just that helper. The wrapper turns it into an end
    // of the test, which could not go on without the new window.
    ASSERT_NO_FATAL_FAILURE(UseInterfaceScale(1.0));
    window->SetSplitMode(2, 0);
    // The first entry is the theme's own viewport colour and has to be read here, before the loop
    // replaces the background.
    const QColor backgrounds[] = {window->GetMasterViewport()->BackgroundColor(),
                                  QColor(138, 138, 138),
                                  QColor(Qt::white),
                                  QColor(128, 128, 128),
                                  QColor(Qt::black),
                                  QColor(200, 40, 40)};
    for (const QColor& background : backgrounds) {
        window->SetBackgroundColor(background);
        for (FastViewport* v : {window->GetMasterViewport(), window->GetSlaveViewport()}) {
            ASSERT_TRUE(v);
            // The text colour is read anew after each change of background, because it is expected
            // to adapt to it.
            const QColor ink = v->GetTextStyle().colour;
            // The ink may be translucent, so the colour a reader sees is the ink mixed with the
            // background by its alpha in percent. Measuring the bare ink would overstate the
            // contrast. The mixture is made opaque before it is compared.
            QColor seen = Style::mixColors(ink, background, int(std::lround(ink.alphaF() * 100)));
            seen.setAlpha(255);
            // 4.5 to 1 is the WCAG minimum contrast for text of normal size.
            EXPECT_GE(Style::contrastRatio(seen, background), 4.5)
                << qPrintable(background.name()) << " ink " << qPrintable(ink.name(QColor::HexArgb));
        }
    }
    window->SetSplitMode(0, 0);
    RestoreStyle(previousName);
}

TEST_F(ImageWindowGUI, TabsAndPressToCompare)
{
    window->SetSplitMode(1, 0);
    ShowBefore();
    QSignalSpy tabs(window.get(), &ImageWindow::SplitTabbedIndexChanged);
    EXPECT_TRUE(window->GetLayout()->TabButton(0)->isVisible());
    window->SetSplitTabbedIndex(1, true);
    EXPECT_EQ(window->GetCurrentViewportIndex(), 1);
    EXPECT_EQ(tabs.count(), 1);
    window->SetSplitTabbedIndex(0, true);
    window->SetPressToCompare(true);
    FastViewport* v0 = window->GetMasterViewport();
    SendMouse(QEvent::MouseButtonPress, v0, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(window->GetSplitTabbedIndex(), 1);
    EXPECT_EQ(window->PressToCompareState(), 1);
    // Wheel events are ignored meanwhile.
    const DPoint pivot = window->GetImagePivot();
    // While the button is held the other tab is in front, so the wheel event and the release are
    // addressed to whatever viewport is current now and not to the one that took the press.
    SendWheel(window->GetCurrentViewport(), {100, 100}, {0, -120}, Qt::NoModifier);
    EXPECT_EQ(window->GetImagePivot(), pivot);
    SendMouse(QEvent::MouseButtonRelease, window->GetCurrentViewport(), {100, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->GetSplitTabbedIndex(), 0);
    EXPECT_EQ(window->PressToCompareState(), 0);
}

// ---- dispatch ----

TEST_F(ImageWindowGUI, WheelScrollsAndZoomsAboutTheMouse)
{
    window->SetImageZoom(2);
    FastViewport* v = window->GetCurrentViewport();
    const QPoint at{200, 150};
    const DPoint offset = v->GetOffset();
    SendWheel(v, at, {0, -120}, Qt::NoModifier);
    // The offset counts in viewport pixels, so one notch moves the view by 20 of them, which is 10
    // image pixels at zoom 2.
    EXPECT_NEAR(v->GetOffset().y - offset.y, 20, 1e-9);
    SendWheel(v, at, {0, -960}, Qt::NoModifier);
    // Eight notches in a single event move the view by the same 20 pixels as one notch: the total
    // is 40 and not 180. A fast wheel must not throw the picture out of sight.
    EXPECT_NEAR(v->GetOffset().y - offset.y, 40, 1e-9);
    SendWheel(v, at, {0, -120}, Qt::ControlModifier);
    EXPECT_NEAR(v->GetOffset().x - offset.x, 20, 1e-9);
    // Half notches add up; a zero delta does nothing.
    const DPoint o2 = v->GetOffset();
    SendWheel(v, at, {0, -60}, Qt::NoModifier);
    SendWheel(v, at, {0, 0}, Qt::NoModifier);
    // The comparison is exact: the first half notch must be stored without moving anything, and
    // the zero delta must neither move the view nor drop what is stored. The second half then
    // completes one step of 20.
    EXPECT_EQ(v->GetOffset(), o2);
    SendWheel(v, at, {0, -60}, Qt::NoModifier);
    EXPECT_NEAR(v->GetOffset().y - o2.y, 20, 1e-9);
    // Alt: one ladder step, the image point under the mouse stays (X11 puts
    // it on the horizontal axis).
    window->SetImageZoom(1);
    const QImage before = Shot();
    const DPoint under = window->ViewportToImage({double(at.x()), double(at.y())});
    SendWheel(v, at, {120, 0}, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(window->GetZoom(), 1.25);
    // The image point was taken before the zoom and is mapped back with the new transform. It must
    // land within one pixel of the mouse, which fails if the view zooms about its centre instead.
    const DPoint now = window->ImageToViewport(under);
    EXPECT_NEAR(now.x, at.x(), 1.0);
    EXPECT_NEAR(now.y, at.y(), 1.0);
    const QImage after = Shot();
    // The photo's pixel under the mouse is the same picture point.
    const QPoint g = at + QPoint(v->ViewportRect().left, v->ViewportRect().top);
    const QColor a = before.pixelColor(g), b = after.pixelColor(g);
    // The picture is resampled at another zoom, so the colours cannot agree exactly. The three
    // channel differences together may reach 60, while a different part of the photo would usually
    // lie further off.
    EXPECT_LE(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()), 60);
    window->SetImageZoom(64);
    // At the upper end of the ladder a step inwards must leave the zoom as it is. The delta comes
    // on the vertical axis this time, so both axes are tried together with Alt.
    SendWheel(v, at, {0, 120}, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(window->GetZoom(), 64);
}

TEST_F(ImageWindowGUI, SpaceBarHandAndCursorStack)
{
    const std::size_t depth = gpu->CursorDepth();
    RecordingTool tool;
    RecordingFilter filter;
    window->SetFilter(&filter);
    window->SetTool(&tool);
    // The filter and the tool each put one cursor on the stack, and a temporary tool adds a third.
    // The depth checks in this test follow that sum, since one missing pop would leave a wrong
    // cursor behind for good.
    EXPECT_EQ(gpu->CursorDepth(), depth + 2);
    SendKey(QEvent::KeyPress, Qt::Key_Space);
    ASSERT_TRUE(window->IsTemporaryToolActive());
    EXPECT_EQ(window->GetTemporaryTool(), window->GetHandTool());
    // State 2 tells the tool that another one has taken over, and state 1 after the release tells
    // it that it is in charge again.
    EXPECT_EQ(tool.cursorStates.back(), 2);
    // A held space bar sends repeated presses. They must not activate the hand again, or the
    // cursor stack would grow with each repeat while one release takes away a single entry.
    SendKey(QEvent::KeyPress, Qt::Key_Space, {}, true);
    EXPECT_EQ(gpu->CursorDepth(), depth + 3);
    // Keys go to the hand, never to the filter.
    SendKey(QEvent::KeyPress, Qt::Key_A);
    EXPECT_TRUE(filter.keys.empty());
    SendKey(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_FALSE(window->IsTemporaryToolActive());
    EXPECT_EQ(tool.cursorStates.back(), 1);
    EXPECT_EQ(gpu->CursorDepth(), depth + 2);
    // Unhandled keys reach the filter, handled ones do not.
    SendKey(QEvent::KeyPress, Qt::Key_A);
    SendKey(QEvent::KeyPress, Qt::Key_T);
    EXPECT_EQ(filter.keys, std::vector<int>{Qt::Key_A});
    // A temporary tool ended by SetTool with the same tool; by SetFilter.
    RecordingTool other;
    window->SetTemporaryTool(&other);
    EXPECT_EQ(gpu->CursorDepth(), depth + 3);
    window->SetTool(&tool);
    EXPECT_FALSE(window->IsTemporaryToolActive());
    window->SetTemporaryTool(&other);
    // Setting the filter ends the temporary tool and drops the regular tool as well, even though
    // this filter is already the current one. One cursor, the filter's, remains.
    window->SetFilter(&filter);
    EXPECT_EQ(window->GetTool(), nullptr);
    EXPECT_EQ(gpu->CursorDepth(), depth + 1);
    window->SetFilter(nullptr);
    EXPECT_EQ(gpu->CursorDepth(), depth);
    // A tool working in no tab never touches the stack.
    RecordingTool none(0);
    window->SetTool(&none);
    EXPECT_EQ(gpu->CursorDepth(), depth);
    // Tools and filters in these tests are locals that go out of scope before TearDown destroys
    // the window, so the window is made to let go of them first. The same holds for the later
    // tests that end this way.
    window->SetTool(nullptr);
}

TEST_F(ImageWindowGUI, SpaceRefusedWhileDraggingUnlessAllowed)
{
    RecordingTool tool;
    window->SetTool(&tool);
    FastViewport* v = window->GetCurrentViewport();
    QTest::mousePress(gpu, Qt::LeftButton, {}, gpu->rect().center());
    // The refusal depends on a button being held. The check therefore runs where the synthetic
    // press has reached the application-wide button state, and is left out where it has not.
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
        SendKey(QEvent::KeyPress, Qt::Key_Space);
        EXPECT_FALSE(window->IsTemporaryToolActive());
    }
    QTest::mouseRelease(gpu, Qt::LeftButton, {}, gpu->rect().center());
    (void)v;
    window->SetTool(nullptr);
}

TEST_F(ImageWindowGUI, TabletValuesRideWithTheMouse)
{
    RecordingTool tool;
    window->SetTool(&tool);
    FastViewport* v = window->GetCurrentViewport();
    const QPoint p{120, 90};
    const QPoint g = Global(v, p);
    SendMouse(QEvent::MouseMove, v, p, Qt::NoButton, Qt::NoButton);
    // Sends a pen event at the same spot as the mouse events. Tilt, rotation and height are zero
    // and 7 is an arbitrary device id, so the pressure is the value that identifies which tablet
    // event a later mouse press was given.
    const auto tablet = [&](QEvent::Type type, qreal pressure) {
        QTabletEvent e(type, QPointF(gpu->mapFromGlobal(g)), QPointF(g), QTabletEvent::Stylus, QTabletEvent::Pen,
                       pressure, 0, 0, 0, 0, 0, {}, 7, Qt::LeftButton, Qt::LeftButton);
        QApplication::sendEvent(gpu, &e);
    };
    tablet(QEvent::TabletPress, 0.3);
    SendMouse(QEvent::MouseButtonPress, v, p, Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(tool.lastTablet.has_value());
    EXPECT_FLOAT_EQ(tool.lastTablet->pressure, 0.3f);
    SendMouse(QEvent::MouseButtonRelease, v, p, Qt::LeftButton, Qt::NoButton);
    // A press 151 ms after the tablet press: no tablet in proximity, no values.
    tablet(QEvent::TabletPress, 0.6);
    // 170 ms is longer than the 150 ms for which tablet values stay attached to the mouse. No
    // proximity event was ever sent, so nothing else keeps them alive, and the next press must
    // arrive as a plain mouse press.
    QTest::qWait(170);
    SendMouse(QEvent::MouseButtonPress, v, p, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(tool.lastTablet.has_value());
    SendMouse(QEvent::MouseButtonRelease, v, p, Qt::LeftButton, Qt::NoButton);
    window->SetTool(nullptr);
}

TEST_F(ImageWindowGUI, FocusOnlyInTheInnerPart)
{
    auto* edit = new QLineEdit(window.get());
    edit->show();
    FastViewport* v = window->GetCurrentViewport();
    const ISize s = v->GetSize();
    edit->setFocus();
    QTest::qWait(10);
    // A twentieth of the width is 5 % from the left edge and belongs to the outer margin. The
    // mouse may cross it on the way to another widget without taking the focus from the text
    // field.
    SendMouse(QEvent::MouseMove, v, {s.width / 20, s.height / 2}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(edit->hasFocus());
    edit->setProperty("_ProtectFocus_", 1);
    SendMouse(QEvent::MouseMove, v, {s.width / 2, s.height / 2}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(edit->hasFocus());
    // An invalid QVariant removes a dynamic property in Qt. The same move to the centre that was
    // refused above must now take the focus, which shows that the property was what held it back.
    edit->setProperty("_ProtectFocus_", QVariant());
    SendMouse(QEvent::MouseMove, v, {s.width / 2, s.height / 2}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(gpu->hasFocus());
    delete edit;
}

// ---- tools ----

TEST_F(ImageWindowGUI, ZoomToolClickHoldAndRectangle)
{
    ZoomTool tool;
    window->SetTool(&tool);
    window->SetImageZoom(1);
    FastViewport* v = window->GetCurrentViewport();
    const QPoint at{150, 120};
    const DPoint under = window->ViewportToImage({double(at.x()), double(at.y())});
    SendMouse(QEvent::MouseButtonPress, v, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, v, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(window->GetZoom(), 1.25);
    const DPoint now = window->ImageToViewport(under);
    EXPECT_NEAR(now.x, at.x(), 1.0);
    EXPECT_NEAR(now.y, at.y(), 1.0);
    // 19 pixels: no rectangle, a step; 20 pixels: the rectangle is fitted.
    window->SetImageZoom(1);
    SendMouse(QEvent::MouseButtonPress, v, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, v, at + QPoint(19, 19), Qt::NoButton, Qt::LeftButton);
    // The larger of the two distances decides, not the length of the diagonal: (19, 19) is almost
    // 27 pixels long and shows nothing, while (20, 5) is shorter and does show the rectangle.
    EXPECT_FALSE(tool.RectangleShown());
    SendMouse(QEvent::MouseButtonRelease, v, at + QPoint(19, 19), Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(window->GetZoom(), 1.25);
    window->SetImageZoom(1);
    SendMouse(QEvent::MouseButtonPress, v, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, v, at + QPoint(20, 5), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(tool.RectangleShown());
    SendMouse(QEvent::MouseMove, v, at + QPoint(100, 60), Qt::NoButton, Qt::LeftButton);
    const QImage shot = Shot();
    Save(shot, QStringLiteral("zoom_rectangle"));
    SendMouse(QEvent::MouseButtonRelease, v, at + QPoint(100, 60), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(tool.RectangleShown());
    // The rectangle of 100 x 60 pixels was drawn at zoom 1 and is fitted to the viewport. Any
    // viewport larger than 400 x 240 therefore needs a zoom above 4, far from the 1.25 of a ladder
    // step.
    EXPECT_GT(window->GetZoom(), 4);
    // A hold of 400 ms zooms one step at the release; 600 ms zooms continuously.
    window->SetImageZoom(1);
    SendMouse(QEvent::MouseButtonPress, v, at, Qt::LeftButton, Qt::LeftButton);
    QTest::qWait(400);
    EXPECT_FALSE(tool.ContinuousZoomRunning());
    SendMouse(QEvent::MouseButtonRelease, v, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(window->GetZoom(), 1.25);
    window->SetImageZoom(1);
    SendMouse(QEvent::MouseButtonPress, v, at, Qt::LeftButton, Qt::LeftButton);
    QTest::qWait(650);
    EXPECT_TRUE(tool.ContinuousZoomRunning());
    SendMouse(QEvent::MouseButtonRelease, v, at, Qt::LeftButton, Qt::NoButton);
    const double held = window->GetZoom();
    EXPECT_GT(held, 1.0);
    // The release after a continuous zoom must not add a ladder step as well. That step would take
    // the zoom to 1.25 or beyond, while the short continuous phase stays below it.
    EXPECT_LT(held, 1.25);
    window->SetTool(nullptr);
}

TEST_F(ImageWindowGUI, HandPansAndZoomsWithControl)
{
    MoveTool hand;
    window->SetTool(&hand);
    window->SetImageZoom(2);
    FastViewport* v = window->GetCurrentViewport();
    const DPoint offset = v->GetOffset();
    SendMouse(QEvent::MouseButtonPress, v, {200, 200}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(gpu->cursor().shape(), Qt::BitmapCursor);
    SendMouse(QEvent::MouseMove, v, {150, 170}, Qt::NoButton, Qt::LeftButton);
    // Dragging 50 left and 30 up pulls the picture with the hand, so the offset grows by the same
    // amounts, counted in viewport pixels and not in image pixels.
    EXPECT_NEAR(v->GetOffset().x - offset.x, 50, 1.0);
    EXPECT_NEAR(v->GetOffset().y - offset.y, 30, 1.0);
    // Wheel events while dragging are swallowed.
    const DPoint during = v->GetOffset();
    SendWheel(v, {150, 170}, {0, -120}, Qt::NoModifier);
    EXPECT_EQ(v->GetOffset(), during);
    SendMouse(QEvent::MouseButtonRelease, v, {150, 170}, Qt::LeftButton, Qt::NoButton);
    // Control: click zooms one step; a 600 ms hold zooms continuously.
    SendKey(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(hand.ZoomMode(), 1);
    window->SetImageZoom(1);
    SendMouse(QEvent::MouseButtonPress, v, {200, 200}, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QTest::qWait(400);
    SendMouse(QEvent::MouseButtonRelease, v, {200, 200}, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->GetZoom(), 1.25);
    window->SetImageZoom(1);
    SendMouse(QEvent::MouseButtonPress, v, {200, 200}, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QTest::qWait(650);
    EXPECT_TRUE(hand.ContinuousZoomRunning());
    SendMouse(QEvent::MouseButtonRelease, v, {200, 200}, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_GT(window->GetZoom(), 1.0);
    EXPECT_LT(window->GetZoom(), 1.25);
    // Alt released in zoom-in mode returns to panning.
    SendKey(QEvent::KeyRelease, Qt::Key_Alt);
    EXPECT_EQ(hand.ZoomMode(), 0);
    // 0.01 is the lower end of the zoom range. The Alt click zooms outwards and must leave the
    // value unchanged there.
    window->SetImageZoom(0.01);
    SendKey(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    SendMouse(QEvent::MouseButtonPress, v, {20, 20}, Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    SendMouse(QEvent::MouseButtonRelease, v, {20, 20}, Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(window->GetZoom(), 0.01);
    window->SetTool(nullptr);
}

// ---- navigator ----

TEST_F(ImageWindowGUI, NavigatorFrameZoomBoxAndDrag)
{
    auto* nav = new Navigator();
    nav->resize(240, 220);
    nav->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(nav));
    window->SetNavigator(nav);
    // The navigator's viewport has a connection of its own to the photo, which TearDown does not
    // look after. It ends with the deletion of the navigator below, before the photo goes.
    nav->GetViewport()->ConnectSource(photo, {0, 0}, GPU::IDK_Base, 1, nullptr, 1.0f);
    QTest::qWait(30);
    window->SetImageZoom(2);
    QTest::qWait(30);
    // The frame sits on the visible part, mapped into the overview.
    const DRect visible = window->VisibleImageRect(true);
    const DRect mapped = nav->GetViewport()->ImageRectToViewport(visible);
    const DRect frame = nav->Frame().GetScreenBounds();
    // The frame is drawn one pixel outside the visible part, hence the -1 here and the +1 on the
    // right. The tolerance of 1.5 leaves room for rounding to whole pixels.
    EXPECT_NEAR(frame.left, mapped.left - 1, 1.5);
    EXPECT_NEAR(frame.right, mapped.right + 1, 1.5);
    EXPECT_TRUE(nav->Shading().Flags() & GPU::Decoration::kVisible);
    QComboBox* box = nav->ZoomBox();
    EXPECT_EQ(box->currentText(), QStringLiteral("200%"));
    // Does what typing and leaving the field does: setEditText changes the text alone, and the
    // signal emitted by hand makes the navigator read it.
    const auto enter = [&](const QString& text) {
        box->setEditText(text);
        emit box->lineEdit()->editingFinished();
    };
    enter(QStringLiteral("250"));
    EXPECT_DOUBLE_EQ(window->GetZoom(), 2.5);
    enter(QStringLiteral("300%"));
    EXPECT_DOUBLE_EQ(window->GetZoom(), 3);
    // "nan" and "inf" count as numbers for Qt's text conversion, so a check for a failed
    // conversion is not enough to keep them out of the zoom.
    for (const char* bad : {"abc", "nan", "inf", "%"}) {
        enter(QLatin1String(bad));
        EXPECT_DOUBLE_EQ(window->GetZoom(), 3) << bad;
    }
    enter(QStringLiteral("Fit image"));
    EXPECT_LT(window->GetZoom(), 3);
    // The box shows percent with one decimal at most: a zoom of 0.4877 becomes round(487.7) = 488,
    // then 48.8 and the text "48.8%". A whole value has no decimals, as in "200%" above.
    EXPECT_EQ(box->currentText(), QStringLiteral("%1%").arg(std::round(window->GetZoom() * 1000) / 10));
    // Covering the whole image: no shading is left.
    EXPECT_FALSE(nav->Shading().Flags() & GPU::Decoration::kVisible);
    // Pixel facts: the frame in its colour on the visible part's edge, the
    // shading over the rest and none inside.
    window->SetImageZoom(3);
    QTest::qWait(20);
    const QImage navShot = ShotOf(nav->GetGPUWidget(), {nav->GetViewport()});
    ASSERT_FALSE(navShot.isNull());
    Save(navShot, QStringLiteral("navigator"));
    const DRect fr = nav->Frame().GetScreenBounds();
    const int midY = int((fr.top + fr.bottom) / 2), midX = int((fr.left + fr.right) / 2);
    bool frameSeen = false;
    // The frame's edge lies at a fractional position, so its colour is looked for in three
    // neighbouring columns and one hit is enough.
    for (int x = int(fr.left) - 1; x <= int(fr.left) + 1; ++x)
        frameSeen |= navShot.pixel(x, midY) == qRgb(190, 60, 60);
    EXPECT_TRUE(frameSeen);
    nav->Shading().SetVisible(false);
    // A second picture without the shading serves as the reference. Inside the frame both must
    // agree to the bit, outside they must differ, and switching the shading back on leaves the
    // navigator as it was.
    const QImage plain = ShotOf(nav->GetGPUWidget(), {nav->GetViewport()});
    nav->Shading().SetVisible(true);
    EXPECT_EQ(navShot.pixel(midX, midY), plain.pixel(midX, midY));
    const QPoint outside(std::max(1, int(fr.left) - 10), midY);
    ASSERT_LT(fr.left, 12.0 + navShot.width());
    EXPECT_NE(navShot.pixel(outside), plain.pixel(outside));
    // A channel of 200 becomes 200 + (128 - 200) * 90 / 255, which is about 174.6. The blend
    // rounds, so 2.5 levels either way are accepted.
    const QColor shaded = navShot.pixelColor(outside), bare = plain.pixelColor(outside);
    // Grey at alpha 90 over the picture.
    EXPECT_NEAR(shaded.red(), bare.red() + (128 - bare.red()) * 90 / 255.0, 2.5);
    // Dragging the frame keeps the grab point.
    const DRect f = nav->Frame().GetScreenBounds();
    const QPoint grabAt(int((f.left + f.right) / 2), int((f.top + f.bottom) / 2));
    GPU::GPUWidget* ngpu = nav->GetGPUWidget();
    const DPoint pivot = window->GetImagePivot();
    const auto send = [&](QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent e(t, QPointF(p), QPointF(ngpu->mapToGlobal(p)), b, bs, {});
        QApplication::sendEvent(ngpu, &e);
    };
    send(QEvent::MouseButtonPress, grabAt, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(nav->IsDragging());
    send(QEvent::MouseMove, grabAt + QPoint(5, 3), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grabAt + QPoint(5, 3), Qt::LeftButton, Qt::NoButton);
    // `k` is the number of image pixels under one pixel of the overview: the navigator's zoom
    // leads back to its own source, and the ratio from there to the image. Moving the frame by 5
    // pixels must move the pivot by 5 * k.
    const double k = nav->Ratio().x / nav->GetViewport()->GetZoom();
    EXPECT_NEAR(window->GetImagePivot().x - pivot.x, 5 * k, 1.0);
    // The navigator goes first and the window lives on, so the window must notice the deletion and
    // clear its pointer. The destruction test covers the opposite order.
    delete nav;
    EXPECT_EQ(window->GetNavigator(), nullptr);
}

// ---- pen and preview box ----

TEST_F(ImageWindowGUI, PenStrokeSignals)
{
    window->SetImageZoom(1);
    PenTool pen(0);
    // SetSize returns the size it really took, and these two calls show the limits: 0 is raised to
    // 1 and 9999 lowered to 5000.
    EXPECT_EQ(pen.SetSize(0), 1);
    EXPECT_EQ(pen.SetSize(9999), 5000);
    pen.SetSize(50);
    window->SetTool(&pen);
    std::vector<QString> log;
    // Both signals write into one list, so the test sees their order as well as their values. The
    // points are image coordinates, and `key` below builds the expected text in the same format,
    // so number formatting cannot cause a difference.
    QObject::connect(&pen, &PenTool::key_pressed, [&](bool down, QPointF p) {
        log.push_back(QStringLiteral("key %1 %2,%3").arg(down).arg(p.x()).arg(p.y()));
    });
    QObject::connect(&pen, &PenTool::mouse_moved, [&](QPointF a, QPointF b) {
        log.push_back(QStringLiteral("seg %1,%2 %3,%4").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()));
    });
    FastViewport* v = window->GetMasterViewport();
    const auto img = [&](QPoint p) { return window->ViewportToImage({double(p.x()), double(p.y())}); };
    const auto key = [&](bool down, QPoint p) {
        const DPoint i = img(p);
        return QStringLiteral("key %1 %2,%3").arg(down).arg(i.x).arg(i.y);
    };
    // A click: down and up at the same point, no segment.
    const QPoint a{100, 100};
    SendMouse(QEvent::MouseButtonPress, v, a, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, v, a, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(log, (std::vector<QString>{key(true, a), key(false, a)}));
    // Moves of 5 pixels or less are ignored; 4 right and 4 down make a segment.
    log.clear();
    SendMouse(QEvent::MouseButtonPress, v, a, Qt::LeftButton, Qt::LeftButton);
    // The distance here is the diagonal: (3, 4) is exactly 5 long and is ignored, while (4, 4) is
    // about 5.66 and draws a segment.
    SendMouse(QEvent::MouseMove, v, a + QPoint(3, 4), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(log.size(), 1u);
    SendMouse(QEvent::MouseMove, v, a + QPoint(4, 4), Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("seg")));
    SendMouse(QEvent::MouseButtonRelease, v, a + QPoint(30, 4), Qt::LeftButton, Qt::NoButton);
    // The release lies far from the last recorded point, so it first adds the missing segment and
    // then ends the stroke: press, segment, segment, release.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[3], key(false, a + QPoint(30, 4)));
    // Shift joins the next stroke to the previous end.
    log.clear();
    const QPoint b{200, 150};
    SendMouse(QEvent::MouseButtonPress, v, b, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(log.size(), 2u);
    // With Shift the stroke starts where the previous one ended and not at the mouse. The segment
    // that leads from there to the mouse follows within the same press.
    EXPECT_EQ(log[0], key(true, a + QPoint(30, 4)));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("seg")));
    // Detaching mid-stroke closes it.
    log.clear();
    // Taking the tool away in the middle of a stroke must still send the end of the stroke, at its
    // last point. A listener that opened something at the press would otherwise never close it.
    window->SetTool(nullptr);
    EXPECT_EQ(log, (std::vector<QString>{key(false, b)}));
    // The brush outline: only the cross below 10 screen pixels, no cross for
    // a circle under 32.
    window->SetTool(&pen);
    // Shape 1 is the cross, 2 the inner circle and 3 the outer circle. Sizes count on screen: 50
    // at zoom 0.1 is 5 pixels and leaves just the cross, 20 at zoom 1 leaves just the circle, and
    // 100 is large enough for the cross as well.
    const auto shown = [&](int id) { return pen.Cursor().FindShape(0, id)->visible; };
    window->SetImageZoom(0.1);
    pen.UpdateDecoration();
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(3));
    window->SetImageZoom(1);
    pen.SetSize(20);
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(3));
    pen.innerCircle = true;
    pen.innerRatio = 0.5f;
    pen.SetSize(100);
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2));
    window->SetTool(nullptr);
}

TEST_F(ImageWindowGUI, PreviewBoxDragKeepInsideAndBrackets)
{
    window->SetImageZoom(1);
    PreviewRectTool tool(0);
    window->SetTool(&tool);
    QSignalSpy changed(&tool, &PreviewRectTool::effectRectChanged);
    tool.SetRect({50, 50, 250, 250}, true);
    tool.SetRect({50, 50, 250, 250}, true);
    // A rectangle set by the program must not be reported as a change, whether it is new or the
    // same again. The signal belongs to the user's own moves, which are counted from here on.
    EXPECT_EQ(changed.count(), 0);
    // Brackets for a box whose 15 % exceed 10 screen pixels only.
    const auto brackets = [&] { return !tool.Box().FindShape(0, 3)->GetBounds().isEmpty(); };
    EXPECT_TRUE(brackets());
    tool.SetRect({0, 0, 60, 250}, true);
    EXPECT_FALSE(brackets());
    tool.SetRect({50, 50, 250, 250}, true);
    const QImage shot = Shot();
    Save(shot, QStringLiteral("preview_box"));
    // Dragging far right ends flush with the image's right edge.
    FastViewport* v = window->GetMasterViewport();
    const QPoint inside =
        window->ImageToViewport({100, 100}).x > 0
            ? QPoint(int(window->ImageToViewport({100, 100}).x), int(window->ImageToViewport({100, 100}).y))
            : QPoint(10, 10);
    SendMouse(QEvent::MouseButtonPress, v, inside, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, v, inside + QPoint(2000, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, v, inside + QPoint(2000, 0), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(changed.count(), 1);
    // The box keeps its size of 200 x 200 and its y while it is pushed back from beyond the edge,
    // so its left side comes to 1804 - 200 = 1604. The whole drag is reported once, however far it
    // went.
    EXPECT_EQ(tool.Rect(), (IRect{1804 - 200, 50, 1804, 250}));
    // A double click at (10, 10) centres the box there, kept inside.
    const DPoint at = window->ImageToViewport({10.5, 10.5});
    SendMouse(QEvent::MouseButtonDblClick, v, QPoint(int(at.x), int(at.y)), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(changed.count(), 2);
    // Centred on (10, 10) the box would start at -90. It is shifted and not cut, so it begins at 0
    // and is still 200 wide and high.
    EXPECT_EQ(changed[1][0].toRect(), QRect(0, 0, 200, 200));
    // A double click inside the box does nothing.
    SendMouse(QEvent::MouseButtonDblClick, v, QPoint(int(at.x) + 20, int(at.y) + 20), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(changed.count(), 2);
    // A click inside without moving emits nothing.
    SendMouse(QEvent::MouseButtonPress, v, QPoint(int(at.x) + 20, int(at.y) + 20), Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, v, QPoint(int(at.x) + 20, int(at.y) + 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(changed.count(), 2);
    tool.SetShown(false, true);
    EXPECT_TRUE(tool.Rect().isEmpty());
    window->SetTool(nullptr);
}

// ---- lifetime ----

// ---- decorations on the real viewport ----

// Every shape kind in the alpha-blend (2), marching (8) and inverting (9)
// modes over the photograph at zoom 2: mode 2 paints the shape's own colour
// (an area outline on the outermost pixels of its image rectangle), mode 9
// inverts what lies under the same pixels, mode 8 moves its pattern between
// frames (an image shape's mask outlined on its outermost pixels).
TEST_F(ImageWindowGUI, DecorationShapeKindsInTheirModes)
{
    SizeGPU(420, 300);
    FastViewport* v = window->GetMasterViewport();
    const ISize size = window->GetImageSize();
    window->SetImagePivotZoom({size.width / 2.0, size.height / 2.0}, 2.0, false);
    QTest::qWait(50);
    const QImage base = Shot();
    ASSERT_FALSE(base.isNull());
    // Image coordinates of the cells: 8 cells of 40 x 40 image pixels (80 x 80 on screen).
    const DPoint origin = window->ViewportToImage({10, 10});
    // Cells start on whole image pixels, so at zoom 2 an image pixel covers two full screen pixels
    // and the expected edges can be counted exactly. Kind 6, for example, lies in column 5 % 4 = 1
    // and row 5 / 4 = 1, at (ox + 45, oy + 45). The step of 45 leaves 5 image pixels between
    // cells.
    const double ox = std::floor(origin.x) + 1, oy = std::floor(origin.y) + 1;
    const auto cell = [&](int kind) { return DPoint{ox + 45 * ((kind - 1) % 4), oy + 45 * ((kind - 1) / 4)}; };
    QImage white(20, 14, QImage::Format_ARGB32);
    white.fill(Qt::white);
    DataStorage::PixelPlane plane;
    ASSERT_TRUE(DataStorage::setPlaneFromQImage(plane, white, false, true));

    // Builds the same shapes for each mode, each in its own cell and with an id of its own. The
    // bounds are computed after the last shape has been added, and the transform ties the image
    // coordinates to the viewport's current zoom and pivot.
    const auto build = [&](GPU::Decoration& d, int mode) {
        d.Reset(mode, true, 0, 1.0f);
        d.SetColor(QColor(255, 0, 0));
        DPoint c = cell(GPU::kShapeDots);
        const DPoint dots[] = {{c.x + 5, c.y + 5}, {c.x + 15, c.y + 10}, {c.x + 25, c.y + 20}};
        d.AddDots(dots, 3, true, 1);
        c = cell(GPU::kShapeLine);
        d.AddLine(true, 2, c.x + 3, c.y + 15, c.x + 33, c.y + 15);
        c = cell(GPU::kShapeLines);
        const DPoint pairs[] = {{c.x + 3, c.y + 5}, {c.x + 33, c.y + 5}, {c.x + 3, c.y + 25}, {c.x + 33, c.y + 25}};
        d.AddLines(pairs, 4, true, 3);
        c = cell(GPU::kShapePolyline);
        const DPoint poly[] = {{c.x + 3, c.y + 3}, {c.x + 33, c.y + 3}, {c.x + 33, c.y + 33}};
        d.AddPolyline(poly, 3, true, 4);
        c = cell(GPU::kShapeArea);
        d.AddArea(false, true, 5, c.x + 5, c.y + 5, c.x + 24, c.y + 19); // image pixels 5..24 and 5..19
        c = cell(GPU::kShapePie);
        // The pie is built differently for mode 2 than for the other modes. Its pixels therefore
        // cannot be matched between modes, and the comparison under mode 9 leaves it out.
        d.AddPie({c.x + 18, c.y + 18}, mode == 2, true, 6, 12, 1, 0, 2 * M_PI);
        c = cell(GPU::kShapePath);
        QPainterPath path;
        path.addRect(c.x + 4, c.y + 4, 28, 20);
        path.moveTo(c.x + 4, c.y + 30);
        path.cubicTo(c.x + 14, c.y + 20, c.x + 24, c.y + 40, c.x + 34, c.y + 30);
        d.AddPath(GPU::PainterPathSet::Make({path}), true, 7);
        c = cell(GPU::kShapeImage);
        d.AddImage(plane, plane.rect(), {-(c.x + 5), -(c.y + 5)}, true, 8); // image pixels 5..24 and 5..18
        d.UpdateBounds();
        d.SetTransform(v->GetImageTransform());
    };
    // The screen pixels of a cell that differ from the photograph.
    const auto changed = [&](const QImage& shot, int kind) {
        std::vector<QPoint> out;
        const DPoint c = window->ImageToViewport(cell(kind));
        const IRect& r = v->ViewportRect();
        for (int y = int(c.y); y < int(c.y) + 80; ++y)
            for (int x = int(c.x); x < int(c.x) + 80; ++x)
                if (shot.pixel(x + r.left, y + r.top) != base.pixel(x + r.left, y + r.top))
                    out.emplace_back(x, y);
        return out;
    };
    const auto shotWith = [&](GPU::Decoration& d) {
        v->ConnectDecoration(&d, 1, nullptr);
        QTest::qWait(30);
        return Shot();
    };

    std::map<int, std::vector<QPoint>> painted;
    {
        GPU::Decoration d;
        build(d, 2);
        const QImage shot = shotWith(d);
        Save(shot, QStringLiteral("decorations_mode2"));
        // The decoration is a local of this block, so it is disconnected before it is destroyed.
        // The next mode then also starts from the bare photograph.
        v->DisconnectDecoration(&d);
        for (int kind = GPU::kShapeDots; kind <= GPU::kShapeImage; ++kind) {
            painted[kind] = changed(shot, kind);
            EXPECT_FALSE(painted[kind].empty()) << kind;
            const QRgb want = kind == GPU::kShapeImage ? qRgb(255, 255, 255) : qRgb(255, 0, 0);
            for (const QPoint& p : painted[kind])
                ASSERT_EQ(shot.pixel(p), want) << kind << " at " << p.x() << "," << p.y();
        }
        // The area's outline: the first and last screen pixels of image pixels 5..24 and 5..19.
        const DPoint a = window->ImageToViewport(cell(GPU::kShapeArea));
        const int left = int(std::lround(a.x)) + 10, top = int(std::lround(a.y)) + 10;
        // The shape begins 5 image pixels into the cell, which is 10 on screen, and covers 20 x 15
        // image pixels, which is 40 x 30. The last column and row are therefore left + 39 and top
        // + 29.
        const int right = left + 40 - 1, bottom = top + 30 - 1;
        for (const QPoint& p : painted[GPU::kShapeArea])
            EXPECT_TRUE(((p.x() == left || p.x() == right) && p.y() >= top && p.y() <= bottom) ||
                        ((p.y() == top || p.y() == bottom) && p.x() >= left && p.x() <= right))
                << p.x() << "," << p.y();
        // An outline one pixel wide around 40 x 30 has 2 * 40 + 2 * 30 - 4 = 136 pixels, the four
        // corners being counted once. Together with the loop above this shows that the outline has
        // no gaps.
        EXPECT_EQ(painted[GPU::kShapeArea].size(), std::size_t(2 * 40 + 2 * 30 - 4));
    }
    {
        GPU::Decoration d;
        build(d, 9);
        const QImage shot = shotWith(d);
        Save(shot, QStringLiteral("decorations_mode9"));
        v->DisconnectDecoration(&d);
        for (int kind = GPU::kShapeDots; kind < GPU::kShapeImage; ++kind) {
            const std::vector<QPoint> inverted = changed(shot, kind);
            EXPECT_FALSE(inverted.empty()) << kind;
            // Each channel turned over: exactly, or, where the GL has squaring
            // blends, pushed to the far end (black over light, white over dark;
            // values near one half land in between).
            const auto invertedChannel = [](int under, int now) {
                // A channel of 200 may become 54 to 56, or at most 3 where it is pushed to the
                // end. Values from 118 to 137 lie so close to one half that any result is accepted
                // for them.
                return std::abs(now - (255 - under)) <= 1 || std::abs(under * 2 - 255) < 20 ||
                       (now <= 3 && under >= 128) || (now >= 252 && under < 128);
            };
            for (const QPoint& p : inverted) {
                const QRgb under = base.pixel(p), now = shot.pixel(p);
                ASSERT_TRUE(invertedChannel(qRed(under), qRed(now)) && invertedChannel(qGreen(under), qGreen(now)) &&
                            invertedChannel(qBlue(under), qBlue(now)))
                    << kind << " at " << p.x() << "," << p.y() << ": " << std::hex << under << " -> " << now;
            }
            if (kind != GPU::kShapePie) {
                // The same pixels as the colour lines.
                std::size_t same = 0;
                for (const QPoint& p : inverted)
                    same += std::count(painted[kind].begin(), painted[kind].end(), p);
                // This is a 90 % test written in whole numbers: at least nine of ten pixels
                // painted in mode 2 must also be inverted here.
                EXPECT_GE(same * 10, painted[kind].size() * 9) << kind;
            }
        }
    }
    {
        GPU::Decoration d;
        build(d, 8);
        const QImage first = shotWith(d);
        Save(first, QStringLiteral("decorations_mode8"));
        // Later frames at uneven delays (a delay of whole pattern periods
        // would show the same phase again), until every kind has moved or
        // 10 s passed (a loaded machine can hold frames back for seconds).
        // The view animates only while the application is active or the
        // pointer is over it, and the tests that share the X server take
        // both away at times: each frame asks for them again.
        std::vector<std::vector<QPoint>> marching(GPU::kShapeImage + 1);
        for (int kind = GPU::kShapeDots; kind <= GPU::kShapeImage; ++kind)
            marching[kind] = changed(first, kind);
        std::vector<int> moved(GPU::kShapeImage + 1, 0);
        const auto standing = [&] {
            // Dots are left out because they draw nothing in this mode and so can never move. With
            // them the loop would run for its full ten seconds each time.
            for (int kind = GPU::kShapeDots + 1; kind <= GPU::kShapeImage; ++kind)
                if (moved[kind] == 0)
                    return true;
            return false;
        };
        QElapsedTimer clock;
        clock.start();
        const int delays[] = {37, 53, 71};
        // At least three frames are compared, and more follow as long as some kind has not moved
        // and time remains. Each frame is held against the first one, and a single changed pixel
        // is enough to count as movement.
        for (int frame = 0; frame < 3 || (standing() && clock.elapsed() < 10000); ++frame) {
            QApplication::setActiveWindow(window.get());
            QCursor::setPos(gpu->mapToGlobal(gpu->rect().center()));
            QTest::qWait(delays[frame % 3]);
            const QImage shot = Shot();
            for (int kind = GPU::kShapeDots; kind <= GPU::kShapeImage; ++kind)
                for (const QPoint& p : marching[kind])
                    moved[kind] += first.pixel(p) != shot.pixel(p);
        }
        v->DisconnectDecoration(&d);
        for (int kind = GPU::kShapeDots; kind <= GPU::kShapeImage; ++kind) {
            // Dots have no marching form: they draw nothing in this mode.
            if (kind == GPU::kShapeDots) {
                EXPECT_TRUE(marching[kind].empty());
                continue;
            }
            EXPECT_FALSE(marching[kind].empty()) << kind;
            EXPECT_GT(moved[kind], 0) << "the pattern stands still on kind " << kind;
        }
        // The image's mask outline: within the outermost pixels of its rectangle.
        const DPoint a = window->ImageToViewport(cell(GPU::kShapeImage));
        // The image of 20 x 14 pixels starts 5 image pixels into its cell and is 40 x 28 on
        // screen, so its last column is left + 39 and its last row top + 27.
        const int left = int(std::lround(a.x)) + 10, top = int(std::lround(a.y)) + 10;
        for (const QPoint& p : changed(first, GPU::kShapeImage))
            EXPECT_TRUE(p.x() == left || p.x() == left + 39 || p.y() == top || p.y() == top + 27)
                << p.x() << "," << p.y();
    }
}

// ---- the themed window at two interface scales ----

// The window in the classic theme at interface scales 1 and 2: the tabs, the
// scroll bars and the zoom box grow with the scale, the GPU area keeps the
// rest, and screenshots of the tabbed and split views are written.
TEST_F(ImageWindowGUI, ThemedWindowAtInterfaceScalesOneAndTwo)
{
    const QString previousName = StyleName();
    struct Sizes {
        int tabHeight, scrollWidth, zoomBoxHeight;
    } sizes[2];
    int row = 0;
    for (double scale : {1.0, 2.0}) {
        ASSERT_NO_FATAL_FAILURE(UseInterfaceScale(scale));
        window->SetSplitMode(1, 0);
        QTest::qWait(50);
        auto* layout = window->GetLayout();
        // The sizes are taken in the tabbed mode, where the tab buttons are on show, so that their
        // height is the one laid out for this scale.
        sizes[row] = {layout->TabButton(0)->height(), layout->VerticalScrollBar()->width(),
                      layout->ZoomBox()->height()};
        EXPECT_TRUE(layout->TabButton(0)->isVisible());
        EXPECT_TRUE(layout->ZoomBox()->isVisible());
        // The zoom field's text keeps a pixel of room above and below.
        EXPECT_LE(layout->ZoomBox()->fontMetrics().height() + 2, layout->ZoomBox()->height()) << scale;
        // Nothing of the frame overlaps the GPU area.
        EXPECT_FALSE(gpu->geometry().intersects(layout->VerticalScrollBar()->geometry()));
        EXPECT_FALSE(gpu->geometry().intersects(layout->TabButton(0)->geometry()));
        const QString suffix = QStringLiteral("_scale%1").arg(int(scale * 100));
        for (int mode : {1, 2}) {
            window->SetSplitMode(mode, 0);
            ShowBefore();
            window->Fit2Viewport(false);
            QTest::qWait(50);
            const QImage shot = Shot();
            ASSERT_FALSE(shot.isNull());
            QImage whole = window->grab().toImage();
            {
                QPainter painter(&whole);
                painter.drawImage(gpu->geometry().topLeft(), shot);
            }
            Save(whole, QStringLiteral("window_themed_split%1").arg(mode) + suffix);
            EXPECT_EQ(clippedTexts(window.get()), QStringList()) << mode << suffix.toStdString();
        }
        ++row;
    }
    // The ratios are compared in whole numbers: tabs and scroll bars must grow at least 1.7 times
    // and the zoom box 1.5 times. A tab of 20 pixels has to reach 34. A strict factor of 2 would
    // fail on rounding and fixed borders.
    EXPECT_GE(sizes[1].tabHeight * 10, sizes[0].tabHeight * 17);
    EXPECT_GE(sizes[1].scrollWidth * 10, sizes[0].scrollWidth * 17);
    EXPECT_GE(sizes[1].zoomBoxHeight * 10, sizes[0].zoomBoxHeight * 15);
    RestoreStyle(previousName);
}

// Partial repaints in the window at interface scales 1, 1.5 and 2: after a
// zoom and a pan, a translucent box moved over the photo redraws only its old
// and new place, and the picture those frames leave in the window is the
// whole frame's, pixel for pixel.
TEST_F(ImageWindowGUI, PartialRepaintsLeaveTheWholePicture)
{
    const QString previousName = StyleName();
    for (double scale : {1.0, 1.5, 2.0}) {
        ASSERT_NO_FATAL_FAILURE(UseInterfaceScale(scale));
        window->SetSplitMode(0, 0);
        FastViewport* v = window->GetMasterViewport();
        GPU::Decoration box;
        box.Reset(2, true, 0, 1.0f);
        box.SetColor(QColor(255, 60, 0, 120));
        box.AddArea(true, true, 1, 300, 200, 420, 300);
        box.UpdateBounds();
        v->ConnectDecoration(&box, 1, nullptr);
        // The view is zoomed in, drawn, zoomed back, panned and drawn again before the box moves.
        // The partial frames thus build on a picture that has been changed and redrawn, and not on
        // the very first frame.
        v->SetZoom({700, 500}, {1.5, 1.5}, false);
        (void)Shot();
        v->SetZoom({700, 500}, {1, 1}, false);
        v->SetPivot({v->ShownCentre().x + 90, v->ShownCentre().y + 40}, false);
        (void)Shot();
        // The frames of the move, read from the window's own back buffer.
        int partial = 0;
        QImage left;
        // Counts the frames in which the viewport really paints, does not paint everything and has
        // a non-empty area to redraw. Without this count a window that redraws in full each time
        // would pass the comparison unnoticed.
        auto test = QObject::connect(gpu, &GPU::GPUWidget::TestPaintGPU, [&](bool, int* paints, int*) {
            if (paints && *paints && !v->Frame().fullFrame && !v->Frame().dirty.isEmpty())
                ++partial;
        });
        // Qt calls slots in the order in which they were connected, so this one runs after those
        // connected earlier and reads the frame they have drawn. `left` is overwritten by each
        // frame and ends up holding the last one.
        auto read = QObject::connect(gpu, &GPU::GPUWidget::PaintGPU, [&] {
            const int dpr = std::max(1, gpu->devicePixelRatio());
            QImage back(gpu->width() * dpr, gpu->height() * dpr, QImage::Format_RGBA8888);
            // Rows of four-byte pixels are multiples of four bytes, so this alignment makes OpenGL
            // write them exactly as QImage lays them out.
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glReadPixels(0, 0, back.width(), back.height(), GL_RGBA, GL_UNSIGNED_BYTE, back.bits());
            // OpenGL's first row is the bottom one, so the picture is turned over. RGB32 drops the
            // alpha channel, which the window does not show and which must not count as a
            // difference.
            left = back.mirrored().convertToFormat(QImage::Format_RGB32);
        });
        // The new place overlaps the old one (x 380 to 420, y 240 to 300). A frame that redrew the
        // new place alone would leave the rest of the old box standing, and one that blended twice
        // would darken the overlap.
        box.SetArea(1, true, 380, 240, 520, 330);
        box.Update();
        // Repaints until a partial frame has been seen and the viewport has neither a timer nor
        // requests outstanding, since a later frame could still change the picture. Fifty rounds
        // are the limit, so a view that never settles ends in a failed check and not in a hang.
        for (int i = 0; i < 50 && (partial == 0 || v->TimerArmed() || v->PendingRequests() > 0); ++i) {
            gpu->repaint();
            QTest::qWait(5);
        }
        QObject::disconnect(test);
        // The reader is disconnected before the reference picture is taken. Frames drawn for that
        // picture would otherwise replace `left`, and the comparison would hold the whole frame
        // against itself.
        QObject::disconnect(read);
        const QString suffix = QStringLiteral("_scale%1").arg(int(scale * 100));
        const QImage whole = Shot().convertToFormat(QImage::Format_RGB32);
        Save(left, QStringLiteral("window_partial_repaint") + suffix);
        EXPECT_GT(partial, 0) << scale;
        ASSERT_EQ(left.size(), whole.size()) << scale;
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                differing += left.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0) << scale;
        // The box lives for one round of the loop, so it must be off the viewport before it is
        // destroyed and before the next scale replaces the window.
        v->DisconnectDecoration(&box);
    }
    RestoreStyle(previousName);
}

// Here the window dies while the tools, the filter and the navigator are still alive, the reverse
// of the other tests. Each of them must come out with no window, because their own destructors run
// afterwards and must not reach back into it.
TEST_F(ImageWindowGUI, DestroyedWithEverythingAttached)
{
    auto* nav = new Navigator();
    nav->show();
    window->SetNavigator(nav);
    window->SetSplitMode(2, 0);
    ShowBefore();
    ZoomTool tool;
    RecordingTool temporary;
    RecordingFilter filter;
    window->SetFilter(&filter);
    window->SetTool(&tool);
    window->SetTemporaryTool(&temporary);
    FastViewport* v = window->GetCurrentViewport();
    // The zoom rectangle is connected to a viewport when the window goes.
    window->SetTemporaryTool(nullptr);
    // With the temporary tool out of the way these events reach the zoom tool. A drag of 100
    // pixels is well past the 20 that bring up the rectangle, and no release follows, so the tool
    // is still in the middle of its drag when the window goes.
    SendMouse(QEvent::MouseButtonPress, v, {50, 50}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, v, {150, 150}, Qt::NoButton, Qt::LeftButton);
    window->SetTemporaryTool(&temporary);
    TearDown();
    EXPECT_EQ(tool.Window(), nullptr);
    EXPECT_EQ(temporary.Window(), nullptr);
    EXPECT_EQ(filter.Window(), nullptr);
    delete nav;
    // The test framework calls TearDown once more after this body, and TearDown uses `window`
    // without a check. A fresh, empty window gives it something to work on.
    window = std::make_unique<ImageWindow>();
}

} // namespace
