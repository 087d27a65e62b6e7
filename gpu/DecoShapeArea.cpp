// The rectangle and the pie (ellipse) shapes.
#include "gpu/DecoShape.h"

#include "gpu/Decoration.h"
#include "gpu/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::GPU {

namespace {

// Measured in image coordinates, not viewport pixels, so the reach on screen grows with the zoom.
constexpr double kEdgeReach = 3.5;

// Half away from zero, limited to the int range.
int roundDegrees(double degrees) { return int(std::round(std::clamp(degrees, -1e9, 1e9))); }

} // namespace

// ---- area ----

cShapeArea::cShapeArea(Decoration* owner_, int id_, bool visible_, const DecoStyle& style_, bool filled_, double x0,
                       double y0, double x1, double y1)
    : cDecoShape(owner_, id_, visible_, style_), filled(filled_)
{
    SetArea(filled_, x0, y0, x1, y1);
}

// Takes the far corner as inclusive and stores it as exclusive: corners (0, 0) and (9, 4) become a
// rectangle 10 wide and 5 high, and equal corners still give one pixel. Dropping the geometry last
// keeps the old bounds and viewport corners from being used with the new rectangle.
void cShapeArea::SetArea(bool filled_, double x0, double y0, double x1, double y1)
{
    filled = filled_;
    rect = {x0, y0, x1 + 1, y1 + 1};
    DropGeometry();
}

void cShapeArea::DropGeometry()
{
    cDecoShape::DropGeometry();
    count = 0;
}

// An empty or non-finite rectangle yields empty bounds, and these also switch off HitTest and
// BuildScreenGeometry. Both read the stored bounds, so this has to run after a change before
// either of them can succeed.
DRect cShapeArea::GetBounds()
{
    bounds = visible && isFinite(rect) && !rect.isEmpty() ? rect : DRect();
    return bounds;
}

void cShapeArea::HitTest(const DPoint& point, int exact, std::vector<int>& ids)
{
    // The test against the rectangle comes first, so the reach of the outline works inwards only:
    // a point just outside is no hit, however near the edge.
    if (!Hittable() || bounds.isEmpty() || !rect.contains(point.x, point.y))
        return;
    if (exact == 0) {
        ids.push_back(id);
        return;
    }
    // The outline through the outermost pixels, also for a filled area.
    const DPoint c[4] = {{rect.left, rect.top},
                         {rect.right - 1, rect.top},
                         {rect.right - 1, rect.bottom - 1},
                         {rect.left, rect.bottom - 1}};
    for (int i = 0; i < 4; ++i) {
        // For a rectangle from 0 to 20 both ways the outline runs from 0 to 19. The point (3, 10)
        // is 3 away from the left side and hits; (10, 10) is at least 9 away from every side and
        // does not.
        if (PointSegmentDistance(point, c[i], c[(i + 1) % 4]) <= kEdgeReach) {
            ids.push_back(id);
            return;
        }
    }
}

void cShapeArea::BuildScreenGeometry(const IRect& clip)
{
    // Reset first, so that each early return below leaves nothing for Draw, even when some corners
    // were already written.
    count = 0;
    if (!visible || bounds.isEmpty())
        return;
    const DAffineTransform& t = Transform();
    DRect mapped;
    MapRectBounds(t, bounds, mapped);
    if (mapped.isEmpty() || !OverlapsStrictly(mapped, clip))
        return;
    // The order matters: the first edge must be the top edge of the rectangle, because the
    // direction test below reads the turn of the view from it. The far edges stay exclusive here,
    // so a filled quad covers the last row and column.
    const DPoint corners[4] = {t.Map({rect.left, rect.top}), t.Map({rect.right, rect.top}),
                               t.Map({rect.right, rect.bottom}), t.Map({rect.left, rect.bottom})};
    for (int i = 0; i < 4; ++i) {
        if (!isFinite(corners[i]))
            return;
        screen[std::size_t(i)] = ScreenPoint(corners[i]);
    }
    if (!filled) {
        // Pull three corners in by a pixel so that the lines run through the
        // outermost pixels of the area; which three follows the direction of
        // the first edge, measured counter-clockwise on screen (y up), which
        // keeps that true for views turned by any right angle.
        FPoint* p = screen.data();
        const double dx = double(p[1].x) - p[0].x, dy = double(p[1].y) - p[0].y;
        // An unturned view gives 0, and a quarter turn clockwise gives -90 because dy is negated.
        // A half turn gives -180 and takes the last branch, as +180 would.
        const int dir = dx == 0 && dy == 0 ? 0 : roundDegrees(std::atan2(-dy, dx) * (180.0 / M_PI));
        int a, b, c; // x - 1; x - 1 and y - 1; y - 1
        if (dir >= 0 && dir <= 89)
            a = 1, b = 2, c = 3;
        else if (dir >= 90 && dir <= 179)
            a = 2, b = 3, c = 0;
        else if (dir >= -90 && dir <= -1)
            a = 0, b = 1, c = 2;
        else
            a = 3, b = 0, c = 1;
        // Unturned, the corners (0, 0), (10, 0), (10, 5), (0, 5) become (0, 0), (9, 0), (9, 4),
        // (0, 4). The pull is in viewport pixels, so it stays one pixel at any zoom.
        p[a].x -= 1;
        p[b].x -= 1;
        p[b].y -= 1;
        p[c].y -= 1;
    }
    // Closes the outline. The copy must follow the pull, which can move corner 0 in a turned view.
    screen[4] = screen[0];
    count = 5;
}

void cShapeArea::Draw(DrawItemHost& host, const IRegion&)
{
    DrawDevice* device = host.PaintDevice();
    if (!visible || count == 0 || !device)
        return;
    // Only these two modes fill. In other modes a filled area goes on to the line drawing, which
    // uses a width of 1 whatever the style's width is.
    if (filled && (style.mode == 2 || style.mode == 7)) {
        device->FillQuad(screen.data(), ColorWithOpacity(style.color, style.opacity));
        return;
    }
    DrawLinesInMode(host, *this, screen.data(), std::size_t(count), true, 1.0f);
}

// ---- pie ----

cShapePie::cShapePie(Decoration* owner_, int id_, bool visible_, const DecoStyle& style_, const DPoint& centre_,
                     bool filled_, double radius_, double aspect_, double startAngle_, double endAngle_)
    : cDecoShape(owner_, id_, visible_, style_)
{
    SetPie(centre_, filled_, radius_, aspect_, startAngle_, endAngle_);
}

void cShapePie::SetPie(const DPoint& centre_, bool filled_, double radius_, double aspect_, double startAngle_,
                       double endAngle_)
{
    centre = centre_;
    filled = filled_;
    radius = radius_;
    aspect = aspect_;
    startAngle = startAngle_;
    endAngle = endAngle_;
    DropGeometry();
}

void cShapePie::DropGeometry()
{
    cDecoShape::DropGeometry();
    count = 0;
}

// The aspect scales the vertical radius only, and y is subtracted because it grows downwards. With
// centre (0, 0), radius 10 and aspect 0.5, an angle of pi / 2 gives (0, -5).
DPoint cShapePie::RimPoint(double angle) const
{
    return {centre.x + radius * std::cos(angle), centre.y - radius * aspect * std::sin(angle)};
}

// Covers the whole ellipse even when the angles span only a part of it. The negated comparison
// also rejects a radius that is not a number, and min and max keep the rectangle in order for a
// negative aspect.
DRect cShapePie::GetBounds()
{
    bounds = {};
    if (!visible || !(radius > 0))
        return bounds;
    const double ry = radius * aspect;
    const DRect r{centre.x - radius, std::min(centre.y - ry, centre.y + ry), centre.x + radius,
                  std::max(centre.y - ry, centre.y + ry)};
    if (isFinite(r) && std::isfinite(startAngle) && std::isfinite(endAngle) && !r.isEmpty())
        bounds = r;
    return bounds;
}

void cShapePie::HitTest(const DPoint& point, int exact, std::vector<int>& ids)
{
    if (!Hittable() || bounds.isEmpty() || !(startAngle < endAngle) || !bounds.contains(point.x, point.y))
        return;
    // Undoes the aspect so that the ellipse becomes a circle: with radius 10 and aspect 0.5, a
    // point 5 below the centre gets the distance 10 and lies on the rim. An aspect of 0 never gets
    // here, since it leaves the bounds without height.
    const double dy = (point.y - centre.y) / aspect;
    const double d = std::hypot(point.x - centre.x, dy);
    if (exact != 0) {
        if (std::fabs(d - radius) <= kEdgeReach)
            ids.push_back(id);
        return;
    }
    if (d > radius)
        return;
    // An arc within 0.05 radians of a full turn counts as complete, as its chord is too short to
    // tell two sides apart.
    if (endAngle - startAngle < 2 * M_PI - 0.05) {
        // The point must lie on the arc's side of the chord.
        const DPoint a = RimPoint(startAngle), b = RimPoint(endAngle);
        // The middle of the arc marks the side that counts. For angles 0 to pi and radius 10
        // around (0, 0) it is (0, -10), so (0, -3) hits and (0, 3) does not.
        const DPoint m = RimPoint((startAngle + endAngle) / 2);
        const auto side = [&](const DPoint& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= 0; };
        if (side(point) != side(m))
            return;
    }
    ids.push_back(id);
}

void cShapePie::BuildScreenGeometry(const IRect& clip)
{
    count = 0;
    if (!visible || bounds.isEmpty() || !(startAngle < endAngle) || !PassesClip(bounds, clip))
        return;
    const DAffineTransform& t = Transform();
    const bool identity = t.IsIdentity();
    // The segment count follows the square root of the radius in viewport pixels: 600 gives 250
    // segments, 150 gives 125 and 24 gives 50.
    const double want = std::round(std::sqrt(std::fabs(t.ScaleX() * radius) / 600.0) * 250.0);
    // The negated test sends a count that is not a number to 6 as well. The upper limit keeps the
    // s + 1 rim points and one closing point within kMaxPoints.
    const int s = !(want >= 7) ? 6 : want > kMaxSegments ? kMaxSegments : int(want);
    const double step = (endAngle - startAngle) / s;
    for (int i = 0; i <= s; ++i) {
        DPoint p = RimPoint(startAngle + i * step);
        if (!identity)
            p = t.Map(p);
        if (!isFinite(p)) {
            count = 0;
            return;
        }
        screen[std::size_t(i)] = {float(LimitScreen(p.x)), float(LimitScreen(p.y))};
    }
    count = s + 1;
    const FPoint first = screen[0], last = screen[std::size_t(s)];
    // A part of an ellipse needs its first point again to close the outline along the chord. After
    // a full turn both ends fall on the same pixel and no point is added.
    if (std::round(first.x) != std::round(last.x) || std::round(first.y) != std::round(last.y))
        screen[std::size_t(count++)] = first;
    const DPoint c = identity ? centre : t.Map(centre);
    if (!isFinite(c)) {
        count = 0;
        return;
    }
    screenCentre = ScreenPoint(c);
}

void cShapePie::Draw(DrawItemHost& host, const IRegion&)
{
    DrawDevice* device = host.PaintDevice();
    if (!visible || count == 0 || !device)
        return;
    if (filled && (style.mode == 2 || style.mode == 7)) {
        // The fan needs the centre as well as the rim points. The outline below uses the rim
        // points alone, so a partial arc is closed by its chord and not by two radii.
        device->FillFan(screenCentre, screen.data(), std::size_t(count),
                        ColorWithOpacity(style.color, style.opacity));
        return;
    }
    DrawLinesInMode(host, *this, screen.data(), std::size_t(count), true, 1.0f);
}

} // namespace Veltrin::GPU
