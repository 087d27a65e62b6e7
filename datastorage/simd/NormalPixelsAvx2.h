#pragma once
// Compositing of a whole pixel at once: up to four colour planes and their
// alpha, all of one sample type (8-bit, 16-bit or float), in one walk, in
// eight-lane AVX2 code. Each colour plane gets the bits of its family's
// kernel (Normal: BlendMaskAlphaFn, or BlendScaledMaskAlphaFn below an
// opacity of 1; Multiply and Screen: BlendFn of the mode, not inverted) and
// the alpha those of the alpha union (AlphaUnionFn at opacity 1,
// AlphaUnionScaledFn below): the same operations per lane, with the terms of
// the two alphas computed once per pixel instead of once per plane; 8-bit
// colours leave the cap to the packs' saturation (PixelColourRules.h).
// Defined in an *_avx2.cpp unit: call only at SIMD level 2.

#include "datastorage/simd/BlendModeIds.h"

#include <cstdint>

namespace Veltrin::Simd::Avx2 {

struct NormalPixels {
    // The colour rule: Normal, Multiply or Screen, the modes with a
    // whole-pixel walk.
    BlendModeId mode = BlendModeId::Normal;
    int type = -1;          // the sample code of every array: -1, -2 or -3
    int colours = 0;        // 1 to 4
    void* out[4] = {};      // colour results (may be x1)
    const void* x1[4] = {}; // backdrop colours
    const void* x2[4] = {}; // source colours
    const void* a1 = nullptr;
    const void* a2 = nullptr;
    void* outAlpha = nullptr; // alpha result (may be a1); null: none
    // Arrays of as many bytes as the walk's to bring into the cache, a line
    // of each after every 64 bytes of samples walked (every walk): the next
    // call's inputs, requested evenly so that they never fill the
    // processor's miss buffers at once.
    const void* ahead[10] = {};
    int aheadCount = 0;
};

// count samples of every array (a multiple of 16); the walk fetches only
// p.ahead. The opacity scales a2 (exactly 1 leaves it as it is; otherwise
// 1e-30 <= opacity <= 1).
void normalPixels(const NormalPixels& p, int count, float opacity);

} // namespace Veltrin::Simd::Avx2
