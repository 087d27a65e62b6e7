// Our motion, zoom, spin and Gaussian blurs beside GEGL's command-line
// operations and OpenCV's GaussianBlur, on one 6000 x 4000 RGB 8-bit image,
// with the same thread count on every side.
//
//   bench_motion [threads] [width height] [only] [reps]
//     only: motion, zoom, spin, gauss, ours (our Gaussian alone, for profiling)
//           or opencv (our Gaussian beside OpenCV's, without GEGL);
//     reps: interleaved Gaussian repetitions against OpenCV (default 7)
// The Gaussian runs end with a hash of our result, so that two builds can be
// checked for identical output.
//
// GEGL runs as a subprocess on a PPM copy of the image; its load/save and
// start-up cost is measured with an empty chain and subtracted. Each ratio is
// our time / the peer's time (below 1: we are faster). Times are processor
// times (user + system; the children's for GEGL), so a busy machine disturbs
// them less than wall-clock times; with one thread they are the run times.
// The Gaussian row beside OpenCV also gives elapsed times: with several
// threads, processor time alone hides how well the threads share the work.

#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "filters/gaussian/GaussianBlurPlane.h"
#include "filters/motion/MotionBlurCompute.h"
#include "filters/radial/RadialBlurCompute.h"

#include <QThreadPool>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#ifdef LUMIDOR_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;

namespace {

double processCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double childrenCpu()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Best of `repeat` runs, processor time of this process.
double seconds(const std::function<void()>& f, int repeat = 2)
{
    double best = 1e30;
    for (int i = 0; i < repeat; ++i) {
        const double t0 = processCpu();
        f();
        best = std::min(best, processCpu() - t0);
    }
    return best;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : (n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]));
}

// A photo-like test image: smooth gradients, edges and some texture.
std::vector<std::uint8_t> makeImage(int w, int h)
{
    std::vector<std::uint8_t> px(std::size_t(w) * h * 3);
    unsigned seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = int((seed >> 16) & 31) - 16;
            const bool disc = ((x - w / 3) * (x - w / 3) + (y - h / 2) * (y - h / 2)) < (h / 5) * (h / 5);
            const int r = (x * 255) / w + noise, g = (y * 255) / h + noise,
                      b = disc ? 230 : ((x / 40 + y / 40) % 2) * 90 + 40;
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 3];
            p[0] = std::uint8_t(std::clamp(r, 0, 255));
            p[1] = std::uint8_t(std::clamp(g, 0, 255));
            p[2] = std::uint8_t(std::clamp(b + noise, 0, 255));
        }
    return px;
}

double runGegl(const std::string& in, const std::string& ops, int threads)
{
    const std::string cmd = "GEGL_THREADS=" + std::to_string(threads) + " gegl " + in +
                            " -o /tmp/lumidor_bench_out.ppm" + (ops.empty() ? std::string() : " -- " + ops) +
                            " > /dev/null 2>&1";
    const double c0 = childrenCpu();
    const int rc = std::system(cmd.c_str());
    const double t = childrenCpu() - c0;
    if (rc != 0) {
        std::printf("  (gegl failed: %s)\n", cmd.c_str());
        return -1.0;
    }
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    const int threads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const int w = argc > 3 ? std::atoi(argv[2]) : 6000, h = argc > 3 ? std::atoi(argv[3]) : 4000;
    const std::string only = argc > 4 ? argv[4] : "";
    const int reps = argc > 5 ? std::max(1, std::atoi(argv[5])) : 7;
    const auto wanted = [&](const char* name) { return only.empty() || only == name; };
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    std::printf("image %d x %d RGB 8-bit, %d thread(s)\n", w, h, threads);

    const std::vector<std::uint8_t> rgb = makeImage(w, h);
    const std::string ppm = "/tmp/lumidor_bench_in.ppm";
    {
        std::ofstream f(ppm, std::ios::binary);
        f << "P6\n" << w << " " << h << "\n255\n";
        f.write(reinterpret_cast<const char*>(rgb.data()), std::streamsize(rgb.size()));
    }
    // The plane for our side.
    PixelPlane src(kSetRGB, kTypeU8, ISize{w, h}), dst(kSetRGB, kTypeU8, ISize{w, h});
    for (int c = 0; c < 3; ++c) {
        std::vector<std::uint8_t> plane(std::size_t(w) * h);
        for (std::size_t i = 0; i < plane.size(); ++i)
            plane[i] = rgb[i * 3 + std::size_t(c)];
        setData(*src.writableChannel(kChRed + c), IRect(0, 0, w, h), plane.data(), unsigned(w));
    }
    const IRegion all(IRect(0, 0, w, h));
    PlanePool pool;

    const bool noGegl = only == "ours" || only == "opencv";
    const double geglBase = noGegl ? 0.0 : runGegl(ppm, "", threads);
    if (!noGegl)
        std::printf("gegl load/save baseline: %.3f s\n\n", geglBase);
    // FNV-1a over every sample of the result.
    const auto printHash = [&] {
        std::uint64_t hash = 1469598103934665603ull;
        std::vector<std::uint8_t> plane(std::size_t(w) * h);
        for (int c = 0; c < 3; ++c) {
            getData(*dst.channel(kChRed + c), IRect(0, 0, w, h), plane.data(), unsigned(w));
            for (std::uint8_t v : plane)
                hash = (hash ^ v) * 1099511628211ull;
        }
        std::printf("  result hash %016llx\n", static_cast<unsigned long long>(hash));
    };
    auto report = [&](const char* name, double ours, double peer) {
        std::printf("%-36s ours %8.3f s   peer %8.3f s   ratio %.3f\n", name, ours, peer,
                    peer > 0 ? ours / peer : -1.0);
        std::fflush(stdout);
    };

    // Motion blur: distance 50 at 30 degrees.
    if (wanted("motion")) {
        const double ours = seconds([&] {
            MotionBlurCompute(src, dst, all, 0, MotionParams{30, 50}, pool, nullptr);
        });
        const double g = runGegl(ppm, "gegl:motion-blur-linear length=50 angle=30", threads) - geglBase;
        report("motion d=50 a=30 / gegl linear", ours, g);
    }
    // Zoom and spin around the centre, amounts 30.
    for (bool zoom : {true, false}) {
        if (!wanted(zoom ? "zoom" : "spin"))
            continue;
        const RadialParams p{30, 30, zoom, 0.0, 0.0};
        const double ours = seconds([&] {
            RadialBlurCompute(src, dst, all, 0, p, ISize{w, h}, IPoint{0, 0}, pool, nullptr);
        });
        const double g = zoom
                             ? runGegl(ppm, "gegl:motion-blur-zoom center-x=0.5 center-y=0.5 factor=0.13", threads)
                             : runGegl(ppm, "gegl:motion-blur-circular center-x=0.5 center-y=0.5 angle=7.5", threads);
        report(zoom ? "zoom 30 / gegl zoom f=0.13" : "spin 30 / gegl circular 7.5 deg", ours, g - geglBase);
    }
    // Gaussian blur, sigma 10. The machine may be busy: ours and OpenCV run
    // interleaved (ours, theirs, ours, theirs ...) and each side reports its
    // median, so a disturbance hits both sides alike.
    if (wanted("gauss") || noGegl) {
        const auto ours = [&] {
            gaussianBlurPlaneAnyType(src, dst, 10.0f, 10.0f, IRect(0, 0, w, h), kSetRGB, IRect(0, 0, w, h), nullptr,
                                     true, true);
        };
        if (only == "ours") {
            for (int i = 0; i < reps; ++i)
                std::printf("gaussian s=10 ours %.3f s\n", seconds(ours, 1));
            printHash();
            return 0;
        }
        if (!noGegl) {
            const double g = runGegl(ppm, "gegl:gaussian-blur std-dev-x=10 std-dev-y=10", threads) - geglBase;
            report("gaussian s=10 / gegl gaussian-blur", seconds(ours, 3), g);
        }
#ifdef LUMIDOR_BENCH_OPENCV
        cv::setNumThreads(threads);
        cv::Mat in(h, w, CV_8UC3, const_cast<std::uint8_t*>(rgb.data())), out;
        std::vector<double> oursT, cvT, pairRatio, oursWall, cvWall;
        // Processor time of one run, and its elapsed time appended to `wall`.
        const auto timed = [](const std::function<void()>& f, std::vector<double>& wall) {
            const auto t0 = std::chrono::steady_clock::now();
            const double s = seconds(f, 1);
            wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            return s;
        };
        for (int i = 0; i < reps; ++i) {
            oursT.push_back(timed(ours, oursWall));
            cvT.push_back(
                timed([&] { cv::GaussianBlur(in, out, cv::Size(0, 0), 10.0, 10.0, cv::BORDER_REPLICATE); }, cvWall));
            pairRatio.push_back(oursT.back() / cvT.back());
        }
        const double mo = median(oursT), mc = median(cvT);
        report("gaussian s=10 / OpenCV GaussianBlur", mo, mc);
        std::printf("  (median of %d interleaved runs; pairwise ratios %.3f .. %.3f, median %.3f)\n", reps,
                    *std::min_element(pairRatio.begin(), pairRatio.end()),
                    *std::max_element(pairRatio.begin(), pairRatio.end()), median(pairRatio));
        std::printf("  elapsed: ours %.3f s, OpenCV %.3f s, ratio %.3f (medians)\n", median(oursWall), median(cvWall),
                    median(oursWall) / median(cvWall));
#endif
        printHash();
    }
    std::remove("/tmp/lumidor_bench_out.ppm");
    std::remove(ppm.c_str());
    return 0;
}
