// The vector path shape.
#include "gpu/DecoShape.h"

#include "gpu/Decoration.h"
#include "gpu/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::GPU {

namespace {

constexpr double kFlatness = 0.5;

// Limiting t to 0..1 measures to the nearer end when the foot of the perpendicular lies beyond the
// segment: from (5, 3) to the segment (0, 0)-(4, 0), t becomes 1 and the distance about 3.16. A
// segment without length keeps t at 0 and counts as the point a.
float segmentDistance(FPoint p, FPoint a, FPoint b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = 0;
    if (len2 > 0)
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace

cShapePath::cShapePath(Decoration* owner_, int id_, bool visible_, const DecoStyle& style_, DecoPaths paths_)
    : cDecoShape(owner_, id_, visible_, style_), paths(std::move(paths_))
{}

void cShapePath::SetPaths(DecoPaths paths_)
{
    paths = std::move(paths_);
    // The polylines of the old paths must go too, or HitTest would still match them.
    DropGeometry();
}

void cShapePath::DropGeometry()
{
    cDecoShape::DropGeometry();
    screen.clear();
}

DRect cShapePath::GetBounds()
{
    bounds = {};
    if (!visible || !paths)
        return bounds;
    const DRect b = paths->BoundingRect();
    if (b.isEmpty() || !isFinite(b))
        return bounds;
    // Half the line width lies outside the path: a box from 0 to 10 with width 4 becomes -2 to 12.
    // A non-finite width counts as 0.
    const double half = std::isfinite(style.width) ? style.width / 2 : 0;
    bounds = {b.left - half, b.top - half, b.right + half, b.bottom + half};
    return bounds;
}

void cShapePath::HitTest(const DPoint& point, int exact, std::vector<int>& ids)
{
    // Before its first frame a path has no viewport polylines and is never hit.
    if (!Hittable() || !paths || screen.empty() || !bounds.contains(point.x, point.y))
        return;
    // Exactness 2 asks for the inside of a path, in image coordinates. Any other value, 0
    // included, asks for nearness to a line.
    if (exact == 2) {
        for (int i = 0; i < paths->PathCount(); ++i) {
            if (paths->Contains(i, point)) {
                ids.push_back(id);
                return;
            }
        }
        return;
    }
    // The polylines are in viewport pixels, so the point has to be mapped as well. The reach is
    // then the same on screen at any zoom.
    const DPoint v = Transform().Map(point);
    if (!isFinite(v))
        return;
    const FPoint p{float(LimitScreen(v.x)), float(LimitScreen(v.y))};
    // Half the line width plus a margin, but at least 3.5 pixels: width 10 gives 6.75, width 1
    // gives 3.5.
    const float reach = float(std::max(style.width / 2 + 1.75, 3.5));
    for (const auto& line : screen) {
        // Written as k + 1 < size because size - 1 would wrap around for an empty line.
        for (std::size_t k = 0; k + 1 < line.size(); ++k) {
            if (segmentDistance(p, line[k], line[k + 1]) <= reach) {
                ids.push_back(id);
                return;
            }
        }
    }
}

void cShapePath::BuildScreenGeometry(const IRect& clip)
{
    screen.clear();
    if (!visible || !paths || bounds.isEmpty())
        return;
    const DAffineTransform& t = Transform();
    const bool identity = t.IsIdentity();
    if (identity) {
        if (!OverlapsStrictly(bounds, clip))
            return;
    } else {
        DRect mapped;
        MapRectBounds(t, bounds, mapped);
        if (mapped.isEmpty() || !OverlapsStrictly(mapped, clip))
            return;
    }
    std::vector<Polyline> lines;
    // The transform goes into the flattening, so the lines come back in viewport coordinates; null
    // stands for the identity.
    for (int i = 0; i < paths->PathCount(); ++i)
        paths->Flatten(i, lines, identity ? nullptr : &t, kFlatness);
    // The limit keeps the conversion to int in range. The fraction is cut off, so width 5 grows
    // the box by 2.
    const int grow = std::isfinite(style.width) ? int(std::clamp(style.width / 2, 0.0, 1e6)) : 0;
    for (const Polyline& line : lines) {
        if (line.empty())
            continue;
        std::vector<FPoint> f;
        f.reserve(line.size());
        // Starts inside out, so the first point sets all four sides.
        float x0 = HUGE_VALF, y0 = HUGE_VALF, x1 = -HUGE_VALF, y1 = -HUGE_VALF;
        bool finite = true;
        for (const DPoint& d : line) {
            if (!isFinite(d)) {
                finite = false;
                break;
            }
            const FPoint p = ScreenPoint(d);
            f.push_back(p);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // One bad point drops its whole polyline, while the other polylines of the shape are kept.
        if (!finite)
            continue;
        // Polylines off the viewport are dropped.
        const DRect box{std::floor(x0) - grow, std::floor(y0) - grow, std::ceil(x1) + 1 + grow,
                        std::ceil(y1) + 1 + grow};
        if (OverlapsStrictly(box, clip))
            screen.push_back(std::move(f));
    }
}

void cShapePath::Draw(DrawItemHost& host, const IRegion&)
{
    if (!visible)
        return;
    // Uses the style's width, unlike the rectangle and the pie. The list is empty for paths
    // outside the viewport, so they need no test here.
    for (const auto& line : screen)
        DrawLinesInMode(host, *this, line.data(), line.size(), true, float(style.width));
}

} // namespace Veltrin::GPU
