// The gradient model's stop editing and the fill and stroke records: the
// default gradient, insertion, reordering, derived values, removal,
// equality, the records' defaults, equality and stroke margins, and the
// gradient geometry of a fill.
#include "ColourEngine.h"
#include "document/vector/GradientRenderer.h"
#include "document/vector/ShapeFillStroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

namespace {

// Kind 2 keeps red, green and blue in values[0] to [2] and alpha in values[3], which expectGrey
// also expects to be 1.
ColorExchange grey(float v)
{
    ColorExchange c(2);
    c.values[0] = c.values[1] = c.values[2] = v;
    c.values[3] = 1;
    return c;
}

// Colour and opacity keys are separate flags. A stop without a key still carries the level or
// opacity passed here, so a test can pass a wrong value and see UpdateStops replace it.
GradientStop stopAt(float position, float level, int opacity, bool hasColor = true, bool hasOpacity = true)
{
    GradientStop s;
    s.position = position;
    s.color = grey(level);
    s.opacity = opacity;
    s.hasColor = hasColor;
    s.hasOpacity = hasOpacity;
    return s;
}

void expectGrey(const ColorExchange& c, float v)
{
    EXPECT_EQ(c.kind, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(c.values[i], v, 1e-6f) << i;
    EXPECT_NEAR(c.values[3], 1.0f, 1e-6f);
}

TEST(GradientModel, DefaultAndInsertion)
{
    Gradient g;
    ASSERT_EQ(g.stops.size(), 2u);
    EXPECT_EQ(g.smoothness, 100);
    EXPECT_EQ(g.stops[0].position, 0.0f);
    EXPECT_EQ(g.stops[1].position, 1.0f);
    for (const GradientStop& s : g.stops) {
        EXPECT_TRUE(s.hasColor && s.hasOpacity);
        EXPECT_EQ(s.opacity, 100);
        EXPECT_FALSE(s.color.profile);
    }
    expectGrey(g.stops[0].color, 0);
    expectGrey(g.stops[1].color, 1);

    // InsertStopAt returns the index of the new stop, or -1 when it refuses.
    EXPECT_EQ(g.InsertStopAt(0.5f), 1);
    ASSERT_EQ(g.stops.size(), 3u);
    expectGrey(g.stops[1].color, 0.5f);
    EXPECT_EQ(g.stops[1].opacity, 100);

    // Equal position: the new stop goes after the present one.
    g.stops[1].color = grey(0.25f);
    // The list is 0, 0.5, 1 before this call, so the second stop at 0.5 lands at index 2; the
    // colour 0.25 shows that the older one kept index 1.
    EXPECT_EQ(g.InsertStopAt(0.5f), 2);
    EXPECT_EQ(g.stops[1].color.values[0], 0.25f);

    // Nothing at or before the first stop, at or beyond the last, for NaN,
    // nor into an empty list.
    for (float t : {0.0f, -0.5f, 1.0f, 1.5f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(g.InsertStopAt(t), -1) << t;
    EXPECT_EQ(g.stops.size(), 4u);
    Gradient none;
    none.stops.clear();
    EXPECT_EQ(none.InsertStopAt(0.5f), -1);
    EXPECT_TRUE(none.AllStopsHaveColor() && none.AllStopsHaveOpacity());

    Gradient fading;
    fading.stops[1].opacity = 0;
    EXPECT_EQ(fading.InsertStopAt(0.25f), 1);
    // Insertion is linear even at the default smoothness of 100: a quarter of the way from 100 to
    // 0 gives 75, where the smoothed curve would give 84.
    EXPECT_EQ(fading.stops[1].opacity, 75);
}

TEST(GradientModel, ReorderAndRemove)
{
    Gradient g;
    g.stops = {stopAt(0, 0, 100), stopAt(0.2f, 0.2f, 90), stopAt(0.4f, 0.4f, 80), stopAt(0.6f, 0.6f, 70),
               stopAt(1, 1, 100)};
    // Writing a position leaves the list out of order until ReorderStop gets the stop's old index;
    // it returns the new one. The order becomes 0, 0.4, 0.6, 0.7, 1, hence 3.
    g.stops[1].position = 0.7f;
    EXPECT_EQ(g.ReorderStop(1), 3);
    EXPECT_EQ(g.stops[3].opacity, 90);
    EXPECT_EQ(g.stops[3].color.values[0], 0.2f);
    for (std::size_t i = 1; i < g.stops.size(); ++i)
        EXPECT_LE(g.stops[i - 1].position, g.stops[i].position);
    g.stops[3].position = 0.1f;
    EXPECT_EQ(g.ReorderStop(3), 1);
    // The list is now 0, 0.1, 0.4, 0.6, 1: stop 2 is already in place and keeps its index, and a
    // stop added at 0.5 goes to index 3.
    EXPECT_EQ(g.ReorderStop(2), 2);
    EXPECT_EQ(g.AddStop(stopAt(0.5f, 0.5f, 50)), 3);

    const std::size_t n = g.stops.size();
    // With n = 6, the indices 0, 5, -1 and 6 change nothing: the two end stops stay, and an index
    // outside the list is ignored.
    g.RemoveStop(0);
    g.RemoveStop(int(n) - 1);
    g.RemoveStop(-1);
    g.RemoveStop(int(n));
    EXPECT_EQ(g.stops.size(), n);
    g.RemoveStop(1);
    EXPECT_EQ(g.stops.size(), n - 1);
}

TEST(GradientModel, DerivedValues)
{
    // Opacity 84 with smoothness 100 (f = 0.15625), 75 with smoothness 0.
    for (const auto& [smooth, expected] : {std::pair{100, 84}, std::pair{0, 75}}) {
        Gradient g;
        g.smoothness = smooth;
        // The middle stop has no opacity key, so its 0 is replaced from stops 0 and 2. At 0.25, f
        // = 0.0625 * 2.5 = 0.15625, and 100 - 15.625 = 84.375 becomes 84.
        g.stops = {stopAt(0, 0, 100), stopAt(0.25f, 0.5f, 0, true, false), stopAt(1, 1, 0)};
        g.UpdateStops();
        EXPECT_EQ(g.stops[1].opacity, expected) << smooth;
    }
    // A derived colour is linear whatever the smoothness.
    for (int smooth : {0, 100}) {
        Gradient g;
        g.smoothness = smooth;
        g.stops = {stopAt(0, 0, 100), stopAt(0.25f, 0.9f, 100, false, true), stopAt(1, 1, 100)};
        g.UpdateStops();
        expectGrey(g.stops[1].color, 0.25f);
        EXPECT_FALSE(g.AllStopsHaveColor());
        EXPECT_TRUE(g.AllStopsHaveOpacity());
    }
    // Removing an inner key: the derived stops follow the next keys.
    Gradient g;
    g.smoothness = 0;
    g.stops = {stopAt(0, 0, 100), stopAt(0.25f, 0, 0, false, false), stopAt(0.5f, 0.5f, 0),
               stopAt(0.75f, 0, 0, false, false), stopAt(1, 1, 100)};
    g.UpdateStops();
    expectGrey(g.stops[1].color, 0.25f);
    EXPECT_EQ(g.stops[1].opacity, 50);
    expectGrey(g.stops[3].color, 0.75f);
    // RemoveStop derives the remaining stops itself, with no UpdateStops call after it. The stop
    // at 0.25 now lies between opacities 100 and 100, so it goes from 50 to 100; the stop at 0.75
    // moves to index 2.
    g.RemoveStop(2);
    expectGrey(g.stops[1].color, 0.25f);
    EXPECT_EQ(g.stops[1].opacity, 100);
    expectGrey(g.stops[2].color, 0.75f);
    // Keys sharing the derived stop's position: the lower key's values.
    Gradient same;
    same.stops = {stopAt(0, 0, 100), stopAt(0.5f, 0.2f, 40), stopAt(0.5f, 0, 0, false, false), stopAt(0.5f, 0.8f, 60),
                  stopAt(1, 1, 100)};
    // The keys on both sides sit at 0.5, so the span between them has no width and a fraction of
    // it would divide by zero.
    same.UpdateStops();
    expectGrey(same.stops[2].color, 0.2f);
    EXPECT_EQ(same.stops[2].opacity, 40);
}

TEST(GradientModel, InterpolationRunsInTheFirstColoursSpace)
{
    // Kind 4 stores L divided by 100, and a and b shifted so that 128/255 is neutral. White is
    // brought into this space first, so L goes halfway from 0.5 to 1.
    ColorExchange lab(4);
    lab.values[0] = 0.5f;
    lab.values[1] = lab.values[2] = 128.0f / 255.0f;
    const ColorExchange white = grey(1);
    const ColorExchange mid = InterpolateColor(lab, white, 0.5f);
    EXPECT_EQ(mid.kind, 4);
    EXPECT_NEAR(mid.values[0], 0.75f, 0.01f); // white is L 100
    EXPECT_NEAR(mid.values[1], 128.0f / 255.0f, 0.01f);
    EXPECT_EQ(SmoothStep(0.25f), 0.15625f);
    EXPECT_EQ(SmoothStep(0.5f), 0.5f);
}

TEST(GradientModel, Equality)
{
    Gradient a, b;
    EXPECT_TRUE(a == b);
    // Positions compare with a tolerance, smoothness does not. The later cases restart from a copy
    // of a, so a single field decides each one.
    b.stops[1].position = 1.0f - 5e-7f;
    EXPECT_TRUE(a == b);
    b.stops[1].position = 0.99f;
    EXPECT_FALSE(a == b);
    b = a;
    b.smoothness = 99;
    EXPECT_FALSE(a == b);
    b = a;
    b.stops[0].color.values[3] = 0.5f; // alpha counts
    EXPECT_FALSE(a == b);
    b = a;
    b.stops[0].hasOpacity = 0;
    EXPECT_FALSE(a == b);
}

TEST(ShapeRecords, DefaultsEqualityAndMargins)
{
    const ShapeFill f;
    EXPECT_EQ(f.mode, 1);
    EXPECT_EQ(f.color.kind, 2);
    EXPECT_EQ(std::vector<float>(f.color.values, f.color.values + 4), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_TRUE(f.gradient == Gradient());
    EXPECT_EQ(f.params.type, 0);
    EXPECT_EQ(f.params.opacity, 100);
    EXPECT_EQ(f.params.reserved, 2);
    EXPECT_FALSE(f.params.reverse);
    EXPECT_TRUE(f.params.dither);
    EXPECT_EQ(f.params.scale, 1.0);
    EXPECT_TRUE(f.alignWithLayer);

    ShapeFill g = f;
    EXPECT_TRUE(f == g);
    // Offsets tolerate 5e-7 but not 2e-6, while the angle below already differs at 1e-9.
    g.params.offsetX = 5e-7;
    EXPECT_TRUE(f == g);
    g.params.offsetX = 2e-6;
    EXPECT_FALSE(f == g);
    g = f;
    g.params.angle = 1e-9;
    EXPECT_FALSE(f == g);
    g = f;
    g.gradient.stops[1].opacity = 50;
    EXPECT_FALSE(f == g);
    g = f;
    g.alignWithLayer = false;
    EXPECT_FALSE(f == g);

    const ShapeStroke s;
    EXPECT_EQ(s.mode, 0);
    EXPECT_EQ(s.penStyle, 1);
    EXPECT_EQ(s.width, 1);
    EXPECT_EQ(s.opacity, 100);
    ShapeStroke t = s;
    EXPECT_TRUE(s == t);
    t.dashPattern = {2, std::numeric_limits<float>::quiet_NaN()};
    ShapeStroke u = t;
    EXPECT_FALSE(t == u); // a NaN dash never equals
    u.dashPattern = {2, 1};
    t.dashPattern = {2, 1};
    EXPECT_TRUE(t == u);
    u.color.values[3] = 0.5f;
    EXPECT_FALSE(t == u);

    struct Margin {
        int mode, width, join;
        float margin;
    };
    // At width 3, join 0x00 takes twice the width, 6, and the other two joins half of it, 1.5.
    // Width 1 gives 1.0 and not 0.5; mode 0 and widths of zero or less give no margin.
    for (const Margin& m :
         {Margin{0, 3, 0x00, 0}, Margin{1, 0, 0x00, 0}, Margin{1, 3, 0x00, 6.0f}, Margin{1, 3, 0x40, 1.5f},
          Margin{1, 3, 0x80, 1.5f}, Margin{1, 1, 0x40, 1.0f}, Margin{1, -2, 0x00, 0}}) {
        ShapeStroke k;
        k.mode = m.mode;
        k.width = m.width;
        k.joinStyle = m.join;
        EXPECT_EQ(StrokeMargin(k), m.margin) << m.mode << " " << m.width << " " << m.join;
    }
}

TEST(GradientGeometryOfFill, PointsTable)
{
    struct Case {
        int type;
        double angle, offsetX, offsetY, scale;
        IRect r;
        double x0, y0, x1, y1;
    };
    // Type 0 spans the box through its centre; types 1 and 2 start at the centre. Offsets are
    // fractions of the box: 0.25 * 200 moves the line by 50. At 45 degrees the half height of 50
    // limits the reach to (50, 50), and scale 0.5 halves that to 25. An empty box gives zeros,
    // whatever its position or offset.
    const Case cases[] = {
        {0, 0, 0, 0, 1, {0, 0, 200, 100}, 0, 50, 200, 50},
        {1, 0, 0, 0, 1, {0, 0, 200, 100}, 100, 50, 200, 50},
        {0, 90, 0, 0, 1, {0, 0, 200, 100}, 100, 100, 100, 0},
        {0, 0, 0.25, 0, 1, {0, 0, 200, 100}, 50, 50, 250, 50},
        {2, 45, 0, 0, 0.5, {0, 0, 200, 100}, 100, 50, 100 + 25, 50 - 25},
        {0, 180, 0, 0, 1, {10, 20, 30, 40}, 30, 30, 10, 30},
        {0, 0, 0, 0, 1, {0, 0, 0, 100}, 0, 0, 0, 0},
        {1, 30, 0.5, 0.5, 1, {5, 5, 5, 9}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GradientFillParams p;
        p.type = c.type;
        p.angle = c.angle;
        p.offsetX = c.offsetX;
        p.offsetY = c.offsetY;
        p.scale = c.scale;
        // These settings differ from the record's defaults, so one that is not carried into the
        // geometry shows up. They must not move the points.
        p.reverse = true;
        p.dither = false;
        p.opacity = 40;
        const GradientGeometry g = ComputeGradientGeometry(p, c.r);
        EXPECT_NEAR(g.x0, c.x0, 1e-9) << c.type << " " << c.angle;
        EXPECT_NEAR(g.y0, c.y0, 1e-9) << c.type << " " << c.angle;
        EXPECT_NEAR(g.x1, c.x1, 1e-9) << c.type << " " << c.angle;
        EXPECT_NEAR(g.y1, c.y1, 1e-9) << c.type << " " << c.angle;
        EXPECT_EQ(g.type, c.type);
        EXPECT_EQ(g.reverse, 1);
        EXPECT_EQ(g.dither, 0);
        EXPECT_EQ(g.opacity, 40);
    }
}

} // namespace
