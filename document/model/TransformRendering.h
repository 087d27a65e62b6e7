#pragma once
// Shared steps of drawing a layer's plane or a mask through a placement: the
// map from source pixels to the document, the geometry of the rendered plane
// on the 64-pixel tile grid, and the record handed to the resamplers.
#include "datastorage/DataChannel.h"
#include "document/model/LayerTransform.h"
#include "document/resample/InterpolationKind.h"

namespace Veltrin::DataStorage {
class BaseProgressData;
}

namespace Veltrin::Document {

class Selection;

// Where a rendered plane lies: the target box in document pixels, the plane's
// size and position (its pixel (0, 0) starts on the tile grid, keeping the
// content's fraction) and the box's offset inside the plane.
struct TransformedPlane {
    IRect box;
    ISize size;
    DPoint position;
    IPoint offset;

    bool isEmpty() const { return size.width < 1 || size.height < 1; }
    IRect destRect() const { return {offset.x, offset.y, offset.x + box.width(), offset.y + box.height()}; }
};

// Source pixels -> document: the source placement S, then a translation by
// minus the placement's position, then its matrix.
Matrix3x3 PlacementMap(const Matrix3x3& sourcePlacement, const LayerTransform& placement);

TransformedPlane TransformedPlaneGeometry(const IRect& sourceRect, const Matrix3x3& sourceToTarget);

// Destination plane pixels -> source pixels for a plane whose pixel (0, 0)
// lies at the document point origin. A pure translation is first rounded
// down to whole pixels, so that a move copies pixels exactly.
Matrix3x3 ResampleRecord(const Matrix3x3& sourceToTarget, IPoint origin);

// Sets the channel to 0 outside keep; the cleared area is taken in whole
// tiles, which the resampler then overwrites inside keep.
void ClearOutside(DataStorage::DataChannel& channel, const IRect& keep);

// Redraws the source selection's mask through the placement into the
// destination selection (which may share its mask with the source).
void RenderTransformedMask(Selection& destination, const Selection& source, const LayerTransform& placement,
                           int renderFlags, DataStorage::BaseProgressData* progress);

} // namespace Veltrin::Document
