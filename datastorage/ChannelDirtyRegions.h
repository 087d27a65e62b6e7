#pragma once
// Pending changes of a plane by channel group: one region for the colour
// channels (ids 1 to 12) together, one each for ids 13 to 17.
#include "datastorage/ChannelTypes.h"
#include "datastorage/Region.h"

namespace Veltrin::DataStorage {

class ChannelDirtyRegions {
public:
    ChannelDirtyRegions() = default;
    // Empty when the region is empty.
    ChannelDirtyRegions(ChannelSet set, const IRegion& region);

    ChannelSet flags() const { return flags_; }
    // The group's region of an id (colour region for 1 to 12); empty for ids
    // without a group.
    const IRegion& region(ChannelId id) const;
    const IRegion& colour() const { return colour_; }

    void swap(ChannelDirtyRegions& o) noexcept;
    void set(ChannelSet set, const IRect& r);
    void clear(ChannelSet set);
    void clearAll();
    bool add(ChannelSet set, const IRect& r);
    bool add(ChannelSet set, const IRegion& r);
    bool merge(const ChannelDirtyRegions& other);
    void alignToGrid(int step, bool clip);
    void intersect(const IRect& r);
    bool subtract(ChannelId id, const IRect& r);
    bool subtract(ChannelId id, const IRegion& r);
    IRegion unitedRegion() const;

    // Mutable group regions: 0..4 for ids 13..17, 5 for the colour group.
    IRegion& group(int index) { return index == 5 ? colour_ : extra_[index]; }
    static int groupOf(ChannelId id) { return id >= 1 && id <= 12 ? 5 : (id >= 13 && id <= 17 ? id - 13 : -1); }
    // The flag bits of a group.
    static ChannelSet groupBits(int index) { return index == 5 ? kSetColor : channelBit(13 + index); }

private:
    IRegion* regionFor(ChannelId id);
    void dropEmptyGroupBits();

    ChannelSet flags_ = 0;
    IRegion colour_;
    IRegion extra_[5];
};

} // namespace Veltrin::DataStorage
