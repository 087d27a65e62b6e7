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

} // namespace Veltrin::DataStorage::TileMemory
