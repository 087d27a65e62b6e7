#pragma once
// The tile slots of a DataChannel. Slots live in blocks of 64 (leaves), leaves
// in blocks of 64 (middle blocks), and the channel keeps one short vector of
// middle blocks. Blocks are shared copy-on-write between channel copies: a
// copy of a 30000 x 30000 channel copies 54 block pointers instead of 220,000
// slots, and a change copies only the two blocks on its slot's path.
//
// Used only inside DataChannel, always under the channel's lock. A block is
// changed only while this table is its sole holder; its count is atomic
// because copies held by other channels drop their references concurrently.
#include "datastorage/Tile.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace Veltrin::DataStorage {

namespace TileTableParts {

// A fixed-size, reference-counted array of Item, allocated in one piece.
template <class Item>
class TableBlock {
public:
    static TableBlock* create(uint32_t count, const Item& fill)
    {
        void* p = ::operator new(sizeof(TableBlock) + std::size_t(count) * sizeof(Item));
        auto* b = new (p) TableBlock(count);
        for (uint32_t i = 0; i < count; ++i)
            new (b->items() + i) Item(fill);
        return b;
    }
    static TableBlock* copyOf(const TableBlock& o)
    {
        void* p = ::operator new(sizeof(TableBlock) + std::size_t(o.count_) * sizeof(Item));
        auto* b = new (p) TableBlock(o.count_);
        for (uint32_t i = 0; i < o.count_; ++i)
            new (b->items() + i) Item(o.items()[i]);
        return b;
    }

    TableBlock(const TableBlock&) = delete;
    TableBlock& operator=(const TableBlock&) = delete;

    void addRef() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void release() noexcept
    {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            destroy();
    }
    // Acquire: a holder that let go before is done reading the block.
    bool isShared() const noexcept { return refs_.load(std::memory_order_acquire) > 1; }
    uint32_t size() const noexcept { return count_; }
    Item& operator[](uint32_t i) noexcept { return items()[i]; }
    const Item& operator[](uint32_t i) const noexcept { return items()[i]; }

private:
    explicit TableBlock(uint32_t count) : count_(count) {}
    ~TableBlock() = default;
    void destroy() noexcept
    {
        for (uint32_t i = count_; i > 0; --i)
            items()[i - 1].~Item();
        this->~TableBlock();
        ::operator delete(static_cast<void*>(this));
    }
    Item* items() noexcept { return reinterpret_cast<Item*>(this + 1); }
    const Item* items() const noexcept { return reinterpret_cast<const Item*>(this + 1); }

    std::atomic<int32_t> refs_{1};
    uint32_t count_;
};

// Owning pointer to a block.
template <class Block>
class BlockRef {
public:
    BlockRef() noexcept = default;
    // Takes over a block made by create/copyOf (count 1).
    static BlockRef adopt(Block* b) noexcept
    {
        BlockRef r;
        r.b_ = b;
        return r;
    }
    BlockRef(const BlockRef& o) noexcept : b_(o.b_)
    {
        if (b_)
            b_->addRef();
    }
    BlockRef(BlockRef&& o) noexcept : b_(std::exchange(o.b_, nullptr)) {}
    ~BlockRef()
    {
        if (b_)
            b_->release();
    }
    BlockRef& operator=(BlockRef o) noexcept
    {
        std::swap(b_, o.b_);
        return *this;
    }
    Block* get() const noexcept { return b_; }
    Block* operator->() const noexcept { return b_; }
    Block& operator*() const noexcept { return *b_; }

private:
    Block* b_ = nullptr;
};

} // namespace TileTableParts

class TileTable {
public:
    static constexpr int kLeafBits = 6;
    static constexpr std::size_t kLeafSize = std::size_t(1) << kLeafBits;
    static constexpr int kMidBits = 6;
    static constexpr std::size_t kMidSpan = kLeafSize << kMidBits; // slots per middle block

    TileTable() noexcept = default;
    // count slots holding the tile (or none); uniform blocks are shared.
    TileTable(std::size_t count, DataChannelTile* fill);
    // Shares every block of the source.
    TileTable(const TileTable&) = default;
    TileTable(TileTable&& o) noexcept : mids_(std::move(o.mids_)), size_(std::exchange(o.size_, 0)) {}
    TileTable& operator=(const TileTable& o)
    {
        TileTable copy(o);
        swap(copy);
        return *this;
    }
    TileTable& operator=(TileTable&& o) noexcept
    {
        swap(o);
        return *this;
    }

    void swap(TileTable& o) noexcept
    {
        mids_.swap(o.mids_);
        std::swap(size_, o.size_);
    }
    void clear() noexcept
    {
        mids_.clear();
        size_ = 0;
    }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    const TileRef& operator[](std::size_t n) const noexcept
    {
        return (*(*mids_[n >> (kLeafBits + kMidBits)])[leafIndex(n)])[uint32_t(n & (kLeafSize - 1))];
    }
    // The slot for writing: the blocks on its path are made private first.
    TileRef& forChange(std::size_t n);
    // Whether slots a[n] and b[n] lie in one shared leaf (and so hold the
    // same tiles up to the end of that leaf), and where that leaf ends.
    static bool sameLeaf(const TileTable& a, const TileTable& b, std::size_t n, std::size_t& leafEnd) noexcept;

private:
    using Leaf = TileTableParts::TableBlock<TileRef>;
    using LeafRef = TileTableParts::BlockRef<Leaf>;
    using Mid = TileTableParts::TableBlock<LeafRef>;
    using MidRef = TileTableParts::BlockRef<Mid>;

    static uint32_t leafIndex(std::size_t n) noexcept { return uint32_t((n >> kLeafBits) & ((1u << kMidBits) - 1)); }

    std::vector<MidRef> mids_;
    std::size_t size_ = 0;
};

} // namespace Veltrin::DataStorage
