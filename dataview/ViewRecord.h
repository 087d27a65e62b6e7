#pragma once
// The few facts of a viewport that the guides, grid and snapping work from:
// zoom, where the image lies, how large the viewport is, what part of the
// image it shows and the bounds of the selection outlines shown in it.
#include "datastorage/Geometry.h"
#include "kernel/Matrix3x3.h"

namespace Veltrin::DataView {

struct ViewRecord {
    double scaleX = 1; // zoom factors of the image-to-viewport mapping
    double scaleY = 1;
    DPoint origin;   // viewport position of the image point (0, 0)
    ISize imageSize; // level 0 of the base image
    ISize viewportSize;
    DRect visibleImage;    // image rectangle shown, limited to the image
    DRect selectionBounds; // shown selection outlines, limited to the image

    double Zoom() const { return scaleX; }
    DPoint ImageToViewport(const DPoint& p) const { return {p.x * scaleX + origin.x, p.y * scaleY + origin.y}; }
    DPoint ViewportToImage(const DPoint& p) const { return {(p.x - origin.x) / scaleX, (p.y - origin.y) / scaleY}; }
    DRect ImageRectToViewport(const DRect& r) const
    {
        return {r.left * scaleX + origin.x, r.top * scaleY + origin.y, r.right * scaleX + origin.x,
                r.bottom * scaleY + origin.y};
    }
    // A usable record: positive finite scales and a finite origin.
    bool IsValid() const;
};

} // namespace Veltrin::DataView
