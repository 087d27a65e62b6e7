/*
 * Turns geometry in doubles into limited pixel values and boxes, and serves hit tests and overlay
 * colours. LimitScreen comes before each cast to int, because converting a value outside int's
 * range is undefined. The functions that take a rectangle return an empty box for non-finite input
 * before they get that far.
 */
#include "gpu/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::GPU {

double LimitScreen(double v)
{
    // std::clamp would hand NaN back unchanged, as its comparisons are false.
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -kScreenLimit, kScreenLimit);
}

float ScreenPixel(double v) { return float(std::round(LimitScreen(v))); }

IRect PixelBox(const FPoint* points, int count)
{
    if (count < 1)
        return {};
    double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min<double>(x0, points[i].x), x1 = std::max<double>(x1, points[i].x);
        y0 = std::min<double>(y0, points[i].y), y1 = std::max<double>(y1, points[i].y);
    }
    IRect r{int(std::floor(LimitScreen(x0))), int(std::floor(LimitScreen(y0))), int(std::ceil(LimitScreen(x1))),
            int(std::ceil(LimitScreen(y1)))};
    // A single point at (3.5, 2) gives 3 to 4 across but 2 to 2 down, so bottom becomes 3.
    if (r.right <= r.left)
        r.right = r.left + 1;
    if (r.bottom <= r.top)
        r.bottom = r.top + 1;
    return r;
}

IRect PaintBoxOf(const DRect& r)
{
    if (!isFinite(r) || r.isEmpty())
        return {};
    // Edges at 8 and 16 become 0 and 24: (8 - 1) & ~7 is 0, and (16 & ~7) + 8 is 24.
    const int x0 = int(std::floor(LimitScreen(r.left))), y0 = int(std::floor(LimitScreen(r.top)));
    const int x1 = int(std::ceil(LimitScreen(r.right))), y1 = int(std::ceil(LimitScreen(r.bottom)));
    // Clearing the low bits moves negative values towards minus infinity.
    return {(x0 - 1) & ~7, (y0 - 1) & ~7, (x1 & ~7) + 8, (y1 & ~7) + 8};
}

IRect PixelBoundsOf(const DRect& r)
{
    if (!isFinite(r) || r.isEmpty())
        return {};
    return {int(std::floor(LimitScreen(r.left))), int(std::floor(LimitScreen(r.top))),
            int(std::ceil(LimitScreen(r.right))), int(std::ceil(LimitScreen(r.bottom)))};
}

double PointSegmentDistance(const DPoint& p, const DPoint& a, const DPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // The nearest point as a fraction of the segment, held to its ends; a segment of length zero
    // keeps 0 and measures to a.
    double t = 0;
    if (len2 > 0)
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

QColor ColorWithOpacity(const QColor& color, float opacity)
{
    QColor c = color;
    c.setAlphaF(std::clamp(color.alphaF() * double(opacity), 0.0, 1.0));
    return c;
}

} // namespace Veltrin::GPU
