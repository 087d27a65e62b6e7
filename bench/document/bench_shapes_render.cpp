// A 4000 x 3000 shape of 200 cubic segments, filled and stroked, rendered
// into an 8-bit RGB plane with alpha, beside cairo filling and stroking the
// same path on an ARGB32 image of that size; both on the calling thread.
#include "bench/PairedTiming.h"
#include "cmm/ProcessorFactory.h"
#include "document/vector/ShapesLayer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <QColor>

#include <cmath>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

namespace {

// Builds one closed Qt path of cubics and hands it to both renderers: the layer data gets it
// converted to its own path type, cairo gets it replayed element by element on every run. Colours,
// stroke width and the margin around the frame are set separately on each side, so a change to one
// has to be repeated on the other for the timings to stay comparable. Both sides draw once before
// the paired timing starts.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kSegments = 200;
constexpr int kStroke = 12;

// A closed wavy loop filling the frame, every segment a cubic.
QPainterPath wavyLoop()
{
    const double cx = kWidth / 2.0, cy = kHeight / 2.0, rx = kWidth / 2.0 - 40, ry = kHeight / 2.0 - 40;
    // Even points lie on the full ellipse, odd ones at 0.9 of its radii: at(0) is (3960, 1500),
    // while at(1) uses a horizontal radius of 1764 instead of 1960. An even segment count makes
    // at(kSegments) land back on at(0), apart from rounding.
    auto at = [&](int i) {
        const double a = 2 * M_PI * i / kSegments, k = i % 2 ? 0.9 : 1.0;
        return QPointF(cx + rx * k * std::cos(a), cy + ry * k * std::sin(a));
    };
    QPainterPath p;
    p.moveTo(at(0));
    for (int i = 1; i <= kSegments; ++i) {
        const QPointF a = at(i - 1), b = at(i);
        // n is d turned a quarter and scaled by 0.8; adding it to both control points bows the
        // segment to one side.
        const QPointF d = (b - a) / 3.0, n(-d.y() * 0.8, d.x() * 0.8);
        p.cubicTo(a + d + n, b - d + n, b);
    }
    p.closeSubpath();
    return p;
}

void cairoPath(cairo_t* cr, const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            cairo_move_to(cr, e.x, e.y);
        } else if (e.isLineTo()) {
            cairo_line_to(cr, e.x, e.y);
        } else {
            // Qt stores a cubic as three consecutive elements, so the two after the first control
            // point are read here and then skipped.
            const QPainterPath::Element c2 = path.elementAt(i + 1), to = path.elementAt(i + 2);
            cairo_curve_to(cr, e.x, e.y, c2.x, c2.y, to.x, to.y);
            i += 2;
        }
    }
    // Qt's elements carry no close marker; without this call the stroke would end in caps at the
    // start point instead of a join.
    cairo_close_path(cr);
}

void BM_ShapeFillStroke(benchmark::State& state)
{
    static const bool installed = (InstallCMMProcessing(), true);
    (void)installed;
    const QPainterPath path = wavyLoop();

    PlanePool pool;
    ShapesLayerData holder;
    holder.paths = SharedPtr<VPaths>(new VPaths(QStringLiteral("Bench")));
    holder.paths->push_back(VPathPtr(VPath::FromPainterPath(path)));
    holder.fill.color = ColorExchange::FromQColor(QColor(40, 150, 220));
    holder.stroke.mode = 1;
    holder.stroke.width = kStroke;
    holder.stroke.joinStyle = 0x80;
    holder.stroke.color = ColorExchange::FromQColor(QColor(200, 60, 20));
    holder.plane = PixelPlane(ChannelSet(kSetRGB | channelBit(kChAlpha)), kTypeU8, ISize{0, 0});
    const ISize document{kWidth + 2 * kStroke, kHeight + 2 * kStroke};

    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth + 2 * kStroke, kHeight + 2 * kStroke);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_width(cr, kStroke);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    auto ours = [&] { holder.Render(document, pool, nullptr); };
    auto theirs = [&] {
        // Wipes the previous run's pixels; OVER must return before the fill, which would otherwise
        // erase too.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // Without the save and restore, the translation would add up from run to run.
        cairo_save(cr);
        cairo_translate(cr, kStroke, kStroke);
        cairoPath(cr, path);
        cairo_set_source_rgb(cr, 40 / 255.0, 150 / 255.0, 220 / 255.0);
        // Keeps the path for the stroke, which then consumes it and leaves the next run an empty
        // one.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 200 / 255.0, 60 / 255.0, 20 / 255.0);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_surface_flush(surface);
    };
    // The first runs allocate the plane's tiles, the scratch image and the
    // image's pages.
    ours();
    theirs();
    BenchTiming::paired(state, 3, ours, theirs, "cairo", true);
    state.SetLabel("4000 x 3000, 200 cubics, fill and stroke " + std::to_string(kStroke));

    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

BENCHMARK(BM_ShapeFillStroke)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
