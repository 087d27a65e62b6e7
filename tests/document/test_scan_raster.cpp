// The shapes' scanline rasteriser: coverage against the exact area and
// Qt's own antialiased fill, both fill rules, lines beyond the raster, bands
// and column ranges that join without seams, and the row painter's blend.
#include "document/vector/ScanRaster.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Veltrin::Document;

namespace {

constexpr int kSize = 600;

// Coverage of the rectangle (left, top, width, rows) from one accumulation.
std::vector<uint8_t> coverageOf(const ScanRaster& r, int left, int top, int width, int rows)
{
    const int stride = ScanRaster::accumulatorStride(width);
    std::vector<float> acc(std::size_t(stride) * rows, 0.0f);
    r.accumulate(left, top, width, rows, acc.data());
    std::vector<uint8_t> out(std::size_t(width) * rows);
    for (int y = 0; y < rows; ++y)
        r.coverageRow(acc.data() + std::ptrdiff_t(y) * stride, width, out.data() + std::size_t(y) * width);
    for (float v : acc)
        EXPECT_EQ(v, 0.0f); // every accumulated row is reset
    return out;
}

// Qt's antialiased fill of the path in white: the alpha is its coverage.
std::vector<uint8_t> qtCoverage(const QPainterPath& path, const QTransform& t)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(t);
        p.fillPath(path, Qt::white);
    }
    std::vector<uint8_t> out(std::size_t(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            out[std::size_t(y) * kSize + x] =
                uint8_t(reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x] >> 24);
    return out;
}

QPainterPath pentagram(Qt::FillRule rule)
{
    QPainterPath p;
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * M_PI * (i * 2 % 5) / 5;
        const QPointF q(300 + 250 * std::sin(a), 300 - 250 * std::cos(a));
        i == 0 ? p.moveTo(q) : p.lineTo(q);
    }
    p.closeSubpath();
    p.setFillRule(rule);
    return p;
}

} // namespace

TEST(ScanRaster, CoverageMatchesAreaAndQtsFill)
{
    QPainterPath triangle;
    triangle.moveTo(10.3, 20.7);
    triangle.lineTo(500.1, 60.45);
    triangle.lineTo(200.77, 550.2);
    QPainterPath ellipse;
    ellipse.addEllipse(QPointF(300, 300), 250, 180);
    QPainterPath square;
    square.addRect(-100, -100, 200, 200);
    // Cut by all four sides of the raster.
    QPainterPath beyond;
    beyond.addEllipse(QPointF(300, 300), 420, 330);
    struct Case {
        const char* name;
        QPainterPath path;
        QTransform transform;
        double area; // of the covered part, 0 when not checked
        int centre;  // coverage of the pixel at (300, 300)
    } cases[] = {
        {"triangle", triangle, {}, 0.5 * std::abs(489.8 * 529.5 - 190.47 * 39.75), 255},
        {"ellipse", ellipse, {}, M_PI * 250 * 180, 255},
        {"rotated square", square, QTransform().translate(300.4, 300.3).rotate(17).scale(1.3, 1.3), 200 * 200 * 1.69,
         255},
        {"pentagram, non-zero", pentagram(Qt::WindingFill), {}, 0, 255},
        {"pentagram, even-odd", pentagram(Qt::OddEvenFill), {}, 0, 0},
        {"beyond the raster", beyond, {}, 0, 255},
    };
    for (const Case& c : cases) {
        const ScanRaster r(c.path, c.transform);
        const std::vector<uint8_t> ours = coverageOf(r, 0, 0, kSize, kSize);
        const std::vector<uint8_t> qt = qtCoverage(c.path, c.transform);
        int worst = 0;
        long edge = 0, off = 0;
        double area = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const int d = std::abs(int(ours[i]) - int(qt[i]));
            worst = std::max(worst, d);
            off += d > 1;
            edge += qt[i] != 0 && qt[i] != 255;
            area += ours[i] == 255 ? 1.0 : ours[i] / 256.0;
        }
        // Qt rounds where lines cross its cells: a unit at edge pixels, two
        // at a few where lines meet.
        EXPECT_LE(worst, 2) << c.name;
        EXPECT_LT(off * 50, edge) << c.name;
        EXPECT_EQ(ours[std::size_t(300) * kSize + 300], c.centre) << c.name;
        if (c.area > 0) // flattening and the 1/64 grid move it by far less
            EXPECT_NEAR(area / c.area, 1.0, 2e-4) << c.name;
    }
}

TEST(ScanRaster, BandsAndColumnRangesJoinWithoutSeams)
{
    QPainterPath path = pentagram(Qt::WindingFill);
    path.addEllipse(QPointF(310, 280), 200, 150);
    const ScanRaster r(path, QTransform().rotate(8));
    const std::vector<uint8_t> whole = coverageOf(r, 0, 0, kSize, kSize);
    // Pieces cut inside and across the rasteriser's blocks of rows.
    const int xs[] = {0, 37, 301, 302, kSize};
    const int ys[] = {0, 5, 16, 250, 251, kSize};
    long differing = 0;
    for (int j = 0; j + 1 < int(std::size(ys)); ++j)
        for (int i = 0; i + 1 < int(std::size(xs)); ++i) {
            const int w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
            const std::vector<uint8_t> piece = coverageOf(r, xs[i], ys[j], w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int d = std::abs(int(piece[std::size_t(y) * w + x]) -
                                           int(whole[std::size_t(ys[j] + y) * kSize + xs[i] + x]));
                    ASSERT_LE(d, 1) << xs[i] + x << "," << ys[j] + y;
                    differing += d;
                }
        }
    // A piece sums its row from its own left edge, so a float sum may land
    // on the other side of a step, rarely.
    EXPECT_LT(differing, 20);
}

TEST(ScanRaster, HugeCoordinatesAreHeldWithinTheRasterLimit)
{
    // A wedge whose tip lies far beyond any raster.
    QPainterPath wedge;
    wedge.moveTo(10, 10);
    wedge.lineTo(1e100, 300);
    wedge.lineTo(10, 590);
    const ScanRaster r(wedge, QTransform());
    const std::vector<uint8_t> cover = coverageOf(r, 0, 0, kSize, kSize);
    EXPECT_EQ(cover[std::size_t(300) * kSize + 500], 255);
    EXPECT_EQ(cover[std::size_t(300) * kSize + 5], 0);
    EXPECT_EQ(cover[std::size_t(595) * kSize + 300], 0);
}

TEST(ScanRaster, PaintedRowsEqualThePixelByPixelBlend)
{
    // The row painter's shortcuts (runs no line touches, a layer that holds
    // over a run, an opaque stroke hiding the fill) against each pixel's
    // coverage blended on its own.
    QPainterPath path = pentagram(Qt::WindingFill);
    path.addEllipse(QPointF(300, 280), 200, 150);
    const QPainterPath outline = QPainterPathStroker(QPen(Qt::black, 9)).createStroke(path);
    const int width = kSize + 3; // a tail shorter than a run
    const int stride = ScanRaster::accumulatorStride(width);
    for (int fillAlpha : {255, 204})
        for (int strokeAlpha : {255, 153}) {
            const ScanRaster fill(path, QTransform()), stroke(outline, QTransform());
            const CoverageColor fillColor(QColor(30, 160, 90, fillAlpha)),
                strokeColor(QColor(200, 40, 10, strokeAlpha));
            std::vector<float> fa(std::size_t(stride) * kSize, 0.0f), sa(fa.size(), 0.0f);
            fill.accumulate(0, 0, width, kSize, fa.data());
            stroke.accumulate(0, 0, width, kSize, sa.data());
            std::vector<float> fa2 = fa, sa2 = sa;
            std::vector<uint32_t> row(width);
            std::vector<uint8_t> fc(width), sc(width);
            long differing = 0;
            for (int y = 0; y < kSize; ++y) {
                const std::ptrdiff_t at = std::ptrdiff_t(y) * stride;
                PaintCoverageRow(row.data(), width, {&fill, fa.data() + at, &fillColor},
                                 {&stroke, sa.data() + at, &strokeColor});
                fill.coverageRow(fa2.data() + at, width, fc.data());
                stroke.coverageRow(sa2.data() + at, width, sc.data());
                for (int x = 0; x < width; ++x) {
                    const uint32_t under = fillColor.byCoverage[fc[x]];
                    differing += row[x] != (sc[x] ? strokeColor.over(under, sc[x]) : under);
                }
            }
            EXPECT_EQ(differing, 0) << fillAlpha << " " << strokeAlpha;
            for (const std::vector<float>* acc : {&fa, &sa})
                for (float v : *acc)
                    ASSERT_EQ(v, 0.0f);
        }
}
