#pragma once
// A layer that shows a vector shape.
#include "document/model/HolderLayer.h"
#include "document/vector/ShapeFillStroke.h"
#include "document/model/VPaths.h"

#include <QImage>

namespace Veltrin::Document {

class ShapesLayerData : public Layer::base_data_holder_t {
public:
    ShapesLayerData() = default;
    // Shares the paths; copies placement, origin and the rendered plane.
    ShapesLayerData(const ShapesLayerData& other) = default;
    base_data_holder_t* Clone() const override { return new ShapesLayerData(*this); }
    const DataStorage::PixelPlane& Plane() const { return plane; }

    // Re-renders the plane around the placed shape plus the stroke margin:
    // finished colour with alpha for solid fills, gradient colour through
    // the fill mask for gradient fills. changed, when given, receives every
    // plane rectangle painted or cleared. document is the document's size,
    // which a gradient aligned with the document spans.
    void Render(ISize document, DataStorage::PlanePool& pool, IRegion* changed);

    SharedPtr<DataStorage::VPaths> paths;
    PlacementParams placement;
    // Plain member-wise copies (tests/document/StyleRecordChecks.h checks it).
    ShapeFill fill;
    ShapeStroke stroke;
    DPoint origin;                 // top-left of the placed shape's bounds
    DataStorage::PixelPlane plane; // the rendered shape
};

class ShapesLayer : public tHolderLayer<ShapesLayerData> {
    Q_OBJECT
public:
    using sDataHolder = ShapesLayerData;

    ShapesLayer();
    ShapesLayer(const ShapesLayer& other) = default;
    Scriptable* Clone() const override { return new ShapesLayer(*this); }

    int KindId() const override { return KindShapes; }
    uint32_t KindTraits() const override { return 0x26; }
    void Accept(LayerVisitor& visitor) const override;

    // The holder's placement at its origin with the size of its paths.
    LayerTransform Transform(RenderContext* context) const override;
    // Moves layer and shape; only a gradient fixed to the document is
    // rendered again, anything else moves with the plane.
    void Translate(DPoint offset) override;
    // This layer becomes source's shape placed by the transform, rendered.
    void RenderTransformed(const Layer* source, const LayerTransform& placement, ISize size, RenderContext* context,
                           int renderFlags, DataStorage::BaseProgressData* progress) override;
    // Converts the plane into the document's channels, type and profile.
    void Validate(const DocumentData& document, int flags) override;
    // A new fill and stroke panel for this layer (the caller owns it).
    BaseAutomationUI* CreatePropertyUI(Layer* layer) override;

    // After an edit that moved the paths' bounds: the paths start at (0, 0)
    // again, the origin follows through transform (taken before the edit)
    // and the layer sits the stroke margin above and left of it. The caller
    // has made the holder private.
    static void ReOrigin(sDataHolder& holder, Layer& layer, const LayerTransform& transform,
                         DataStorage::PlanePool& pool);

    // Size of the document that Translate renders a document-fixed gradient
    // for (nothing else hands it to Translate).
    void SetDocumentSize(ISize size) { documentSize_ = size; }

private:
    ISize documentSize_;
};

// Identity; for paths with bounds, the holder's placement at its origin with
// the bounds' size.
LayerTransform LayerTransformOfHolder(const ShapesLayer::sDataHolder& holder, DataStorage::PlanePool& pool);

// The alpha bytes (at alphaOffset in pixels of pixelSize bytes) of the
// image's top-left area into the channel over r, converted to its type.
void CopyAlphaFromImage(DataStorage::DataChannel& channel, const QImage& image, const IRect& r, int alphaOffset,
                        int pixelSize);

} // namespace Veltrin::Document
