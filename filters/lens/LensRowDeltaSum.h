#pragma once
// The direct path's integer sums in SIMD lanes. Integer samples only: the
// sums are exact, so the lane order changes nothing.

#include <cstddef>
#include <cstdint>

namespace Veltrin::Filters {

// For each of len columns j, the sum over the kernel rows r of
// base[in[r] + j] minus base[out[r] + j].
void sumLensRowDeltas(const unsigned char* base, const std::ptrdiff_t* in, const std::ptrdiff_t* out, int rows,
                      int len, std::int32_t* delta);
void sumLensRowDeltas(const unsigned short* base, const std::ptrdiff_t* in, const std::ptrdiff_t* out, int rows,
                      int len, std::int32_t* delta);

// The sum of n consecutive samples.
std::uint64_t sumLensRun(const unsigned char* p, int n);
std::uint64_t sumLensRun(const unsigned short* p, int n);

} // namespace Veltrin::Filters
