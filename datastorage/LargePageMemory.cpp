/*
 * Takes small buffers from the heap and those of at least kLargePage from an anonymous mapping
 * trimmed to a large-page boundary. mappedBytes_ records the source, and the destructor picks
 * munmap or free by it, so swap has to exchange all three fields together.
 */
#include "datastorage/LargePageMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace Veltrin::DataStorage {

namespace {

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

} // namespace

LargePageMemory::LargePageMemory(std::size_t bytes, Contents contents) : bytes_(bytes)
{
    if (bytes == 0)
        return;
    if (bytes < kLargePage) {
        // aligned_alloc wants a size that is a multiple of the alignment, so 100 bytes become 128.
        data_ = std::aligned_alloc(64, roundUp(bytes, 64));
        if (!data_)
            throw std::bad_alloc();
        if (contents == Contents::Zero)
            std::memset(data_, 0, bytes);
        return;
    }
    // Anonymous memory arrives zeroed. Map one large page more than needed,
    // then give back what lies before the first boundary and after the end.
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::size_t length = roundUp(bytes, page);
    const std::size_t span = length + kLargePage;
    void* mapping = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapping);
    // For 2 MiB of data mapped at 3 MiB, the span runs to 7 MiB; 4 to 6 is kept, and 3 to 4 and 6
    // to 7 are returned.
    const std::uintptr_t aligned = roundUp(start, kLargePage);
    if (aligned > start)
        ::munmap(mapping, aligned - start);
    if (const std::size_t tail = start + span - (aligned + length))
        ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    data_ = reinterpret_cast<void*>(aligned);
    mappedBytes_ = length;
#ifdef MADV_HUGEPAGE
    ::madvise(data_, length, MADV_HUGEPAGE); // only a hint: without it the pages are ordinary
#endif
}

LargePageMemory& LargePageMemory::operator=(LargePageMemory&& other) noexcept
{
    // The old memory ends up in gone and is released on return; self-assignment just moves the
    // contents out and back.
    LargePageMemory gone(std::move(other));
    swap(gone);
    return *this;
}

LargePageMemory::~LargePageMemory()
{
    if (mappedBytes_)
        ::munmap(data_, mappedBytes_);
    else
        std::free(data_);
}

void LargePageMemory::swap(LargePageMemory& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(bytes_, other.bytes_);
    std::swap(mappedBytes_, other.mappedBytes_);
}

} // namespace Veltrin::DataStorage
