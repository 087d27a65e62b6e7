#pragma once
// The neighbour weights of one solver level: eight floats per free pixel,
// stored tile by tile (4096 pixels in row order) for the tiles that hold
// free pixels. Built right before the level's sweeps and freed after them;
// the memory comes straight from the system in large pages where it offers
// them, since a full-size level needs 32 bytes per pixel at once.
#include "datastorage/Geometry.h"
#include "datastorage/LargePageMemory.h"

#include <cstddef>
#include <vector>

namespace Veltrin {

struct NeighbourWeights {
    float w[8]; // NW, N, NE, W, E, SW, S, SE; 0 for a missing neighbour
};
static_assert(sizeof(NeighbourWeights) == 32);

class LevelWeights {
public:
    LevelWeights() = default;
    // Zeroed storage for the tiles whose flag is set (row-major tile order).
    // Throws std::bad_alloc when the memory is not there.
    LevelWeights(ISize size, const std::vector<bool>& tiles);
    // Storage of `slotCount` tiles that the caller assigns itself (slotData).
    explicit LevelWeights(int slotCount);

    bool isEmpty() const { return weights_.empty(); }
    ISize size() const { return size_; }
    // The tile's 4096 x 8 floats, null when the tile has none.
    float* tile(int n) const;
    // The 4096 x 8 floats of a slot.
    float* slotData(int slot) const;
    // The weights of one pixel (zero where none are stored).
    NeighbourWeights at(int x, int y) const;
    std::size_t bytes() const { return weights_.size() * sizeof(float); }

private:
    void allocate(int slotCount);

    ISize size_;
    int across_ = 0;
    std::vector<int> slot_;
    DataStorage::LargePageArray<float> weights_;
};

} // namespace Veltrin
