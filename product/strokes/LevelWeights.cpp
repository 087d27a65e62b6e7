#include "product/strokes/LevelWeights.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace Veltrin {

namespace {

constexpr std::size_t kTileFloats = 64 * 64 * 8;
constexpr std::size_t kLargePage = std::size_t(2) << 20;

} // namespace

LevelWeights::LevelWeights(ISize size, const std::vector<bool>& tiles) : size_(size), across_((size.width + 63) / 64)
{
    slot_.assign(tiles.size(), -1);
    int used = 0;
    for (std::size_t n = 0; n < tiles.size(); ++n)
        if (tiles[n])
            slot_[n] = used++;
    allocate(used);
}

LevelWeights::LevelWeights(int slotCount)
{
    allocate(slotCount);
}

void LevelWeights::allocate(int used)
{
    if (used <= 0)
        return;
    bytes_ = std::size_t(used) * kTileFloats * sizeof(float);
    // Anonymous memory arrives zeroed; aligned to a large page so that the
    // system can back it with large pages (far fewer faults on first touch).
    mappingBytes_ = bytes_ + kLargePage;
    mapping_ = mmap(nullptr, mappingBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping_ == MAP_FAILED) {
        mapping_ = nullptr;
        throw std::bad_alloc();
    }
    const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(mapping_);
    const std::uintptr_t aligned = (p + kLargePage - 1) & ~(std::uintptr_t(kLargePage) - 1);
    base_ = reinterpret_cast<float*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(base_, bytes_, MADV_HUGEPAGE);
#endif
}

LevelWeights::~LevelWeights()
{
    release();
}

void LevelWeights::release() noexcept
{
    if (mapping_)
        munmap(mapping_, mappingBytes_);
    mapping_ = nullptr;
    base_ = nullptr;
    bytes_ = mappingBytes_ = 0;
}

LevelWeights::LevelWeights(LevelWeights&& o) noexcept
    : size_(o.size_), across_(o.across_), slot_(std::move(o.slot_)), mapping_(std::exchange(o.mapping_, nullptr)),
      mappingBytes_(std::exchange(o.mappingBytes_, 0)), base_(std::exchange(o.base_, nullptr)),
      bytes_(std::exchange(o.bytes_, 0))
{
}

LevelWeights& LevelWeights::operator=(LevelWeights&& o) noexcept
{
    if (this != &o) {
        release();
        size_ = o.size_;
        across_ = o.across_;
        slot_ = std::move(o.slot_);
        mapping_ = std::exchange(o.mapping_, nullptr);
        mappingBytes_ = std::exchange(o.mappingBytes_, 0);
        base_ = std::exchange(o.base_, nullptr);
        bytes_ = std::exchange(o.bytes_, 0);
    }
    return *this;
}

float* LevelWeights::tile(int n) const
{
    if (!base_ || n < 0 || std::size_t(n) >= slot_.size() || slot_[std::size_t(n)] < 0)
        return nullptr;
    return base_ + std::size_t(slot_[std::size_t(n)]) * kTileFloats;
}

float* LevelWeights::slotData(int slot) const
{
    return base_ ? base_ + std::size_t(slot) * kTileFloats : nullptr;
}

NeighbourWeights LevelWeights::at(int x, int y) const
{
    NeighbourWeights w{};
    if (x < 0 || y < 0 || x >= size_.width || y >= size_.height)
        return w;
    if (const float* t = tile((y >> 6) * across_ + (x >> 6))) {
        const float* p = t + ((y & 63) * 64 + (x & 63)) * 8;
        for (int k = 0; k < 8; ++k)
            w.w[k] = p[k];
    }
    return w;
}

} // namespace Veltrin
