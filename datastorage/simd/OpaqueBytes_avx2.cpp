// opaqueBytes in AVX2, 32 samples a step: the operations of the SSE2 form
// per lane, so the same bits.
#include "datastorage/simd/OpaqueBytes.h"

#include "datastorage/simd/OpaqueBytesWalk.h"
#include "datastorage/simd/SampleMath.h"

#include <immintrin.h>

namespace Veltrin::Simd::Avx2 {

namespace {

// Eight colours a and b (0..255 as integers) to their rounded quotient.
template <bool KernelRounding>
__m256i quotientLanes(__m128i a8, __m128i b8)
{
    const __m256 one = _mm256_set1_ps(1.0f), k8 = _mm256_set1_ps(K8);
    const __m256 cb = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(a8)), k8);
    const __m256 cs = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(b8)), k8);
    const __m256 below = _mm256_cmp_ps(cb, cs, _CMP_LT_OQ);
    const __m256 q = _mm256_blendv_ps(one, _mm256_div_ps(cb, _mm256_blendv_ps(one, cs, below)), below);
    const __m256 v = _mm256_mul_ps(q, _mm256_set1_ps(255.0f));
    if constexpr (KernelRounding)
        return _mm256_cvtps_epi32(v);
    else
        return _mm256_cvttps_epi32(_mm256_add_ps(v, _mm256_set1_ps(0.5f)));
}

template <OpaqueBytes Op, bool KernelRounding>
__m256i apply(__m256i a, __m256i b)
{
    if constexpr (Op == OpaqueBytes::SaturatedSum) {
        return _mm256_adds_epu8(a, b);
    } else if constexpr (Op == OpaqueBytes::SaturatedDifference) {
        return _mm256_subs_epu8(a, b);
    } else if constexpr (Op == OpaqueBytes::AbsoluteDifference) {
        return _mm256_or_si256(_mm256_subs_epu8(a, b), _mm256_subs_epu8(b, a));
    } else {
        __m256i q[4];
        for (int h = 0; h < 2; ++h) {
            const __m128i ah = h ? _mm256_extracti128_si256(a, 1) : _mm256_castsi256_si128(a);
            const __m128i bh = h ? _mm256_extracti128_si256(b, 1) : _mm256_castsi256_si128(b);
            q[2 * h] = quotientLanes<KernelRounding>(ah, bh);
            q[2 * h + 1] = quotientLanes<KernelRounding>(_mm_srli_si128(ah, 8), _mm_srli_si128(bh, 8));
        }
        // The packs interleave the 128-bit halves: four-byte groups come out
        // as q0 q1 q2 q3 (low halves), then the high halves.
        const __m256i p = _mm256_packus_epi16(_mm256_packs_epi32(q[0], q[1]), _mm256_packs_epi32(q[2], q[3]));
        return _mm256_permutevar8x32_epi32(p, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
    }
}

template <OpaqueBytes Op, bool KernelRounding>
struct Step {
    __m256i flip; // all ones when inverted

    [[gnu::always_inline]] void operator()(uint8_t* out, const uint8_t* x1, const uint8_t* x2) const
    {
        const __m256i a = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(x1)), flip);
        const __m256i b = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(x2)), flip);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_xor_si256(apply<Op, KernelRounding>(a, b), flip));
    }
};

} // namespace

void opaqueBytes(const OpaqueRows& rows, uint8_t* out, const uint8_t* x1, const uint8_t* x2)
{
    const __m256i flip = rows.inverted ? _mm256_set1_epi8(-1) : _mm256_setzero_si256();
    byOperation(rows, [&]<OpaqueBytes Op, bool KernelRounding>() {
        walkOpaqueRows<32>(rows, out, x1, x2, Step<Op, KernelRounding>{flip});
    });
}

} // namespace Veltrin::Simd::Avx2
