#pragma once
// Normal compositing of 8-bit samples in eight-lane AVX2 code, for the 8-bit
// members of BlendMaskAlphaFn, BlendScaledMaskAlphaFn and AlphaUnionScaledFn:
// the same operations per lane as their four-lane forms, so the same bits;
// and the 8-bit lerps of LerpByMaskFn, LerpByScaledMaskFn and
// LerpByConstantFn in sixteen 16-bit lanes, the exact integer arithmetic of
// their 16-byte forms.
// Defined in an *_avx2.cpp unit: call only at SIMD level 2.

#include <cstdint>

namespace Veltrin::Simd::Avx2 {

// Backdrop x1 with alpha a1, source x2 with alpha a2 times the opacity
// (1e-30 <= opacity <= 1; exactly 1 leaves a2 as it is), as the walk of the
// kernels takes them: rows 64 apart, width a multiple of 16. A group of 16
// samples whose alphas are all 0 passes x1 through without reading x2.
void sourceOverBytes(int width, int height, uint8_t* out, const uint8_t* x1, const uint8_t* a1, const uint8_t* x2,
                     const uint8_t* a2, float opacity);

// Whether sourceOverBytes serves this opacity.
inline bool sourceOverBytesTakes(float opacity) { return opacity >= 1e-30f && opacity <= 1.0f; }

// The alpha union of a1 and a2 times o, as AlphaUnionScaledFn<-1, -1, -1>.
void alphaUnionScaledBytes(int width, int height, uint8_t* out, const uint8_t* a1, const uint8_t* a2, float o);

// ((255 - t) x1 + t x2 + 127) / 255 per byte, t the mask m; with a weight w,
// t = (w m + 127) / 255 (LerpByScaledMaskFn); lerpByConstantBytes takes t.
void lerpByMaskBytes(int width, int height, uint8_t* out, const uint8_t* x1, const uint8_t* x2, const uint8_t* m);
void lerpByScaledMaskBytes(int width, int height, uint8_t w, uint8_t* out, const uint8_t* x1, const uint8_t* x2,
                           const uint8_t* m);
void lerpByConstantBytes(int width, int height, uint8_t t, uint8_t* out, const uint8_t* x1, const uint8_t* x2);

} // namespace Veltrin::Simd::Avx2
