#pragma once
// Region and dirty-record operations of the render nodes, beside the
// storage classes: moving and intersecting regions, and per-id, per-set and
// record-to-record edits of ChannelDirtyRegions.
#include "datastorage/ChannelDirtyRegions.h"

namespace Veltrin::Document {

using Dirty = DataStorage::ChannelDirtyRegions;

// Moves every rectangle; (0, 0) does nothing.
void TranslateRegion(IRegion& region, int dx, int dy);
// Keeps only what also lies in other.
void IntersectRegion(IRegion& region, const IRegion& other);

// One id's group (1 to 12 the colour group, 13 to 17 their own); other ids
// and empty areas do nothing. True when the group's region changed.
bool AddChannelRect(Dirty& record, DataStorage::ChannelId id, const IRect& r);
bool AddChannelRegion(Dirty& record, DataStorage::ChannelId id, const IRegion& r);
// The id's group becomes a copy of the region; an empty one clears it.
void SetChannelRegion(Dirty& record, DataStorage::ChannelId id, const IRegion& r);
// Union of the groups the set selects among the flagged ones.
IRegion United(const Dirty& record, DataStorage::ChannelSet set);
// Removes the region from every selected flagged group; an emptied group
// loses its bits. True when anything was removed.
bool SubtractRegion(Dirty& record, DataStorage::ChannelSet set, const IRegion& r);
// Group by group, for the groups flagged in both.
bool SubtractRecord(Dirty& record, const Dirty& other);
// Group by group; the flags become the AND of both, emptied groups drop out.
void IntersectRecord(Dirty& record, const Dirty& other);

} // namespace Veltrin::Document
