// Iris Blur and Tilt Shift beside GEGL's focus blur (circle and horizontal
// shapes) on one 6000 x 4000 RGB image, and the 2D FFT beside FFTW for the
// transform sizes the FFT workers use.
//
// GEGL runs through its command-line tool; its time is measured as the run
// with gegl:focus-blur minus the same load-and-save run without it.
//
// The FFT rows are single-threaded: run them pinned to one core
// (--benchmark_filter=Fft2d) and read the CPU column on a loaded machine.
//
// On a machine whose speed drifts from one second to the next, the
// LensVsGegl and Fft2dVsFftw rows give the steadier ratio: they alternate
// the two sides in rounds and report the middle ratio of the rounds.

#include "datastorage/simd/SimdLevel.h"
#include "filters/lens/FFT2D.h"
#include "filters/lens/IrisHelper.h"
#include "filters/lens/LensBlurCompute.h"
#include "filters/lens/LensBufferPlane.h"
#include "filters/lens/TiltShiftHelper.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

using namespace Veltrin::Filters;
namespace Ch = LensChannel;

namespace {

constexpr int kW = 6000, kH = 4000;
constexpr int kRadius = 25;
const std::int32_t kRGB = Ch::bit(Ch::Red) | Ch::bit(Ch::Green) | Ch::bit(Ch::Blue);

const LensBufferPlane<unsigned char>& sourceImage()
{
    static const LensBufferPlane<unsigned char>* img = [] {
        auto* p = new LensBufferPlane<unsigned char>(kW, kH, kRGB);
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> noise(-20, 20);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int base = int(127 + 100 * std::sin(x * 0.01) * std::cos(y * 0.013));
                p->at(Ch::Red, x, y) = (unsigned char)std::clamp(base + noise(rng), 0, 255);
                p->at(Ch::Green, x, y) = (unsigned char)std::clamp(255 - base + noise(rng), 0, 255);
                p->at(Ch::Blue, x, y) = (unsigned char)std::clamp(((x / 40 + y / 40) & 1) * 200 + noise(rng), 0, 255);
            }
        return p;
    }();
    return *img;
}

// The GEGL input and output (some hundred megabytes), removed at exit.
struct WorkDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lumidor_bench_lens_" + std::to_string(::getpid()));
    WorkDir() { std::filesystem::create_directories(path); }
    ~WorkDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::filesystem::path workDir()
{
    static const WorkDir dir;
    return dir.path;
}

std::string inputPpm()
{
    static const std::string path = [] {
        const auto p = (workDir() / "in.ppm").string();
        const auto& img = sourceImage();
        std::ofstream f(p, std::ios::binary);
        f << "P6\n" << kW << " " << kH << "\n255\n";
        std::vector<unsigned char> row(std::size_t(kW) * 3);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                row[3 * x] = img.at(Ch::Red, x, y);
                row[3 * x + 1] = img.at(Ch::Green, x, y);
                row[3 * x + 2] = img.at(Ch::Blue, x, y);
            }
            f.write(reinterpret_cast<const char*>(row.data()), std::streamsize(row.size()));
        }
        return p;
    }();
    return path;
}

// The blur of the whole source image at the benchmark's radius.
LensBlurJob lensJob(LensBufferPlane<unsigned char>& dst, const MarkupValHelper& strength, int creamy, int threads)
{
    LensBlurJob job;
    job.source = &sourceImage();
    job.destination = &dst;
    job.sampleType = LensSampleType::U8;
    job.channels = kRGB;
    job.region = {{0, 0, kW, kH}};
    job.params.Radius = kRadius;
    job.params.Creamy = creamy;
    job.strength = &strength;
    job.maxThreads = threads;
    return job;
}

// A 32-bit FNV-1a of the result, exact in a counter: equal before and
// after a speed change.
double resultHash(const LensBufferPlane<unsigned char>& dst)
{
    std::uint32_t hash = 2166136261u;
    for (int id : {Ch::Red, Ch::Green, Ch::Blue})
        for (std::size_t i = 0; i < std::size_t(kW) * kH; ++i)
            hash = (hash ^ dst.channel(id)[i]) * 16777619u;
    return double(hash);
}

// Lens rows: argument 0 Creamy, 1 the thread count (0: all cores), 2 whether
// the transform buffers are kept across runs (1: one untimed run first, so
// the row shows the repeated run; 0: every run a first one); GEGL rows:
// argument 0 the thread count.
void runLens(benchmark::State& state, const MarkupValHelper& strength, int creamy)
{
    LensBufferPlane<unsigned char> dst(kW, kH, kRGB);
    LensBlurJob job = lensJob(dst, strength, creamy, int(state.range(1)));
    LensWorkspaceCache cache;
    if (state.range(2)) {
        job.workspaces = &cache;
        runLensBlur(job);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(runLensBlur(job));
    state.counters["hash"] = resultHash(dst);
}

IrisHelper irisStrength()
{
    IrisMarkup m;
    m.radiusX = 0.15;
    m.radiusY = 0.225; // a circle on the 3:2 image
    m.transition = 1.5;
    return IrisHelper(m, {0, 0, double(kW), double(kH)});
}

TiltShiftHelper tiltStrength() { return TiltShiftHelper(TiltShiftMarkup(), {0, 0, double(kW), double(kH)}); }

void BM_IrisBlur(benchmark::State& state) { runLens(state, irisStrength(), int(state.range(0))); }

void BM_TiltShift(benchmark::State& state) { runLens(state, tiltStrength(), int(state.range(0))); }

double childrenCpuSeconds()
{
    rusage u{};
    ::getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

const std::string kGeglCircle =
    "gegl:focus-blur blur-type=lens shape=circle blur-radius=" + std::to_string(kRadius) + " radius=0.45 focus=0.5";
const std::string kGeglHorizontal =
    "gegl:focus-blur blur-type=lens shape=horizontal blur-radius=" + std::to_string(kRadius) +
    " radius=0.35 focus=0.55";

struct GeglRun {
    bool ok = false;
    double seconds = 0; // wall time
    double cpu = 0;     // processor time of all its threads
};

// One run of the gegl tool on the input, with op or (empty) load and save only.
GeglRun runGeglOnce(const std::string& op, int threadArg)
{
    const std::string in = inputPpm();
    const std::string out = (workDir() / "out.ppm").string();
    const std::string threads =
        std::to_string(threadArg > 0 ? unsigned(threadArg) : std::max(1u, std::thread::hardware_concurrency()));
    const std::string cmd = "GEGL_THREADS=" + threads + " gegl " + in + " -o " + out +
                            (op.empty() ? "" : " -- " + op) + " > /dev/null 2>&1";
    const double c0 = childrenCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = std::system(cmd.c_str());
    const auto t1 = std::chrono::steady_clock::now();
    return {rc == 0, std::chrono::duration<double>(t1 - t0).count(), childrenCpuSeconds() - c0};
}

void runGegl(benchmark::State& state, const std::string& op)
{
    double cpu = 0;
    for (auto _ : state) {
        const GeglRun r = runGeglOnce(op, int(state.range(0)));
        if (!r.ok) {
            state.SkipWithError("gegl failed (run scripts/setup.sh --bench)");
            break;
        }
        cpu += r.cpu;
        state.SetIterationTime(r.seconds);
    }
    // On a loaded machine the processor time of all threads compares better
    // than the wall time (the lens rows report theirs in the CPU column).
    state.counters["cpu_ms"] =
        benchmark::Counter(1e3 * cpu / double(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}

void BM_GeglLoadSave(benchmark::State& state) { runGegl(state, ""); }
void BM_GeglFocusBlurCircle(benchmark::State& state) { runGegl(state, kGeglCircle); }
void BM_GeglFocusBlurHorizontal(benchmark::State& state) { runGegl(state, kGeglHorizontal); }

// The middle value of a set of round results.
double middle(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The middle value and the spread of a set of ratios, as counters.
void ratioCounters(benchmark::State& state, const std::vector<double>& ratios)
{
    if (ratios.empty())
        return;
    state.counters["ratio"] = middle(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
}

// Ours beside GEGL in rounds on a machine whose speed drifts: each round
// runs our blur, GEGL's op and GEGL's load and save one after the other,
// and gives the ratio ours / (op - load and save) of that round; the row
// reports the middle ratio. The transform buffers are kept across runs, as
// in the /1 lens rows.
void runLensVsGegl(benchmark::State& state, const MarkupValHelper& strength, const std::string& geglOp)
{
    const int threads = int(state.range(2));
    LensBufferPlane<unsigned char> dst(kW, kH, kRGB);
    LensBlurJob job = lensJob(dst, strength, int(state.range(1)), threads);
    LensWorkspaceCache cache;
    job.workspaces = &cache;
    runLensBlur(job);
    std::vector<double> ratios, ours, gegl;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(runLensBlur(job));
        const double mine = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const GeglRun blur = runGeglOnce(geglOp, threads);
        const GeglRun base = runGeglOnce("", threads);
        if (!blur.ok || !base.ok) {
            state.SkipWithError("gegl failed (run scripts/setup.sh --bench)");
            break;
        }
        state.SetIterationTime(mine);
        ours.push_back(1e3 * mine);
        gegl.push_back(1e3 * (blur.seconds - base.seconds));
        ratios.push_back(mine / std::max(blur.seconds - base.seconds, 1e-6));
    }
    ratioCounters(state, ratios);
    if (!ours.empty()) {
        state.counters["ours_ms"] = middle(ours);
        state.counters["gegl_ms"] = middle(gegl);
    }
    state.counters["hash"] = resultHash(dst);
}

// Arguments: 0 iris (beside GEGL's circle), 1 tilt shift (beside its
// horizontal shape); Creamy; the thread count.
void BM_LensVsGegl(benchmark::State& state)
{
    if (state.range(0) == 0)
        runLensVsGegl(state, irisStrength(), kGeglCircle);
    else
        runLensVsGegl(state, tiltStrength(), kGeglHorizontal);
}

struct Grid {
    std::vector<double> data;
    std::vector<double*> rows;
    Grid(int n1, int m) : data(std::size_t(n1) * 2 * m), rows(n1)
    {
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> d(-1, 1);
        for (double& v : data)
            v = d(rng);
        for (int i = 0; i < n1; ++i)
            rows[i] = data.data() + std::size_t(i) * 2 * m;
    }
};

void BM_Fft2dOurs(benchmark::State& state)
{
    // Argument 1: the SIMD level to run at most (2 AVX2, 1 SSE2).
    const Veltrin::Simd::ScopedLevelOverride level(int(state.range(1)));
    const int n = int(state.range(0));
    Grid g(n, n);
    std::vector<int> ip(fft2dIpSize(n, 2 * n), 0);
    std::vector<double> w(fft2dTableSize(n, 2 * n));
    int sign = 1;
    for (auto _ : state) {
        fft2d(n, 2 * n, sign, g.rows.data(), ip.data(), w.data());
        sign = -sign;
        benchmark::ClobberMemory();
    }
}

// An n x n FFTW buffer of random values with its in-place plans, both signs.
struct FftwSquare {
    fftw_complex* a;
    fftw_plan fwd, bwd;
    explicit FftwSquare(int n) : a(fftw_alloc_complex(std::size_t(n) * n))
    {
        fwd = fftw_plan_dft_2d(n, n, a, a, FFTW_BACKWARD, FFTW_MEASURE);
        bwd = fftw_plan_dft_2d(n, n, a, a, FFTW_FORWARD, FFTW_MEASURE);
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> d(-1, 1);
        for (int i = 0; i < n * n; ++i) {
            a[i][0] = d(rng);
            a[i][1] = d(rng);
        }
    }
    FftwSquare(const FftwSquare&) = delete;
    FftwSquare& operator=(const FftwSquare&) = delete;
    ~FftwSquare()
    {
        fftw_destroy_plan(fwd);
        fftw_destroy_plan(bwd);
        fftw_free(a);
    }
};

void BM_Fft2dFftw(benchmark::State& state)
{
    const FftwSquare t(int(state.range(0)));
    bool f = true;
    for (auto _ : state) {
        fftw_execute(f ? t.fwd : t.bwd);
        f = !f;
        benchmark::ClobberMemory();
    }
}

// Ours beside FFTW in alternating bursts of a few transforms each, the
// ratio taken per burst pair and the middle one reported: drift of the
// machine's speed touches both sides of a pair alike. Argument: the size.
void BM_Fft2dVsFftw(benchmark::State& state)
{
    const int n = int(state.range(0));
    Grid g(n, n);
    std::vector<int> ip(fft2dIpSize(n, 2 * n), 0);
    std::vector<double> w(fft2dTableSize(n, 2 * n));
    const FftwSquare t(n);
    // About 20 ms a burst.
    const int burst = std::max(2, int(2e7 / (double(n) * n * std::log2(double(n)))) & ~1);
    const auto timed = [&](auto&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < burst; ++i)
            f(i);
        benchmark::ClobberMemory();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    const auto ours = [&](int i) { fft2d(n, 2 * n, i % 2 ? -1 : 1, g.rows.data(), ip.data(), w.data()); };
    const auto theirs = [&](int i) { fftw_execute(i % 2 ? t.bwd : t.fwd); };
    timed(ours);
    timed(theirs);
    std::vector<double> ratios;
    for (auto _ : state) {
        const double mine = timed(ours);
        ratios.push_back(mine / timed(theirs));
        state.SetIterationTime(mine / burst);
    }
    ratioCounters(state, ratios);
}

} // namespace

BENCHMARK(BM_IrisBlur)
    ->ArgsProduct({{0, 50}, {0, 8, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(2);
BENCHMARK(BM_TiltShift)
    ->ArgsProduct({{0, 50}, {0, 8, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(2);
BENCHMARK(BM_GeglLoadSave)->Arg(0)->Arg(8)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_GeglFocusBlurCircle)
    ->Arg(0)
    ->Arg(8)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(BM_GeglFocusBlurHorizontal)
    ->Arg(0)
    ->Arg(8)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(BM_Fft2dOurs)->ArgsProduct({{512, 1024, 2048}, {2, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fft2dFftw)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LensVsGegl)
    ->ArgsProduct({{0, 1}, {0, 50}, {8, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_Fft2dVsFftw)
    ->Arg(512)
    ->Arg(1024)
    ->Arg(2048)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(31);

BENCHMARK_MAIN();
