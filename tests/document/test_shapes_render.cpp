// Shapes rendering: the plane's geometry and its reuse, clearing, the tiled
// render against one QPainter render of the whole shape, the covered area
// against cairo's fill and stroke, and copies that share a plane.
#include "ShapesFixture.h"

#include "document/model/LayerTransform.h"
#include "document/model/ScratchImages.h"
#include "kernel/Matrix3x3Qt.h"

#include <QPainter>

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace ShapesTest;

namespace {

constexpr ISize kDocument{4000, 4000};

// The transform the renderer places the shape with: path coordinates to
// plane pixels.
LayerTransform planeTransform(const ShapesLayerData& h, PlanePool& pool)
{
    const DRect b = h.paths->BoundingRect(pool);
    const float m = StrokeMargin(h.stroke);
    LayerTransform T;
    T.SetParams(h.placement);
    T.SetPlacement(DPoint{h.origin.x - std::floor(h.origin.x - m), h.origin.y - std::floor(h.origin.y - m)},
                   DPoint{b.width(), b.height()});
    return T;
}

QPainterPath wavyBlob(double cx, double cy, double r)
{
    // Closed cubic loop with a hole: curves, no corners.
    QPainterPath p;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
        const double a = 2 * M_PI * i / n;
        const double rr = r * (i % 2 ? 0.75 : 1.0);
        const QPointF q(cx + rr * std::cos(a), cy + rr * std::sin(a));
        if (i == 0) {
            p.moveTo(q);
            continue;
        }
        const double a0 = 2 * M_PI * (i - 1) / n;
        const double r0 = r * ((i - 1) % 2 ? 0.75 : 1.0);
        const double k = r * 0.35;
        p.cubicTo(QPointF(cx + r0 * std::cos(a0) - k * std::sin(a0), cy + r0 * std::sin(a0) + k * std::cos(a0)),
                  QPointF(q.x() + k * std::sin(a), q.y() - k * std::cos(a)), q);
    }
    p.closeSubpath();
    p.addEllipse(QPointF(cx, cy), r * 0.3, r * 0.25);
    return p;
}

} // namespace

TEST(ShapesRender, ScratchImagesAndRowClearing)
{
    std::thread([] {
        QImage& straight = TextScratchImage(100, 3000, 0);
        EXPECT_EQ(straight.size(), QSize(256, 2048));
        EXPECT_EQ(straight.format(), QImage::Format_ARGB32);
        QImage& premultiplied = TextScratchImage(10, 10, 1);
        EXPECT_EQ(premultiplied.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(premultiplied.size(), QSize(256, 256));
        EXPECT_EQ(&TextScratchImage(300, 10, 0), &straight);
        EXPECT_EQ(straight.size(), QSize(300, 2048));
    }).join();

    // Padded rows keep their padding; packed rows clear as one block.
    for (const int stride : {5 * 4, 7 * 4}) {
        std::vector<uint32_t> rows(std::size_t(stride / 4) * 6, 0xFFFFFFFFu);
        ClearPixelRows(reinterpret_cast<uchar*>(rows.data()), 4, 1, 3, 4, stride);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < stride / 4; ++x) {
                const bool cleared = y >= 1 && y < 5 && x >= 1 && x < 4;
                EXPECT_EQ(rows[std::size_t(y) * (stride / 4) + x], cleared ? 0u : 0xFFFFFFFFu)
                    << stride << " " << x << "," << y;
            }
    }
}

TEST(ShapesRender, PlaneGeometryAndReuse)
{
    PlanePool pool;
    // 10 x 10 at (5.5, 5.5): plane pixel (0, 0) is document (5, 5), so the
    // shape covers half of the first and the eleventh column and row.
    auto h = holderOf(rectPath(0, 0, 10, 10), {5.5, 5.5});
    h->fill.color = colorOf(Qt::red);
    IRegion changed;
    h->Render(kDocument, pool, &changed);
    EXPECT_EQ(h->plane.size(), (ISize{64, 64}));
    EXPECT_EQ(changed.bounds(), (IRect{0, 0, 11, 11}));
    const std::vector<uint8_t> a = alphaOf(h->plane);
    EXPECT_NEAR(a[0], 64, 2);  // a quarter of the corner pixel
    EXPECT_NEAR(a[1], 128, 2); // half of the top row
    EXPECT_EQ(a[5 * 64 + 5], 255);
    EXPECT_NEAR(a[10 * 64 + 10], 64, 2);
    EXPECT_EQ(a[11 * 64 + 11], 0);
    const std::vector<uint8_t> px = bgraOf(h->plane, 64, 64);
    EXPECT_EQ(px[(5 * 64 + 5) * 4 + 2], 255); // red
    EXPECT_EQ(px[(5 * 64 + 5) * 4 + 0], 0);

    // Integer origin, no stroke: the plane grows with the shape and keeps
    // its size while the area ratio stays below 1.6.
    auto g = holderOf(rectPath(0, 0, 100, 100), {0, 0});
    struct Step {
        int side;
        ISize plane;
    } steps[] = {{100, {128, 128}}, {150, {192, 192}}, {170, {192, 192}}, {90, {128, 128}}};
    for (const Step& s : steps) {
        g->paths = SharedPtr<VPaths>(new VPaths(QStringLiteral("Shape")));
        g->paths->push_back(VPathPtr(VPath::FromPainterPath(rectPath(0, 0, s.side, s.side))));
        IRegion out;
        g->Render(kDocument, pool, &out);
        EXPECT_EQ(g->plane.size(), s.plane) << s.side;
        const std::vector<uint8_t> alpha = alphaOf(g->plane);
        const int w = g->plane.width();
        EXPECT_EQ(alpha[std::size_t(s.side - 1) * w + s.side - 1], 255) << s.side;
        if (s.side < w) { // what the larger shape left outside is gone
            EXPECT_EQ(alpha[std::size_t(s.side) * w + s.side], 0) << s.side;
        }
    }
}

TEST(ShapesRender, InvisibleShapeClearsWholePlane)
{
    PlanePool pool;
    auto h = holderOf(rectPath(0, 0, 40, 30), {3, 4});
    h->stroke.mode = 1;
    h->stroke.width = 3;
    h->Render(kDocument, pool, nullptr);
    ASSERT_EQ(h->plane.size(), (ISize{64, 64}));
    ASSERT_EQ(alphaOf(h->plane)[20 * 64 + 20], 255);

    h->stroke.mode = 0;
    h->fill.params.opacity = 0;
    IRegion changed;
    h->Render(kDocument, pool, &changed);
    EXPECT_EQ(changed.bounds(), (IRect{0, 0, 64, 64}));
    EXPECT_EQ(changed.area(), 64 * 64);
    for (uint8_t v : alphaOf(h->plane))
        ASSERT_EQ(v, 0);
}

// One render of the whole shape by QPainter, with the renderer's pens and
// transform, into an ARGB32 image of the plane's size.
QImage wholeRender(const ShapesLayerData& h, PlanePool& pool, QSize size)
{
    QImage ref(size, QImage::Format_ARGB32);
    ref.fill(0);
    QPainter p(&ref);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setTransform(toQTransform(planeTransform(h, pool).matrix));
    QColor fill = h.fill.color.ToQColor({});
    fill.setAlphaF(h.fill.params.opacity / 100.0);
    p.setBrush(fill);
    QColor line = h.stroke.color.ToQColor({});
    line.setAlphaF(h.stroke.opacity / 100.0);
    QPen pen(line, h.stroke.width, Qt::PenStyle(h.stroke.penStyle), Qt::PenCapStyle(h.stroke.capStyle),
             Qt::PenJoinStyle(h.stroke.joinStyle));
    pen.setMiterLimit(2.0);
    p.setPen(pen);
    p.drawPath(h.paths->CombinedPath(pool));
    return ref;
}

TEST(ShapesRender, TiledRenderMatchesOneQPainterRender)
{
    PlanePool pool;
    struct Case {
        const char* name;
        PlacementParams placement;
        int join;
    } cases[] = {
        {"plain", {}, 0x00},
        {"rotated and scaled", {30.0f, 1.25, 0.8, 0, 0, 0, 0}, 0x80},
        {"sheared", {0.0f, 1, 1, 0.3, 0, 0, 0}, 0x40},
    };
    for (const Case& c : cases) {
        auto h = holderOf(wavyBlob(1300, 1100, 1250), {17.25, 9.5});
        h->placement = c.placement;
        h->fill.color = colorOf(QColor(30, 160, 90));
        h->fill.params.opacity = 80;
        h->stroke.mode = 1;
        h->stroke.width = 9;
        h->stroke.joinStyle = c.join;
        h->stroke.color = colorOf(QColor(200, 40, 10));
        h->stroke.opacity = 60;
        h->Render(kDocument, pool, nullptr);
        const ISize size = h->plane.size();
        ASSERT_GT(size.width, 2048) << c.name; // several tiles of the scratch image
        const QImage ref = wholeRender(*h, pool, QSize(size.width, size.height));
        const std::vector<uint8_t> ours = bgraOf(h->plane, size.width, size.height);
        // Our exact-area coverage and Qt's grey rasteriser (whose cell
        // crossings are rounded to its own grid) differ by a unit at edges,
        // two where fill and stroke edges share a pixel, rarely. Colours are
        // compared premultiplied: one unit of alpha on a pixel of alpha 2
        // moves its straight colour by half the range.
        int worstAlpha = 0;
        double worstColor = 0;
        long covered = 0, offByTwo = 0;
        for (int y = 0; y < size.height; ++y) {
            const uchar* line = ref.constScanLine(y);
            for (int x = 0; x < size.width; ++x) {
                const uint8_t* o = &ours[(std::size_t(y) * size.width + x) * 4];
                const uchar* r = line + x * 4;
                covered += o[3] != 0;
                const int da = std::abs(int(o[3]) - int(r[3]));
                worstAlpha = std::max(worstAlpha, da);
                offByTwo += da > 1;
                for (int k = 0; k < 3; ++k)
                    worstColor = std::max(worstColor, std::abs(int(o[k]) * o[3] - int(r[k]) * r[3]) / 255.0);
            }
        }
        EXPECT_GT(covered, 1000000) << c.name;
        EXPECT_LE(worstAlpha, 2) << c.name;
        EXPECT_LE(worstColor, 2.0) << c.name;
        EXPECT_LT(offByTwo * 10000, covered) << c.name;
    }
}

// Covered area (sum of alpha) of cairo's fill and stroke of the path mapped
// through the matrix, on an A8 surface of the size.
double cairoCoverage(const QPainterPath& path, const Matrix3x3& m, ISize size, double width)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, size.width, size.height);
    cairo_t* cr = cairo_create(s);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.m11, m.m12, m.m21, m.m22, m.m31, m.m32);
    cairo_set_matrix(cr, &cm);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            cairo_close_path(cr);
            cairo_move_to(cr, e.x, e.y);
        } else if (e.isLineTo()) {
            cairo_line_to(cr, e.x, e.y);
        } else {
            const QPainterPath::Element c2 = path.elementAt(i + 1), to = path.elementAt(i + 2);
            cairo_curve_to(cr, e.x, e.y, c2.x, c2.y, to.x, to.y);
            i += 2;
        }
    }
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, path.fillRule() == Qt::WindingFill ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill_preserve(cr);
    if (width > 0) {
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_surface_flush(s);
    double sum = 0;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            sum += data[y * stride + x] / 255.0;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return sum;
}

TEST(ShapesRender, CoveredAreaMatchesCairo)
{
    PlanePool pool;
    for (const int width : {0, 14}) {
        auto h = holderOf(wavyBlob(1200, 1000, 1150), {4.5, 6.25});
        h->placement = {20.0f, 1.1, 0.9, 0, 0, 0, 0};
        h->stroke.mode = width > 0 ? 1 : 0;
        h->stroke.width = width;
        h->stroke.joinStyle = 0x80;
        h->Render(kDocument, pool, nullptr);
        double ours = 0;
        for (uint8_t v : alphaOf(h->plane))
            ours += v / 255.0;
        const double theirs =
            cairoCoverage(h->paths->CombinedPath(pool), planeTransform(*h, pool).matrix, h->plane.size(), width);
        EXPECT_NEAR(ours / theirs, 1.0, 0.005) << width;
    }
}

TEST(ShapesRender, RenderingACopyLeavesTheSourcePlane)
{
    PlanePool pool;
    auto source = holderOf(rectPath(0, 0, 50, 40), {2, 3});
    source->fill.color = colorOf(Qt::blue);
    source->Render(kDocument, pool, nullptr);
    const std::vector<uint8_t> before = bgraOf(source->plane, 64, 64);

    SharedPtr<ShapesLayerData> copy(new ShapesLayerData(*source));
    EXPECT_EQ(copy->paths.get(), source->paths.get());
    copy->fill.color = colorOf(Qt::yellow);
    copy->paths = SharedPtr<VPaths>(new VPaths(QStringLiteral("Shape")));
    copy->paths->push_back(VPathPtr(VPath::FromPainterPath(rectPath(0, 0, 30, 20))));
    copy->Render(kDocument, pool, nullptr);

    EXPECT_EQ(bgraOf(source->plane, 64, 64), before);
    EXPECT_NE(bgraOf(copy->plane, 64, 64), before);
}
