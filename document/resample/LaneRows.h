#pragma once
// The resampling rows that each vector level runs at its own width, written
// once: the linear positions and the alpha-weighted bilinear and bicubic
// rows. A level's file includes this header and instantiates the rows with
// its lane traits, so each object compiles them for its own instruction set
// (internal linkage, as KeysLanes.h). The arithmetic is GCC's vector
// operators, which are what the intrinsics are, in the order written and
// never fused, so every width gives the values of the plain loops.
//
// Lane traits L:
//   F: float lanes (Simd::F4, F8), kLanes of them; D: double lanes,
//   kPositions of them; kPixels: bicubic pixels per F, one per 128-bit half;
//   splatD(double), ramp(x0): x0, x0 + 1, ... as doubles; truncated(D): the
//   whole parts by truncation; min, max of D (as minpd, maxpd);
//   storeSplit(fraction, index, float*, int32_t*): fractions to single
//   precision, indices truncated;
//   offsets(ix, iy, stride, o): o[k] = iy[k] * stride + ix[k];
//   gather2x2<T>(p, o, s, s00, s10, s01, s11): the 2 x 2 taps at each o[k];
//   storeMasked<T>(out, ints, v, mask): v (ints for integer samples) in the
//   lanes the mask selects; roundedForPacking(F): v + 0.5 truncated;
//   perPixel(f): f(q) (an SSE vector) in the 128-bit half of each pixel q;
//   lane<j>(F): lane j of each 128-bit half in all its lanes;
//   Spread(n, sumLane) and taps<sumLane>(spread, rows, t): the four taps of
//   a bicubic tap row of each pixel (rows[q]), from the masks of tapMask.
#include "document/resample/KeysLanes.h"
#include "document/resample/ResampleKernels.h"
#include "document/resample/SamplingRules.h"

#include <cstring>
#include <tmmintrin.h>
#include <type_traits>
#include <utility>

namespace Veltrin::Document::Detail {
namespace {

// A T (a scalar or lanes) from wherever p points.
template <class T>
[[gnu::always_inline]] inline T loadAs(const void* p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// Pixels i .. i + 3 of a bicubic row: their indices as x | y << 16 (for the
// 16-bit multiply-adds that give offsets), and pixel k's four column and row
// weights in cw[k] and rw[k].
[[gnu::always_inline]] inline __m128i packedIndices(const SplitPositions& p, int i)
{
    const __m128i ix = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.ix + i));
    const __m128i iy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.iy + i));
    return _mm_or_si128(ix, _mm_slli_epi32(iy, 16));
}
[[gnu::always_inline]] inline void pixelCubicWeights(const SplitPositions& p, int i, __m128 cw[4], __m128 rw[4])
{
    cubicWeights(_mm_loadu_ps(p.fx + i), cw);
    cubicWeights(_mm_loadu_ps(p.fy + i), rw);
    _MM_TRANSPOSE4_PS(cw[0], cw[1], cw[2], cw[3]);
    _MM_TRANSPOSE4_PS(rw[0], rw[1], rw[2], rw[3]);
}

// Results in the sample type, as StoreSample rounds them.
template <class L, class T>
[[gnu::always_inline]] inline auto roundedIntsWith(typename L::F v)
{
    return L::roundedForPacking(minOf(maxOf(v, typename L::F(0.0f)), typename L::F(Element<T>::maxF)));
}

// Positions split as SplitPosition does: floor by truncation and a
// correction, the fraction rounded to single precision, the index clamped.
template <class L>
[[gnu::always_inline]] inline void splitWith(typename L::D u, typename L::D origin, typename L::D lo,
                                             typename L::D hi, int32_t* index, float* fraction)
{
    using D = typename L::D;
    using Mask = decltype(u > u);
    D fl = L::truncated(u);
    fl = fl - D(Mask(fl > u) & Mask(L::splatD(1.0)));
    L::storeSplit(u - fl, L::min(L::max(fl - origin, lo), hi), fraction, index);
}

template <class L>
[[gnu::always_inline]] inline int linearRowPositionsWith(const RowMapping& m, int x0, int count, SplitPositions& out)
{
    using D = typename L::D;
    const D ax = L::splatD(m.ax), bx = L::splatD(m.bx), ay = L::splatD(m.ay), by = L::splatD(m.by);
    const D wx = L::splatD(m.wx), wy = L::splatD(m.wy);
    const D loX = L::splatD(m.loX), hiX = L::splatD(m.hiX), loY = L::splatD(m.loY), hiY = L::splatD(m.hiY);
    // Whole numbers plus one half: exact, however many steps are added.
    D x = L::ramp(x0) + L::splatD(0.5);
    const D step = L::splatD(double(L::kPositions));
    int i = 0;
    for (; i + L::kPositions <= count; i += L::kPositions, x = x + step) {
        splitWith<L>(x * ax + bx, wx, loX, hiX, out.ix + i, out.fx + i);
        splitWith<L>(x * ay + by, wy, loY, hiY, out.iy + i, out.fy + i);
    }
    return i;
}

template <class L, class T>
[[gnu::always_inline]] inline int bilinearWeightedRowWith(const SplitPositions& p, int begin, int end,
                                                          const WindowView<T>& w, const float* alpha, T* const* out,
                                                          T* alphaOut, const float* background)
{
    using F = typename L::F;
    constexpr int N = L::kLanes;
    // Offsets come from one 16-bit multiply-add: y * stride + x.
    if (w.stride > 32767 || w.height > 32768)
        return begin;
    const F one(1.0f), eps(kWeightEps), maxF(Element<T>::maxF);
    int i = begin;
    for (; i + N <= end; i += N) {
        const F fu = loadAs<F>(p.fx + i), fv = loadAs<F>(p.fy + i);
        const F gu = one - fu, gv = one - fv;
        alignas(32) int32_t o[N];
        L::offsets(p.ix + i, p.iy + i, w.stride, o);
        F a00, a10, a01, a11;
        L::gather2x2(alpha, o, w.stride, a00, a10, a01, a11);
        const F w00 = gu * gv * a00, w10 = fu * gv * a10, w01 = gu * fv * a01, w11 = fu * fv * a11;
        const F A = w00 + w10 + w01 + w11;
        const auto take = A > eps;
        if (!anyLane(take))
            continue;
        const F rest = one - A;
        for (int c = 0; c < w.channels; ++c) {
            F s00, s10, s01, s11;
            L::gather2x2(w.planes[c], o, w.stride, s00, s10, s01, s11);
            F v = s00 * w00 + s10 * w10 + s01 * w01 + s11 * w11;
            v = v / A;
            if (!alphaOut)
                v = v * A + F(background[c]) * rest;
            L::storeMasked(out[c] + i, L::roundedForPacking(v), v, take);
        }
        if (alphaOut) {
            if constexpr (sizeof(T) == 4)
                L::storeMasked(alphaOut + i, decltype(L::roundedForPacking(A)){}, A, take);
            else
                L::storeMasked(alphaOut + i, roundedIntsWith<L, T>(A * maxF), A, take);
        }
    }
    return i;
}

// f(q) for q = 0 .. P - 1 (std::integral_constant), unrolled.
template <int P, class Fn>
[[gnu::always_inline]] inline void forPixels(const Fn& f)
{
    [&]<int... q>(std::integer_sequence<int, q...>) { (f(std::integral_constant<int, q>{}), ...); }
    (std::make_integer_sequence<int, P>{});
}

// Tap t's channels (of n) into lanes 0 .. n - 1 of a bicubic tap row's 16-byte
// load; with sumLane, byte 12 (which taps() sets to 1) into lane 3.
inline __m128i tapMask(int n, int t, bool sumLane)
{
    alignas(16) int8_t m[16];
    for (int c = 0; c < 4; ++c) {
        m[4 * c] = int8_t(c < n ? t * n + c : sumLane && c == 3 ? 12 : -1);
        m[4 * c + 1] = m[4 * c + 2] = m[4 * c + 3] = -1;
    }
    return _mm_load_si128(reinterpret_cast<const __m128i*>(m));
}

// BicubicWeightedRow's pixels, kPixels at a time. With sumLane (8-bit windows
// of up to three channels) every tap carries 1 in the spare fourth lane, so
// that lane of the row sums is the row's weight sum, added left to right, and
// the fourth lane of acc is the weight sum, rows weighed top to bottom: the
// very operations the separate sum does, on the same values. Without it (one
// pixel a vector only), the sum is added in lane 0 of A.
template <class L, bool sumLane, class T>
[[gnu::always_inline]] inline int bicubicWeightedWith(const SplitPositions& p, int begin, int end,
                                                      const WindowView<T>& w, const float* alpha, T* const* out,
                                                      T* alphaOut, const float* background)
{
    using F = typename L::F;
    constexpr int P = L::kPixels;
    static_assert(sumLane || P == 1);
    const int n = w.channels;
    const F one(1.0f);
    const __m128i mul = _mm_set1_epi32(int32_t((uint32_t(w.stride) << 16) | uint32_t(n)));
    const __m128i back = _mm_set1_epi32(int32_t(w.stride + n));
    const __m128i amul = _mm_set1_epi32(int32_t((uint32_t(w.width) << 16) | 1u));
    const __m128i aback = _mm_set1_epi32(int32_t(w.width + 1));
    const int64_t s = w.stride, as = w.width;
    const T* buf = w.planes[0];
    alignas(16) float bgv[4] = {0, 0, 0, 0};
    for (int c = 0; c < n; ++c)
        bgv[c] = background[c];
    const F bg = L::perPixel([&](int) { return _mm_load_ps(bgv); });
    const typename L::Spread spread(n, sumLane);
    int i = begin;
    for (; i + 4 <= end; i += 4) {
        __m128 cw[4], rw[4];
        pixelCubicWeights(p, i, cw, rw);
        const __m128i xy = packedIndices(p, i);
        alignas(16) int32_t o[4], ao[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(o), _mm_sub_epi32(_mm_madd_epi16(xy, mul), back));
        _mm_store_si128(reinterpret_cast<__m128i*>(ao), _mm_sub_epi32(_mm_madd_epi16(xy, amul), aback));
        for (int k = 0; k < 4; k += P) {
            const F cwk = L::perPixel([&](int q) { return cw[k + q]; });
            const F rwk = L::perPixel([&](int q) { return rw[k + q]; });
            const F rv[4] = {L::template lane<0>(rwk), L::template lane<1>(rwk), L::template lane<2>(rwk),
                             L::template lane<3>(rwk)};
            F acc(0.0f), A(0.0f);
            for (int j = 0; j < 4; ++j) {
                // The four alpha taps of the row of each pixel.
                const F av = L::perPixel([&](int q) { return _mm_loadu_ps(alpha + ao[k + q] + j * as); });
                const F h = cwk * av;
                const F hb[4] = {L::template lane<0>(h), L::template lane<1>(h), L::template lane<2>(h),
                                 L::template lane<3>(h)};
                if constexpr (!sumLane) {
                    __m128 rowWeight = h.v;
                    rowWeight = _mm_add_ss(rowWeight, hb[1].v);
                    rowWeight = _mm_add_ss(rowWeight, hb[2].v);
                    rowWeight = _mm_add_ss(rowWeight, hb[3].v);
                    const __m128 weighed = _mm_mul_ss(rowWeight, rv[j].v);
                    A = j == 0 ? weighed : _mm_add_ss(A.v, weighed);
                }
                const T* rows[P];
                for (int q = 0; q < P; ++q)
                    rows[q] = buf + o[k + q] + j * s;
                F t[4];
                L::template taps<sumLane>(spread, rows, t);
                const F row = t[0] * hb[0] + t[1] * hb[1] + t[2] * hb[2] + t[3] * hb[3];
                const F term = row * rv[j];
                acc = j == 0 ? term : acc + term;
            }
            // Each pixel's weight sum in all the lanes of its half.
            const F sums = sumLane ? L::template lane<3>(acc) : L::template lane<0>(A);
            alignas(32) float sum[L::kLanes];
            std::memcpy(sum, &sums, sizeof(F));
            bool take[P], any = false;
            forPixels<P>([&](auto q) {
                take[q] = sum[4 * q] >= kWeightEps;
                any = any || take[q];
            });
            if (!any)
                continue;
            auto opacity = [&](int q) { return AtMost(sum[4 * q], 1.0f); };
            F v = acc / sums;
            if (alphaOut) {
                forPixels<P>([&](auto q) {
                    if (take[q])
                        alphaOut[i + k + q] = sizeof(T) == 4 ? StoreSample<T>(opacity(q), true)
                                                             : StoreSample<T>(opacity(q) * Element<T>::maxF, true);
                });
            } else {
                v = v * L::perPixel([&](int q) { return _mm_set1_ps(opacity(q)); }) +
                    bg * L::perPixel([&](int q) { return _mm_set1_ps(1.0f - opacity(q)); });
            }
            if constexpr (sizeof(T) == 4) {
                alignas(32) float r[L::kLanes];
                const F clamped = minOf(maxOf(v, F(0.0f)), one);
                std::memcpy(r, &clamped, sizeof(F));
                forPixels<P>([&](auto q) {
                    if (take[q])
                        for (int c = 0; c < n; ++c)
                            out[c][i + k + q] = r[4 * q + c];
                });
            } else {
                alignas(32) int32_t r[L::kLanes];
                const auto ints = roundedIntsWith<L, T>(v);
                std::memcpy(r, &ints, sizeof(ints));
                forPixels<P>([&](auto q) {
                    if (take[q])
                        for (int c = 0; c < n; ++c)
                            out[c][i + k + q] = T(r[4 * q + c]);
                });
            }
        }
    }
    return i;
}

} // namespace
} // namespace Veltrin::Document::Detail
