#pragma once
// Four 32-bit integer lanes stored as samples side by side, saturated to the
// sample's range (below 0 gives 0, past the top gives the top).

#include <emmintrin.h>

#include <cstring>

namespace Veltrin::Filters {

inline void lensStore4(unsigned char* out, __m128i v)
{
    const __m128i w = _mm_packs_epi32(v, v);
    const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(w, w));
    std::memcpy(out, &packed, 4);
}

inline void lensStore4(unsigned short* out, __m128i v)
{
    // Through the signed saturation, shifted by half the range.
    const __m128i b = _mm_sub_epi32(v, _mm_set1_epi32(32768));
    const __m128i w = _mm_xor_si128(_mm_packs_epi32(b, b), _mm_set1_epi16(short(0x8000)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), w);
}

} // namespace Veltrin::Filters
