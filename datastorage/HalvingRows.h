#pragma once
// The 2 x 2 box filter of `pairs` pairs of source rows, with AVX2: rows are
// 64 elements apart in both `in` and `out` (tile storage), and output row k
// comes from input rows 2k and 2k + 1. Each returns how many source columns
// of every row pair (a multiple of the vector step, at most w2) it reduced;
// the caller finishes the rest. The formulas are those of the
// portable code: integer sums rounded half up, floats added left to right
// and scaled by a quarter, so both paths give the same samples.
// Call only when Simd::level() >= 2.
#include <cstdint>

namespace Veltrin::DataStorage::Detail {

int halveRowsAvx2(std::uint8_t* out, const std::uint8_t* in, int pairs, int w2);
int halveRowsAvx2(std::uint16_t* out, const std::uint16_t* in, int pairs, int w2);
int halveRowsAvx2(float* out, const float* in, int pairs, int w2);

} // namespace Veltrin::DataStorage::Detail
