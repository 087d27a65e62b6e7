#pragma once
// Paints a gradient into the channels of a plane over a region, optionally
// only where a mask is non-zero, at a pyramid level, with progress and cancel.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "datastorage/Region.h"
#include "document/vector/Gradient.h"
#include "document/vector/ShapeFillStroke.h"

namespace Veltrin::Document {

// Where the gradient lies, in pixels of level 0.
struct GradientGeometry {
    int32_t type = GradientLinear; // other values render every pixel as t = 0
    int32_t opacity = 100;         // carried from the fill, not read here
    int32_t reserved = 2;
    uint8_t reverse = 0;   // non-zero: t becomes 1 - t
    uint8_t dither = 0;    // exactly 1: noise on 8- and 16-bit results
    double x0 = 0, y0 = 0; // start point
    double x1 = 0, y1 = 0; // end point: unit length and direction
};

// The points of the fill's gradient over the rectangle (right and bottom
// exclusive): offsets move the centre by fractions of its size, the angle
// (degrees, counter-clockwise on screen) turns the line through the centre
// and the scale stretches it. Linear gradients span the rectangle through the
// centre; the other types start at the centre.
GradientGeometry ComputeGradientGeometry(const GradientFillParams& params, const IRect& bounds);

// Renders on the calling thread. Colour keys and opacity keys blend
// independently; the stops are colour-managed once into the plane's space;
// Alpha takes the stops' opacities. Pixels outside the region or where the
// mask is zero keep their values (a plane wholly repainted without a mask
// gets fresh channels). An empty region, a mask or plane of no numeric type
// render nothing; cancel is honoured before each rectangle and after each
// tile. Colour-engine errors propagate.
void RenderGradient(DataStorage::PixelPlane& plane, const Gradient& gradient, const GradientGeometry& geometry,
                    const IRegion& region, const DataStorage::DataChannel* mask, int level,
                    DataStorage::BaseProgressData* progress);

} // namespace Veltrin::Document
