// Normal compositing of 8-bit samples in eight float lanes (CompositeAvx2.h).
#include "datastorage/simd/CompositeAvx2.h"

#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/LanesAvx2.h"

namespace Veltrin::Simd::Avx2 {

namespace {

// Eight samples (the low half of each register) uncapped: with both alphas
// in [0, 1] a lane with a result alpha above 0 has a finite quotient that
// the store saturates.
template <bool Scaled>
[[gnu::always_inline]] inline __m256i overLanes(__m128i b, __m128i ga1, __m128i gs, __m128i ga2, F8 opacity)
{
    const F8 ab = bytesToUnit(ga1);
    F8 as = bytesToUnit(ga2);
    if constexpr (Scaled)
        as = as * opacity;
    const OverTerms<F8> t = overTerms(bytesToUnit(b), ab, bytesToUnit(gs), as);
    return unitToByteLanes(t.num / t.ar);
}

template <bool Scaled>
struct OverGroups {
    F8 opacity;
    [[gnu::always_inline]] __m128i operator()(const uint8_t* x1, const uint8_t* a1, const uint8_t* x2,
                                              const uint8_t* a2) const
    {
        const __m128i ga1 = loadBytes(a1), ga2 = loadBytes(a2), b = loadBytes(x1);
        // Result alpha 0 exactly where both alphas are 0 (the opacity is
        // large enough that no scaled alpha underflows).
        const __m128i bare = _mm_cmpeq_epi8(_mm_or_si128(ga1, ga2), _mm_setzero_si128());
        const int bareLanes = _mm_movemask_epi8(bare);
        if (bareLanes == 0xFFFF)
            return b;
        const __m128i gs = loadBytes(x2);
        const __m256i lo = overLanes<Scaled>(b, ga1, gs, ga2, opacity);
        const __m256i hi = overLanes<Scaled>(_mm_srli_si128(b, 8), _mm_srli_si128(ga1, 8), _mm_srli_si128(gs, 8),
                                             _mm_srli_si128(ga2, 8), opacity);
        const __m128i v = packBytes(lo, hi);
        return bareLanes ? _mm_or_si128(_mm_and_si128(bare, b), _mm_andnot_si128(bare, v)) : v;
    }
};

struct UnionGroups {
    F8 w;
    [[gnu::always_inline]] __m128i operator()(const uint8_t* a1, const uint8_t* a2) const
    {
        const __m128i g1 = loadBytes(a1), g2 = loadBytes(a2);
        __m256i q[2];
        for (int h = 0; h < 2; ++h)
            q[h] = unitToByteLanes(alphaUnion(bytesToUnit(h ? _mm_srli_si128(g1, 8) : g1),
                                              bytesToUnit(h ? _mm_srli_si128(g2, 8) : g2) * w));
        return packBytes(q[0], q[1]);
    }
};

} // namespace

void sourceOverBytes(int width, int height, uint8_t* out, const uint8_t* x1, const uint8_t* a1, const uint8_t* x2,
                     const uint8_t* a2, float opacity)
{
    if (opacity != 1.0f)
        walkBytes(width, height, out, OverGroups<true>{F8(opacity)}, x1, a1, x2, a2);
    else
        walkBytes(width, height, out, OverGroups<false>{F8(opacity)}, x1, a1, x2, a2);
}

void alphaUnionScaledBytes(int width, int height, uint8_t* out, const uint8_t* a1, const uint8_t* a2, float o)
{
    walkBytes(width, height, out, UnionGroups{F8(o)}, a1, a2);
}

} // namespace Veltrin::Simd::Avx2
