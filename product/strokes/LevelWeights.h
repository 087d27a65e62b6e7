#pragma once
// The neighbour weights of one solver level: eight floats per free pixel,
// stored tile by tile for the tiles that hold free pixels. Built right
// before the level's sweeps and freed after them; the memory comes straight
// from the system in large pages where it offers them, since a full-size
// level needs over 32 bytes per pixel at once.
//
// A tile's weights are kept in the order its sweep reads them: the tile in
// bands of eight rows, each band walked in steps u where row i of the band
// takes its pixel x = u - 2 i (every pixel then follows its left and upper
// right neighbours, as in row order), and at each step the eight rows' k-th
// weights side by side. A band's last steps, where only its lower rows
// still have pixels, share their place with the next band's first steps,
// where only its upper rows have them. After the weights, one byte per band
// step flags the rows whose pixel there is free and inside the level.
#include "datastorage/Geometry.h"
#include "datastorage/LargePageMemory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltrin {

struct NeighbourWeights {
    float w[8]; // NW, N, NE, W, E, SW, S, SE; 0 for a missing neighbour
};
static_assert(sizeof(NeighbourWeights) == 32);

namespace BandOrder {

constexpr int kRows = 8;                     // rows of a band
constexpr int kBands = 64 / kRows;           // bands of a tile
constexpr int kSteps = 64 + 2 * (kRows - 1); // steps of a band
constexpr int kStride = 64;                  // steps from one band's start to the next one's
constexpr int kStepFloats = 8 * kRows;       // weights of one step
constexpr std::size_t kWeightFloats = (std::size_t(kBands - 1) * kStride + kSteps) * kStepFloats;
// Weights and flags, rounded up to 32 bytes.
constexpr std::size_t kTileFloats = kWeightFloats + (kBands * kSteps + 31) / 32 * 8;

// Weight k of the tile's pixel (x, y).
constexpr std::size_t weightIndex(int x, int y, int k)
{
    const int i = y % kRows;
    return (std::size_t(y / kRows) * kStride + std::size_t(x + 2 * i)) * kStepFloats + std::size_t(k) * kRows +
           std::size_t(i);
}
// The weights of band b's step 0.
constexpr std::size_t bandOffset(int b) { return std::size_t(b) * kStride * kStepFloats; }
// The flags of band b at step u: bit i for row i.
inline std::uint8_t* flags(float* tile) { return reinterpret_cast<std::uint8_t*>(tile + kWeightFloats); }
inline const std::uint8_t* flags(const float* tile)
{
    return reinterpret_cast<const std::uint8_t*>(tile + kWeightFloats);
}

} // namespace BandOrder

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
    // The tile's BandOrder::kTileFloats floats, null when the tile has none.
    float* tile(int n) const;
    // The BandOrder::kTileFloats floats of a slot.
    float* slotData(int slot) const;
    // The weights of one pixel (zero where none are stored or the pixel is
    // not flagged).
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
