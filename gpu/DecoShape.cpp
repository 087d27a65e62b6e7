// The shape base and the point-list shapes: dots, line, lines, polyline.
#include "gpu/DecoShape.h"

#include "gpu/Decoration.h"
#include "gpu/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::GPU {

cDecoShape::cDecoShape(Decoration* owner_, int id_, bool visible_, const DecoStyle& style_)
    : owner(owner_), id(id_), visible(visible_), style(style_)
{}

cDecoShape::~cDecoShape() = default;

// Empty bounds also stop the point-list shapes from building screen geometry and being hit, until
// GetBounds has run again.
void cDecoShape::DropGeometry() { bounds = {}; }

const DAffineTransform& cDecoShape::Transform() const
{
    // Static because the function returns a reference, which must outlive the call when there is
    // no owner.
    static const DAffineTransform identity;
    return owner ? owner->Transform() : identity;
}

// The rectangle is in the shape's coordinates and the clip in the viewport's, so the bounds of the
// mapped rectangle are compared. If the mapping yields an empty rectangle, the shape counts as
// outside.
bool cDecoShape::PassesClip(const DRect& r, const IRect& clip) const
{
    const DAffineTransform& t = Transform();
    if (t.IsIdentity())
        return OverlapsStrictly(r, clip);
    DRect mapped;
    MapRectBounds(t, r, mapped);
    return !mapped.isEmpty() && OverlapsStrictly(mapped, clip);
}

// Bounds reach one unit past the largest coordinates and then grow by half the width on every
// side. A single point at 5,5 with width 1 gives 5 to 6, then 4.5 to 6.5. One non-finite point
// makes the whole result empty.
DRect PointListBounds(const DPoint* points, std::size_t count, double width)
{
    if (!points || count == 0)
        return {};
    DRect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (std::size_t i = 0; i < count; ++i) {
        if (!isFinite(points[i]))
            return {};
        r.left = std::min(r.left, points[i].x);
        r.top = std::min(r.top, points[i].y);
        r.right = std::max(r.right, points[i].x);
        r.bottom = std::max(r.bottom, points[i].y);
    }
    r.right += 1;
    r.bottom += 1;
    // Near 1e17 adding 1 to a double changes nothing, which would leave a rectangle without width.
    // The next representable value keeps it from being empty.
    if (r.right <= r.left)
        r.right = std::nextafter(r.left, HUGE_VAL);
    if (r.bottom <= r.top)
        r.bottom = std::nextafter(r.top, HUGE_VAL);
    const double half = std::isfinite(width) ? width / 2 : 0;
    return {r.left - half, r.top - half, r.right + half, r.bottom + half};
}

// ---- point lists ----

cShapePointList::cShapePointList(Decoration* owner_, int id_, bool visible_, const DecoStyle& style_,
                                 const DPoint* pts, std::size_t n)
    : cDecoShape(owner_, id_, visible_, style_)
{
    SetPoints(pts, n);
}

void cShapePointList::SetPoints(const DPoint* pts, std::size_t n)
{
    // A null pointer counts as an empty list whatever n says.
    if (!pts)
        n = 0;
    points.assign(pts, pts + n);
    // Sized along with points, so the build steps can write by index without allocating. How many
    // entries are valid is told by count, not by the vector's size.
    screen.assign(n, FPoint{});
    DropGeometry();
}

void cShapePointList::DropGeometry()
{
    cDecoShape::DropGeometry();
    count = 0;
}

DRect cShapePointList::GetBounds()
{
    // BuildScreenGeometry and the hit tests read the stored bounds, so this has to run after each
    // change of points. A hidden shape gets empty bounds.
    bounds = visible ? PointListBounds(points.data(), points.size(), style.width) : DRect();
    return bounds;
}

void cShapePointList::BuildScreenGeometry(const IRect& clip)
{
    // Reset first, so that every early return leaves nothing to draw.
    count = 0;
    if (!visible || bounds.isEmpty() || !PassesClip(bounds, clip))
        return;
    const DAffineTransform& t = Transform();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const DPoint p = t.Map(points[i]);
        // One point that cannot be mapped drops the whole list. Leaving out just that point would
        // join its neighbours or shift the pairing of separate segments.
        if (!isFinite(p)) {
            count = 0;
            return;
        }
        screen[i] = ScreenPoint(p);
    }
    count = points.size();
}

void DrawLinesInMode(DrawItemHost& host, const cDecoShape& s, const FPoint* points, std::size_t count, bool strip,
                     float width)
{
    DrawDevice* device = host.PaintDevice();
    if (!device || count == 0)
        return;
    // Modes 2 and 7 use the style's colour, opacity, pattern and width. Mode 8 takes the pattern
    // from the host and passes neither opacity nor width, and mode 9 inverts without a colour.
    // Other modes draw nothing.
    switch (s.style.mode) {
    case 2:
    case 7:
        device->DrawLines(points, count, strip, ColorWithOpacity(s.style.color, s.style.opacity),
                          int(s.style.pattern), width);
        break;
    case 8: device->DrawLinesPatterned(points, count, strip, host.OutlinePattern(), s.style.color); break;
    case 9: device->DrawLinesInverted(points, count, strip, int(s.style.pattern), width); break;
    default: break;
    }
}

void cShapePointList::Draw(DrawItemHost& host, const IRegion&)
{
    if (visible)
        DrawLinesInMode(host, *this, screen.data(), count, Strip(), float(style.width));
}

// ---- dots ----

void cShapeDots::HitTest(const DPoint& point, int exact, std::vector<int>& ids)
{
    if (!Hittable() || !bounds.contains(point.x, point.y))
        return;
    // With exact at 0, lying within the bounds is enough.
    if (exact == 0) {
        ids.push_back(id);
        return;
    }
    // For width 3 the reach is 1.5 + 3.5 = 5 units, in the shape's coordinates. The loop returns
    // at the first dot near enough, so the id is added once even where dots crowd together.
    const double reach = style.width / 2 + 3.5;
    for (const DPoint& d : points) {
        if (std::hypot(d.x - point.x, d.y - point.y) <= reach) {
            ids.push_back(id);
            return;
        }
    }
}

void cShapeDots::BuildScreenGeometry(const IRect& clip)
{
    count = 0;
    if (!visible || bounds.isEmpty() || !PassesClip(bounds, clip))
        return;
    const DAffineTransform& t = Transform();
    // Dots outside the viewport are dropped before drawing.
    for (const DPoint& d : points) {
        const DPoint p = t.Map(d);
        // Dots are independent of each other, so a bad one is skipped alone, unlike in the base
        // class.
        if (!isFinite(p))
            continue;
        const FPoint f = ScreenPoint(p);
        // Right and bottom are exclusive: with clip.right at 100, a dot at 99.5 stays and one at
        // 100 goes. Kept dots are packed to the front, so an index into screen no longer matches
        // the index into points.
        if (f.x >= float(clip.left) && f.x < float(clip.right) && f.y >= float(clip.top) && f.y < float(clip.bottom))
            screen[count++] = f;
    }
}

void cShapeDots::Draw(DrawItemHost& host, const IRegion&)
{
    DrawDevice* device = host.PaintDevice();
    if (!visible || count == 0 || !device)
        return;
    // Mode 8, which lines support, draws no dots.
    if (style.mode == 2 || style.mode == 7)
        device->DrawPoints(screen.data(), count, ColorWithOpacity(style.color, style.opacity));
    else if (style.mode == 9)
        device->DrawPointsInverted(screen.data(), count);
}

// ---- line, lines, polyline ----

namespace {

// Thin lines get a minimum reach: width 1 gives 2.25, raised to 3.5, while width 10 gives 6.75.
// The two terms meet at width 3.5.
double lineReach(double width) { return std::max(width / 2 + 1.75, 3.5); }

} // namespace

cShapeLine::cShapeLine(Decoration* owner_, int id_, bool visible_, const DecoStyle& style_, double x0, double y0,
                       double x1, double y1)
    : cShapePointList(owner_, id_, visible_, style_, nullptr, 0)
{
    // The base starts with no points; this call supplies the two that HitTest indexes directly.
    SetLine(x0, y0, x1, y1);
}

void cShapeLine::SetLine(double x0, double y0, double x1, double y1)
{
    const DPoint p[2] = {{x0, y0}, {x1, y1}};
    SetPoints(p, 2);
}

void cShapeLine::HitTest(const DPoint& point, int exact, std::vector<int>& ids)
{
    if (!Hittable() || !bounds.contains(point.x, point.y))
        return;
    if (exact == 0 || PointSegmentDistance(point, points[0], points[1]) <= lineReach(style.width))
        ids.push_back(id);
}

namespace {

// Whether the point lies within reach of a segment (p[i], p[i + 1]) for i in
// steps of `step` (2: separate segments, 1: a polyline).
bool nearSegments(const std::vector<DPoint>& p, std::size_t step, const DPoint& point, double reach)
{
    // Testing i + 1 against the size keeps an empty list from wrapping around. Five points with
    // step 2 give segments 0-1 and 2-3 and ignore the fifth; step 1 gives four segments.
    for (std::size_t i = 0; i + 1 < p.size(); i += step)
        if (PointSegmentDistance(point, p[i], p[i + 1]) <= reach)
            return true;
    return false;
}

} // namespace

void cShapeLines::HitTest(const DPoint& point, int exact, std::vector<int>& ids)
{
    if (!Hittable() || !bounds.contains(point.x, point.y))
        return;
    if (exact == 0 || nearSegments(points, 2, point, lineReach(style.width)))
        ids.push_back(id);
}

void cShapePolyline::HitTest(const DPoint& point, int exact, std::vector<int>& ids)
{
    if (!Hittable() || !bounds.contains(point.x, point.y))
        return;
    // A polyline of a single point has no segments, so it can be hit only when exact is 0.
    if (exact == 0 || nearSegments(points, 1, point, lineReach(style.width)))
        ids.push_back(id);
}

} // namespace Veltrin::GPU
