#pragma once
// A layer that holds a pixel plane.
#include "document/model/Layer.h"

namespace Veltrin::Document {

class RasterLayer : public Layer {
    Q_OBJECT
public:
    using PlanePtr = SharedPtr<DataStorage::PixelPlane>;

    RasterLayer();
    // Shares the plane.
    RasterLayer(const RasterLayer& other) = default;
    Scriptable* Clone() const override { return new RasterLayer(*this); }

    int KindId() const override { return KindRaster; }
    uint32_t KindTraits() const override { return 0x0B; }
    // Extent of the plane's alpha channel.
    void UpdateExtent(const IRect* changed) const override;
    const DataStorage::PixelPlane& Pixels() const override;
    void Translate(DPoint offset) override;
    // Draws the source layer's pixels through the placement relative to the
    // source's own placement into this layer's plane.
    void RenderTransformed(const Layer* source, const LayerTransform& placement, ISize size, RenderContext* context,
                           int renderFlags, DataStorage::BaseProgressData* progress) override;
    void Validate(const DocumentData& document, int flags) override;
    // Alpha times the mask (placed relative to the pixels); the mask stays.
    void ApplyMask() override;
    void Accept(LayerVisitor& visitor) const override;

    const PlanePtr& PixelsPtr() const { return pixels_; }
    // Marks the layer changed and stores the plane (none without area).
    void SetPixels(PlanePtr pixels);
    // Marks the layer changed; the caller detaches or replaces the plane.
    PlanePtr& PixelsForChange();

protected:
    // Re-places the plane on the canvas grid in the document's format when
    // its geometry changed or force is set; a profile-less plane takes the
    // document's profile when it fits.
    void ReplacePixels(const DocumentData& document, bool clip, bool force);
    void AdoptProfile(PlanePtr& plane, const DocumentData& document);

private:
    PlanePtr pixels_;
};

} // namespace Veltrin::Document
