/*
 * Maps a destination rectangle into the source to find the integer box it can need, and derives
 * the box-reduction factors of a shrinking transform. FootprintOf maps the four corners, checks
 * under a perspective whether the quadrilateral folds or the divisor changes sign, and marks the
 * result unsafe if so. SourceFootprint returns the same box without that mark.
 */
#include "document/resample/SourceFootprint.h"

#include "document/resample/SamplingRules.h"
#include "kernel/RectMapping.h"

#include <climits>
#include <cmath>
#include <limits>

namespace Veltrin::Document {

namespace Detail {

namespace {

// Twice the signed area of triangle pqr: its sign tells on which side of line pq the point r lies,
// and 0 means on the line.
double cross(DPoint p, DPoint q, DPoint r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); }

// Edge PQ fails when R and S lie strictly on opposite sides of its line.
bool edgeFails(DPoint p, DPoint q, DPoint r, DPoint s)
{
    const double a = cross(p, q, r);
    const double b = cross(p, q, s);
    return a != 0 && a * b < 0;
}

int toInt(double v)
{
    // The test is negated so that NaN fails it too. It must precede the cast, because converting a
    // double outside the int range is undefined.
    if (!(v >= double(INT_MIN) && v <= double(INT_MAX)))
        return INT_MIN;
    return int(v);
}

IRect outward(const double box[4])
{
    return {toInt(std::floor(box[0])), toInt(std::floor(box[1])), toInt(std::ceil(box[2])), toInt(std::ceil(box[3]))};
}

double above(double v) { return std::nextafter(v, std::numeric_limits<double>::infinity()); }

} // namespace

Reduction ReductionFor(const Matrix3x3& destToSource, const Matrix3x3& sourceToDest)
{
    Reduction r;
    r.projective = !destToSource.isPerspectiveFree();
    if (r.projective)
        return r;
    double sx = 0, sy = 0;
    TransformScale(sourceToDest, &sx, &sy);
    // The source step is the inverse of the forward scale: a scale of 0.3 gives a step of 3.33 and
    // a factor of 3. A scale close to 0 counts as a step of 1, which avoids the division.
    r.ux = std::fabs(sx) <= kMatrixEps ? 1.0 : 1.0 / sx;
    r.uy = std::fabs(sy) <= kMatrixEps ? 1.0 : 1.0 / sy;
    auto factor = [](double u) {
        const double t = std::trunc(std::fabs(u));
        // NaN fails the comparison and gives 1; the cap below comes before the cast, so an
        // infinite step stays defined.
        if (!(t > 1))
            return 1;
        return t >= kMaxReductionFactor ? kMaxReductionFactor : int(t);
    };
    r.kx = factor(r.ux);
    r.ky = factor(r.uy);
    return r;
}

Footprint FootprintOf(const IRect& d, const IRect& bounds, const Matrix3x3& destToSource,
                      const Matrix3x3& sourceToDest)
{
    const DPoint A = destToSource.Map({double(d.left), double(d.top)});
    const DPoint B = destToSource.Map({double(d.right), double(d.top)});
    const DPoint C = destToSource.Map({double(d.right), double(d.bottom)});
    const DPoint D = destToSource.Map({double(d.left), double(d.bottom)});
    Footprint f;
    if (!destToSource.isAffine()) {
        // Each edge is tested against the two corners not on it. A NaN corner makes the comparison
        // false, so it passes through to the finiteness test below.
        if (edgeFails(A, B, C, D) || edgeFails(B, C, A, D) || edgeFails(C, D, A, B) || edgeFails(D, A, B, C)) {
            const double R[4] = {double(d.left), double(d.top), double(d.right), double(d.bottom)};
            const double S[4] = {double(bounds.left), double(bounds.top), double(bounds.right),
                                 double(bounds.bottom)};
            double box[4];
            mapRectClipped(destToSource.data(), sourceToDest.data(), R, S, box);
            f.rect = outward(box);
            f.unsafe = true;
            return f;
        }
        // The divisor is linear: the same strict sign at the four corners
        // keeps the line where it vanishes away from the rectangle.
        auto w = [&](double x, double y) { return x * destToSource.m13 + y * destToSource.m23 + destToSource.m33; };
        const double w0 = w(d.left, d.top), w1 = w(d.right, d.top), w2 = w(d.right, d.bottom),
                     w3 = w(d.left, d.bottom);
        const bool positive = w0 > 0 && w1 > 0 && w2 > 0 && w3 > 0;
        const bool negative = w0 < 0 && w1 < 0 && w2 < 0 && w3 < 0;
        f.unsafe = !(positive || negative);
    }
    double box[4] = {std::fmin(A.x, C.x), std::fmin(A.y, C.y), std::fmax(A.x, C.x), std::fmax(A.y, C.y)};
    // Opposite corners with equal x would leave a box of zero width. The nudge makes ceil move on:
    // for x = 5 the right edge becomes 6.
    if (A.x == C.x)
        box[2] = above(C.x);
    if (A.y == C.y)
        box[3] = above(C.y);
    expandRectToPoint(box, B.x, B.y);
    expandRectToPoint(box, D.x, D.y);
    // fmin and fmax drop a NaN operand, so the box can look finite although a corner is not; the
    // corners themselves are tested.
    for (double v : {A.x, A.y, B.x, B.y, C.x, C.y, D.x, D.y})
        if (!std::isfinite(v))
            f.unsafe = true;
    f.rect = outward(box);
    return f;
}

} // namespace Detail

IRect SourceFootprint(const IRect& destRect, const IRect& sourceBounds, const Matrix3x3& destToSource,
                      const Matrix3x3& sourceToDest)
{
    return Detail::FootprintOf(destRect, sourceBounds, destToSource, sourceToDest).rect;
}

} // namespace Veltrin::Document
