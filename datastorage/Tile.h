#pragma once
// The 64 x 64 element tile shared between channels, with its counts and states.
#include "datastorage/Geometry.h"

#include <atomic>
#include <cstdint>
#include <utility>

namespace Veltrin::DataStorage {

enum TileState : int32_t {
    TileVaried = 0,    // elements taken to differ
    TileUniform = 1,   // every element equals the first; the fill value is valid
    TileUnchecked = 2, // may be uniform; settle() decides
};

constexpr int kTileSide = 64;
constexpr int kTileElements = kTileSide * kTileSide;

// One tile record. Holders (channel slots, cache entries, local holders), read
// pins and write pins are kept in one packed atomic word so that exactly one
// thread sees the word reach zero and frees the tile, however references and
// pins go away concurrently.
class DataChannelTile {
public:
    enum PinMode { Read = 0, Write = 1 };

    // A tile with no holder and no pin, state Varied; its data is cleared when
    // asked (callers that overwrite every element pass false).
    static DataChannelTile* create(int elementSize, bool clear = true);

    DataChannelTile(const DataChannelTile&) = delete;
    DataChannelTile& operator=(const DataChannelTile&) = delete;

    void addRef() noexcept { counts_.fetch_add(kRefOne, std::memory_order_relaxed); }
    // Drops one holder; frees the tile when no holder or pin is left.
    void dropRef() noexcept { release(kRefOne); }
    void pin(int mode) noexcept { counts_.fetch_add(mode ? kWriterOne : kReaderOne, std::memory_order_acq_rel); }
    void unpin(int mode) noexcept { release(mode ? kWriterOne : kReaderOne); }

    int refCount() const noexcept { return int(counts_.load(std::memory_order_acquire) & kRefMask); }
    int readers() const noexcept { return int((counts_.load(std::memory_order_acquire) >> kReaderShift) & kPinMask); }
    int writers() const noexcept { return int(counts_.load(std::memory_order_acquire) >> kWriterShift); }
    // Whether any holder besides one, or any reader beyond the writer's own
    // ownReaders pins, could see an in-place write.
    bool sharedForWriting(int ownReaders = 0) const noexcept
    {
        const uint64_t c = counts_.load(std::memory_order_acquire);
        return (c & kRefMask) > 1 || ((c >> kReaderShift) & kPinMask) > uint64_t(ownReaders);
    }

    uint8_t* data() noexcept { return data_; }
    const uint8_t* data() const noexcept { return data_; }
    // Where the elements of the tile recorded at t begin, found without
    // reading the record (which may not be in the cache yet): for a prefetch
    // only. Null where both come from the heap (sanitizer builds).
    static const uint8_t* elementsForPrefetch(const DataChannelTile* t, int elementSize) noexcept;
    int elementSize() const noexcept { return elementSize_; }
    TileState state() const noexcept { return TileState(state_.load(std::memory_order_acquire)); }
    uint32_t fillValue() const noexcept { return fillValue_.load(std::memory_order_relaxed); }

    // Stores the state; a non-zero state also loads the fill value from the
    // first four data bytes (before the state is published).
    void setState(TileState s) noexcept;
    // Full test of all 4096 elements for an Unchecked tile; true when Uniform.
    bool checkUniform(int elementSize) noexcept;
    // Whether all elements of r (channel coordinates, within one tile) are equal.
    bool isUniformRect(int elementSize, const IRect& r) const noexcept;
    // The value of a Uniform tile (elementSize bytes).
    void value(void* dst) noexcept;
    // Resolves Unchecked: 0 Varied, 1 Uniform, 3 has just become Uniform here.
    int settle() noexcept;
    // Probe of the writers: whether the first and last few elements agree.
    bool probeUniform() const noexcept;

private:
    static constexpr uint64_t kRefOne = 1;
    static constexpr uint64_t kRefMask = (uint64_t(1) << 28) - 1;
    static constexpr int kReaderShift = 28;
    static constexpr uint64_t kReaderOne = uint64_t(1) << kReaderShift;
    static constexpr uint64_t kPinMask = (uint64_t(1) << 18) - 1;
    static constexpr int kWriterShift = 46;
    static constexpr uint64_t kWriterOne = uint64_t(1) << kWriterShift;

    DataChannelTile(int elementSize, uint8_t* data) noexcept : data_(data), elementSize_(uint8_t(elementSize)) {}
    ~DataChannelTile() = default;
    void release(uint64_t one) noexcept
    {
        if (counts_.fetch_sub(one, std::memory_order_acq_rel) == one)
            destroy();
    }
    void destroy() noexcept;

    // Small enough for TileMemory's packed records (see Tile.cpp).
    std::atomic<uint64_t> counts_{0};
    uint8_t* data_;
    std::atomic<uint32_t> fillValue_{0};
    std::atomic<int8_t> state_{TileVaried};
    uint8_t elementSize_;
};

// A slot holding one reference to a tile (or none).
class TileRef {
public:
    TileRef() noexcept = default;
    explicit TileRef(DataChannelTile* t) noexcept : t_(t)
    {
        if (t_)
            t_->addRef();
    }
    TileRef(const TileRef& o) noexcept : TileRef(o.t_) {}
    TileRef(TileRef&& o) noexcept : t_(std::exchange(o.t_, nullptr)) {}
    ~TileRef()
    {
        if (t_)
            t_->dropRef();
    }
    TileRef& operator=(const TileRef& o) noexcept
    {
        reset(o.t_);
        return *this;
    }
    TileRef& operator=(TileRef&& o) noexcept
    {
        std::swap(t_, o.t_);
        return *this;
    }

    // Takes a reference to the new tile first, then drops the old one.
    void reset(DataChannelTile* t = nullptr) noexcept
    {
        if (t)
            t->addRef();
        DataChannelTile* old = std::exchange(t_, t);
        if (old)
            old->dropRef();
    }
    void swap(TileRef& o) noexcept { std::swap(t_, o.t_); }
    DataChannelTile* get() const noexcept { return t_; }
    DataChannelTile* operator->() const noexcept { return t_; }

private:
    DataChannelTile* t_ = nullptr;
};

} // namespace Veltrin::DataStorage
