#pragma once
// Opaque 8-bit samples at full opacity: the result alpha is full and the
// result colour is the blend value alone, a function of the two colours.
// The modes that declare it (Mode::opaque8) composite such tiles here, on
// whole rows of bytes, with the same bits as their compositing.

#include "datastorage/simd/TileBlock.h"

#include <cstdint>

namespace Veltrin::Simd {

// How the result follows from the colours a = x1 and b = x2 (inverted: of
// their complements, and the result complemented back).
enum class OpaqueBytes {
    SaturatedSum,        // min(a + b, 255)
    SaturatedDifference, // max(a - b, 0)
    AbsoluteDifference,  // |a - b|
    // a / b where a < b, else 1, in single precision from the colours in
    // 0..1 (never dividing by a zero b), then scaled to 255 and rounded by
    // the path's policy: half up in the loops, to even in the kernels.
    Quotient,
};

// One piece of width x height samples, rows 64 apart (a whole tile may come
// as one row of 4096). out may be x1. kernelRounding: the rounding of the
// block kernels, else of the loops (Quotient only; the others are exact).
struct OpaqueRows {
    OpaqueBytes op;
    bool inverted;
    bool kernelRounding;
    int width, height;
};

// At the processor's level: 32 bytes a step with AVX2, else 16 with SSE2.
void opaqueBytes(const OpaqueRows& rows, uint8_t* out, const uint8_t* x1, const uint8_t* x2);

namespace Avx2 {
// The same in AVX2: call only at SIMD level 2.
void opaqueBytes(const OpaqueRows& rows, uint8_t* out, const uint8_t* x1, const uint8_t* x2);
// Runs of whole opaque tiles, each block's x1 its first input and x2 its
// third (the alphas are not read), in the walk of the other run kernels
// (TileRunWalk.h); rows.width and rows.height are not used.
void opaqueTiles(const OpaqueRows& rows, const DataStorage::TileBlock* blocks, int count);
} // namespace Avx2

} // namespace Veltrin::Simd
