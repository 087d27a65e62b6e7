// The decoration shapes: bounds, hit tests, viewport geometry and the draw
// calls of each mode, recorded on a stand-in device.
#include "RecordingHost.h"
#include "datastorage/PixelPlane.h"
#include "gpu/PathDecoration.h"

#include <QPainterPath>
#include <gtest/gtest.h>
#include <cmath>

using namespace Veltrin;
using namespace Veltrin::GPU;

namespace {

const IRect kClip{0, 0, 640, 480};

// Builds the viewport geometry for one frame and paints it.
std::vector<DrawCall> paint(Decoration& d, RecordingHost& host)
{
    IRegion dirty;
    int pending = 0;
    d.PrepareFrame(&host, dirty, kClip, pending);
    host.calls.clear();
    d.PaintOn(host, IRegion(kClip));
    return host.calls;
}

std::vector<FPoint> pts(std::initializer_list<FPoint> l) { return l; }

} // namespace

TEST(DecoShapes, ZeroLengthLine)
{
    Decoration d;
    d.Reset(2, true, 0, 1.0f);
    d.AddLine(true, -1, 10, 10, 10, 10);
    d.UpdateBounds();
    EXPECT_EQ(d.FindShape(kShapeLine, -1)->bounds, DRect(9.5, 9.5, 11.5, 11.5));
    for (double x = 9.5; x < 11.5; x += 0.25)
        for (double y = 9.5; y < 11.5; y += 0.25)
            ASSERT_EQ(d.HitTest({x, y}, 1), std::vector<int>{-1}) << x << y;
    EXPECT_TRUE(d.HitTest({11.5, 10}, 1).empty());

    // A wide line: bounds and reach grow with the width.
    d.Reset(2, true, 0, 1.0f);
    d.SetWidth(9);
    d.AddLine(true, -1, 0, 20, 100, 20);
    d.UpdateBounds();
    EXPECT_EQ(d.FindShape(0, -1)->bounds, DRect(-4.5, 15.5, 105.5, 25.5));
    EXPECT_EQ(d.HitTest({50, 25.2}, 1), std::vector<int>{-1});
    EXPECT_TRUE(d.HitTest({50, 27}, 1).empty());
}

TEST(DecoShapes, AreaOutlineShiftsWithDirection)
{
    Decoration d;
    d.Reset(2, true, 0, 1.0f);
    d.AddArea(false, true, -1, 0, 0, 9, 9);
    d.UpdateBounds();
    EXPECT_EQ(d.Bounds(), DRect(0, 0, 10, 10));
    RecordingHost host;
    auto calls = paint(d, host);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "DrawLines");
    EXPECT_TRUE(calls[0].strip);
    EXPECT_EQ(calls[0].width, 1.0f);
    // Through the outermost pixels 0 and 9 in both directions.
    EXPECT_EQ(calls[0].points, pts({{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}}));

    // Rotated views: the first edge's direction picks the three corners, so
    // that at every right angle the lines run through the outermost pixels
    // of what a fill of the area covers.
    struct Row {
        double angle; // degrees of the view rotation (clockwise on screen)
        std::vector<FPoint> want;
    };
    const Row rows[] = {
        {90, pts({{-1, 0}, {-1, 9}, {-10, 9}, {-10, 0}, {-1, 0}})}, // pixels x -10..-1, y 0..9
        {180, pts({{-1, -1}, {-10, -1}, {-10, -10}, {-1, -10}, {-1, -1}})},
        {-90, pts({{0, -1}, {0, -10}, {9, -10}, {9, -1}, {0, -1}})}, // pixels x 0..9, y -10..-1
        {45, pts({{-1, 0}, {6, 6}, {0, 13}, {-7, 7}, {-1, 0}})},
    };
    for (const Row& r : rows) {
        const double a = r.angle * M_PI / 180;
        DAffineTransform t;
        t.m11 = std::cos(a), t.m12 = std::sin(a), t.m21 = -std::sin(a), t.m22 = std::cos(a);
        t.m31 = 0, t.m32 = 0;
        d.SetTransform(t);
        // Keep it on screen.
        d.SetTransform(t * DAffineTransform::Translation(300, 200));
        calls = paint(d, host);
        ASSERT_EQ(calls.size(), 1u) << r.angle;
        std::vector<FPoint> got = calls[0].points;
        for (FPoint& p : got)
            p.x -= 300, p.y -= 200;
        EXPECT_EQ(got, r.want) << r.angle;
    }

    // Exact hits: near the outline, also for a filled area.
    d.Reset(2, true, 0, 1.0f);
    d.AddArea(true, true, -1, 0, 0, 99, 99);
    d.UpdateBounds();
    EXPECT_EQ(d.HitTest({50, 50}, 0), std::vector<int>{-1});
    EXPECT_TRUE(d.HitTest({50, 50}, 1).empty());
    EXPECT_EQ(d.HitTest({50, 98}, 1), std::vector<int>{-1});
    EXPECT_EQ(d.HitTest({95.5, 50}, 1), std::vector<int>{-1});
    EXPECT_TRUE(d.HitTest({95, 50}, 1).empty());
}

TEST(DecoShapes, PieSegmentsAndHalfPieHits)
{
    Decoration d;
    d.Reset(2, true, 0, 1.0f);
    d.AddPie({100, 100}, false, true, -1, 20, 1, 0, 2 * M_PI);
    d.UpdateBounds();
    RecordingHost host;
    auto calls = paint(d, host);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].points.size(), 47u) << "46 segments; a full circle is not closed again";
    EXPECT_EQ(calls[0].points.front(), (FPoint{120, 100}));

    // Segments grow with the square root of the screen radius, 6 to 250.
    struct Row {
        double radius, zoom;
        std::size_t points;
    };
    for (const Row& r : {Row{0.2, 1, 7}, Row{0.5, 1, 8}, Row{600, 1, 251}, Row{20, 30, 251}, Row{150, 1, 126}}) {
        d.Reset(2, true, 0, 1.0f);
        d.AddPie({0, 0}, false, true, -1, r.radius, 1, 0, 2 * M_PI);
        d.UpdateBounds();
        d.SetTransform(DAffineTransform::Scaling(r.zoom, r.zoom) * DAffineTransform::Translation(320, 240));
        calls = paint(d, host);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].points.size(), r.points) << r.radius;
    }

    // Half an ellipse: the outline is closed by the chord; a filled pie is a
    // fan from the centre; hits only on the arc's side.
    d.Reset(2, true, 0, 1.0f);
    d.AddPie({200, 150}, true, true, -1, 60, 0.5, 0, M_PI);
    d.UpdateBounds();
    EXPECT_EQ(d.Bounds(), DRect(140, 120, 260, 180));
    calls = paint(d, host);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "FillFan");
    EXPECT_EQ(calls[0].centre, (FPoint{200, 150}));
    const std::size_t n = calls[0].points.size();
    EXPECT_NE(calls[0].points.front(), calls[0].points[n - 2]);
    EXPECT_EQ(calls[0].points.front(), calls[0].points.back()) << "closed by the chord";

    QPainterPath half;
    half.moveTo(200, 150);
    half.arcTo(QRectF(140, 120, 120, 60), 0, 180);
    half.closeSubpath();
    int checked = 0;
    for (double y = 118.25; y < 182; y += 1.5) {
        for (double x = 138.25; x < 262; x += 1.5) {
            // Points on the very rim are a matter of rounding.
            const double dd = std::hypot(x - 200, (y - 150) / 0.5);
            if (std::fabs(dd - 60) < 0.5 || std::fabs(y - 150) < 0.5)
                continue;
            const bool ours = !d.HitTest({x, y}, 0).empty();
            ASSERT_EQ(ours, half.contains(QPointF(x, y))) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 2000);
    // Exact: within 3.5 of the rim (in the ellipse's own measure).
    EXPECT_EQ(d.HitTest({262, 150}, 1), std::vector<int>{});
    EXPECT_EQ(d.HitTest({258, 150}, 1), std::vector<int>{-1});
    EXPECT_TRUE(d.HitTest({200, 150}, 1).empty());
    // No angle range: nothing.
    d.SetPie(-1, {200, 150}, true, 60, 1, 1, 1);
    d.UpdateBounds();
    EXPECT_TRUE(d.HitTest({200, 150}, 0).empty());
}

TEST(DecoShapes, DrawCallsPerMode)
{
    struct Row {
        int mode;
        const char* line; // a polyline
        const char* area; // a filled area
        const char* dots;
    };
    const Row rows[] = {
        {0, "", "", ""},
        {1, "", "", ""},
        {2, "DrawLines+strip", "FillQuad", "DrawPoints"},
        {3, "", "", ""},
        {5, "", "", ""},
        {6, "", "", ""},
        {7, "DrawLines+strip", "FillQuad", "DrawPoints"},
        {8, "DrawLinesPatterned+strip", "DrawLinesPatterned+strip", ""},
        {9, "DrawLinesInverted+strip", "DrawLinesInverted+strip", "DrawPointsInverted"},
    };
    RecordingHost host;
    const DPoint line[] = {{10, 10}, {50, 10}, {50, 40}};
    for (const Row& r : rows) {
        Decoration d;
        d.Reset(r.mode, true, 0, 0.5f);
        d.SetColor(QColor(200, 100, 50, 200));
        d.SetPattern(0x13333);
        d.SetWidth(3);
        d.AddPolyline(line, 3, true, 1);
        d.UpdateBounds();
        EXPECT_EQ(paint(d, host).empty() ? QString() : host.names(), QString(r.line)) << r.mode;
        if (r.mode == 2) {
            ASSERT_EQ(host.calls.size(), 1u);
            EXPECT_EQ(host.calls[0].colour.alpha(), 100) << "alpha times opacity";
            EXPECT_EQ(host.calls[0].stipple, 0x13333);
            EXPECT_EQ(host.calls[0].width, 3.0f);
            EXPECT_EQ(host.calls[0].points, pts({{10, 10}, {50, 10}, {50, 40}}));
        }
        if (r.mode == 8) {
            ASSERT_EQ(host.calls.size(), 1u);
            EXPECT_EQ(host.calls[0].colour, QColor(200, 100, 50, 200)) << "the pattern's colour as given";
        }
        d.Reset(r.mode, true, 0, 1.0f);
        d.AddArea(true, true, 1, 5, 5, 20, 20);
        d.UpdateBounds();
        paint(d, host);
        EXPECT_EQ(host.names(), QString(r.area)) << r.mode;
        d.Reset(r.mode, true, 0, 1.0f);
        d.AddDots(line, 3, true, 1);
        d.UpdateBounds();
        paint(d, host);
        EXPECT_EQ(host.names(), QString(r.dots)) << r.mode;
    }
    // Separate segments and a hidden shape.
    Decoration d;
    d.Reset(2, true, 0, 1.0f);
    d.AddLines(line, 3, true, 1); // the odd last point is ignored by hits only
    d.AddLine(false, 2, 0, 0, 5, 5);
    d.UpdateBounds();
    paint(d, host);
    EXPECT_EQ(host.names(), "DrawLines");
    EXPECT_EQ(d.HitTest({30, 10}, 1), std::vector<int>{}); // id 1 is not negative
}

TEST(DecoShapes, DotsOutsideTheViewportAreDropped)
{
    Decoration d;
    d.Reset(2, true, 0, 1.0f);
    const DPoint dots[] = {{10, 10}, {100, 50}, {400, 10}, {-3, 4}};
    d.AddDots(dots, 4, true, -1);
    d.UpdateBounds();
    d.SetTransform(DAffineTransform::Scaling(2, 2));
    RecordingHost host;
    const auto calls = paint(d, host);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].points, pts({{20, 20}, {200, 100}}));
    EXPECT_EQ(d.HitTest({40, 40}, 0), std::vector<int>{-1}) << "within the bounds";
    EXPECT_TRUE(d.HitTest({40, 40}, 1).empty()) << "no dot within 4";
    EXPECT_EQ(d.HitTest({22, 24}, 1), std::vector<int>{-1});
}

TEST(DecoShapes, PathShape)
{
    QPainterPath box;
    box.addRect(10, 10, 100, 50);
    QPainterPath curve;
    curve.moveTo(200, 200);
    curve.cubicTo(250, 100, 300, 300, 350, 200);
    const DecoPaths paths = PainterPathSet::Make({box, curve});
    EXPECT_EQ(paths->Anchors(1), (Polyline{{200, 200}, {350, 200}}));

    Decoration d;
    d.Reset(2, true, 0, 1.0f);
    d.AddPath(paths, true, -1);
    d.UpdateBounds();
    EXPECT_TRUE(d.HitTest({10, 30}, 1).empty()) << "no polylines before the first frame";
    EXPECT_TRUE(d.HitTest({50, 30}, 2).empty());
    RecordingHost host;
    auto calls = paint(d, host);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "DrawLines");
    EXPECT_EQ(calls[0].points.front(), (FPoint{10, 10}));
    // The curve keeps within half a pixel of itself (then rounded).
    for (const FPoint& p : calls[1].points) {
        double best = 1e9;
        for (int i = 0; i <= 400; ++i) {
            const QPointF q = curve.pointAtPercent(i / 400.0);
            best = std::min(best, std::hypot(q.x() - p.x, q.y() - p.y));
        }
        EXPECT_LT(best, 1.5);
    }
    EXPECT_EQ(d.HitTest({10, 30}, 1), std::vector<int>{-1});
    EXPECT_TRUE(d.HitTest({50, 30}, 1).empty());
    EXPECT_EQ(d.HitTest({50, 30}, 2), std::vector<int>{-1}) << "inside the filled path";

    // Polylines off screen are dropped.
    d.SetTransform(DAffineTransform::Translation(-300, 0));
    calls = paint(d, host);
    EXPECT_EQ(calls.size(), 1u);
}

TEST(DecoShapes, MaskImageWithoutSelection)
{
    using namespace Veltrin::DataStorage;
    PixelPlane empty(channelBit(kChSelection), kTypeU8, ISize{40, 30});
    Decoration d;
    d.Reset(8, true, 0, 1.0f);
    d.AddImage(empty, empty.rect(), {0, 0}, true, -1);
    d.UpdateBounds();
    EXPECT_TRUE(d.FindShape(kShapeImage, -1)->GetBounds().isEmpty());
    EXPECT_FALSE(d.Flags() & Decoration::kDrawable && !d.Bounds().isEmpty());

    PixelPlane mask(channelBit(kChSelection), kTypeU8, ISize{40, 30});
    const uint8_t full = 255;
    mask.writableChannel(kChSelection)->fill(IRect{5, 5, 15, 10}, &full);
    d.SetImage(-1, mask, mask.rect(), {2, 3});
    d.UpdateBounds();
    EXPECT_EQ(d.Bounds(), DRect(-2, -3, 38, 27));
    EXPECT_EQ(d.HitTest({0, 0}, 1), std::vector<int>{-1});
    RecordingHost host;
    const auto calls = paint(d, host);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "DrawLinesPatterned");
    // The outline of (5, 5)-(14, 9) moved by the anchor.
    EXPECT_EQ(calls[0].points.front(), (FPoint{3, 2}));
    // A cropped part.
    d.SetImage(-1, mask, IRect{4, 4, 10, 12}, {0, 0});
    d.UpdateBounds();
    EXPECT_EQ(d.Bounds(), DRect(0, 0, 6, 8));
}

TEST(PathDecoration, OutlineAndMarkers)
{
    QPainterPath tri;
    tri.moveTo(10, 10);
    tri.lineTo(50, 10);
    tri.lineTo(30, 40);
    tri.closeSubpath();
    RecordingHost host;
    PathDecoration pd;
    pd.Attach(&host);
    ASSERT_EQ(host.connected.size(), 2u);
    EXPECT_FALSE(pd.IsDrawing());

    pd.SetPaths(PainterPathSet::Make({tri}), {{0, {1}}}, DAffineTransform::Scaling(2, 2), true);
    EXPECT_TRUE(pd.IsDrawing());
    auto calls = paint(pd.Outline(), host);
    // The blue line over its dark edge, three times as wide.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].colour, PathDecoration::EdgeColor());
    EXPECT_EQ(calls[0].width, 3.0f);
    EXPECT_EQ(calls[1].colour, PathDecoration::PathColor());
    EXPECT_EQ(calls[1].width, 1.0f);
    EXPECT_EQ(calls[1].points.front(), (FPoint{20, 20}));
    // Four anchors (the closing point repeats the first), each a filled
    // square inside a border square; unselected white in black, the
    // selected one in the path colour and drawn last, over any unselected
    // anchor on the same place.
    calls = paint(pd.Markers(), host);
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].name, "FillQuad");
    EXPECT_EQ(calls[0].colour, QColor(Qt::white));
    EXPECT_EQ(calls[1].colour, QColor(Qt::black));
    EXPECT_EQ(calls[2].colour, QColor(Qt::white));
    EXPECT_EQ(calls[6].colour, PathDecoration::PathColor()) << "anchor 1 is selected";
    EXPECT_EQ(calls[7].colour, PathDecoration::PathColor());
    // Anchor 1 at (100, 20): a 7 x 7 border from (97, 17) and the 5 x 5
    // fill one pixel inside, at any zoom.
    EXPECT_EQ(calls[6].points[0], (FPoint{98, 18}));
    EXPECT_EQ(calls[6].points[2], (FPoint{103, 23}));
    EXPECT_EQ(calls[7].points[0], (FPoint{97, 17}));
    // The first anchor selected: its square covers the closing twin.
    pd.SetPaths(PainterPathSet::Make({tri}), {{0, {0}}}, DAffineTransform::Scaling(2, 2), true);
    calls = paint(pd.Markers(), host);
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[4].points[0], calls[6].points[0]);
    EXPECT_EQ(calls[6].colour, PathDecoration::PathColor());
    pd.SetPaths(PainterPathSet::Make({tri}), {{0, {1}}}, DAffineTransform::Scaling(2, 2), true);

    // Pan: the outline only moves; the markers are placed again.
    pd.SetTransform(DAffineTransform::Translation(5, 0) * DAffineTransform::Scaling(2, 2), true);
    EXPECT_EQ(paint(pd.Outline(), host)[0].points.front(), (FPoint{30, 20}));
    EXPECT_EQ(paint(pd.Markers(), host)[7].points[0], (FPoint{107, 17}));
    pd.Rescale(1.0000001);
    EXPECT_EQ(paint(pd.Markers(), host)[6].points[2], (FPoint{113, 23}));
    // Scale 2: 14 x 14 border, 12 x 12 fill; the lines twice as wide.
    pd.Rescale(2);
    calls = paint(pd.Outline(), host);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].width, 6.0f);
    EXPECT_EQ(calls[1].width, 2.0f);
    calls = paint(pd.Markers(), host);
    EXPECT_EQ(calls[7].points[0], (FPoint{103, 13}));
    EXPECT_EQ(calls[6].points[0], (FPoint{104, 14}));
    EXPECT_EQ(calls[6].points[2], (FPoint{116, 26}));
    pd.Rescale(1);

    // A cubic marks its end node only; marker shapes are reused: ten
    // markers, then four (six pairs emptied and kept), then ten again.
    auto chain = [](int anchors) {
        QPainterPath p;
        p.moveTo(0, 0);
        for (int i = 1; i < anchors; ++i)
            p.cubicTo(i * 10 - 7, 5, i * 10 - 3, 5, i * 10, 0);
        return PainterPathSet::Make({p});
    };
    for (const int n : {10, 4, 10}) {
        PathDecoration::NodeSelection every{{0, {}}};
        for (int i = 0; i < n; ++i)
            every[0].push_back(i);
        pd.SetPaths(chain(n), every, DAffineTransform(), true);
        EXPECT_EQ(pd.MarkerCount(), n);
        EXPECT_EQ(pd.MarkerShapePairs(), 10);
        EXPECT_EQ(paint(pd.Markers(), host).size(), std::size_t(2 * n));
    }
    // Without selected paths only the outline shows.
    pd.SetPaths(chain(3), {}, DAffineTransform(), true);
    EXPECT_EQ(pd.MarkerCount(), 0);
    EXPECT_TRUE(paint(pd.Markers(), host).empty());
    EXPECT_FALSE(paint(pd.Outline(), host).empty());

    pd.SetPaths({}, {}, DAffineTransform(), true);
    EXPECT_FALSE(pd.IsDrawing());
    EXPECT_TRUE(paint(pd.Outline(), host).empty());
    pd.Detach();
    EXPECT_TRUE(host.connected.empty());
}
