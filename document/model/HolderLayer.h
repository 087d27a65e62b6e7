#pragma once
// Frame of the layer kinds whose content lives in one holder shared by the
// layer's copies (shapes, text, text on a path): the holder detaches before
// a change and its rendered plane is the layer's pixels.
#include "document/model/Layer.h"

namespace Veltrin::Document {

// H derives from Layer::base_data_holder_t and has Plane().
template <class H>
class tHolderLayer : public Layer {
public:
    using HolderPtr = SharedPtr<H>;

    tHolderLayer() = default;
    // Shares the holder.
    tHolderLayer(const tHolderLayer& other) = default;

    // Extent of the plane's alpha channel.
    void UpdateExtent(const IRect* changed) const override { ComputeExtentOfPlane(plane(), changed); }
    const DataStorage::PixelPlane& Pixels() const override { return HolderPixels(plane()); }
    const base_data_holder_t* DataHolder() const override { return holder_.get(); }

    const HolderPtr& Holder() const { return holder_; }
    // Marks the layer changed; the caller detaches or replaces the holder.
    HolderPtr& HolderForChange()
    {
        Invalidate();
        return holder_;
    }

private:
    const DataStorage::PixelPlane* plane() const { return holder_ ? &holder_->Plane() : nullptr; }

    HolderPtr holder_;
};

} // namespace Veltrin::Document
