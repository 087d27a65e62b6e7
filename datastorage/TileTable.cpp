/*
 * Builds the slot tree from as few blocks as possible and splits it only where a write lands. The
 * constructor repeats one full leaf and one full middle block, so a fresh table can already share
 * blocks with itself. forChange undoes that sharing along one path, while sameLeaf exploits it to
 * compare by pointer.
 */
#include "datastorage/TileTable.h"

#include <algorithm>

namespace Veltrin::DataStorage {

TileTable::TileTable(std::size_t count, DataChannelTile* fill) : size_(count)
{
    if (count == 0)
        return;
    const TileRef tile(fill);
    const std::size_t leaves = (count + kLeafSize - 1) >> kLeafBits;
    const std::size_t mids = (leaves + (std::size_t(1) << kMidBits) - 1) >> kMidBits;
    // One full leaf and one full middle block serve every full position.
    LeafRef fullLeaf;
    // Below 64 slots this stays null; the short leaf then replaces the only null entry.
    if (count >= kLeafSize)
        fullLeaf = LeafRef::adopt(Leaf::create(uint32_t(kLeafSize), tile));
    MidRef fullMid;
    mids_.reserve(mids);
    for (std::size_t m = 0; m < mids; ++m) {
        const std::size_t first = m * kMidSpan;
        if (first + kMidSpan <= count) {
            if (!fullMid.get())
                fullMid = MidRef::adopt(Mid::create(uint32_t(1) << kMidBits, fullLeaf));
            mids_.push_back(fullMid);
            continue;
        }
        // The last middle block: full leaves, then maybe a shorter one.
        const std::size_t rest = count - first;
        // For 5000 slots, the second block has rest 904: 15 leaves, the last with 8 slots.
        const uint32_t leafCount = uint32_t((rest + kLeafSize - 1) >> kLeafBits);
        MidRef mid = MidRef::adopt(Mid::create(leafCount, fullLeaf));
        if (rest % kLeafSize)
            (*mid)[leafCount - 1] = LeafRef::adopt(Leaf::create(uint32_t(rest % kLeafSize), tile));
        mids_.push_back(std::move(mid));
    }
}

TileRef& TileTable::forChange(std::size_t n)
{
    MidRef& mid = mids_[n >> (kLeafBits + kMidBits)];
    if (mid->isShared())
        mid = MidRef::adopt(Mid::copyOf(*mid));
    // Must follow the middle block's copy, which adds a reference to each leaf and so makes them
    // shared.
    LeafRef& leaf = (*mid)[leafIndex(n)];
    if (leaf->isShared())
        leaf = LeafRef::adopt(Leaf::copyOf(*leaf));
    return (*leaf)[uint32_t(n & (kLeafSize - 1))];
}

bool TileTable::sameLeaf(const TileTable& a, const TileTable& b, std::size_t n, std::size_t& leafEnd) noexcept
{
    // Set even when the answer is false, so callers can still step by leaf.
    leafEnd = std::min(a.size_, (n | (kLeafSize - 1)) + 1);
    if (n >= a.size_ || a.size_ != b.size_)
        return false;
    const std::size_t m = n >> (kLeafBits + kMidBits);
    const Mid* ma = a.mids_[m].get();
    const Mid* mb = b.mids_[m].get();
    return ma == mb || (*ma)[leafIndex(n)].get() == (*mb)[leafIndex(n)].get();
}

} // namespace Veltrin::DataStorage
