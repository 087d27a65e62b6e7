/*
 * Shares one tile among all slots that ask for the same constant value. Both getTile and shareTile
 * look the value up with find and insert a tile on a miss, holding the mutex across both steps so
 * that two threads cannot register the same value twice. The mutex is recursive because find locks
 * it again. Each entry owns a reference to its tile.
 */
#include "datastorage/ConstantTileCache.h"

#include "datastorage/FillElements.h"

#include <cstring>

namespace Veltrin::DataStorage {

namespace {
// Kept outside the cache object so it can still be read after that object is destroyed.
std::atomic<bool> cacheGone{false};

void makeConstant(TileRef& slot, int elementSize, const void* value)
{
    DataChannelTile* t = DataChannelTile::create(elementSize, false);
    slot.reset(t);
    t->pin(DataChannelTile::Write);
    fillElementRun(t->data(), value, elementSize, kTileElements);
    t->setState(TileUniform);
    t->unpin(DataChannelTile::Write);
}
} // namespace

ConstantTileCache* ConstantTileCache::instance()
{
    if (cacheGone.load(std::memory_order_acquire))
        return nullptr;
    static ConstantTileCache cache;
    return cacheGone.load(std::memory_order_acquire) ? nullptr : &cache;
}

ConstantTileCache::~ConstantTileCache()
{
    std::lock_guard lock(mutex_);
    // Set before the entries go: from then on getTile builds unshared tiles and shareTile leaves
    // the slot alone.
    cacheGone.store(true, std::memory_order_release);
    entries_.clear(); // tiles still held by channels live on
}

// Packs the value above the size byte: one byte 0x80 gives 0x8001. Wider values lose bits, so
// 0x3F800000 and 0xBF800000 both give 0x80000004, and elements over four bytes count only their
// first four. Equal keys therefore do not prove equal values.
uint32_t ConstantTileCache::keyOf(int elementSize, const void* value)
{
    const auto* v = static_cast<const uint8_t*>(value);
    switch (elementSize) {
    case 1: return (uint32_t(v[0]) << 8) + 1;
    case 2: {
        uint16_t x;
        std::memcpy(&x, v, 2);
        return (uint32_t(x) << 8) | 2;
    }
    default: {
        uint32_t x = 0;
        std::memcpy(&x, v, std::size_t(std::min(elementSize, 4)));
        return (x << 8) | uint32_t(elementSize & 0xFF);
    }
    }
}

bool ConstantTileCache::find(TileRef& slot, uint32_t& key, int elementSize, const void* value)
{
    std::lock_guard lock(mutex_);
    key = keyOf(elementSize, value);
    auto [it, end] = entries_.equal_range(key);
    for (; it != end; ++it) {
        Entry& e = it->second;
        // For one or two bytes the key holds the whole value, so a matching size is enough.
        if (elementSize <= 2) {
            if (e.elementSize != elementSize)
                continue;
        } else if (elementSize == 4) {
            if (e.elementSize != 4)
                continue;
            // Compared as bits, so 0.0f and -0.0f share a key but keep separate tiles.
            uint32_t want;
            std::memcpy(&want, value, 4);
            if (e.tile->fillValue() != want)
                continue;
        } else {
            if (e.elementSize != elementSize)
                continue;
            alignas(16) uint8_t have[256];
            e.tile->value(have);
            if (std::memcmp(have, value, std::size_t(elementSize)) != 0)
                continue;
        }
        slot.reset(e.tile.get());
        return true;
    }
    return false;
}

void ConstantTileCache::insert(uint32_t key, int elementSize, DataChannelTile* tile)
{
    // multimap inserts after the entries of equal key
    entries_.emplace(key, Entry{elementSize, TileRef(tile)});
}

void ConstantTileCache::prune()
{
    bool removed = true;
    while (removed) {
        removed = false;
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            // A count of 1 is the cache's own reference, so no slot uses the tile. Erasing
            // invalidates the iterator, hence the scan restarts. The caller holds the mutex.
            if (it->second.tile->refCount() == 1) {
                entries_.erase(it);
                removed = true;
                break;
            }
        }
    }
}

std::size_t ConstantTileCache::size()
{
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void ConstantTileCache::getTile(TileRef& slot, int elementSize, const void* value)
{
    if (!value)
        value = zeroElement();
    ConstantTileCache* cache = instance();
    if (!cache) {
        makeConstant(slot, elementSize, value);
        return;
    }
    std::lock_guard lock(cache->mutex_);
    uint32_t key = 0;
    if (cache->find(slot, key, elementSize, value))
        return;
    makeConstant(slot, elementSize, value);
    cache->insert(key, elementSize, slot.get());
}

void ConstantTileCache::shareTile(TileRef& slot, int elementSize)
{
    ConstantTileCache* cache = instance();
    if (!cache)
        return;
    alignas(16) uint8_t value[256];
    slot->value(value);
    std::lock_guard lock(cache->mutex_);
    TileRef local;
    uint32_t key = 0;
    if (cache->find(local, key, elementSize, value)) {
        // The slot gives up its own tile for the cached equal one.
        slot.reset(local.get());
        return;
    }
    // Pruning starts with 101 entries present; tiles still in use stay, so the cache can grow past
    // the limit.
    if (cache->entries_.size() > kPruneAbove)
        cache->prune();
    cache->insert(key, elementSize, slot.get());
}

} // namespace Veltrin::DataStorage
