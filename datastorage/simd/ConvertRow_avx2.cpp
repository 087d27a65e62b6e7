// 8-bit <-> float row converters in eight float lanes (ConvertRowAvx2.h).
#include "datastorage/simd/ConvertRowAvx2.h"

#include "datastorage/simd/ConvertRow.h"
#include "datastorage/simd/StoresAvx2.h"

#include <immintrin.h>

#ifndef __AVX2__
#error "ConvertRow_avx2.cpp needs AVX2 code generation"
#endif

namespace Veltrin::Simd::Avx2 {

namespace {

// truncate(clamp(x * max + 0.5, 0, max)), NaN to 0: the scalar rule exactly
// (a multiply, then an add: the unit is built without fused multiply-add).
inline __m256i saturateScaled(__m256 x, __m256 max)
{
    __m256 t = _mm256_add_ps(_mm256_mul_ps(x, max), _mm256_set1_ps(0.5f));
    t = _mm256_max_ps(t, _mm256_setzero_ps()); // a NaN in t yields the second operand, 0
    t = _mm256_min_ps(t, max);
    return _mm256_cvttps_epi32(t);
}

inline __m256 unitOf(__m128i eightBytes, __m256 k)
{
    return _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(eightBytes)), k);
}

// Streaming stores (StoresAvx2.h) are for runs far larger than the caches,
// whose output leaves them anyway.
template <bool Streaming>
int convertU8ToF(int count, void* dst, const void* src)
{
    const int n = count > 0 ? count & ~15 : 0;
    auto* d = static_cast<float*>(dst);
    auto* s = static_cast<const uint8_t*>(src);
    const __m256 k = _mm256_set1_ps(Scalar::kInv255f);
    for (int i = 0; i < n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m256 lo = unitOf(v, k), hi = unitOf(_mm_unpackhi_epi64(v, v), k);
        store32<Streaming>(d + i, lo);
        store32<Streaming>(d + i + 8, hi);
    }
    return n;
}

} // namespace

int convertRowU8ToF(int count, void* dst, const void* src) { return convertU8ToF<false>(count, dst, src); }

int convertRowU8ToFStreaming(int count, void* dst, const void* src) { return convertU8ToF<true>(count, dst, src); }

namespace {

template <bool Streaming>
int convertFToU8(int count, void* dst, const void* src)
{
    const int n = count > 0 ? count & ~15 : 0;
    auto* d = static_cast<uint8_t*>(dst);
    auto* s = static_cast<const float*>(src);
    const __m256 max = _mm256_set1_ps(255.0f);
    int i = 0;
    // The packs work within 128-bit halves: 32-bit groups of four bytes come
    // out as q0 q1 q2 q3 (low halves), then the high halves; one permute
    // puts them in order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    for (; i + 32 <= n; i += 32) {
        const __m256i q0 = saturateScaled(_mm256_loadu_ps(s + i), max);
        const __m256i q1 = saturateScaled(_mm256_loadu_ps(s + i + 8), max);
        const __m256i q2 = saturateScaled(_mm256_loadu_ps(s + i + 16), max);
        const __m256i q3 = saturateScaled(_mm256_loadu_ps(s + i + 24), max);
        const __m256i b = _mm256_packus_epi16(_mm256_packs_epi32(q0, q1), _mm256_packs_epi32(q2, q3));
        store32<Streaming>(d + i, _mm256_permutevar8x32_epi32(b, order));
    }
    if (i < n) {
        const __m256i q0 = saturateScaled(_mm256_loadu_ps(s + i), max);
        const __m256i q1 = saturateScaled(_mm256_loadu_ps(s + i + 8), max);
        // Within each half: q0's four, q1's four (as 16-bit), then bytes.
        const __m256i w = _mm256_permute4x64_epi64(_mm256_packs_epi32(q0, q1), 0xD8);
        const __m128i b = _mm_packus_epi16(_mm256_castsi256_si128(w), _mm256_extracti128_si256(w, 1));
        store16<Streaming>(d + i, b);
    }
    return n;
}

} // namespace

int convertRowFToU8(int count, void* dst, const void* src) { return convertFToU8<false>(count, dst, src); }

int convertRowFToU8Streaming(int count, void* dst, const void* src) { return convertFToU8<true>(count, dst, src); }

} // namespace Veltrin::Simd::Avx2
