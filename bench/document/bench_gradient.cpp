// Linear and radial gradients over a 6000 x 4000 8-bit RGBA plane (2 and 8
// stops, dither off and on) beside cairo's linear and radial gradient fills
// of a 6000 x 4000 ARGB32 image with the same stops and points, both on the
// calling thread alone. Each row's label ends with the hash of what ours
// wrote (bench/ResultHash.h), so two builds can be shown to paint the same
// bits.
#include "bench/PairedTiming.h"
#include "bench/ResultHash.h"
#include "cmm/ProcessorFactory.h"
#include "document/vector/GradientRenderer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// Opaque stops spread evenly, colours running through the hues.
Gradient stopsOf(int count)
{
    Gradient g;
    g.smoothness = 0;
    g.stops.clear();
    for (int i = 0; i < count; ++i) {
        GradientStop s;
        s.position = float(i) / float(count - 1);
        s.color = ColorExchange::FromQColor(QColor::fromHsv((i * 360 / count) % 360, 200, 230));
        g.stops.push_back(s);
    }
    return g;
}

GradientGeometry geometryOf(int type)
{
    GradientGeometry g;
    g.type = type;
    if (type == GradientLinear) {
        g.x0 = 300, g.y0 = 500, g.x1 = 5700, g.y1 = 3500;
    } else {
        g.x0 = 3000, g.y0 = 2000, g.x1 = 5000, g.y1 = 2000;
    }
    return g;
}

cairo_pattern_t* cairoPattern(const Gradient& gradient, const GradientGeometry& g)
{
    cairo_pattern_t* p = g.type == GradientLinear
                             ? cairo_pattern_create_linear(g.x0 + 0.5, g.y0 + 0.5, g.x1 + 0.5, g.y1 + 0.5)
                             : cairo_pattern_create_radial(g.x0 + 0.5, g.y0 + 0.5, 0, g.x0 + 0.5, g.y0 + 0.5,
                                                           std::hypot(g.x1 - g.x0, g.y1 - g.y0));
    for (const GradientStop& s : gradient.stops) {
        const QColor c = s.color.ToQColor({});
        cairo_pattern_add_color_stop_rgba(p, s.position, c.redF(), c.greenF(), c.blueF(), 1.0);
    }
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    return p;
}

void BM_Gradient(benchmark::State& state)
{
    static const bool installed = (InstallCMMProcessing(), true);
    (void)installed;
    const int type = int(state.range(0));
    const int stops = int(state.range(1));
    const bool dither = state.range(2) != 0;
    const Gradient gradient = stopsOf(stops);
    GradientGeometry geometry = geometryOf(type);
    geometry.dither = dither ? 1 : 0;

    PixelPlane plane(ChannelSet(kSetRGB | channelBit(kChAlpha)), kTypeU8, ISize{kWidth, kHeight});
    const IRegion region(plane.rect());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* pattern = cairoPattern(gradient, geometry);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source(cr, pattern);

    auto ours = [&] { RenderGradient(plane, gradient, geometry, region, nullptr, 0, nullptr); };
    auto theirs = [&] {
        cairo_paint(cr);
        cairo_surface_flush(surface);
    };
    // The first runs allocate the tiles and the image's pages.
    ours();
    theirs();
    BenchTiming::paired(state, 5, ours, theirs, "cairo", true);
    uint64_t hash = BenchHash::kStart;
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
        hash = BenchHash::add(hash, *plane.channel(id));
    char hex[24];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    state.SetLabel(std::string(type == GradientLinear ? "linear" : "radial") + ", " + std::to_string(stops) +
                   " stops, dither " + (dither ? "on" : "off") + ", " + hex);

    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

BENCHMARK(BM_Gradient)
    ->ArgNames({"type", "stops", "dither"})
    ->ArgsProduct({{GradientLinear, GradientRadial}, {2, 8}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
