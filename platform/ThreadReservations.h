#pragma once
// What each thread reserves of the process's address space. Left to the C
// library, every thread takes an 8 MiB stack and every thread that allocates
// opens a heap arena of its own (64 MiB of address space each, up to eight
// per core): a process of a few dozen threads reserves gigabytes before it
// reads a pixel, and under an address-space limit a small document cannot
// run at all. Sized here once for the whole process, to what its threads do.
#include <cstddef>

namespace Veltrin::Platform {

// The stack of every thread that does not ask for its own size.
inline constexpr std::size_t threadStackBytes = std::size_t(2) << 20;
// Heap arenas the threads share: beyond a few, more arenas only reserve
// address space (the pixel data lives in tile slabs and large blocks of its
// own), while allocations from many threads still rarely wait on one lock.
inline constexpr int heapArenas = 4;

// Sets both for the whole process. Call first in main(), before any thread
// exists: threads and arenas made earlier keep their reservations.
void sizeThreadReservations() noexcept;

} // namespace Veltrin::Platform
