#pragma once
// Pixel operations of node compositing and the pass data the nodes share
// through the pass's plane pool.
#include "datastorage/PlanePool.h"
#include "document/model/ColourModels.h"
#include "document/render/RenderNode.h"

namespace Veltrin::Document {

// A shared channel kept in a pass's pool under a name.
class sAuxCommon : public RefCounted<MultiThreadedLocks> {
public:
    DataStorage::DataChannel channel;
};

// The entry under the name; made when missing and create is set, else null.
RefPtr<sAuxCommon> AuxCommon(DataStorage::PlanePool* pool, const QString& name, bool create);

// Draws source over destination through mask (null: full) at opacity:
// colour channels alpha-aware first, then the alpha channel.
void MixThroughMask(DataStorage::PixelPlane& destination, const DataStorage::PixelPlane& source,
                    const DataStorage::DataChannel* mask, const IRegion& region,
                    const DataStorage::ChannelSet& channels, int* cancel, float opacity);
// coverage = c + a*o - c*a*o over the region.
void AccumulateCoverage(DataStorage::DataChannel& coverage, const DataStorage::DataChannel& alpha,
                        const IRegion& region, float opacity);
// A channel at the maximum of its type, the size and type of the record's
// cache, shared through the pool's "Const" entry.
DataStorage::DataChannel& ConstCoverageChannel(const cEffectNodeSG& record, DataStorage::PlanePool* pool);
// A new zero channel of a size and type.
DataStorage::DataChannel MakeChannel(ISize size, DataStorage::ChannelType type);
// Whether a pass may start at an anchor node for the level and record.
bool CanStartAt(cBaseNodeSG* node, int level, const DataStorage::ChannelDirtyRegions& dirty);

} // namespace Veltrin::Document
