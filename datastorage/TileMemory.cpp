#include "datastorage/TileMemory.h"

#include "datastorage/LargePageMemory.h"
#include "datastorage/SpinFlag.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

namespace Veltrin::DataStorage::TileMemory {

namespace {

constexpr std::size_t kSlabBytes = LargePageMemory::kLargePage;
constexpr std::size_t kLine = 64;
constexpr std::size_t kTileBytes = 4096; // elements of a one-byte tile
// Sizes c x 4096 + up to one line (a tile of c-byte elements and its record),
// for c = 1 .. kSizes, come from slabs.
constexpr int kSizes = 16;
// Wholly free slabs kept per size for the next tiles: images are often freed
// and made again at once (scratch planes, undo steps), and a slab given back
// costs its mapping and the clearing of its pages again.
constexpr int kSpareSlabs = 8;

struct FreeBlock {
    FreeBlock* next;
};

// The first line of every slab; its blocks follow.
struct Slab {
    LargePageMemory memory; // the slab itself
    Slab* prev = nullptr;   // among its size's slabs with a block to give
    Slab* next = nullptr;
    FreeBlock* free = nullptr;
    std::size_t carved = kLine; // where the blocks never handed out begin
    int live = 0;
};
static_assert(sizeof(Slab) <= kLine);

struct SizeClass {
    std::atomic<uint8_t> lock{0};
    Slab* open = nullptr;  // slabs with a free or an uncut block
    Slab* spare = nullptr; // wholly free slabs kept back, linked by next
    int spares = 0;
};

SizeClass gSizes[kSizes];
std::atomic<std::size_t> gInUse{0};

// 0 .. kSizes - 1 for a size that slabs serve, else -1.
int sizeIndex(std::size_t bytes)
{
    if (bytes <= kTileBytes)
        return -1;
    const std::size_t c = (bytes - 1) / kTileBytes; // bytes in (c x 4096, (c + 1) x 4096]
    if (c < 1 || c > std::size_t(kSizes) || bytes > c * kTileBytes + kLine)
        return -1;
    return int(c) - 1;
}

std::size_t blockBytes(int index)
{
    return std::size_t(index + 1) * kTileBytes + kLine;
}

bool full(const Slab* s, std::size_t block)
{
    return !s->free && s->carved + block > kSlabBytes;
}

void link(SizeClass& k, Slab* s)
{
    s->prev = nullptr;
    s->next = k.open;
    if (k.open)
        k.open->prev = s;
    k.open = s;
}

void unlink(SizeClass& k, Slab* s)
{
    (s->prev ? s->prev->next : k.open) = s->next;
    if (s->next)
        s->next->prev = s->prev;
    s->prev = s->next = nullptr;
}

Slab* newSlab()
{
    LargePageMemory memory(kSlabBytes, LargePageMemory::Contents::Unset);
    void* base = memory.data();
    return new (base) Slab{std::move(memory)};
}

// Unmaps the slab (its header included).
void dropSlab(Slab* s) noexcept
{
    LargePageMemory gone(std::move(s->memory));
    s->~Slab();
}

} // namespace

void* allocate(std::size_t bytes)
{
    const int index = sizeIndex(bytes);
    if (index < 0)
        return ::operator new(bytes, std::align_val_t(kLine));
    SizeClass& k = gSizes[index];
    const std::size_t block = blockBytes(index);
    void* p;
    {
        SpinFlagGuard guard(k.lock);
        Slab* s = k.open;
        if (!s) {
            s = k.spare;
            if (s) {
                k.spare = s->next;
                --k.spares;
            } else {
                s = newSlab(); // a system call under the lock, once per 2 MiB
            }
            link(k, s);
        }
        if (s->free) {
            p = s->free;
            s->free = s->free->next;
        } else {
            p = reinterpret_cast<uint8_t*>(s) + s->carved;
            s->carved += block;
        }
        ++s->live;
        if (full(s, block))
            unlink(k, s);
    }
    gInUse.fetch_add(block, std::memory_order_relaxed);
    return p;
}

void release(void* p, std::size_t bytes) noexcept
{
    if (!p)
        return;
    const int index = sizeIndex(bytes);
    if (index < 0) {
        ::operator delete(p, std::align_val_t(kLine));
        return;
    }
    SizeClass& k = gSizes[index];
    const std::size_t block = blockBytes(index);
    auto* s = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(p) & ~(kSlabBytes - 1));
    Slab* drop = nullptr;
    {
        SpinFlagGuard guard(k.lock);
        const bool wasFull = full(s, block);
        s->free = new (p) FreeBlock{s->free};
        --s->live;
        if (wasFull)
            link(k, s);
        if (s->live == 0) {
            unlink(k, s);
            if (k.spares < kSpareSlabs) {
                s->next = k.spare;
                k.spare = s;
                ++k.spares;
            } else {
                drop = s;
            }
        }
    }
    if (drop)
        dropSlab(drop);
    gInUse.fetch_sub(block, std::memory_order_relaxed);
}

std::size_t bytesInUse() noexcept
{
    return gInUse.load(std::memory_order_relaxed);
}

} // namespace Veltrin::DataStorage::TileMemory
