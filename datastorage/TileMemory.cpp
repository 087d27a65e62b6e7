#include "datastorage/TileMemory.h"

#include "datastorage/LargePageMemory.h"
#include "datastorage/SpinFlag.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <exception>
#include <thread>
#include <utility>

#include <sched.h>
#include <unistd.h>

namespace Veltrin::DataStorage::TileMemory {

namespace {

constexpr std::size_t kSlabBytes = LargePageMemory::kLargePage;
constexpr std::size_t kLine = 64;
constexpr std::size_t kTileBytes = 4096; // elements of a one-byte tile
// Tiles of c x 4096 bytes of elements, c = 1 .. kSizes, come from slabs.
constexpr int kSizes = 16;
// Wholly free slabs kept per size for the next tiles: images are often freed
// and made again at once (scratch planes, undo steps), and a slab given back
// costs its mapping and the clearing of its pages again.
constexpr int kSpareSlabs = 8;

constexpr std::size_t lineUp(std::size_t n) { return (n + kLine - 1) & ~(kLine - 1); }

// A slab: its header line, then the records of its tiles packed, then their
// elements from the next line on. Where the elements begin, and how many
// tiles of c x 4096 bytes fit.
struct Geometry {
    std::size_t elements = 0;
    int tiles = 0;
};

constexpr Geometry geometry(std::size_t elementBytes)
{
    int n = int(kSlabBytes / elementBytes);
    while (n > 0 && lineUp(kLine + std::size_t(n) * kRecordBytes) + std::size_t(n) * elementBytes > kSlabBytes)
        --n;
    return {lineUp(kLine + std::size_t(n) * kRecordBytes), n};
}

struct Geometries {
    Geometry g[kSizes];
    constexpr Geometries() : g()
    {
        for (int c = 0; c < kSizes; ++c)
            g[c] = geometry(std::size_t(c + 1) * kTileBytes);
    }
};
constexpr Geometries kGeometry;
static_assert(kGeometry.g[0].tiles == 509 && kGeometry.g[kSizes - 1].tiles == 31);

struct FreeRecord {
    FreeRecord* next;
};
static_assert(sizeof(FreeRecord) <= kRecordBytes);

// The first line of every slab; its records and elements follow.
struct Slab {
    LargePageMemory memory; // the slab itself
    Slab* prev = nullptr;   // among its size's slabs with a tile to give
    Slab* next = nullptr;
    FreeRecord* free = nullptr;
    int carved = 0; // tiles handed out at least once: the rest were never cut
    int live = 0;
};
static_assert(sizeof(Slab) <= kLine);

struct SizeClass {
    std::atomic<uint8_t> lock{0};
    Slab* open = nullptr;  // slabs with a free or an uncut tile
    Slab* spare = nullptr; // wholly free slabs kept back, linked by next
    int spares = 0;
};

SizeClass gSizes[kSizes];
std::atomic<std::size_t> gInUse{0};

// 0 .. kSizes - 1 for a size that slabs serve, else -1.
int sizeIndex(std::size_t elementBytes)
{
    if (elementBytes == 0 || elementBytes % kTileBytes != 0 || elementBytes > kSizes * kTileBytes)
        return -1;
    return int(elementBytes / kTileBytes) - 1;
}

// Heap tiles keep the record right after the elements, in one block.
std::size_t heapRecordOffset(std::size_t elementBytes) { return (elementBytes + 7) & ~std::size_t(7); }

uint8_t* slabOf(const void* p)
{
    return reinterpret_cast<uint8_t*>(reinterpret_cast<std::uintptr_t>(p) & ~(kSlabBytes - 1));
}

std::size_t recordIndex(const void* record)
{
    return std::size_t(static_cast<const uint8_t*>(record) - slabOf(record) - kLine) / kRecordBytes;
}

bool full(const Slab* s, int tiles) { return !s->free && s->carved == tiles; }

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

Block allocate(std::size_t elementBytes)
{
    const int index = sizeIndex(elementBytes);
    if (index < 0) {
        const std::size_t at = heapRecordOffset(elementBytes);
        auto* p = static_cast<uint8_t*>(::operator new(at + kRecordBytes, std::align_val_t(kLine)));
        return {p, p + at};
    }
    SizeClass& k = gSizes[index];
    const Geometry g = kGeometry.g[index];
    void* record;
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
            record = s->free;
            s->free = s->free->next;
        } else {
            record = reinterpret_cast<uint8_t*>(s) + kLine + std::size_t(s->carved) * kRecordBytes;
            ++s->carved;
        }
        ++s->live;
        if (full(s, g.tiles))
            unlink(k, s);
    }
    gInUse.fetch_add(elementBytes + kRecordBytes, std::memory_order_relaxed);
    return {const_cast<uint8_t*>(elementsOf(record, elementBytes)), record};
}

void release(void* record, std::size_t elementBytes) noexcept
{
    if (!record)
        return;
    const int index = sizeIndex(elementBytes);
    if (index < 0) {
        ::operator delete(static_cast<uint8_t*>(record) - heapRecordOffset(elementBytes), std::align_val_t(kLine));
        return;
    }
    SizeClass& k = gSizes[index];
    const int tiles = kGeometry.g[index].tiles;
    auto* s = reinterpret_cast<Slab*>(slabOf(record));
    Slab* drop = nullptr;
    {
        SpinFlagGuard guard(k.lock);
        const bool wasFull = full(s, tiles);
        s->free = new (record) FreeRecord{s->free};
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
    gInUse.fetch_sub(elementBytes + kRecordBytes, std::memory_order_relaxed);
}

const uint8_t* elementsOf(const void* record, std::size_t elementBytes) noexcept
{
    const int index = sizeIndex(elementBytes);
    if (index < 0)
        return static_cast<const uint8_t*>(record) - heapRecordOffset(elementBytes);
    return slabOf(record) + kGeometry.g[index].elements + recordIndex(record) * elementBytes;
}

std::size_t bytesInUse() noexcept { return gInUse.load(std::memory_order_relaxed); }

struct Reserve::State {
    int index;
    std::atomic<bool> stopping{false};
    std::atomic<int> made{0};
};

namespace {

// The wholly free slabs of a size beyond those normally kept go back to
// the system.
void trimSpares(int index) noexcept
{
    SizeClass& k = gSizes[index];
    Slab* drop = nullptr;
    {
        SpinFlagGuard guard(k.lock);
        while (k.spares > kSpareSlabs) {
            Slab* s = k.spare;
            k.spare = s->next;
            --k.spares;
            s->next = drop;
            drop = s;
        }
    }
    while (drop) {
        Slab* next = drop->next;
        dropSlab(drop);
        drop = next;
    }
}

void fillReserve(Reserve::State& state, int slabs) noexcept
{
    // Only a core that nothing else wants runs this thread.
    sched_param none{};
    ::sched_setscheduler(0, SCHED_IDLE, &none);
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    SizeClass& k = gSizes[state.index];
    for (int i = 0; i < slabs && !state.stopping.load(std::memory_order_acquire); ++i) {
        Slab* s;
        try {
            s = newSlab();
        } catch (const std::bad_alloc&) {
            return; // the tiles then fault their memory in themselves
        }
        // The pages past the header line: the memory is zero, so is what
        // is written.
        auto* base = reinterpret_cast<volatile uint8_t*>(s);
        for (std::size_t at = page; at < kSlabBytes; at += page)
            base[at] = 0;
        {
            SpinFlagGuard guard(k.lock);
            s->next = k.spare;
            k.spare = s;
            ++k.spares;
        }
        state.made.fetch_add(1, std::memory_order_relaxed);
    }
    // Stopped while this slab was being made: the stop's own trim is past.
    if (state.stopping.load(std::memory_order_acquire))
        trimSpares(state.index);
}

} // namespace

Reserve::Reserve(std::size_t elementBytes, std::size_t bytes)
{
    const int index = sizeIndex(elementBytes);
    if (index < 0 || bytes == 0)
        return;
    const std::size_t perSlab = std::size_t(kGeometry.g[index].tiles) * elementBytes;
    const int slabs = int((bytes + perSlab - 1) / perSlab);
    try {
        state_ = std::make_shared<State>();
        state_->index = index;
        std::thread([state = state_, slabs] { fillReserve(*state, slabs); }).detach();
    } catch (const std::exception&) {
        // No thread: the tiles fault their memory in themselves.
        state_.reset();
    }
}

Reserve::~Reserve() { stop(); }

int Reserve::slabsMade() const noexcept { return state_ ? state_->made.load(std::memory_order_relaxed) : 0; }

void Reserve::stop() noexcept
{
    if (!state_ || state_->stopping.exchange(true, std::memory_order_acq_rel))
        return;
    trimSpares(state_->index);
}

} // namespace Veltrin::DataStorage::TileMemory
