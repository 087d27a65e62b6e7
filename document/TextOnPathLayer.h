#pragma once
// A line of text along a document path.
#include "document/HolderLayer.h"

namespace Veltrin::Document {

class TextOnPathLayerData : public Layer::base_data_holder_t {
public:
    TextOnPathLayerData() = default;
    // Shares the path; copies the rendered plane.
    TextOnPathLayerData(const TextOnPathLayerData& other) = default;
    base_data_holder_t* Clone() const override { return new TextOnPathLayerData(*this); }
    const DataStorage::PixelPlane& Plane() const { return pixels; }

    DocPath::ptr_t textPath;        // the path followed; may be null
    DataStorage::PixelPlane pixels; // the rendered glyphs
};

class TextOnPathLayer : public tHolderLayer<TextOnPathLayerData> {
    Q_OBJECT
public:
    using sDataHolder = TextOnPathLayerData;

    TextOnPathLayer();
    TextOnPathLayer(const TextOnPathLayer& other) = default;
    Scriptable* Clone() const override { return new TextOnPathLayer(*this); }

    int KindId() const override { return KindTextOnPath; }
    uint32_t KindTraits() const override { return 0x36; }
    void Accept(LayerVisitor& visitor) const override;
};

} // namespace Veltrin::Document
