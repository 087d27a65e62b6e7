#pragma once
// A layer of formatted text: a text document in a placed box, optionally
// bent by a warp, rasterised into a cached plane in the document's format.
#include "datastorage/Region.h"
#include "document/model/HolderLayer.h"
#include "document/vector/TextWarp.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainterPath>
#include <QTextDocument>

#include <functional>
#include <memory>

namespace Veltrin::Document {

class TextLayerData : public Layer::base_data_holder_t {
public:
    // Holders of the product are copies; tests build one with a document
    // laid out at 72 dpi, antialiasing on, no warp and no placement.
    TextLayerData();
    // A private clone of the document laid out on the copy's own device;
    // the plane shares its tiles.
    TextLayerData(const TextLayerData& other);
    ~TextLayerData() override;
    base_data_holder_t* Clone() const override { return new TextLayerData(*this); }
    const DataStorage::PixelPlane& Plane() const { return pixels; }

    // boxSize when both sides are fixed, else the document's own size.
    DPoint BoxSize() const;
    bool BoxFixed() const { return boxSize.x > 0 && boxSize.y > 0; }
    // The raster's size: the box, or the warped box's bounds, at most 16000
    // a side; (0, 0) for an empty box.
    DPoint ContentSize() const;
    // Canvas position of the warped content's top-left.
    DPoint WarpedOrigin() const;
    // Bounds of the rectangle bent by the warp relative to the box.
    DRect WarpedBoundsOf(const DRect& r) const;
    // Bends a glyph outline and shifts it so the warped box starts at (0, 0).
    std::function<void(QPainter*, QPainterPath&)> CreateWarper() const;
    // warpedOutline and warpedBounds after a change of the warp or the box.
    void UpdateWarpedBox();

    // Brings the plane up to date over dirty (plane pixels; empty: all).
    // changed, when given, receives every rectangle drawn or cleared.
    void Render(const IRegion& dirty, QAbstractTextDocumentLayout::PaintContext& context, IRegion* changed);

    uint8_t reserved0 = 0; // carried along, read by no step
    uint8_t antialias = 1; // 1: antialiased, with the first-line margin
    DPoint boxSize;        // fixed box, or <= 0 for the document's size
    DPoint reserved1;      // carried along, read by no step
    QImage layoutDevice;   // its dots per metre set the layout resolution
    std::unique_ptr<QTextDocument> document;
    PlacementParams placement; // free transform of the box
    DPoint position;           // canvas position of the box's origin
    sTextWarp warp;
    QPainterPath warpedOutline; // the warped box, in box coordinates
    DRect warpedBounds;         // its bounds
    DataStorage::PixelPlane pixels;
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

    // The holder's placement at its position with its content size.
    LayerTransform Transform(RenderContext* context) const override;
    // Moves layer and box; the plane moves as it is.
    void Translate(DPoint offset) override;
    // This layer becomes source's text placed by the transform, rendered.
    void RenderTransformed(const Layer* source, const LayerTransform& placement, ISize size, RenderContext* context,
                           int renderFlags, DataStorage::BaseProgressData* progress) override;
    // Converts the plane into the document's channels, type and profile.
    void Validate(const DocumentData& document, int flags) override;
};

// The placement copied into a transform placed at position with size.
LayerTransform PlacedTransform(const PlacementParams& placement, DPoint position, DPoint size);

} // namespace Veltrin::Document
