#include "filters/motion/MotionBlurKernel.h"

#include "filters/common/ParallelRows.h"

#include <emmintrin.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace Veltrin::Filters {

namespace {

// Rectangles whose rotated buffer would exceed this many elements are blurred
// as two halves (a sub-pixel change of sampling phase at the seam). The
// buffer is no longer held whole; the split stays so that results do not
// change.
constexpr std::int64_t kMaxBufferElements = std::int64_t(1) << 27;

inline float roundHalfAway(float v) { return std::round(v); }

// floor for values well inside the int range, without a library call
// (SSE2 has no rounding instruction of its own).
inline int floorInt(float v)
{
    const int i = int(v);
    return i - (v < float(i) ? 1 : 0);
}

} // namespace

int foldMotionAngle(int angle)
{
    // Same result as adding or subtracting 180 until the angle lies in
    // [0, 180], without looping over a hostile value.
    if (angle < 0) {
        angle %= 180;
        if (angle < 0)
            angle += 180;
    } else if (angle > 180) {
        angle = (angle - 1) % 180 + 1;
    }
    return angle;
}

float motionLength(int distance, int level)
{
    float s = 1.0f;
    if (level > 0)
        s = float(1.0 / std::ldexp(1.0, std::min(level, 60)));
    return s * float(distance);
}

int motionBoxRadius(float length)
{
    if (!(length > 0.0f))
        return 0;
    return int(std::min(length * 0.5f, 1.0e6f));
}

MotionGeometry motionGeometry(const KernelRect& rect, float angleDegrees, float length)
{
    MotionGeometry g;
    const float rad = float(double(angleDegrees) * 3.14159265358979323846 / 180.0);
    g.cosA = std::cos(rad);
    g.sinA = std::sin(rad);
    g.cx = float(rect.left + rect.right) * 0.5f;
    g.cy = float(rect.top + rect.bottom) * 0.5f;
    const float W = float(rect.width()), H = float(rect.height());
    const float len = length > 0.0f ? length : 0.0f;
    g.width = std::int64_t(roundHalfAway(len + W * std::fabs(g.cosA) + H * g.sinA)) + 2;
    g.height = std::int64_t(roundHalfAway(H * std::fabs(g.cosA) + W * g.sinA)) + 2;
    g.radius = motionBoxRadius(len);
    return g;
}

KernelRect motionReach(const KernelRect& rect, float length) { return rect.grown(motionBoxRadius(length) + 3); }

std::int64_t motionBlurRectSteps(const KernelRect& rect, float angleDegrees, float length)
{
    const MotionGeometry g = motionGeometry(rect, angleDegrees, length);
    return g.height + rect.height();
}

namespace {

// Box average of radius r along one row with the end values repeated; the
// running sum is kept in double so long rows do not drift. The row's values
// lie step floats apart (interleaved channels).
void boxRow(const float* v, float* out, std::int64_t n, int r, std::ptrdiff_t step = 1)
{
    if (r == 0) {
        for (std::int64_t x = 0; x < n; ++x)
            out[x * step] = v[x * step];
        return;
    }
    const double inv = 1.0 / double(2 * std::int64_t(r) + 1);
    double sum = double(r) * v[0];
    for (std::int64_t k = 0; k <= r; ++k)
        sum += v[std::min<std::int64_t>(k, n - 1) * step];
    out[0] = float(sum * inv);
    for (std::int64_t x = 1; x < n; ++x) {
        sum += double(v[std::min<std::int64_t>(x + r, n - 1) * step]) -
               double(v[std::max<std::int64_t>(x - r - 1, 0) * step]);
        out[x * step] = float(sum * inv);
    }
}

// boxRow for four interleaved values per sample, the four in one vector
// (their sums in two double pairs): each lane takes boxRow's own steps.
void boxRow4(const float* v, float* out, std::int64_t n, int r)
{
    if (r == 0) {
        std::copy(v, v + n * 4, out);
        return;
    }
    auto at = [v](std::int64_t x, __m128d& lo, __m128d& hi) {
        const __m128 p = _mm_loadu_ps(v + x * 4);
        lo = _mm_cvtps_pd(p);
        hi = _mm_cvtps_pd(_mm_movehl_ps(p, p));
    };
    auto put = [out](std::int64_t x, __m128d lo, __m128d hi) {
        _mm_storeu_ps(out + x * 4, _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi)));
    };
    const __m128d inv = _mm_set1_pd(1.0 / double(2 * std::int64_t(r) + 1));
    __m128d lo, hi, a, b, c, d;
    at(0, a, b);
    lo = _mm_mul_pd(_mm_set1_pd(double(r)), a);
    hi = _mm_mul_pd(_mm_set1_pd(double(r)), b);
    for (std::int64_t k = 0; k <= r; ++k) {
        at(std::min<std::int64_t>(k, n - 1), a, b);
        lo = _mm_add_pd(lo, a);
        hi = _mm_add_pd(hi, b);
    }
    put(0, _mm_mul_pd(lo, inv), _mm_mul_pd(hi, inv));
    for (std::int64_t x = 1; x < n; ++x) {
        at(std::min<std::int64_t>(x + r, n - 1), a, b);
        at(std::max<std::int64_t>(x - r - 1, 0), c, d);
        lo = _mm_add_pd(lo, _mm_sub_pd(a, c));
        hi = _mm_add_pd(hi, _mm_sub_pd(b, d));
        put(x, _mm_mul_pd(lo, inv), _mm_mul_pd(hi, inv));
    }
}

// Where results go: plain floats (FloatArea callers), or stored samples.
struct ResultSink {
    void* data;
    std::ptrdiff_t stride;
    bool raw; // floats as they are
    SampleTarget target;

    void put(std::int64_t x, std::int64_t y, float v) const
    {
        const std::ptrdiff_t at = std::ptrdiff_t(y) * stride + std::ptrdiff_t(x);
        if (raw) {
            static_cast<float*>(data)[at] = v;
            return;
        }
        if (target.scaled)
            v *= target.scale;
        switch (target.type) {
        case SampleType::U8: static_cast<std::uint8_t*>(data)[at] = storeSample<std::uint8_t>(v, target.rule); break;
        case SampleType::U16:
            static_cast<std::uint16_t*>(data)[at] = storeSample<std::uint16_t>(v, target.rule);
            break;
        case SampleType::F32: static_cast<float*>(data)[at] = storeSample<float>(v, target.rule); break;
        case SampleType::F64: static_cast<double*>(data)[at] = storeSample<double>(v, target.rule); break;
        }
    }
    // The sink of the part of a rectangle that starts (dx, dy) into it.
    ResultSink offset(std::int64_t dx, std::int64_t dy) const
    {
        ResultSink s = *this;
        const std::ptrdiff_t at = std::ptrdiff_t(dy) * stride + std::ptrdiff_t(dx);
        const std::size_t size = raw ? sizeof(float) : sampleSize(target.type);
        s.data = static_cast<char*>(data) + at * std::ptrdiff_t(size);
        return s;
    }
    static std::size_t sampleSize(SampleType t)
    {
        return t == SampleType::U8 ? 1 : t == SampleType::U16 ? 2 : t == SampleType::F32 ? 4 : 8;
    }
};

// The output columns [first, last) of a row whose rotated-buffer row (floor
// of by, clamped) may lie in [j0, j1) of RH rows: by runs along the row as
// byAt0 + x * S. A margin of half a row covers the float rounding of by; the
// exact test is made per pixel.
std::pair<int, int> columnsReading(double byAt0, double S, int W, std::int64_t j0, std::int64_t j1, std::int64_t RH)
{
    const double lo = j0 > 0 ? double(j0) - 0.5 : -INFINITY;
    const double hi = j1 < RH ? double(j1) + 0.5 : INFINITY;
    const double a = byAt0, b = byAt0 + double(W - 1) * S;
    if (std::max(a, b) < lo || std::min(a, b) >= hi)
        return {0, 0};
    if (std::fabs(S) * double(W) < 1.0)
        return {0, W};
    double x0 = (lo - byAt0) / S, x1 = (hi - byAt0) / S;
    if (x0 > x1)
        std::swap(x0, x1);
    const double first = std::max(0.0, std::floor(x0) - 1.0), last = std::min(double(W), std::ceil(x1) + 2.0);
    return first < last ? std::pair{int(first), int(last)} : std::pair{0, 0};
}

// The values the rotation samples, bilinearly at four taps: one channel as
// it is, or colours premultiplied by their alpha followed by the alpha
// itself (one pass for all of them, sharing the geometry of every sample).
// N is the number of values per sample (0: n, known at run time).
struct Taps4 {
    std::ptrdiff_t o00, o10, o01, o11; // offsets of the four source samples
    float w00, w10, w01, w11;
};

template <class T>
struct ChannelTaps {
    const T* data;
    std::ptrdiff_t stride;
    static constexpr int count() { return 1; }
    void sample(const Taps4& t, float* out) const
    {
        float v = t.w00 * float(data[t.o00]);
        v = v + t.w10 * float(data[t.o10]);
        v = v + t.w01 * float(data[t.o01]);
        v = v + t.w11 * float(data[t.o11]);
        out[0] = v;
    }
};

template <class T, int N>
struct PremultipliedTaps {
    const T* const* areas; // n - 1 colour areas, then the alpha area
    int n;
    std::ptrdiff_t stride;
    int count() const { return N > 0 ? N : n; }
    void sample(const Taps4& t, float* out) const
    {
        if constexpr (N == 4) {
            // Three colours and the alpha as one vector: the alpha lane
            // weighs 1 by the alpha, which is the alpha itself.
            const T *c0 = areas[0], *c1 = areas[1], *c2 = areas[2], *alpha = areas[3];
            auto term = [&](std::ptrdiff_t o) {
                const float a = float(alpha[o]);
                return _mm_mul_ps(_mm_set_ps(1.0f, float(c2[o]), float(c1[o]), float(c0[o])), _mm_set1_ps(a));
            };
            __m128 v = _mm_mul_ps(_mm_set1_ps(t.w00), term(t.o00));
            v = _mm_add_ps(v, _mm_mul_ps(_mm_set1_ps(t.w10), term(t.o10)));
            v = _mm_add_ps(v, _mm_mul_ps(_mm_set1_ps(t.w01), term(t.o01)));
            v = _mm_add_ps(v, _mm_mul_ps(_mm_set1_ps(t.w11), term(t.o11)));
            _mm_storeu_ps(out, v);
            return;
        }
        const int m = count();
        const T* alpha = areas[m - 1];
        const float a00 = float(alpha[t.o00]), a10 = float(alpha[t.o10]);
        const float a01 = float(alpha[t.o01]), a11 = float(alpha[t.o11]);
        for (int k = 0; k < m - 1; ++k) {
            const T* c = areas[k];
            float v = t.w00 * (float(c[t.o00]) * a00);
            v = v + t.w10 * (float(c[t.o10]) * a10);
            v = v + t.w01 * (float(c[t.o01]) * a01);
            v = v + t.w11 * (float(c[t.o11]) * a11);
            out[k] = v;
        }
        float v = t.w00 * a00;
        v = v + t.w10 * a10;
        v = v + t.w01 * a01;
        v = v + t.w11 * a11;
        out[m - 1] = v;
    }
};

constexpr int kMaxTaps = 8;

template <class Taps, class Put>
bool blurRows(const Taps& taps, const KernelRect& srcArea, const KernelRect& rect, float angleDegrees, float length,
              const Put& put, const KernelProgress& progress, MotionScratch& scratch)
{
    const MotionGeometry g = motionGeometry(rect, angleDegrees, length);
    const std::int64_t RW = g.width, RH = g.height;
    const float C = g.cosA, S = g.sinA, cx = g.cx, cy = g.cy;
    const float halfW = float(RW) * 0.5f, halfH = float(RH) * 0.5f;
    const int L = srcArea.left, T0 = srcArea.top, R = srcArea.right - 1, Bm = srcArea.bottom - 1;
    const int W = rect.width(), H = rect.height();
    const int n = taps.count();
    const std::ptrdiff_t srcStride = taps.stride;
    std::atomic<bool> stop{false};

    // The rotated buffer is made span rows at a time (64 per thread), with
    // the row after the span that its last pixels interpolate towards; the
    // values of one sample lie side by side.
    const std::int64_t span = std::min<std::int64_t>(RH, 64 * std::int64_t(kernelThreadCount()));
    float* const B = scratch.get(std::size_t((span + 1) * RW) * std::size_t(n));
    std::int64_t pixelsDone = 0, rowsReported = 0;

    for (std::int64_t s0 = 0; s0 < RH; s0 += span) {
        const std::int64_t s1 = std::min(RH, s0 + span); // pixels reading from row s0 to s1 - 1
        const std::int64_t rows = std::min(s1, RH - 1) - s0 + 1;

        // Rotate in, in bands of 64 buffer rows filled 64 x 64 block by block
        // (a block maps to a compact square of the source, which keeps the
        // reads in cache), then average every row of the band into B.
        const std::int64_t bands = (rows + 63) / 64;
        parallelRanges(bands, 1, [&](std::int64_t b0, std::int64_t b1) {
            std::vector<float> band(static_cast<std::size_t>(RW) * 64 * std::size_t(n));
            for (std::int64_t b = b0; b < b1; ++b) {
                if (stop.load(std::memory_order_relaxed))
                    return;
                const std::int64_t y0 = s0 + b * 64, y1 = std::min(s0 + rows, y0 + 64);
                for (std::int64_t x0 = 0; x0 < RW; x0 += 64) {
                    const std::int64_t x1 = std::min(RW, x0 + 64);
                    for (std::int64_t y = y0; y < y1; ++y) {
                        const float dy = float(y) - halfH;
                        float* row = band.data() + (y - y0) * RW * n;
                        for (std::int64_t x = x0; x < x1; ++x) {
                            const float dx = float(x) - halfW;
                            const float sx = cx + dx * C + dy * S;
                            const float sy = cy - dx * S + dy * C;
                            const int ix = floorInt(sx), iy = floorInt(sy);
                            const float tx = sx - float(ix), ty = sy - float(iy);
                            const int i0 = std::clamp(ix, L, R), i1 = std::clamp(ix + 1, L, R);
                            const int j0 = std::clamp(iy, T0, Bm), j1 = std::clamp(iy + 1, T0, Bm);
                            const std::ptrdiff_t r0 = std::ptrdiff_t(j0 - T0) * srcStride - L;
                            const std::ptrdiff_t r1 = std::ptrdiff_t(j1 - T0) * srcStride - L;
                            const Taps4 t{
                                r0 + i0,          r0 + i1,          r1 + i0, r1 + i1, (1.0f - tx) * (1.0f - ty),
                                tx * (1.0f - ty), (1.0f - tx) * ty, tx * ty};
                            taps.sample(t, row + x * n);
                        }
                    }
                }
                for (std::int64_t y = y0; y < y1; ++y) {
                    if (n == 4)
                        boxRow4(band.data() + (y - y0) * RW * n, B + (y - s0) * RW * n, RW, g.radius);
                    else
                        for (int k = 0; k < n; ++k)
                            boxRow(band.data() + (y - y0) * RW * n + k, B + (y - s0) * RW * n + k, RW, g.radius, n);
                    if (y < s1)
                        progress.advance(1); // the extra row counts with its own span
                }
                if (progress.isCancelled()) {
                    stop = true;
                    return;
                }
            }
        });
        if (stop || progress.isCancelled())
            return false;

        // Rotate back every pixel whose rows are now in B.
        std::atomic<std::int64_t> written{0};
        const std::int64_t outBands = (H + 63) / 64;
        parallelRanges(outBands, 1, [&](std::int64_t b0, std::int64_t b1) {
            std::int64_t count = 0;
            float v[kMaxTaps];
            for (std::int64_t b = b0; b < b1; ++b) {
                if (stop.load(std::memory_order_relaxed))
                    break;
                const int ry0 = int(b * 64), ry1 = std::min(H, ry0 + 64);
                for (int ry = ry0; ry < ry1; ++ry) {
                    const float dy = float(rect.top + ry) - cy;
                    const double byAt0 =
                        double(halfH) + (double(rect.left) - double(cx)) * double(S) + double(dy) * double(C);
                    const auto [first, last] = columnsReading(byAt0, double(S), W, s0, s1, RH);
                    for (int rx = first; rx < last; ++rx) {
                        const float dx = float(rect.left + rx) - cx;
                        const float by = halfH + dx * S + dy * C;
                        const int fby = floorInt(by);
                        const std::int64_t j0 = std::clamp<std::int64_t>(fby, 0, RH - 1);
                        if (j0 < s0 || j0 >= s1)
                            continue;
                        const float bx = halfW + dx * C - dy * S;
                        const int fbx = floorInt(bx);
                        const std::int64_t i0 = std::clamp<std::int64_t>(fbx, 0, RW - 1);
                        const std::int64_t i1 = std::min(i0 + 1, RW - 1), j1 = std::min(j0 + 1, RH - 1);
                        const float tx = bx - float(fbx), ty = by - float(fby);
                        const float w00 = (1.0f - tx) * (1.0f - ty), w10 = tx * (1.0f - ty);
                        const float w01 = (1.0f - tx) * ty, w11 = tx * ty;
                        const float* p0 = B + (j0 - s0) * RW * n;
                        const float* p1 = B + (j1 - s0) * RW * n;
                        if (n == 4) {
                            __m128 x = _mm_mul_ps(_mm_set1_ps(w00), _mm_loadu_ps(p0 + i0 * 4));
                            x = _mm_add_ps(x, _mm_mul_ps(_mm_set1_ps(w10), _mm_loadu_ps(p0 + i1 * 4)));
                            x = _mm_add_ps(x, _mm_mul_ps(_mm_set1_ps(w01), _mm_loadu_ps(p1 + i0 * 4)));
                            x = _mm_add_ps(x, _mm_mul_ps(_mm_set1_ps(w11), _mm_loadu_ps(p1 + i1 * 4)));
                            _mm_storeu_ps(v, x);
                        }
                        for (int k = 0; k < n && n != 4; ++k) {
                            float x = w00 * p0[i0 * n + k];
                            x = x + w10 * p0[i1 * n + k];
                            x = x + w01 * p1[i0 * n + k];
                            x = x + w11 * p1[i1 * n + k];
                            v[k] = x;
                        }
                        put(rx, ry, v);
                        ++count;
                    }
                }
            }
            written += count;
        });
        // Output progress in whole rows' worth of pixels.
        pixelsDone += written.load();
        const std::int64_t rowsNow = W > 0 ? pixelsDone / W : 0;
        if (rowsNow > rowsReported) {
            progress.advance(int(rowsNow - rowsReported));
            rowsReported = rowsNow;
        }
        if (progress.isCancelled())
            return false;
    }
    return true;
}

template <class T>
bool blurOne(const T* srcData, std::ptrdiff_t srcStride, const KernelRect& srcArea, const KernelRect& rect,
             float angleDegrees, float length, const ResultSink& sink, const KernelProgress& progress,
             MotionScratch& scratch)
{
    return blurRows(
        ChannelTaps<T>{srcData, srcStride}, srcArea, rect, angleDegrees, length,
        [&](std::int64_t x, std::int64_t y, const float* v) { sink.put(x, y, v[0]); }, progress, scratch);
}

// Very large rectangles are blurred as two halves, each with its own
// geometry (which results depend on); one(part, dx, dy) blurs a part that
// starts (dx, dy) into the rectangle first asked for.
template <class One>
bool splitLarge(const KernelRect& rect, float angleDegrees, float length, std::int64_t dx, std::int64_t dy,
                const One& one)
{
    if (rect.empty())
        return true;
    const MotionGeometry g = motionGeometry(rect, angleDegrees, length);
    if (g.width * g.height > kMaxBufferElements && (rect.width() > 64 || rect.height() > 64)) {
        KernelRect a = rect, b = rect;
        if (rect.width() >= rect.height())
            a.right = b.left = rect.left + rect.width() / 2;
        else
            a.bottom = b.top = rect.top + rect.height() / 2;
        return splitLarge(a, angleDegrees, length, dx, dy, one) &&
               splitLarge(b, angleDegrees, length, dx + (b.left - rect.left), dy + (b.top - rect.top), one);
    }
    return one(rect, dx, dy);
}

bool blurSplit(const SampleArea& src, const KernelRect& rect, float angleDegrees, float length,
               const ResultSink& sink, const KernelProgress& progress, MotionScratch& scratch)
{
    if (rect.empty())
        return true;
    if (src.area.empty() || !src.data)
        throw std::invalid_argument("motion blur: empty source area");
    return splitLarge(rect, angleDegrees, length, 0, 0,
                      [&](const KernelRect& part, std::int64_t dx, std::int64_t dy) {
                          const ResultSink at = sink.offset(dx, dy);
                          switch (src.type) {
                          case SampleType::U8:
                              return blurOne(static_cast<const std::uint8_t*>(src.data), src.stride, src.area, part,
                                             angleDegrees, length, at, progress, scratch);
                          case SampleType::U16:
                              return blurOne(static_cast<const std::uint16_t*>(src.data), src.stride, src.area, part,
                                             angleDegrees, length, at, progress, scratch);
                          case SampleType::F32:
                              return blurOne(static_cast<const float*>(src.data), src.stride, src.area, part,
                                             angleDegrees, length, at, progress, scratch);
                          case SampleType::F64:
                              return blurOne(static_cast<const double*>(src.data), src.stride, src.area, part,
                                             angleDegrees, length, at, progress, scratch);
                          }
                          return false;
                      });
}

template <class T, int N>
bool blurPremultiplied(const SampleArea* src, int n, const KernelRect& rect, float angleDegrees, float length,
                       const SampleTarget* out, const KernelProgress& progress, MotionScratch& scratch)
{
    const T* areas[kMaxTaps];
    for (int k = 0; k < n; ++k)
        areas[k] = static_cast<const T*>(src[k].data);
    const PremultipliedTaps<T, N> taps{areas, n, src[0].stride};
    return splitLarge(
        rect, angleDegrees, length, 0, 0, [&](const KernelRect& part, std::int64_t dx, std::int64_t dy) {
            auto put = [&](std::int64_t x, std::int64_t y, const float* v) {
                const float a = v[n - 1];
                for (int k = 0; k <= n - 1; ++k) {
                    const SampleTarget& t = out[k];
                    if (!t.data)
                        continue;
                    const float value = k == n - 1 ? a : (a > 0.0f ? v[k] / a : 0.0f);
                    const std::ptrdiff_t at = std::ptrdiff_t(y + dy) * t.stride + std::ptrdiff_t(x + dx);
                    static_cast<T*>(t.data)[at] = storeSample<T>(value, t.rule);
                }
            };
            return blurRows(taps, src[0].area, part, angleDegrees, length, put, progress, scratch);
        });
}

} // namespace

bool motionBlurRectCore(const FloatArea& src, const KernelRect& rect, float angleDegrees, float length, float* out,
                        std::ptrdiff_t outStride, const KernelProgress& progress, MotionScratch* scratch)
{
    MotionScratch local;
    const ResultSink sink{out, outStride, true, {}};
    return blurSplit({src.data, SampleType::F32, src.stride, src.area}, rect, angleDegrees, length, sink, progress,
                     scratch ? *scratch : local);
}

bool motionBlurRectSamples(const SampleArea& src, const KernelRect& rect, float angleDegrees, float length,
                           const SampleTarget& out, const KernelProgress& progress, MotionScratch* scratch)
{
    MotionScratch local;
    const ResultSink sink{out.data, out.stride, false, out};
    return blurSplit(src, rect, angleDegrees, length, sink, progress, scratch ? *scratch : local);
}

} // namespace Veltrin::Filters

namespace Veltrin::Filters {

bool motionBlurPremultipliedSamples(const SampleArea* src, int n, const KernelRect& rect, float angleDegrees,
                                    float length, const SampleTarget* out, const KernelProgress& progress,
                                    MotionScratch* scratch)
{
    if (n < 2 || n > kMaxTaps)
        throw std::invalid_argument("motion blur: premultiplied channel count out of range");
    for (int k = 0; k < n; ++k)
        if (src[k].type != src[0].type || src[k].stride != src[0].stride || !(src[k].area == src[0].area) ||
            (out[k].data && out[k].type != src[0].type) || !src[k].data)
            throw std::invalid_argument("motion blur: premultiplied channels of different types or areas");
    if (rect.empty())
        return true;
    if (src[0].area.empty())
        throw std::invalid_argument("motion blur: empty source area");
    MotionScratch local;
    MotionScratch& s = scratch ? *scratch : local;
    // Colour with alpha, the common case, with the channel count fixed.
    const auto run = [&]<class T>(T*) {
        return n == 4 ? blurPremultiplied<T, 4>(src, n, rect, angleDegrees, length, out, progress, s)
                      : blurPremultiplied<T, 0>(src, n, rect, angleDegrees, length, out, progress, s);
    };
    switch (src[0].type) {
    case SampleType::U8: return run(static_cast<std::uint8_t*>(nullptr));
    case SampleType::U16: return run(static_cast<std::uint16_t*>(nullptr));
    case SampleType::F32: return run(static_cast<float*>(nullptr));
    case SampleType::F64: return run(static_cast<double*>(nullptr));
    }
    return false;
}

} // namespace Veltrin::Filters
