// Normal compositing of 8-bit samples in eight float lanes (CompositeAvx2.h).
#include "datastorage/simd/CompositeAvx2.h"

#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/LanesAvx2.h"
#include "datastorage/simd/SimdLevel.h"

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

template <bool Scaled, bool Streaming>
void walk(int width, int height, uint8_t* out, const uint8_t* x1, const uint8_t* a1, const uint8_t* x2,
          const uint8_t* a2, float opacity)
{
    const F8 o(opacity);
    auto at = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width; i += 16) {
            for (const uint8_t* p : {x1, a1, x2, a2})
                _mm_prefetch(reinterpret_cast<const char*>(p + i) + 256, _MM_HINT_T0);
            const __m128i ga1 = at(a1 + i), ga2 = at(a2 + i), b = at(x1 + i);
            // Result alpha 0 exactly where both alphas are 0 (the opacity is
            // large enough that no scaled alpha underflows).
            const __m128i bare = _mm_cmpeq_epi8(_mm_or_si128(ga1, ga2), _mm_setzero_si128());
            const int bareLanes = _mm_movemask_epi8(bare);
            __m128i r = b;
            if (bareLanes != 0xFFFF) {
                const __m128i gs = at(x2 + i);
                const __m256i lo = overLanes<Scaled>(b, ga1, gs, ga2, o);
                const __m256i hi = overLanes<Scaled>(_mm_srli_si128(b, 8), _mm_srli_si128(ga1, 8),
                                                     _mm_srli_si128(gs, 8), _mm_srli_si128(ga2, 8), o);
                const __m128i v = packBytes(lo, hi);
                r = bareLanes ? _mm_or_si128(_mm_and_si128(bare, b), _mm_andnot_si128(bare, v)) : v;
            }
            auto* q = reinterpret_cast<__m128i*>(out + i);
            if constexpr (Streaming)
                _mm_stream_si128(q, r);
            else
                _mm_storeu_si128(q, r);
        }
        out += 64;
        x1 += 64;
        a1 += 64;
        x2 += 64;
        a2 += 64;
    }
    if constexpr (Streaming)
        _mm_sfence();
}

} // namespace

void sourceOverBytes(int width, int height, uint8_t* out, const uint8_t* x1, const uint8_t* a1, const uint8_t* x2,
                     const uint8_t* a2, float opacity)
{
    if (width <= 0 || height <= 0)
        return;
    const bool aligned = ((reinterpret_cast<uintptr_t>(out) | reinterpret_cast<uintptr_t>(x1) |
                           reinterpret_cast<uintptr_t>(a1) | reinterpret_cast<uintptr_t>(x2) |
                           reinterpret_cast<uintptr_t>(a2)) & 15u) == 0;
    const bool scaled = opacity != 1.0f;
    if (aligned && streamingStores())
        return scaled ? walk<true, true>(width, height, out, x1, a1, x2, a2, opacity)
                      : walk<false, true>(width, height, out, x1, a1, x2, a2, opacity);
    scaled ? walk<true, false>(width, height, out, x1, a1, x2, a2, opacity)
           : walk<false, false>(width, height, out, x1, a1, x2, a2, opacity);
}

void alphaUnionScaledBytes(int width, int height, uint8_t* out, const uint8_t* a1, const uint8_t* a2, float o)
{
    if (width <= 0 || height <= 0)
        return;
    const F8 w(o);
    auto at = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    // Streaming or not, as the four-lane walk chooses.
    const bool streaming = streamingStores() &&
                           ((reinterpret_cast<uintptr_t>(out) | reinterpret_cast<uintptr_t>(a1) |
                             reinterpret_cast<uintptr_t>(a2)) & 15u) == 0;
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width; i += 16) {
            for (const uint8_t* p : {a1, a2})
                _mm_prefetch(reinterpret_cast<const char*>(p + i) + 256, _MM_HINT_T0);
            const __m128i g1 = at(a1 + i), g2 = at(a2 + i);
            __m256i q[2];
            for (int h = 0; h < 2; ++h)
                q[h] = unitToByteLanes(alphaUnion(bytesToUnit(h ? _mm_srli_si128(g1, 8) : g1),
                                                  bytesToUnit(h ? _mm_srli_si128(g2, 8) : g2) * w));
            auto* d = reinterpret_cast<__m128i*>(out + i);
            if (streaming)
                _mm_stream_si128(d, packBytes(q[0], q[1]));
            else
                _mm_storeu_si128(d, packBytes(q[0], q[1]));
        }
        out += 64;
        a1 += 64;
        a2 += 64;
    }
    if (streaming)
        _mm_sfence();
}

} // namespace Veltrin::Simd::Avx2
