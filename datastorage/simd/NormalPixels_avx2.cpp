// Compositing of whole pixels in eight float lanes (NormalPixelsAvx2.h).
#include "datastorage/simd/NormalPixelsAvx2.h"

#include "datastorage/simd/PixelColourRules.h"
#include "datastorage/simd/LanesAvx2.h"

namespace Veltrin::Simd::Avx2 {

namespace {

// The lane layer of the 16-bit and float walk (PixelRules::wideWalk): eight
// lanes, each step the operation of the four-lane kernels.
struct Lanes {
    using V = F8;
    static constexpr int width = 8;

    template <int T>
    static F8 unit(const Sample<T>* p)
    {
        if constexpr (T == -2)
            return F8(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(loadBytes(reinterpret_cast<const uint8_t*>(p))))) *
                   F8(K16);
        else
            return F8(_mm256_loadu_ps(p));
    }
    static M8 zero(F8 v) { return v == F8(0.0f); }
    static bool all(M8 m) { return allLanes(m); }

    // Eight 16-bit samples from 32-bit lanes in range.
    static void storeWords(uint16_t* out, __m256i i)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_packus_epi32(_mm256_castsi256_si128(i), _mm256_extracti128_si256(i, 1)));
    }
    // v times 65535 rounded to nearest even, saturated, NaN as 0 (toIntLanes).
    static __m256i wordLanes(F8 v)
    {
        const __m256 s = _mm256_mul_ps(v.v, _mm256_set1_ps(65535.0f));
        return _mm256_cvtps_epi32(_mm256_min_ps(_mm256_max_ps(s, _mm256_setzero_ps()), _mm256_set1_ps(65535.0f)));
    }

    template <int T>
    static void copy(Sample<T>* out, const Sample<T>* x1)
    {
        if constexpr (T == -2)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_loadu_si128(reinterpret_cast<const __m128i*>(x1)));
        else
            _mm256_storeu_ps(out, _mm256_loadu_ps(x1));
    }
    template <int T>
    static void store(Sample<T>* out, F8 v)
    {
        if constexpr (T == -2)
            storeWords(out, wordLanes(v));
        else
            _mm256_storeu_ps(out, v.v);
    }
    template <int T>
    static void storeOver(Sample<T>* out, F8 v, M8 bare, const Sample<T>* x1)
    {
        if constexpr (T == -2) {
            const __m256i b = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x1)));
            storeWords(out, _mm256_castps_si256(
                                _mm256_blendv_ps(_mm256_castsi256_ps(wordLanes(v)), _mm256_castsi256_ps(b), bare.v)));
        } else {
            _mm256_storeu_ps(out, _mm256_blendv_ps(v.v, _mm256_loadu_ps(x1), bare.v));
        }
    }
};

// Eight bytes at p as unit floats (bytesToUnit).
inline F8 unitAt(const uint8_t* p)
{
    return F8(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))))) *
           F8(K8);
}

// One walk of the rules' dispatch (PixelColourRules.h).
struct Walker {
    template <int T, class Colour, bool Scaled, int Colours>
    static void run(const NormalPixels& p, int count, float opacity)
    {
        if constexpr (T == -1)
            bytes<Colour, Scaled, Colours>(p, count, opacity);
        else
            PixelRules::wideWalk<Lanes, T, Colour, Scaled, Colours>(p, count, opacity);
    }

    template <class Colour, bool Scaled, int Colours>
    static void bytes(const NormalPixels& p, int count, float opacity)
    {
        const F8 o(opacity);
        uint8_t* out[Colours];
        const uint8_t *x1[Colours], *x2[Colours];
        for (int c = 0; c < Colours; ++c) {
            out[c] = static_cast<uint8_t*>(p.out[c]);
            x1[c] = static_cast<const uint8_t*>(p.x1[c]);
            x2[c] = static_cast<const uint8_t*>(p.x2[c]);
        }
        const uint8_t *a1 = static_cast<const uint8_t*>(p.a1), *a2 = static_cast<const uint8_t*>(p.a2);
        uint8_t* outAlpha = static_cast<uint8_t*>(p.outAlpha);
        for (int i = 0; i < count; i += 16) {
            PixelRules::fetchAhead(p, i);
            const __m128i ga1 = loadBytes(a1 + i), ga2 = loadBytes(a2 + i);
            // Result alpha 0 exactly where both alphas are 0: a2 times an
            // opacity of at least 1e-30 stays above 0 (see sourceOverBytes).
            const __m128i bare = _mm_cmpeq_epi8(_mm_or_si128(ga1, ga2), _mm_setzero_si128());
            const int bareLanes = _mm_movemask_epi8(bare);
            // No source in any lane (a2 times the opacity is 0, bare lanes
            // included): the backdrop and its alpha pass, as every rule's
            // quotient (cb ab) / ab gives them back after rounding.
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(ga2, _mm_setzero_si128())) == 0xFFFF) {
                for (int c = 0; c < Colours; ++c)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out[c] + i), loadBytes(x1[c] + i));
                if (outAlpha)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(outAlpha + i), ga1);
                continue;
            }
            // An opaque source at full opacity covers the backdrop where the
            // rule says so: the result is x2 with a full alpha.
            if constexpr (!Scaled && Colour::coversWhereOpaque) {
                if (_mm_movemask_epi8(_mm_cmpeq_epi8(ga2, _mm_set1_epi8(-1))) == 0xFFFF) {
                    for (int c = 0; c < Colours; ++c)
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(out[c] + i), loadBytes(x2[c] + i));
                    if (outAlpha)
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(outAlpha + i), ga2);
                    continue;
                }
            }
            // Each half: each colour's quotient as the kernels divide it,
            // times 255, capped by the packs (PixelColourRules.h).
            __m256i q[Colours][2], ra[2];
#pragma GCC unroll 2
            for (int h = 0; h < 2; ++h) {
                const F8 ab = unitAt(a1 + i + 8 * h);
                F8 as = unitAt(a2 + i + 8 * h);
                if constexpr (Scaled)
                    as = as * o;
                const F8 ar = (ab + as) - ab * as;
#pragma GCC unroll 4
                for (int c = 0; c < Colours; ++c) {
                    const F8 n = Colour::num(unitAt(x1[c] + i + 8 * h), unitAt(x2[c] + i + 8 * h), ab, as);
                    q[c][h] = _mm256_cvtps_epi32(_mm256_mul_ps(_mm256_div_ps(n.v, ar.v), _mm256_set1_ps(255.0f)));
                }
                ra[h] = unitToByteLanes(ar);
            }
            // Bare lanes divide 0 by 0 here; their results are not stored.
            // The planes two at a time: colours, then the alpha.
            auto store = [&](int c, __m128i v) {
                if (bareLanes)
                    v = _mm_blendv_epi8(v, loadBytes(x1[c] + i), bare);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out[c] + i), v);
            };
#pragma GCC unroll 2
            for (int c = 0; c + 1 < Colours; c += 2) {
                const __m256i v = packBytePairs(q[c][0], q[c][1], q[c + 1][0], q[c + 1][1]);
                store(c, _mm256_castsi256_si128(v));
                store(c + 1, _mm256_extracti128_si256(v, 1));
            }
            auto storeAlpha = [&](__m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(outAlpha + i), v); };
            constexpr int last = Colours - 1;
            if (Colours % 2 && outAlpha) {
                const __m256i v = packBytePairs(q[last][0], q[last][1], ra[0], ra[1]);
                store(last, _mm256_castsi256_si128(v));
                storeAlpha(_mm256_extracti128_si256(v, 1));
            } else {
                if (Colours % 2)
                    store(last, packBytes(q[last][0], q[last][1]));
                if (outAlpha)
                    storeAlpha(packBytes(ra[0], ra[1]));
            }
        }
    }
};

} // namespace

void normalPixels(const NormalPixels& p, int count, float opacity) { PixelRules::walk<Walker>(p, count, opacity); }

} // namespace Veltrin::Simd::Avx2
