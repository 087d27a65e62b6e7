#pragma once
// One renderer for the holders that paint a placed path filled and stroked
// (shapes, text on a path).
#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "datastorage/Region.h"
#include "document/model/LayerTransform.h"
#include "document/vector/ShapeFillStroke.h"

#include <QPainterPath>

namespace Veltrin::Document {

// Re-renders plane around the path (bounds b) placed at origin, plus the
// stroke margin: finished colour with alpha for solid fills, gradient colour
// through the fill mask for gradient fills. The plane's pixel (0, 0) is the
// whole pixel at origin less the margin. changed, when given, receives every
// rectangle painted or cleared; document is the document's size, which a
// gradient aligned with the document spans.
void RenderPlacedPath(DataStorage::PixelPlane& plane, DataStorage::PlanePool& pool, const QPainterPath& path,
                      const DRect& b, const PlacementParams& placement, DPoint origin, const ShapeFill& fill,
                      const ShapeStroke& stroke, bool antialias, ISize document, IRegion* changed);

} // namespace Veltrin::Document
