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
// Call only when Simd::level() >= 2.
#include <cstdint>

namespace Veltrin::DataStorage::Detail {

template <class T>
struct HalvingBlock {
    T* out;
    const T* in;
    const T* next;
};

int halveBlocksAvx2(const HalvingBlock<std::uint8_t>* blocks, int count, int pairs, int w2, bool streaming);
int halveBlocksAvx2(const HalvingBlock<std::uint16_t>* blocks, int count, int pairs, int w2, bool streaming);
int halveBlocksAvx2(const HalvingBlock<float>* blocks, int count, int pairs, int w2, bool streaming);

} // namespace Veltrin::DataStorage::Detail
