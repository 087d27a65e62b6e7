#pragma once
// Buffers of 64 x 64 four-byte texels for the converted display tiles, cut
// from 2 MB slabs (transparent huge pages where the system gives them): a
// screenful of fresh tiles then costs a few page faults rather than
// thousands, and tiles dropped from the cache are used again. GUI thread only.
#include "datastorage/LargePageMemory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltrin::GPU {

class cDisplayTilePool {
public:
    static constexpr std::size_t kTileBytes = 64 * 64 * 4;
    static constexpr std::size_t kSlabBytes = DataStorage::LargePageMemory::kLargePage;

    cDisplayTilePool() = default;
    cDisplayTilePool(const cDisplayTilePool&) = delete;
    cDisplayTilePool& operator=(const cDisplayTilePool&) = delete;
    ~cDisplayTilePool();

    // Throws std::bad_alloc when no slab can be had.
    uint32_t* Take();
    // Gives a tile back; a slab left empty is freed while more than
    // keepBytes of free tiles remain without it.
    void Give(uint32_t* tile, long long keepBytes);
    // Frees every slab; no tile may be in use.
    void Clear();

    long long SlabBytes() const { return (long long)slabs_.size() * (long long)kSlabBytes; }
    long long FreeBytes() const { return (long long)free_.size() * (long long)kTileBytes; }

private:
    struct Slab {
        DataStorage::LargePageMemory memory; // one large page, aligned to its size
        int used = 0;
        uint8_t* base() const { return static_cast<uint8_t*>(memory.data()); }
    };
    std::vector<Slab> slabs_;
    std::vector<uint32_t*> free_;
};

} // namespace Veltrin::GPU
