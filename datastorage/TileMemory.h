#pragma once
// Memory for tiles: a tile's elements and its record. A walk over a large
// image reaches a new 4 KiB page with every tile it opens, and in 4 KiB
// pages each of those costs a page walk: under a virtual machine's nested
// paging, about a tenth of a one-thread halving. Tiles of the common element
// sizes are therefore cut from 2 MiB slabs that the system may back with
// large pages; a slab whose tiles are all free goes back to the system (a
// few per size are kept for the next tiles). Other sizes come from the heap.
//
// In a slab the records lie packed together before the elements: a record
// next to its elements would take a whole 64-byte line to keep the next
// elements on a line, 40 bytes of padding per tile, 60 MiB for the 1.5
// million tiles of a 30000 x 30000 plane pair.
// Thread-safe.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Veltrin::DataStorage::TileMemory {

// The most bytes a record may take; records start on 8 bytes.
constexpr std::size_t kRecordBytes = 24;

struct Block {
    uint8_t* elements; // on a 64-byte line; not cleared
    void* record;      // kRecordBytes, not cleared
};

// A tile of `elementBytes` bytes of elements and its record. Throws
// std::bad_alloc when the system refuses.
Block allocate(std::size_t elementBytes);

// Gives back the tile whose record allocate(elementBytes) returned; null is
// a no-op.
void release(void* record, std::size_t elementBytes) noexcept;

// The elements of the tile of that record, found from the record's address
// alone (without reading it).
const uint8_t* elementsOf(const void* record, std::size_t elementBytes) noexcept;

// Bytes of slab tiles (elements and record) handed out and not yet given
// back (heap tiles are the heap's to count).
std::size_t bytesInUse() noexcept;

// Slabs made ahead for tiles of `elementBytes` that are about to be cut: a
// thread of its own at idle priority maps them and faults their pages in
// (4 KiB at a time where large pages are refused, a few microseconds each),
// so that the code which later cuts a burst of fresh tiles from them, often
// on the GUI thread, finds its memory already there. Enough slabs for
// `bytes` of tiles are made, fewer once stopped; the thread only runs while
// a core would otherwise idle. The slabs wait among the wholly free ones.
// Stopping (or the destructor) never waits for the thread, which a busy
// machine may keep from running for long: it gives back to the system the
// free slabs beyond the ones normally kept, and the thread does the same
// with a slab it was still making. A size that slabs do not serve makes
// nothing.
class Reserve {
public:
    Reserve(std::size_t elementBytes, std::size_t bytes);
    ~Reserve();
    Reserve(const Reserve&) = delete;
    Reserve& operator=(const Reserve&) = delete;

    void stop() noexcept;
    // Slabs made so far.
    int slabsMade() const noexcept;

    struct State; // shared with the thread, which may outlive the reserve

private:
    std::shared_ptr<State> state_;
};

} // namespace Veltrin::DataStorage::TileMemory
