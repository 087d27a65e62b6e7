/*
 * Gives each flagged tile the next slot in one block of floats, so an unflagged tile costs only a
 * -1 entry, and finds single pixels again through that slot table.
 */
#include "product/strokes/LevelWeights.h"

namespace Veltrin {

using namespace BandOrder;

LevelWeights::LevelWeights(ISize size, const std::vector<bool>& tiles) : size_(size), across_((size.width + 63) / 64)
{
    slot_.assign(tiles.size(), -1);
    int used = 0;
    for (std::size_t n = 0; n < tiles.size(); ++n)
        if (tiles[n])
            slot_[n] = used++;
    allocate(used);
}

// slot_ stays empty here, so tile() gives null and at() gives zeros; this storage is reached
// through slotData().
LevelWeights::LevelWeights(int slotCount) { allocate(slotCount); }

void LevelWeights::allocate(int used)
{
    if (used > 0)
        weights_ = DataStorage::LargePageArray<float>(std::size_t(used) * kTileFloats);
}

float* LevelWeights::tile(int n) const
{
    if (weights_.empty() || n < 0 || std::size_t(n) >= slot_.size() || slot_[std::size_t(n)] < 0)
        return nullptr;
    return weights_.data() + std::size_t(slot_[std::size_t(n)]) * kTileFloats;
}

float* LevelWeights::slotData(int slot) const
{
    return weights_.empty() ? nullptr : weights_.data() + std::size_t(slot) * kTileFloats;
}

NeighbourWeights LevelWeights::at(int x, int y) const
{
    NeighbourWeights w{};
    if (x < 0 || y < 0 || x >= size_.width || y >= size_.height)
        return w;
    if (const float* t = tile((y >> 6) * across_ + (x >> 6))) {
        // Pixel (5, 10) of a tile is row 2 of band 1 at step 5 + 4 = 9, so its flag is bit 2 of
        // byte 78 + 9 = 87.
        const int tx = x & 63, ty = y & 63, i = ty % kRows;
        if (!(flags(t)[(ty / kRows) * kSteps + tx + 2 * i] & (1u << i)))
            return w;
        for (int k = 0; k < 8; ++k)
            w.w[k] = t[weightIndex(tx, ty, k)];
    }
    return w;
}

} // namespace Veltrin
