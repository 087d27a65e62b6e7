#pragma once
// What the adjustment node needs of an adjustment layer's filter. No filter
// is built in; any adjustment object offering these operations renders.
#include "datastorage/ChannelDirtyRegions.h"
#include "datastorage/PixelPlane.h"
#include "document/base/Scriptable.h"

namespace Veltrin::DataStorage {
class PlanePool;
}

namespace Veltrin::Document {

class Layer;

class AdjustmentFilter : public Scriptable {
    Q_OBJECT
public:
    // Whether it works on documents of the colour model (1 Gray, 2 RGB,
    // 3 CMYK, 4 Lab, 5 Indexed, 0 other).
    virtual bool AppliesTo(int colourModel) const = 0;
    // Changes a private copy to work on the colour model.
    virtual void AdaptTo(int colourModel) { (void)colourModel; }
    // A change in some channels changes all colour channels.
    virtual bool MixesChannels() const = 0;
    // It processes and writes alpha; otherwise the backdrop's alpha stays.
    virtual bool UsesAlpha() const = 0;
    virtual bool Equals(const AdjustmentFilter& other, const Layer* layer) const = 0;
    // May change the proposed working channels, type and profile.
    virtual void WorkFormat(DataStorage::ChannelSet& channels, DataStorage::ChannelType& type,
                            DataStorage::PixelPlane::ProfilePtr& profile) const
    {
        (void)channels, (void)type, (void)profile;
    }
    // Processes the region of source into destination at a pyramid level.
    virtual void Render(DataStorage::PixelPlane& source, DataStorage::PixelPlane& destination,
                        const DataStorage::ChannelDirtyRegions& region, int level, int reserved,
                        DataStorage::PlanePool& pool) const = 0;
};

} // namespace Veltrin::Document
