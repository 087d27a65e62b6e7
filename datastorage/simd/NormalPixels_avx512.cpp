// Compositing of whole pixels in sixteen float lanes (NormalPixelsAvx512.h).
#include "datastorage/simd/NormalPixelsAvx512.h"

#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/PixelColourRules.h"
#include "datastorage/simd/SampleMath.h"
#include "datastorage/simd/SimdLevel.h"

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

// The lane layer of the 16-bit and float walk (PixelRules::wideWalk):
// sixteen lanes, each step the operation of the four-lane kernels.
struct Lanes {
    using V = F16;
    static constexpr int width = 16;

    static __m512i wordsOf(const uint16_t* p)
    {
        return _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    }
    template <int T>
    static F16 unit(const Sample<T>* p)
    {
        if constexpr (T == -2)
            return F16(_mm512_cvtepi32_ps(wordsOf(p))) * F16(K16);
        else
            return F16(_mm512_loadu_ps(p));
    }
    static M16 zero(F16 v) { return {_mm512_cmp_ps_mask(v.v, _mm512_setzero_ps(), _CMP_EQ_OQ)}; }
    static bool all(M16 m) { return m.m == 0xFFFF; }

    // v times 65535 rounded to nearest even, saturated, NaN as 0 (toIntLanes).
    static __m512i wordLanes(F16 v)
    {
        const __m512 s = _mm512_mul_ps(v.v, _mm512_set1_ps(65535.0f));
        return _mm512_cvtps_epi32(_mm512_min_ps(_mm512_max_ps(s, _mm512_setzero_ps()), _mm512_set1_ps(65535.0f)));
    }
    static void storeWords(uint16_t* out, __m512i i)
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm512_cvtepi32_epi16(i));
    }

    template <int T>
    static void copy(Sample<T>* out, const Sample<T>* x1)
    {
        if constexpr (T == -2)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(x1)));
        else
            _mm512_storeu_ps(out, _mm512_loadu_ps(x1));
    }
    template <int T>
    static void store(Sample<T>* out, F16 v)
    {
        if constexpr (T == -2)
            storeWords(out, wordLanes(v));
        else
            _mm512_storeu_ps(out, v.v);
    }
    template <int T>
    static void storeOver(Sample<T>* out, F16 v, M16 bare, const Sample<T>* x1)
    {
        if constexpr (T == -2)
            storeWords(out, _mm512_mask_blend_epi32(bare.m, wordLanes(v), wordsOf(x1)));
        else
            _mm512_storeu_ps(out, _mm512_mask_blend_ps(bare.m, v.v, _mm512_loadu_ps(x1)));
    }
};

// One walk of the rules' dispatch (PixelColourRules.h): 16-bit and float
// planes only (normalPixels hands 8-bit ones to the eight-lane walk).
struct Walker {
    template <int T, class Colour, bool Scaled, int Colours>
    static void run(const Avx2::NormalPixels& p, int count, float opacity)
    {
        PixelRules::wideWalk<Lanes, T, Colour, Scaled, Colours>(p, count, opacity);
    }
};

// One plane's source-over, group for group the eight-lane walk's
// (CompositeKernels8_avx2.cpp): rows 64 apart, 16 samples a group; a group
// whose alphas are all 0 passes x1 without reading x2; the result is stored
// after every read, so out may be an input.
template <bool Streaming, bool Scaled>
void overPlane(int width, int height, uint8_t* out, const uint8_t* x1, const uint8_t* a1, const uint8_t* x2,
               const uint8_t* a2, float opacity)
{
    const F16 o(opacity);
    for (int y = 0; y < height; ++y, out += 64, x1 += 64, a1 += 64, x2 += 64, a2 += 64)
        for (int i = 0; i < width; i += 16) {
            for (const uint8_t* in : {x1, a1, x2, a2})
                _mm_prefetch(reinterpret_cast<const char*>(in + i) + 256, _MM_HINT_T0);
            const __m128i ga1 = loadBytes(a1 + i), ga2 = loadBytes(a2 + i), b = loadBytes(x1 + i);
            const __m128i bare = _mm_cmpeq_epi8(_mm_or_si128(ga1, ga2), _mm_setzero_si128());
            const int bareLanes = _mm_movemask_epi8(bare);
            __m128i r = b;
            if (bareLanes != 0xFFFF) {
                const F16 ab = bytesToUnit(ga1);
                F16 as = bytesToUnit(ga2);
                if constexpr (Scaled)
                    as = as * o;
                const OverTerms<F16> t = overTerms(bytesToUnit(b), ab, bytesToUnit(loadBytes(x2 + i)), as);
                const __m128i v = unitToBytes(t.num / t.ar);
                r = bareLanes ? _mm_blendv_epi8(v, b, bare) : v;
            }
            if constexpr (Streaming)
                _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), r);
            else
                storeBytes(out + i, r);
        }
    if constexpr (Streaming)
        _mm_sfence();
}

template <bool Scaled>
void overPlaneStored(int width, int height, uint8_t* out, const uint8_t* x1, const uint8_t* a1, const uint8_t* x2,
                     const uint8_t* a2, float opacity)
{
    const bool aligned =
        ((reinterpret_cast<uintptr_t>(out) | reinterpret_cast<uintptr_t>(x1) | reinterpret_cast<uintptr_t>(a1) |
          reinterpret_cast<uintptr_t>(x2) | reinterpret_cast<uintptr_t>(a2)) &
         15u) == 0;
    if (aligned && streamingStores())
        overPlane<true, Scaled>(width, height, out, x1, a1, x2, a2, opacity);
    else
        overPlane<false, Scaled>(width, height, out, x1, a1, x2, a2, opacity);
}

} // namespace

namespace Avx512 {

void normalPixels(const Avx2::NormalPixels& p, int count, float opacity)
{
    switch (p.type) {
    // The eight-lane walk's one division a pixel, with its tie check,
    // measured faster on 8-bit planes than sixteen lanes dividing once per
    // colour; the wider samples gain from the wider lanes.
    case -1: return Avx2::normalPixels(p, count, opacity);
    case -2: return PixelRules::walkMode<Walker, -2>(p, count, opacity);
    case -3: return PixelRules::walkMode<Walker, -3>(p, count, opacity);
    default: return;
    }
}

void sourceOverBytes(int width, int height, uint8_t* out, const uint8_t* x1, const uint8_t* a1, const uint8_t* x2,
                     const uint8_t* a2, float opacity)
{
    if (width <= 0 || height <= 0)
        return;
    if (opacity != 1.0f)
        overPlaneStored<true>(width, height, out, x1, a1, x2, a2, opacity);
    else
        overPlaneStored<false>(width, height, out, x1, a1, x2, a2, opacity);
}

} // namespace Avx512
} // namespace Veltrin::Simd
