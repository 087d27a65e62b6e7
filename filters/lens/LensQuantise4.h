#pragma once
// LensSample<T>::quantise of four floats, stored side by side, with the
// scalar operations in lanes: the same samples bit for bit.

#include "filters/lens/LensStore4.h"

#include <emmintrin.h>

namespace Veltrin::Filters {

// std::min(std::max(v, 0), hi) in lanes, NaN and signed zeros as the scalar
// form leaves them (max_ps and min_ps return their second operand when a
// comparison fails).
inline __m128 lensClamp4(__m128 v, __m128 hi) { return _mm_min_ps(hi, _mm_max_ps(_mm_setzero_ps(), v)); }

inline void lensQuantise4(unsigned char* out, __m128 v)
{
    lensStore4(out, _mm_cvttps_epi32(_mm_add_ps(lensClamp4(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f))));
}
inline void lensQuantise4(unsigned short* out, __m128 v)
{
    lensStore4(out, _mm_cvttps_epi32(_mm_add_ps(lensClamp4(v, _mm_set1_ps(65535.0f)), _mm_set1_ps(0.5f))));
}
inline void lensQuantise4(float* out, __m128 v) { _mm_storeu_ps(out, lensClamp4(v, _mm_set1_ps(1.0f))); }

} // namespace Veltrin::Filters
