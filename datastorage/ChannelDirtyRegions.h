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

    // One id's group (1 to 12 the colour group, 13 to 17 their own); other
    // ids and empty areas do nothing. True when the group's region changed.
    bool addChannelRect(ChannelId id, const IRect& r);
    bool addChannelRegion(ChannelId id, const IRegion& r);
    // The id's group becomes a copy of the region; empty clears it.
    void setChannelRegion(ChannelId id, const IRegion& r);
    // Union of the groups the set selects among the flagged ones.
    IRegion united(ChannelSet set) const;
    // Removes the region from every selected flagged group; emptied groups
    // lose their bits. True when anything was removed.
    bool subtract(ChannelSet set, const IRegion& r);
    // Group by group, for the groups flagged in both.
    bool subtract(const ChannelDirtyRegions& other);
    // Group by group; the flags become the AND of both.
    void intersect(const ChannelDirtyRegions& other);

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
