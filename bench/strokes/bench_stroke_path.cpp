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
//   bench_stroke_path [reps] [width height] [modes]
//
// Default: 3 repetitions (medians; the first-run row is measured once per
// repetition on freshly changed strokes) on 6000 x 4000 (24 MP), all three
// modes; modes is a comma list of them (e.g. motion,radial). Even
// repetitions run the own compute before the stroke path, odd ones after
// it, so that neither side always follows the other. Each mode's line
// "# hash" gives the result hashes of the own compute and of the stroke
// path, so two builds can be shown to compute the same bits.
#include "bench/ResultHash.h"
#include "bench/strokes/StrokeScene.h"

#include "datastorage/PlanePool.h"
#include "datastorage/Region.h"
#include "filters/deblur/DeblurEvaluation.h"
#include "filters/motion/MotionBlurCompute.h"
#include "filters/radial/RadialBlurCompute.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"
#include "product/strokes/DataUtils.h"
#include "product/strokes/MixmapBlend.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;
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
    explicit Row(const char* m) : mode(m) {}
    const char* mode;
    std::vector<double> own, first, unchanged, weighted, alpha, blend;
    uint64_t ownHash = 0, pathHash = 0;
};

uint64_t hashOf(const PixelPlane& plane)
{
    uint64_t h = BenchHash::kStart;
    for (ChannelId id = 1; id < kMaxChannelSlots; ++id)
        if (plane.hasChannel(id))
            h = BenchHash::add(h, *plane.channel(id));
    return h;
}

// Hashes of the first repetition; a later one that differs is a fault.
void keepHash(uint64_t& kept, uint64_t now, int rep, const char* what)
{
    if (rep == 0)
        kept = now;
    require(kept == now, what);
}

void print(const Row& r)
{
    const double own = median(r.own), first = median(r.first), unchanged = median(r.unchanged);
    const double weighted = r.weighted.empty() ? own : median(r.weighted);
    const double alpha = r.alpha.empty() ? 0.0 : median(r.alpha), blend = r.blend.empty() ? 0.0 : median(r.blend);
    std::printf("%-7s %10.3f %10.3f %11.3f %10.3f %9.1f %11.1f %10.1f %8.3f %8.3f\n", r.mode, own, first, unchanged,
                weighted, 100.0 * (first - own) / own, 100.0 * (unchanged - own) / own,
                100.0 * (unchanged - weighted) / own, alpha, blend);
    std::printf("# hash %s own %016llx strokes %016llx\n", r.mode, (unsigned long long)r.ownHash,
                (unsigned long long)r.pathHash);
    std::fflush(stdout);
}

bool isNumber(const char* s) { return *s && std::strspn(s, "0123456789") == std::strlen(s); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> numbers;
    const char* modes = "deblur,motion,radial";
    for (int i = 1; i < argc; ++i) {
        if (isNumber(argv[i]))
            numbers.push_back(std::atoi(argv[i]));
        else
            modes = argv[i];
    }
    const int reps = numbers.size() > 0 ? std::max(1, numbers[0]) : 3;
    const int w = numbers.size() > 2 ? numbers[1] : 6000, h = numbers.size() > 2 ? numbers[2] : 4000;
    auto wanted = [&](const char* mode) {
        const std::size_t n = std::strlen(mode);
        for (const char* p = std::strstr(modes, mode); p; p = std::strstr(p + 1, mode))
            if ((p == modes || p[-1] == ',') && (p[n] == ',' || p[n] == 0))
                return true;
        return false;
    };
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
    std::printf("%-7s %10s %10s %11s %10s %9s %11s %10s %8s %8s\n", "mode", "own_s", "first_s", "unchanged_s",
                "weighted_s", "first_%", "unchanged_%", "own_path_%", "alpha_s", "blend_s");

    // ---- deblur: the classic result, then the blend with Defocus 10 ----
    if (wanted("deblur")) {
        Row row("deblur");
        const LumidorParams params = LumidorParams::recordDefaults();
        u.deblurMode = true;
        u.defocus = 10;
        PixelPlane result(source.pixelFormat(), source.size());
        for (int i = 0; i < reps; ++i) {
            // The blend starts from the classic result of this repetition;
            // its time stands for the own compute in the stroke rows.
            DeblurEvaluation evaluation;
            const double own =
                seconds([&] { require(evaluation.evaluateResult(source, result, params, nullptr), "deblur"); });
            row.own.push_back(own);
            keepHash(row.ownHash, hashOf(result), i, "deblur result hash");
            freshStrokes();
            PixelPlane blended = result;
            row.first.push_back(own + seconds([&] {
                                    require(applyDeblurThroughMixmap(u, all, source, blended, false, nullptr),
                                            "deblur blend");
                                }));
            blended = result;
            row.unchanged.push_back(own + seconds([&] {
                                        require(applyDeblurThroughMixmap(u, all, source, blended, false, nullptr),
                                                "deblur blend");
                                    }));
            keepHash(row.pathHash, hashOf(blended), i, "deblur blend hash");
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
        {"motion", [&](const PixelPlane& s, PixelPlane& d,
                       const IRegion& r) { return MotionBlurCompute(s, d, r, 0, motion, pool, nullptr); }},
        {"radial",
         [&](const PixelPlane& s, PixelPlane& d, const IRegion& r) {
             return RadialBlurCompute(s, d, r, 0, radial, s.size(), IPoint{0, 0}, pool, nullptr);
         }},
    };
    for (const Effect& e : effects) {
        if (!wanted(e.mode))
            continue;
        Row row(e.mode);
        for (int i = 0; i < reps; ++i) {
            auto ownRun = [&] {
                PixelPlane out(source.pixelFormat(), source.size());
                row.own.push_back(seconds([&] { require(e.run(source, out, all), e.mode); }));
                keepHash(row.ownHash, hashOf(out), i, "own result hash");
            };
            if (i % 2 == 0)
                ownRun();
            freshStrokes();
            PixelPlane first(source.pixelFormat(), source.size());
            row.first.push_back(seconds(
                [&] { require(applyEffectThroughMixmap(u, all, source, first, true, nullptr, e.run), e.mode); }));
            PixelPlane again(source.pixelFormat(), source.size());
            row.unchanged.push_back(seconds(
                [&] { require(applyEffectThroughMixmap(u, all, source, again, true, nullptr, e.run), e.mode); }));
            keepHash(row.pathHash, hashOf(again), i, "stroke path hash");
            if (i % 2 == 1)
                ownRun();
            PixelPlane work = source;
            row.alpha.push_back(
                seconds([&] { require(alphaFromMixmap(u, work, nullptr), "alpha from the mix map"); }));
            PixelPlane alone(source.pixelFormat(), source.size());
            row.weighted.push_back(seconds([&] { require(e.run(work, alone, all), e.mode); }));
            alone.removeChannel(kChAlpha);
            row.blend.push_back(
                seconds([&] { require(interpolateByMap(u, all, source, alone, true, nullptr), "blend"); }));
        }
        print(row);
    }
    return 0;
}
