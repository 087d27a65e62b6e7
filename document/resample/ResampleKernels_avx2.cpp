// AVX2 forms of the resampling loops (SIMD level 2): the operations of the
// SSSE3 forms on twice the lanes, in the same order and without fused
// multiply-adds, so every level gives the same values.
#include "document/resample/ResampleKernels.h"

#include "document/resample/KeysLanes.h"
#include "document/resample/SamplingRules.h"

#include <cstring>
#include <immintrin.h>

namespace Veltrin::Document::Detail::Avx2 {

namespace {

// Four positions split as SplitPosition does: floor by truncation and a
// correction, the fraction rounded to single precision, the index clamped.
inline void split4(__m256d u, __m256d origin, __m256d lo, __m256d hi, int32_t* index, float* fraction)
{
    __m256d fl = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(u));
    fl = _mm256_sub_pd(fl, _mm256_and_pd(_mm256_cmp_pd(fl, u, _CMP_GT_OS), _mm256_set1_pd(1.0)));
    _mm_storeu_ps(fraction, _mm256_cvtpd_ps(_mm256_sub_pd(u, fl)));
    const __m256d r = _mm256_min_pd(_mm256_max_pd(_mm256_sub_pd(fl, origin), lo), hi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(index), _mm256_cvttpd_epi32(r));
}

} // namespace

int LinearRowPositions(const RowMapping& m, int x0, int count, SplitPositions& out)
{
    const __m256d ax = _mm256_set1_pd(m.ax), bx = _mm256_set1_pd(m.bx), ay = _mm256_set1_pd(m.ay),
                  by = _mm256_set1_pd(m.by);
    const __m256d wx = _mm256_set1_pd(m.wx), wy = _mm256_set1_pd(m.wy);
    const __m256d loX = _mm256_set1_pd(m.loX), hiX = _mm256_set1_pd(m.hiX), loY = _mm256_set1_pd(m.loY),
                  hiY = _mm256_set1_pd(m.hiY);
    // Whole numbers plus one half: exact, however many steps are added.
    __m256d x = _mm256_add_pd(_mm256_setr_pd(double(x0), double(x0 + 1), double(x0 + 2), double(x0 + 3)),
                              _mm256_set1_pd(0.5));
    const __m256d four = _mm256_set1_pd(4.0);
    int i = 0;
    for (; i + 4 <= count; i += 4, x = _mm256_add_pd(x, four)) {
        split4(_mm256_add_pd(_mm256_mul_pd(x, ax), bx), wx, loX, hiX, out.ix + i, out.fx + i);
        split4(_mm256_add_pd(_mm256_mul_pd(x, ay), by), wy, loY, hiY, out.iy + i, out.fy + i);
    }
    return i;
}

namespace {

template <class T>
T loadAs(const void* p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

inline __m256 joined(__m128 low, __m128 high) { return _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1); }

// The two taps of a row of eight pixels at o[k] and the two of the row below:
// left and right lanes of each.
template <class T>
[[gnu::always_inline]] inline void gather2x2(const T* p, const int32_t* o, int64_t s, __m256& s00, __m256& s10,
                                             __m256& s01, __m256& s11)
{
    if constexpr (sizeof(T) == 4) {
        auto pair = [](const float* q) { return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q))); };
        auto pairs = [&](int a, int b, int64_t d) { return _mm_movelh_ps(pair(p + o[a] + d), pair(p + o[b] + d)); };
        const __m256 r01 = joined(pairs(0, 1, 0), pairs(4, 5, 0)), r23 = joined(pairs(2, 3, 0), pairs(6, 7, 0));
        const __m256 b01 = joined(pairs(0, 1, s), pairs(4, 5, s)), b23 = joined(pairs(2, 3, s), pairs(6, 7, s));
        s00 = _mm256_shuffle_ps(r01, r23, _MM_SHUFFLE(2, 0, 2, 0));
        s10 = _mm256_shuffle_ps(r01, r23, _MM_SHUFFLE(3, 1, 3, 1));
        s01 = _mm256_shuffle_ps(b01, b23, _MM_SHUFFLE(2, 0, 2, 0));
        s11 = _mm256_shuffle_ps(b01, b23, _MM_SHUFFLE(3, 1, 3, 1));
    } else {
        __m256i top, bottom;
        int shift;
        if constexpr (sizeof(T) == 1) {
            // Each pixel's two taps of a row as one 16-bit word.
            auto words = [&](int64_t d) {
                __m128i v = _mm_cvtsi32_si128(loadAs<uint16_t>(p + o[0] + d));
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[1] + d), 1);
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[2] + d), 2);
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[3] + d), 3);
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[4] + d), 4);
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[5] + d), 5);
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[6] + d), 6);
                v = _mm_insert_epi16(v, loadAs<uint16_t>(p + o[7] + d), 7);
                return _mm256_cvtepu16_epi32(v);
            };
            top = words(0);
            bottom = words(s);
            shift = 8;
        } else {
            auto dwords = [&](int64_t d) {
                return _mm256_setr_epi32(loadAs<int32_t>(p + o[0] + d), loadAs<int32_t>(p + o[1] + d),
                                         loadAs<int32_t>(p + o[2] + d), loadAs<int32_t>(p + o[3] + d),
                                         loadAs<int32_t>(p + o[4] + d), loadAs<int32_t>(p + o[5] + d),
                                         loadAs<int32_t>(p + o[6] + d), loadAs<int32_t>(p + o[7] + d));
            };
            top = dwords(0);
            bottom = dwords(s);
            shift = 16;
        }
        const __m256i low = _mm256_set1_epi32((1 << shift) - 1);
        const __m128i count = _mm_cvtsi32_si128(shift);
        s00 = _mm256_cvtepi32_ps(_mm256_and_si256(top, low));
        s10 = _mm256_cvtepi32_ps(_mm256_srl_epi32(top, count));
        s01 = _mm256_cvtepi32_ps(_mm256_and_si256(bottom, low));
        s11 = _mm256_cvtepi32_ps(_mm256_srl_epi32(bottom, count));
    }
}

// Eight results in the sample type (integers as `rounded` gives them), stored
// only in the lanes the mask selects; the other lanes keep what out holds.
template <class T>
inline void storeMasked8(T* out, __m256i rounded, __m256 v, __m256 mask)
{
    if constexpr (sizeof(T) == 4) {
        const __m256 old = _mm256_loadu_ps(out);
        _mm256_storeu_ps(out, _mm256_or_ps(_mm256_and_ps(mask, v), _mm256_andnot_ps(mask, old)));
    } else {
        const __m128i m = _mm_packs_epi32(_mm256_castsi256_si128(_mm256_castps_si256(mask)),
                                          _mm256_extracti128_si256(_mm256_castps_si256(mask), 1));
        if constexpr (sizeof(T) == 1) {
            const __m128i r = _mm_packs_epi32(_mm256_castsi256_si128(rounded), _mm256_extracti128_si256(rounded, 1));
            const __m128i z = _mm_setzero_si128();
            const __m128i bytes = _mm_packus_epi16(r, z), keep = _mm_packs_epi16(m, z);
            const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                             _mm_or_si128(_mm_and_si128(keep, bytes), _mm_andnot_si128(keep, old)));
        } else {
            const __m256i biased = _mm256_sub_epi32(rounded, _mm256_set1_epi32(32768));
            const __m128i words = _mm_xor_si128(_mm_packs_epi32(_mm256_castsi256_si128(biased),
                                                                 _mm256_extracti128_si256(biased, 1)),
                                                _mm_set1_epi16(int16_t(0x8000)));
            const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                             _mm_or_si128(_mm_and_si128(m, words), _mm_andnot_si128(m, old)));
        }
    }
}

inline __m256i roundedForPacking(__m256 v) { return _mm256_cvttps_epi32(_mm256_add_ps(v, _mm256_set1_ps(0.5f))); }

template <class T>
inline __m256i roundedInts(__m256 v)
{
    v = _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), _mm256_set1_ps(Element<T>::maxF));
    return roundedForPacking(v);
}

} // namespace

template <class T>
int BilinearWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, const float* alpha,
                        T* const* out, T* alphaOut, const float* background)
{
    if (w.stride > 32767 || w.height > 32768)
        return begin;
    const __m256 one = _mm256_set1_ps(1.0f), eps = _mm256_set1_ps(kWeightEps), maxF = _mm256_set1_ps(Element<T>::maxF);
    const __m256i mul = _mm256_set1_epi32(int32_t((uint32_t(w.stride) << 16) | 1u));
    int i = begin;
    for (; i + 8 <= end; i += 8) {
        const __m256i ix = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.ix + i));
        const __m256i iy = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.iy + i));
        const __m256 fu = _mm256_loadu_ps(p.fx + i), fv = _mm256_loadu_ps(p.fy + i);
        const __m256 gu = _mm256_sub_ps(one, fu), gv = _mm256_sub_ps(one, fv);
        alignas(32) int32_t o[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(o),
                           _mm256_madd_epi16(_mm256_or_si256(ix, _mm256_slli_epi32(iy, 16)), mul));
        __m256 a00, a10, a01, a11;
        gather2x2(alpha, o, w.stride, a00, a10, a01, a11);
        const __m256 w00 = _mm256_mul_ps(_mm256_mul_ps(gu, gv), a00), w10 = _mm256_mul_ps(_mm256_mul_ps(fu, gv), a10);
        const __m256 w01 = _mm256_mul_ps(_mm256_mul_ps(gu, fv), a01), w11 = _mm256_mul_ps(_mm256_mul_ps(fu, fv), a11);
        __m256 A = w00;
        A = _mm256_add_ps(A, w10);
        A = _mm256_add_ps(A, w01);
        A = _mm256_add_ps(A, w11);
        const __m256 take = _mm256_cmp_ps(A, eps, _CMP_GT_OS);
        if (_mm256_movemask_ps(take) == 0)
            continue;
        const __m256 rest = _mm256_sub_ps(one, A);
        for (int c = 0; c < w.channels; ++c) {
            __m256 s00, s10, s01, s11;
            gather2x2(w.planes[c], o, w.stride, s00, s10, s01, s11);
            __m256 v = _mm256_mul_ps(s00, w00);
            v = _mm256_add_ps(v, _mm256_mul_ps(s10, w10));
            v = _mm256_add_ps(v, _mm256_mul_ps(s01, w01));
            v = _mm256_add_ps(v, _mm256_mul_ps(s11, w11));
            v = _mm256_div_ps(v, A);
            if (!alphaOut)
                v = _mm256_add_ps(_mm256_mul_ps(v, A), _mm256_mul_ps(_mm256_set1_ps(background[c]), rest));
            storeMasked8(out[c] + i, roundedForPacking(v), v, take);
        }
        if (alphaOut) {
            if constexpr (sizeof(T) == 4)
                storeMasked8(alphaOut + i, _mm256_setzero_si256(), A, take);
            else
                storeMasked8(alphaOut + i, roundedInts<T>(_mm256_mul_ps(A, maxF)), A, take);
        }
    }
    return i;
}


template <class T>
int BicubicWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, const float* alpha,
                       T* const* out, T* alphaOut, const float* background)
{
    // 8-bit windows of up to three channels, two pixels a step, each in one
    // half as the SSSE3 row computes it: taps carry 1 in the spare fourth
    // lane, whose row sums are the weight sums.
    const int n = w.channels;
    if (sizeof(T) != 1 || n < 1 || n > 3 || w.stride > 32767 || w.width > 32767 || w.height > 32768)
        return begin;
    const __m128i mul = _mm_set1_epi32(int32_t((uint32_t(w.stride) << 16) | uint32_t(n)));
    const __m128i back = _mm_set1_epi32(int32_t(w.stride + n));
    const __m128i amul = _mm_set1_epi32(int32_t((uint32_t(w.width) << 16) | 1u));
    const __m128i aback = _mm_set1_epi32(int32_t(w.width + 1));
    const int64_t s = w.stride, as = w.width;
    const T* buf = w.planes[0];
    alignas(16) float bgv[4] = {0, 0, 0, 0};
    for (int c = 0; c < n; ++c)
        bgv[c] = background[c];
    const __m256 bg = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(bgv));
    // Tap t's channels into lanes 0 .. n - 1, byte 12 (set to 1) into lane 3.
    __m256i spread[4];
    for (int t = 0; t < 4; ++t) {
        alignas(16) int8_t m[16];
        for (int c = 0; c < 4; ++c) {
            m[4 * c] = int8_t(c < n ? t * n + c : c == 3 ? 12 : -1);
            m[4 * c + 1] = m[4 * c + 2] = m[4 * c + 3] = -1;
        }
        spread[t] = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(m)));
    }
    auto taps = [&](const T* r0, const T* r1) {
        const __m128i a = _mm_insert_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0)), 1, 6);
        const __m128i b = _mm_insert_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r1)), 1, 6);
        return _mm256_inserti128_si256(_mm256_castsi128_si256(a), b, 1);
    };
    int i = begin;
    for (; i + 4 <= end; i += 4) {
        const __m128i ix = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.ix + i));
        const __m128i iy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.iy + i));
        __m128 cw[4], rw[4];
        cubicWeights(_mm_loadu_ps(p.fx + i), cw);
        cubicWeights(_mm_loadu_ps(p.fy + i), rw);
        _MM_TRANSPOSE4_PS(cw[0], cw[1], cw[2], cw[3]);
        _MM_TRANSPOSE4_PS(rw[0], rw[1], rw[2], rw[3]);
        const __m128i xy = _mm_or_si128(ix, _mm_slli_epi32(iy, 16));
        alignas(16) int32_t o[4], ao[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(o), _mm_sub_epi32(_mm_madd_epi16(xy, mul), back));
        _mm_store_si128(reinterpret_cast<__m128i*>(ao), _mm_sub_epi32(_mm_madd_epi16(xy, amul), aback));
        for (int k = 0; k < 4; k += 2) {
            const __m256 cwk = joined(cw[k], cw[k + 1]), rwk = joined(rw[k], rw[k + 1]);
            const __m256 rv[4] = {_mm256_shuffle_ps(rwk, rwk, _MM_SHUFFLE(0, 0, 0, 0)),
                                  _mm256_shuffle_ps(rwk, rwk, _MM_SHUFFLE(1, 1, 1, 1)),
                                  _mm256_shuffle_ps(rwk, rwk, _MM_SHUFFLE(2, 2, 2, 2)),
                                  _mm256_shuffle_ps(rwk, rwk, _MM_SHUFFLE(3, 3, 3, 3))};
            __m256 acc = _mm256_setzero_ps();
            for (int j = 0; j < 4; ++j) {
                // The four alpha taps of the row of each pixel.
                const __m256 av =
                    joined(_mm_loadu_ps(alpha + ao[k] + j * as), _mm_loadu_ps(alpha + ao[k + 1] + j * as));
                const __m256 h = _mm256_mul_ps(cwk, av);
                const __m256i v = taps(buf + o[k] + j * s, buf + o[k + 1] + j * s);
                __m256 row = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_shuffle_epi8(v, spread[0])),
                                           _mm256_shuffle_ps(h, h, _MM_SHUFFLE(0, 0, 0, 0)));
                row = _mm256_add_ps(row, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_shuffle_epi8(v, spread[1])),
                                                       _mm256_shuffle_ps(h, h, _MM_SHUFFLE(1, 1, 1, 1))));
                row = _mm256_add_ps(row, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_shuffle_epi8(v, spread[2])),
                                                       _mm256_shuffle_ps(h, h, _MM_SHUFFLE(2, 2, 2, 2))));
                row = _mm256_add_ps(row, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_shuffle_epi8(v, spread[3])),
                                                       _mm256_shuffle_ps(h, h, _MM_SHUFFLE(3, 3, 3, 3))));
                const __m256 term = _mm256_mul_ps(row, rv[j]);
                acc = j == 0 ? term : _mm256_add_ps(acc, term);
            }
            // Each half's weight sum in all its lanes.
            const __m256 sums = _mm256_shuffle_ps(acc, acc, _MM_SHUFFLE(3, 3, 3, 3));
            alignas(32) float sum[8];
            _mm256_store_ps(sum, sums);
            const bool take0 = sum[0] >= kWeightEps, take1 = sum[4] >= kWeightEps;
            if (!take0 && !take1)
                continue;
            const float a0 = AtMost(sum[0], 1.0f), a1 = AtMost(sum[4], 1.0f);
            __m256 v = _mm256_div_ps(acc, sums);
            if (alphaOut) {
                if (take0)
                    alphaOut[i + k] = StoreSample<T>(a0 * Element<T>::maxF, true);
                if (take1)
                    alphaOut[i + k + 1] = StoreSample<T>(a1 * Element<T>::maxF, true);
            } else {
                const __m256 a = joined(_mm_set1_ps(a0), _mm_set1_ps(a1));
                const __m256 rest = joined(_mm_set1_ps(1.0f - a0), _mm_set1_ps(1.0f - a1));
                v = _mm256_add_ps(_mm256_mul_ps(v, a), _mm256_mul_ps(bg, rest));
            }
            alignas(32) int32_t r[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(r), roundedInts<T>(v));
            for (int c = 0; c < n; ++c) {
                if (take0)
                    out[c][i + k] = T(r[c]);
                if (take1)
                    out[c][i + k + 1] = T(r[4 + c]);
            }
        }
    }
    return i;
}

template int BilinearWeightedRow<uint8_t>(const SplitPositions&, int, int, const WindowView<uint8_t>&, const float*,
                                          uint8_t* const*, uint8_t*, const float*);
template int BilinearWeightedRow<uint16_t>(const SplitPositions&, int, int, const WindowView<uint16_t>&,
                                           const float*, uint16_t* const*, uint16_t*, const float*);
template int BilinearWeightedRow<float>(const SplitPositions&, int, int, const WindowView<float>&, const float*,
                                        float* const*, float*, const float*);
template int BicubicWeightedRow<uint8_t>(const SplitPositions&, int, int, const WindowView<uint8_t>&, const float*,
                                         uint8_t* const*, uint8_t*, const float*);
template int BicubicWeightedRow<uint16_t>(const SplitPositions&, int, int, const WindowView<uint16_t>&, const float*,
                                          uint16_t* const*, uint16_t*, const float*);
template int BicubicWeightedRow<float>(const SplitPositions&, int, int, const WindowView<float>&, const float*,
                                       float* const*, float*, const float*);

} // namespace Veltrin::Document::Detail::Avx2
