#pragma once
// The inner sum of the direct path's row differences: for each of len
// columns j, the sum over the kernel rows r of base[in[r] + j] minus
// base[out[r] + j]. Integer samples only: the sums are exact, so the lane
// order changes nothing.

#include <cstddef>
#include <cstdint>

namespace Veltrin::Document::Filters {

void sumLensRowDeltas(const unsigned char* base, const std::ptrdiff_t* in, const std::ptrdiff_t* out, int rows,
    int len, std::int32_t* delta);
void sumLensRowDeltas(const unsigned short* base, const std::ptrdiff_t* in, const std::ptrdiff_t* out, int rows,
    int len, std::int32_t* delta);

} // namespace Veltrin::Document::Filters
