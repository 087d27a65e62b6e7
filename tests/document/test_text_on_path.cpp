// Text along a path: arc-length lookup beside a brute-force walk, the
// placement rules on synthetic glyphs, and the layer's sync, transform and
// margin steps with laid-out Roboto text.
#include "TextFixture.h"

#include "document/vector/TextOnPathLayer.h"

#include <gtest/gtest.h>

#include <random>

using namespace TextTest;
using Cache = Veltrin::Document::Private::sTextOnPathLayerCache;

namespace {

// Point at arc length s of the polyline by a plain walk in doubles: before
// the start along the first segment, beyond the end along the last.
QPointF walkTo(const std::vector<QPointF>& pts, double s, QPointF* dir)
{
    double a = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const QPointF d = pts[i] - pts[i - 1];
        const double l = std::hypot(d.x(), d.y());
        if (s <= a + l || i + 1 == pts.size()) {
            *dir = d / l;
            return pts[i - 1] + *dir * (s - a);
        }
        a += l;
    }
    return {};
}

double lengthOf(const std::vector<QPointF>& pts)
{
    double l = 0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        l += std::hypot(pts[i].x() - pts[i - 1].x(), pts[i].y() - pts[i - 1].y());
    return l;
}

// A glyph of width w at line position x: a box from 8 above to 2 below the
// baseline with its first element at its top-left corner; w 0 is a blank.
sGlyphPath glyphAt(double x, double w)
{
    sGlyphPath g;
    if (w > 0)
        g.path.addRect(QRectF(x, -8, w, 10));
    return g;
}

// A cache with synthetic glyphs (space width 4) along the polyline.
Cache cacheWith(std::vector<QPointF> line, std::vector<sGlyphPath> glyphs, int alignment = 0)
{
    Cache c;
    c.polyline = std::move(line);
    c.glyphs = std::move(glyphs);
    c.spaceWidth = 4;
    c.alignment = alignment;
    c.dirty = Cache::DirtyPlacement;
    return c;
}

// Canvas x of the centre of placed glyph i on a horizontal line.
double centreOf(const Cache& c, std::size_t i)
{
    const QRectF r = c.placedGlyphs.at(i).boundingRect();
    return r.center().x();
}

const std::vector<QPointF> kLine100{{0, 0}, {100, 0}};

} // namespace

TEST(GlyphPlacement, PointAtLengthMatchesAnArcLengthWalk)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-200, 200);
    for (bool closed : {false, true})
        for (int trial = 0; trial < 8; ++trial) {
            std::vector<QPointF> pts;
            for (int i = 0; i < 9; ++i)
                pts.emplace_back(coord(rng), coord(rng));
            if (closed)
                pts.push_back(pts.front());
            Cache c;
            c.polyline = pts;
            const double L = lengthOf(pts);
            const double from = closed ? 0 : -30, to = closed ? L - 1e-6 : L + 30;
            for (double s = from; s <= to; s += L / 97) {
                Cache::GlyphSlot g;
                g.width = 1;
                c.PointAtLength(closed, g, s);
                QPointF dir;
                const QPointF want = walkTo(pts, s, &dir);
                ASSERT_EQ(g.width, 1);
                EXPECT_NEAR(g.point.x(), want.x(), 1e-9) << s;
                EXPECT_NEAR(g.point.y(), want.y(), 1e-9) << s;
                EXPECT_NEAR(g.direction.x(), dir.x(), 1e-12) << s;
            }
        }
    // A closed path whose points all lie within 0.001 of one another: no
    // chord to stop on, the glyph is hidden after one turn.
    Cache c;
    c.polyline = {{0, 0}, {0.0004, 0}, {0.0004, 0.0004}, {0.0001, 0.0004}, {0, 0}};
    Cache::GlyphSlot g;
    g.width = 3;
    c.PointAtLength(true, g, 5);
    EXPECT_EQ(g.width, 0);
    // Fewer than two points hide the glyph too.
    c.polyline = {{1, 1}};
    g.width = 3;
    c.PointAtLength(false, g, 0);
    EXPECT_EQ(g.width, 0);
}

TEST(GlyphPlacement, RangeAlignmentAndSpacing)
{
    // A closed square of length 100 from 0.8 to 0.2: s = -20, A = 40. Four
    // glyphs of 10 fit, the fifth overflows; the start wraps to 80.
    const std::vector<QPointF> square{{0, 0}, {25, 0}, {25, 25}, {0, 25}, {0, 0}};
    {
        std::vector<sGlyphPath> five;
        for (int i = 0; i < 5; ++i)
            five.push_back(glyphAt(10 * i, 10));
        Cache c = cacheWith(square, five);
        c.startFraction = 0.8;
        c.endFraction = 0.2;
        c.PlaceGlyphs();
        EXPECT_TRUE(c.overflow);
        ASSERT_EQ(c.placedGlyphs.size(), 4u);
        Cache::GlyphSlot g;
        g.width = 1;
        c.PointAtLength(true, g, 85); // the first centre: 80 + 5, on the left side going up
        const QRectF r = c.placedGlyphs[0].boundingRect();
        EXPECT_NEAR(r.center().y(), g.point.y(), 1e-6);
        EXPECT_NEAR(g.point.x(), 0, 1e-9);
        EXPECT_NEAR(g.point.y(), 15, 1e-9);
    }
    struct Row {
        const char* name;
        int alignment;
        int offset;
        int spacing;
        std::vector<sGlyphPath> glyphs;
        std::vector<double> centres; // canvas x of the drawn glyphs
    } rows[] = {
        // Shorter than the range: centred; as long as it: from s + offset.
        {"centre", 1, 0, 0, {glyphAt(0, 10), glyphAt(10, 10), glyphAt(20, 10), glyphAt(30, 10)}, {35, 45, 55, 65}},
        {"centre, full", 1, 0, 0, {glyphAt(0, 50), glyphAt(50, 50)}, {25, 75}},
        // Justify: one glyph starts at s + offset and ignores the spacing;
        // three spread over the range.
        {"justify one", 3, 6, 7, {glyphAt(0, 10)}, {11}},
        {"justify three", 3, 0, 0, {glyphAt(0, 10), glyphAt(10, 10), glyphAt(20, 10)}, {5, 50, 95}},
        // Spacing -50 with a space width of 4 is -4.
        {"tight", 0, 0, -50, {glyphAt(0, 10), glyphAt(10, 10), glyphAt(20, 10)}, {5, 11, 17}},
        // Trailing blanks count for neither centring nor end alignment.
        {"centre, trailing", 1, 0, 0, {glyphAt(0, 10), glyphAt(10, 10), glyphAt(0, 0), glyphAt(0, 0)}, {45, 55}},
        {"end, trailing", 2, 5, 0, {glyphAt(0, 10), glyphAt(10, 10), glyphAt(0, 0)}, {80, 90}},
    };
    for (const Row& r : rows) {
        Cache c = cacheWith(kLine100, r.glyphs, r.alignment);
        c.offset = r.offset;
        c.letterSpacing = r.spacing;
        c.PlaceGlyphs();
        ASSERT_EQ(c.placedGlyphs.size(), r.centres.size()) << r.name;
        for (std::size_t i = 0; i < r.centres.size(); ++i)
            EXPECT_NEAR(centreOf(c, i), r.centres[i], 1e-9) << r.name << " glyph " << i;
        EXPECT_FALSE(c.overflow) << r.name;
    }
    // A glyph wider than the whole range: overflow, nothing placed.
    Cache wide = cacheWith({{0, 0}, {5, 0}}, {glyphAt(0, 10)});
    wide.PlaceGlyphs();
    EXPECT_TRUE(wide.overflow);
    EXPECT_TRUE(wide.placedGlyphs.empty());
    EXPECT_TRUE(wide.bounds.isEmpty());

    // End alignment on a reversed path: the text ends at the fill length
    // from the reversed start (80 of the range 10..90), not at its end.
    Cache rev = cacheWith({{100, 0}, {0, 0}}, {glyphAt(0, 20), glyphAt(20, 20)}, 2);
    rev.orientation = 4;
    rev.startFraction = 0.1;
    rev.endFraction = 0.9;
    rev.PlaceGlyphs();
    ASSERT_EQ(rev.placedGlyphs.size(), 2u);
    EXPECT_NEAR(centreOf(rev, 0), 100 - 50, 1e-9);
    EXPECT_NEAR(centreOf(rev, 1), 100 - 70, 1e-9);
}

TEST(GlyphPlacement, EightFlips)
{
    // The glyph's top-left corner, 5 left of its centre and 8 above its
    // baseline, after placing at x 50 (direction +x, or -x on the path kept
    // reversed for orientation 4).
    const double flips[8][2] = {{1, 1}, {1, -1}, {1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (int o = 0; o < 8; ++o) {
        const bool reversed = o & 4;
        Cache c = cacheWith(reversed ? std::vector<QPointF>{{100, 0}, {0, 0}} : kLine100, {glyphAt(45, 10)});
        c.orientation = o;
        c.PlaceGlyphs();
        ASSERT_EQ(c.placedGlyphs.size(), 1u);
        const QPointF corner = c.placedGlyphs[0].elementAt(0);
        const double turn = reversed ? -1 : 1;
        EXPECT_NEAR(corner.x(), 50 + turn * flips[o][0] * -5, 1e-9) << "orientation " << o;
        EXPECT_NEAR(corner.y(), turn * flips[o][1] * -8, 1e-9) << "orientation " << o;
    }
}

namespace {

struct TextOnPath {
    PlanePool pool;
    Layer::ptr_t layer;

    explicit TextOnPath(bool withPath = true)
    {
        ensureApplication();
        SharedPtr<TextOnPathLayerData> holder(new TextOnPathLayerData());
        holder->text = QStringLiteral("Along the path");
        holder->pointSize = 30;
        holder->pixels = PixelPlane(kRGBA, kTypeU8, ISize{0, 0});
        if (withPath) {
            QPainterPath p;
            p.moveTo(0, 100);
            p.lineTo(300, 100);
            p.lineTo(300, 0);
            DocPath::ptr_t path(new DocPath());
            path->DataForChange()->paths->push_back(VPathPtr(VPath::FromPainterPath(p)));
            holder->textPath = path;
        }
        auto* l = new TextOnPathLayer();
        l->HolderForChange() = holder;
        layer = Layer::ptr_t(l);
    }
    TextOnPathLayer& L() { return static_cast<TextOnPathLayer&>(*layer); }
    TextOnPathLayerData& H() { return *L().HolderForChange().ForChange(); }
    Cache& cache() { return TextOnPathLayerCache::Get(pool); }
    void update() { TextOnPathLayer::UpdateContent(*layer, H(), {400, 300}, pool, nullptr); }
};

} // namespace

TEST(TextOnPathLayer, FillChangeRendersWithoutANewLayout)
{
    TextOnPath t;
    t.update();
    const int layouts = t.cache().layoutCount;
    ASSERT_GE(layouts, 1);
    ASSERT_GT(t.H().pixels.width(), 0);
    EXPECT_EQ(t.H().changed, 0);
    // Glyphs sit on the path's first segment (y 100), baseline on the line.
    EXPECT_LT(t.cache().contentOrigin.y, 100);
    EXPECT_GT(t.cache().contentOrigin.y + t.cache().bounds.height(), 99);

    t.H().fill.color = ColorExchange::FromQColor(QColor(255, 0, 0));
    t.cache().Sync(t.H(), Cache::SyncFillStroke, t.pool);
    EXPECT_EQ(t.H().changed, 1);
    t.update();
    EXPECT_EQ(t.cache().layoutCount, layouts);
    const QImage image = imageOf(t.H().pixels, t.H().pixels.width(), t.H().pixels.height());
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y)
        for (int x = 0; x < image.width() && !red; ++x)
            red = qAlpha(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) == 255 && qGreen(image.pixel(x, y)) == 0;
    EXPECT_TRUE(red);
    // A new text lays out again.
    t.H().text = QStringLiteral("Other words");
    t.cache().Sync(t.H(), Cache::SyncText, t.pool);
    t.update();
    EXPECT_EQ(t.cache().layoutCount, layouts + 1);
}

TEST(TextOnPathLayer, TransformsResizeFontAndResolution)
{
    TextOnPath t;
    t.update();
    LayerTransform X;
    X.scaleY = 1.5;
    X.SetPlacement(DPoint{0, 0}, DPoint{300, 100});
    // With "ResizeFont" a vertical scale of 1.5 turns 12 points into 18.
    t.H().pointSize = 12;
    t.pool.GetBuffer<int32_t>(QStringLiteral("ResizeFont"), 1, true);
    Layer::ptr_t target(static_cast<Layer*>(t.layer->Clone()));
    target->RenderTransformed(t.layer.get(), X, {400, 300}, &t.pool, 0, nullptr);
    EXPECT_EQ(static_cast<const TextOnPathLayer&>(*target).Holder()->pointSize, 18);
    EXPECT_EQ(t.L().Holder()->pointSize, 12);

    // An equal "DPI" leaves the resolution and the layout alone.
    TextOnPath u;
    u.update();
    const int layouts = u.cache().layoutCount;
    u.pool.GetBuffer<double>(QStringLiteral("DPI"), 1, true)[0] = 72;
    LayerTransform move;
    move.SetPlacement(DPoint{10, 0}, DPoint{300, 100});
    Layer::ptr_t moved(static_cast<Layer*>(u.layer->Clone()));
    moved->RenderTransformed(u.layer.get(), move, {400, 300}, &u.pool, 0, nullptr);
    const auto& M = static_cast<const TextOnPathLayer&>(*moved);
    EXPECT_EQ(M.Holder()->dpi, (DPoint{72, 72}));
    EXPECT_EQ(M.Holder()->pointSize, 30);
    EXPECT_EQ(u.cache().layoutCount, layouts);
    // A different one lays out at the new resolution.
    u.pool.GetBuffer<double>(QStringLiteral("DPI"), 1, true)[0] = 144;
    Layer::ptr_t sharper(static_cast<Layer*>(u.layer->Clone()));
    sharper->RenderTransformed(u.layer.get(), move, {400, 300}, &u.pool, 0, nullptr);
    EXPECT_EQ(static_cast<const TextOnPathLayer&>(*sharper).Holder()->dpi, (DPoint{144, 144}));
    EXPECT_EQ(u.cache().layoutCount, layouts + 1);
}

TEST(TextOnPathLayer, NoPathKeepsTheStraightLine)
{
    TextOnPath t(false);
    t.update();
    Cache& c = t.cache();
    ASSERT_EQ(c.placedGlyphs.size(), c.glyphs.size());
    for (std::size_t i = 0; i < c.glyphs.size(); ++i)
        EXPECT_EQ(c.placedGlyphs[i], c.glyphs[i].path);
    const DPoint before = t.layer->Position();
    t.layer->Translate({15, 5});
    EXPECT_EQ(t.layer->Position(), before);
}

TEST(TextOnPathLayer, StrokeMarginPlacesTheLayer)
{
    struct Row {
        int join;
        double margin;
    } rows[] = {{Qt::MiterJoin, 6}, {Qt::BevelJoin, 1.5}, {Qt::RoundJoin, 1.5}};
    for (const Row& r : rows) {
        TextOnPath t;
        t.H().stroke.mode = 1;
        t.H().stroke.width = 3;
        t.H().stroke.joinStyle = r.join;
        t.update();
        const DPoint o = t.cache().contentOrigin;
        EXPECT_NEAR(t.layer->Position().x, o.x - r.margin, 1e-6) << r.join;
        EXPECT_NEAR(t.layer->Position().y, o.y - r.margin, 1e-6) << r.join;
        // The stroke fits the plane: nothing touches its last column or row.
        const QImage image = imageOf(t.H().pixels, t.H().pixels.width(), t.H().pixels.height());
        const IRect painted{0, 0,
                            int(std::ceil(o.x - std::floor(o.x - r.margin) + t.cache().bounds.width() + r.margin)),
                            int(std::ceil(o.y - std::floor(o.y - r.margin) + t.cache().bounds.height() + r.margin))};
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(qAlpha(image.pixel(std::min(painted.right, image.width() - 1), y)), 0) << r.join;
    }
    // A fill of opacity 0 without a stroke: a transparent plane.
    TextOnPath t;
    t.update();
    t.H().fill.params.opacity = 0;
    t.cache().Sync(t.H(), Cache::SyncFillStroke, t.pool);
    t.update();
    const QImage image = imageOf(t.H().pixels, t.H().pixels.width(), t.H().pixels.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0);
}
