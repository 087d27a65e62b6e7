// Snapping of an image point to the image edges, the grid, the selection
// bounds, snap rectangles and points, and the guides, with the indicator.
#include "dataview/Guidelines.h"

#include "dataview/MeasureUnits.h"
#include "gpu/Decoration.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Veltrin::DataView {

namespace {

// Marks a hit as not found; no finite tolerance reaches it.
constexpr double kNone = DBL_MAX;
constexpr double kEps = double(1e-6f);

// Widens a range to contain v and accepts its ends in either order: 8 and 3 with v = 10 become 3
// and 10.
void include(double& lo, double& hi, double v)
{
    const double a = std::min(lo, hi), b = std::max(lo, hi);
    lo = std::min(a, v);
    hi = std::max(b, v);
}

} // namespace

bool SnapHit::Found() const { return distance[0] != kNone; }

// Working state of one Snap call. tol starts at the search tolerance and shrinks to the distance
// of each accepted feature, so later features compete with the best so far. result starts at the
// point itself, so an axis on which nothing is found gives an offset of 0. flags and hits refer to
// storage outside the struct and are written directly.
struct Guidelines::SnapSearch {
    DPoint point;
    DPoint result;
    double tol[2]; // x, y
    int* flags;
    bool counted[2] = {false, false};
    std::array<SnapHit, 3>& hits;
    uint32_t mask;

    bool BlockedX() const { return mask & kSnapNoX; }
    bool BlockedY() const { return mask & kSnapNoY; }

    // A feature at c on one axis (0 x, with the vertical hit; 1 y, with the
    // horizontal hit).
    void Candidate(int axis, double c, const DSegment& segment)
    {
        if (!std::isfinite(c))
            return;
        const double d = std::fabs(c - (axis == 0 ? point.x : point.y));
        // The negated comparison also turns away a NaN distance. With the point at x = 10 and a
        // tolerance of 5, a feature at 12 is taken and tol becomes 2; one at 13 is then too far.
        // An equal distance still passes, and result moves to the later feature.
        if (!(d <= tol[axis]))
            return;
        (axis == 0 ? result.x : result.y) = c;
        counted[axis] = true;
        SnapHit& hit = hits[axis == 0 ? 1 : 0];
        if (!hit.Found() || d < tol[axis]) {
            if (!hit.Found())
                flags[axis] = 1;
            tol[axis] = d;
            hit.segment = segment;
            hit.distance[0] = hit.distance[1] = d;
            hit.kind = axis == 0 ? 1 : 0;
        } else if (axis == 0) {
            include(hit.segment.x1, hit.segment.x2, c);
        } else {
            include(hit.segment.y1, hit.segment.y2, c);
        }
    }

    // Offers the edges of an upright rectangle and, with kSnapCentres, its middle lines: x from 0
    // to 100 gives candidates at 0, 100 and 50. Every caller shares this mask bit, so centres
    // apply to the image, the selection and snap rectangles alike.
    void Rect(double x1, double y1, double x2, double y2)
    {
        const bool centres = mask & kSnapCentres;
        if (!BlockedX()) {
            Candidate(0, x1, {x1, y1, x1, y2});
            Candidate(0, x2, {x2, y1, x2, y2});
            if (centres) {
                const double cx = (x1 + x2) / 2;
                Candidate(0, cx, {cx, y1, cx, y2});
            }
        }
        if (!BlockedY()) {
            Candidate(1, y1, {x1, y1, x2, y1});
            Candidate(1, y2, {x1, y2, x2, y2});
            if (centres) {
                const double cy = (y1 + y2) / 2;
                Candidate(1, cy, {x1, cy, x2, cy});
            }
        }
    }

    // Grid or subdivision lines on both sides of the point along one axis.
    void Grid(int axis, double step, double origin)
    {
        // A step of no size or beyond measure has no lines to snap to.
        if (!std::isfinite(step) || !(step > 0))
            return;
        const double p = axis == 0 ? point.x : point.y;
        const double k = std::trunc((p - origin) / step);
        if (!std::isfinite(k))
            return;
        const double below = origin > p ? (k - 1) * step + origin : k * step + origin;
        const double above = p >= origin ? (k + 1) * step + origin : k * step + origin;
        for (double c : {below, above}) {
            // A grid line has no ends of its own, so the segment is a single point;
            // DrawSnapIndicator lengthens it to a visible line.
            const DSegment s = axis == 0 ? DSegment{c, point.y, c, point.y} : DSegment{point.x, c, point.x, c};
            Candidate(axis, c, s);
        }
    }

    void Oblique(const DSegment& s)
    {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len = std::hypot(dx, dy);
        if (!(len > 0) || !std::isfinite(len))
            return;
        const DPoint dir{dx / len, dy / len};
        // Projects the point at a right angle onto the guide. t is not limited to the segment, so
        // the line also attracts beyond its ends. For a guide from (0,0) to (10,10), the point
        // (4,6) lands on (5,5) at a distance of about 1.41.
        const double t = (point.x - s.x1) * dir.x + (point.y - s.y1) * dir.y;
        const DPoint q{s.x1 + t * dir.x, s.y1 + t * dir.y};
        const double dist = std::hypot(q.x - point.x, q.y - point.y);
        SnapHit& hit = hits[2];
        // The tolerances may already have been narrowed by straight features, so the guide has to
        // be as near as the closer of the two axes. The first oblique guide may tie with that
        // limit, a further one must be strictly nearer.
        double m = std::min(tol[0], tol[1]);
        const bool first = !hit.Found();
        if (!first)
            m = std::min(m, std::hypot(hit.distance[0], hit.distance[1]));
        if (first ? !(dist <= m) : !(dist < m))
            return;
        if (first) {
            flags[0] = std::fabs(dir.x) > 1e-6;
            flags[1] = std::fabs(dir.y) > 1e-6;
        }
        // Both coordinates change together, since moving one alone would leave the line. The new
        // per-axis tolerances are the offsets to the projection, which also keeps the indicator
        // from showing earlier straight hits at other distances.
        tol[0] = std::fabs(q.x - point.x);
        tol[1] = std::fabs(q.y - point.y);
        hit.distance[0] = tol[0];
        hit.distance[1] = tol[1];
        hit.segment = s;
        hit.kind = 2;
        result = q;
    }
};

// Tells whether a search could find something, without a point and without measuring distances.
// The tool's mask is cut down by the model's own mask first. Grid and guides count only while
// visible, and only the image and selection tests need a view.
bool Guidelines::HasSnapTargets(uint32_t toolMask) const
{
    const uint32_t m = toolMask & snapMask_;
    if (!snapping_ || m == 0)
        return false;
    const ViewRecord* view = View(0);
    if ((m & kSnapGrid) && gridVisible_)
        return true;
    if ((m & kSnapImage) && view && view->imageSize.width > 0 && view->imageSize.height > 0)
        return true;
    if ((m & kSnapGuides) && guidesVisible_ && !guides_.empty())
        return true;
    if ((m & kSnapRects) && !snapRects_.empty())
        return true;
    if ((m & kSnapPoints) && !snapPoints_.empty())
        return true;
    if ((m & kSnapSelection) && view && !view->selectionBounds.isEmpty())
        return true;
    return false;
}

// Returns the offset to add to the point, not the snapped point. Features are tried in a fixed
// order and a later one wins a tie on its axis, so reordering the blocks changes results.
DPoint Guidelines::Snap(const DPoint& point, int flags[2], uint32_t mask)
{
    flags[0] = flags[1] = 0;
    // Cleared before the early return below, so a call without a view or with a non-finite point
    // leaves no hits from the previous search.
    for (SnapHit& h : hits_)
        h = SnapHit{{}, {kNone, kNone}, 0};
    const ViewRecord* view = View(0);
    if (!view || !isFinite(point))
        return {};
    // Five viewport pixels expressed in image pixels: 2.5 at zoom 2, 10 at zoom 0.5. The pull
    // therefore feels the same at each zoom.
    const double tolerance = 5 / view->Zoom();
    SnapSearch s{point, point, {tolerance, tolerance}, flags, {false, false}, hits_, mask};
    const double w = view->imageSize.width, h = view->imageSize.height;

    if (mask & kSnapImage)
        s.Rect(0, 0, w, h);
    if ((mask & kSnapGrid) && gridVisible_) {
        // At least 1, because the step is divided by it. At one pixel per unit, a spacing of 100
        // with 4 subdivisions gives lines every 25 pixels.
        const int n = std::max(1, gridSubdivisions_);
        if (!s.BlockedX())
            s.Grid(0, PixelsPerUnit(gridUnits_, resolutionX_, w) * gridSpacing_ / n, origin_.x);
        if (!s.BlockedY())
            s.Grid(1, PixelsPerUnit(gridUnits_, resolutionY_, h) * gridSpacing_ / n, origin_.y);
    }
    if (mask & kSnapRects)
        for (const DRect& r : snapRects_)
            s.Rect(r.left, r.top, r.right, r.bottom);
    if ((mask & kSnapSelection) && !view->selectionBounds.isEmpty()) {
        const DRect& b = view->selectionBounds;
        s.Rect(b.left, b.top, b.right, b.bottom);
    }
    if (mask & kSnapPoints) {
        const std::vector<DPoint>& p = snapPoints_;
        // Four corners listed round an upright rectangle, beginning along a horizontal side, are
        // treated as a rectangle and so gain edges and centres. The comparison is exact; a rotated
        // or differently ordered set falls back to single points.
        if (p.size() == 4 && p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x) {
            s.Rect(p[0].x, p[0].y, p[2].x, p[2].y);
        } else {
            for (const DPoint& q : p) {
                if (!s.BlockedX())
                    s.Candidate(0, q.x, {q.x, q.y, q.x, q.y});
                if (!s.BlockedY())
                    s.Candidate(1, q.y, {q.x, q.y, q.x, q.y});
            }
        }
    }
    if ((mask & kSnapGuides) && guidesVisible_) {
        for (const Guide& g : guides_) {
            if (g.IsHidden() || !g.segment.HasLength())
                continue;
            if (g.IsVertical()) {
                if (!s.BlockedX())
                    s.Candidate(0, g.segment.x1, g.segment);
            } else if (g.IsHorizontal()) {
                if (!s.BlockedY())
                    s.Candidate(1, g.segment.y1, g.segment);
            } else if (!(s.BlockedX() && s.BlockedY())) {
                s.Oblique(g.segment);
            }
        }
    }
    // The indicator lines reach the snapped point.
    if (s.counted[0])
        include(hits_[1].segment.y1, hits_[1].segment.y2, s.result.y);
    if (s.counted[1])
        include(hits_[0].segment.x1, hits_[0].segment.x2, s.result.x);

    // tol now holds the distances that decided the result, and the indicator uses them to pick the
    // hits to show.
    DrawSnapIndicator({s.tol[0], s.tol[1]});
    return {s.result.x - point.x, s.result.y - point.y};
}

void Guidelines::DrawSnapIndicator(const DPoint& tolerance)
{
    const ViewRecord* view = View(0);
    if (!snapping_ || !view)
        return;
    const double z = view->Zoom();
    // Both lengths are fixed on screen and converted to image units: at zoom 2, L is 50 and t is
    // 2.5.
    const double L = 100 / z, t = 5 / z;
    lines_.clear();
    // Each line is stored as two consecutive viewport points.
    const auto add = [&](DPoint a, DPoint b) {
        lines_.push_back(view->ImageToViewport(a));
        lines_.push_back(view->ImageToViewport(b));
    };
    const SnapHit& hz = hits_[0];
    if (hz.Found() && std::fabs(hz.distance[0] - tolerance.y) <= kEps) {
        const DSegment& g = hz.segment;
        // A segment too short to see is extended by half of L at both ends. At zoom 1 a single
        // point at x = 30 becomes a line from -20 to 80.
        if (std::fabs(g.x2 - g.x1) < t)
            add({g.x1 - L / 2, g.y1}, {g.x2 + L / 2, g.y1});
        else
            add({g.x1, g.y1}, {g.x2, g.y1});
    }
    const SnapHit& vt = hits_[1];
    if (vt.Found() && std::fabs(vt.distance[0] - tolerance.x) <= kEps) {
        const DSegment& g = vt.segment;
        if (std::fabs(g.y2 - g.y1) < t)
            add({g.x1, g.y1 - L / 2}, {g.x1, g.y2 + L / 2});
        else
            add({g.x1, g.y1}, {g.x1, g.y2});
    }
    const SnapHit& ob = hits_[2];
    // Both axes must still match, because a straight feature accepted after the guide may have
    // moved one coordinate off it.
    if (ob.Found() && std::fabs(ob.distance[0] - tolerance.x) <= kEps &&
        std::fabs(ob.distance[1] - tolerance.y) <= kEps)
        add({ob.segment.x1, ob.segment.y1}, {ob.segment.x2, ob.segment.y2});

    GPU::Decoration* d = decorations_[kSnapIndicator].get();
    d->SetVisible(true);
    d->Invalidate();
    d->SetLines(1, lines_.data(), lines_.size());
    d->Update();
}

void Guidelines::HideSnapIndicator() { decorations_[kSnapIndicator]->SetVisible(false); }

} // namespace Veltrin::DataView
