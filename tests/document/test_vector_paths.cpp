// Vector paths and path sets against outside oracles: bounds against
// QPainterPath's exact curve bounds, hit tests against cairo's fill test and
// QPainterPath::contains, flattening against the exact curve, combined paths
// against a brute-force classification by the members' own hit tests; plus
// the cases the oracles do not reach (degenerate boxes, the vertex rule,
// caches, translation, node selections).
#include "document/vector/PathNodeSelection.h"
#include "document/model/VPaths.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

namespace {

// Kind 0 starts a subpath and each kind 1 node draws a line to its point, so the fifth node closes
// the outline explicitly. With x1 < x2 and y1 < y2 all rectangles wind the same way, which the
// winding checks depend on. The path is returned as a raw new; the caller has to hand it to a
// RefPtr or VPathPtr.
VPath* rectPath(double x1, double y1, double x2, double y2, int32_t op = VPath::Unite, bool winding = false)
{
    return new VPath({{x1, y1, 0}, {x2, y1, 1}, {x2, y2, 1}, {x1, y2, 1}, {x1, y1, 1}}, winding, op);
}

// Random closed subpaths of lines and cubics inside 0..100 (self-crossing
// on purpose), some with a second subpath.
VPath* randomPath(std::mt19937& rng, bool winding)
{
    std::uniform_real_distribution<double> u(0, 100);
    std::vector<VPathNode> n;
    const int subpaths = 1 + int(rng() % 2);
    for (int s = 0; s < subpaths; ++s) {
        const double sx = u(rng), sy = u(rng);
        n.push_back({sx, sy, 0});
        const int segments = 2 + int(rng() % 4);
        for (int i = 0; i < segments; ++i) {
            if (rng() % 3 == 0) {
                // Braced initialisers evaluate left to right, so x is drawn before y and a seed
                // keeps giving the same path.
                n.push_back({u(rng), u(rng), 1});
            } else {
                // A cubic takes three nodes: kind 2 for the first control point, then kind 3 for
                // the second control point and for the end point.
                n.push_back({u(rng), u(rng), 2});
                n.push_back({u(rng), u(rng), 3});
                n.push_back({u(rng), u(rng), 3});
            }
        }
        // About half of the subpaths stay open, so the hit tests also cover the closing edge that
        // a fill adds by itself.
        if (rng() % 2)
            n.push_back({sx, sy, 1});
    }
    return new VPath(std::move(n), winding);
}

DPoint node(const VPath& p, std::size_t i) { return {p.nodes()[i].x, p.nodes()[i].y}; }

// Bernstein form, evaluated apart from the path code so that it can serve as the reference. t = 0
// gives p0, t = 1 gives p3, and t = 0.5 weighs the four points 1/8, 3/8, 3/8, 1/8.
DPoint cubicPoint(const sCubic& c, double t)
{
    const double s = 1 - t;
    return {s * s * s * c.p0.x + 3 * s * s * t * c.c1.x + 3 * s * t * t * c.c2.x + t * t * t * c.p3.x,
            s * s * s * c.p0.y + 3 * s * s * t * c.c1.y + 3 * s * t * t * c.c2.y + t * t * t * c.p3.y};
}

double segmentDistance(DPoint p, DPoint a, DPoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // Projects p on the line through a and b; a zero-length segment takes t = 0 and so measures to
    // a. For p (13, 4) and the segment (0, 0)-(10, 0), t is 1.3, clamped to 1, and the distance is
    // hypot(3, 4) = 5.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The outline of a path as closed polylines from a fine flattening, with
// the nodes (lone moves drop out of the flattening).
struct Outline {
    VPath::Polylines lines;
    std::vector<DPoint> nodes;

    explicit Outline(const VPath& path)
    {
        // -1 lifts the point limit. The tolerance of 0.01 stays well under the 0.05 margin the
        // tests pass to near(), so the chords stand in for the curve there.
        path.Flatten(lines, -1, 0.01);
        // Control points are stored too, so near() also rejects points close to a control point
        // that the curve itself does not touch.
        for (const VPathNode& n : path.nodes())
            nodes.push_back({n.x, n.y});
    }

    // Whether p lies within d of the outline.
    bool near(DPoint p, double d) const
    {
        for (const auto& l : lines) {
            for (std::size_t i = 0; i < l.size(); ++i) {
                // The modulo joins the last point to the first: an open subpath gets the closing
                // edge that its fill has.
                const QPointF a = l[i], b = l[(i + 1) % l.size()];
                // Quick rejection: if p is outside the segment's box grown by d, the segment
                // cannot be within d of it.
                if (std::min(a.x(), b.x()) - d > p.x || std::max(a.x(), b.x()) + d < p.x ||
                    std::min(a.y(), b.y()) - d > p.y || std::max(a.y(), b.y()) + d < p.y)
                    continue;
                if (segmentDistance(p, {a.x(), a.y()}, {b.x(), b.y()}) < d)
                    return true;
            }
        }
        for (const DPoint& n : nodes)
            if (std::hypot(p.x - n.x, p.y - n.y) < d)
                return true;
        return false;
    }
};

// Replays the nodes into cairo and asks whether p is filled. cairo_in_fill looks at the path alone
// and ignores surface size and clipping, so a 1x1 surface is enough for coordinates up to 100.
bool cairoContains(const VPath& path, DPoint p)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    cairo_set_tolerance(cr, 1e-4); // its own flattening, finer than the edge margin
    const auto& n = path.nodes();
    for (std::size_t i = 0; i < n.size(); ++i) {
        if (n[i].kind == 0) {
            cairo_move_to(cr, n[i].x, n[i].y);
        } else if (n[i].kind == 1) {
            cairo_line_to(cr, n[i].x, n[i].y);
        } else if (n[i].kind == 2) {
            cairo_curve_to(cr, n[i].x, n[i].y, n[i + 1].x, n[i + 1].y, n[i + 2].x, n[i + 2].y);
            // Together with the loop's own increment this steps over both kind 3 nodes. A kind 2
            // node must therefore be followed by two more nodes; nothing here checks it.
            i += 2;
        }
    }
    cairo_set_fill_rule(cr, path.windingFill() ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    const bool in = cairo_in_fill(cr, p.x, p.y);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return in;
}

TEST(VectorPath, BoundsMatchExactCurveBounds)
{
    // The fixed seed makes k in a failure message name the same path on the next run.
    std::mt19937 rng(11);
    PlanePool pool;
    for (int k = 0; k < 300; ++k) {
        RefPtr<VPath> p(randomPath(rng, k % 2));
        const DRect b = p->Bounds();
        // boundingRect() takes the extremes of the curve itself, unlike controlPointRect(), which
        // would also enclose the control points.
        const QRectF q = p->PainterPath(pool).boundingRect();
        const double scale = 100;
        EXPECT_NEAR(b.left, q.left(), 1e-9 * scale) << k;
        EXPECT_NEAR(b.top, q.top(), 1e-9 * scale) << k;
        EXPECT_NEAR(b.right, q.right(), 1e-9 * scale) << k;
        EXPECT_NEAR(b.bottom, q.bottom(), 1e-9 * scale) << k;
    }
}

TEST(VectorPath, DegenerateBoundsAndTheVertexRule)
{
    // The offsets further down lie on either side of this value: 2e-6 misses the node at (3, 4),
    // while 5e-7 still hits the one at (6, 6).
    const double eps = kPathEps;
    EXPECT_EQ(eps, 9.999999974752427e-7);
    RefPtr<VPath> dot(new VPath({{3, 4, 0}}));
    // A single point gets a box one representable step wide and high, not kPathEps as the straight
    // lines below do.
    const DRect d = dot->Bounds();
    EXPECT_EQ(d, (DRect{3, 4, std::nextafter(3.0, 4.0), std::nextafter(4.0, 5.0)}));
    EXPECT_TRUE(dot->Contains(3, 4));
    EXPECT_FALSE(dot->Contains(3 + 2e-6, 4));

    RefPtr<VPath> vertical(new VPath({{0, 0, 0}, {0, 10, 1}}));
    // Only the flat axis is widened: the height stays 10 and the zero width becomes eps.
    EXPECT_EQ(vertical->Bounds(), (DRect{0, 0, eps, 10}));
    RefPtr<VPath> horizontal(new VPath({{0, 0, 0}, {10, 0, 1}}));
    EXPECT_EQ(horizontal->Bounds(), (DRect{0, 0, 10, eps}));

    // A cubic whose control points sit on its ends bounds and flattens as a line.
    RefPtr<VPath> flat(new VPath({{0, 0, 0}, {0, 0, 2}, {10, 5, 3}, {10, 5, 3}}));
    EXPECT_EQ(flat->Bounds(), (DRect{0, 0, 10, 5}));
    VPath::Polylines lines;
    flat->Flatten(lines, -1, 0.5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (std::vector<QPointF>{{0, 0}, {10, 5}}));

    RefPtr<VPath> empty(new VPath());
    EXPECT_EQ(empty->Bounds(), DRect());
    EXPECT_FALSE(empty->Contains(0, 0));
    // lines still holds the polyline of the flat cubic, so this also checks that Flatten clears
    // its output when the path has no nodes.
    empty->Flatten(lines, -1, 0.5);
    EXPECT_TRUE(lines.empty());

    // Right and bottom edges of the box are outside; a node is inside even
    // where the fill excludes it.
    RefPtr<VPath> square(rectPath(0, 0, 10, 10));
    EXPECT_TRUE(square->Contains(5, 5));
    // (10, 5) and (5, 10) lie on edges but away from the nodes, so the vertex rule does not bring
    // them back inside.
    EXPECT_FALSE(square->Contains(10, 5));
    EXPECT_FALSE(square->Contains(5, 10));
    // Both squares run in the same direction, so the hole comes from even-odd counting alone:
    // (4.5, 4.5) is enclosed twice. (3, 3) is a node of the inner square and counts as inside all
    // the same.
    RefPtr<VPath> ring(new VPath({{0, 0, 0},
                                  {9, 0, 1},
                                  {9, 9, 1},
                                  {0, 9, 1},
                                  {0, 0, 1},
                                  {3, 3, 0},
                                  {6, 3, 1},
                                  {6, 6, 1},
                                  {3, 6, 1},
                                  {3, 3, 1}}));
    EXPECT_FALSE(ring->Contains(4.5, 4.5));
    EXPECT_TRUE(ring->Contains(3, 3));
    EXPECT_TRUE(ring->Contains(6 + 5e-7, 6));

    // Overlapping rectangles drawn the same way: inside with winding only.
    std::vector<VPathNode> two = {{0, 0, 0}, {6, 0, 1}, {6, 6, 1}, {0, 6, 1}, {0, 0, 1},
                                  {3, 3, 0}, {9, 3, 1}, {9, 9, 1}, {3, 9, 1}, {3, 3, 1}};
    // The point is enclosed twice: 2 is non-zero, hence inside with winding, and even, hence
    // outside without. The temporary RefPtr lives until the end of the full expression, so the
    // path outlasts the call.
    EXPECT_TRUE(RefPtr<VPath>(new VPath(two, true))->Contains(4.5, 4.5));
    EXPECT_FALSE(RefPtr<VPath>(new VPath(two, false))->Contains(4.5, 4.5));
}

TEST(VectorPath, ContainsAgreesWithCairoAndQt)
{
    std::mt19937 rng(23);
    // The range reaches 5 beyond the area of the paths on each side, so some points fall outside
    // every outline.
    std::uniform_real_distribution<double> u(-5, 105);
    PlanePool pool;
    int checked = 0;
    for (int k = 0; k < 60; ++k) {
        RefPtr<VPath> p(randomPath(rng, k % 2));
        const QPainterPath& q = p->PainterPath(pool);
        const Outline outline(*p);
        for (int i = 0; i < 60; ++i) {
            const DPoint pt{u(rng), u(rng)};
            // Close to an edge the three implementations may differ by their own flattening and
            // rounding, and near a node the vertex rule answers inside whatever the fill says.
            // Neither is a disagreement about the fill.
            if (outline.near(pt, 0.05))
                continue;
            const bool ours = p->Contains(pt);
            EXPECT_EQ(ours, cairoContains(*p, pt)) << k << " at " << pt.x << "," << pt.y;
            EXPECT_EQ(ours, q.contains(QPointF(pt.x, pt.y))) << k << " at " << pt.x << "," << pt.y;
            ++checked;
        }
    }
    // Of 3600 candidates more than 2500 must survive the margin; otherwise the test could pass
    // while comparing very little.
    EXPECT_GT(checked, 2500);
}

// Distance from p to the cubic: every local minimum of 400 samples refined
// by a ternary search around it.
double curveDistance(const sCubic& c, DPoint p)
{
    auto dist = [&](double t) {
        const DPoint q = cubicPoint(c, t);
        return std::hypot(q.x - p.x, q.y - p.y);
    };
    constexpr int kSamples = 400;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= kSamples; ++i) {
        const double d = dist(double(i) / kSamples);
        // Skips samples with a strictly closer neighbour. The closest sample is never skipped, so
        // best always ends up finite; the two ends have one neighbour each.
        if ((i > 0 && dist(double(i - 1) / kSamples) < d) || (i < kSamples && dist(double(i + 1) / kSamples) < d))
            continue;
        double lo = std::max(0.0, double(i - 1) / kSamples), hi = std::min(1.0, double(i + 1) / kSamples);
        // Each round keeps two thirds of the bracket, so 60 rounds shrink its width of at most
        // 1/200 to about 1e-13.
        for (int k = 0; k < 60; ++k) {
            const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
            if (dist(a) < dist(b))
                hi = b;
            else
                lo = a;
        }
        // The value is measured at a real point of the curve, so apart from rounding the result
        // can be too large but not too small, and a passing upper bound stays meaningful.
        best = std::min(best, dist((lo + hi) / 2));
    }
    return best;
}

TEST(VectorPath, FlattenedPointsLieOnTheCurve)
{
    std::mt19937 rng(5);
    for (double tolerance : {0.5, 0.05}) {
        for (int k = 0; k < 30; ++k) {
            RefPtr<VPath> p(randomPath(rng, false));
            VPath::Polylines lines;
            p->Flatten(lines, -1, tolerance);
            // Walk the nodes beside the polylines: each cubic contributes its
            // points in order, each within the tolerance of the exact curve,
            // ending exactly at the cubic's end point.
            const auto& n = p->nodes();
            // li is the current polyline and pi the next point in it that has not been matched.
            std::size_t li = 0, pi = 0;
            for (std::size_t i = 0; i < n.size(); ++i) {
                if (n[i].kind == 0) {
                    // Each move after the first starts the next polyline; its point 0 is the move,
                    // so matching resumes at 1. This pairing needs every subpath to have a
                    // segment, as randomPath guarantees: a lone move would be dropped from the
                    // polylines and shift li.
                    if (i > 0)
                        ++li;
                    pi = 1;
                    continue;
                }
                ASSERT_LT(li, lines.size());
                const auto& l = lines[li];
                if (n[i].kind == 1) {
                    EXPECT_EQ(l[pi++], QPointF(n[i].x, n[i].y));
                    continue;
                }
                // The cubic starts at node i - 1, which is the move, a line's end or the last node
                // of the previous cubic.
                const sCubic c = MakeCubic(node(*p, i - 1), node(*p, i), node(*p, i + 1), node(*p, i + 2));
                int points = 0;
                // Consumes the interior points up to the cubic's end point. If that point never
                // appears, pi reaches the end of the polyline and the assertion after the loop
                // stops the test.
                while (pi < l.size() && l[pi] != QPointF(c.p3.x, c.p3.y)) {
                    // The bound is 1e-6 for both tolerances: flattened points have to sit on the
                    // curve, however far apart they are.
                    EXPECT_LE(curveDistance(c, {l[pi].x(), l[pi].y()}), 1e-6) << k << " node " << i;
                    ++pi;
                    ++points;
                }
                ASSERT_LT(pi, l.size()) << k << " node " << i;
                ++pi;
                // At most 4096 interior points for one cubic.
                EXPECT_LE(points, 1 << 12);
                i += 2;
            }
        }
    }
}

TEST(VectorPath, FlattenLimitsSubpathsAndMapping)
{
    std::vector<VPathNode> zigzag = {{0, 0, 0}};
    for (int i = 1; i < 10; ++i)
        zigzag.push_back({double(i), double(i % 2), 1});
    RefPtr<VPath> z(new VPath(zigzag));
    VPath::Polylines lines;
    // A limit of 5 keeps five of the ten points, whereas the loop below shows that 1 and -1 both
    // leave the polyline whole.
    z->Flatten(lines, 5, 0.5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 5u);
    for (int unlimited : {1, -1}) {
        z->Flatten(lines, unlimited, 0.5);
        EXPECT_EQ(lines[0].size(), 10u);
    }

    // A lone move as the second subpath is dropped.
    RefPtr<VPath> lone(new VPath({{0, 0, 0}, {5, 0, 1}, {9, 9, 0}}));
    lone->Flatten(lines, -1, 0.5);
    EXPECT_EQ(lines.size(), 1u);

    // Mapped flattening maps the node points (dividing by w only for a
    // projective matrix); mapped painter paths match QTransform's.
    const QTransform affine = QTransform().translate(3, -2).rotate(30).scale(2, 0.5);
    // Maps (x, y) to (x + 4, y + 5) divided by w = 1 + 0.001x + 0.002y. The last node (9, 1) has w
    // = 1.011 and lands near (12.859, 5.935), so a missing division would show clearly.
    const QTransform projective(1, 0, 0.001, 0, 1, 0.002, 4, 5, 1);
    for (const QTransform& m : {affine, projective}) {
        z->FlattenMapped(lines, m, -1, 0.5);
        ASSERT_EQ(lines[0].size(), 10u);
        for (int i = 0; i < 10; ++i) {
            const QPointF e = m.map(QPointF(zigzag[std::size_t(i)].x, zigzag[std::size_t(i)].y));
            EXPECT_NEAR(lines[0][std::size_t(i)].x(), e.x(), 1e-9);
            EXPECT_NEAR(lines[0][std::size_t(i)].y(), e.y(), 1e-9);
        }
    }
    PlanePool pool;
    std::mt19937 rng(3);
    RefPtr<VPath> r(randomPath(rng, true));
    QPainterPath mapped;
    AppendMappedPath(mapped, r->PainterPath(pool), affine);
    const QPainterPath expected = affine.map(r->PainterPath(pool));
    // Equal counts are asserted first because the loop reads elementAt(i) from both paths.
    ASSERT_EQ(mapped.elementCount(), expected.elementCount());
    for (int i = 0; i < mapped.elementCount(); ++i) {
        EXPECT_EQ(mapped.elementAt(i).type, expected.elementAt(i).type);
        EXPECT_NEAR(mapped.elementAt(i).x, expected.elementAt(i).x, 1e-9);
        EXPECT_NEAR(mapped.elementAt(i).y, expected.elementAt(i).y, 1e-9);
    }

    // The two kind 3 nodes are told apart by position: index 3 is a control point and left out,
    // index 4 is the cubic's end and kept.
    RefPtr<VPath> mixed(new VPath({{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 3}, {5, 5, 0}, {6, 6, 1}}));
    EXPECT_EQ(AnchorNodeIndices(*mixed), (std::vector<int32_t>{0, 1, 4, 5, 6}));
}

TEST(VectorPath, PainterPathCacheFollowsTheTag)
{
    PlanePool pool;
    VPaths set(QStringLiteral("S"));
    set.push_back(VPathPtr(rectPath(0, 0, 10, 10)));
    // p is read only before the move. Afterwards set[0] is fetched again, since Translate may put
    // a different object in the slot.
    const VPath& p = *set[0];
    const int32_t tag = p.contentTag();
    EXPECT_NE(tag, 0);
    EXPECT_TRUE(p.flags() & VPath::TagFresh);
    const QPainterPath* first = &p.PainterPath(pool);
    // Building the entry clears TagFresh: from now on the tag names an outline in the pool, and a
    // move may no longer keep it.
    EXPECT_FALSE(p.flags() & VPath::TagFresh);
    EXPECT_EQ(&p.PainterPath(pool), first);
    EXPECT_EQ(pool.objectCount(), 1u);
    // The key is the tag in hexadecimal, so a tag of 255 would give Path_ff.
    EXPECT_TRUE(pool.findObject(QStringLiteral("Path_%1").arg(qlonglong(tag), 0, 16)));

    // A copy shares the tag and the entry.
    RefPtr<VPath> copy(new VPath(p));
    EXPECT_EQ(copy->contentTag(), tag);
    EXPECT_EQ(&copy->PainterPath(pool), first);

    // With the old tag the pool would hand back the outline at its former place. The old entry
    // remains beside the new one, hence the count of 2 below.
    set.Translate(5, 0);
    EXPECT_NE(set[0]->contentTag(), tag);
    // QRectF takes x, y, width and height, while DRect takes left, top, right and bottom.
    EXPECT_EQ(set[0]->PainterPath(pool).boundingRect(), QRectF(5, 0, 10, 10));
    EXPECT_EQ(pool.objectCount(), 2u);
    // A fresh tag that keyed no entry yet is kept by the next move.
    const int32_t moved = set[0]->contentTag();
    RefPtr<VPath> again(rectPath(0, 0, 1, 1));
    const int32_t freshTag = again->contentTag();
    again->Translate(1, 1);
    EXPECT_EQ(again->contentTag(), freshTag);
    EXPECT_NE(moved, freshTag);
}

// Brute force: the first non-empty member starts the shape, then each
// unites, subtracts or intersects by its own hit test.
bool classify(const VPaths& set, DPoint p)
{
    // started is separate from in because the first shape may well not contain p. That member's
    // operation is ignored, so a leading Subtract still adds its shape.
    bool started = false, in = false;
    for (const VPathPtr& m : set) {
        // Without this skip an empty Intersect member would clear the result.
        if (m->isEmpty())
            continue;
        const bool c = m->Contains(p);
        if (!started) {
            in = c;
            started = true;
        } else if (m->operation() == VPath::Subtract) {
            in = in && !c;
        } else if (m->operation() == VPath::Intersect) {
            in = in && c;
        } else {
            in = in || c;
        }
    }
    return in;
}

TEST(PathSet, CombinedPathMatchesBruteForce)
{
    std::mt19937 rng(41);
    for (int k = 0; k < 16; ++k) {
        // All sets here share one name, so each gets its own pool and cannot meet an entry of an
        // earlier set.
        PlanePool pool;
        VPaths set(QStringLiteral("Combined"));
        const int members = 2 + int(rng() % 3);
        for (int i = 0; i < members; ++i) {
            VPath* p = randomPath(rng, rng() % 2);
            // randomPath sets no operation, so its nodes are copied into a second path with a
            // random one. The first path is released through drop at the end of the iteration,
            // after its nodes have been read.
            VPath* op = new VPath(p->nodes(), p->windingFill(), int32_t(rng() % 3));
            RefPtr<VPath> drop(p);
            set.push_back(VPathPtr(op));
        }
        const QPainterPath& combined = set.CombinedPath(pool);
        std::vector<Outline> outlines;
        for (const VPathPtr& m : set)
            outlines.emplace_back(*m);
        for (int y = 0; y < 100; y += 5) {
            for (int x = 0; x < 100; x += 5) {
                // The fractions keep the samples off whole coordinates; each set is probed at 20 x
                // 20 points before the edge margin.
                const DPoint pt{x + 0.37, y + 0.61};
                bool nearEdge = false;
                for (const Outline& o : outlines)
                    nearEdge = nearEdge || o.near(pt, 0.05);
                if (nearEdge)
                    continue;
                EXPECT_EQ(combined.contains(QPointF(pt.x, pt.y)), classify(set, pt)) << k << " at " << x << "," << y;
            }
        }
    }
}

TEST(PathSet, BoundingRectanglesAndCache)
{
    PlanePool pool;
    struct Case {
        // Raw pointers that the loop below wraps in VPathPtr, so each may appear in one case and
        // be used once.
        std::vector<VPath*> members;
        DRect box;
    };
    // A leading Subtract still counts as the shape, and a later disjoint one leaves the box alone.
    // The Intersect case overlaps 0..10 with 5..30 in x and 0..10 with 5..10 in y, giving 5, 5,
    // 10, 10.
    const Case cases[] = {
        {{}, {}},
        {{rectPath(0, 0, 10, 10, VPath::Subtract)}, {0, 0, 10, 10}},
        {{rectPath(0, 0, 10, 10), rectPath(20, 0, 30, 10)}, {0, 0, 30, 10}},
        {{rectPath(0, 0, 10, 10), rectPath(20, 0, 30, 10, VPath::Subtract)}, {0, 0, 10, 10}},
        {{rectPath(0, 0, 10, 10), rectPath(5, 5, 30, 10, VPath::Intersect)}, {5, 5, 10, 10}},
        {{new VPath(), new VPath()}, {}},
    };
    int i = 0;
    for (const Case& c : cases) {
        // The cases share one pool, so each set gets a name of its own, B0 to B5.
        VPaths set(QStringLiteral("B%1").arg(i++));
        for (VPath* m : c.members)
            set.push_back(VPathPtr(m));
        EXPECT_EQ(set.BoundingRect(pool), c.box) << i;
    }

    // Two disjoint rectangles are concatenated, not united.
    VPaths two(QStringLiteral("Two"));
    two.push_back(VPathPtr(rectPath(0, 0, 10, 10)));
    two.push_back(VPathPtr(rectPath(20, 0, 30, 10)));
    // Each rectangle brings one move and four lines, so two of them make 10 elements.
    EXPECT_EQ(two.CombinedPath(pool).elementCount(), 10);
    // The entry is rebuilt only when a member's tag changes.
    const QPainterPath* entry = &two.CombinedPath(pool);
    Private::sPathsCache* cache = GetPathsCache(pool, two);
    // The cache holds the tags in member order; comparing them with the current ones reveals a
    // moved member.
    EXPECT_EQ(cache->memberTags, (std::vector<int32_t>{two[0]->contentTag(), two[1]->contentTag()}));
    EXPECT_EQ(&two.CombinedPath(pool), entry);
    two.Translate(0, 1);
    EXPECT_EQ(two.CombinedPath(pool).boundingRect(), QRectF(0, 1, 30, 10));
}

TEST(PathSet, TranslateDetachesSharedMembers)
{
    VPaths a(QStringLiteral("A"));
    a.push_back(VPathPtr(rectPath(0, 0, 10, 10)));
    a.push_back(VPathPtr(new VPath()));
    const int32_t tag = a[0]->contentTag();
    // A step this small counts as no move. The tag is still fresh and would survive a real move as
    // well, so it is the unchanged box that shows it.
    a.Translate(1e-7, 0);
    EXPECT_EQ(a[0]->contentTag(), tag);
    EXPECT_EQ(a[0]->Bounds(), (DRect{0, 0, 10, 10}));

    // Copying a set copies the member pointers, not the paths. Translate on b must therefore
    // replace the shared path first, or a would move along with it.
    VPaths b(a);
    EXPECT_EQ(b[0].get(), a[0].get());
    b.Translate(2, 3);
    EXPECT_NE(b[0].get(), a[0].get());
    EXPECT_EQ(a[0]->Bounds(), (DRect{0, 0, 10, 10}));
    EXPECT_EQ(a[0]->contentTag(), tag);
    EXPECT_EQ(b[0]->Bounds(), (DRect{2, 3, 12, 13}));
    EXPECT_NE(b[0]->contentTag(), tag);
    EXPECT_TRUE(b[1]->isEmpty());

    // Once copied, a tag is not fresh in either path: the source that moves
    // later takes a new one too.
    RefPtr<VPath> source(rectPath(0, 0, 1, 1));
    RefPtr<VPath> copy(new VPath(*source));
    // If source kept its tag here, two different outlines would share one key and the pool could
    // return the wrong one.
    source->Translate(1, 0);
    EXPECT_NE(source->contentTag(), copy->contentTag());
}

TEST(PathSet, NodeSelections)
{
    VPaths set(QStringLiteral("Sel"));
    // Nodes 1 and 2 are the cubic's control points, 3 is its end and 4 a line's end; valid node
    // indices run from 0 to 4, and path indices are 0 and 1.
    set.push_back(VPathPtr(new VPath({{0, 0, 0}, {1, 1, 2}, {2, 2, 3}, {3, 0, 3}, {4, 0, 1}})));
    set.push_back(VPathPtr(rectPath(0, 0, 5, 5)));
    struct Case {
        PathNodeMap nodes;
        uint8_t mode;
        bool valid;
    };
    // Mode 1 rejects control points and mode 0 accepts them. Under key -1 an empty list or node -1
    // passes but node 3 does not, while node -1 is also accepted beside real nodes of path 0. Path
    // 2 does not exist, so naming it fails even with an empty list.
    const Case cases[] = {
        {{}, 1, true},
        {{{-1, {}}}, 1, true},
        {{{-1, {-1}}}, 1, true},
        {{{-1, {3}}}, 1, false},
        {{{2, {0}}}, 0, false},
        {{{0, {1}}}, 1, false}, // first control point of the cubic
        {{{0, {2}}}, 1, false}, // second control point
        {{{0, {3}}}, 1, true},  // the cubic's end point
        {{{0, {1, 2}}}, 0, true},
        {{{0, {5}}}, 0, false},
        {{{0, {-1, 4}}, {1, {0}}}, 1, true},
        {{{0, {}}, {1, {}}, {2, {}}}, 0, false},
    };
    int i = 0;
    for (const Case& c : cases)
        EXPECT_EQ(PathNodesValid(c.nodes, c.mode, set), c.valid) << i++;

    // The later lines change one part each, the mode, the node list or the path index, and any one
    // of them is enough to make the selections differ.
    EXPECT_TRUE(SamePathNodes({{0, {1, 2}}}, 1, {{0, {1, 2}}}, 1));
    EXPECT_FALSE(SamePathNodes({{0, {1, 2}}}, 1, {{0, {1, 2}}}, 0));
    EXPECT_FALSE(SamePathNodes({{0, {1}}}, 1, {{0, {1, 2}}}, 1));
    EXPECT_FALSE(SamePathNodes({{0, {1}}}, 1, {{1, {1}}}, 1));
}

} // namespace
