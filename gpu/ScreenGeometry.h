#pragma once
// Small conversions of overlay geometry into viewport pixels: the 8-aligned
// boxes the viewport repaints, rounding to pixels, distances for hit tests.
// Coordinates are limited before any conversion to integers or floats, so
// huge or non-finite geometry cannot overflow them.
#include "datastorage/Geometry.h"
#include "kernel/Matrix3x3.h"

#include <QColor>
#include <cmath>

namespace Veltrin::GPU {

// Viewport coordinates are kept within +-2^24, where floats hold every
// integer and ints have room for the box arithmetic.
inline constexpr double kScreenLimit = 16777216.0;

// Limited to +-kScreenLimit; NaN becomes 0 (callers test finiteness first).
double LimitScreen(double v);
// Rounded half away from zero, as a float.
float ScreenPixel(double v);
inline FPoint ScreenPoint(const DPoint& p) { return {ScreenPixel(p.x), ScreenPixel(p.y)}; }

// View coordinates are rounded half away from zero.
inline double RoundHalfAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }
// The bounding box of points in whole pixels (floor of the minimum, ceiling
// of the maximum); an empty side is widened to one pixel.
IRect PixelBox(const FPoint* points, int count);

// The repaint box of a rectangle: one pixel larger on every side, edges on
// multiples of 8. Empty for an empty or non-finite rectangle.
IRect PaintBoxOf(const DRect& r);
// The rectangle floor/ceil'ed to whole pixels (limited); empty when it is.
IRect PixelBoundsOf(const DRect& r);

double PointSegmentDistance(const DPoint& p, const DPoint& a, const DPoint& b);

// The colour with its alpha multiplied by the opacity, limited to 1.
QColor ColorWithOpacity(const QColor& color, float opacity);

// Strict overlap of two rectangles (x1 > clip.x0, x0 < clip.x1, ...).
inline bool OverlapsStrictly(const DRect& r, const IRect& clip)
{
    return r.right > clip.left && r.left < clip.right && r.bottom > clip.top && r.top < clip.bottom;
}

} // namespace Veltrin::GPU
