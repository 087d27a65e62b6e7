// The image view's state without a display: wheel notches, scroll and edge
// steps, the tablet click tracker, the temporary-tool masks, and the split
// viewports' combined view, clamping, fits and re-entrancy guard on stand-in
// viewports.
#include "../gpu/GpuTestApp.h"
#include "../gpu/StandInViewport.h"
#include "dataview/MultiViewport.h"
#include "dataview/TabletState.h"
#include "dataview/ViewSteps.h"
#include "datastorage/DataPyramid.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using namespace Veltrin;
using namespace Veltrin::DataView;
using namespace Veltrin::DataStorage;

namespace {

// ---- steps ----

TEST(ViewSteps, WheelAddsFractionsUpToNotches)
{
    WheelAccumulator w;
    EXPECT_EQ(w.Add(0), 0);
    EXPECT_EQ(w.Add(40), 0);
    EXPECT_EQ(w.Add(40), 0);
    EXPECT_EQ(w.Add(40), 1);
    EXPECT_EQ(w.Pending(), 0);
    EXPECT_EQ(w.Add(50), 0);
    // Turning round drops the unfinished part of the other direction.
    EXPECT_EQ(w.Add(-100), 0);
    EXPECT_EQ(w.Add(-20), -1);
    EXPECT_EQ(w.Add(-360), -3);
    // X11 puts Alt+wheel on the horizontal axis: the non-zero axis counts.
    EXPECT_EQ(WheelAccumulator::AxisDelta({120, 0}), 120);
    EXPECT_EQ(WheelAccumulator::AxisDelta({0, -120}), -120);
    EXPECT_EQ(WheelAccumulator::AxisDelta({0, 0}), 0);
}

TEST(ViewSteps, ScrollOffsetAndZoomAboutPoint)
{
    EXPECT_EQ(WheelScrollOffset(-120, false), (DPoint{0, 20}));
    EXPECT_EQ(WheelScrollOffset(-1, false), (DPoint{0, 20}));
    EXPECT_EQ(WheelScrollOffset(960, false), (DPoint{0, -20}));
    EXPECT_EQ(WheelScrollOffset(120, true), (DPoint{-20, 0}));
    EXPECT_EQ(WheelScrollOffset(0, false), (DPoint{0, 0}));
    // The image point under the mouse stays: viewport = (image - pivot) * zoom.
    const DPoint pivot{400, 300}, at{100, 50};
    const DPoint next = PivotKeepingPoint(pivot, at, 1.0, 1.25);
    EXPECT_DOUBLE_EQ((at.x - pivot.x) * 1.0, (at.x - next.x) * 1.25);
    EXPECT_DOUBLE_EQ((at.y - pivot.y) * 1.0, (at.y - next.y) * 1.25);
}

TEST(ViewSteps, EdgeScrollSpeedsRoomAndStop)
{
    // Viewport 400 x 300; the image reaches 500 pixels past the right edge.
    const ISize v{400, 300};
    const IRect r{-100, -50, 900, 350};
    struct Case {
        QPoint p;
        DPoint want;
        bool scrolls;
    };
    const Case cases[] = {
        {{405, 100}, {2, 0}, true},  {{430, 100}, {6, 0}, true},   {{480, 100}, {18, 0}, true},
        {{-5, 100}, {-2, 0}, true},  {{-80, 100}, {-18, 0}, true}, {{200, 380}, {0, 18}, true},
        {{200, 100}, {0, 0}, false}, {{400, 100}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        DPoint vel;
        EXPECT_EQ(EdgeScrollVelocity(r, v, c.p, &vel), c.scrolls) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(vel, c.want) << c.p.x() << "," << c.p.y();
    }
    // Never more than the image has left beyond the edge plus 2.
    DPoint vel;
    EXPECT_TRUE(EdgeScrollVelocity({-100, 0, 403, 300}, v, {480, 100}, &vel));
    EXPECT_EQ(vel.x, 5);
    // Nothing left to show: the image edge is already 2 pixels inside.
    EXPECT_FALSE(EdgeScrollVelocity({-100, 0, 398, 300}, v, {480, 100}, &vel));
    EXPECT_TRUE(EdgeScrollDone({-100, 0, 398, 300}, v, {2, 0}));
    EXPECT_FALSE(EdgeScrollDone({-100, 0, 401, 300}, v, {2, 0}));
    EXPECT_TRUE(EdgeScrollDone({2, 0, 800, 300}, v, {-6, 0}));
}

// ---- tablet and masks ----

TEST(TabletTracker, MatchesWithinTheirWindows)
{
    TabletState pen;
    pen.pressure = 0.25f;
    pen.pointerType = 1;
    pen.device = 3;
    TabletClickTracker t;
    t.Record(TabletClickTracker::kPress, 1000, pen);
    const TabletState* m = t.Match(TabletClickTracker::kMousePress, Qt::LeftButton, Qt::LeftButton, 1149);
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->pressure, 0.25f);
    EXPECT_EQ(t.SlotState(TabletClickTracker::kPress), TabletClickTracker::kUsed);
    // A used slot does not match again; a double-click within 60 ms does.
    EXPECT_EQ(t.Match(TabletClickTracker::kMousePress, Qt::LeftButton, Qt::LeftButton, 1150), nullptr);
    EXPECT_NE(t.Match(TabletClickTracker::kMouseDoubleClick, Qt::LeftButton, Qt::LeftButton, 1059), nullptr);
    EXPECT_EQ(t.Match(TabletClickTracker::kMouseDoubleClick, Qt::LeftButton, Qt::LeftButton, 1060), nullptr);
    // A release without its own tablet event takes the newer of move and press.
    EXPECT_NE(t.Match(TabletClickTracker::kMouseRelease, Qt::LeftButton, Qt::NoButton, 5000), nullptr);
    EXPECT_EQ(t.HeldButtons(), 0);
    EXPECT_EQ(t.Match(TabletClickTracker::kMouseRelease, Qt::LeftButton, Qt::NoButton, 5001), nullptr);

    TabletClickTracker late;
    late.Record(TabletClickTracker::kPress, 1000, pen);
    EXPECT_EQ(late.Match(TabletClickTracker::kMousePress, Qt::LeftButton, Qt::LeftButton, 1151), nullptr);
    late.Record(TabletClickTracker::kMove, 2000, pen);
    EXPECT_NE(late.Match(TabletClickTracker::kMouseMove, Qt::NoButton, Qt::NoButton, 2149), nullptr);
}

TEST(TemporaryMasks, ActiveToolSeesAConsistentState)
{
    TemporaryToolMasks m;
    // Shift and the left button held when the hand starts.
    m.Start(Qt::LeftButton, Qt::ShiftModifier);
    // During the hand: left and Shift released, right and Control pressed.
    m.EndFromSpace(Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(m.Buttons(Qt::RightButton), Qt::MouseButtons(Qt::LeftButton));
    EXPECT_EQ(m.Modifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::ShiftModifier));
    // The right release (never pressed for the tool) and the next left press
    // (never released for it) are swallowed once.
    EXPECT_TRUE(m.SwallowRelease(Qt::RightButton));
    EXPECT_FALSE(m.SwallowRelease(Qt::RightButton));
    EXPECT_TRUE(m.SwallowPress(Qt::LeftButton));
    EXPECT_FALSE(m.SwallowPress(Qt::LeftButton));
    EXPECT_TRUE(m.SwallowKeyPress(Qt::Key_Shift));
    EXPECT_FALSE(m.SwallowKeyPress(Qt::Key_Shift));
    EXPECT_TRUE(m.SwallowKeyRelease(Qt::Key_Control));
    EXPECT_FALSE(m.SwallowKeyRelease(Qt::Key_A));
    EXPECT_EQ(m.Buttons(Qt::NoButton), Qt::MouseButtons());
    EXPECT_EQ(ModifierOfKey(Qt::Key_CapsLock), Qt::KeyboardModifiers());
    EXPECT_EQ(ModifierOfKey(Qt::Key_NumLock), Qt::KeyboardModifiers(Qt::KeypadModifier));
}

// ---- split viewports ----

struct SplitFixture : ::testing::Test {
    void SetUp() override
    {
        gpuTestApp();
        qRegisterMetaType<DPoint>("Veltrin::DPoint");
        qRegisterMetaType<ISize>("Veltrin::ISize");
        views = std::make_unique<MultiViewport>();
        v0 = new StandInViewport;
        v1 = new StandInViewport;
        views->SetViewport(0, v0);
        views->SetViewport(1, v1);
    }
    void TearDown() override
    {
        v0->DisconnectAll();
        v1->DisconnectAll();
        views.reset();
    }
    void Show(StandInViewport* v, const IRect& rect, DataPyramid* image)
    {
        v->SetViewportRect(rect);
        v->show();
        v->ConnectSource(image, {0, 0}, GPU::IDK_Base, 1, nullptr, 1.0f);
    }
    // The continuous split left and right on a 1000-pixel area, viewport 1
    // on the left: what the layout does.
    void Continuous(int width, int height, DataPyramid* image, double divider = 0.5)
    {
        views->SetSplitMode(2);
        views->SetSplitDivider(divider);
        const int fw = int(std::lround((1 - divider) * (width - 3)));
        v0->SetDrawOption(1);
        v1->SetDrawOption(1);
        Show(v1, {0, 0, fw, height}, image);
        Show(v0, {fw + 3, 0, width, height}, image);
    }
    DataPyramid* Image(int w, int h)
    {
        images.push_back(
            std::make_unique<DataPyramid>(ChannelSet(kSetRGB), kTypeU8, ISize{w, h}, CMM::cProfile::ptr_t{}));
        return images.back().get();
    }
    std::vector<std::unique_ptr<DataPyramid>> images;
    std::unique_ptr<MultiViewport> views;
    StandInViewport* v0 = nullptr;
    StandInViewport* v1 = nullptr;
};

TEST_F(SplitFixture, ContinuousSplitIsOneView)
{
    DataPyramid& image = *Image(3000, 2000);
    Continuous(1000, 600, &image);
    EXPECT_EQ(views->GetViewportSize(), (ISize{997, 600}));
    views->SetImagePivotScale({1500, 1000}, {1, 1}, true);
    // Both halves put the shared pivot on the same screen column.
    const DPoint a = v0->ImageToViewport({1500, 1000}), b = v1->ImageToViewport({1500, 1000});
    EXPECT_EQ(a.x + v0->ViewportRect().left, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(views->GetImagePivot(), (DPoint{1500, 1000}));
    // Panning past an edge stops at the edge.
    views->SetImagePivot({0, 0}, true);
    EXPECT_NEAR(views->GetImagePivot().x, 997 / 2.0, 1e-9);
    EXPECT_NEAR(views->GetImagePivot().y, 300, 1e-9);
    EXPECT_NEAR(v1->ImageToViewport({0, 0}).x, 0, 1e-9);
}

TEST_F(SplitFixture, SmallImageStaysCentred)
{
    DataPyramid& image = *Image(300, 200);
    Continuous(1000, 600, &image, 0.3);
    for (DPoint p : {DPoint{0, 0}, DPoint{5000, -300}, DPoint{150, 100}}) {
        views->SetImagePivot(p, false);
        EXPECT_EQ(views->GetImagePivot(), (DPoint{150, 100}));
        // The image centre lies at the combined view's centre (offsets are
        // whole pixels).
        EXPECT_NEAR(views->ImageToViewport({150, 100}, false).x, 997 / 2.0, 0.5);
    }
}

TEST_F(SplitFixture, ReentrantNotificationsAreDropped)
{
    DataPyramid& image = *Image(3000, 2000);
    Continuous(1000, 600, &image);
    QSignalSpy zoomed(views.get(), &MultiViewport::ImageZoomed);
    // While viewport 0 drives, a zoom of viewport 1 must not fight back.
    auto fight = QObject::connect(v0, &GPU::FastViewport::ImageZoomed, [&] {
        EXPECT_EQ(views->DrivingIndex(), 0);
        v1->SetZoom(v1->ShownCentre(), {3, 3}, false);
    });
    views->SetImageZoom(2, true);
    QObject::disconnect(fight);
    ASSERT_EQ(zoomed.count(), 1);
    EXPECT_DOUBLE_EQ(zoomed[0][0].toDouble(), 2);
    EXPECT_DOUBLE_EQ(v0->GetZoom(), 2);
    // The dropped zoom never reached viewport 0.
    EXPECT_DOUBLE_EQ(v1->GetZoom(), 3);
    EXPECT_EQ(views->DrivingIndex(), 2);
    views->SetImageZoom(1.5, true);
    EXPECT_DOUBLE_EQ(v1->GetZoom(), 1.5);
}

TEST_F(SplitFixture, FitsAndReset)
{
    Show(v0, {0, 0, 800, 600}, nullptr);
    views->Fit2Viewport(true);
    views->Reset();
    EXPECT_EQ(views->GetImagePivot(), (DPoint{0, 0}));
    DataPyramid& image = *Image(1600, 600);
    v0->ConnectSource(&image, {0, 0}, GPU::IDK_Base, 1, nullptr, 1.0f);
    views->Fit2Viewport(false);
    EXPECT_DOUBLE_EQ(views->GetImageZoom(), 0.5);
    const double before = views->GetImageZoom();
    views->FitRect2Viewport({10, 10, 10, 10}, true);
    EXPECT_EQ(views->GetImageZoom(), before);
    // Zero width only: the height decides.
    views->FitRect2Viewport({100, 100, 100, 400}, true);
    EXPECT_DOUBLE_EQ(views->GetImageZoom(), 2);
    views->FitRect2Viewport({0, 0, 1, 1}, true);
    EXPECT_DOUBLE_EQ(views->GetImageZoom(), 64);
    views->FitRect2Viewport({0, 0, 1, 1}, false);
    EXPECT_DOUBLE_EQ(views->GetImageZoom(), 600);
    views->FitWidth2Viewport(false);
    EXPECT_DOUBLE_EQ(views->GetImageZoom(), 0.5);
    views->FitFilled2Viewport(false);
    EXPECT_DOUBLE_EQ(views->GetImageZoom(), 1);
    views->Reset();
    EXPECT_EQ(views->GetImagePivot(), (DPoint{800, 300}));
    EXPECT_DOUBLE_EQ(views->GetImageZoom(), 1);
    QSignalSpy moved(views.get(), &MultiViewport::ViewportMoved);
    views->SetImagePivot({800, 300}, true);
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(SplitFixture, TwoCopiesFollowEachOther)
{
    DataPyramid& big = *Image(2000, 1000);
    DataPyramid& half = *Image(1000, 500);
    views->SetSplitMode(3);
    Show(v1, {0, 0, 499, 600}, &half);
    Show(v0, {502, 0, 1001, 600}, &big);
    views->SetImagePivotScale({1200, 400}, {1, 1}, true);
    // The smaller copy shows the same part at the same displayed size.
    EXPECT_DOUBLE_EQ(v1->GetZoom(), 2);
    EXPECT_NEAR(v1->ShownCentre().x, 600, 0.5);
    EXPECT_NEAR(v1->ShownCentre().y, 200, 0.5);
}

} // namespace
