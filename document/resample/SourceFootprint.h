#pragma once
// Which source pixels a destination rectangle can need under a projective
// record (destination to source).
#include "datastorage/Geometry.h"
#include "kernel/Matrix3x3.h"

namespace Veltrin::Document {

// The integer source rectangle, without margin, that covers destRect mapped
// through destToSource: the half-open box of the four mapped corners, or, when
// a perspective folds the mapped quadrilateral, the box of the part whose
// source lies inside sourceBounds (all zero when none does). Values that are
// not finite or do not fit in 32 bits become INT_MIN.
IRect SourceFootprint(const IRect& destRect, const IRect& sourceBounds, const Matrix3x3& destToSource,
                      const Matrix3x3& sourceToDest);

namespace Detail {

struct Footprint {
    IRect rect;
    // Pixel centres of the rectangle may map outside rect: the quadrilateral
    // folded, a corner is not finite, or the rectangle reaches the line where
    // the perspective divisor changes sign. Such a rectangle is never sampled
    // without bounds tests.
    bool unsafe = false;
};

Footprint FootprintOf(const IRect& destRect, const IRect& sourceBounds, const Matrix3x3& destToSource,
                      const Matrix3x3& sourceToDest);

} // namespace Detail
} // namespace Veltrin::Document
