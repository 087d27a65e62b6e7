#pragma once
// Bounding box of a rectangle carried through two projective matrices and
// clipped on the way.

namespace Veltrin {

// Nine doubles, row-major, applied to the row vector (x, y, 1).
using Matrix3 = double[9];
// {left, top, right, bottom}; right and bottom exclusive.
using RectD = double[4];

void mapRectClipped(const double outer[9], const double inner[9], const double clip[4], const double source[4],
                    double result[4]);
void expandRectToPoint(double rect[4], double x, double y);

} // namespace Veltrin
