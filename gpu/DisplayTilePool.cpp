/*
 * Serves tiles from a last-in, first-out free list and counts those in use per slab, so that a
 * slab whose count falls to zero can be released whole.
 */
#include "gpu/DisplayTilePool.h"

#include <algorithm>
#include <utility>

namespace Veltrin::GPU {

namespace {

// Slabs are aligned to their power-of-two size, so clearing a tile's low address bits gives its
// slab's base.
uint8_t* slabOf(const void* tile, std::size_t slabBytes)
{
    return reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(tile) & ~uintptr_t(slabBytes - 1));
}

} // namespace

cDisplayTilePool::~cDisplayTilePool() { Clear(); }

uint32_t* cDisplayTilePool::Take()
{
    if (free_.empty()) {
        // Both lists grow before the slab is allocated, so a throw here leaves no half-registered
        // slab.
        free_.reserve(free_.size() + kSlabBytes / kTileBytes);
        slabs_.reserve(slabs_.size() + 1);
        DataStorage::LargePageMemory memory(kSlabBytes);
        uint8_t* base = static_cast<uint8_t*>(memory.data());
        slabs_.push_back({std::move(memory), 0}); // cannot throw: reserved above
        // Highest first, so that tiles are handed out in address order.
        for (std::size_t at = kSlabBytes; at >= kTileBytes; at -= kTileBytes)
            free_.push_back(reinterpret_cast<uint32_t*>(base + at - kTileBytes));
    }
    uint32_t* tile = free_.back();
    free_.pop_back();
    uint8_t* base = slabOf(tile, kSlabBytes);
    for (Slab& s : slabs_)
        if (s.base() == base) {
            ++s.used;
            break;
        }
    return tile;
}

void cDisplayTilePool::Give(uint32_t* tile, long long keepBytes)
{
    if (!tile)
        return;
    free_.push_back(tile);
    uint8_t* base = slabOf(tile, kSlabBytes);
    const auto it = std::find_if(slabs_.begin(), slabs_.end(), [&](const Slab& s) { return s.base() == base; });
    if (it == slabs_.end() || --it->used > 0)
        return;
    // FreeBytes already counts this slab: with 2 MB slabs, 3 MB free and keepBytes of 1 MB,
    // exactly 1 MB would remain, so it is released.
    if (FreeBytes() - (long long)kSlabBytes < keepBytes)
        return;
    // These tiles must leave the list before their memory goes, or Take would hand out dangling
    // pointers.
    free_.erase(
        std::remove_if(free_.begin(), free_.end(), [&](const uint32_t* t) { return slabOf(t, kSlabBytes) == base; }),
        free_.end());
    slabs_.erase(it);
}

void cDisplayTilePool::Clear()
{
    slabs_.clear();
    free_.clear();
}

} // namespace Veltrin::GPU
