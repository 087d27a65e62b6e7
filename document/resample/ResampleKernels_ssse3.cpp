// SSSE3 forms of the resampling loops (SIMD level 1). Every lane does the
// single-precision operations of the plain loops in the same order, so both
// levels give the same values.
#include "document/resample/ResampleKernels.h"

#include "document/resample/SamplingRules.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <tmmintrin.h>

namespace Veltrin::Document::Detail::Ssse3 {

namespace {

template <class T>
T loadAs(const void* p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// sums[0..3] (64-bit) += four 32-bit block sums.
inline void addBlockSums(uint64_t* sums, __m128i v)
{
    const __m128i z = _mm_setzero_si128();
    auto* s = reinterpret_cast<__m128i*>(sums);
    _mm_storeu_si128(s, _mm_add_epi64(_mm_loadu_si128(s), _mm_unpacklo_epi32(v, z)));
    _mm_storeu_si128(s + 1, _mm_add_epi64(_mm_loadu_si128(s + 1), _mm_unpackhi_epi32(v, z)));
}

// Sums of the four 32-bit lanes of a, b, c and d, as one vector.
inline __m128i laneSums(__m128i a, __m128i b, __m128i c, __m128i d)
{
    const __m128i ab0 = _mm_unpacklo_epi32(a, b), ab1 = _mm_unpackhi_epi32(a, b);
    const __m128i cd0 = _mm_unpacklo_epi32(c, d), cd1 = _mm_unpackhi_epi32(c, d);
    const __m128i s0 = _mm_add_epi32(ab0, ab1), s1 = _mm_add_epi32(cd0, cd1); // a01 b01 a23 b23 ...
    return _mm_add_epi32(_mm_unpacklo_epi64(s0, s1), _mm_unpackhi_epi64(s0, s1));
}

inline __m128 evenLanes(__m128 a, __m128 b) { return _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)); }
inline __m128 oddLanes(__m128 a, __m128 b) { return _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)); }

// Keys weights of four fractions, lane by lane as CubicWeights computes them.
inline __m128 keysInner(__m128 t)
{
    const __m128 a = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(1.25f), t), _mm_set1_ps(0.75f)), _mm_set1_ps(3.0f));
    return _mm_add_ps(_mm_mul_ps(_mm_mul_ps(a, t), t), _mm_set1_ps(1.0f));
}
inline __m128 keysOuter(__m128 t)
{
    const __m128 a = _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(t, _mm_set1_ps(5.0f)), _mm_set1_ps(-0.75f)), t);
    return _mm_add_ps(_mm_mul_ps(_mm_sub_ps(a, _mm_set1_ps(6.0f)), t), _mm_set1_ps(3.0f));
}
inline void cubicWeights(__m128 f, __m128 w[4])
{
    const __m128 one = _mm_set1_ps(1.0f);
    w[0] = keysOuter(_mm_add_ps(f, one));
    w[1] = keysInner(f);
    w[2] = keysInner(_mm_sub_ps(one, f));
    w[3] = keysOuter(_mm_sub_ps(_mm_set1_ps(2.0f), f));
}

// Four results in the sample type, as StoreSample rounds them.
template <class T>
inline __m128i roundedInts(__m128 v)
{
    v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(Element<T>::maxF));
    return _mm_cvttps_epi32(_mm_add_ps(v, _mm_set1_ps(0.5f)));
}

template <class T>
inline void store4(T* out, __m128 v, bool clampFloat)
{
    if constexpr (sizeof(T) == 4) {
        if (clampFloat)
            v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
        _mm_storeu_ps(out, v);
    } else if constexpr (sizeof(T) == 1) {
        const __m128i i = roundedInts<T>(v);
        const int32_t b = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(i, i), _mm_setzero_si128()));
        std::memcpy(out, &b, 4);
    } else {
        const __m128i i = _mm_sub_epi32(roundedInts<T>(v), _mm_set1_epi32(32768));
        const __m128i h = _mm_xor_si128(_mm_packs_epi32(i, i), _mm_set1_epi16(int16_t(0x8000)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), h);
    }
}

// The two taps of a row of four pixels at o[k] and the two of the row below:
// left and right lanes of each.
template <class T>
inline void gather2x2(const T* p, const int32_t* o, int64_t s, __m128& s00, __m128& s10, __m128& s01, __m128& s11)
{
    if constexpr (sizeof(T) == 4) {
        auto pair = [](const float* q) { return _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(q))); };
        const __m128 r01 = _mm_movelh_ps(pair(p + o[0]), pair(p + o[1]));
        const __m128 r23 = _mm_movelh_ps(pair(p + o[2]), pair(p + o[3]));
        const __m128 b01 = _mm_movelh_ps(pair(p + o[0] + s), pair(p + o[1] + s));
        const __m128 b23 = _mm_movelh_ps(pair(p + o[2] + s), pair(p + o[3] + s));
        s00 = evenLanes(r01, r23);
        s10 = oddLanes(r01, r23);
        s01 = evenLanes(b01, b23);
        s11 = oddLanes(b01, b23);
    } else {
        __m128i top, bottom;
        if constexpr (sizeof(T) == 1) {
            uint64_t r0 = 0, r1 = 0;
            for (int k = 0; k < 4; ++k) {
                r0 |= uint64_t(loadAs<uint16_t>(p + o[k])) << (16 * k);
                r1 |= uint64_t(loadAs<uint16_t>(p + o[k] + s)) << (16 * k);
            }
            const __m128i v = _mm_set_epi64x(int64_t(r1), int64_t(r0));
            top = _mm_unpacklo_epi8(v, _mm_setzero_si128());
            bottom = _mm_unpackhi_epi8(v, _mm_setzero_si128());
        } else {
            top = _mm_set_epi32(loadAs<int32_t>(p + o[3]), loadAs<int32_t>(p + o[2]), loadAs<int32_t>(p + o[1]),
                                loadAs<int32_t>(p + o[0]));
            bottom = _mm_set_epi32(loadAs<int32_t>(p + o[3] + s), loadAs<int32_t>(p + o[2] + s),
                                   loadAs<int32_t>(p + o[1] + s), loadAs<int32_t>(p + o[0] + s));
        }
        const __m128i low = _mm_set1_epi32(0xFFFF);
        s00 = _mm_cvtepi32_ps(_mm_and_si128(top, low));
        s10 = _mm_cvtepi32_ps(_mm_srli_epi32(top, 16));
        s01 = _mm_cvtepi32_ps(_mm_and_si128(bottom, low));
        s11 = _mm_cvtepi32_ps(_mm_srli_epi32(bottom, 16));
    }
}

// Up to four interleaved samples from p as floats (lanes past the pixel read
// the next samples or the buffer's padding and are not used).
template <class T>
inline __m128 samples4(const T* p)
{
    if constexpr (sizeof(T) == 4) {
        return _mm_loadu_ps(p);
    } else if constexpr (sizeof(T) == 1) {
        const __m128i spread = _mm_setr_epi8(0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, 3, -1, -1, -1);
        return _mm_cvtepi32_ps(_mm_shuffle_epi8(_mm_cvtsi32_si128(loadAs<int32_t>(p)), spread));
    } else {
        return _mm_cvtepi32_ps(
            _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128()));
    }
}

} // namespace

namespace {

// Two positions split as SplitPosition does: floor by truncation and a
// correction, the fraction rounded to single precision, the index clamped.
inline void split2(__m128d X, int k, __m128d origin, __m128d lo, __m128d hi, int32_t* index, float* fraction)
{
    __m128d u = _mm_sub_pd(X, _mm_set1_pd(0.5));
    if (k > 1)
        u = _mm_div_pd(u, _mm_set1_pd(double(k)));
    __m128d fl = _mm_cvtepi32_pd(_mm_cvttpd_epi32(u));
    fl = _mm_sub_pd(fl, _mm_and_pd(_mm_cmpgt_pd(fl, u), _mm_set1_pd(1.0)));
    _mm_storel_pi(reinterpret_cast<__m64*>(fraction), _mm_cvtpd_ps(_mm_sub_pd(u, fl)));
    const __m128d r = _mm_min_pd(_mm_max_pd(_mm_sub_pd(fl, origin), lo), hi);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(index), _mm_cvttpd_epi32(r));
}

} // namespace

int LinearRowPositions(const RowMapping& m, int x0, int count, SplitPositions& out)
{
    const __m128d m11 = _mm_set1_pd(m.m11), m12 = _mm_set1_pd(m.m12);
    const __m128d rowX = _mm_set1_pd(m.rowX), rowY = _mm_set1_pd(m.rowY);
    const __m128d wx = _mm_set1_pd(m.wx), wy = _mm_set1_pd(m.wy);
    const __m128d loX = _mm_set1_pd(m.loX), hiX = _mm_set1_pd(m.hiX), loY = _mm_set1_pd(m.loY), hiY = _mm_set1_pd(m.hiY);
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d x = _mm_add_pd(_mm_set_pd(double(x0 + i + 1), double(x0 + i)), _mm_set1_pd(0.5));
        split2(_mm_add_pd(_mm_mul_pd(x, m11), rowX), m.kx, wx, loX, hiX, out.ix + i, out.fx + i);
        split2(_mm_add_pd(_mm_mul_pd(x, m12), rowY), m.ky, wy, loY, hiY, out.iy + i, out.fy + i);
    }
    return i;
}

template <class T>
int BilinearInteriorRow(const SplitPositions& p, int count, const WindowView<T>& w, T* const* out)
{
    // Offsets come from one 16-bit multiply-add: y * stride + x.
    if (w.stride > 32767 || w.height > 32768)
        return 0;
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128i mul = _mm_set1_epi32(int32_t((uint32_t(w.stride) << 16) | 1u));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i ix = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.ix + i));
        const __m128i iy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.iy + i));
        const __m128 fu = _mm_loadu_ps(p.fx + i), fv = _mm_loadu_ps(p.fy + i);
        const __m128 gu = _mm_sub_ps(one, fu), gv = _mm_sub_ps(one, fv);
        const __m128 w00 = _mm_mul_ps(gu, gv), w10 = _mm_mul_ps(fu, gv), w01 = _mm_mul_ps(gu, fv),
                     w11 = _mm_mul_ps(fu, fv);
        alignas(16) int32_t o[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(o), _mm_madd_epi16(_mm_or_si128(ix, _mm_slli_epi32(iy, 16)), mul));
        for (int c = 0; c < w.channels; ++c) {
            __m128 s00, s10, s01, s11;
            gather2x2(w.planes[c], o, w.stride, s00, s10, s01, s11);
            __m128 v = _mm_mul_ps(s00, w00);
            v = _mm_add_ps(v, _mm_mul_ps(s10, w10));
            v = _mm_add_ps(v, _mm_mul_ps(s01, w01));
            v = _mm_add_ps(v, _mm_mul_ps(s11, w11));
            store4(out[c] + i, v, false);
        }
    }
    return i;
}

template <class T>
int BicubicInteriorRow(const SplitPositions& p, int count, const WindowView<T>& w, T* const* out, bool clampFloat)
{
    const int n = w.channels;
    if (n < 1 || w.stride > 32767 || w.height > 32768)
        return 0;
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128i mul = _mm_set1_epi32(int32_t((uint32_t(w.stride) << 16) | uint32_t(n)));
    const __m128i back = _mm_set1_epi32(int32_t(w.stride + n));
    const int64_t s = w.stride;
    const T* buf = w.planes[0];
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i ix = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.ix + i));
        const __m128i iy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.iy + i));
        __m128 cwv[4], rwv[4];
        cubicWeights(_mm_loadu_ps(p.fx + i), cwv);
        cubicWeights(_mm_loadu_ps(p.fy + i), rwv);
        alignas(16) float cw[4][4], rw[4][4];
        for (int t = 0; t < 4; ++t) {
            _mm_store_ps(cw[t], cwv[t]);
            _mm_store_ps(rw[t], rwv[t]);
        }
        alignas(16) int32_t o[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(o),
                        _mm_sub_epi32(_mm_madd_epi16(_mm_or_si128(ix, _mm_slli_epi32(iy, 16)), mul), back));
        for (int k = 0; k < 4; ++k) {
            const __m128 c0 = _mm_set1_ps(cw[0][k]), c1 = _mm_set1_ps(cw[1][k]), c2 = _mm_set1_ps(cw[2][k]),
                         c3 = _mm_set1_ps(cw[3][k]);
            for (int g = 0; g < n; g += 4) {
                const T* base = buf + o[k] + g;
                __m128 total = _mm_setzero_ps();
                for (int j = 0; j < 4; ++j) {
                    const T* r = base + j * s;
                    __m128 row = _mm_mul_ps(samples4(r), c0);
                    row = _mm_add_ps(row, _mm_mul_ps(samples4(r + n), c1));
                    row = _mm_add_ps(row, _mm_mul_ps(samples4(r + 2 * n), c2));
                    row = _mm_add_ps(row, _mm_mul_ps(samples4(r + 3 * n), c3));
                    const __m128 term = _mm_mul_ps(row, _mm_set1_ps(rw[j][k]));
                    total = j == 0 ? term : _mm_add_ps(total, term);
                }
                const int lanes = n - g < 4 ? n - g : 4;
                if constexpr (sizeof(T) == 4) {
                    if (clampFloat)
                        total = _mm_min_ps(_mm_max_ps(total, _mm_setzero_ps()), one);
                    alignas(16) float v[4];
                    _mm_store_ps(v, total);
                    for (int l = 0; l < lanes; ++l)
                        out[g + l][i + k] = v[l];
                } else {
                    alignas(16) int32_t v[4];
                    _mm_store_si128(reinterpret_cast<__m128i*>(v), roundedInts<T>(total));
                    for (int l = 0; l < lanes; ++l)
                        out[g + l][i + k] = T(v[l]);
                }
            }
        }
    }
    return i;
}

template <class T>
int AccumulateRow(const T* pixels, int count, int fx, BoxAccumulator<T>* sums)
{
    int x = 0;
    if constexpr (sizeof(T) == 1) {
        const __m128i ones8 = _mm_set1_epi8(1), ones16 = _mm_set1_epi16(1);
        if (fx == 2) {
            for (; x + 16 <= count; x += 16, sums += 8) {
                const __m128i p = _mm_maddubs_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x)), ones8);
                addBlockSums(sums, _mm_unpacklo_epi16(p, _mm_setzero_si128()));
                addBlockSums(sums + 4, _mm_unpackhi_epi16(p, _mm_setzero_si128()));
            }
        } else if (fx == 4) {
            for (; x + 16 <= count; x += 16, sums += 4) {
                const __m128i p = _mm_maddubs_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x)), ones8);
                addBlockSums(sums, _mm_madd_epi16(p, ones16));
            }
        } else if (fx == 8) {
            for (; x + 16 <= count; x += 16, sums += 2) {
                const __m128i p = _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x)),
                                               _mm_setzero_si128());
                auto* s = reinterpret_cast<__m128i*>(sums);
                _mm_storeu_si128(s, _mm_add_epi64(_mm_loadu_si128(s), p));
            }
        }
    } else if constexpr (sizeof(T) == 2) {
        const __m128i z = _mm_setzero_si128();
        if (fx == 2) {
            for (; x + 8 <= count; x += 8, sums += 4) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
                const __m128 lo = _mm_castsi128_ps(_mm_unpacklo_epi16(v, z)), hi = _mm_castsi128_ps(_mm_unpackhi_epi16(v, z));
                addBlockSums(sums, _mm_add_epi32(_mm_castps_si128(evenLanes(lo, hi)), _mm_castps_si128(oddLanes(lo, hi))));
            }
        } else if (fx == 4) {
            for (; x + 16 <= count; x += 16, sums += 4) {
                const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
                const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x + 8));
                addBlockSums(sums, laneSums(_mm_unpacklo_epi16(v0, z), _mm_unpackhi_epi16(v0, z),
                                            _mm_unpacklo_epi16(v1, z), _mm_unpackhi_epi16(v1, z)));
            }
        }
    } else {
        if (fx == 2) {
            for (; x + 8 <= count; x += 8, sums += 4) {
                const __m128 a = _mm_loadu_ps(pixels + x), b = _mm_loadu_ps(pixels + x + 4);
                __m128 acc = _mm_loadu_ps(sums);
                acc = _mm_add_ps(acc, evenLanes(a, b));
                acc = _mm_add_ps(acc, oddLanes(a, b));
                _mm_storeu_ps(sums, acc);
            }
        } else if (fx == 4) {
            for (; x + 16 <= count; x += 16, sums += 4) {
                __m128 r0 = _mm_loadu_ps(pixels + x), r1 = _mm_loadu_ps(pixels + x + 4);
                __m128 r2 = _mm_loadu_ps(pixels + x + 8), r3 = _mm_loadu_ps(pixels + x + 12);
                _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
                __m128 acc = _mm_loadu_ps(sums);
                acc = _mm_add_ps(acc, r0);
                acc = _mm_add_ps(acc, r1);
                acc = _mm_add_ps(acc, r2);
                acc = _mm_add_ps(acc, r3);
                _mm_storeu_ps(sums, acc);
            }
        }
    }
    return x;
}

#define LUMIDOR_SSSE3_KERNELS(T)                                                                                   \
    template int BilinearInteriorRow<T>(const SplitPositions&, int, const WindowView<T>&, T* const*);              \
    template int BicubicInteriorRow<T>(const SplitPositions&, int, const WindowView<T>&, T* const*, bool);         \
    template int AccumulateRow<T>(const T*, int, int, BoxAccumulator<T>*);
LUMIDOR_SSSE3_KERNELS(uint8_t)
LUMIDOR_SSSE3_KERNELS(uint16_t)
LUMIDOR_SSSE3_KERNELS(float)
#undef LUMIDOR_SSSE3_KERNELS

} // namespace Veltrin::Document::Detail::Ssse3
