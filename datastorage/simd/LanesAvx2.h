#pragma once
// Eight float lanes for the AVX2 kernels: F8 with the arithmetic that the
// formulas written over a lane type use (CompositeKernels.h), so that they
// run here with the very operations, per lane, of the four-lane kernels and
// give their bits. No fused multiply-add: the units are built without it.
//
// AVX2: include only from *_avx2.cpp units; internal linkage, as Lanes.h.

#include "datastorage/simd/SampleMath.h"
#include "datastorage/simd/SimdLevel.h"
#include "datastorage/simd/StoresAvx2.h"

#include <immintrin.h>

#ifndef __AVX2__
#error "LanesAvx2.h needs AVX2 code generation: include it only from a *_avx2.cpp unit"
#endif

namespace Veltrin::Simd {
namespace {

struct F8 {
    __m256 v;
    F8() = default;
    F8(__m256 x) : v(x) {}
    F8(float x) : v(_mm256_set1_ps(x)) {}
};

// A lane mask: all bits set where a comparison held.
struct M8 {
    __m256 v;
};

inline F8 operator+(F8 a, F8 b) { return _mm256_add_ps(a.v, b.v); }
inline F8 operator-(F8 a, F8 b) { return _mm256_sub_ps(a.v, b.v); }
inline F8 operator*(F8 a, F8 b) { return _mm256_mul_ps(a.v, b.v); }
inline F8 operator/(F8 a, F8 b) { return _mm256_div_ps(a.v, b.v); }
inline F8 operator-(F8 a) { return _mm256_xor_ps(a.v, _mm256_set1_ps(-0.0f)); }

// Ordered comparisons as the C++ operators on float (false where a lane is
// NaN), except != (unordered), as the four-lane forms.
inline M8 operator<(F8 a, F8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_LT_OS)}; }
inline M8 operator<=(F8 a, F8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_LE_OS)}; }
inline M8 operator>(F8 a, F8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_GT_OS)}; }
inline M8 operator>=(F8 a, F8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_GE_OS)}; }
inline M8 operator==(F8 a, F8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_EQ_OQ)}; }
inline M8 operator!=(F8 a, F8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_NEQ_UQ)}; }

inline M8 operator&(M8 a, M8 b) { return {_mm256_and_ps(a.v, b.v)}; }
inline M8 operator|(M8 a, M8 b) { return {_mm256_or_ps(a.v, b.v)}; }
inline M8 operator!(M8 a) { return {_mm256_xor_ps(a.v, _mm256_castsi256_ps(_mm256_set1_epi32(-1)))}; }

inline F8 select(M8 m, F8 a, F8 b) { return _mm256_blendv_ps(b.v, a.v, m.v); }
inline bool anyLane(M8 m) { return _mm256_movemask_ps(m.v) != 0; }
inline bool allLanes(M8 m) { return _mm256_movemask_ps(m.v) == 255; }

// a > b ? a : b and a < b ? a : b per lane: b on ties and NaN.
inline F8 maxOf(F8 a, F8 b) { return _mm256_max_ps(a.v, b.v); }
inline F8 minOf(F8 a, F8 b) { return _mm256_min_ps(a.v, b.v); }
inline F8 sqrtOf(F8 a) { return _mm256_sqrt_ps(a.v); }

// Eight bytes (the low half of g) as unit floats: x times K8, as the
// four-lane conversion gives them.
inline F8 bytesToUnit(__m128i g) { return F8(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(g))) * F8(K8); }

// v times 255 bounded above by 255, rounded to nearest even: eight 32-bit
// lanes, NaN as 0x80000000 (the signed packs then give 0, as below 0 does).
inline __m256i unitToByteLanes(F8 v)
{
    return _mm256_cvtps_epi32(_mm256_min_ps(_mm256_set1_ps(255.0f), _mm256_mul_ps(v.v, _mm256_set1_ps(255.0f))));
}

// Two sets of eight 32-bit lanes as 16 bytes in order, saturated to 0..255.
inline __m128i packBytes(__m256i lo, __m256i hi)
{
    // The packs work within 128-bit halves: order the 64-bit quarters first.
    const __m256i words = _mm256_permute4x64_epi64(_mm256_packs_epi32(lo, hi), 0xD8);
    return _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
}

// Two planes' 16 bytes at once, as packBytes gives each: plane a (a0, a1)
// in the low half, b (b0, b1) in the high half.
inline __m256i packBytePairs(__m256i a0, __m256i a1, __m256i b0, __m256i b1)
{
    // Words in order within each plane; the bytes come out interleaved by
    // 128-bit lane, a 32-bit permute puts each plane's four quarters together.
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(a0, a1), _mm256_packs_epi32(b0, b1));
    return _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

// Two lane masks as 16 byte masks in order (signed packs keep all ones and 0).
inline __m128i packMasks(M8 lo, M8 hi)
{
    const __m256i words =
        _mm256_permute4x64_epi64(_mm256_packs_epi32(_mm256_castps_si256(lo.v), _mm256_castps_si256(hi.v)), 0xD8);
    return _mm_packs_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
}

// The row walk of the eight-lane byte kernels, as the four-lane one: rows 64
// apart, groups of 16 while below the width; op(pointers...) reads the group
// at each input's pointer and returns the output group, which is stored
// after every read (out may be an input). Streaming stores when asked and
// every array is 16-byte aligned.
template <bool Streaming, class Op, class... In>
inline void walkBytesWith(int width, int height, uint8_t* out, const Op& op, const In*... in)
{
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width; i += 16) {
            (_mm_prefetch(reinterpret_cast<const char*>(in + i) + 256, _MM_HINT_T0), ...);
            const __m128i r = op((in + i)...);
            Avx2::store16<Streaming>(out + i, r);
        }
        out += 64;
        ((in += 64), ...);
    }
    if constexpr (Streaming)
        _mm_sfence();
}

template <class Op, class... In>
inline void walkBytes(int width, int height, uint8_t* out, const Op& op, const In*... in)
{
    if (width <= 0 || height <= 0)
        return;
    const bool aligned = ((reinterpret_cast<uintptr_t>(out) | ... | reinterpret_cast<uintptr_t>(in)) & 15u) == 0;
    if (aligned && streamingStores())
        walkBytesWith<true>(width, height, out, op, in...);
    else
        walkBytesWith<false>(width, height, out, op, in...);
}

inline __m128i loadBytes(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

} // namespace
} // namespace Veltrin::Simd
