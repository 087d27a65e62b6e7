// What the strokes cost the deblur, motion and radial modes: each mode's own
// compute over a whole photo beside the same evaluation through the strokes
// (mix map update, Defocus pre-blur for deblur, the blend), in one process
// on the same scene and threads. Two rows per mode:
//   first     the strokes just changed: the mix map (and the pre-blur) made
//   unchanged the caches stand: only the blend (and, for motion and radial,
//             the effect on the alpha-weighted copy) runs
// "added" is (through strokes - own compute) / own compute; the target for
// unchanged strokes is below 10 %. For motion and radial the effect itself
// runs on the alpha-weighted copy (so blue areas do not smear into the
// blur): "weighted_s" is that effect alone, and "own_path_%" what the
// stroke path adds beyond it (alpha from the mix map, alpha restore, blend;
// the first and the last also alone as "alpha_s" and "blend_s").
//
//   bench_stroke_path [reps] [width height]
//
// Default: 3 repetitions (medians; the first-run row is measured once per
// repetition on freshly changed strokes) on 6000 x 4000 (24 MP).
#include "bench/strokes/StrokeScene.h"

#include "datastorage/PlanePool.h"
#include "datastorage/Region.h"
#include "document/filters/deblur/DeblurEvaluation.h"
#include "document/filters/motion/MotionBlurCompute.h"
#include "document/filters/radial/RadialBlurCompute.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"
#include "product/strokes/DataUtils.h"
#include "product/strokes/MixmapBlend.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document::Filters;
using namespace StrokeBench;

namespace {

double seconds(const std::function<void()>& work)
{
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "bench_stroke_path: %s failed\n", what);
        std::exit(1);
    }
}

// The stroke engine with the scene's strokes as a new stroke step.
void commit(DataUtils& u, const DataChannel& strokes)
{
    u.strokeMap.setChannelData(strokes, kChIndexed, strokes.rect(), IPoint{0, 0});
    u.commitStrokes();
}

struct Row {
    const char* mode;
    std::vector<double> own, first, unchanged, weighted, alpha, blend;
};

void print(const Row& r)
{
    const double own = median(r.own), first = median(r.first), unchanged = median(r.unchanged);
    const double weighted = r.weighted.empty() ? own : median(r.weighted);
    const double alpha = r.alpha.empty() ? 0.0 : median(r.alpha), blend = r.blend.empty() ? 0.0 : median(r.blend);
    std::printf("%-7s %10.3f %10.3f %11.3f %10.3f %9.1f %11.1f %10.1f %8.3f %8.3f\n", r.mode, own, first, unchanged,
                weighted, 100.0 * (first - own) / own, 100.0 * (unchanged - own) / own,
                100.0 * (unchanged - weighted) / own, alpha, blend);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int w = argc > 3 ? std::atoi(argv[2]) : 6000, h = argc > 3 ? std::atoi(argv[3]) : 4000;
    const Scene scene = photoScene(w, h);
    const PixelPlane& source = scene.plane;
    const IRegion all(source.rect());
    DataChannel none(source.size(), kTypeU8);

    SettingsMap store;
    DataUtils u{SettingsGroupRW(&store, QString())};
    u.resetStrokes(source.size());
    // A different stroke step before each first run, so the caches are stale.
    auto freshStrokes = [&] {
        commit(u, none);
        commit(u, scene.strokes);
    };

    std::printf("# %d x %d, %d repetitions, seconds (medians); added = through strokes over the own compute\n", w, h,
                reps);
    std::printf("%-7s %10s %10s %11s %10s %9s %11s %10s %8s %8s\n", "mode", "own_s", "first_s", "unchanged_s", "weighted_s",
                "first_%", "unchanged_%", "own_path_%", "alpha_s", "blend_s");

    // ---- deblur: the classic result, then the blend with Defocus 10 ----
    {
        Row row{"deblur", {}, {}, {}, {}};
        const LumidorParams params = LumidorParams::recordDefaults();
        u.deblurMode = true;
        u.defocus = 10;
        PixelPlane result(source.pixelFormat(), source.size());
        for (int i = 0; i < reps; ++i) {
            DeblurEvaluation evaluation;
            row.own.push_back(
                seconds([&] { require(evaluation.evaluateResult(source, result, params, nullptr), "deblur"); }));
            const double own = row.own.back();
            freshStrokes();
            PixelPlane blended = result;
            row.first.push_back(own + seconds([&] {
                require(applyDeblurThroughMixmap(u, all, source, blended, false, nullptr), "deblur blend");
            }));
            blended = result;
            row.unchanged.push_back(own + seconds([&] {
                require(applyDeblurThroughMixmap(u, all, source, blended, false, nullptr), "deblur blend");
            }));
        }
        u.deblurMode = false;
        print(row);
    }

    // ---- motion and radial: the effect alone and through the strokes ----
    PlanePool pool;
    const MotionParams motion{30, 40};
    const RadialParams radial{10, 10, true, 0.0, 0.0};
    struct Effect {
        const char* mode;
        MixmapEffect run;
    };
    const Effect effects[] = {
        {"motion",
         [&](const PixelPlane& s, PixelPlane& d, const IRegion& r) {
             return MotionBlurCompute(s, d, r, 0, motion, pool, nullptr);
         }},
        {"radial",
         [&](const PixelPlane& s, PixelPlane& d, const IRegion& r) {
             return RadialBlurCompute(s, d, r, 0, radial, s.size(), IPoint{0, 0}, pool, nullptr);
         }},
    };
    for (const Effect& e : effects) {
        Row row{e.mode, {}, {}, {}, {}};
        for (int i = 0; i < reps; ++i) {
            PixelPlane out(source.pixelFormat(), source.size());
            row.own.push_back(seconds([&] { require(e.run(source, out, all), e.mode); }));
            freshStrokes();
            PixelPlane first(source.pixelFormat(), source.size());
            row.first.push_back(
                seconds([&] { require(applyEffectThroughMixmap(u, all, source, first, true, nullptr, e.run), e.mode); }));
            PixelPlane again(source.pixelFormat(), source.size());
            row.unchanged.push_back(
                seconds([&] { require(applyEffectThroughMixmap(u, all, source, again, true, nullptr, e.run), e.mode); }));
            PixelPlane work = source;
            row.alpha.push_back(seconds([&] { require(alphaFromMixmap(u, work, nullptr), "alpha from the mix map"); }));
            PixelPlane alone(source.pixelFormat(), source.size());
            row.weighted.push_back(seconds([&] { require(e.run(work, alone, all), e.mode); }));
            alone.removeChannel(kChAlpha);
            row.blend.push_back(seconds([&] { require(interpolateByMap(u, all, source, alone, true, nullptr), "blend"); }));
        }
        print(row);
    }
    return 0;
}
