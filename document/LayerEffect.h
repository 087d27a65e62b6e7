#pragma once
// An effect attached to a layer (drop shadow, glow and the like). The scene
// graph keeps one effect record per entry and drives the entry through the
// operations below; no effect kind is built in, so every operation is the
// implementer's.
#include "datastorage/ChannelDirtyRegions.h"
#include "document/LayerCombiner.h"
#include "document/Scriptable.h"

#include <cstdint>

namespace Veltrin::DataStorage {
class DataChannel;
class PixelPlane;
class PlanePool;
} // namespace Veltrin::DataStorage

namespace Veltrin::Document {

class LayerEffect : public Scriptable {
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<LayerEffect>;

    LayerEffect() = default;
    LayerEffect(const LayerEffect& other) = default;

    // 0 drawn below the layer, 1 on the layer's own copy, 2 above it.
    virtual int Stage() const = 0;
    // Effect type id; 0 to 11 are ranked by channelIdByOrder, 7 is special.
    virtual int Type() const = 0;
    // Sub-kind of type 7 (0, 1 or 2).
    virtual int Variant() const { return 0; }
    // Same parameters, so the same result.
    virtual bool Equals(const LayerEffect& other) const = 0;
    // Selects the pass of a stage-0 effect.
    virtual bool Flag() const { return false; }
    // Grows record to everything the effect's output depends on, within bounds.
    virtual void Reach(const IRect& bounds, DataStorage::ChannelSet channels,
                       DataStorage::ChannelDirtyRegions& record) const = 0;
    // The part of the effect's output needed for requested at a level scale.
    virtual IRect NeededRect(const IRect& requested, float scale) const = 0;
    // Renders the effect for work into a level plane of its cache.
    virtual void Render(DataStorage::ChannelDirtyRegions& work, DataStorage::DataChannel* mask,
                        DataStorage::PixelPlane& level, const IRect& area, int* cancel, float scale,
                        DataStorage::PlanePool* pool) const = 0;
    // How the output is blended; null for none.
    virtual LayerCombiner::ptr_t Combiner1() const = 0;
    virtual LayerCombiner::ptr_t Combiner2() const { return {}; }

    // Older names of the stage, kept for the layer's counters.
    virtual int KindId() const { return Stage(); }
    virtual uint32_t KindTraits() const { return 0; }

    bool Hidden() const { return hidden_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }
    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }

private:
    int id_ = 0;
    bool hidden_ = false;
};

} // namespace Veltrin::Document
