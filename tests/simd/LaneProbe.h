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
// (a b c + 32258) / 65025: the 8-bit three-way product.
void product3U8(const uint8_t* a, const uint8_t* b, const uint8_t* c, uint8_t* out, int n);

} // namespace SimdTest::LaneProbe
