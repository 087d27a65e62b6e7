// 200 committed paint steps on a 30000 x 30000 RGBA 8-bit document: our
// history (each step a snapshot sharing every untouched tile and table block)
// beside GEGL's copy-on-write buffers (gegl_buffer_dup plus a rectangle fill
// per step, every buffer kept as the history). Time and heap growth per step;
// the two run alternately, medians of the repetitions.
#include "tests/document/PaintHistory.h"

#include <gegl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using namespace PaintHistory;

constexpr int kSide = 30000;
constexpr int kSquare = 100;
constexpr int kSteps = 200;
constexpr int kRepetitions = 3;

struct Result {
    double msPerStep = 0;
    double kbPerStep = 0;
};

// mt19937 yields the same sequence for a given seed on any platform, so a seed names one list of
// squares. x and y are at most 29899, so the right and bottom edges end at 29999 or below, inside
// the canvas.
std::vector<IRect> squares(unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<IRect> out;
    for (int i = 0; i < kSteps; ++i) {
        const int x = int(rng() % (kSide - kSquare)), y = int(rng() % (kSide - kSquare));
        out.push_back({x, y, x + kSquare, y + kSquare});
    }
    return out;
}

// Reads the heap, runs steps and stops the clock before reading the heap again, so the second
// reading is not timed. Whatever the steps are to be charged for must still be held by the caller
// when steps returns. A run of 400 ms over 200 steps gives 2 ms per step.
template <class Steps>
Result measure(Steps&& steps)
{
    const int64_t before = heapInUse();
    const auto t0 = std::chrono::steady_clock::now();
    steps();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return {ms / kSteps, double(heapInUse() - before) / 1024.0 / kSteps};
}

Result ours(const std::vector<IRect>& rects)
{
    History h;
    h.install(makeDocument({kSide, kSide}));
    const Result r = measure([&] {
        // Values run from 1 to 200 here, since i stays below 250, so no two steps paint the same
        // value and none paints 0. gegl() uses the same formula.
        for (int i = 0; i < kSteps; ++i)
            h.paint(rects[std::size_t(i)], uint8_t(1 + i % 250));
    });
    return r;
}

Result gegl(const std::vector<IRect>& rects)
{
    const Babl* format = babl_format("R'G'B'A u8");
    const GeglRectangle extent{0, 0, kSide, kSide};
    std::vector<GeglBuffer*> history{gegl_buffer_new(&extent, format)};
    const Result r = measure([&] {
        for (int i = 0; i < kSteps; ++i) {
            // Duplicating the newest buffer makes each step build on the one before; the fill then
            // changes next alone.
            GeglBuffer* next = gegl_buffer_dup(history.back());
            const IRect& q = rects[std::size_t(i)];
            const GeglRectangle rect{q.left, q.top, q.width(), q.height()};
            const uint8_t v = uint8_t(1 + i % 250);
            const uint8_t pixel[4] = {v, v, v, v};
            gegl_buffer_set_color_from_pixel(next, &rect, pixel, format);
            history.push_back(next);
        }
    });
    // Released after measure has returned, so the whole history counts as heap growth and freeing
    // it costs no measured time.
    for (GeglBuffer* b : history)
        g_object_unref(b);
    return r;
}

// v is a copy, so the caller's order survives the sort. It must not be empty; three values give
// index 1, the middle one.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    gegl_init(&argc, &argv);
    // Keep GEGL's tiles in memory: no swapping to disk during the run.
    g_object_set(gegl_config(), "tile-cache-size", guint64(16) << 30, nullptr);
    std::vector<double> oursMs, oursKb, geglMs, geglKb;
    for (int rep = 0; rep < kRepetitions; ++rep) {
        const auto rects = squares(unsigned(rep + 1));
        const Result a = ours(rects);
        const Result b = gegl(rects);
        oursMs.push_back(a.msPerStep);
        oursKb.push_back(a.kbPerStep);
        geglMs.push_back(b.msPerStep);
        geglKb.push_back(b.kbPerStep);
    }
    std::printf("%d steps of a %d x %d square on a %d x %d RGBA 8-bit document, median of %d runs\n", kSteps, kSquare,
                kSquare, kSide, kSide, kRepetitions);
    std::printf("%-10s %14s %16s\n", "", "ms per step", "KB per step");
    std::printf("%-10s %14.3f %16.1f\n", "ours", median(oursMs), median(oursKb));
    std::printf("%-10s %14.3f %16.1f\n", "gegl", median(geglMs), median(geglKb));
    // Above 1 means GEGL needed more: 6 ms against 2 ms prints 3.0x.
    std::printf("%-10s %13.1fx %15.1fx\n", "gegl/ours", median(geglMs) / median(oursMs),
                median(geglKb) / median(oursKb));
    gegl_exit();
    return 0;
}
