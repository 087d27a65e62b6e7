#pragma once
// The all-8-bit members of the simple kernel sets (InvertFn, MulFn,
// InvertMulFn, Mul3Fn, AlphaScaleFn) in 32-byte AVX2 code: the very integer
// operations of their 16-byte forms, so the same bits. The walk is theirs:
// rows 64 apart, width a multiple of 16, out may be an input. Defined in an
// *_avx2.cpp unit: call only at SIMD level 2.

#include "datastorage/simd/TileBlock.h"

#include <cstdint>

namespace Veltrin::Simd::Avx2 {

void invertBytes(int width, int height, uint8_t* out, const uint8_t* in);
void mulBytes(int width, int height, uint8_t* out, const uint8_t* a, const uint8_t* b);
void invertMulBytes(int width, int height, uint8_t* out, const uint8_t* a, const uint8_t* b);
void mul3Bytes(int width, int height, uint8_t* out, const uint8_t* a, const uint8_t* b, const uint8_t* c);
// a2 times the weight w (the opacity already brought to 8 bits).
void alphaScaleBytes(int width, int height, uint8_t* out, const uint8_t* a2, uint8_t w);

// Invert and the three multiplies on runs of whole 8-bit tiles (any count),
// in the run walk of TileRunWalk.h.
void invertTiles(const DataStorage::TileBlock* blocks, int count);
void mulTiles(const DataStorage::TileBlock* blocks, int count);
void invertMulTiles(const DataStorage::TileBlock* blocks, int count);
void mul3Tiles(const DataStorage::TileBlock* blocks, int count);
// The same walk for alpha scale: each block's second input (a2) times w.
void alphaScaleTiles(const DataStorage::TileBlock* blocks, int count, uint8_t w);

} // namespace Veltrin::Simd::Avx2
