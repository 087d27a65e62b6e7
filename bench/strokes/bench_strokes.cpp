// The mix map from strokes (calcStrokes: enclosed-region fill, luminance
// guide, seeding and the edge-aware pyramid solve) beside OpenCV ximgproc's
// fastGlobalSmootherFilter used as an edge-aware interpolator: the filtered
// seeds (seed value x stroke mask) over the filtered mask, with the same
// 8-bit guide. Both sides run in this one process with the same thread
// count, at 1 thread and at all threads (the processors it may run on).
//
//   bench_strokes [reps] [width height] [ours [threads...]]
//     ours (or ours-synthetic): only our side on that scene, once per thread
//     count (for profiling)
//   bench_strokes floor [width height]
//     what the solver's fixed work costs at best, part by part (one thread)
//
// Photo: the sample photo scaled up to 6000 x 4000 with scripted red and
// blue strokes; times are medians of `reps` runs (default 5), wall clock
// ("s", the ratio is ours / peer) and processor time of the process ("cpu").
// Synthetic: an image with known regions (objects to keep sharp, a
// background to blur) and a few strokes; the share of pixels whose mix map
// lies on the right side of 0.5 (objects above, background below). Peak
// memory is the growth of the peak resident set during one run, per pixel,
// with what the engine keeps from one run to the next added on our side.
// The result hash covers our mix maps of both scenes (all threads), so two
// builds can be shown to compute the same bits.
#include "bench/PairedTiming.h"
#include "bench/ResultHash.h"
#include "bench/strokes/SolverFloor.h"
#include "bench/strokes/StrokeScene.h"
#include "datastorage/PixelPlane.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"
#include "product/strokes/DataUtils.h"
#include "product/strokes/LumaGuide.h"
#include "product/strokes/MixmapBuild.h"
#include "product/strokes/PenShapes.h"

#include <QCoreApplication>
#include <QImage>
#include <QThreadPool>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifdef LUMIDOR_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/ximgproc.hpp>
#endif

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace StrokeBench;

namespace {

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double processCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : (n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]));
}

long statusKb(const char* key)
{
    std::ifstream f("/proc/self/status");
    std::string line;
    const std::string k = std::string(key) + ":";
    while (std::getline(f, line))
        if (line.rfind(k, 0) == 0)
            return std::atol(line.c_str() + k.size());
    return -1;
}

// Growth of the peak resident set while f runs, in bytes (-1 when the
// kernel does not let the peak be reset).
double peakGrowth(const std::function<void()>& f)
{
    malloc_trim(0); // what earlier runs freed must not hide this run's growth
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS");
    const long reset = statusKb("VmHWM");
    f();
    const long peak = statusKb("VmHWM");
    if (before < 0 || peak < 0 || reset > before + 1024)
        return -1.0;
    return double(peak - before) * 1024.0;
}

// Known regions: discs and boxes of their own grey levels (with texture)
// on a textured background; one blue scribble inside each object, red
// scribbles over the background.
Scene syntheticScene(int w, int h)
{
    Scene s;
    struct Disc {
        double x, y, r;
        int level;
    };
    struct Box {
        int x0, y0, x1, y1, level;
    };
    const Disc discs[] = {{0.25, 0.3, 0.12, 200}, {0.7, 0.65, 0.18, 40}, {0.8, 0.2, 0.08, 230}};
    const Box boxes[] = {{int(0.1 * w), int(0.6 * h), int(0.4 * w), int(0.9 * h), 170}};
    std::vector<std::uint8_t> px(std::size_t(w) * h * 3);
    s.truth.assign(std::size_t(w) * h, 0);
    std::mt19937 rng(7);
    const double m = std::min(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int level = 110 + int(20 * std::sin(x * 0.01) * std::cos(y * 0.013));
            bool object = false;
            for (const Disc& d : discs) {
                const double dx = x - d.x * w, dy = y - d.y * h;
                if (dx * dx + dy * dy < (d.r * m) * (d.r * m)) {
                    level = d.level + int(10 * std::sin(x * 0.05));
                    object = true;
                }
            }
            for (const Box& b : boxes)
                if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) {
                    level = b.level + int(8 * std::cos(y * 0.04));
                    object = true;
                }
            const int noise = int(rng() % 13) - 6;
            const std::size_t i = std::size_t(y) * w + x;
            s.truth[i] = object;
            for (int c = 0; c < 3; ++c)
                px[i * 3 + std::size_t(c)] = std::uint8_t(std::clamp(level + noise + c * 3, 0, 255));
        }
    QImage img(px.data(), w, h, w * 3, QImage::Format_RGB888);
    s.plane = planeOf(img);
    s.strokes = DataChannel(ISize{w, h}, kTypeU8);
    const double pen = std::max(4.0, m / 200);
    for (const Disc& d : discs)
        paintStroke(s.strokes, 3, pen,
                    wave(d.x * w - d.r * m * 0.5, d.y * h, d.x * w + d.r * m * 0.5, d.y * h, d.r * m * 0.2, 12));
    for (const Box& b : boxes)
        paintStroke(s.strokes, 3, pen,
                    wave(b.x0 + 0.2 * (b.x1 - b.x0), 0.5 * (b.y0 + b.y1), b.x0 + 0.8 * (b.x1 - b.x0),
                         0.5 * (b.y0 + b.y1), 0.1 * (b.y1 - b.y0), 12));
    paintStroke(s.strokes, 1, pen, wave(0.05 * w, 0.05 * h, 0.95 * w, 0.08 * h, 0.02 * h));
    paintStroke(s.strokes, 1, pen, wave(0.5 * w, 0.35 * h, 0.55 * w, 0.95 * h, 0.02 * w));
    paintStroke(s.strokes, 1, pen, wave(0.05 * w, 0.45 * h, 0.45 * w, 0.5 * h, 0.01 * h));
    return s;
}

// Our side: a fresh engine with the strokes committed, then calcStrokes.
struct Ours {
    SettingsMap store;
    DataUtils utils{SettingsGroupRW(&store, QString())};

    explicit Ours(const Scene& s)
    {
        utils.resetStrokes(s.plane.size());
        utils.strokeMap.setChannelData(s.strokes, kChIndexed, s.strokes.rect(), IPoint{0, 0});
        utils.commitStrokes();
    }
    // Nothing cached: the next run makes the guide, fill, seeding and solve.
    void reset()
    {
        utils.guide = DataChannel();
        utils.mixMap = DataChannel();
    }
    void run(const PixelPlane& plane)
    {
        if (!calcStrokes(utils, plane, utils.guide, utils.mixMap, nullptr))
            std::printf("  (calcStrokes failed)\n");
    }
    std::vector<float> result() const
    {
        std::vector<float> v(std::size_t(utils.mixMap.width()) * utils.mixMap.height());
        getData(utils.mixMap, utils.mixMap.rect(), v.data(), unsigned(utils.mixMap.width() * sizeof(float)));
        return v;
    }
    std::vector<std::uint8_t> guide(const PixelPlane& plane)
    {
        DataChannel g(plane.size(), kTypeU8);
        convertToYByType(plane, g, plane.rect(), nullptr);
        std::vector<std::uint8_t> v(std::size_t(plane.width()) * plane.height());
        getData(g, g.rect(), v.data(), unsigned(plane.width()));
        return v;
    }
};

double shareRight(const std::vector<float>& mix, const std::vector<std::uint8_t>& truth)
{
    std::size_t right = 0;
    for (std::size_t i = 0; i < mix.size(); ++i)
        right += truth[i] ? mix[i] > 0.5f : mix[i] < 0.5f;
    return double(right) / double(mix.size());
}

#ifdef LUMIDOR_BENCH_OPENCV
struct Peer {
    cv::Mat guide, seeds, mask;
    double lambda = 1000.0, sigma = 8.0;

    Peer(const Scene& s, const std::vector<std::uint8_t>& g)
    {
        const int w = s.plane.width(), h = s.plane.height();
        guide = cv::Mat(h, w, CV_8U, const_cast<std::uint8_t*>(g.data())).clone();
        std::vector<std::uint8_t> idx(std::size_t(w) * h);
        getData(s.strokes, s.strokes.rect(), idx.data(), unsigned(w));
        seeds = cv::Mat(h, w, CV_32F, cv::Scalar(0));
        mask = cv::Mat(h, w, CV_32F, cv::Scalar(0));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t i = idx[std::size_t(y) * w + x];
                mask.at<float>(y, x) = (i == 1 || i == 3) ? 1.0f : 0.0f;
                seeds.at<float>(y, x) = i == 3 ? 1.0f : 0.0f;
            }
    }
    cv::Mat run() const
    {
        cv::Mat fs, fm;
        cv::ximgproc::fastGlobalSmootherFilter(guide, seeds, fs, lambda, sigma);
        cv::ximgproc::fastGlobalSmootherFilter(guide, mask, fm, lambda, sigma);
        return fs / cv::max(fm, 1e-6);
    }
    std::vector<float> result() const
    {
        const cv::Mat out = run();
        return std::vector<float>(out.begin<float>(), out.end<float>());
    }
};
#endif

void setThreads(int n)
{
    QThreadPool::globalInstance()->setMaxThreadCount(n);
#ifdef LUMIDOR_BENCH_OPENCV
    cv::setNumThreads(n);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "floor")
        return runSolverFloor(argc > 3 ? std::atoi(argv[2]) : 6000, argc > 3 ? std::atoi(argv[3]) : 4000);
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int w = argc > 3 ? std::atoi(argv[2]) : 6000, h = argc > 3 ? std::atoi(argv[3]) : 4000;
    const int all = BenchTiming::allowedProcessors();
    const double pixels = double(w) * h;
    std::printf("mix map from strokes, %d x %d, %d repetitions, medians of wall-clock seconds\n", w, h, reps);

    const Scene photo = photoScene(w, h);
    if (argc > 4 && (std::string(argv[4]) == "ours" || std::string(argv[4]) == "ours-synthetic")) {
        const bool synthetic = std::string(argv[4]) == "ours-synthetic";
        const Scene scene = synthetic ? syntheticScene(w, h) : Scene();
        const Scene& used = synthetic ? scene : photo;
        Ours o(used);
        std::vector<int> counts;
        for (int i = 5; i < argc; ++i)
            counts.push_back(std::max(1, std::atoi(argv[i])));
        if (counts.empty())
            counts = {1, all};
        for (int threads : counts) {
            setThreads(threads);
            o.reset();
            const double t0 = now(), c0 = processCpu();
            o.run(used.plane);
            const double t = now() - t0, c = processCpu() - c0;
            std::printf("ours, %d thread(s): %.3f s, cpu %.3f s, result hash %016llx\n", threads, t, c,
                        (unsigned long long)BenchHash::add(BenchHash::kStart, o.utils.mixMap));
        }
        return 0;
    }
    const Scene synth = syntheticScene(w, h);
    Ours ours(photo);
    Ours oursSynth(synth);
#ifdef LUMIDOR_BENCH_OPENCV
    const Peer peer(photo, ours.guide(photo.plane));
    Peer peerSynth(synth, oursSynth.guide(synth.plane));
    // The peer's best smoothing strength for the synthetic scene.
    {
        setThreads(all);
        double best = -1.0, bestLambda = peerSynth.lambda;
        for (double lambda : {100.0, 1000.0, 10000.0, 100000.0}) {
            peerSynth.lambda = lambda;
            const double share = shareRight(peerSynth.result(), synth.truth);
            if (share > best) {
                best = share;
                bestLambda = lambda;
            }
        }
        peerSynth.lambda = bestLambda;
        std::printf("peer: fastGlobalSmootherFilter lambda %.0f, sigma_color %.0f\n", peerSynth.lambda,
                    peerSynth.sigma);
    }
    Peer photoPeer = peer;
    photoPeer.lambda = peerSynth.lambda;
#endif

    std::printf("\n%-8s %-10s %10s %10s %8s %10s %10s %10s %10s\n", "threads", "scene", "ours s", "peer s", "ratio",
                "ours cpu", "peer cpu", "ours B/px", "peer B/px");
    for (int threads : {1, all}) {
        setThreads(threads);
        for (int sceneIndex = 0; sceneIndex < 2; ++sceneIndex) {
            const Scene& scene = sceneIndex == 0 ? photo : synth;
            Ours& o = sceneIndex == 0 ? ours : oursSynth;
            std::vector<double> tOurs, tPeer, cOurs, cPeer;
            double bOurs = 0, bPeer = 0;
            for (int r = 0; r < reps; ++r) {
                o.reset();
                const double t0 = now(), c0 = processCpu();
                o.run(scene.plane);
                tOurs.push_back(now() - t0);
                cOurs.push_back(processCpu() - c0);
#ifdef LUMIDOR_BENCH_OPENCV
                const Peer& p = sceneIndex == 0 ? photoPeer : peerSynth;
                const double t1 = now(), c1 = processCpu();
                p.run();
                tPeer.push_back(now() - t1);
                cPeer.push_back(processCpu() - c1);
#endif
            }
            o.reset();
            // What the engine keeps from run to run counts as ours too.
            bOurs = (peakGrowth([&] { o.run(scene.plane); }) + double(o.utils.solverMemory.bytes())) / pixels;
#ifdef LUMIDOR_BENCH_OPENCV
            const Peer& p = sceneIndex == 0 ? photoPeer : peerSynth;
            bPeer = peakGrowth([&] { p.run(); }) / pixels;
#endif
            const double mo = median(tOurs), mp = median(tPeer);
            std::printf("%-8d %-10s %10.3f %10.3f %8.2f %10.3f %10.3f %10.1f %10.1f\n", threads,
                        sceneIndex == 0 ? "photo" : "synthetic", mo, mp, mp > 0 ? mo / mp : 0.0, median(cOurs),
                        median(cPeer), bOurs, bPeer);
        }
    }

    setThreads(all);
    oursSynth.reset();
    oursSynth.run(synth.plane);
    const double shareOurs = shareRight(oursSynth.result(), synth.truth);
#ifdef LUMIDOR_BENCH_OPENCV
    const double sharePeer = shareRight(peerSynth.result(), synth.truth);
#else
    const double sharePeer = 0.0;
#endif
    std::printf("\nsynthetic scene, pixels on the right side of 0.5: ours %.4f, peer %.4f\n", shareOurs, sharePeer);
    ours.reset();
    ours.run(photo.plane);
    std::printf("result hash %016llx (our mix maps of the photo and the synthetic scene)\n",
                (unsigned long long)BenchHash::add(BenchHash::add(BenchHash::kStart, ours.utils.mixMap),
                                                   oursSynth.utils.mixMap));
    return 0;
}
