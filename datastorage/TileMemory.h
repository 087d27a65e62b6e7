#pragma once
// Memory for tiles (elements and record in one block). A walk over a large
// image reaches a new 4 KiB page with every tile it opens, and in 4 KiB
// pages each of those costs a page walk: under a virtual machine's nested
// paging, about a tenth of a one-thread halving. Blocks of the common tile
// sizes are therefore cut from 2 MiB slabs that the system may back with
// large pages; a slab whose blocks are all free goes back to the system
// (a few per size are kept for the next tiles). Other sizes come from the
// heap.
// Thread-safe.

#include <cstddef>

namespace Veltrin::DataStorage::TileMemory {

// A block of at least `bytes` bytes, starting on a 64-byte line; not
// cleared. Throws std::bad_alloc when the system refuses.
void* allocate(std::size_t bytes);

// Gives back a block that allocate(bytes) returned.
void release(void* block, std::size_t bytes) noexcept;

// Bytes in slab blocks handed out and not yet given back (heap blocks are
// the heap's to count).
std::size_t bytesInUse() noexcept;

} // namespace Veltrin::DataStorage::TileMemory
