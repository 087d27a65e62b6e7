#pragma once
// Compositing of a whole pixel at once: up to four 8-bit colour planes and
// their alpha in one walk, in eight-lane AVX2 code. Each colour plane gets
// the bits of its family's 8-bit kernel (Normal: Avx2::sourceOverBytes;
// Multiply and Screen: Avx2::BlendBytesFn of the mode, not inverted) and the
// alpha those of the alpha union (AlphaUnionFn at opacity 1,
// Avx2::alphaUnionScaledBytes below): the same operations per lane, with the
// terms of the two alphas computed once per pixel instead of once per plane.
// Defined in an *_avx2.cpp unit: call only at SIMD level 2.

#include <cstdint>

namespace Veltrin::Simd::Avx2 {

// The colour rule of a whole-pixel walk.
enum class PixelMode { Normal, Multiply, Screen };

struct NormalPixelsBytes {
    PixelMode mode = PixelMode::Normal;
    int colours = 0;            // 1 to 4
    uint8_t* out[4] = {};       // colour results (may be x1)
    const uint8_t* x1[4] = {};  // backdrop colours
    const uint8_t* x2[4] = {};  // source colours
    const uint8_t* a1 = nullptr;
    const uint8_t* a2 = nullptr;
    uint8_t* outAlpha = nullptr; // alpha result (may be a1); null: none
};

// count samples of every array (a multiple of 16), which the caller has
// brought into the cache (the walk issues no prefetches). The opacity scales a2
// (exactly 1 leaves it as it is; otherwise as sourceOverBytesTakes allows).
void normalPixelsBytes(const NormalPixelsBytes& p, int count, float opacity);

} // namespace Veltrin::Simd::Avx2
