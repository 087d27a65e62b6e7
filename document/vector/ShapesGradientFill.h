#pragma once
// Gradient fills of shapes and texts on paths: the renderer paints coverage
// masks, these steps turn them into gradient colour and blend the stroke.
// One cache per buffer pool keeps the last gradient of each alignment, so a
// gradient is rendered again only when its settings, span or format change.
#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "document/vector/Gradient.h"
#include "document/vector/ShapeFillStroke.h"

namespace Veltrin::Document {

namespace Private {

class sShapesLayerFillCache : public RefCounted<MultiThreadedLocks> {
public:
    Gradient gradient;                     // stops and smoothness last rendered
    GradientFillParams slotParams[2];      // 0 aligned with the layer, 1 with the document
    DataStorage::PixelPlane slotPlanes[2]; // the rendered gradients
    DataStorage::PixelPlane strokePlane;   // the stroke colour; Alpha takes the stroke mask
    DataStorage::ColorExchange strokeColor{2};
    bool strokeColorValid = false; // strokePlane holds strokeColor
    float strokeOpacity = 1.0f;
};

} // namespace Private

// The pool's cache ("ShapesLayerFillCache"), made on first use.
Private::sShapesLayerFillCache& GetShapesLayerFillCache(DataStorage::PlanePool& pool);

struct GradientMasks {
    DataStorage::DataChannel* fill = nullptr;   // the target's Alpha: the fill mask
    DataStorage::DataChannel* stroke = nullptr; // the cached stroke plane's Alpha
};

// For a gradient fill: the masks the renderer paints into, the stroke plane
// sized and coloured for the target. Both null for other fills.
GradientMasks PrepareGradientFill(const ShapeFill& fill, const ShapeStroke& stroke, DataStorage::PlanePool& pool,
                                  DataStorage::PixelPlane& target);

// Finishes the target: gradient colour where the fill mask is set, the mask
// times the gradient's opacity, then the stroke blended over. origin is the
// document position of the target's pixel (0, 0).
void ComposeGradientFill(ISize document, IPoint origin, const ShapeFill& fill, DataStorage::PlanePool& pool,
                         const DataStorage::DataChannel* strokeMask, DataStorage::PixelPlane& target,
                         DataStorage::DataChannel* fillMask);

} // namespace Veltrin::Document
