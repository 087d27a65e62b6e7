#pragma once
// Walking one long run of memory as several concurrent sequential streams.
//
// A single sequential pass over a buffer far larger than the caches is
// limited by how many lines the hardware prefetchers keep in flight for one
// stream; a few sub-ranges visited in turn, a short chunk of each at a time,
// keep more in flight (whole planes measured about 15 % faster, median).

#include <cstddef>
#include <cstdint>

namespace Veltrin::DataStorage {

// A walk that moves at least this many bytes (read plus written) is taken to
// be far larger than the caches: its first output has left them before it
// ends, so it may write with streaming stores, and it may run as several
// streams. Shorter ones may sit in the last-level cache.
constexpr int kLongWalkBytes = 16 << 20;

struct StreamWalk {
    int streams;  // concurrent sub-ranges
    int chunk;    // samples of one sub-range per visit
    int minCount; // shorter runs (tiles, rows) stay on the one-stream walk
};

// Calls piece(begin, count) over the leading part of [0, total): walk.streams
// equal sub-ranges of a multiple of walk.chunk samples each, visited in turn,
// walk.chunk samples at a time. Returns the number of leading samples covered
// (a multiple of walk.streams * walk.chunk, 0 when total < walk.minCount); the
// caller walks the rest [covered, total) in one piece as before.
template <class Piece>
std::ptrdiff_t walkStreams(const StreamWalk& walk, std::ptrdiff_t total, Piece&& piece)
{
    if (total < walk.minCount || walk.streams < 2)
        return 0;
    const std::ptrdiff_t part = total / walk.streams / walk.chunk * walk.chunk;
    for (std::ptrdiff_t i = 0; i < part; i += walk.chunk)
        for (int k = 0; k < walk.streams; ++k)
            piece(k * part + i, std::ptrdiff_t(walk.chunk));
    return part * walk.streams;
}

// Whether the byte ranges [a, a + aBytes) and [b, b + bBytes) share a byte:
// a walk out of order may only run when the output cannot overwrite input
// that a later piece still reads.
inline bool bytesOverlap(const void* a, std::size_t aBytes, const void* b, std::size_t bBytes)
{
    const auto x = reinterpret_cast<std::uintptr_t>(a);
    const auto y = reinterpret_cast<std::uintptr_t>(b);
    return x < y + bBytes && y < x + aBytes;
}

} // namespace Veltrin::DataStorage
