// Compositing of whole 8-bit pixels in eight float lanes
// (NormalPixelsAvx2.h).
#include "datastorage/simd/NormalPixelsAvx2.h"

#include "datastorage/simd/PixelColourRules.h"
#include "datastorage/simd/LanesAvx2.h"

namespace Veltrin::Simd::Avx2 {

namespace {

// The caller brings the arrays into the cache (whole tiles, ahead of time).
// One walk of the rules' dispatch (PixelColourRules.h).
struct Walker {
    template <class Colour, bool Scaled, int Colours>
    static void run(const NormalPixelsBytes& p, int count, float opacity)
    {
        const F8 o(opacity);
        uint8_t* out[Colours];
        const uint8_t *x1[Colours], *x2[Colours];
        for (int c = 0; c < Colours; ++c) {
            out[c] = p.out[c];
            x1[c] = p.x1[c];
            x2[c] = p.x2[c];
        }
        const uint8_t *a1 = p.a1, *a2 = p.a2;
        uint8_t* outAlpha = p.outAlpha;
        for (int i = 0; i < count; i += 16) {
            const __m128i ga1 = loadBytes(a1 + i), ga2 = loadBytes(a2 + i);
            // Result alpha 0 exactly where both alphas are 0: a2 times an
            // opacity of at least 1e-30 stays above 0 (see sourceOverBytes).
            const __m128i bare = _mm_cmpeq_epi8(_mm_or_si128(ga1, ga2), _mm_setzero_si128());
            const int bareLanes = _mm_movemask_epi8(bare);
            __m128i b[Colours];
            for (int c = 0; c < Colours; ++c)
                b[c] = loadBytes(x1[c] + i);
            if (bareLanes == 0xFFFF) {
                // Both alphas 0: colours pass through, the union is 0 (= a1).
                for (int c = 0; c < Colours; ++c)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out[c] + i), b[c]);
                if (outAlpha)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(outAlpha + i), ga1);
                continue;
            }
            __m128i gs[Colours];
            for (int c = 0; c < Colours; ++c)
                gs[c] = loadBytes(x2[c] + i);
            __m256i q[Colours][2], ra[2];
            for (int h = 0; h < 2; ++h) {
                const F8 ab = bytesToUnit(h ? _mm_srli_si128(ga1, 8) : ga1);
                F8 as = bytesToUnit(h ? _mm_srli_si128(ga2, 8) : ga2);
                if constexpr (Scaled)
                    as = as * o;
                const F8 ar = (ab + as) - ab * as;
                // Bare lanes divide by 0 here; their results are not stored.
                for (int c = 0; c < Colours; ++c) {
                    const F8 n = Colour::num(bytesToUnit(h ? _mm_srli_si128(b[c], 8) : b[c]),
                                             bytesToUnit(h ? _mm_srli_si128(gs[c], 8) : gs[c]), ab, as);
                    q[c][h] = unitToByteLanes(Colour::quotient(n, ar));
                }
                ra[h] = unitToByteLanes(ar);
            }
            for (int c = 0; c < Colours; ++c) {
                const __m128i v = packBytes(q[c][0], q[c][1]);
                const __m128i r = bareLanes ? _mm_or_si128(_mm_and_si128(bare, b[c]), _mm_andnot_si128(bare, v)) : v;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out[c] + i), r);
            }
            if (outAlpha)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(outAlpha + i), packBytes(ra[0], ra[1]));
        }
    }
};

} // namespace

void normalPixelsBytes(const NormalPixelsBytes& p, int count, float opacity)
{
    PixelRules::walk<Walker>(p, count, opacity);
}

} // namespace Veltrin::Simd::Avx2
