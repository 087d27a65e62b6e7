#pragma once
// LensSample<T>::quantise of four floats, stored side by side, with the
// scalar operations in lanes: the same samples bit for bit.

#include <emmintrin.h>

#include <cstring>

namespace Veltrin::Document::Filters {

// std::min(std::max(v, 0), hi) in lanes, NaN and signed zeros as the scalar
// form leaves them (max_ps and min_ps return their second operand when a
// comparison fails).
inline __m128 lensClamp4(__m128 v, __m128 hi)
{
    return _mm_min_ps(hi, _mm_max_ps(_mm_setzero_ps(), v));
}

inline void lensQuantise4(unsigned char* out, __m128 v)
{
    const __m128i i = _mm_cvttps_epi32(_mm_add_ps(lensClamp4(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    const __m128i w = _mm_packs_epi32(i, i);
    const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(w, w));
    std::memcpy(out, &packed, 4);
}
inline void lensQuantise4(unsigned short* out, __m128 v)
{
    const __m128i i = _mm_cvttps_epi32(_mm_add_ps(lensClamp4(v, _mm_set1_ps(65535.0f)), _mm_set1_ps(0.5f)));
    // 0 .. 65535 through the signed saturation.
    const __m128i b = _mm_sub_epi32(i, _mm_set1_epi32(32768));
    const __m128i w = _mm_xor_si128(_mm_packs_epi32(b, b), _mm_set1_epi16(short(0x8000)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), w);
}
inline void lensQuantise4(float* out, __m128 v)
{
    _mm_storeu_ps(out, lensClamp4(v, _mm_set1_ps(1.0f)));
}

} // namespace Veltrin::Document::Filters
