/*
 * Maps anonymous memory for floats and starts the data on a 2 MiB boundary inside it. Moves trade
 * all four fields, so a mapping has one owner at a time, and a count of 0 maps nothing.
 */
#include "document/filters/neural/LargePageBuffer.h"

#include <cstdint>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace Veltrin::Document::Filters {

namespace {
constexpr std::size_t kLargePage = std::size_t(2) << 20;
}

LargePageBuffer::LargePageBuffer(std::size_t count) : size_(count)
{
    if (count == 0)
        return;
    // Anonymous memory arrives zeroed; the mapping is one large page longer
    // so that the buffer can start on a large-page boundary.
    const std::size_t bytes = count * sizeof(float);
    mappingBytes_ = bytes + kLargePage;
    mapping_ = ::mmap(nullptr, mappingBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping_ == MAP_FAILED) {
        mapping_ = nullptr;
        throw std::bad_alloc();
    }
    const auto p = reinterpret_cast<std::uintptr_t>(mapping_);
    // Rounds up to the boundary: a mapping at 5 MiB puts the data at 6 MiB. At most 2 MiB less one
    // byte is skipped, which the added page covers.
    data_ = reinterpret_cast<float*>((p + kLargePage - 1) & ~(std::uintptr_t(kLargePage) - 1));
#ifdef MADV_HUGEPAGE
    ::madvise(data_, bytes, MADV_HUGEPAGE);
#endif
}

LargePageBuffer::LargePageBuffer(LargePageBuffer&& other) noexcept
{
    swap(other);
}

LargePageBuffer& LargePageBuffer::operator=(LargePageBuffer&& other) noexcept
{
    // The old mapping leaves with this temporary, and moving an object onto itself keeps its
    // contents.
    LargePageBuffer gone(std::move(other));
    swap(gone);
    return *this;
}

LargePageBuffer::~LargePageBuffer()
{
    // Unmapping needs the mapping's own start and length, not data_.
    if (mapping_)
        ::munmap(mapping_, mappingBytes_);
}

void LargePageBuffer::swap(LargePageBuffer& other) noexcept
{
    std::swap(mapping_, other.mapping_);
    std::swap(mappingBytes_, other.mappingBytes_);
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
}

} // namespace Veltrin::Document::Filters
