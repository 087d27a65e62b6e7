#pragma once
// The whole-pixel walk of NormalPixelsAvx2.h for 16-bit and float planes in
// sixteen-lane AVX-512 code, with the same bits; 8-bit planes go to the
// eight-lane walk. Defined in an *_avx512.cpp unit: call only where
// available().

#include "datastorage/simd/NormalPixelsAvx2.h"

namespace Veltrin::Simd::Avx512 {

// The processor and the system both support AVX-512 F, BW, VL and DQ (at
// the detected SIMD level 2; a level forced lower does not change it).
bool available();

// As Avx2::normalPixels.
void normalPixels(const Avx2::NormalPixels& p, int count, float opacity);

// Source-over of one 8-bit plane, as Avx2::sourceOverBytes (same arguments,
// walk and bits) in sixteen lanes.
void sourceOverBytes(int width, int height, uint8_t* out, const uint8_t* x1, const uint8_t* a1, const uint8_t* x2,
                     const uint8_t* a2, float opacity);

} // namespace Veltrin::Simd::Avx512
