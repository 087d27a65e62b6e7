/*
 * Sums, column by column, the samples at one set of row offsets minus those at a second set, and
 * separately the samples of one plain run. Whole groups of columns go through SSE2 lanes, sixteen
 * for bytes and eight for 16-bit samples, and sumTail finishes the rest with the same arithmetic.
 * The vector loads need no alignment and stop at the last full group, so they read no column past
 * len.
 */
#include "filters/lens/LensRowDeltaSum.h"

#include <emmintrin.h>

#include <algorithm>

namespace Veltrin::Filters {

namespace {

// Columns from j on, one at a time.
template <class S>
void sumTail(const S* base, const std::ptrdiff_t* in, const std::ptrdiff_t* out, int rows, int j, int len,
             std::int32_t* delta)
{
    // Goes on where the lanes stopped: of 37 byte columns, 32 to 36 are left, and fewer than 16
    // come here whole.
    for (; j < len; ++j) {
        std::int32_t d = 0;
        for (int r = 0; r < rows; ++r)
            d += std::int32_t(base[in[r] + j]) - std::int32_t(base[out[r] + j]);
        delta[j] = d;
    }
}

// Sign-extends the low (high) four 16-bit lanes to 32 bits.
inline __m128i widenLo(__m128i v) { return _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16); }
inline __m128i widenHi(__m128i v) { return _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16); }

} // namespace

void sumLensRowDeltas(const unsigned char* base, const std::ptrdiff_t* in, const std::ptrdiff_t* out, int rows,
                      int len, std::int32_t* delta)
{
    // A row adds at most 255 in magnitude: 128 rows stay within 16 bits.
    constexpr int kRowsPer16 = 128;
    const __m128i zero = _mm_setzero_si128();
    int j = 0;
    for (; j + 16 <= len; j += 16) {
        __m128i acc[4] = {zero, zero, zero, zero};
        // 128 times 255 is 32640, which fits a signed 16-bit lane; a 129th row could reach 32895
        // and wrap. Taller kernels are therefore cut into batches, 300 rows into 128, 128 and 44,
        // each widened into acc before lo and hi restart from zero.
        for (int r0 = 0; r0 < rows; r0 += kRowsPer16) {
            const int r1 = std::min(rows, r0 + kRowsPer16);
            __m128i lo = zero, hi = zero;
            for (int r = r0; r < r1; ++r) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + in[r] + j));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + out[r] + j));
                lo = _mm_add_epi16(lo, _mm_sub_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)));
                hi = _mm_add_epi16(hi, _mm_sub_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)));
            }
            acc[0] = _mm_add_epi32(acc[0], widenLo(lo));
            acc[1] = _mm_add_epi32(acc[1], widenHi(lo));
            acc[2] = _mm_add_epi32(acc[2], widenLo(hi));
            acc[3] = _mm_add_epi32(acc[3], widenHi(hi));
        }
        for (int q = 0; q < 4; ++q)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(delta + j + 4 * q), acc[q]);
    }
    sumTail(base, in, out, rows, j, len, delta);
}

void sumLensRowDeltas(const unsigned short* base, const std::ptrdiff_t* in, const std::ptrdiff_t* out, int rows,
                      int len, std::int32_t* delta)
{
    const __m128i zero = _mm_setzero_si128();
    int j = 0;
    for (; j + 8 <= len; j += 8) {
        __m128i lo = zero, hi = zero;
        for (int r = 0; r < rows; ++r) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + in[r] + j));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + out[r] + j));
            // Two 16-bit samples can differ by 65535 either way, too much for a 16-bit lane, so
            // they are widened before the subtraction.
            lo = _mm_add_epi32(lo, _mm_sub_epi32(_mm_unpacklo_epi16(a, zero), _mm_unpacklo_epi16(b, zero)));
            hi = _mm_add_epi32(hi, _mm_sub_epi32(_mm_unpackhi_epi16(a, zero), _mm_unpackhi_epi16(b, zero)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(delta + j), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(delta + j + 4), hi);
    }
    sumTail(base, in, out, rows, j, len, delta);
}

std::uint64_t sumLensRun(const unsigned char* p, int n)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i acc = zero;
    int i = 0;
    // Against zero, the absolute differences are the bytes themselves: each half of the register
    // gets the sum of eight, at most 2040, in 64 bits.
    for (; i + 16 <= n; i += 16)
        acc = _mm_add_epi64(acc, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), zero));
    std::uint64_t sum =
        std::uint64_t(_mm_cvtsi128_si64(acc)) + std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc)));
    for (; i < n; ++i)
        sum += p[i];
    return sum;
}

std::uint64_t sumLensRun(const unsigned short* p, int n)
{
    // 65537 samples of 65535 already fill 32 bits, so longer runs need the wider total.
    std::uint64_t sum = 0;
    for (int i = 0; i < n; ++i)
        sum += p[i];
    return sum;
}

} // namespace Veltrin::Filters
