#pragma once
// The vector lanes of the 16-bit and float Blend If kernels: eight 16-bit or
// four float test values at a time, computed and weighted with the same
// operations as one pixel, so that every lane equals the per-pixel rule bit
// for bit. SSE2 only (the x86-64 baseline).
#include <emmintrin.h>

#include <cstdint>

namespace Veltrin::Document::Detail::BlendIfLanes {

// ---- Float lanes ------------------------------------------------------------

inline __m128 selectF(__m128 m, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(m, a), _mm_andnot_ps(m, b)); }

// ((299 R + 587 G) + 114 B) / 1000, in the order of the scalar form.
inline __m128 lumaF(__m128 r, __m128 g, __m128 b)
{
    const __m128 rg = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(299.0f), r), _mm_mul_ps(_mm_set1_ps(587.0f), g));
    return _mm_div_ps(_mm_add_ps(rg, _mm_mul_ps(_mm_set1_ps(114.0f), b)), _mm_set1_ps(1000.0f));
}

// (1 - K) ((((1 - C) 299 + (1 - M) 587) + (1 - Y) 114) / 1000).
inline __m128 cmykValueF(__m128 c, __m128 m, __m128 y, __m128 k)
{
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 cm = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, c), _mm_set1_ps(299.0f)),
                                 _mm_mul_ps(_mm_sub_ps(one, m), _mm_set1_ps(587.0f)));
    const __m128 l =
        _mm_div_ps(_mm_add_ps(cm, _mm_mul_ps(_mm_sub_ps(one, y), _mm_set1_ps(114.0f))), _mm_set1_ps(1000.0f));
    return _mm_mul_ps(_mm_sub_ps(one, k), l);
}

// The alpha a weighted for test values v; the ramps divide only when a lane
// lies on them. NaN test values fail every comparison and keep the alpha.
[[gnu::always_inline]] inline __m128 weighF(__m128 v, __m128 a, float minBeg, float minEnd, float maxBeg,
                                            float maxEnd)
{
    const __m128 mb = _mm_set1_ps(minBeg), me = _mm_set1_ps(minEnd);
    const __m128 xb = _mm_set1_ps(maxBeg), xe = _mm_set1_ps(maxEnd);
    __m128 r = a;
    if (maxBeg != maxEnd) {
        const __m128 fall = _mm_and_ps(_mm_cmple_ps(xb, v), _mm_cmple_ps(v, xe));
        if (_mm_movemask_ps(fall)) {
            const __m128 t = _mm_div_ps(_mm_sub_ps(v, xb), _mm_sub_ps(xe, xb));
            r = selectF(fall, _mm_mul_ps(a, _mm_sub_ps(_mm_set1_ps(1.0f), t)), r);
        }
    }
    if (minBeg != minEnd) {
        const __m128 rise = _mm_and_ps(_mm_cmple_ps(mb, v), _mm_cmple_ps(v, me));
        if (_mm_movemask_ps(rise))
            r = selectF(rise, _mm_mul_ps(a, _mm_div_ps(_mm_sub_ps(v, mb), _mm_sub_ps(me, mb))), r);
    }
    const __m128 outside = _mm_or_ps(_mm_cmplt_ps(v, mb), _mm_cmpgt_ps(v, xe));
    return _mm_andnot_ps(outside, r);
}

// ---- 16-bit lanes -------------------------------------------------------------

inline __m128i flip16(__m128i x) { return _mm_xor_si128(x, _mm_set1_epi16(short(0x8000))); }

// x < y as unsigned 16-bit lanes.
inline __m128i lessU16(__m128i x, __m128i y) { return _mm_cmplt_epi16(flip16(x), flip16(y)); }

// The 32-bit products of eight 16-bit lanes, samples 0-3 and 4-7.
inline void wideProduct(__m128i x, __m128i y, __m128i& lo, __m128i& hi)
{
    const __m128i l = _mm_mullo_epi16(x, y), h = _mm_mulhi_epu16(x, y);
    lo = _mm_unpacklo_epi16(l, h);
    hi = _mm_unpackhi_epi16(l, h);
}

// Two sets of four 32-bit lanes holding values up to 65535 as eight 16-bit lanes.
inline __m128i pack32To16(__m128i lo, __m128i hi)
{
    const __m128i bias = _mm_set1_epi32(32768);
    return flip16(_mm_packs_epi32(_mm_sub_epi32(lo, bias), _mm_sub_epi32(hi, bias)));
}

// floor(s / 1000) for s below 2^26 in 32-bit lanes: (s x 2199023256) >> 41,
// exact since s (2199023256 x 1000 - 2^41) = 448 s stays below 2^41.
inline __m128i div1000(__m128i s)
{
    const __m128i m = _mm_set1_epi32(int(2199023256u));
    const __m128i even = _mm_srli_epi64(_mm_mul_epu32(s, m), 41);
    const __m128i odd = _mm_srli_epi64(_mm_mul_epu32(_mm_srli_epi64(s, 32), m), 41);
    return _mm_or_si128(even, _mm_slli_epi64(odd, 32));
}

// floor(x / 65535) for x up to 65535^2 + 32767 in 32-bit lanes: with
// x = 65535 q + r, x + (x >> 16) + 1 lies in [65536 q, 65536 q + 65535].
inline __m128i floorDiv65535(__m128i x)
{
    return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, _mm_srli_epi32(x, 16)), _mm_set1_epi32(1)), 16);
}

// floor((299 a + 587 b + 114 c) / 1000) for eight 16-bit lanes, as 32-bit lanes.
inline void lumaSums(__m128i a, __m128i b, __m128i c, __m128i& lo, __m128i& hi)
{
    __m128i l[3], h[3];
    wideProduct(a, _mm_set1_epi16(299), l[0], h[0]);
    wideProduct(b, _mm_set1_epi16(587), l[1], h[1]);
    wideProduct(c, _mm_set1_epi16(114), l[2], h[2]);
    lo = div1000(_mm_add_epi32(_mm_add_epi32(l[0], l[1]), l[2]));
    hi = div1000(_mm_add_epi32(_mm_add_epi32(h[0], h[1]), h[2]));
}

inline __m128i luma16(__m128i r, __m128i g, __m128i b)
{
    __m128i lo, hi;
    lumaSums(r, g, b, lo, hi);
    return pack32To16(lo, hi);
}

// floor(floor((299 (M - C) + 587 (M - M') + 114 (M - Y)) / 1000) (M - K) / M).
inline __m128i cmykValue16(__m128i c, __m128i m, __m128i y, __m128i k)
{
    const __m128i ones = _mm_set1_epi32(-1);
    __m128i lo, hi;
    lumaSums(_mm_xor_si128(c, ones), _mm_xor_si128(m, ones), _mm_xor_si128(y, ones), lo, hi);
    __m128i plo, phi;
    wideProduct(pack32To16(lo, hi), _mm_xor_si128(k, ones), plo, phi);
    return pack32To16(floorDiv65535(plo), floorDiv65535(phi));
}

// floor(n 65535 / d) for the four 32-bit lanes n (0 <= n <= d < 65536) from
// r = 65535 / d in double: n r lies within 2^-35 of the exact quotient, whose
// fraction is 0 or at most 1 - 1/d, so adding 2^-20 before truncating gives
// the floor of the exact integer division.
[[gnu::always_inline]] inline __m128i rampQuotients(__m128i n, __m128d r)
{
    const __m128d eps = _mm_set1_pd(0x1p-20);
    const __m128i lo = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(n), r), eps));
    const __m128i hi = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(_mm_srli_si128(n, 8)), r), eps));
    return _mm_unpacklo_epi64(lo, hi);
}

// floor((v - b) 65535 / d) for eight 16-bit lanes (exact where b <= v <= b + d).
[[gnu::always_inline]] inline __m128i rampWeights(__m128i v, __m128i b, __m128d r)
{
    const __m128i n = _mm_sub_epi16(v, b), z = _mm_setzero_si128();
    // Lanes off the ramp may exceed 16 bits: keep the low halves.
    const __m128i lo = rampQuotients(_mm_unpacklo_epi16(n, z), r), hi = rampQuotients(_mm_unpackhi_epi16(n, z), r);
    const __m128i low16 = _mm_set1_epi32(0xFFFF);
    return pack32To16(_mm_and_si128(lo, low16), _mm_and_si128(hi, low16));
}

inline __m128i pick16(__m128i m, __m128i a, __m128i b)
{
    return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
}

// The thresholds of a 16-bit kernel with the reciprocals of its ramps.
struct Thresholds16 {
    uint16_t minBeg, minEnd, maxBeg, maxEnd;
    __m128d rise, fall; // 65535 / (end - begin) of each ramp, when it has one

    Thresholds16(uint16_t mb, uint16_t me, uint16_t xb, uint16_t xe)
        : minBeg(mb), minEnd(me), maxBeg(xb), maxEnd(xe),
          rise(_mm_set1_pd(mb < me ? 65535.0 / double(me - mb) : 0.0)),
          fall(_mm_set1_pd(xb < xe ? 65535.0 / double(xe - xb) : 0.0))
    {}
};

// The alpha a weighted for test values v: 0 outside, 65535 on the plateau,
// the ramp weights on the ramps (the rising one first), and
// (w a + 32767) / 65535, which keeps a for 65535.
[[gnu::always_inline]] inline __m128i weigh16(__m128i v, __m128i a, const Thresholds16& t)
{
    const __m128i mb = _mm_set1_epi16(short(t.minBeg)), me = _mm_set1_epi16(short(t.minEnd));
    const __m128i xb = _mm_set1_epi16(short(t.maxBeg)), xe = _mm_set1_epi16(short(t.maxEnd));
    const __m128i ones = _mm_set1_epi32(-1);
    __m128i w = ones;
    if (t.maxBeg != t.maxEnd) {
        const __m128i fall = _mm_andnot_si128(_mm_or_si128(lessU16(v, xb), lessU16(xe, v)), ones);
        if (_mm_movemask_epi8(fall))
            w = pick16(fall, _mm_xor_si128(rampWeights(v, xb, t.fall), ones), w);
    }
    if (t.minBeg != t.minEnd) {
        const __m128i rise = _mm_andnot_si128(_mm_or_si128(lessU16(v, mb), lessU16(me, v)), ones);
        if (_mm_movemask_epi8(rise))
            w = pick16(rise, rampWeights(v, mb, t.rise), w);
    }
    w = _mm_andnot_si128(_mm_or_si128(lessU16(v, mb), lessU16(xe, v)), w);
    __m128i lo, hi;
    wideProduct(w, a, lo, hi);
    const __m128i half = _mm_set1_epi32(32767);
    return pack32To16(floorDiv65535(_mm_add_epi32(lo, half)), floorDiv65535(_mm_add_epi32(hi, half)));
}

} // namespace Veltrin::Document::Detail::BlendIfLanes
