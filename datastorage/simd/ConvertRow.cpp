/*
 * Converts rows of samples between 8-bit, 16-bit and float, sixteen at a time, and reports how
 * many leading samples were done so the caller can finish the tail. Each specialization sets up
 * its constants and passes a block body to run, which picks aligned or unaligned loads once for
 * the whole row. The 8-bit/float pairs hand the entire row to AVX2 code from level 2 up. Their
 * streaming forms exist only there and otherwise return 0. No state is kept between calls.
 */
#include "datastorage/simd/ConvertRow.h"

#include "datastorage/simd/ConvertRowAvx2.h"
#include "datastorage/simd/SimdLevel.h"

#include <emmintrin.h>
#include <type_traits>

// SSE2 is the x86-64 baseline: these need no extra code generation flags.

namespace Veltrin::Simd {

namespace {

inline bool aligned16(const void* a, const void* b)
{
    // ORing the addresses keeps a low bit set in either one, so a single mask tests both pointers.
    return ((reinterpret_cast<uintptr_t>(a) | reinterpret_cast<uintptr_t>(b)) & 15u) == 0;
}

// With A true the address must be a multiple of 16, or the load faults. Block offsets are whole
// 16-byte steps in the source, so testing the row's start covers every load.
template <bool A>
inline __m128i load(const void* p)
{
    return A ? _mm_load_si128(static_cast<const __m128i*>(p)) : _mm_loadu_si128(static_cast<const __m128i*>(p));
}
template <bool A>
inline __m128 loadps(const float* p)
{
    return A ? _mm_load_ps(p) : _mm_loadu_ps(p);
}
inline void store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
inline void storeps(float* p, __m128 v) { _mm_storeu_ps(p, v); }

// truncate(clamp(x * max + 0.5, 0, max)), NaN to 0: the scalar rule exactly.
inline __m128i saturateScaled(__m128 x, __m128 max)
{
    __m128 t = _mm_add_ps(_mm_mul_ps(x, max), _mm_set1_ps(0.5f));
    t = _mm_max_ps(t, _mm_setzero_ps()); // a NaN in t yields the second operand, 0
    // The lower clamp has to come first: a NaN reaching this minimum would turn into max instead
    // of 0. Clamping before the conversion also keeps huge inputs within int range. With max 255,
    // x = 0.5 gives 128 and x = 1 gives 255.5, cut to 255.
    t = _mm_min_ps(t, max);
    return _mm_cvttps_epi32(t);
}

// Runs body<aligned>(i) for every block of 16 samples and returns the count done.
template <class Body>
inline int run(int count, void* dst, const void* src, Body body)
{
    // 37 samples give 32, leaving 5 to the caller. The sign test is needed because masking -5
    // would give -16.
    const int n = count > 0 ? count & ~15 : 0;
    if (n == 0)
        return 0;
    // Ordinary stores: a tile or a row is read again soon. Runs far larger
    // than the caches choose streaming stores in their own walk
    // (ConvertSamples.cpp).
    if (aligned16(dst, src)) {
        // The tag's type carries the alignment, so each body is compiled twice and its loads have
        // no run-time test.
        for (int i = 0; i < n; i += 16)
            body(std::true_type{}, i);
    } else {
        for (int i = 0; i < n; i += 16)
            body(std::false_type{}, i);
    }
    return n;
}

} // namespace

template <>
int convertRow<-1, -2>(int count, void* dst, const void* src)
{
    auto* d = static_cast<uint8_t*>(dst);
    auto* s = static_cast<const uint16_t*>(src);
    // (x + 127) / 257 == mulhi(x + 127, 0xFF01) >> 8 for every 16-bit x + 127;
    // the saturating add keeps 65408..65535 at 255.
    const __m128i bias = _mm_set1_epi16(127);
    const __m128i m = _mm_set1_epi16(short(0xFF01));
    return run(count, dst, src, [&](auto a, int i) {
        constexpr bool A = decltype(a)::value;
        __m128i lo = load<A>(s + i);
        __m128i hi = load<A>(s + i + 8);
        // At the rounding edge, 129 becomes 256 and ends as 0, while 130 becomes 257, whose high
        // product is 256, and ends as 1.
        lo = _mm_srli_epi16(_mm_mulhi_epu16(_mm_adds_epu16(lo, bias), m), 8);
        hi = _mm_srli_epi16(_mm_mulhi_epu16(_mm_adds_epu16(hi, bias), m), 8);
        store(d + i, _mm_packus_epi16(lo, hi));
    });
}

template <>
int convertRow<-2, -1>(int count, void* dst, const void* src)
{
    auto* d = static_cast<uint16_t*>(dst);
    auto* s = static_cast<const uint8_t*>(src);
    return run(count, dst, src, [&](auto a, int i) {
        constexpr bool A = decltype(a)::value;
        // The whole block is read before either store, but the output is twice as wide, so writing
        // over the source in place would destroy samples not yet read.
        const __m128i v = load<A>(s + i);
        store(d + i, _mm_unpacklo_epi8(v, v)); // x * 257: the byte repeated
        store(d + i + 8, _mm_unpackhi_epi8(v, v));
    });
}

template <>
int convertRow<-3, -1>(int count, void* dst, const void* src)
{
    if (level() >= 2)
        return Avx2::convertRowU8ToF(count, dst, src);
    auto* d = static_cast<float*>(dst);
    auto* s = static_cast<const uint8_t*>(src);
    const __m128 k = _mm_set1_ps(Scalar::kInv255f);
    const __m128i z = _mm_setzero_si128();
    return run(count, dst, src, [&](auto a, int i) {
        constexpr bool A = decltype(a)::value;
        const __m128i v = load<A>(s + i);
        // Zero extension in two steps, 8 to 16 to 32 bits, keeps the samples non-negative for the
        // signed int-to-float conversion.
        const __m128i lo = _mm_unpacklo_epi8(v, z);
        const __m128i hi = _mm_unpackhi_epi8(v, z);
        // Multiplying by the same rounded reciprocal as the scalar formula, rather than dividing,
        // keeps the results bit-identical.
        storeps(d + i, _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(lo, z)), k));
        storeps(d + i + 4, _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(lo, z)), k));
        storeps(d + i + 8, _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(hi, z)), k));
        storeps(d + i + 12, _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(hi, z)), k));
    });
}

template <>
int convertRowStreaming<-3, -1>(int count, void* dst, const void* src)
{
    // A result of 0 means nothing was written, so the caller still has the full row to convert.
    return level() >= 2 ? Avx2::convertRowU8ToFStreaming(count, dst, src) : 0;
}

template <>
int convertRowStreaming<-1, -3>(int count, void* dst, const void* src)
{
    return level() >= 2 ? Avx2::convertRowFToU8Streaming(count, dst, src) : 0;
}

template <>
int convertRow<-3, -2>(int count, void* dst, const void* src)
{
    auto* d = static_cast<float*>(dst);
    auto* s = static_cast<const uint16_t*>(src);
    const __m128 k = _mm_set1_ps(Scalar::kInv65535f);
    const __m128i z = _mm_setzero_si128();
    return run(count, dst, src, [&](auto a, int i) {
        constexpr bool A = decltype(a)::value;
        // Sixteen 16-bit samples fill two registers, so each block takes two passes of eight.
        for (int h = 0; h < 16; h += 8) {
            const __m128i v = load<A>(s + i + h);
            storeps(d + i + h, _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(v, z)), k));
            storeps(d + i + h + 4, _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(v, z)), k));
        }
    });
}

template <>
int convertRow<-1, -3>(int count, void* dst, const void* src)
{
    if (level() >= 2)
        return Avx2::convertRowFToU8(count, dst, src);
    auto* d = static_cast<uint8_t*>(dst);
    auto* s = static_cast<const float*>(src);
    const __m128 max = _mm_set1_ps(255.0f);
    return run(count, dst, src, [&](auto a, int i) {
        constexpr bool A = decltype(a)::value;
        const __m128i q0 = saturateScaled(loadps<A>(s + i), max);
        const __m128i q1 = saturateScaled(loadps<A>(s + i + 4), max);
        const __m128i q2 = saturateScaled(loadps<A>(s + i + 8), max);
        const __m128i q3 = saturateScaled(loadps<A>(s + i + 12), max);
        // Values are already within 0 to 255, so neither pack saturates; they only narrow and keep
        // q0 to q3 in order.
        store(d + i, _mm_packus_epi16(_mm_packs_epi32(q0, q1), _mm_packs_epi32(q2, q3)));
    });
}

template <>
int convertRow<-2, -3>(int count, void* dst, const void* src)
{
    auto* d = static_cast<uint16_t*>(dst);
    auto* s = static_cast<const float*>(src);
    const __m128 max = _mm_set1_ps(65535.0f);
    // SSE2 has only a signed 32-to-16 pack: shift into the signed range and back.
    const __m128i shift32 = _mm_set1_epi32(32768);
    const __m128i shift16 = _mm_set1_epi16(short(0x8000));
    auto pack = [&](__m128i a, __m128i b) {
        // 40000 becomes 7232, survives the signed pack, and flipping the top bit restores 40000.
        // Packed directly it would stick at 32767.
        return _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(a, shift32), _mm_sub_epi32(b, shift32)), shift16);
    };
    return run(count, dst, src, [&](auto a, int i) {
        constexpr bool A = decltype(a)::value;
        const __m128i q0 = saturateScaled(loadps<A>(s + i), max);
        const __m128i q1 = saturateScaled(loadps<A>(s + i + 4), max);
        const __m128i q2 = saturateScaled(loadps<A>(s + i + 8), max);
        const __m128i q3 = saturateScaled(loadps<A>(s + i + 12), max);
        store(d + i, pack(q0, q1));
        store(d + i + 8, pack(q2, q3));
    });
}

} // namespace Veltrin::Simd
