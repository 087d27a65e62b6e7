#pragma once
// Test-only entries into single lane operations of the vector kernels, over
// arrays (counts are multiples of 16; SIMD level 1 only).

#include <cstdint>

namespace SimdTest::LaneProbe {

void floatToU8(const float* in, uint8_t* out, int n);
void floatToU16(const float* in, uint16_t* out, int n);
void narrowU16ToU8(const uint16_t* in, uint8_t* out, int n);
void mulU8(const uint8_t* a, const uint8_t* b, uint8_t* out, int n);
void mulU16(const uint16_t* a, const uint16_t* b, uint16_t* out, int n);
// x / 65025 for x up to 255^3 + 32258, the division of the 8-bit three-way product.
void div65025(const uint32_t* in, uint32_t* out, int n);

} // namespace SimdTest::LaneProbe
