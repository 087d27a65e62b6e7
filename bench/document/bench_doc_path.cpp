// A document path of many curves rendered into a 10000 x 10000 raster by the
// tiled renderer (8-bit raster in 64 x 64 tiles, at most a 2048 x 2048
// scratch image) beside one antialiased QPainter fill of the whole path into
// a 10000 x 10000 Grayscale8 image. Memory: the scratch image and the
// raster's own tiles (uniform tiles are shared constants) against the whole
// image of the single fill.
#include "bench/PairedTiming.h"
#include "document/model/DocPath.h"
#include "kernel/Matrix3x3Qt.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

namespace {

constexpr int kSide = 10000;
constexpr int kPetals = 48;
constexpr int kCurvesPerRing = 1500;

// A flower of cubic curves filling the square: an outer ring with wavy
// petals, and inner rings that cut holes (odd-even fill).
QPainterPath flower()
{
    QPainterPath p;
    p.setFillRule(Qt::OddEvenFill);
    const double c = kSide / 2.0;
    for (int ring = 0; ring < 4; ++ring) {
        const double base = c * (0.98 - 0.22 * ring), wave = c * 0.05;
        auto at = [&](double t) {
            const double a = 2 * M_PI * t;
            const double r = base + wave * std::sin(kPetals * a + ring);
            return QPointF(c + r * std::cos(a), c + r * std::sin(a));
        };
        const int n = kCurvesPerRing;
        p.moveTo(at(0));
        for (int i = 0; i < n; ++i) {
            const double t0 = double(i) / n, t1 = double(i + 1) / n, h = (t1 - t0) / 3;
            // Control points on the tangent, estimated from nearby points.
            const QPointF a = at(t0), b = at(t1);
            const QPointF da = (at(t0 + 1e-4) - at(t0 - 1e-4)) * (h / 2e-4);
            const QPointF db = (at(t1 + 1e-4) - at(t1 - 1e-4)) * (h / 2e-4);
            p.cubicTo(a + da, b - db, b);
        }
        p.closeSubpath();
    }
    return p;
}

DocPath::sDataHolder& holder()
{
    static DocPath::sDataHolder* h = [] {
        auto* d = new DocPath::sDataHolder();
        d->paths->push_back(VPathPtr(VPath::FromPainterPath(flower())));
        return d;
    }();
    return *h;
}

// One fresh render: a new holder over the same paths, raster allocated by
// the render itself.
std::size_t renderOurs(PlanePool& pool, std::size_t* privateBytes, DataChannel* out = nullptr)
{
    DocPath::sDataHolder h(holder());
    h.raster = DataChannel();
    h.Render(pool, nullptr);
    if (out)
        *out = h.raster;
    if (privateBytes) {
        std::size_t n = 0;
        for (int t = 0; t < h.raster.tileCount(); ++t)
            if (!h.raster.isTileUniform(t))
                ++n;
        *privateBytes = n * 64 * 64;
    }
    return std::size_t(h.raster.width()) * h.raster.height();
}

std::size_t renderQPainter(PlanePool& pool, QImage* out = nullptr)
{
    QImage image(kSide, kSide, QImage::Format_Grayscale8);
    image.fill(0);
    const DRect b = holder().paths->BoundingRect(pool);
    LayerTransform P;
    P.SetPlacement(DPoint{0, 0}, DPoint{b.width(), b.height()});
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(toQTransform(P.matrix));
    painter.fillPath(holder().paths->CombinedPath(pool), Qt::white);
    painter.end();
    if (out)
        *out = image;
    return std::size_t(image.sizeInBytes());
}

void BM_DocPathTiled(benchmark::State& state)
{
    PlanePool pool;
    std::size_t bytes = 0;
    for (auto _ : state)
        renderOurs(pool, &bytes);
    const QImage& scratch = RenderScratchImage(0, 0);
    state.counters["scratch_MB"] = double(scratch.sizeInBytes()) / (1 << 20);
    state.counters["raster_tiles_MB"] = double(bytes) / (1 << 20);
}
BENCHMARK(BM_DocPathTiled)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_QPainterWholeImage(benchmark::State& state)
{
    PlanePool pool;
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = renderQPainter(pool);
    state.counters["image_MB"] = double(bytes) / (1 << 20);
}
BENCHMARK(BM_QPainterWholeImage)->Iterations(3)->Unit(benchmark::kMillisecond);

// Both outputs once: the largest difference of a pixel (one level is the
// rounding of the two antialiased fills).
void BM_Agreement(benchmark::State& state)
{
    PlanePool ours, theirs;
    DataChannel raster;
    QImage image;
    for (auto _ : state) {
        renderOurs(ours, nullptr, &raster);
        renderQPainter(theirs, &image);
    }
    int worst = 0;
    std::vector<uint8_t> row(kSide);
    for (int y = 0; y < kSide; ++y) {
        getData(raster, {0, y, kSide, y + 1}, row.data(), kSide);
        const uchar* q = image.constScanLine(y);
        for (int x = 0; x < kSide; ++x)
            worst = std::max(worst, std::abs(int(row[std::size_t(x)]) - int(q[x])));
    }
    state.counters["max_diff"] = worst;
}
BENCHMARK(BM_Agreement)->Iterations(1)->Unit(benchmark::kMillisecond);

// Both alternately, medians and their ratio.
void BM_Paired(benchmark::State& state)
{
    PlanePool ours, theirs;
    renderOurs(ours, nullptr); // first touches outside the timing
    renderQPainter(theirs);
    BenchTiming::paired(
        state, int(state.range(0)), [&] { renderOurs(ours, nullptr); }, [&] { renderQPainter(theirs); }, "qpainter");
}
BENCHMARK(BM_Paired)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
