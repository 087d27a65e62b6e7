#pragma once
// The process-wide cache of constant tiles: one shared tile per element size
// and value, so a uniform area costs a single tile however large it is.
#include "datastorage/Tile.h"

#include <map>
#include <mutex>

namespace Veltrin::DataStorage {

class ConstantTileCache {
public:
    // The cache, created on first call; null once destroyed at process exit.
    static ConstantTileCache* instance();

    // Makes the slot hold the cached constant tile of the value (null: zero).
    // Works (without caching) even after the cache is gone.
    static void getTile(TileRef& slot, int elementSize, const void* value);
    // The slot's tile has just become Uniform: replace it by the cached tile of
    // its value, or register it as that tile.
    static void shareTile(TileRef& slot, int elementSize);

    // Lookup: on a hit the slot takes the cached tile. Always returns the key.
    bool find(TileRef& slot, uint32_t& key, int elementSize, const void* value);

    static uint32_t keyOf(int elementSize, const void* value);
    // Entries held (for diagnostics and tests).
    std::size_t size();
    // Above this many entries, registering a new value first prunes unused ones.
    static constexpr std::size_t kPruneAbove = 100;

    ~ConstantTileCache();

private:
    ConstantTileCache() = default;
    struct Entry {
        int elementSize;
        TileRef tile;
    };
    void insert(uint32_t key, int elementSize, DataChannelTile* tile);
    void prune();

    std::recursive_mutex mutex_;
    std::multimap<uint32_t, Entry> entries_;
};

} // namespace Veltrin::DataStorage
