#pragma once
// The integer samples of a transform's result, four image columns at a time
// (four buffer rows), equal to LensSample<T>::truncate of each.

#include "filters/lens/LensStore4.h"

#include <emmintrin.h>

#include <cstddef>

namespace Veltrin::Filters {

// LensSample<T>::truncate(col[j][i] * scale) for four columns, stored side by
// side. The truncation to int is the scalar one (out of range and NaN give
// the lowest int, clamped to 0). 16-bit samples truncate through 64-bit
// integers, which 32-bit lanes do not hold: values at or past 2^63 (and
// below -1) are brought to -1 first, which truncates to 0 as theirs do, and
// the rest to at most 65536, which clamps to 65535 as theirs do.
inline void lensTruncate4(unsigned char* out, const double* const* col, std::size_t i, double scale)
{
    const __m128d s = _mm_set1_pd(scale);
    const __m128i lo = _mm_cvttpd_epi32(_mm_mul_pd(_mm_set_pd(col[1][i], col[0][i]), s));
    const __m128i hi = _mm_cvttpd_epi32(_mm_mul_pd(_mm_set_pd(col[3][i], col[2][i]), s));
    lensStore4(out, _mm_unpacklo_epi64(lo, hi));
}
inline __m128i lensTruncateWide(__m128d v)
{
    const __m128d minus1 = _mm_set1_pd(-1.0);
    const __m128d huge = _mm_cmpge_pd(v, _mm_set1_pd(9223372036854775808.0));
    v = _mm_max_pd(v, minus1); // NaN becomes -1
    v = _mm_or_pd(_mm_and_pd(huge, minus1), _mm_andnot_pd(huge, _mm_min_pd(v, _mm_set1_pd(65536.0))));
    return _mm_cvttpd_epi32(v);
}
inline void lensTruncate4(unsigned short* out, const double* const* col, std::size_t i, double scale)
{
    const __m128d s = _mm_set1_pd(scale);
    const __m128i lo = lensTruncateWide(_mm_mul_pd(_mm_set_pd(col[1][i], col[0][i]), s));
    const __m128i hi = lensTruncateWide(_mm_mul_pd(_mm_set_pd(col[3][i], col[2][i]), s));
    // -1 .. 65536 saturates into 0 .. 65535.
    lensStore4(out, _mm_unpacklo_epi64(lo, hi));
}

} // namespace Veltrin::Filters
