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
    // Instantiated with Scaled false, the lane keeps the converted alpha without a multiply, which
    // suits an opacity of exactly 1.
    if constexpr (Scaled)
        as = as * opacity;
    const OverTerms<F8> t = overTerms(bytesToUnit(b), ab, bytesToUnit(gs), as);
    // A lane whose alphas are both 0 computes 0 / 0 here. Its value is meaningless, and OverGroups
    // must replace it with the backdrop byte.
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
        // All sixteen mask bits set means that no sample has coverage, so the backdrop goes out
        // unchanged, before x2 is touched.
        if (bareLanes == 0xFFFF)
            return b;
        const __m128i gs = loadBytes(x2);
        const __m256i lo = overLanes<Scaled>(b, ga1, gs, ga2, opacity);
        // overLanes converts just the low eight bytes, so the upper eight samples are shifted down
        // for the second call.
        const __m256i hi = overLanes<Scaled>(_mm_srli_si128(b, 8), _mm_srli_si128(ga1, 8), _mm_srli_si128(gs, 8),
                                             _mm_srli_si128(ga2, 8), opacity);
        const __m128i v = packBytes(lo, hi);
        // Bare bytes are 0xFF in the mask and take the backdrop; the others are 0 and take the
        // quotient. With no bare lane the merge is skipped.
        return bareLanes ? _mm_or_si128(_mm_and_si128(bare, b), _mm_andnot_si128(bare, v)) : v;
    }
};

// The union x + y - x y of a1 and the scaled a2 needs no division, so unlike OverGroups it has no
// special case for lanes with zero alpha.
struct UnionGroups {
    F8 w;
    [[gnu::always_inline]] __m128i operator()(const uint8_t* a1, const uint8_t* a2) const
    {
        const __m128i g1 = loadBytes(a1), g2 = loadBytes(a2);
        __m256i q[2];
        // h = 0 takes the low eight samples and h = 1 the high eight; packBytes needs them in that
        // order.
        for (int h = 0; h < 2; ++h)
            q[h] = unitToByteLanes(alphaUnion(bytesToUnit(h ? _mm_srli_si128(g1, 8) : g1),
                                              bytesToUnit(h ? _mm_srli_si128(g2, 8) : g2) * w));
        return packBytes(q[0], q[1]);
    }
};

// Sixteen bytes as 16-bit lanes.
[[gnu::always_inline]] inline __m256i words(const uint8_t* p) { return _mm256_cvtepu8_epi16(loadBytes(p)); }

// ((255 - t) a + t b + 127) / 255 in 16-bit lanes holding bytes: the sum
// stays below 2^16, and (s * 0x8081) >> 23 is s / 255 for every 16-bit s.
[[gnu::always_inline]] inline __m128i lerpWords(__m256i a, __m256i b, __m256i t)
{
    // Flipping just the low byte gives 255 - t and keeps the high byte 0; flipping all 16 bits
    // would spoil the products.
    const __m256i u = _mm256_xor_si256(t, _mm256_set1_epi16(0x00FF));
    // The weights add up to 255, so the sum is at most 255 * 255 + 127 = 65152 and the low halves
    // of the products suffice. With a = 10, b = 20, t = 128 it is 1270 + 2560 + 127 = 3957.
    const __m256i s = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(u, a), _mm256_mullo_epi16(t, b)),
                                       _mm256_set1_epi16(127));
    // The high half of the product is a shift by 16, and 7 more make 23: 3957 gives 1986, then 15.
    // The multiply must be unsigned, since 0x8081 is negative as a short.
    const __m256i q = _mm256_srli_epi16(_mm256_mulhi_epu16(s, _mm256_set1_epi16(short(0x8081))), 7);
    // The halves are split before packing because a 256-bit pack works within each 128-bit half
    // and would leave the bytes out of order.
    return _mm_packus_epi16(_mm256_castsi256_si128(q), _mm256_extracti128_si256(q, 1));
}

// (w m + 127) / 255 in 16-bit lanes.
[[gnu::always_inline]] inline __m256i scaledWords(__m256i m, __m256i w)
{
    // The result stays in 0..255, as lerpWords requires of its t: m = 200 with w = 128 gives 25727
    // / 255 = 100, and w = 255 returns m itself.
    const __m256i s = _mm256_add_epi16(_mm256_mullo_epi16(m, w), _mm256_set1_epi16(127));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(s, _mm256_set1_epi16(short(0x8081))), 7);
}

} // namespace

void lerpByMaskBytes(int width, int height, uint8_t* out, const uint8_t* x1, const uint8_t* x2, const uint8_t* m)
{
    walkBytes(
        width, height, out,
        [](const uint8_t* a, const uint8_t* b, const uint8_t* t) { return lerpWords(words(a), words(b), words(t)); },
        x1, x2, m);
}

void lerpByScaledMaskBytes(int width, int height, uint8_t w, uint8_t* out, const uint8_t* x1, const uint8_t* x2,
                           const uint8_t* m)
{
    const __m256i wv = _mm256_set1_epi16(w);
    walkBytes(
        width, height, out,
        [wv](const uint8_t* a, const uint8_t* b, const uint8_t* t) {
            // The scaled mask is rounded to an integer before the lerp rounds again. Merging the
            // two divisions would change some results.
            return lerpWords(words(a), words(b), scaledWords(words(t), wv));
        },
        x1, x2, m);
}

void lerpByConstantBytes(int width, int height, uint8_t t, uint8_t* out, const uint8_t* x1, const uint8_t* x2)
{
    const __m256i tv = _mm256_set1_epi16(t);
    walkBytes(
        width, height, out, [tv](const uint8_t* a, const uint8_t* b) { return lerpWords(words(a), words(b), tv); },
        x1, x2);
}

void sourceOverBytes(int width, int height, uint8_t* out, const uint8_t* x1, const uint8_t* a1, const uint8_t* x2,
                     const uint8_t* a2, float opacity)
{
    // The choice is made once per call, outside the walk, so no group tests the opacity.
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
