#pragma once
// The operations through which the render nodes drive a layer's effects
// (drop shadow, glow and the like). No effect kind is built in: an effect
// class derives from this to take part in rendering; other entries of a
// layer's effect list are left out.
#include "datastorage/ChannelDirtyRegions.h"
#include "document/blend/LayerCombiner.h"
#include "document/model/LayerEffect.h"

namespace Veltrin::DataStorage {
class DataChannel;
class PixelPlane;
class PlanePool;
} // namespace Veltrin::DataStorage

namespace Veltrin::Document {

// The layer's state bit that switches its effects off.
constexpr uint32_t kLayerEffectsHidden = 0x0004;

class RenderLayerEffect : public LayerEffect {
    Q_OBJECT
public:
    using ptr_t = RefPtr<const RenderLayerEffect>;

    // 0 drawn below the layer, 1 on the layer's own copy, 2 above it (the
    // stage is the kind the layer counts effects by).
    virtual int Stage() const = 0;
    int KindId() const final { return Stage(); }
    uint32_t KindTraits() const override { return 0; }
    // Effect type id; 0 to 11 are ranked by EffectOrder, 7 is special.
    virtual int Type() const = 0;
    // Sub-kind of type 7 (0, 1 or 2).
    virtual int Variant() const { return 0; }
    // Same parameters, so the same result.
    virtual bool Equals(const RenderLayerEffect& other) const = 0;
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

    bool Hidden() const { return hidden_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }

private:
    bool hidden_ = false;
};

// The entry as a rendering effect, null when it is none.
inline const RenderLayerEffect* AsRenderEffect(const LayerEffect::ptr_t& e)
{
    return dynamic_cast<const RenderLayerEffect*>(e.get());
}

} // namespace Veltrin::Document
