// Compositing of whole 8-bit pixels in sixteen float lanes
// (NormalPixelsAvx512.h).
#include "datastorage/simd/NormalPixelsAvx512.h"

#include "datastorage/simd/PixelColourRules.h"
#include "datastorage/simd/SampleMath.h"

#include <immintrin.h>

// GCC 12's AVX-512 conversion intrinsics start from an undefined register,
// which its flow analysis reports as maybe uninitialised at every use.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace Veltrin::Simd {
namespace {

// Sixteen float lanes with the operations the colour rules use, each the
// very IEEE operation of the eight-lane form (LanesAvx2.h). Internal
// linkage: the rules' instantiations on it stay in this unit.
struct F16 {
    __m512 v;
    F16() = default;
    F16(__m512 x) : v(x) {}
    F16(float x) : v(_mm512_set1_ps(x)) {}
};

struct M16 {
    __mmask16 m;
};

inline F16 operator+(F16 a, F16 b) { return _mm512_add_ps(a.v, b.v); }
inline F16 operator-(F16 a, F16 b) { return _mm512_sub_ps(a.v, b.v); }
inline F16 operator*(F16 a, F16 b) { return _mm512_mul_ps(a.v, b.v); }
inline F16 operator/(F16 a, F16 b) { return _mm512_div_ps(a.v, b.v); }
inline M16 operator<(F16 a, F16 b) { return {_mm512_cmp_ps_mask(a.v, b.v, _CMP_LT_OS)}; }
inline F16 select(M16 k, F16 a, F16 b) { return _mm512_mask_blend_ps(k.m, b.v, a.v); }

// Sixteen bytes as unit floats: x times K8.
inline F16 bytesToUnit(__m128i g) { return F16(_mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(g))) * F16(K8); }

// v times 255 bounded above by 255, rounded to nearest even, saturated to
// 0..255 with NaN as 0: the eight-lane conversion and its signed packs.
inline __m128i unitToBytes(F16 v)
{
    const __m512 scaled = _mm512_min_ps(_mm512_set1_ps(255.0f), _mm512_mul_ps(v.v, _mm512_set1_ps(255.0f)));
    const __m512i i = _mm512_cvtps_epi32(scaled);
    return _mm512_cvtusepi32_epi8(_mm512_max_epi32(i, _mm512_setzero_si512()));
}

inline __m128i loadBytes(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void storeBytes(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// One walk of the rules' dispatch (PixelColourRules.h).
struct Walker {
    template <class Colour, bool Scaled, int Colours>
    static void run(const Avx2::NormalPixelsBytes& p, int count, float opacity)
    {
        const F16 o(opacity);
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
            // Result alpha 0 exactly where both alphas are 0 (see the AVX2 walk).
            const __m128i bare = _mm_cmpeq_epi8(_mm_or_si128(ga1, ga2), _mm_setzero_si128());
            const int bareLanes = _mm_movemask_epi8(bare);
            __m128i b[Colours];
            for (int c = 0; c < Colours; ++c)
                b[c] = loadBytes(x1[c] + i);
            if (bareLanes == 0xFFFF) {
                for (int c = 0; c < Colours; ++c)
                    storeBytes(out[c] + i, b[c]);
                if (outAlpha)
                    storeBytes(outAlpha + i, ga1);
                continue;
            }
            const F16 ab = bytesToUnit(ga1);
            F16 as = bytesToUnit(ga2);
            if constexpr (Scaled)
                as = as * o;
            const F16 ar = (ab + as) - ab * as;
            // Bare lanes divide by 0 here; their results are not stored.
            for (int c = 0; c < Colours; ++c) {
                const F16 n = Colour::num(bytesToUnit(b[c]), bytesToUnit(loadBytes(x2[c] + i)), ab, as);
                const __m128i v = unitToBytes(Colour::quotient(n, ar));
                storeBytes(out[c] + i, bareLanes ? _mm_blendv_epi8(v, b[c], bare) : v);
            }
            if (outAlpha)
                storeBytes(outAlpha + i, unitToBytes(ar));
        }
    }
};

} // namespace

namespace Avx512 {

void normalPixelsBytes(const Avx2::NormalPixelsBytes& p, int count, float opacity)
{
    PixelRules::walk<Walker>(p, count, opacity);
}

} // namespace Avx512
} // namespace Veltrin::Simd
