// A 6000 x 4000 RGBA layer drawn through a rotation by 17 degrees with scale
// 0.9 (bicubic and bilinear) and shrunk by 4, 8-bit and float, beside OpenCV
// with one thread: warpAffine (cubic, linear) with the same mapping, and
// resize with INTER_AREA. Ours and OpenCV's run alternately so both see the
// same machine load (bench/PairedTiming.h); both run on this thread alone, so
// its processor time is compared too. Each row's label is the hash of the
// samples ours wrote (bench/ResultHash.h), so two builds can be shown to
// compute the same bits.
#include "bench/PairedTiming.h"
#include "bench/ResultHash.h"
#include "document/resample/PlaneResampler.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <functional>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

namespace {

constexpr int W = 6000, H = 4000;
const ChannelSet kRGBA = kSetRGB | channelBit(kChAlpha);

// A smooth photograph-like image; opaque, or with a varying Alpha.
cv::Mat sourceMat(int depth, bool varyingAlpha)
{
    cv::Mat m(H, W, CV_8UC4);
    // The same noise whichever rows run, so that a row's hash depends on its
    // own work only.
    cv::theRNG().state = 0x12345678;
    cv::randu(m, 0, 256);
    cv::GaussianBlur(m, m, cv::Size(9, 9), 2.5);
    cv::Mat planes[4];
    cv::split(m, planes);
    if (varyingAlpha)
        cv::normalize(planes[3], planes[3], 40, 250, cv::NORM_MINMAX);
    else
        planes[3].setTo(255);
    cv::merge(planes, 4, m);
    if (depth == CV_32F)
        m.convertTo(m, CV_32FC4, 1.0 / 255);
    return m;
}

PixelPlane planeOf(const cv::Mat& m)
{
    const ChannelType t = m.depth() == CV_8U ? kTypeU8 : kTypeFloat;
    PixelPlane p(kRGBA, t, ISize{W, H});
    const ChannelPair pairs[] = {{kChRed, t}, {kChGreen, t}, {kChBlue, t}, {kChAlpha, t}, {-1, 0}};
    tSetData(p, p.rect(), m.data, unsigned(m.step), PixelFormat(pairs));
    return p;
}

// OpenCV's inverse map in pixel-index coordinates, as our record from
// destination to source with pixel centres at half-integers.
Matrix3x3 recordOf(const cv::Mat& inv)
{
    const double a = inv.at<double>(0, 0), b = inv.at<double>(0, 1), c = inv.at<double>(0, 2);
    const double d = inv.at<double>(1, 0), e = inv.at<double>(1, 1), f = inv.at<double>(1, 2);
    Matrix3x3 m;
    m.m11 = a, m.m21 = b, m.m31 = c + 0.5 - 0.5 * a - 0.5 * b;
    m.m12 = d, m.m22 = e, m.m32 = f + 0.5 - 0.5 * d - 0.5 * e;
    return m;
}

// Ours beside OpenCV, alternately, on one thread.
void paired(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& theirs)
{
    cv::setNumThreads(1);
    ours(); // first touches: tiles and the OpenCV destination allocated
    theirs();
    BenchTiming::paired(state, int(state.range(0)), ours, theirs, "opencv", true);
}

// The row's label: the hash of every channel of what ours wrote.
void labelWithHash(benchmark::State& state, const PixelPlane& dst)
{
    state.SetLabel(BenchHash::label(dst, {kChRed, kChGreen, kChBlue, kChAlpha}));
}

// The plane member of a kind (1 bilinear, 2 bicubic) for the plane's type.
void resampled(const PixelPlane& src, PixelPlane& dst, const Matrix3x3& m, int kind)
{
    if (src.channelType() == kTypeU8)
        kind == 2 ? ResamplePlaneBicubic<uint8_t>(src, dst, dst.rect(), m)
                  : ResamplePlaneBilinear<uint8_t>(src, dst, dst.rect(), m);
    else
        kind == 2 ? ResamplePlaneBicubic<float>(src, dst, dst.rect(), m)
                  : ResamplePlaneBilinear<float>(src, dst, dst.rect(), m);
}

// kind 1 bilinear, 2 bicubic; depth CV_8U or CV_32F.
void transform(benchmark::State& state, int kind, int depth, bool varyingAlpha)
{
    const cv::Mat src = sourceMat(depth, varyingAlpha);
    const PixelPlane plane = planeOf(src);
    const cv::Mat fwd = cv::getRotationMatrix2D(cv::Point2f(W / 2.0f, H / 2.0f), 17, 0.9);
    cv::Mat inv;
    cv::invertAffineTransform(fwd, inv);
    const Matrix3x3 m = recordOf(inv);
    PixelPlane dst(kRGBA, plane.channelType(), ISize{W, H});
    cv::Mat out;
    const int flags = (kind == 2 ? cv::INTER_CUBIC : cv::INTER_LINEAR) | cv::WARP_INVERSE_MAP;
    paired(
        state, [&] { resampled(plane, dst, m, kind); },
        [&] { cv::warpAffine(src, out, inv, cv::Size(W, H), flags, cv::BORDER_CONSTANT); });
    labelWithHash(state, dst);
}

void shrink(benchmark::State& state, int kind, int depth)
{
    const cv::Mat src = sourceMat(depth, false);
    const PixelPlane plane = planeOf(src);
    const Matrix3x3 m = Matrix3x3::Scaling(4, 4);
    PixelPlane dst(kRGBA, plane.channelType(), ISize{W / 4, H / 4});
    cv::Mat out;
    paired(
        state, [&] { resampled(plane, dst, m, kind); },
        [&] { cv::resize(src, out, cv::Size(W / 4, H / 4), 0, 0, cv::INTER_AREA); });
    labelWithHash(state, dst);
}

} // namespace

BENCHMARK_CAPTURE(transform, bicubic_u8, 2, CV_8U, false)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(transform, bilinear_u8, 1, CV_8U, false)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(transform, bicubic_f32, 2, CV_32F, false)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(transform, bilinear_f32, 1, CV_32F, false)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(shrink, by4_bilinear_u8, 1, CV_8U)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(shrink, by4_bicubic_u8, 2, CV_8U)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(shrink, by4_bilinear_f32, 1, CV_32F)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(shrink, by4_bicubic_f32, 2, CV_32F)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);
// Information: a layer whose Alpha varies everywhere takes the alpha rules.
BENCHMARK_CAPTURE(transform, bicubic_u8_varying_alpha, 2, CV_8U, true)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(transform, bilinear_u8_varying_alpha, 1, CV_8U, true)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
