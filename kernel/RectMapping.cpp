/*
 * Finds the box around a rectangle that is mapped, clipped and mapped again. mapRectClipped
 * carries the source corners through inner, collects the corners of the overlap with clip, maps
 * each through outer and widens the result point by point. The points need no order, since only
 * their extent counts.
 */
#include "kernel/RectMapping.h"

#include <cmath>
#include <limits>

namespace Veltrin {

namespace {

const double kEps = double(1e-6f);

struct Pt {
    double x, y;
};

Pt mapPoint(const double m[9], Pt p)
{
    const double x = p.x * m[0] + p.y * m[3] + m[6];
    const double y = p.x * m[1] + p.y * m[4] + m[7];
    // With a last column of 0, 0, 1 the divisor would be 1, so the division is left out.
    const bool affine = std::fabs(m[2]) <= kEps && std::fabs(m[5]) <= kEps && std::fabs(m[8] - 1.0) <= kEps;
    if (affine)
        return {x, y};
    const double w = p.x * m[2] + p.y * m[5] + m[8];
    return {x / w, y / w};
}

double cross(Pt a, Pt b) { return a.x * b.y - a.y * b.x; }
Pt sub(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }

// Inside a convex q the cross products of all four edges have one sign, whichever way q turns. For
// the unit square and (0.5, 0.5) each is 0.5.
bool inside(const Pt q[4], Pt p)
{
    bool allNonNeg = true, allNeg = true;
    for (int i = 0; i < 4; ++i) {
        const double c = cross(sub(q[(i + 1) % 4], q[i]), sub(p, q[i]));
        if (c >= 0)
            allNeg = false;
        else
            allNonNeg = false;
    }
    return allNonNeg || allNeg;
}

// The next larger double, which puts an exclusive edge just past a point that must be covered.
double up(double v) { return std::nextafter(v, std::numeric_limits<double>::infinity()); }

} // namespace

void expandRectToPoint(double r[4], double x, double y)
{
    // A rectangle without area holds nothing yet and is started anew from the point.
    if (r[0] < r[2] && r[1] < r[3]) {
        r[0] = std::fmin(r[0], x);
        r[1] = std::fmin(r[1], y);
        r[2] = std::fmax(r[2], up(x));
        r[3] = std::fmax(r[3], up(y));
    } else {
        r[0] = x;
        r[1] = y;
        r[2] = up(x);
        r[3] = up(y);
    }
}

void mapRectClipped(const double outer[9], const double inner[9], const double clip[4], const double source[4],
                    double result[4])
{
    const Pt q[4] = {mapPoint(inner, {source[0], source[1]}), mapPoint(inner, {source[2], source[1]}),
                     mapPoint(inner, {source[2], source[3]}), mapPoint(inner, {source[0], source[3]})};
    const Pt r[4] = {{clip[0], clip[1]}, {clip[2], clip[1]}, {clip[2], clip[3]}, {clip[0], clip[3]}};
    // Room for the most that can be added: 4 rounds of 2 corners and 4 crossings.
    Pt points[24];
    int n = 0;
    auto add = [&](Pt p) {
        if (n < 24)
            points[n++] = mapPoint(outer, p);
    };
    for (int i = 0; i < 4; ++i) {
        if (inside(r, q[i]))
            add(q[i]);
        if (inside(q, r[i]))
            add(r[i]);
        const Pt a = r[i], b = r[(i + 3) % 4];
        const Pt da = sub(b, a);
        for (int k = 0; k < 4; ++k) {
            const Pt c = q[k], d = q[(k + 1) % 4];
            const Pt dc = sub(d, c);
            const double den = cross(da, dc);
            // Parallel edges have no single crossing, and den is the divisor below.
            if (std::fabs(den) <= kEps)
                continue;
            const Pt ac = sub(c, a);
            // t and u are the positions of the crossing along the clip edge and the
            // quadrilateral's edge; it lies on both when each is within 0 to 1.
            const double t = cross(ac, dc) / den;
            const double u = cross(ac, da) / den;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
                add({a.x + t * da.x, a.y + t * da.y});
        }
    }
    if (n < 3) {
        result[0] = result[1] = result[2] = result[3] = 0;
        return;
    }
    result[0] = std::fmin(points[0].x, points[1].x);
    result[1] = std::fmin(points[0].y, points[1].y);
    result[2] = std::fmax(points[0].x, points[1].x);
    result[3] = std::fmax(points[0].y, points[1].y);
    // Two points in line would leave an empty box, which expandRectToPoint would start anew,
    // losing both.
    if (result[2] == result[0])
        result[2] = up(result[2]);
    if (result[3] == result[1])
        result[3] = up(result[3]);
    for (int i = 2; i < n; ++i)
        expandRectToPoint(result, points[i].x, points[i].y);
}

} // namespace Veltrin
