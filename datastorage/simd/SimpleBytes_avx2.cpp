// The simple kernel sets' all-8-bit members in 32-byte lanes (SimpleBytesAvx2.h):
// mulU8, tripleProductU8 and the complement of Lanes.h, step for step.
#include "datastorage/simd/SimpleBytesAvx2.h"

#include "datastorage/simd/SimdLevel.h"
#include "datastorage/simd/StoresAvx2.h"
#include "datastorage/simd/TileRunWalk.h"

#include <immintrin.h>

#include <cassert>
#include <cstddef>

#ifndef __AVX2__
#error "SimpleBytes_avx2.cpp needs AVX2 code generation"
#endif

namespace Veltrin::Simd::Avx2 {

namespace {

inline __m256i words(int v) { return _mm256_set1_epi16(short(v)); }

// (p + 127) / 255 for p up to 65025 in 16-bit lanes.
inline __m256i div255Rounded(__m256i p)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(p, words(127)), words(32897)), 7);
}

// u / 255 (integer part) for every 16-bit u.
inline __m256i div255(__m256i u) { return _mm256_srli_epi16(_mm256_mulhi_epu16(u, words(0x8081)), 7); }

// (a b + 127) / 255 per byte, the even and the odd bytes as 16-bit lanes.
inline __m256i mulU8(__m256i a, __m256i b)
{
    const __m256i low = words(0x00FF);
    const __m256i even = _mm256_mullo_epi16(_mm256_and_si256(a, low), _mm256_and_si256(b, low));
    const __m256i odd = _mm256_mullo_epi16(_mm256_srli_epi16(a, 8), _mm256_srli_epi16(b, 8));
    return _mm256_or_si256(div255Rounded(even), _mm256_slli_epi16(div255Rounded(odd), 8));
}

// (a b c + 32258) / 65025 for 16-bit lanes holding bytes (see Lanes.h).
inline __m256i tripleProductU8(__m256i a, __m256i b, __m256i c)
{
    const __m256i ab = _mm256_mullo_epi16(a, b);
    const __m256i s = div255(ab);
    const __m256i t = _mm256_and_si256(_mm256_add_epi16(ab, s), words(0x00FF));
    const __m256i k = div255(_mm256_add_epi16(_mm256_mullo_epi16(t, c), words(128)));
    return div255(_mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, c), k), words(126)));
}

// Rows 64 apart; 32 samples at a time, then the 16 that a width of
// 16 (mod 32) leaves, in the low half of the registers. Every block is read
// from all inputs before its result is stored, so out may be an input.
template <bool Streaming, class Op, class... In>
inline void walkWith(int width, int height, uint8_t* out, const Op& op, const In*... in)
{
    for (int y = 0; y < height; ++y) {
        int i = 0;
        for (; i + 32 <= width; i += 32) {
            (_mm_prefetch(reinterpret_cast<const char*>(in + i) + 256, _MM_HINT_T0), ...);
            const __m256i r = op(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i))...);
            store32<Streaming>(out + i, r);
        }
        if (i < width) {
            const __m128i r = _mm256_castsi256_si128(
                op(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)))...));
            store16<Streaming>(out + i, r);
        }
        out += 64;
        ((in += 64), ...);
    }
    // Streaming stores are weakly ordered: without the fence, the plain
    // store that releases the tile could become visible before them.
    if constexpr (Streaming)
        _mm_sfence();
}

template <class Op, class... In>
inline void walk(int width, int height, uint8_t* out, const Op& op, const In*... in)
{
    // As the 16-byte walk: a whole tile as one row of 4096 samples, several
    // rows at most one tile row wide.
    assert(width % 16 == 0 && height <= 64 && (height > 1 ? width <= 64 : width <= 4096));
    if (width <= 0 || height <= 0)
        return;
    // Streaming stores of 32 bytes need out 32-byte aligned; the inputs are
    // asked the same, as the 16-byte walk asks all arrays alike.
    const bool aligned = ((reinterpret_cast<uintptr_t>(out) | ... | reinterpret_cast<uintptr_t>(in)) & 31u) == 0;
    if (aligned && streamingStores())
        walkWith<true>(width, height, out, op, in...);
    else
        walkWith<false>(width, height, out, op, in...);
}

// Invert on 32 bytes, for the per-tile and the run walks.
struct Invert {
    __m256i operator()(__m256i x) const { return _mm256_xor_si256(x, _mm256_set1_epi32(-1)); }
};

// The all-8-bit operations on 32 bytes, for the per-tile and the run walks.
struct Mul {
    __m256i operator()(__m256i x, __m256i y) const { return mulU8(x, y); }
};

struct InvertMul {
    __m256i operator()(__m256i x, __m256i y) const { return mulU8(x, _mm256_xor_si256(y, _mm256_set1_epi32(-1))); }
};

struct Mul3 {
    __m256i operator()(__m256i x, __m256i y, __m256i z) const
    {
        const __m256i zero = _mm256_setzero_si256();
        // Within each 128-bit half: its low and high eight bytes widened,
        // then packed back in order.
        const __m256i first = tripleProductU8(_mm256_unpacklo_epi8(x, zero), _mm256_unpacklo_epi8(y, zero),
                                              _mm256_unpacklo_epi8(z, zero));
        const __m256i second = tripleProductU8(_mm256_unpackhi_epi8(x, zero), _mm256_unpackhi_epi8(y, zero),
                                               _mm256_unpackhi_epi8(z, zero));
        return _mm256_packus_epi16(first, second);
    }
};

} // namespace

void invertBytes(int width, int height, uint8_t* out, const uint8_t* in) { walk(width, height, out, Invert{}, in); }

void mulBytes(int width, int height, uint8_t* out, const uint8_t* a, const uint8_t* b)
{
    walk(width, height, out, Mul{}, a, b);
}

void invertMulBytes(int width, int height, uint8_t* out, const uint8_t* a, const uint8_t* b)
{
    walk(width, height, out, InvertMul{}, a, b);
}

void mul3Bytes(int width, int height, uint8_t* out, const uint8_t* a, const uint8_t* b, const uint8_t* c)
{
    walk(width, height, out, Mul3{}, a, b, c);
}

// a2 times the weight, for the per-tile and the run walks.
struct AlphaScale {
    __m256i weight;
    __m256i operator()(__m256i x) const { return mulU8(weight, x); }
};

void alphaScaleBytes(int width, int height, uint8_t* out, const uint8_t* a2, uint8_t w)
{
    walk(width, height, out, AlphaScale{_mm256_set1_epi8(char(w))}, a2);
}

void invertTiles(const DataStorage::TileBlock* blocks, int count)
{
    walkTileRun<1, 0>(blocks, count, registerStep(Invert{}));
}
void mulTiles(const DataStorage::TileBlock* blocks, int count)
{
    walkTileRun<2, 0, 1>(blocks, count, registerStep(Mul{}));
}
void invertMulTiles(const DataStorage::TileBlock* blocks, int count)
{
    walkTileRun<2, 0, 1>(blocks, count, registerStep(InvertMul{}));
}
void mul3Tiles(const DataStorage::TileBlock* blocks, int count)
{
    walkTileRun<3, 0, 1, 2>(blocks, count, registerStep(Mul3{}));
}
// The source alpha is the second input; the backdrop alpha (uniformly 0) is not read.
void alphaScaleTiles(const DataStorage::TileBlock* blocks, int count, uint8_t w)
{
    walkTileRun<2, 1>(blocks, count, registerStep(AlphaScale{_mm256_set1_epi8(char(w))}));
}

} // namespace Veltrin::Simd::Avx2
