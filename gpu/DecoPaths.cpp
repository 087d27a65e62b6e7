/*
 * Answers geometric questions about a fixed list of painter paths: bounds, containment, anchor
 * points and flattened outlines. Bounds are computed once at construction, which holds because the
 * paths do not change afterwards. Flatten walks a path's elements and hands each curve to
 * FlattenCubic, which appends points to the polyline being built. Path numbers out of range give
 * false or add nothing.
 */
#include "gpu/DecoPaths.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::GPU {

namespace {

// Beyond this many pieces a curve is as smooth as a display can show.
constexpr int kMaxCurvePieces = 1024;

DPoint toD(const QPointF& p) { return {p.x(), p.y()}; }

} // namespace

PainterPathSet::PainterPathSet(std::vector<QPainterPath> paths) : paths_(std::move(paths))
{
    bool any = false;
    for (const QPainterPath& p : paths_) {
        if (p.elementCount() == 0)
            continue;
        const QRectF r = p.boundingRect();
        const DRect d{r.left(), r.top(), r.right(), r.bottom()};
        // The first path replaces the default rectangle instead of joining it, which would
        // otherwise pull the origin into the bounds.
        bounds_ = any ? bounds_.boundingBox(d) : d;
        any = true;
    }
    if (!any || !isFinite(bounds_))
        bounds_ = {};
}

DecoPaths PainterPathSet::Make(std::vector<QPainterPath> paths)
{
    return std::make_shared<const PainterPathSet>(std::move(paths));
}

bool PainterPathSet::Contains(int path, const DPoint& point) const
{
    if (path < 0 || path >= PathCount())
        return false;
    return paths_[std::size_t(path)].contains(QPointF(point.x, point.y));
}

Polyline PainterPathSet::Anchors(int path) const
{
    Polyline out;
    if (path < 0 || path >= PathCount())
        return out;
    const QPainterPath& p = paths_[std::size_t(path)];
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        // A cubic takes three elements, two controls and then its end. A move followed by one
        // curve has elements 0 to 3 and gives anchors 0 and 3.
        if (e.isCurveTo()) {
            if (i + 2 < p.elementCount())
                out.push_back(toD(p.elementAt(i + 2)));
            i += 2;
        } else {
            out.push_back(toD(e));
        }
    }
    return out;
}

void FlattenCubic(const DPoint& p0, const DPoint& c1, const DPoint& c2, const DPoint& p3, double tolerance,
                  Polyline& out)
{
    // Uniform steps: the chord error is at most |B''| / 8 / n^2, and |B''| is
    // at most 6 times the larger second difference of the control points.
    const double ddx = std::max(std::fabs(p0.x - 2 * c1.x + c2.x), std::fabs(c1.x - 2 * c2.x + p3.x));
    const double ddy = std::max(std::fabs(p0.y - 2 * c1.y + c2.y), std::fabs(c1.y - 2 * c2.y + p3.y));
    const double dd = std::hypot(ddx, ddy);
    // The factor 0.75 is 6 / 8 from the bound above. A second difference of 100 with tolerance
    // 0.25 gives sqrt(300), about 17.3, so 18 pieces. The floor on tolerance avoids division by
    // zero, and a non-finite result falls back to one straight piece.
    const double want = std::sqrt(0.75 * dd / std::max(tolerance, 1e-3));
    const int n = std::isfinite(want) ? std::clamp(int(std::ceil(want)), 1, kMaxCurvePieces) : 1;
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back({a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y});
    }
}

void PainterPathSet::Flatten(int path, std::vector<Polyline>& out, const DAffineTransform* transform,
                             double tolerance) const
{
    if (path < 0 || path >= PathCount())
        return;
    const QPainterPath& p = paths_[std::size_t(path)];
    // Affine maps carry a cubic's control points to those of the mapped cubic, so points are
    // mapped first and the tolerance holds in the output. Projective maps do not.
    const bool affine = !transform || transform->isAffine();
    // A projective mapping is applied after flattening, with the tolerance
    // carried back into path units.
    double tol = tolerance;
    if (!affine) {
        // At scale 4, a tolerance of 0.2 after the mapping becomes 0.05 before it.
        const double s = transform->ScaleX();
        tol = s > 1e-9 ? tolerance / s : tolerance;
    }
    const auto place = [&](const QPointF& q) {
        const DPoint d = toD(q);
        return transform && affine ? transform->Map(d) : d;
    };
    Polyline* current = nullptr;
    // The caller's vector may already hold polylines; only those from this index on are mapped at
    // the end.
    const std::size_t firstNew = out.size();
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        if (e.isMoveTo() || !current) {
            out.emplace_back();
            current = &out.back();
            current->push_back(place(e));
            if (e.isMoveTo())
                continue;
        }
        if (e.isLineTo()) {
            current->push_back(place(e));
        } else if (e.isCurveTo() && i + 2 < p.elementCount()) {
            // A copy, not a reference: FlattenCubic appends to the same vector, and its growth
            // would leave a reference to the last point dangling.
            const DPoint from = current->back();
            FlattenCubic(from, place(e), place(p.elementAt(i + 1)), place(p.elementAt(i + 2)), tol, *current);
            i += 2;
        }
    }
    if (transform && !affine)
        for (std::size_t k = firstNew; k < out.size(); ++k)
            for (DPoint& d : out[k])
                d = transform->Map(d);
}

} // namespace Veltrin::GPU
