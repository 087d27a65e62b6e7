// The guides and grid model: grid, pixel-grid and guide lines from a view
// record, their decorations, snapping with its indicator, and the inputs
// from a document that must not hang the view.
#include "dataview/Guidelines.h"
#include "dataview/MeasureUnits.h"
#include "gpu/Decoration.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QTranslator>
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <set>

using namespace Veltrin;
using namespace Veltrin::DataView;

namespace {

QApplication* app()
{
    static int argc = 1;
    static char arg0[] = "test_dataview";
    static char* argv[] = {arg0, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return a;
}

// A view of the image at a zoom with the image's origin at `origin` in a
// viewport of the given size.
ViewRecord view(double zoom, ISize image, ISize viewport = {1000, 800}, DPoint origin = {0, 0})
{
    ViewRecord v;
    v.scaleX = v.scaleY = zoom;
    v.origin = origin;
    v.imageSize = image;
    v.viewportSize = viewport;
    const DRect shown{-origin.x / zoom, -origin.y / zoom, (viewport.width - origin.x) / zoom,
                      (viewport.height - origin.y) / zoom};
    v.visibleImage = shown.intersected({0, 0, double(image.width), double(image.height)});
    return v;
}

std::vector<double> horizontalYs(const std::vector<DPoint>& lines)
{
    std::vector<double> ys;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        if (lines[i].y == lines[i + 1].y && lines[i].x != lines[i + 1].x)
            ys.push_back(lines[i].y);
    return ys;
}

std::vector<double> verticalXs(const std::vector<DPoint>& lines)
{
    std::vector<double> xs;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        if (lines[i].x == lines[i + 1].x && lines[i].y != lines[i + 1].y)
            xs.push_back(lines[i].x);
    return xs;
}

const std::vector<DPoint>& shapeLines(const Guidelines& g, int decoration, int shape)
{
    auto* s = static_cast<GPU::cShapeLines*>(g.GetDecoration(decoration)->FindShape(GPU::kShapeLines, shape));
    return s->points;
}

class GuidelinesTest : public ::testing::Test {
protected:
    void SetUp() override { app(); }
};

} // namespace

TEST_F(GuidelinesTest, Defaults)
{
    Guidelines g;
    double rx = 0, ry = 0;
    g.GetResolution(&rx, &ry);
    EXPECT_EQ(rx, 72);
    EXPECT_EQ(ry, 72);
    EXPECT_EQ(g.GetSnapMask(), 255u);
    EXPECT_TRUE(g.IsSnapping());
    EXPECT_FALSE(g.GridVisible() || g.PixelGridVisible() || g.GuidesVisible() || g.RulersVisible() || g.RulerDrag());
    EXPECT_EQ(g.GridSpacing(), 100);
    EXPECT_EQ(g.GridSubdivisions(), 4);
    EXPECT_EQ(g.GridPattern(), 0x17777u);
    EXPECT_EQ(g.SubdivisionPattern(), 0x15555u);
    EXPECT_EQ(g.GetGuideStyle().color, QColor(0, 255, 255));
    EXPECT_EQ(g.CombinedSnapMask(15), 15u);
    EXPECT_EQ(g.CombinedSnapMask(0x104), 0x104u);
    // Seven decorations, hidden, at their levels; the grid's two line shapes
    // at their opacities.
    const int levels[] = {2, 2, 0, 0, 2, 2, 3};
    for (int i = 0; i < Guidelines::kDecorationCount; ++i) {
        EXPECT_EQ(g.GetDecoration(i)->Level(), levels[i]) << i;
        EXPECT_FALSE(g.GetDecoration(i)->Flags() & GPU::Decoration::kVisible) << i;
    }
    EXPECT_EQ(g.GetDecoration(Guidelines::kGrid0)->FindShape(0, 1)->style.opacity, 0.8f);
    EXPECT_EQ(g.GetDecoration(Guidelines::kGrid0)->FindShape(0, 2)->style.opacity, 0.4f);
    EXPECT_EQ(g.GetDecoration(Guidelines::kSnapIndicator)->FindShape(0, 1)->style.color, QColor(255, 0, 255));
}

TEST_F(GuidelinesTest, GridSubdivisionsAtThreeZooms)
{
    double step = 4;
    EXPECT_EQ(Guidelines::Subdivide(step, 4), 1);
    EXPECT_EQ(step, 8);
    step = 20;
    EXPECT_EQ(Guidelines::Subdivide(step, 4), 2);
    step = 100;
    EXPECT_EQ(Guidelines::Subdivide(step, 4), 4);
    step = 20;
    EXPECT_EQ(Guidelines::Subdivide(step, 3), 3);
    step = 12;
    EXPECT_EQ(Guidelines::Subdivide(step, 3), 1);
    step = 60;
    EXPECT_EQ(Guidelines::Subdivide(step, 12), 6);

    Guidelines g;
    g.SetGridVisible(true);
    std::vector<DPoint> lines, subs;
    struct Case {
        double zoom;
        double step;
        int subsPerCell;
    };
    for (const Case& c : {Case{0.04, 8, 0}, Case{0.2, 20, 1}, Case{1, 100, 3}}) {
        ASSERT_TRUE(g.GridLines(view(c.zoom, {20000, 20000}), lines, subs));
        const auto ys = horizontalYs(lines);
        ASSERT_GE(ys.size(), 3u) << c.zoom;
        for (std::size_t i = 1; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i] - ys[i - 1], c.step, 1e-9) << c.zoom;
        // One pixel before the boundary; a doubled step keeps every other line
        // of the undoubled one (-1 + 4 = 3 at zoom 0.04).
        const double firstLine = c.zoom == 0.04 ? 3 : c.step - 1;
        EXPECT_NEAR(ys[0], firstLine, 1e-9) << c.zoom;
        const auto subYs = horizontalYs(subs);
        const auto inCell =
            std::count_if(subYs.begin(), subYs.end(), [&](double y) { return y > ys[0] && y < ys[1]; });
        EXPECT_EQ(inCell, c.subsPerCell) << c.zoom;
        // Across, up to the end of the image or of the viewport.
        const auto xs = verticalXs(lines);
        ASSERT_FALSE(xs.empty());
        EXPECT_NEAR(xs.front(), firstLine, 1e-9);
        EXPECT_LT(xs.back(), std::min(1000.0, 20000 * c.zoom));
        EXPECT_GE(xs.back() + c.step, std::min(1000.0, 20000 * c.zoom));
    }
    // No grid while hidden or without an image on screen.
    g.SetGridVisible(false);
    EXPECT_FALSE(g.GridLines(view(1, {500, 500}), lines, subs));
    EXPECT_TRUE(lines.empty());
    g.SetGridVisible(true);
    EXPECT_FALSE(g.GridLines(view(1, {0, 0}), lines, subs));
}

TEST_F(GuidelinesTest, GridFollowsOriginUnitsAndVisibleArea)
{
    Guidelines g;
    g.SetGridVisible(true);
    g.SetOrigin({30, 0});
    g.SetGridUnits(kUnitInches);
    g.SetResolution(50, 50); // one inch: 50 image pixels
    g.SetGridSpacing(1);
    std::vector<DPoint> lines, subs;
    // Image from viewport x 100 at zoom 2; the visible part ends at the
    // image's right edge (x 100 + 2 * 300).
    const ViewRecord v = view(2, {300, 200}, {1000, 800}, {100, 40});
    ASSERT_TRUE(g.GridLines(v, lines, subs));
    const auto xs = verticalXs(lines);
    // Lines every 100 viewport pixels through the origin at 100 + 60, one
    // pixel before each boundary, inside the image only.
    std::vector<double> want;
    for (double x = 160 - 1; x < 700; x += 100)
        if (x > 100)
            want.push_back(x);
    EXPECT_EQ(xs, want);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        if (lines[i].x != lines[i + 1].x)
            continue;
        EXPECT_EQ(lines[i].y, 40);
        EXPECT_EQ(lines[i + 1].y, 440);
    }
    EXPECT_EQ(horizontalYs(subs).size() + verticalXs(subs).size(), subs.size() / 2);
}

TEST_F(GuidelinesTest, PixelGrid)
{
    Guidelines g;
    g.SetPixelGridVisible(true);
    std::vector<DPoint> lines;
    double opacity = 0;
    EXPECT_FALSE(g.PixelGridLines(view(5.99, {400, 300}), lines, &opacity));
    EXPECT_TRUE(lines.empty());

    ASSERT_TRUE(g.PixelGridLines(view(6, {400, 300}), lines, &opacity));
    EXPECT_DOUBLE_EQ(opacity, 0.125);
    auto xs = verticalXs(lines);
    ASSERT_FALSE(xs.empty());
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_EQ(xs[i], 6.0 * double(i)) << i;
    EXPECT_LT(xs.back(), 1000);
    EXPECT_EQ(horizontalYs(lines).size(), 134u); // rows 0 to 133 at 6 pixels each below 800

    ASSERT_TRUE(g.PixelGridLines(view(12, {400, 300}), lines, &opacity));
    EXPECT_DOUBLE_EQ(opacity, 0.25);
    ASSERT_TRUE(g.PixelGridLines(view(64, {400, 300}), lines, &opacity));
    EXPECT_DOUBLE_EQ(opacity, 0.25);

    // A scale that does not divide evenly: boundaries spread over each cell
    // between its rounded ends.
    ASSERT_TRUE(g.PixelGridLines(view(6.3, {400, 300}, {1000, 800}, {-0.4, 0}), lines, &opacity));
    xs = verticalXs(lines);
    for (double x : xs)
        EXPECT_EQ(x, std::round(x));
    std::set<double> unique(xs.begin(), xs.end());
    EXPECT_EQ(unique.size(), xs.size());
    g.SetPixelGridVisible(false);
    EXPECT_FALSE(g.PixelGridLines(view(12, {400, 300}), lines, &opacity));
}

TEST_F(GuidelinesTest, GuideLinesAndDecoration)
{
    Guidelines g;
    const ViewRecord v = view(1, {800, 600}, {500, 400}, {-60, 0}); // shows image x 60 to 560
    g.SetView(0, &v);
    g.SetGuides({{50, 0, 90}, {100, 0, 90}, {0, 30, 0}, {200, 200, 45}, {300, 0, 777}});
    std::vector<DPoint> lines;
    g.GuideLines(v, lines);
    EXPECT_TRUE(lines.empty()) << "guides are hidden";
    g.SetGuidesVisible(true);
    g.GuideLines(v, lines);
    ASSERT_EQ(lines.size(), 6u) << "x 50 lies left of the area and 777 marks the dragged guide";
    EXPECT_EQ(g.GetGuides()[0].segment, DSegment{});
    EXPECT_EQ(lines[0], (DPoint{40, 0}));
    EXPECT_EQ(lines[1], (DPoint{40, 400}));
    EXPECT_EQ(lines[2], (DPoint{0, 30}));
    EXPECT_EQ(lines[3], (DPoint{500, 30}));

    // The decoration of viewport 0 carries the same lines and is shown.
    EXPECT_EQ(shapeLines(g, Guidelines::kGuides0, 1), lines);
    EXPECT_TRUE(g.GetDecoration(Guidelines::kGuides0)->Flags() & GPU::Decoration::kDrawable);
    g.SetGuidesVisible(false);
    EXPECT_FALSE(g.GetDecoration(Guidelines::kGuides0)->Flags() & GPU::Decoration::kVisible);
}

TEST_F(GuidelinesTest, DocumentInputsReturnAtOnce)
{
    Guidelines g;
    double rx = 0, ry = 0;
    // A resolution of 0, negative or not a number is not taken.
    for (double bad : {0.0, -72.0, std::nan(""), HUGE_VAL}) {
        g.SetResolution(bad, bad);
        g.GetResolution(&rx, &ry);
        EXPECT_EQ(rx, 72) << bad;
        EXPECT_EQ(ry, 72) << bad;
    }
    int repaints = 0;
    QObject::connect(&g, &Guidelines::RulersNeedRepaint, [&](bool) { ++repaints; });
    g.SetResolution(72, 72);
    EXPECT_EQ(repaints, 0) << "the current values repaint nothing";
    g.SetResolution(300, 0);
    g.GetResolution(&rx, &ry);
    EXPECT_EQ(rx, 300);
    EXPECT_EQ(ry, 72);
    EXPECT_EQ(repaints, 1);
    g.SetGridSpacing(0);
    g.SetGridSpacing(std::nan(""));
    EXPECT_EQ(g.GridSpacing(), 100);

    // Steps that overflow or underflow the doubles: the grid and grid
    // snapping give up or finish at once.
    g.SetGridVisible(true);
    g.SetGridUnits(kUnitInches);
    const ViewRecord v = view(1, {800, 600});
    g.SetView(0, &v);
    std::vector<DPoint> lines, subs;
    for (double res : {1e308, 5e-324, 2.2250738585072014e-308}) {
        g.SetResolution(res, res);
        const auto start = std::chrono::steady_clock::now();
        g.GridLines(v, lines, subs);
        int flags[2];
        const DPoint d = g.Snap({47, 51}, flags, 15);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200)) << res;
        EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
        EXPECT_LT(lines.size(), 2000u);
    }
}

TEST_F(GuidelinesTest, SnappingTable)
{
    struct Row {
        const char* what;
        double zoom;
        DPoint point;
        uint32_t mask;
        bool grid, guides;
        std::vector<Guide> guideList;
        DPoint offset;
        int flagX, flagY;
    };
    const std::vector<Row> rows = {
        {"nothing near", 1, {103, 50}, 15, false, false, {}, {0, 0}, 0, 0},
        {"left edge", 1, {3, 50}, 15, false, false, {}, {-3, 0}, 1, 0},
        {"tolerance shrinks with zoom", 2, {3, 50}, 15, false, false, {}, {0, 0}, 0, 0},
        {"equal distance: the later candidate", 1, {2, 50}, 15, false, true, {{4, 0, 90}}, {2, 0}, 1, 0},
        {"x blocked", 1, {3, 2}, 0x104 | 1, false, false, {}, {0, -2}, 0, 1},
        {"grid 25 from 10: both neighbours too far", 1, {47, 300}, 15, true, false, {}, {0, 0}, 0, 0},
        {"grid at zoom 0.5: still too far", 0.5, {47, 297.5}, 15 & ~1u, true, false, {}, {0, 0}, 0, 0},
        {"grid line 35", 1, {39, 300}, 15, true, false, {}, {-4, 0}, 1, 0},
        {"oblique guide", 1, {10, 12}, 15 & ~1u, false, true, {{0, 0, 45}}, {1, -1}, 1, 1},
        {"hidden guide", 1, {2, 50}, 8, false, true, {{4, 0, 777}}, {0, 0}, 0, 0},
    };
    for (const Row& r : rows) {
        Guidelines g;
        const ViewRecord v = view(r.zoom, {800, 600});
        g.SetView(0, &v);
        g.SetGridVisible(r.grid);
        g.SetOrigin({10, 10});
        g.SetGridSpacing(100); // 4 subdivisions: snapping step 25
        g.SetGuides(r.guideList);
        g.SetGuidesVisible(r.guides);
        int flags[2] = {-1, -1};
        const DPoint d = g.Snap(r.point, flags, r.mask);
        EXPECT_NEAR(d.x, r.offset.x, 1e-9) << r.what;
        EXPECT_NEAR(d.y, r.offset.y, 1e-9) << r.what;
        EXPECT_EQ(flags[0], r.flagX) << r.what;
        EXPECT_EQ(flags[1], r.flagY) << r.what;
    }
}

TEST_F(GuidelinesTest, SnapIndicatorAndHits)
{
    Guidelines g;
    const ViewRecord v = view(1, {800, 600});
    g.SetView(0, &v);
    int flags[2];
    // Snapping to the left edge draws the edge from the top to the bottom.
    g.Snap({3, 50}, flags, 15);
    const auto& lines = shapeLines(g, Guidelines::kSnapIndicator, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (DPoint{0, 0}));
    EXPECT_EQ(lines[1], (DPoint{0, 600}));
    EXPECT_TRUE(g.GetDecoration(Guidelines::kSnapIndicator)->Flags() & GPU::Decoration::kVisible);
    g.HideSnapIndicator();
    EXPECT_FALSE(g.GetDecoration(Guidelines::kSnapIndicator)->Flags() & GPU::Decoration::kVisible);

    // Between the edge and a guide at 4: the guide wins and the hit's x range
    // covers both.
    g.SetGuides({{4, 0, 90}});
    g.SetGuidesVisible(true);
    const DPoint d = g.Snap({2, 50}, flags, 15);
    EXPECT_EQ(d.x, 2);
    const SnapHit& vertical = g.LastSnapHits()[1];
    EXPECT_EQ(vertical.segment.x1, 0);
    EXPECT_EQ(vertical.segment.x2, 4);

    // A point snap shows a line of 100 viewport pixels centred on the point.
    Guidelines p;
    const ViewRecord v2 = view(2, {800, 600});
    p.SetView(0, &v2);
    p.SetSnapPoints({{100, 100}});
    p.Snap({101, 101}, flags, 0x40);
    const auto& pl = shapeLines(p, Guidelines::kSnapIndicator, 1);
    const std::vector<DPoint> cross = {{150, 200}, {250, 200}, {200, 150}, {200, 250}}; // 100 viewport pixels
    EXPECT_EQ(pl, cross);
    // Blocked in y, the vertical line runs from the point to the cursor.
    p.Snap({101, 150}, flags, 0x40 | 0x200);
    EXPECT_EQ(shapeLines(p, Guidelines::kSnapIndicator, 1), (std::vector<DPoint>{{200, 200}, {200, 300}}));
}

TEST_F(GuidelinesTest, SnapPointsAsRectangleAndTargets)
{
    Guidelines g;
    const ViewRecord v = view(1, {800, 600});
    g.SetView(0, &v);
    int flags[2];
    // Clockwise from the top left: a rectangle, with its centre lines on 0x80.
    g.SetSnapPoints({{100, 100}, {300, 100}, {300, 200}, {100, 200}});
    DPoint d = g.Snap({202, 150}, flags, 0x40 | 0x80);
    EXPECT_EQ(d.x, -2);
    EXPECT_EQ(d.y, 0);
    d = g.Snap({298, 198}, flags, 0x40);
    EXPECT_EQ(d.x, 2);
    EXPECT_EQ(d.y, 2);
    // In another order they are single points: x 300 still attracts, but
    // only near the points' own y is there a y candidate.
    g.SetSnapPoints({{100, 100}, {300, 200}, {300, 100}, {100, 200}});
    d = g.Snap({202, 150}, flags, 0x40 | 0x80);
    EXPECT_EQ(d.x, 0) << "no centre line for single points";

    EXPECT_FALSE(g.HasSnapTargets(0x40 & ~0x40u));
    EXPECT_TRUE(g.HasSnapTargets(15)) << "the image";
    g.SetSnapping(false);
    EXPECT_FALSE(g.HasSnapTargets(15));
    g.SetSnapping(true);
    ViewRecord empty = view(1, {0, 0});
    g.SetView(0, &empty);
    EXPECT_FALSE(g.HasSnapTargets(1));
    EXPECT_TRUE(g.HasSnapTargets(0x40));
    g.SetSnapRectangles({{10, 10, 20, 20}});
    EXPECT_TRUE(g.HasSnapTargets(0x20));
    empty.selectionBounds = {1, 1, 5, 5};
    g.SetView(0, &empty);
    EXPECT_TRUE(g.HasSnapTargets(0x04));
}

TEST_F(GuidelinesTest, LockedAndTranslated)
{
    Guidelines g;
    EXPECT_TRUE(g.CheckEditable(nullptr));
    g.SetLocked(true);
    EXPECT_FALSE(g.CheckEditable(nullptr)); // unattended: the message is logged, not shown

    registerLibraryResources();
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/translate/Translations/veltrinlib_de.qm")));
    QCoreApplication::installTranslator(&german);
    EXPECT_EQ(UnitName(kUnitInches), QStringLiteral("Zoll"));
    EXPECT_EQ(UnitSuffix("in"), QStringLiteral("Zoll"));
    EXPECT_NE(QCoreApplication::translate("Guidelines", "Guidelines is locked"),
              QStringLiteral("Guidelines is locked"));
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(UnitName(kUnitInches), QStringLiteral("inches"));
}
