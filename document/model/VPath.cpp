/*
 * Implements a vector path of move (0), line (1) and cubic (2) nodes, with bounds, hit testing,
 * flattening and exchange with QPainterPath. A cubic takes three nodes in a row, two controls and
 * the end point, so the walks skip two further nodes after it and ignore a cubic cut short at the
 * end. Derived data depends on shared state: bounds_ is computed on demand while BoundsDirty is
 * set, and the content tag names the cached painter path. Translate therefore has to renew both.
 */
#include "document/model/VPath.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::DataStorage {

namespace {

DPoint at(const std::vector<VPathNode>& n, std::size_t i) { return {n[i].x, n[i].y}; }

// The tolerance applies to each axis separately, not to the distance.
bool nearlyEqual(DPoint a, DPoint b) { return std::fabs(a.x - b.x) <= kPathEps && std::fabs(a.y - b.y) <= kPathEps; }

DPoint lerp(DPoint a, DPoint b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
DPoint mid(DPoint a, DPoint b) { return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; }

// The two halves of a cubic at t = 0.5.
void halve(const sCubic& c, sCubic& first, sCubic& second)
{
    // Repeated midpoints give both halves, which share the point m and so join without a gap. For
    // the coordinates 0, 0, 8, 8 they are 0, 0, 2, 4 and 4, 6, 8, 8.
    const DPoint a = mid(c.p0, c.c1), b = mid(c.c1, c.c2), e = mid(c.c2, c.p3);
    const DPoint d = mid(a, b), f = mid(b, e), m = mid(d, f);
    first = {c.p0, a, d, m};
    second = {m, f, e, c.p3};
}

// The same construction as in halve, but at any t.
DPoint cubicAt(DPoint p0, DPoint c1, DPoint c2, DPoint p3, double t)
{
    const DPoint a = lerp(p0, c1, t), b = lerp(c1, c2, t), c = lerp(c2, p3, t);
    const DPoint d = lerp(a, b, t), e = lerp(b, c, t);
    return lerp(d, e, t);
}

void extend(DRect& box, DPoint p)
{
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
}

// Roots in [0, 1] of the derivative of one coordinate of the cubic.
int derivativeRoots(double p0, double c1, double c2, double p3, double roots[2])
{
    // These are the coefficients of the derivative a*t*t + b*t + c.
    const double a = 3 * (-p0 + 3 * c1 - 3 * c2 + p3);
    const double b = 6 * (p0 - 2 * c1 + c2);
    const double c = 3 * (c1 - p0);
    int n = 0;
    // With a near 0 the derivative is linear, and dividing by 2a would fail. For 0, 10, 10, 0 this
    // gives a = 0, b = -60, c = 30 and the root 0.5. If b is near 0 as well, there is no turning
    // point to report.
    if (std::fabs(a) <= kPathEps) {
        if (std::fabs(b) > kPathEps)
            roots[n++] = -c / b;
    } else {
        const double disc = b * b - 4 * a * c;
        if (disc >= 0) {
            const double s = std::sqrt(disc);
            roots[n++] = (-b + s) / (2 * a);
            roots[n++] = (-b - s) / (2 * a);
        }
    }
    int kept = 0;
    // Kept roots are packed to the front in place; kept never passes i, so no unread root is
    // overwritten.
    for (int i = 0; i < n; ++i)
        if (roots[i] >= 0 && roots[i] <= 1)
            roots[kept++] = roots[i];
    return kept;
}

} // namespace

int32_t VPath::NextContentTag()
{
    // The counter is shared by all paths and threads. Relaxed order is enough, because only the
    // uniqueness of the number matters, and the loop makes sure that 0 is never returned.
    static std::atomic<int32_t> counter{0};
    int32_t t;
    do
        t = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    while (t == 0);
    return t;
}

VPath::VPath(std::vector<VPathNode> nodes, bool windingFill, int32_t operation)
    : operation_(operation), tag_(NextContentTag()), nodes_(std::move(nodes))
{
    if (windingFill)
        flags_.fetch_or(WindingFill, std::memory_order_relaxed);
}

// The reference count base is built anew, since holders of the other path do not hold this one.
// The copy keeps the tag, as its content is equal, but starts without TagFresh.
VPath::VPath(const VPath& other)
    : RefCounted<MultiThreadedLocks>(), Tagged(), extraData(other.extraData), extraWord(other.extraWord),
      operation_(other.operation_), flags_(uint8_t(other.flags() & ~TagFresh)), tag_(other.tag_), nodes_(other.nodes_)
{
    // Two paths now carry the tag: whichever changes first must take a new one,
    // or a cache entry built from the other would answer for it.
    other.flags_.fetch_and(uint8_t(~TagFresh), std::memory_order_relaxed);
    // Bounds() writes bounds_ and then clears BoundsDirty under this mutex. A copy whose flags
    // already say clean therefore waits here for the finished bounds; one that still says dirty
    // computes its own.
    std::lock_guard<std::mutex> lock(other.boundsMutex_);
    bounds_ = other.bounds_;
}

VPath* VPath::FromPainterPath(const QPainterPath& path, int32_t operation)
{
    std::vector<VPathNode> nodes;
    nodes.reserve(std::size_t(path.elementCount()));
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // Qt stores a cubic as one CurveTo element and two data elements, so its nodes get the
        // kinds 2, 3 and 3.
        nodes.push_back({e.x, e.y, int32_t(e.type)});
    }
    return new VPath(std::move(nodes), path.fillRule() == Qt::WindingFill, operation);
}

DRect VPath::Bounds() const
{
    // The lock is held through the computation, because const callers on several threads may fill
    // bounds_.
    std::lock_guard<std::mutex> lock(boundsMutex_);
    if (!(flags() & BoundsDirty))
        return bounds_;
    DRect box;
    if (!nodes_.empty()) {
        // Starting at the first node keeps the origin out of the box when the path does not reach
        // it.
        const DPoint first = at(nodes_, 0);
        box = {first.x, first.y, first.x, first.y};
        for (std::size_t i = 1; i < nodes_.size(); ++i) {
            const int k = nodes_[i].kind;
            if (k == 0 || k == 1) {
                extend(box, at(nodes_, i));
            } else if (k == 2 && i + 2 < nodes_.size()) {
                // Node i - 1 is the current point even after another cubic, since its end point is
                // its last node.
                const DPoint p0 = at(nodes_, i - 1), c1 = at(nodes_, i), c2 = at(nodes_, i + 1),
                             p3 = at(nodes_, i + 2);
                // With both controls on the end points the curve is a straight line, and p0 is
                // already in the box.
                if (nearlyEqual(p0, c1) && nearlyEqual(c2, p3)) {
                    extend(box, p3);
                } else {
                    const DRect c = CubicBounds(p0, c1, c2, p3);
                    extend(box, {c.left, c.top});
                    // CubicBounds returns width and height in right and bottom, so they are added
                    // to the corner here.
                    extend(box, {c.left + c.right, c.top + c.bottom});
                }
                i += 2;
            }
        }
        // Contains tests a half-open box, which would hold no point at all if its width or height
        // were 0. A single node gets the smallest possible step; a vertical or horizontal line is
        // then widened to kPathEps below.
        if (box.left == box.right)
            box.right = std::nextafter(box.right, HUGE_VAL);
        if (box.top == box.bottom)
            box.bottom = std::nextafter(box.bottom, HUGE_VAL);
        const double w = box.right - box.left, h = box.bottom - box.top;
        if (h > kPathEps && std::fabs(w) <= kPathEps)
            box.right = box.left + kPathEps;
        if (std::fabs(h) <= kPathEps && w > kPathEps)
            box.bottom = box.top + kPathEps;
    }
    bounds_ = box;
    // The flag is cleared only after bounds_ is stored; the copy constructor depends on this
    // order.
    flags_.fetch_and(uint8_t(~BoundsDirty), std::memory_order_relaxed);
    return bounds_;
}

// Takes the two end points plus the points where x or y turns. Control points are not included, so
// the box is tight: (0,0), (0,10), (10,10), (10,0) gives a height of 7.5, not 10. The result holds
// width and height in place of right and bottom.
DRect CubicBounds(DPoint p0, DPoint c1, DPoint c2, DPoint p3)
{
    DRect box{p0.x, p0.y, p0.x, p0.y};
    extend(box, p3);
    double roots[2];
    for (int axis = 0; axis < 2; ++axis) {
        const int n = axis == 0 ? derivativeRoots(p0.x, c1.x, c2.x, p3.x, roots)
                                : derivativeRoots(p0.y, c1.y, c2.y, p3.y, roots);
        for (int i = 0; i < n; ++i)
            extend(box, cubicAt(p0, c1, c2, p3, roots[i]));
    }
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

Private::sPathCache* GetPathCache(PlanePool& pool, const VPath& path)
{
    // The tag is written in hexadecimal, 255 as "Path_ff". Copies that still share a tag therefore
    // share one cache entry.
    const QString name = QStringLiteral("Path_%1").arg(qlonglong(path.contentTag()), 0, 16, QLatin1Char(' '));
    return pool.GetObject<Private::sPathCache>(name, true);
}

const QPainterPath& VPath::PainterPath(PlanePool& pool) const
{
    Private::sPathCache* cache = GetPathCache(pool, *this);
    // A matching stamp means the entry was built for this content. The returned reference points
    // into the pool's entry, not into this path.
    if (cache->stamp == tag_)
        return cache->path;
    // From here on an entry exists under this tag, so the next change must take a new tag instead
    // of keeping this one.
    flags_.fetch_and(uint8_t(~TagFresh), std::memory_order_relaxed);
    cache->stamp = tag_;
    QPainterPath p;
    p.setFillRule(windingFill() ? Qt::WindingFill : Qt::OddEvenFill);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const VPathNode& n = nodes_[i];
        if (n.kind == 0) {
            p.moveTo(n.x, n.y);
        } else if (n.kind == 1) {
            p.lineTo(n.x, n.y);
        } else if (n.kind == 2 && i + 2 < nodes_.size()) {
            p.cubicTo(n.x, n.y, nodes_[i + 1].x, nodes_[i + 1].y, nodes_[i + 2].x, nodes_[i + 2].y);
            i += 2;
        }
    }
    cache->path = p;
    return cache->path;
}

} // namespace Veltrin::DataStorage

namespace Veltrin::DataStorage {

// Counts a crossing of the ray that runs from p to the left: 1 if the segment goes towards larger
// y, -1 if it goes back. For (0,0) to (0,10) and p = (5,5) the result is 1, and 0 for p = (-5,5).
int SegmentCrossing(DPoint a, DPoint b, DPoint p)
{
    if (std::fabs(a.y - b.y) <= kPathEps)
        return 0;
    const int dir = b.y > a.y ? 1 : -1;
    const DPoint lo = dir > 0 ? a : b, hi = dir > 0 ? b : a;
    // The lower y is included and the upper one is not, so a node between two segments running the
    // same way counts once.
    if (lo.y <= p.y && p.y < hi.y && p.x >= lo.x + (p.y - lo.y) * (hi.x - lo.x) / (hi.y - lo.y))
        return dir;
    return 0;
}

int CubicCrossing(const sCubic& c, DPoint p, int depth)
{
    const double minY = std::min({c.p0.y, c.c1.y, c.c2.y, c.p3.y});
    const double maxY = std::max({c.p0.y, c.c1.y, c.c2.y, c.p3.y});
    // A cubic stays within the range of its four points, so a piece whose y range misses p.y
    // cannot cross the ray. This also prunes the recursion, as few pieces survive each split.
    if (!(p.y >= minY && p.y < maxY))
        return 0;
    const double minX = std::min({c.p0.x, c.c1.x, c.c2.x, c.p3.x});
    const double maxX = std::max({c.p0.x, c.c1.x, c.c2.x, c.p3.x});
    // Splitting goes on until the piece is below 0.001 in both directions; the depth limit
    // guarantees an end for coordinates too large to get that small.
    if (depth < 32 && (maxX - minX >= 0.001 || maxY - minY >= 0.001)) {
        sCubic a, b;
        halve(c, a, b);
        return CubicCrossing(a, p, depth + 1) + CubicCrossing(b, p, depth + 1);
    }
    // A piece this small counts as one crossing at its start point, with the same sign rule as
    // SegmentCrossing.
    if (c.p0.x <= p.x)
        return c.p0.y < c.p3.y ? 1 : -1;
    return 0;
}

bool VPath::Contains(double x, double y) const
{
    if (nodes_.empty())
        return false;
    const DRect box = Bounds();
    // The negated form also turns away NaN coordinates, for which each comparison is false.
    if (!(x >= box.left && x < box.right && y >= box.top && y < box.bottom))
        return false;
    const DPoint p{x, y};
    int winding = 0;
    DPoint current = at(nodes_, 0), start = current;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const int k = nodes_[i].kind;
        const DPoint n = at(nodes_, i);
        if (k == 0 || k == 1) {
            // Within the box, a point on a move or line node counts as inside, whatever the
            // winding says.
            if (nearlyEqual(n, p))
                return true;
            if (k == 0) {
                // A new subpath closes the previous one with a straight segment, as filling does.
                // Before the first node there is nothing to close.
                if (i > 0)
                    winding += SegmentCrossing(current, start, p);
                start = n;
            } else {
                winding += SegmentCrossing(current, n, p);
            }
            current = n;
        } else if (k == 2 && i + 2 < nodes_.size()) {
            const DPoint end = at(nodes_, i + 2);
            winding += CubicCrossing(MakeCubic(current, n, at(nodes_, i + 1), end), p);
            current = end;
            i += 2;
        }
    }
    // The last subpath has no following move node, so its closing segment is added here.
    if (current.x != start.x || current.y != start.y)
        winding += SegmentCrossing(current, start, p);
    // Two nested outlines in the same direction give 2: inside for the winding rule, outside for
    // odd-even. Masking with 1 also works for negative sums.
    return windingFill() ? winding != 0 : (winding & 1) != 0;
}

QPointF MapPathPoint(const QTransform& m, double x, double y)
{
    double mx = m.m11() * x + m.m21() * y + m.dx();
    double my = m.m12() * x + m.m22() * y + m.dy();
    // The division is needed only for a perspective matrix; with a last column of 0, 0, 1 the
    // divisor would be 1.
    if (std::fabs(m.m13()) > kPathEps || std::fabs(m.m23()) > kPathEps || std::fabs(m.m33() - 1) > kPathEps) {
        const double w = m.m13() * x + m.m23() * y + m.m33();
        mx /= w;
        my /= w;
    }
    return {mx, my};
}

namespace {

// The flattening walk; map turns a node point into an output point.
template <class Map>
void flattenNodes(const std::vector<VPathNode>& nodes, VPath::Polylines& out, int maxPoints, double tolerance,
                  const Map& map)
{
    out.clear();
    std::vector<QPointF> line;
    auto flush = [&] {
        // A lone move node makes no line and is dropped. The clear() afterwards brings the
        // moved-from vector back to a known state.
        if (line.size() >= 2)
            out.push_back(std::move(line));
        line.clear();
    };
    auto qp = [](DPoint d) { return QPointF(d.x, d.y); };
    sCubic stack[32];
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int k = nodes[i].kind;
        if (k == 0) {
            flush();
            line.push_back(qp(map(at(nodes, i))));
        } else if (k == 1) {
            line.push_back(qp(map(at(nodes, i))));
        } else if (k == 2 && i > 0 && i + 2 < nodes.size()) {
            // p0 has already been added by the previous node, so only end points are added from
            // here on.
            const DPoint p0 = at(nodes, i - 1), c1 = at(nodes, i), c2 = at(nodes, i + 1), p3 = at(nodes, i + 2);
            if (nearlyEqual(p0, c1) && nearlyEqual(c2, p3)) {
                line.push_back(qp(map(p3)));
            } else {
                int top = 0;
                // The points are mapped before splitting, so the tolerance is measured in output
                // units.
                stack[0] = MakeCubic(map(p0), map(c1), map(c2), map(p3));
                while (top >= 0) {
                    const sCubic& c = stack[top];
                    const double dx = c.p3.x - c.p0.x, dy = c.p3.y - c.p0.y;
                    double l = std::fabs(dx) + std::fabs(dy), e;
                    // Each term is a control point's distance from the chord times the chord
                    // length, so comparing with tolerance * l needs no square root or division.
                    // For a chord from (0,0) to (10,0) with controls at (2,3) and (8,3), e is 60
                    // and l is 10, a summed distance of 6.
                    if (l > 1) {
                        e = std::fabs(dx * (c.p0.y - c.c1.y) - dy * (c.p0.x - c.c1.x)) +
                            std::fabs(dx * (c.p0.y - c.c2.y) - dy * (c.p0.x - c.c2.x));
                    } else {
                        // On a very short chord the products vanish, and a loop back to its start
                        // would pass as flat. The distances of the controls from p0 are used
                        // instead.
                        e = std::fabs(c.p0.x - c.c1.x) + std::fabs(c.p0.y - c.c1.y) + std::fabs(c.p0.x - c.c2.x) +
                            std::fabs(c.p0.y - c.c2.y);
                        l = 1;
                    }
                    // At the last stack slot the piece is accepted as it is, so the push below
                    // cannot run past the array.
                    if (e < tolerance * l || top == 31) {
                        line.push_back(qp(c.p3));
                        --top;
                    } else {
                        sCubic a, b;
                        halve(c, a, b);
                        // The second half goes below the first, so pieces are finished in curve
                        // order and the points come out in sequence.
                        stack[top] = b;
                        stack[++top] = a;
                    }
                }
            }
            i += 2;
        }
        // The limit is tested after a whole node, so a cubic can take the line beyond it. Reaching
        // it ends the walk, later subpaths included; values below 2 mean no limit.
        if (maxPoints >= 2 && int(line.size()) >= maxPoints)
            break;
    }
    flush();
}

} // namespace

void VPath::Flatten(Polylines& out, int maxPoints, double tolerance) const
{
    flattenNodes(nodes_, out, maxPoints, tolerance, [](DPoint p) { return p; });
}

void VPath::FlattenMapped(Polylines& out, const QTransform& m, int maxPoints, double tolerance) const
{
    flattenNodes(nodes_, out, maxPoints, tolerance, [&m](DPoint p) {
        const QPointF q = MapPathPoint(m, p.x, p.y);
        return DPoint{q.x(), q.y()};
    });
}

void VPath::Translate(double dx, double dy)
{
    for (VPathNode& n : nodes_) {
        n.x += dx;
        n.y += dy;
    }
    // While TagFresh is set, no copy or cache entry carries this tag, so several moves in a row
    // can keep it. Otherwise a new tag keeps PainterPath from returning the path at its old place.
    if (!(flags() & TagFresh))
        tag_ = NextContentTag();
    flags_.fetch_or(TagFresh | BoundsDirty, std::memory_order_relaxed);
}

// Elements are added behind those already in dst, whose fill rule stays as it is.
void AppendMappedPath(QPainterPath& dst, const QPainterPath& src, const QTransform& m)
{
    const int n = src.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = src.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            dst.moveTo(MapPathPoint(m, e.x, e.y));
        } else if (e.type == QPainterPath::LineToElement) {
            dst.lineTo(MapPathPoint(m, e.x, e.y));
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < n) {
            const QPainterPath::Element c2 = src.elementAt(i + 1), p3 = src.elementAt(i + 2);
            dst.cubicTo(MapPathPoint(m, e.x, e.y), MapPathPoint(m, c2.x, c2.y), MapPathPoint(m, p3.x, p3.y));
            i += 2;
        }
    }
}

// Gives the nodes the outline passes through and leaves out the controls: the kinds 0, 1, 2, 3, 3
// give the indices 0, 1 and 4.
std::vector<int32_t> AnchorNodeIndices(const VPath& path)
{
    const std::vector<VPathNode>& nodes = path.nodes();
    std::vector<int32_t> out;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int k = nodes[i].kind;
        if (k == 0 || k == 1) {
            out.push_back(int32_t(i));
        } else if (k == 2 && i + 2 < nodes.size()) {
            out.push_back(int32_t(i + 2));
            i += 2;
        }
    }
    return out;
}

} // namespace Veltrin::DataStorage
