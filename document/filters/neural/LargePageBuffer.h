#pragma once
// A zeroed float buffer in memory the system may back with large pages: a
// strip of a 24-megapixel level is tens of megabytes, and faulting it in page
// by page of 4 KiB cost more than a tile's run.

#include <cstddef>

namespace Veltrin::Document::Filters {

class LargePageBuffer {
public:
    LargePageBuffer() = default;
    // count floats, all 0; std::bad_alloc when the system refuses.
    explicit LargePageBuffer(std::size_t count);
    LargePageBuffer(LargePageBuffer&& other) noexcept;
    LargePageBuffer& operator=(LargePageBuffer&& other) noexcept;
    LargePageBuffer(const LargePageBuffer&) = delete;
    LargePageBuffer& operator=(const LargePageBuffer&) = delete;
    ~LargePageBuffer();

    float* data() { return data_; }
    const float* data() const { return data_; }
    std::size_t size() const { return size_; }
    float& operator[](std::size_t i) { return data_[i]; }
    void swap(LargePageBuffer& other) noexcept;

private:
    void* mapping_ = nullptr;
    std::size_t mappingBytes_ = 0;
    float* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace Veltrin::Document::Filters
