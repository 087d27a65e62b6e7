#pragma once
// The 2 x 2 box filter of the row pairs of several blocks, with AVX2: rows are
// 64 elements apart in both `in` and `out` (tile storage), and output row k of
// a block comes from its input rows 2k and 2k + 1. Row pair k of every block
// is reduced before row pair k + 1 of any, so that the memory system streams
// from all the blocks' tiles at once, and each stream is fetched a steady
// distance ahead, on into `next` (the elements its walk reads after the
// block, or null) past the block's end. Returns how many source columns of
// every row pair (a multiple of the vector step, at most w2) it reduced; the
// caller finishes the rest. The formulas are those of the portable code:
// integer sums rounded half up, floats added left to right and scaled by a
// quarter, so both paths give the same samples.
// streaming: the output rows but those of the first and last row pair (which
// a destination tile's release reads next) are written with streaming stores.
// Each block's output rows must then start on a 64-byte line, and a line that
// two blocks share must be filled by consecutive blocks, so that it is
// written whole at once; the caller fences the stores before letting go of
// the destination.
// Call only when Simd::level() >= 2 (halveBlocksSsse3: >= 1). halveBlocksWith
// is the walk itself for any row pair kernel: the SSE2 level walks the blocks
// the same way.
#include <xmmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Veltrin::DataStorage::Detail {

template <class T>
struct HalvingBlock {
    T* out;
    const T* in;
    const T* next;
};

// How far ahead of the row pair being reduced each stream is fetched: a few
// lines, steadily, rather than whole tiles in bursts. Two row pairs, at most
// 512 bytes: 8-bit tiles measured 5 to 15 % faster at 256 bytes than at
// 512, float tiles a few per cent slower.
template <class T>
constexpr std::ptrdiff_t kHalvingAheadBytes = std::min<std::ptrdiff_t>(2 * 128 * sizeof(T), 512);

// Row pair k of every block before row pair k + 1 of any; before each, the
// lines kHalvingAheadBytes after it are fetched, from the next block once past
// the end (a prefetch never faults, so the next block's size needs no check).
// rowPair(out, r0, r1, w2, k) reduces one row pair and returns the source
// columns it did. Always inlined into each kernel's own file, which compiles
// it for its own instruction set (GCC would also drop calls to a function
// that only prefetches).
template <class T, class RowPair>
[[gnu::always_inline]] inline int halveBlocksWith(const HalvingBlock<T>* blocks, int count, int pairs, int w2,
                                                  const RowPair& rowPair)
{
    constexpr std::ptrdiff_t pairBytes = 128 * sizeof(T);
    const std::ptrdiff_t end = pairs * pairBytes;
    int done = w2;
    for (int k = 0; k < pairs; ++k) {
        for (int c = 0; c < count; ++c) {
            const HalvingBlock<T>& b = blocks[c];
            for (std::ptrdiff_t at = k * pairBytes + kHalvingAheadBytes<T>, stop = at + pairBytes; at < stop;
                 at += 64) {
                if (at < end)
                    _mm_prefetch(reinterpret_cast<const char*>(b.in) + at, _MM_HINT_T0);
                else if (b.next)
                    _mm_prefetch(reinterpret_cast<const char*>(b.next) + (at - end), _MM_HINT_T0);
            }
            const T* r0 = b.in + std::ptrdiff_t(k) * 128;
            done = rowPair(b.out + std::ptrdiff_t(k) * 64, r0, r0 + 64, w2, k);
        }
    }
    return done;
}

// halveBlocksWith with a row pair kernel rowPair(streams, out, r0, r1, w2),
// streams a std::bool_constant: true for all row pairs but the first and the
// last (which a destination tile's release reads next) when streaming.
template <class T, class RowPair>
[[gnu::always_inline]] inline int halveBlocksStoring(const HalvingBlock<T>* blocks, int count, int pairs, int w2,
                                                     bool streaming, const RowPair& rowPair)
{
    return halveBlocksWith(blocks, count, pairs, w2, [&](T* out, const T* r0, const T* r1, int n, int k) {
        return streaming && k > 0 && k < pairs - 1 ? rowPair(std::true_type{}, out, r0, r1, n)
                                                   : rowPair(std::false_type{}, out, r0, r1, n);
    });
}

int halveBlocksSsse3(const HalvingBlock<std::uint8_t>* blocks, int count, int pairs, int w2, bool streaming);
int halveBlocksAvx2(const HalvingBlock<std::uint8_t>* blocks, int count, int pairs, int w2, bool streaming);
int halveBlocksAvx2(const HalvingBlock<std::uint16_t>* blocks, int count, int pairs, int w2, bool streaming);
int halveBlocksAvx2(const HalvingBlock<float>* blocks, int count, int pairs, int w2, bool streaming);

} // namespace Veltrin::DataStorage::Detail
