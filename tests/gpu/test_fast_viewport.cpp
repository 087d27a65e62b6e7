// The fast viewport without a display: a widget stand-in and an injected
// clock drive the view transform, the source and decoration lists, the
// repaint scheduler, the texture grid's quota and order, the image item's
// level choice and the display conversion (against LittleCMS).
#include "ColourEngine.h"
#include "GpuTestApp.h"
#include "StandInViewport.h"
#include "cmm/ProfileManager.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/FastBlur.h"
#include "datastorage/PixelPlane.h"
#include "gpu/DisplayConversion.h"
#include "gpu/FastViewport.h"
#include "gpu/SelectionDI.h"
#include "gpu/TextureGrid.h"
#include "gpu/VirtualImage.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <cstring>
#include <deque>
#include <gtest/gtest.h>
#include <lcms2.h>
#include <random>

using namespace Veltrin;
using namespace Veltrin::GPU;
using namespace Veltrin::DataStorage;

namespace {

// The pixels are left unfilled, which is enough where size, order or level is tested. Without a
// profile argument the image carries none.
std::unique_ptr<DataPyramid> rgbPyramid(int w, int h, CMM::cProfile::ptr_t profile = {})
{
    return std::make_unique<DataPyramid>(ChannelSet(kSetRGB), kTypeU8, ISize{w, h}, profile);
}

struct ViewFixture : ::testing::Test {
    void SetUp() override
    {
        gpuTestApp();
        // QSignalSpy can store arguments of type DPoint only once the type is registered with the
        // meta-object system.
        qRegisterMetaType<DPoint>("Veltrin::DPoint");
    }
    // A live viewport of W x H showing an image of w x h.
    void Show(int W, int H, int w, int h)
    {
        image = rgbPyramid(w, h);
        view.SetViewportRect({0, 0, W, H});
        view.show();
        view.ConnectSource(image.get(), {0, 0}, IDK_Base, 1, nullptr, 1.0f);
    }
    // image is declared after view and is therefore destroyed first. It must not be connected at
    // that point, since debug builds stop when a connected source is destroyed.
    void TearDown() override { view.DisconnectAll(); }
    StandInViewport view;
    std::unique_ptr<DataPyramid> image;
};

// ---- view transform and zoom ----

TEST_F(ViewFixture, PivotIsClampedCentredOrFree)
{
    Show(400, 300, 1000, 500);
    EXPECT_EQ(view.ViewState(), 1);
    view.SetZoom({500, 250}, {1, 1}, false);
    view.SetPivot({500, 250}, false);
    // The offset is pivot times zoom minus half the viewport: 500 - 200 = 300 and 250 - 150 = 100.
    EXPECT_EQ(view.GetOffset(), (DPoint{300, 100}));
    view.SetPivot({0, 0}, false);
    // The raw offset would be (-200, -150). It is clamped to 0 on both axes, so the point in the
    // middle of the viewport is (200, 150) and not the requested pivot.
    EXPECT_EQ(view.GetOffset(), (DPoint{0, 0}));
    EXPECT_EQ(view.ShownCentre(), (DPoint{200, 150}));
    // Narrower than the viewport: centred, a negative offset.
    view.SetZoom({0, 0}, {0.2, 0.2}, false);
    // The image is 200 pixels wide in a viewport of 400, so the offset is 100 - 200 = -100, which
    // leaves 100 pixels free on either side.
    EXPECT_EQ(view.GetOffset().x, std::round(1000 * 0.2 / 2 - 200));
    // A free horizontal axis follows the pivot; the vertical one stays clamped.
    view.SetZoom({0, 0}, {1, 1}, false);
    view.SetDrawOption(1);
    view.SetPivot({-100, -100}, false);
    // Horizontally -100 - 200 = -300 is kept as it is; vertically -100 - 150 = -250 is clamped to
    // 0.
    EXPECT_EQ(view.GetOffset(), (DPoint{-300, 0}));
    view.SetDrawOption(0);
}

TEST_F(ViewFixture, ZoomRoundsSnapsAndBands)
{
    Show(400, 300, 1000, 500);
    struct Case {
        double in;
        bool snap;
        double want;
    };
    // Without snapping, digits after the sixth decimal are cut, not rounded: 0.1234567891 gives
    // 0.123456. A value that close to 1 becomes exactly 1. The lower limit is the float 1e-6,
    // which differs from the double 1e-6 by more than EXPECT_DOUBLE_EQ allows, hence the cast.
    // With snapping the range is 0.01 to 64, and 0.1234 is reduced to three decimals.
    const Case cases[] = {{0.9999995, false, 1.0}, {1e-9, false, 1e-6 * 0 + double(1e-6f)}, {100, true, 64},
                          {0.1234, true, 0.123},   {0.1234567891, false, 0.123456},         {0.001, true, 0.01}};
    for (const Case& c : cases) {
        // Starts each case from the same zoom, well away from the wanted results, so that no case
        // passes on what the previous one left.
        view.SetZoom({500, 250}, {2.5, 2.5}, false);
        view.SetZoom({500, 250}, {c.in, c.in}, c.snap);
        EXPECT_DOUBLE_EQ(view.GetZoom(), c.want) << c.in;
        EXPECT_EQ(view.GetScale().x, view.GetScale().y);
    }
    // The scale stays uniform: a request for 2 by 0.5 ends as 2 on both axes.
    view.SetZoom({500, 250}, {2, 0.5}, false);
    EXPECT_EQ(view.GetScale(), (DPoint{2, 2}));
    QSignalSpy zoomed(&view, &FastViewport::ImageZoomed), moved(&view, &FastViewport::ViewportMoved);
    view.SetZoom({500, 250}, {3, 3}, false);
    EXPECT_EQ(zoomed.count(), 1);
    // A zoom shifts the offset too, but it is announced by ImageZoomed alone.
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(ViewFixture, MappingRoundsDownAndWidensEmptyRectangles)
{
    Show(400, 300, 1000, 500);
    view.SetZoom({0, 0}, {2, 2}, false);
    EXPECT_EQ(view.GetOffset(), (DPoint{0, 0}));
    // -1 / 2 = -0.5 rounds down to -1. Truncation would give 0 and report a point left of the
    // image as its first pixel.
    EXPECT_EQ(view.ViewportToImagePoint({-1, -1}), (IPoint{-1, -1}));
    EXPECT_EQ(view.ViewportToImagePoint({3, 5}), (IPoint{1, 2}));
    const DRect r = view.ImageRectToViewport({10, 10, 10, 20});
    // The rectangle has no width, so both edges map to 20 and the right one moves to the next
    // double above. A caller that tests for an empty rectangle still sees something to draw.
    EXPECT_EQ(r.right, std::nextafter(20.0, 1e9));
    EXPECT_GT(r.right, r.left);
    const DAffineTransform t = view.GetImageTransform();
    // Compared for exact equality: drawing uses the transform and positions use ImageToViewport,
    // and the two must not drift apart.
    EXPECT_EQ(t.Map({10, 10}).x, view.ImageToViewport({10, 10}).x);
}

TEST_F(ViewFixture, FitAndBaseImageReplacement)
{
    Show(400, 300, 1000, 500);
    view.FitImage(false);
    // The smaller ratio wins: 400 / 1000 = 0.4 against 300 / 500 = 0.6.
    EXPECT_DOUBLE_EQ(view.GetZoom(), 0.4);
    view.ZoomToActualSize();
    view.SetPivot({250, 125}, false);
    // At zoom 1 the horizontal offset is 250 - 200 = 50. The vertical one would be -25 and is
    // clamped to 0, so the centre shown is (250, 150) and is expected at (500, 300) in the larger
    // image.
    const DPoint before = view.ShownCentre();
    // Replaced by one twice as large: the same relative point stays in view.
    auto larger = rgbPyramid(2000, 1000);
    // Connected before the old image leaves, so the view has a base image throughout and can carry
    // the relative position over when the first one is disconnected.
    view.ConnectSource(larger.get(), {0, 0}, IDK_Base, 1, nullptr, 1.0f);
    view.DisconnectSource(image.get());
    EXPECT_EQ(view.GetImageSize(), (ISize{2000, 1000}));
    EXPECT_NEAR(view.ShownCentre().x, before.x * 2, 1.0);
    EXPECT_NEAR(view.ShownCentre().y, before.y * 2, 1.0);
    // larger is local and is destroyed before TearDown runs, so it has to be disconnected here.
    view.DisconnectSource(larger.get());
    EXPECT_EQ(view.GetImageSize(), (ISize{0, 0}));
}

// ---- sources, decorations, scheduling ----

TEST_F(ViewFixture, OneVisibleBaseImageAndPlacement)
{
    Show(400, 300, 100, 100);
    auto second = rgbPyramid(50, 50);
    view.ConnectSource(second.get(), {0, 0}, IDK_Base, 1, nullptr, 1.0f);
    ASSERT_EQ(view.Items().size(), 2u);
    EXPECT_TRUE(view.Items()[0]->IsVisible());
    // A second base image joins the list hidden; the one already shown keeps its place.
    EXPECT_FALSE(view.Items()[1]->IsVisible());
    view.SetSourceVisible(second.get(), true, true);
    EXPECT_FALSE(view.Items()[0]->IsVisible());
    EXPECT_EQ(view.GetImageSize(), (ISize{50, 50}));
    // Hiding the shown base image brings the other one back.
    view.SetSourceVisible(second.get(), false, true);
    EXPECT_TRUE(view.Items()[0]->IsVisible());
    // Twice: warned, unchanged.
    view.ConnectSource(second.get(), {0, 0}, IDK_Base, 1, nullptr, 1.0f);
    EXPECT_EQ(view.Items().size(), 2u);
    // Overlays at equal draw order: before or after the reference.
    auto a = rgbPyramid(10, 10), b = rgbPyramid(10, 10), c = rgbPyramid(10, 10);
    // The fourth argument places an item among those of equal draw order: 1 after the reference, 0
    // before it. Inserting b before a and c after a gives b, a, c behind the two base images.
    view.ConnectSource(a.get(), {3, 0}, IDK_Opacity, 1, nullptr, 0.5f);
    view.ConnectSource(b.get(), {0, 0}, IDK_Opacity, 0, a.get(), 0.5f);
    view.ConnectSource(c.get(), {0, 0}, IDK_Opacity, 1, a.get(), 0.5f);
    ASSERT_EQ(view.Items().size(), 5u);
    EXPECT_EQ(view.Items()[2]->GetSource(), b.get());
    EXPECT_EQ(view.Items()[3]->GetSource(), a.get());
    EXPECT_EQ(view.Items()[4]->GetSource(), c.get());
    // An overlay's own offset is in image pixels, so 3 is scaled by the zoom before the view
    // offset is taken off.
    EXPECT_EQ(view.ImageToViewport({0, 0}, a.get()).x, 3 * view.GetZoom() - view.GetOffset().x);
    // Kind changes to and from 8 rebuild the item, keeping offset and visibility.
    view.SetSourceVisible(a.get(), false, false);
    view.SetSourceKind(a.get(), IDK_Selection, false);
    auto* sel = dynamic_cast<SelectionDI*>(view.Items().back());
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(sel->GetSource(), a.get());
    EXPECT_FALSE(sel->IsVisible());
    view.SetSourceKind(a.get(), IDK_Opacity, false);
    // The rebuilt item may stand elsewhere in the list, so it is looked up by its source.
    int found = -1;
    for (std::size_t i = 0; i < view.Items().size(); ++i)
        if (view.Items()[i]->GetSource() == a.get())
            found = int(i);
    ASSERT_GE(found, 0);
    EXPECT_NE(dynamic_cast<VirtualImage*>(view.Items()[std::size_t(found)]), nullptr);
    EXPECT_EQ(view.Items()[std::size_t(found)]->GetOffset(), (DPoint{3, 0}));
    // A base image refuses an offset.
    VirtualImage refused(nullptr, a.get(), {3, 0}, IDK_Base, 1.0f);
    EXPECT_EQ(refused.GetOffset(), (DPoint{0, 0}));
    // The overlays are locals and are gone before TearDown, so they have to be disconnected while
    // they still exist.
    view.DisconnectAll();
}

#ifdef NDEBUG
// Release builds survive a source or decoration destroyed while connected:
// the item goes, the destroyed object is not touched (debug builds stop).
TEST_F(ViewFixture, DestroyedWhileConnectedIsDropped)
{
    Show(400, 300, 100, 100);
    auto overlay = rgbPyramid(10, 10);
    view.ConnectSource(overlay.get(), {0, 0}, IDK_Opacity, 1, nullptr, 1.0f);
    auto deco = std::make_unique<Decoration>();
    view.ConnectDecoration(deco.get(), 1, nullptr);
    // Counted instead of assumed, because the view's own text decoration can be in the list as
    // well.
    const std::size_t decorations = view.Decorations().size();
    overlay.reset();
    deco.reset();
    EXPECT_EQ(view.Items().size(), 1u);
    EXPECT_EQ(view.Decorations().size(), decorations - 1);
    image.reset();
    // The last base image takes the image size with it. TearDown then finds nothing left to
    // disconnect.
    EXPECT_TRUE(view.Items().empty());
    EXPECT_EQ(view.GetImageSize(), (ISize{0, 0}));
}
#endif

TEST_F(ViewFixture, DecorationsOrderedByDrawOrderAndPlacement)
{
    Show(400, 300, 100, 100);
    Decoration d1, d2, d3;
    // With equal levels only the placement argument decides the order: d1 goes in first, d2 before
    // it, d3 after it.
    for (Decoration* d : {&d1, &d2, &d3})
        d->Reset(2, true, 5, 1.0f);
    view.ConnectDecoration(&d1, 1, nullptr);
    view.ConnectDecoration(&d2, 0, nullptr);
    view.ConnectDecoration(&d3, 1, nullptr);
    std::vector<Decoration*> order;
    for (Decoration* d : view.Decorations())
        if (d != &view.TextDecoration())
            order.push_back(d);
    EXPECT_EQ(order, (std::vector<Decoration*>{&d2, &d1, &d3}));
    EXPECT_TRUE(view.IsConnected(&d1));
    // A second connection of the same decoration is refused and reported as false.
    EXPECT_FALSE(view.ConnectDecoration(&d1, 1, nullptr));
    // The decorations are locals and the view outlives them, so each one is disconnected here.
    for (Decoration* d : {&d1, &d2, &d3})
        view.DisconnectDecoration(d);
    EXPECT_FALSE(view.IsConnected(&d1));
}

TEST_F(ViewFixture, RepaintRequestsCoalesce)
{
    Show(400, 300, 100, 100);
    int paints = 0, present = 0;
    // Draws off the requests that Show caused, so that the counts below start from an idle
    // scheduler.
    view.OnTestPaintGPU(false, &paints, &present);
    view.ScheduleNextFrame();
    EXPECT_FALSE(view.TimerArmed());
    view.Repaint(100);
    EXPECT_EQ(view.CurrentDefer(), 100);
    view.Repaint(1);
    // The shortest delay wins: 1 replaces 100, and a later 100 does not lengthen it again. Each
    // call still counts as a request.
    EXPECT_EQ(view.CurrentDefer(), 1);
    view.Repaint(100);
    EXPECT_EQ(view.CurrentDefer(), 1);
    EXPECT_EQ(view.PendingRequests(), 3);
    // In the background a short request asks for an update at once.
    view.active = false;
    const int before = view.updates;
    view.Repaint(1);
    EXPECT_EQ(view.updates, before); // no live context: still coalesced
    view.active = true;
    // A frame with nothing pending stops the timer.
    view.OnTestPaintGPU(false, &paints, &present);
    view.ScheduleNextFrame();
    EXPECT_FALSE(view.TimerArmed());
    // Same scheme value: no signal.
    QSignalSpy schemes(&view, &FastViewport::EffectSchemeChanged);
    // Setting the current value emits nothing, which keeps listeners that write the value back
    // from looping.
    view.SetSchemeStyle1(view.GetSchemeStyle1());
    EXPECT_EQ(schemes.count(), 0);
    view.SetSchemeStyle1({Qt::red, Qt::blue, 16});
    EXPECT_EQ(schemes.count(), 1);
}

// A viewport hidden with a repaint pending drops it: no frame draws a hidden
// or empty viewport, and a timer left armed would tick for nothing. Frames
// that only move an animated outline's pattern come at the animation's pace.
TEST_F(ViewFixture, HiddenViewportsStopTheirTimerAndOutlinesSetTheirPace)
{
    Show(400, 300, 100, 100);
    int paints = 0, present = 0;
    view.OnTestPaintGPU(false, &paints, &present);
    view.ScheduleNextFrame();
    view.Repaint(1);
    ASSERT_TRUE(view.TimerArmed());
    // Hiding stops the timer and also clears the request count; a request made while hidden does
    // not arm it again.
    view.hide();
    EXPECT_FALSE(view.TimerArmed());
    EXPECT_EQ(view.PendingRequests(), 0);
    view.Repaint(1);
    EXPECT_FALSE(view.TimerArmed());
    view.show();
    // Showing the view arms the timer by itself; the request made while hidden is not needed for
    // that.
    ASSERT_TRUE(view.TimerArmed());
    view.SetViewportRect({0, 0, 0, 0});
    // The view is visible but has no area. Here it is the paint call that disarms the timer.
    view.OnTestPaintGPU(false, &paints, &present);
    EXPECT_FALSE(view.TimerArmed());

    view.SetViewportRect({0, 0, 400, 300});
    Decoration outline;
    outline.Reset(2, true, 2, 1.0f);
    // Mode 8 is the animated one; its shapes are what keeps frames coming without a call to
    // Repaint.
    outline.SetMode(8);
    outline.AddArea(false, true, 1, 10, 10, 50, 40);
    outline.UpdateBounds();
    view.ConnectDecoration(&outline, 1, nullptr);
    // Two rounds show that the pace holds from frame to frame and is not only the first delay.
    for (int frame = 0; frame < 2; ++frame) {
        view.OnTestPaintGPU(false, &paints, &present);
        view.ScheduleNextFrame();
        EXPECT_TRUE(view.TimerArmed()) << frame;
        EXPECT_EQ(view.CurrentDefer(), FastViewport::kAnimationFrameMs) << frame;
    }
    // Other work in the frame: the usual pace.
    view.OnTestPaintGPU(false, &paints, &present);
    // The request asked for 100, but a frame that is due for more than the animation comes after
    // 32.
    view.Repaint(100);
    view.ScheduleNextFrame();
    EXPECT_EQ(view.CurrentDefer(), 32);
    view.DisconnectDecoration(&outline);
}

TEST_F(ViewFixture, TimerTicksAdvanceTheClockInFrames)
{
    Show(400, 300, 100, 100);
    qint64 now = 1000;
    view.SetClock([&] { return now; });
    // The injected clock jumps by 100 ms while the wait gives the real timer time to fire. The
    // tick count follows the injected clock, so it does not depend on how precise the wait is.
    view.Repaint(40);
    now += 100;
    QTest::qWait(40);
    // Without a live context the tick only advances the clock.
    EXPECT_GE(view.Ticks(), 3);
    EXPECT_EQ(view.updates, 0);
}

// ---- texture grid ----

class RecordingGrid : public cTextureGrid {
public:
    // The texel rectangles in the order they were uploaded, which is what the scrolling test
    // examines.
    std::vector<IRect> uploads;
    // Scripted clock readings, used up from the front. A timed update takes a start and an end, so
    // {0, 10} means it lasted 10 ticks; with the queue empty the clock reads 0 and no time passes.
    std::deque<int64_t> times;
    RecordingGrid()
    {
        SetClock([this] {
            if (times.empty())
                return int64_t(0);
            const int64_t t = times.front();
            times.pop_front();
            return t;
        });
    }

protected:
    // Stands in for the upload: it notes the rectangle and marks the node as uploaded, so the
    // grid's bookkeeping runs without a graphics context.
    bool UploadCell(sNodeInfo& node, const IRect& texels, int, int, bool) override
    {
        uploads.push_back(texels);
        node.flags = kUploaded;
        return true;
    }
};

DAffineTransform identity() { return {}; }

TEST(TextureGrid, EdgeCellsAndFirstUpload)
{
    gpuTestApp();
    auto p = rgbPyramid(300, 200);
    RecordingGrid g;
    ASSERT_TRUE(g.Prepare(p.get(), int(kSetRGB), nullptr));
    const double s[2] = {1, 1};
    g.times = {0, 10}; // fast: the quota stays unknown
    // The first rectangle counts cells, not pixels. The result is the number of cells still stale,
    // here none because an unknown quota sets no limit.
    EXPECT_EQ(g.Update({0, 0, 3, 2}, 0, s, identity(), 0, 0, false), 0);
    EXPECT_EQ(g.uploads.size(), 6u);
    EXPECT_EQ(g.Quota(), -1);
    ASSERT_EQ(g.Nodes().size(), 6u);
    // Nodes run row by row, three to a row. Column 2 is 300 - 256 = 44 wide and row 1 is 200 - 128
    // = 72 high.
    EXPECT_EQ(g.Nodes()[2].size, (ISize{44, 128}));
    EXPECT_EQ(g.Nodes()[3].size, (ISize{128, 72}));
    EXPECT_EQ(g.Nodes()[5].box, (IRect{256, 128, 300, 200}));
    // A slow first upload sets the quota from the measured rate.
    RecordingGrid slow;
    slow.Prepare(p.get(), int(kSetRGB), nullptr);
    slow.times = {0, 66666};
    slow.Update({0, 0, 3, 2}, 0, s, identity(), 0, 0, false);
    EXPECT_EQ(slow.Quota(), 5); // 6 cells in two frames: 3, raised to the floor of 5
}

TEST(TextureGrid, QuotaAdaptsByTheTable)
{
    gpuTestApp();
    auto p = rgbPyramid(128 * 40, 128 * 10);
    struct Case {
        int rate, want;
    };
    for (const Case c : {Case{30, 100}, Case{60, 80}, Case{200, 200}}) {
        RecordingGrid g;
        g.Prepare(p.get(), int(kSetRGB), nullptr);
        const double s[2] = {1, 1};
        g.SetQuota(100);
        // No time passes in this update, so it uploads 100 of the 200 cells and leaves the quota
        // alone. The second update then has exactly 100 cells to time.
        g.times = {0, 0};
        g.Update({0, 0, 20, 10}, 0, s, identity(), 0, 0, false);
        ASSERT_EQ(g.DirtyCount(), 100);
        // Chosen so that 100 cells take 100 / rate frames. A measured 200 is taken over at once,
        // 60 moves the quota to 80, midway between 100 and 60, and 30 leaves it at 100.
        g.times = {0, int64_t(100) * cTextureGrid::kFrameTicks / c.rate};
        g.Update({0, 0, 20, 10}, 0, s, identity(), 0, 0, false);
        EXPECT_EQ(g.Quota(), c.want) << c.rate;
    }
}

TEST(TextureGrid, ScrollKeepsOverlapAndUploadsNearestTheNewEdge)
{
    gpuTestApp();
    auto p = rgbPyramid(128 * 40, 128 * 10);
    RecordingGrid g;
    g.Prepare(p.get(), int(kSetRGB), nullptr);
    const double s[2] = {1, 1};
    // With no quota known yet, all 200 cells go up at once.
    g.Update({0, 0, 20, 10}, 0, s, identity(), 0, 0, false);
    ASSERT_EQ(g.DirtyCount(), 0);
    // One cell to the right: only the new column is stale.
    g.uploads.clear();
    g.SetQuota(40);
    g.Update({1, 0, 21, 10}, 0, s, identity(), 0, 0, false);
    EXPECT_EQ(g.uploads.size(), 10u);
    for (const IRect& r : g.uploads)
        EXPECT_EQ(r.left, 20 * 128);
    // The 190 cells shared with the previous position keep their uploaded state.
    for (const auto& n : g.Nodes())
        EXPECT_TRUE(n.flags & cTextureGrid::kUploaded);
    // Ten cells to the right: 100 stale, the 40 nearest the right edge first.
    g.uploads.clear();
    // Set again because an update may have adapted the quota.
    g.SetQuota(40);
    g.times = {0, 10};
    // Columns 21 to 30 are new, ten cells each: 100 stale, 40 uploaded, 60 left.
    EXPECT_EQ(g.Update({11, 0, 31, 10}, 0, s, identity(), 0, 0, false), 60);
    ASSERT_EQ(g.uploads.size(), 40u);
    // Nearest first from the middle of the edge where the cells entered.
    EXPECT_EQ(g.uploads.front().left, 30 * 128);
    EXPECT_EQ(g.uploads.front().top, 5 * 128);
    int rightColumn = 0;
    for (const IRect& r : g.uploads)
        rightColumn += r.left == 30 * 128;
    EXPECT_EQ(rightColumn, 10);
    // Nearness counts rows as well as columns, so the forty cells may reach back to column 24
    // instead of filling just columns 27 to 30.
    for (const IRect& r : g.uploads)
        EXPECT_GE(r.left, 24 * 128);
}

TEST(TextureGrid, EntriesAreSharedOnlyForEqualChannels)
{
    gpuTestApp();
    auto p = rgbPyramid(64, 64);
    cTextureGrid a, b, red, green;
    a.Prepare(p.get(), int(kSetRGB), nullptr);
    b.Prepare(p.get(), int(kSetRGB), nullptr);
    // Two grids with the same image and channels use one entry, so its work is done once.
    EXPECT_EQ(a.Entry(), b.Entry());
    red.Prepare(p.get(), int(channelBit(kChRed)), nullptr);
    green.Prepare(p.get(), int(channelBit(kChGreen)), nullptr);
    // The same image with other channels gives other texels, so sharing here would show one
    // channel's pixels in place of the other's.
    EXPECT_NE(red.Entry(), green.Entry());
    EXPECT_EQ(red.Entry()->channels, int(channelBit(kChRed)));
}

TEST(ImageItem, LevelAndFilterPerZoom)
{
    auto p = rgbPyramid(4096, 4096);
    const int last = p->levelCount() - 1;
    ASSERT_GE(last, 4);
    struct Case {
        double zoom;
        int level;
        double relative;
        int minF, magF;
    };
    // The coarsest level that still has at least as many pixels as the screen needs is chosen. At
    // 0.25, level 2 is a quarter of the size and is drawn 1:1; at 0.3 it would have to be
    // enlarged, so level 1 is drawn at 0.6. At 0.01 the pyramid ends first. Enlarging is filtered
    // at 1.5 but not at 2, where pixels stay sharp blocks.
    const Case cases[] = {{1.5, 0, 1.5, 0, 1}, {2, 0, 2, 0, 0},     {1, 0, 1, 0, 0},
                          {0.25, 2, 1, 0, 0},  {0.3, 1, 0.6, 1, 0}, {0.01, last, 0.01 * (1 << last), 1, 0}};
    for (const Case& c : cases) {
        const LevelChoice l = ChooseLevel(*p, c.zoom);
        EXPECT_EQ(l.level, c.level) << c.zoom;
        EXPECT_NEAR(l.relative, c.relative, 1e-9) << c.zoom;
        // The relative zoom of the last row depends on the depth of the pyramid, 0.16 for a last
        // level of 4, so the wanted filter is tied to it being below 1.
        EXPECT_EQ(l.minFilter, c.relative < 1 ? c.minF : 0) << c.zoom;
        EXPECT_EQ(l.magFilter, c.magF) << c.zoom;
    }
}

// ---- display conversion ----

CMM::cProfile::ptr_t loadProfile(const char* file)
{
    CMM::cProfile::ptr_t p(new CMM::cProfile);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
    // return. A failed load is reported and the test goes on with the profile as it is.
    EXPECT_TRUE(p->LoadFile(QString::fromLatin1("/usr/share/color/icc/colord/") + QLatin1String(file))) << file;
    return p;
}

TEST(DisplayConversion, TableOfFormats)
{
    gpuTestApp();
    (void)TestSupport::kColourEngineInstalled;
    const CMM::cProfile::ptr_t adobe = loadProfile("AdobeRGB1998.icc"), srgb = loadProfile("sRGB.icc");
    struct Case {
        ChannelSet set;
        ChannelType type;
        ChannelSet shown;
        bool profiles;
        int format, sourceCode, displayCode;
    };
    const ChannelSet A = channelBit(kChAlpha), M = channelBit(kChMask);
    // A code of 0 means that the format goes without a colour processor even when profiles are
    // given, as for gray with alpha. Alpha and mask present in the image but not shown do not
    // change the result for RGB, and alpha together with mask has no texture format.
    const Case cases[] = {
        {kSetGray | A, kTypeU8, kSetGray | A, true, TF_LuminanceAlpha8, 0, 0},
        {kSetRGB, kTypeU8, kSetRGB, false, TF_XRGB8888, 393241, 394265},
        {kSetRGB | A, kTypeU8, kSetRGB | A, true, TF_ARGB8888, 393369, 396441},
        {kSetRGB, kTypeU8, kSetRGB, true, TF_XRGB8888, 393241, 394265},
        {kSetRGB, kTypeU16, kSetRGB, true, TF_XRGB8888, 393242, 394265},
        {kSetRGB | A | M, kTypeU8, kSetRGB, false, TF_XRGB8888, 393241, 394265},
        {kSetCMYK, kTypeU8, channelBit(kChCyan), false, TF_Luminance8, 0, 0},
        {A, kTypeU8, A, false, TF_Alpha8, 0, 0},
        {A | M, kTypeU8, A | M, false, TF_None, 0, 0},
    };
    for (const Case& c : cases) {
        DataPyramid p(c.set, c.type, ISize{64, 64}, c.profiles ? adobe : CMM::cProfile::ptr_t());
        cTextureGrid::sCacheEntry e(&p, int(c.shown), c.profiles ? &srgb : nullptr);
        EXPECT_EQ(e.textureFormat, c.format) << c.set;
        EXPECT_EQ(e.sourceCode, c.sourceCode) << c.set;
        EXPECT_EQ(e.displayCode, c.displayCode) << c.set;
        // Needs both the profiles and a source code: RGB without profiles has codes but no
        // processor.
        EXPECT_EQ(bool(e.processor), c.profiles && c.sourceCode != 0) << c.set;
        if (e.transform) {
            EXPECT_EQ(int(e.transform->inputFormat), c.sourceCode);
        }
    }
}

TEST(DisplayConversion, HiddenChannelsInkAndUniformTiles)
{
    gpuTestApp();
    (void)TestSupport::kColourEngineInstalled;
    // Red and green shown without a transform: blue reads 0.
    DataPyramid rgb(ChannelSet(kSetRGB), kTypeU8, ISize{8, 8}, {});
    const uint8_t px[3] = {10, 20, 30};
    rgb.fillRegion(IRegion(IRect{0, 0, 8, 8}), px, PixelFormat(ChannelSet(kSetRGB), kTypeU8));
    cTextureGrid::sCacheEntry rg(&rgb, int(channelBit(kChRed) | channelBit(kChGreen)), nullptr);
    EXPECT_TRUE(rg.zeroHiddenRGB);
    // Pixels without alpha come with 255 in every fourth byte, and say so.
    const auto opaqueWords = [](const uint8_t* p, std::size_t bytes) {
        for (std::size_t i = 3; i < bytes; i += 4)
            if (p[i] != 255)
                return false;
        return true;
    };
    uint8_t texels[8 * 8 * 4];
    // A value the fill does not produce here, so bytes it leaves untouched show up in the checks
    // below.
    std::memset(texels, 0x5A, sizeof texels);
    bool opaque = false;
    ASSERT_TRUE(rg.FillTexels(0, {0, 0, 8, 8}, texels, 32, &opaque));
    EXPECT_EQ(texels[0], 0);  // B
    EXPECT_EQ(texels[1], 20); // G
    EXPECT_EQ(texels[2], 10); // R
    EXPECT_TRUE(opaque);
    EXPECT_TRUE(opaqueWords(texels, sizeof texels));
    // A single Cyan channel of 0 shows white.
    DataPyramid cmyk(ChannelSet(kSetCMYK), kTypeU8, ISize{8, 8}, {});
    cTextureGrid::sCacheEntry cyan(&cmyk, int(channelBit(kChCyan)), nullptr);
    uint8_t lum[64];
    ASSERT_TRUE(cyan.FillTexels(0, {0, 0, 8, 8}, lum, 8, &opaque));
    EXPECT_EQ(lum[0], 255);
    // opaque was true from the call before, so this also shows that the fill writes the flag in
    // either case.
    EXPECT_FALSE(opaque);
    // A uniform image converts one pixel per tile.
    const CMM::cProfile::ptr_t adobe = loadProfile("AdobeRGB1998.icc"), srgb = loadProfile("sRGB.icc");
    DataPyramid flat(ChannelSet(kSetRGB), kTypeU8, ISize{128, 128}, adobe);
    flat.fillRegion(IRegion(IRect{0, 0, 128, 128}), px, PixelFormat(ChannelSet(kSetRGB), kTypeU8));
    cTextureGrid::sCacheEntry managed(&flat, int(kSetRGB), &srgb);
    ASSERT_EQ(managed.mode, cTextureGrid::sCacheEntry::kDisplayPlanes);
    std::vector<uint8_t> cell(128 * 128 * 4, 0x5A);
    ASSERT_TRUE(managed.FillTexels(0, {0, 0, 128, 128}, cell.data(), 512, &opaque));
    // Compares the first pixel with the one at column 100, row 127, which lies in another tile.
    EXPECT_EQ(cell[0], cell[4 * 127 * 128 + 4 * 100]);
    EXPECT_TRUE(opaque);
    EXPECT_TRUE(opaqueWords(cell.data(), cell.size()));
    // A rectangle reaching past the image leaves texels unwritten: not all opaque.
    ASSERT_TRUE(managed.FillTexels(0, {64, 64, 192, 192}, cell.data(), 512, &opaque));
    EXPECT_FALSE(opaque);
    EXPECT_TRUE(managed.displayPyramid[0].IsUniform(0));
    // The 128 by 128 image has four tiles, each converted as a single pixel. The second fill found
    // its tile converted already and added nothing.
    EXPECT_EQ(managed.convertedPixels, 4);
}

// Read straight from the image, texels without alpha come with 255 in every
// fourth byte whatever the sample type and the channels shown, so that the
// texture can take them as written.
TEST(DisplayConversion, DirectTexelsWithoutAlphaComeOpaque)
{
    gpuTestApp();
    const int w = 200, h = 130;
    std::mt19937 rng(11);
    for (ChannelType type : {kTypeU8, kTypeU16, kTypeFloat}) {
        PixelPlane plane(ChannelSet(kSetRGB), type, ISize{w, h}, {});
        const int sampleBytes = type == kTypeU8 ? 1 : type == kTypeU16 ? 2 : 4;
        std::vector<uint8_t> src(std::size_t(w) * h * 3 * sampleBytes);
        if (type == kTypeFloat) {
            // Floats are drawn as 0 to 1 in steps of 0.001, because random bytes could form NaN or
            // infinity. For the integer types each byte pattern is a valid sample.
            for (std::size_t i = 0; i < src.size(); i += 4) {
                const float v = float(rng() % 1001) / 1000.0f;
                std::memcpy(&src[i], &v, 4);
            }
        } else {
            for (uint8_t& v : src)
                v = uint8_t(rng());
        }
        const ChannelId order[] = {kChRed, kChGreen, kChBlue};
        tSetData(plane, plane.rect(), src.data(), unsigned(w * 3 * sampleBytes), PixelFormat(order, 3, type));
        DataPyramid p(plane);
        for (int shown : {int(kSetRGB), int(channelBit(kChRed) | channelBit(kChBlue))}) {
            cTextureGrid::sCacheEntry e(&p, shown, nullptr);
            ASSERT_EQ(e.textureFormat, TF_XRGB8888);
            // A full cell, a cell cut to 72 columns by the right edge, and a strip two rows high
            // that starts off the cell grid.
            for (const IRect r : {IRect{0, 0, 128, 128}, IRect{128, 0, 200, 128}, IRect{3, 128, 131, 130}}) {
                std::vector<uint8_t> texels(std::size_t(r.width()) * r.height() * 4, 0x5A);
                bool opaque = false;
                ASSERT_TRUE(e.FillTexels(0, r, texels.data(), r.width() * 4, &opaque));
                EXPECT_TRUE(opaque) << type << " " << shown;
                // Counted, so that a broken rectangle gives one message and not one for each
                // texel.
                int wrong = 0;
                for (std::size_t i = 3; i < texels.size(); i += 4)
                    wrong += texels[i] != 255;
                EXPECT_EQ(wrong, 0) << type << " " << shown << " at " << r.left << "," << r.top;
            }
        }
    }
}

// The converted pixels are a cache of bounded size: past the budget the
// first converted tiles go, and read again they are converted anew.
TEST(DisplayConversion, ConvertedTilesStayWithinTheBudget)
{
    gpuTestApp();
    (void)TestSupport::kColourEngineInstalled;
    const CMM::cProfile::ptr_t adobe = loadProfile("AdobeRGB1998.icc"), srgb = loadProfile("sRGB.icc");
    const int w = 512, h = 256;
    PixelPlane plane(ChannelSet(kSetRGB), kTypeU8, ISize{w, h}, adobe);
    std::vector<uint8_t> rgb(std::size_t(w) * h * 3);
    // Random pixels keep the tiles from being uniform. A uniform tile converts a single pixel,
    // which would upset the count below.
    std::mt19937 rng(5);
    for (uint8_t& v : rgb)
        v = uint8_t(rng());
    const ChannelId order[] = {kChRed, kChGreen, kChBlue};
    tSetData(plane, plane.rect(), rgb.data(), unsigned(w * 3), PixelFormat(order, 3, kTypeU8));
    DataPyramid p(plane);
    p.setProfile(adobe);
    cTextureGrid::sCacheEntry e(&p, int(kSetRGB), &srgb);
    ASSERT_EQ(e.mode, cTextureGrid::sCacheEntry::kDisplayPlanes);
    const long long tileBytes = cTextureGrid::sCacheEntry::kTileBytes;
    // A cell of 128 by 128 covers four tiles, so the budget holds one cell and a half and the
    // second fill already has to let tiles go.
    e.displayBudget = 6 * tileBytes;
    std::vector<uint8_t> first(128 * 128 * 4), cell(128 * 128 * 4);
    ASSERT_TRUE(e.FillTexels(0, {0, 0, 128, 128}, first.data(), 512));
    for (int x = 128; x < w; x += 128) {
        ASSERT_TRUE(e.FillTexels(0, {x, 0, x + 128, 128}, cell.data(), 512));
        EXPECT_LE(e.heldBytes, e.displayBudget);
    }
    const long long before = e.convertedPixels;
    ASSERT_TRUE(e.FillTexels(0, {0, 0, 128, 128}, cell.data(), 512));
    // All four tiles of the first cell were dropped and are converted again: 4 * 64 * 64 = 16384
    // pixels.
    EXPECT_EQ(e.convertedPixels - before, 128 * 128);
    EXPECT_EQ(cell, first);
    // The second cell's tiles went.
    EXPECT_FALSE(e.displayPyramid[0].IsHeld(2));
}

// A frame's tiles converted ahead on the kernel threads give the bytes and
// the conversion count of the fills alone, with edge tiles, a uniform tile
// and cells that share a tile row.
TEST(DisplayConversion, PreparedTilesGiveTheTexelsOfTheFills)
{
    gpuTestApp();
    (void)TestSupport::kColourEngineInstalled;
    const CMM::cProfile::ptr_t adobe = loadProfile("AdobeRGB1998.icc"), srgb = loadProfile("sRGB.icc");
    const int w = 300, h = 200, k = cTextureGrid::kCell;
    for (const bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with alpha" : "without alpha");
        const ChannelSet set = kSetRGB | (alpha ? channelBit(kChAlpha) : 0);
        const int channels = alpha ? 4 : 3;
        PixelPlane plane(set, kTypeU8, ISize{w, h}, adobe);
        std::vector<uint8_t> src(std::size_t(w) * h * channels);
        std::mt19937 rng(11);
        for (uint8_t& v : src)
            v = uint8_t(rng());
        const ChannelId order[] = {kChRed, kChGreen, kChBlue, kChAlpha};
        tSetData(plane, plane.rect(), src.data(), unsigned(w * channels), PixelFormat(order, channels, kTypeU8));
        for (int c = 0; c < channels; ++c) {
            const uint8_t v = uint8_t(40 + 50 * c);
            // Done after the random data went in, which would otherwise overwrite it. The image is
            // five tiles wide, so tile 6 is the second tile of the second row, inside the first
            // cell.
            plane.writableChannel(order[c])->setTileValue(6, &v);
        }
        DataPyramid p(plane);
        p.setProfile(adobe);
        std::vector<IRect> cells;
        for (int y = 0; y < h; y += k)
            for (int x = 0; x < w; x += k)
                cells.push_back(IRect{x, y, std::min(x + k, w), std::min(y + k, h)});
        // Writes all cells into one buffer with the image's own stride, so that two results can be
        // compared as a whole.
        const auto fillAll = [&](cTextureGrid::sCacheEntry& e) {
            std::vector<uint8_t> out(std::size_t(w) * h * 4, 0x5A);
            for (const IRect& c : cells)
                EXPECT_TRUE(e.FillTexels(0, c, out.data() + (std::size_t(c.top) * w + c.left) * 4, w * 4));
            return out;
        };
        cTextureGrid::sCacheEntry alone(&p, int(set), &srgb), prepared(&p, int(set), &srgb);
        ASSERT_EQ(prepared.mode, cTextureGrid::sCacheEntry::kDisplayPlanes);
        const std::vector<uint8_t> want = fillAll(alone);
        prepared.PrepareTexels(0, cells);
        EXPECT_TRUE(prepared.displayPyramid[0].IsUniform(6));
        // Checked before the prepared entry has filled anything, so the count comes from the
        // preparation alone: no tile was converted twice, although neighbouring cells were
        // prepared together.
        EXPECT_EQ(prepared.convertedPixels, alone.convertedPixels);
        EXPECT_EQ(fillAll(prepared), want);
        EXPECT_EQ(prepared.convertedPixels, alone.convertedPixels) << "a fill converted a prepared tile again";
        EXPECT_EQ(prepared.heldBytes, alone.heldBytes);
    }
}

// 8-bit RGBA goes through the display processor's planar entry, 16-bit RGB
// through the generic processor; both agree with LittleCMS.
TEST(DisplayConversion, ManagedTexelsMatchLittleCMS)
{
    gpuTestApp();
    (void)TestSupport::kColourEngineInstalled;
    const CMM::cProfile::ptr_t adobe = loadProfile("AdobeRGB1998.icc"), srgb = loadProfile("sRGB.icc");
    const int w = 150, h = 90;
    struct Case {
        ChannelType type;
        bool alpha;
        cmsUInt32Number lcmsIn;
        cmsUInt32Number lcmsFlags;
    };
    // LittleCMS tables 16-bit input on a lattice unless told not to.
    for (const Case& c :
         {Case{kTypeU8, true, TYPE_RGBA_8, 0}, Case{kTypeU16, false, TYPE_RGB_16, cmsFLAGS_NOOPTIMIZE}}) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << (c.alpha ? " with alpha" : ""));
        const ChannelSet set = kSetRGB | (c.alpha ? channelBit(kChAlpha) : 0);
        const int channels = c.alpha ? 4 : 3, sampleBytes = c.type == kTypeU16 ? 2 : 1;
        PixelPlane plane(set, c.type, ISize{w, h}, adobe);
        std::vector<uint8_t> src(std::size_t(w) * h * channels * sampleBytes);
        std::mt19937 rng(7);
        for (uint8_t& v : src)
            v = uint8_t(rng());
        const ChannelId order[] = {kChRed, kChGreen, kChBlue, kChAlpha};
        tSetData(plane, plane.rect(), src.data(), unsigned(w * channels * sampleBytes),
                 PixelFormat(order, channels, c.type));
        DataPyramid p(plane);
        p.setProfile(adobe);
        // Shows the channels the image itself has, so alpha is included only in the 8-bit case.
        cTextureGrid::sCacheEntry e(&p, int(p.level(0).channelSet(DataPyramid::kIdMask)), &srgb);
        ASSERT_TRUE(e.processor);
        std::vector<uint8_t> ours(std::size_t(w) * h * 4, 0x5A);
        bool opaque = true;
        ASSERT_TRUE(e.FillTexels(0, {0, 0, w, h}, ours.data(), w * 4, &opaque));
        EXPECT_EQ(opaque, !c.alpha);

        cmsHPROFILE from = cmsOpenProfileFromFile("/usr/share/color/icc/colord/AdobeRGB1998.icc", "r");
        cmsHPROFILE to = cmsOpenProfileFromFile("/usr/share/color/icc/colord/sRGB.icc", "r");
        // The output order is B, G, R, A like that of the texels, so both buffers compare byte by
        // byte. COPY_ALPHA is needed because LittleCMS otherwise leaves the extra channel
        // unwritten.
        cmsHTRANSFORM t = cmsCreateTransform(from, c.lcmsIn, to, TYPE_BGRA_8, INTENT_PERCEPTUAL,
                                             cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_COPY_ALPHA | c.lcmsFlags);
        ASSERT_TRUE(t);
        std::vector<uint8_t> oracle(ours.size());
        cmsDoTransform(t, src.data(), oracle.data(), cmsUInt32Number(w * h));
        cmsDeleteTransform(t);
        cmsCloseProfile(from);
        cmsCloseProfile(to);
        int worst = 0, notOpaque = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            // Without alpha the texture takes the fourth byte as written: 255.
            if (i % 4 == 3 && !c.alpha) {
                notOpaque += ours[i] != 255;
                continue;
            }
            // Keeps the largest difference together with its position, so that a failure names the
            // channel and pixel.
            if (std::abs(int(ours[i]) - int(oracle[i])) > worst)
                worst = std::abs(int(ours[i]) - int(oracle[i])), at = i;
        }
        // One level of difference is allowed, since the two engines may round differently.
        EXPECT_LE(worst, 1) << "channel " << at % 4 << " of pixel " << at / 4 << ": ours " << int(ours[at])
                            << ", LittleCMS " << int(oracle[at]);
        EXPECT_EQ(notOpaque, 0);
    }
}

// ---- message text ----

TEST(FastBlur, InterleavedEightBit)
{
    // Sigma 0 in place changes nothing.
    std::vector<uint8_t> a(40 * 30);
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = uint8_t(i * 7);
    const std::vector<uint8_t> copy = a;
    const uint8_t mask[1] = {1};
    const float zero[2] = {0, 0};
    // Source and destination are the same buffer, as in the second call.
    fastBlurInterleaved8(a.data(), 40, a.data(), 40, 1, mask, zero, nullptr, {0, 0, 40, 30}, {40, 30}, nullptr, -1);
    EXPECT_EQ(a, copy);
    // An impulse spreads with variance sigma^2 along each axis.
    const int n = 61;
    std::vector<uint8_t> img(std::size_t(n) * n, 0);
    // The impulse sits 30 pixels from each edge, which is 20 sigma, so edge handling has no part
    // in the result.
    img[std::size_t(30) * n + 30] = 255;
    const float sigma[2] = {1.5f, 1.5f};
    fastBlurInterleaved8(img.data(), n, img.data(), n, 1, mask, sigma, nullptr, {0, 0, n, n}, {n, n}, nullptr, -1);
    double sum = 0, var = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            sum += img[std::size_t(y) * n + x];
            // Measures the spread along x only. The peak is just about 255 / (2 * pi * 2.25) = 18
            // levels, so rounding weighs heavily and the tolerances are wide.
            var += img[std::size_t(y) * n + x] * double(x - 30) * (x - 30);
        }
    EXPECT_NEAR(sum, 255, 15); // tails below half a level round away
    EXPECT_NEAR(var / sum, 1.5 * 1.5, 0.3);
}

TEST_F(ViewFixture, MessageTextAlignsAndHides)
{
    Show(400, 300, 100, 100);
    view.SetText(QStringLiteral("Before"));
    EXPECT_TRUE(view.TextDecoration().Flags() & Decoration::kVisible);
    EXPECT_TRUE(view.IsConnected(&view.TextDecoration()));
    sTextStyle style = view.GetTextStyle();
    style.alignment = int(Qt::AlignRight | Qt::AlignBottom);
    view.SetTextStyle(style);
    // Read after the style is set, because changing the alignment moves text that is already
    // there.
    const DRect b = view.TextDecoration().Bounds();
    const DAffineTransform& t = view.TextDecoration().Transform();
    // The translation plus the text's size gives its far corner: 10 pixels from the right edge and
    // 2 from the bottom.
    EXPECT_EQ(t.m31 + b.width(), 400 - 10);
    EXPECT_EQ(t.m32 + b.height(), 300 - 2);
    // An empty text clears the visible flag, so no blank box is left to draw.
    view.SetText(QString());
    EXPECT_FALSE(view.TextDecoration().Flags() & Decoration::kVisible);
}

} // namespace
