// opaqueBytes in SSE2 (the x86-64 baseline), 16 samples a step; AVX2 at
// level 2.
#include "datastorage/simd/OpaqueBytes.h"

#include "datastorage/simd/OpaqueBytesWalk.h"
#include "datastorage/simd/SampleMath.h"
#include "datastorage/simd/SimdLevel.h"

#include <emmintrin.h>

namespace Veltrin::Simd {

namespace {

// Four colours a and b (0..255 as floats) to their rounded quotient where
// a < b. The other lanes come out anywhere in 0..65025: the caller sets them
// to 255. The divisor is never zero: where b is 0, a >= b, and max leaves
// every other divisor as it is (b K8 >= K8 for b >= 1).
template <bool KernelRounding>
__m128i opaqueQuotient4(__m128 a, __m128 b)
{
    const __m128 k8 = _mm_set1_ps(K8);
    const __m128 cb = _mm_mul_ps(a, k8), cs = _mm_max_ps(_mm_mul_ps(b, k8), k8);
    const __m128 v = _mm_mul_ps(_mm_div_ps(cb, cs), _mm_set1_ps(255.0f));
    if constexpr (KernelRounding)
        return _mm_cvtps_epi32(v);
    else
        return _mm_cvttps_epi32(_mm_add_ps(v, _mm_set1_ps(0.5f)));
}

template <OpaqueBytes Op, bool KernelRounding>
__m128i opaqueApply16(__m128i a, __m128i b)
{
    if constexpr (Op == OpaqueBytes::SaturatedSum) {
        return _mm_adds_epu8(a, b);
    } else if constexpr (Op == OpaqueBytes::SaturatedDifference) {
        return _mm_subs_epu8(a, b);
    } else if constexpr (Op == OpaqueBytes::AbsoluteDifference) {
        return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
    } else {
        const __m128i zero = _mm_setzero_si128();
        __m128i q[4];
        for (int h = 0; h < 2; ++h) {
            const __m128i a16 = h ? _mm_unpackhi_epi8(a, zero) : _mm_unpacklo_epi8(a, zero);
            const __m128i b16 = h ? _mm_unpackhi_epi8(b, zero) : _mm_unpacklo_epi8(b, zero);
            for (int k = 0; k < 2; ++k) {
                const __m128i a32 = k ? _mm_unpackhi_epi16(a16, zero) : _mm_unpacklo_epi16(a16, zero);
                const __m128i b32 = k ? _mm_unpackhi_epi16(b16, zero) : _mm_unpacklo_epi16(b16, zero);
                q[2 * h + k] = opaqueQuotient4<KernelRounding>(_mm_cvtepi32_ps(a32), _mm_cvtepi32_ps(b32));
            }
        }
        const __m128i notBelow = _mm_cmpeq_epi8(_mm_max_epu8(a, b), a);
        return _mm_or_si128(_mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3])), notBelow);
    }
}

template <OpaqueBytes Op, bool KernelRounding>
struct OpaqueStep16 {
    __m128i flip; // all ones when inverted

    [[gnu::always_inline]] void operator()(uint8_t* out, const uint8_t* x1, const uint8_t* x2) const
    {
        const __m128i a = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x1)), flip);
        const __m128i b = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x2)), flip);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_xor_si128(opaqueApply16<Op, KernelRounding>(a, b), flip));
    }
};

} // namespace

void opaqueBytes(const OpaqueRows& rows, uint8_t* out, const uint8_t* x1, const uint8_t* x2)
{
    if (level() >= 2)
        return Avx2::opaqueBytes(rows, out, x1, x2);
    const __m128i flip = rows.inverted ? _mm_set1_epi8(-1) : _mm_setzero_si128();
    byOperation(rows, [&]<OpaqueBytes Op, bool KernelRounding>() {
        walkOpaqueRows<16>(rows, out, x1, x2, OpaqueStep16<Op, KernelRounding>{flip});
    });
}

} // namespace Veltrin::Simd
