#pragma once
// The pixel sets of the stroke pens: a disc at a press point and a capsule
// (the points within the radius of a segment) between successive pointer
// positions, painted into an 8-bit index map. A pixel (i, j) is inside the
// disc when (i - cx)^2 + (j - cy)^2 <= r^2 around the snapped centre: the
// pixel under the point when round(2r) is odd, the nearest pixel corner
// (round(x) - 0.5) when it is even; the capsule uses the segment between the
// two snapped end points. Whole tiles are shortcut only where the same
// per-pixel test would give the same answer for every pixel.
#include "datastorage/DataChannel.h"

#include <QPointF>

#include <cstdint>

namespace Veltrin {

struct PenPaint {
    std::uint8_t value = 0; // index written: 1 red, 3 blue, 0 erase
    bool protectRed = false;
    bool protectBlue = false;
    double radius = 0.5;

    // Whether a pixel holding `index` may be painted over.
    bool paints(std::uint8_t index) const
    {
        if (index == value)
            return false;
        if (protectRed && index == 1)
            return false;
        if (protectBlue && index == 3)
            return false;
        return true;
    }
};

// Each returns the bounding rectangle of the pixels it changed (empty when
// nothing changed).
IRect paintPenDisc(DataStorage::DataChannel& map, const PenPaint& pen, QPointF centre);
// A segment whose box is large and mostly outside the capsule is painted as
// two halves joined at its midpoint (each possibly split again).
IRect paintPenCapsule(DataStorage::DataChannel& map, const PenPaint& pen, QPointF from, QPointF to);

// The snapped coordinate of a pen centre or segment end (see above).
double snapPenCoordinate(double v, double radius);

} // namespace Veltrin
