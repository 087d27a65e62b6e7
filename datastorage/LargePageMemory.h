#pragma once
// Zero-filled memory that the system may back with large pages. Buffers of
// megabytes that are written right after they are taken (FFT work tables,
// solver weights, strips of a 24-megapixel level, display tile slabs) cost
// thousands of page faults in 4 KiB pages; a large-page-aligned mapping with
// the hint lets the system fault them in 2 MiB at a time.

#include <cstddef>
#include <utility>

namespace Veltrin::DataStorage {

class LargePageMemory {
public:
    static constexpr std::size_t kLargePage = std::size_t(2) << 20;
    // Heap memory of a small buffer is zeroed only when asked: a transform
    // table that is overwritten anyway need not pay for it.
    enum class Contents { Zero, Unset };

    LargePageMemory() = default;
    // `bytes` bytes: from the system, starting on a large-page boundary and
    // always zero, from kLargePage on; below that from the heap, 64-byte
    // aligned (a small buffer gains nothing from large pages and is often
    // reused). Throws std::bad_alloc when the system refuses.
    explicit LargePageMemory(std::size_t bytes, Contents contents = Contents::Zero);
    LargePageMemory(LargePageMemory&& other) noexcept { swap(other); }
    LargePageMemory& operator=(LargePageMemory&& other) noexcept;
    LargePageMemory(const LargePageMemory&) = delete;
    LargePageMemory& operator=(const LargePageMemory&) = delete;
    ~LargePageMemory();

    void* data() const { return data_; }
    std::size_t bytes() const { return bytes_; }
    bool empty() const { return data_ == nullptr; }
    void swap(LargePageMemory& other) noexcept;

private:
    void* data_ = nullptr;
    std::size_t bytes_ = 0;
    std::size_t mappedBytes_ = 0; // 0 when the memory came from the heap
};

// `count` elements of a trivial type in such memory, zero unless asked
// otherwise.
template <class T>
class LargePageArray {
public:
    LargePageArray() = default;
    explicit LargePageArray(std::size_t count, LargePageMemory::Contents contents = LargePageMemory::Contents::Zero)
        : memory_(count * sizeof(T), contents), size_(count)
    {}
    LargePageArray(LargePageArray&& other) noexcept { swap(other); }
    LargePageArray& operator=(LargePageArray&& other) noexcept
    {
        LargePageArray gone(std::move(other));
        swap(gone);
        return *this;
    }

    T* data() const { return static_cast<T*>(memory_.data()); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) const { return data()[i]; }
    void swap(LargePageArray& other) noexcept
    {
        memory_.swap(other.memory_);
        std::swap(size_, other.size_);
    }

private:
    LargePageMemory memory_;
    std::size_t size_ = 0;
};

} // namespace Veltrin::DataStorage
