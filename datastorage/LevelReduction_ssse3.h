#pragma once
// Byte gathers from 64-byte tile rows with SSSE3 shuffles, for the nearest-
// neighbour resampling of 8-bit channels. Reached only at SIMD level 1.
#include <cstddef>
#include <cstdint>

namespace Veltrin::DataStorage::Detail {

// One shuffle: output group `group` (16 outputs) takes bytes of chunk `chunk`
// (16 bytes) of the row of run `run`; control bytes 0x80 leave an output alone.
struct ShuffleStep {
    alignas(16) uint8_t control[16];
    uint8_t run, chunk, group;
};

// The steps for runs [from[k], to[k]) reading in-tile columns index[i], ordered
// by output group; groupEnd[g] is one past the last step of group g. Returns
// the step count, or -1 when more than maxSteps would be needed. Plain code:
// callable at any level.
int buildShuffleSteps(ShuffleStep* steps, int maxSteps, const int* from, const int* to, int runs,
                      const uint8_t* index, uint8_t* groupEnd);

// Writes the 64 outputs of one row to out (64 bytes; outputs outside every run
// are zero) from row rowOffset of each run's 64 x 64 tile.
void gatherRowSsse3(uint8_t* out, const ShuffleStep* steps, const uint8_t* groupEnd, const uint8_t* const* tiles,
                    std::size_t rowOffset);

} // namespace Veltrin::DataStorage::Detail
