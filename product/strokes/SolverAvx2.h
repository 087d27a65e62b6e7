#pragma once
// The solver's inner loops eight pixels at a time, for processors with AVX2
// and fused multiply-add. Every value keeps the bits of the one-pixel code:
// the same operations in the same order, and an exponential that follows
// the C library's single-precision expf on such processors step for step
// (its table, polynomial and fused steps).
#include "datastorage/Geometry.h"

#include <cstdint>

namespace Veltrin::SolverAvx2 {

// True when the processor runs these forms.
bool available();

// The normalised weights of eight pixels that have all eight neighbours:
// g[0] points at the eight pixels' guide values, g[1 + k] at their k-th
// neighbours' (NW, N, NE, W, E, SW, S, SE); weight k of pixel j goes to
// out[8 k + j] for the pixels whose bit j of `lanes` is set, the other
// places are left as they are. With h, the pixels whose bit j of fromH is
// set take their guide values from h instead (pixels of two bands that
// share the step in band order).
void weights8(const std::uint8_t* const g[9], float* out, unsigned lanes, const std::uint8_t* const h[9] = nullptr,
              unsigned fromH = 0);

// One sweep of a tile from its bordered buffer (rows of kBordered floats,
// the tile's element (0, 0) at buf[kBordered + 1]) with its weights in band
// order, the new values straight into the tile (rows of kSide floats); v is
// the part of the tile inside the level.
void sweepTile(const float* buf, float* out, const float* weights, ISize v);

} // namespace Veltrin::SolverAvx2
