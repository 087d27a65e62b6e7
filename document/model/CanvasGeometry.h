#pragma once
// Where validation puts a channel or plane: covering the canvas and its
// content, starting at the canvas origin or a negative multiple of 64, with
// the content at whole-pixel offsets (or exactly the canvas when clipping).
#include "datastorage/Geometry.h"
#include "kernel/Matrix3x3.h"

namespace Veltrin::Document {

struct CanvasPlacement {
    ISize size;
    DPoint position;
    IPoint offset; // where the old content bounds go in the new channel
    IRect bounds;  // the content bounds there (clipped to the canvas with clip)
    bool changed = false;
};

// contentBounds in the channel's own pixels (empty: the whole channel),
// position already floored.
CanvasPlacement CanvasGeometry(const IRect& contentBounds, ISize size, DPoint position, bool clip, ISize canvas);

// The position floored to whole pixels, held as doubles.
inline DPoint WholePosition(DPoint p) { return {std::floor(p.x), std::floor(p.y)}; }

} // namespace Veltrin::Document
