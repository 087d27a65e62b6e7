/*
 * Halves blocks of 8-bit, 16-bit and float tile rows with AVX2, each output sample being the mean
 * of a 2 by 2 source square. The overload for a type hands its blocks to halveBlocks, whose lambda
 * turns the walk's streaming tag into a template argument, so the kind of store is chosen once per
 * row pair. The row kernels work in full vector steps only, and the column count they return
 * travels back through the walk to the caller.
 */
#include "datastorage/HalvingRows.h"

#include "datastorage/simd/StoresAvx2.h"

#include <algorithm>
#include <cstddef>
#include <immintrin.h>

namespace Veltrin::DataStorage::Detail {

namespace {

using Simd::Avx2::store16;
using Simd::Avx2::store32;

inline __m256i load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }

// Sums of horizontal pairs of both rows, as 16-bit lanes (at most 1020).
inline __m256i pairSums8(const std::uint8_t* r0, const std::uint8_t* r1)
{
    const __m256i ones = _mm256_set1_epi8(1);
    // maddubs reads its first operand as unsigned and its second as signed, so the samples must
    // come first: swapped, a sample of 200 would count as -56.
    return _mm256_add_epi16(_mm256_maddubs_epi16(load(r0), ones), _mm256_maddubs_epi16(load(r1), ones));
}

// Sums of horizontal pairs of both rows, as 32-bit lanes.
inline __m256i pairSums16(const std::uint16_t* r0, const std::uint16_t* r1)
{
    const __m256i lowWord = _mm256_set1_epi32(0xFFFF);
    const __m256i a = load(r0), b = load(r1);
    // The mask keeps the even columns and the shift brings down the odd ones. Four samples of
    // 65535 sum to 262140, which is why the lanes are 32 bits wide.
    return _mm256_add_epi32(_mm256_add_epi32(_mm256_and_si256(a, lowWord), _mm256_srli_epi32(a, 16)),
                            _mm256_add_epi32(_mm256_and_si256(b, lowWord), _mm256_srli_epi32(b, 16)));
}

// One row pair of each type; each returns the source columns it reduced.
template <bool Streaming>
int halveRowPair(std::uint8_t* out, const std::uint8_t* r0, const std::uint8_t* r1, int w2)
{
    const __m256i two = _mm256_set1_epi16(2);
    int x = 0;
    for (; x + 64 <= w2; x += 64) {
        // Adding 2 before the shift rounds half up: samples 1, 1, 2, 2 sum to 6, and (6 + 2) >> 2
        // is 2.
        const __m256i q0 = _mm256_srli_epi16(_mm256_add_epi16(pairSums8(r0 + x, r1 + x), two), 2);
        const __m256i q1 = _mm256_srli_epi16(_mm256_add_epi16(pairSums8(r0 + x + 32, r1 + x + 32), two), 2);
        // packus interleaves the 128-bit halves; the permute restores their order
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(q0, q1), 0xD8);
        store32<Streaming>(out + x / 2, packed);
    }
    // At most one 32-column step is left here. With w2 = 100 the first loop stops at 64, this one
    // at 96, and 96 is returned.
    for (; x + 32 <= w2; x += 32) {
        const __m256i q = _mm256_srli_epi16(_mm256_add_epi16(pairSums8(r0 + x, r1 + x), two), 2);
        // Packing two 128-bit halves keeps the outputs in order, so no permute is needed.
        const __m128i packed = _mm_packus_epi16(_mm256_castsi256_si128(q), _mm256_extracti128_si256(q, 1));
        store16<Streaming>(out + x / 2, packed);
    }
    return x;
}

template <bool Streaming>
int halveRowPair(std::uint16_t* out, const std::uint16_t* r0, const std::uint16_t* r1, int w2)
{
    const __m256i two = _mm256_set1_epi32(2);
    int x = 0;
    // A w2 below 32 skips the loop and returns 0, which leaves the whole row pair to the caller.
    for (; x + 32 <= w2; x += 32) {
        const __m256i q0 = _mm256_srli_epi32(_mm256_add_epi32(pairSums16(r0 + x, r1 + x), two), 2);
        const __m256i q1 = _mm256_srli_epi32(_mm256_add_epi32(pairSums16(r0 + x + 16, r1 + x + 16), two), 2);
        // The largest average, (262140 + 2) >> 2 = 65535, still fits 16 bits, so the saturation of
        // packus changes no value.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(q0, q1), 0xD8);
        store32<Streaming>(out + x / 2, packed);
    }
    return x;
}

template <bool Streaming>
int halveRowPair(float* out, const float* r0, const float* r1, int w2)
{
    const __m256 quarter = _mm256_set1_ps(0.25f);
    int x = 0;
    for (; x + 16 <= w2; x += 16) {
        const __m256 a0 = _mm256_loadu_ps(r0 + x), a1 = _mm256_loadu_ps(r0 + x + 8);
        const __m256 b0 = _mm256_loadu_ps(r1 + x), b1 = _mm256_loadu_ps(r1 + x + 8);
        // In-lane shuffles leave the 64-bit quarters as (0, 2, 1, 3); the sum
        // is formed in that order and put right once.
        const __m256 ae = _mm256_shuffle_ps(a0, a1, _MM_SHUFFLE(2, 0, 2, 0));
        const __m256 ao = _mm256_shuffle_ps(a0, a1, _MM_SHUFFLE(3, 1, 3, 1));
        const __m256 be = _mm256_shuffle_ps(b0, b1, _MM_SHUFFLE(2, 0, 2, 0));
        const __m256 bo = _mm256_shuffle_ps(b0, b1, _MM_SHUFFLE(3, 1, 3, 1));
        // Adding as (a + b) + (c + d) could round differently and break the match with the
        // portable samples.
        const __m256 q = _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(_mm256_add_ps(ae, ao), be), bo), quarter);
        // 0xD8 selects quarters 0, 2, 1, 3; swapping the middle two again restores column order.
        // The casts only relabel the bits.
        store32<Streaming>(out + x / 2, _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(q), 0xD8)));
    }
    return x;
}

template <class T>
int halveBlocks(const HalvingBlock<T>* blocks, int count, int pairs, int w2, bool streaming)
{
    return halveBlocksStoring(blocks, count, pairs, w2, streaming,
                              [](auto streams, T* out, const T* r0, const T* r1, int n) {
                                  return halveRowPair<decltype(streams)::value>(out, r0, r1, n);
                              });
}

} // namespace

// The templates above have internal linkage, so other units reach these kernels through the three
// overloads from here on.
int halveBlocksAvx2(const HalvingBlock<std::uint8_t>* blocks, int count, int pairs, int w2, bool streaming)
{
    return halveBlocks(blocks, count, pairs, w2, streaming);
}
int halveBlocksAvx2(const HalvingBlock<std::uint16_t>* blocks, int count, int pairs, int w2, bool streaming)
{
    return halveBlocks(blocks, count, pairs, w2, streaming);
}
int halveBlocksAvx2(const HalvingBlock<float>* blocks, int count, int pairs, int w2, bool streaming)
{
    return halveBlocks(blocks, count, pairs, w2, streaming);
}

} // namespace Veltrin::DataStorage::Detail
