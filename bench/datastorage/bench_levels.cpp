// Halving a 6000 x 4000 RGBA 8-bit plane and resampling it, beside the same
// work in OpenCV (single-threaded unless a row says otherwise): INTER_AREA for halving, INTER_LINEAR for
// resampling (ours is nearest neighbour, so OpenCV does more per pixel there).
#include "datastorage/LevelReduction.h"
#include "datastorage/ResampleGather.h"
#include "datastorage/PlanePyramid.h"
#include "datastorage/PlaneReduction.h"
#include "datastorage/simd/SimdLevel.h"
#include "bench/PairedTiming.h"
#include "bench/ResultHash.h"

#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <emmintrin.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

constexpr int W = 6000, H = 4000;
const ChannelSet kRGBA = kSetRGB | channelBit(kChAlpha);

std::vector<uint8_t> pixels()
{
    std::vector<uint8_t> px(std::size_t(W) * H * 4);
    uint32_t s = 12345;
    for (auto& v : px) {
        s = s * 1664525u + 1013904223u;
        v = uint8_t(s >> 24);
    }
    return px;
}

const PixelPlane& sourcePlane()
{
    static const PixelPlane plane = [] {
        PixelPlane p(kRGBA, -1, ISize{W, H});
        const auto px = pixels();
        const ChannelPair pairs[] = {{kChRed, -1}, {kChGreen, -1}, {kChBlue, -1}, {kChAlpha, -1}, {-1, 0}};
        tSetData(p, p.rect(), px.data(), 0, PixelFormat(pairs));
        return p;
    }();
    return plane;
}

const cv::Mat& sourceMat()
{
    static const cv::Mat m = [] {
        cv::Mat mat(H, W, CV_8UC4);
        const auto px = pixels();
        std::memcpy(mat.data, px.data(), px.size());
        return mat;
    }();
    return m;
}

void BM_HalvePlane(benchmark::State& state)
{
    const PixelPlane& src = sourcePlane();
    static PixelPlane dst(kRGBA, -1, ISize{W / 2, H / 2}); // steady state: tiles already allocated
    for (auto _ : state)
        downsamplePlane2x(dst, IRect{0, 0, W / 2, H / 2}, src, src.rect(), false);
    state.SetItemsProcessed(int64_t(state.iterations()) * W * H);
}
BENCHMARK(BM_HalvePlane)->Unit(benchmark::kMillisecond);

void BM_HalveOpenCVArea(benchmark::State& state)
{
    cv::setNumThreads(1);
    const cv::Mat& src = sourceMat();
    static cv::Mat dst;
    for (auto _ : state)
        cv::resize(src, dst, cv::Size(W / 2, H / 2), 0, 0, cv::INTER_AREA);
    state.SetItemsProcessed(int64_t(state.iterations()) * W * H);
}
BENCHMARK(BM_HalveOpenCVArea)->Unit(benchmark::kMillisecond);

void BM_ResamplePlane(benchmark::State& state)
{
    const PixelPlane& src = sourcePlane();
    const ISize to{W * 3 / 4, H * 3 / 4};
    static PixelPlane dst(kRGBA, -1, to); // steady state: tiles already allocated
    for (auto _ : state)
        for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
            resampleChannel(*dst.writableChannel(id), *src.channel(id), dst.rect(), src.rect());
    state.SetItemsProcessed(int64_t(state.iterations()) * to.width * to.height);
}
BENCHMARK(BM_ResamplePlane)->Unit(benchmark::kMillisecond);

void BM_ResampleOpenCVLinear(benchmark::State& state)
{
    cv::setNumThreads(1);
    const cv::Mat& src = sourceMat();
    static cv::Mat dst;
    for (auto _ : state)
        cv::resize(src, dst, cv::Size(W * 3 / 4, H * 3 / 4), 0, 0, cv::INTER_LINEAR);
    state.SetItemsProcessed(int64_t(state.iterations()) * (W * 3 / 4) * (H * 3 / 4));
}
BENCHMARK(BM_ResampleOpenCVLinear)->Unit(benchmark::kMillisecond);

void BM_ResampleOpenCVNearest(benchmark::State& state)
{
    cv::setNumThreads(1);
    const cv::Mat& src = sourceMat();
    static cv::Mat dst;
    for (auto _ : state)
        cv::resize(src, dst, cv::Size(W * 3 / 4, H * 3 / 4), 0, 0, cv::INTER_NEAREST);
    state.SetItemsProcessed(int64_t(state.iterations()) * (W * 3 / 4) * (H * 3 / 4));
}
BENCHMARK(BM_ResampleOpenCVNearest)->Unit(benchmark::kMillisecond);

// Both sides limited to the same number of threads: ours through Qt's global
// pool setting, OpenCV through its own; restored afterwards.
class ScopedThreads {
public:
    explicit ScopedThreads(int n) : qt_(QThreadPool::globalInstance()->maxThreadCount()), cv_(cv::getNumThreads())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(n);
        cv::setNumThreads(n);
    }
    ~ScopedThreads()
    {
        QThreadPool::globalInstance()->setMaxThreadCount(qt_);
        cv::setNumThreads(cv_);
    }

private:
    int qt_, cv_;
};

// Ours beside OpenCV, alternately, on the given number of threads
// (bench/PairedTiming.h). On one thread both run on the calling thread, so
// its processor time is counted too; on several only elapsed time means
// anything.
void paired(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& theirs,
            int threads = 1)
{
    const ScopedThreads limit(threads);
    ours(); // first touches: tiles and the OpenCV destination allocated
    theirs();
    BenchTiming::paired(state, int(state.range(0)), ours, theirs, "opencv", threads == 1);
}

// Argument 2: the widest row kernels allowed (2 AVX2, 1 SSE2); argument 3:
// threads on both sides.
void BM_HalvePaired(benchmark::State& state)
{
    const Simd::ScopedLevelOverride cap(int(state.range(1)));
    const PixelPlane& src = sourcePlane();
    const cv::Mat& srcMat = sourceMat();
    PixelPlane dst(kRGBA, -1, ISize{W / 2, H / 2});
    cv::Mat dstMat;
    paired(
        state,
        [&] {
            downsamplePlane2x(dst, IRect{0, 0, W / 2, H / 2}, src, src.rect(), false);
        },
        [&] { cv::resize(srcMat, dstMat, cv::Size(W / 2, H / 2), 0, 0, cv::INTER_AREA); }, int(state.range(2)));
}
BENCHMARK(BM_HalvePaired)
    ->Args({21, 2, 1})
    ->Args({21, 2, 2})
    ->Args({21, 2, 8})
    ->Args({21, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The memory floor of a halving on this machine: every source byte read once
// in address order and a quarter as many written, with no arithmetic to
// speak of (byte averages of four loads), cut into row bands on OpenCV's own
// pool; beside OpenCV's INTER_AREA at the same threads. No halving, however
// it is written, can take much less than this row's time. Argument 3: 1
// writes with streaming stores, which skip reading the destination's lines
// first (the floor of a halving that streams its output).
void BM_HalveFloorPaired(benchmark::State& state)
{
    const bool streamed = state.range(2) != 0;
    const cv::Mat& srcMat = sourceMat();
    cv::Mat floorOut(H / 2, W / 2, CV_8UC4), dstMat;
    const std::size_t bytes = srcMat.total() * srcMat.elemSize();
    const auto floorPass = [&] {
        const uint8_t* in = srcMat.data;
        uint8_t* out = floorOut.data;
        cv::parallel_for_(cv::Range(0, H), [&](const cv::Range& rows) {
            const std::size_t b = bytes / H * std::size_t(rows.start), e = bytes / H * std::size_t(rows.end);
            for (std::size_t i = b; i + 64 <= e; i += 64) {
                const auto v = [&](int k) {
                    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 16 * k));
                };
                const __m128i q = _mm_avg_epu8(_mm_avg_epu8(v(0), v(1)), _mm_avg_epu8(v(2), v(3)));
                if (streamed)
                    _mm_stream_si128(reinterpret_cast<__m128i*>(out + i / 4), q);
                else
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i / 4), q);
            }
            if (streamed)
                _mm_sfence();
        });
    };
    paired(
        state, floorPass, [&] { cv::resize(srcMat, dstMat, cv::Size(W / 2, H / 2), 0, 0, cv::INTER_AREA); },
        int(state.range(1)));
}
BENCHMARK(BM_HalveFloorPaired)->ArgsProduct({{21}, {1, 2, 8}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);

// A whole-level rebuild of a 6000 x 4000 RGBA pyramid after a full-image
// change; arguments: threads (Qt's global pool setting) and the level a
// display asks for. Elapsed time: several threads may work.
void BM_PyramidUpdate(benchmark::State& state)
{
    const ScopedThreads limit(int(state.range(0)));
    BasicPlanePyramid pyramid(kRGBA, -1, ISize{W, H}, {});
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
        *pyramid.level(0).plane.writableChannel(id) = *sourcePlane().channel(id);
    // Level 1 halves the base; level 3 (a zoomed-out view after an edit of
    // the whole image) rebuilds levels 1 and 2 on its way.
    BasicPlanePyramid::Level& level = pyramid.level(int(state.range(1)));
    for (auto _ : state) {
        pyramid.invalidateAll(kRGBA, true);
        level.update(level.rect(), kRGBA);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * W * H);
}
BENCHMARK(BM_PyramidUpdate)
    ->ArgsProduct({{1, 2, 8}, {1, 3}})
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Argument 2: the widest gather kernels allowed (2 AVX-512 VBMI where the
// processor has it, 1 SSSE3 shuffles, 0 plain code).
void BM_ResamplePaired(benchmark::State& state)
{
    const DataStorage::Detail::ScopedGatherLevelCap cap(int(state.range(1)));
    const PixelPlane& src = sourcePlane();
    const cv::Mat& srcMat = sourceMat();
    const ISize to{W * 3 / 4, H * 3 / 4};
    PixelPlane dst(kRGBA, -1, to);
    cv::Mat dstMat;
    paired(
        state,
        [&] {
            for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
                resampleChannel(*dst.writableChannel(id), *src.channel(id), dst.rect(), src.rect());
        },
        [&] { cv::resize(srcMat, dstMat, cv::Size(to.width, to.height), 0, 0, cv::INTER_LINEAR); });
    // The label: the hash of what ours wrote, so that two builds (and the
    // three gather levels) can be shown to write the same bytes.
    state.SetLabel(BenchHash::label(dst, {kChRed, kChGreen, kChBlue, kChAlpha}));
}
BENCHMARK(BM_ResamplePaired)
    ->Args({21, 2})
    ->Args({21, 1})
    ->Args({21, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
