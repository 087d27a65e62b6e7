#pragma once
// A layer that shows a vector shape.
#include "document/HolderLayer.h"
#include "document/ShapeFillStroke.h"

namespace Veltrin::Document {

class ShapesLayerData : public Layer::base_data_holder_t {
public:
    ShapesLayerData() = default;
    // Shares the paths; copies placement, origin and the rendered plane.
    ShapesLayerData(const ShapesLayerData& other) = default;
    base_data_holder_t* Clone() const override { return new ShapesLayerData(*this); }
    const DataStorage::PixelPlane& Plane() const { return plane; }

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
};

} // namespace Veltrin::Document
