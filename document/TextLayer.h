#pragma once
// A layer of formatted text.
#include "document/HolderLayer.h"

namespace Veltrin::Document {

class TextLayerData : public Layer::base_data_holder_t {
public:
    TextLayerData() = default;
    TextLayerData(const TextLayerData& other) = default;
    base_data_holder_t* Clone() const override { return new TextLayerData(*this); }
    const DataStorage::PixelPlane& Plane() const { return pixels; }

    DataStorage::PixelPlane pixels; // the rendered text
};

class TextLayer : public tHolderLayer<TextLayerData> {
    Q_OBJECT
public:
    using sDataHolder = TextLayerData;

    TextLayer();
    TextLayer(const TextLayer& other) = default;
    Scriptable* Clone() const override { return new TextLayer(*this); }

    int KindId() const override { return KindText; }
    uint32_t KindTraits() const override { return 0x16; }
    void Accept(LayerVisitor& visitor) const override;
};

} // namespace Veltrin::Document
