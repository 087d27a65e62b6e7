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

// The values around a tile that its sweep reads: the tiles of the 3 x 3
// block with it in the middle, in rows (rows of kSide floats each), null
// outside the level.
struct TileNeighbourhood {
    const float* tiles[9];
};

// One sweep of the middle tile of `block` with its weights in band order,
// in place (out is that tile's writable memory); v is the part of the tile
// inside the level. The ring around it is read straight from the
// neighbours: the tiles above and to the left hold their new values, those
// below and to the right their old ones.
void sweepTile(const TileNeighbourhood& block, float* out, const float* weights, ISize v);

} // namespace Veltrin::SolverAvx2
