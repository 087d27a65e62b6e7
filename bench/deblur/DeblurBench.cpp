// Guided filter beside OpenCV's cv::ximgproc::guidedFilter at the same radius
// and eps on a 6000 x 4000 RGB float image, one thread each; and the whole
// classic deblur of that image.
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "filters/deblur/DeblurClassic.h"
#include "filters/deblur/DeblurClassicCore.h"
#include "filters/deblur/GuidedFilter.h"

#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/ximgproc/edge_filter.hpp>

#include <cmath>
#include <random>
#include <vector>

using namespace Veltrin::Filters;

namespace {

constexpr int kW = 6000, kH = 4000;
constexpr int kRadius = 5;
constexpr float kEps = 0.01f;

// The fixed seed and the fixed order of the noise draws give each run the same image with a given
// standard library.
struct Image {
    std::vector<float> rgb, lum;
    Image() : rgb(std::size_t(kW) * kH * 3), lum(std::size_t(kW) * kH)
    {
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> noise(-0.04f, 0.04f);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                float* p = &rgb[(std::size_t(y) * kW + x) * 3];
                // The channel number shifts the sine's phase by one radian, so the channels
                // differ. The wave spans 0.2 to 0.8 and the noise adds at most 0.04 either way, so
                // values stay near 0.16 to 0.84, clear of the clamp.
                for (int c = 0; c < 3; ++c)
                    p[c] = std::clamp(0.5f + 0.3f * std::sin(0.01f * x + 0.013f * y + c) + noise(rng), 0.0f, 1.0f);
                lum[std::size_t(y) * kW + x] = deblurLuminance(p);
            }
    }
};

// Built at the first call and then shared. The benchmarks call it ahead of their loops, so
// building it is not timed. The colours take 288 MB, the luminance 96 MB.
const Image& image()
{
    static const Image img;
    return img;
}

void BM_GuidedFilter_Lumidor(benchmark::State& state)
{
    const Image& img = image();
    std::vector<float> out(img.rgb.size());
    for (auto _ : state) {
        guidedFilterRgb(kW, kH, img.rgb.data(), img.lum.data(), kRadius, kEps, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_GuidedFilter_OpenCV(benchmark::State& state)
{
    cv::setNumThreads(int(state.range(0)));
    const Image& img = image();
    // Both headers wrap the shared vectors without a copy, and cv::Mat takes a plain pointer,
    // hence the const_cast. They serve as inputs only: a write through them would change the image
    // for the benchmarks that follow.
    const cv::Mat guide(kH, kW, CV_32FC1, const_cast<float*>(img.lum.data()));
    const cv::Mat src(kH, kW, CV_32FC3, const_cast<float*>(img.rgb.data()));
    cv::Mat dst;
    for (auto _ : state) {
        cv::ximgproc::guidedFilter(guide, src, dst, kRadius, kEps, -1);
        benchmark::DoNotOptimize(dst.data);
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
    // The thread count is process-wide; a negative value puts OpenCV's default back.
    cv::setNumThreads(-1);
}

void BM_ClassicDeblurCore_OnePart(benchmark::State& state)
{
    // One part of the split (1024 x 1024 plus its border), single-threaded.
    const Image& img = image();
    LumidorParams p;
    // The border lies on both sides: a reach of 20 would make the part 1064 x 1064.
    const int B = deblurReach(p);
    const int W = 1024 + 2 * B, H = 1024 + 2 * B;
    std::vector<float> part(std::size_t(W) * H * 3);
    for (int y = 0; y < H; ++y)
        std::copy_n(&img.rgb[std::size_t(y) * kW * 3], W * 3, &part[std::size_t(y) * W * 3]);
    DeblurProgress none;
    for (auto _ : state) {
        // The buffer is both input and result, so each pass starts from a new copy; that copy is
        // timed too.
        std::vector<float> buf = part;
        deblurClassicBuffer(buf, W, H, p, none);
        benchmark::DoNotOptimize(buf.data());
    }
    // Only the inner pixels count as work done; the border shows up as overhead.
    state.SetItemsProcessed(state.iterations() * 1024 * 1024);
}


void BM_ClassicDeblur_Whole(benchmark::State& state)
{
    // The whole classic deblur of a 6000 x 4000 8-bit RGB image: 24 parts on
    // the global thread pool, then the darken / lighten blend.
    using namespace Veltrin::DataStorage;
    const Image& img = image();
    PixelPlane src(kSetRGB, kTypeU8, {kW, kH}, {});
    const ChannelId ids[3] = {kChRed, kChGreen, kChBlue};
    // The row stride is in bytes: three 4-byte floats a pixel, 72000 a row.
    tSetData(src, src.rect(), img.rgb.data(), unsigned(kW) * 12u, PixelFormat(ids, 3, kTypeFloat));
    LumidorParams p;
    for (auto _ : state) {
        PixelPlane dst(kSetRGB, kTypeU8, {kW, kH}, {});
        ProgressData progress;
        deblurClassic(src.rect(), src, dst, p, &progress);
        benchmark::DoNotOptimize(dst.channel(kChRed));
    }
    state.counters["threads"] = QThreadPool::globalInstance()->maxThreadCount();
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

} // namespace

BENCHMARK(BM_GuidedFilter_Lumidor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_GuidedFilter_OpenCV)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ClassicDeblurCore_OnePart)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Real time is needed here, as the calling thread's processor time would miss the work of the
// pool.
BENCHMARK(BM_ClassicDeblur_Whole)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

BENCHMARK_MAIN();
