// opaqueBytes in AVX2, 32 samples a step: the operations of the SSE2 form
// per lane, so the same bits.
#include "datastorage/simd/OpaqueBytes.h"

#include "datastorage/simd/OpaqueBytesWalk.h"
#include "datastorage/simd/SampleMath.h"
#include "datastorage/simd/TileRunWalk.h"

#include <immintrin.h>

namespace Veltrin::Simd::Avx2 {

namespace {

// The quotient of the eight colours at x1 over those at x2 (bytes,
// complemented when inverted), rounded, where x1 < x2. The other lanes come out
// anywhere in 0..65025: the caller sets them to 255. The divisor is never
// zero: where x2 is 0, x1 >= x2, and max leaves every other divisor as it is
// (b K8 >= K8 for b >= 1).
template <bool KernelRounding, bool Inverted>
[[gnu::always_inline]] inline __m256i quotientLanes(const uint8_t* x1, const uint8_t* x2)
{
    const __m256 k8 = _mm256_set1_ps(K8);
    auto colour = [&](const uint8_t* p) {
        __m256i v = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
        if constexpr (Inverted)
            v = _mm256_xor_si256(v, _mm256_set1_epi32(0xFF));
        return _mm256_mul_ps(_mm256_cvtepi32_ps(v), k8);
    };
    const __m256 cb = colour(x1), cs = _mm256_max_ps(colour(x2), k8);
    const __m256 v = _mm256_mul_ps(_mm256_div_ps(cb, cs), _mm256_set1_ps(255.0f));
    if constexpr (KernelRounding)
        return _mm256_cvtps_epi32(v);
    else
        return _mm256_cvttps_epi32(_mm256_add_ps(v, _mm256_set1_ps(0.5f)));
}

// Thirty-two quotients: the eight-lane groups straight from memory (no
// shuffles to split the bytes), full scale where a >= b (a and b the
// complemented bytes at x1 and x2). Inlined and unrolled: GCC otherwise left
// a call per step that looped over the groups through the stack, and the
// run walk measured 5 % slower.
template <bool KernelRounding, bool Inverted>
[[gnu::always_inline]] inline __m256i quotients(const uint8_t* x1, const uint8_t* x2, __m256i a, __m256i b)
{
    __m256i q[4];
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k)
        q[k] = quotientLanes<KernelRounding, Inverted>(x1 + 8 * k, x2 + 8 * k);
    // The packs interleave the 128-bit halves: four-byte groups come out
    // as q0 q1 q2 q3 (low halves), then the high halves.
    const __m256i p = _mm256_packus_epi16(_mm256_packs_epi32(q[0], q[1]), _mm256_packs_epi32(q[2], q[3]));
    const __m256i notBelow = _mm256_cmpeq_epi8(_mm256_max_epu8(a, b), a);
    return _mm256_or_si256(_mm256_permutevar8x32_epi32(p, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)), notBelow);
}

template <OpaqueBytes Op>
__m256i apply(__m256i a, __m256i b)
{
    if constexpr (Op == OpaqueBytes::SaturatedSum)
        return _mm256_adds_epu8(a, b);
    else if constexpr (Op == OpaqueBytes::SaturatedDifference)
        return _mm256_subs_epu8(a, b);
    else
        return _mm256_or_si256(_mm256_subs_epu8(a, b), _mm256_subs_epu8(b, a));
}

// Inverted is a constant: the quotient's complements are taken per 32-bit
// lane, where a runtime flip cost eight more operations a step.
template <OpaqueBytes Op, bool KernelRounding, bool Inverted>
struct Step {
    [[gnu::always_inline]] static __m256i flipped(__m256i v)
    {
        if constexpr (Inverted)
            return _mm256_xor_si256(v, _mm256_set1_epi32(-1));
        else
            return v;
    }

    [[gnu::always_inline]] __m256i value(const uint8_t* x1, const uint8_t* x2) const
    {
        const __m256i a = flipped(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(x1)));
        const __m256i b = flipped(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(x2)));
        if constexpr (Op == OpaqueBytes::Quotient)
            return flipped(quotients<KernelRounding, Inverted>(x1, x2, a, b));
        else
            return flipped(apply<Op>(a, b));
    }

    [[gnu::always_inline]] void operator()(uint8_t* out, const uint8_t* x1, const uint8_t* x2) const
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), value(x1, x2));
    }
};

} // namespace

void opaqueBytes(const OpaqueRows& rows, uint8_t* out, const uint8_t* x1, const uint8_t* x2)
{
    byOperation(rows, [&]<OpaqueBytes Op, bool KernelRounding>() {
        if (rows.inverted)
            walkOpaqueRows<32>(rows, out, x1, x2, Step<Op, KernelRounding, true>{});
        else
            walkOpaqueRows<32>(rows, out, x1, x2, Step<Op, KernelRounding, false>{});
    });
}

void opaqueTiles(const OpaqueRows& rows, const DataStorage::TileBlock* blocks, int count)
{
    byOperation(rows, [&]<OpaqueBytes Op, bool KernelRounding>() {
        // The quotients are bound by their arithmetic: with streaming stores
        // they measured a few per cent slower.
        auto run = [&](auto step) {
            walkTileRun<4, 0, 2>(
                blocks, count,
                [step](const char* x1, const char* x2) {
                    return step.value(reinterpret_cast<const uint8_t*>(x1), reinterpret_cast<const uint8_t*>(x2));
                },
                Op != OpaqueBytes::Quotient);
        };
        if (rows.inverted)
            run(Step<Op, KernelRounding, true>{});
        else
            run(Step<Op, KernelRounding, false>{});
    });
}

} // namespace Veltrin::Simd::Avx2
