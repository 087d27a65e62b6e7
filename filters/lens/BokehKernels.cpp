/*
 * Builds normalised lens-blur kernels shaped as disks, polygons with curved edges or stars, plus
 * binary masks of 0 and 1, and prepares a float kernel for filtering by 2D FFT. makeBokehKernel
 * picks a float builder from the vertex count and the signs of creamy and curvature. A polygon
 * builder hands fillPolygon a callback; fillPolygon sizes and clears the matrix, the callback
 * builds a ConvexGeometry or StarGeometry, and walkKernel then asks a per-element function for
 * values. prepareKernelSpectrum works in the buffers of an FftWorkspace, whose dimensions must be
 * set beforehand and be large enough for the kernel.
 */
#include "filters/lens/BokehKernels.h"

#include "filters/lens/FFT2D.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Veltrin::Filters {

// Adding half and truncating moves ties away from zero: 2.5 becomes 3 and -2.5 becomes -3. Both
// the matrix size and the single-element test in fillPolygon use this rounding, so they agree on
// which radii vanish.
int roundHalfAway(float v) { return v >= 0.0f ? int(v + 0.5f) : int(v - 0.5f); }

namespace {

// The polygon builders can be called directly, so each forces its vertex count into range here;
// makeBokehKernel instead draws a disk for a count out of range.
int clampVertices(int n) { return std::clamp(n, kMinPolygonVertices, kMaxPolygonVertices); }

// Radii that are not finite count as 0: a kernel never holds NaN.
float saneRadius(float r) { return std::isfinite(r) && r > 0.0f ? std::min(r, 1.0e4f) : 0.0f; }

// The negated test also catches NaN, which compares false with everything, so NaN never reaches
// the conversion to int.
int halfSide(float r)
{
    // Guard against absurd radii before the float-to-int conversion.
    if (!(r > 0.0f))
        return 0;
    return std::max(roundHalfAway(std::min(r, 1.0e6f)), 0);
}

// The side is odd so that element (h, h) is the exact centre: radius 2.4 gives h = 2 and a 5x5
// matrix, 2.5 gives h = 3 and 7x7. Clearing matters because the builders skip elements that are to
// stay 0.
template <class T>
int resetKernel(MatrixDynamic<T>& k, float r)
{
    const int h = halfSide(r);
    k.resize(2 * h + 1, 2 * h + 1);
    k.zero();
    return h;
}

// Scales the elements to add up to 1, so that blurring keeps overall brightness. The caller
// gathers the sum while writing; if it is close to 0 the kernel is left as it is instead of being
// divided by it.
void normalise(MatrixDynamic<float>& k, double sum)
{
    if (std::fabs(sum) < 1e-6)
        return;
    const float inv = float(1.0 / sum);
    float* p = k.data();
    for (int i = 0, n = k.width() * k.height(); i < n; ++i)
        p[i] *= inv;
}

template <class T>
void singleElement(MatrixDynamic<T>& k)
{
    k.resize(1, 1);
    k.at(0, 0) = T(1);
}

// A line A x + B y + C = 0 through two points, with its value at a reference
// point to tell the two half planes apart.
struct Line {
    // The sign of value() alone does not tell the side, because twoPointLine gives the same
    // coefficients for either order of the points. Callers multiply it by ref: a positive product
    // means the same side as the reference point, and 0 means on the line.
    float a = 0, b = 0, c = 0, ref = 0;
    float value(float x, float y) const { return a * x + b * y + c; }
    float distance(float x, float y) const { return std::fabs(value(x, y)) / std::sqrt(a * a + b * b); }
};

// Fails when the points coincide to within 1e-5 on both axes, since they then give no direction.
// It leaves ref alone; the caller sets it afterwards.
bool twoPointLine(float x0, float y0, float x1, float y1, Line& l)
{
    const float dx = x1 - x0, dy = y1 - y0;
    if (std::max(std::fabs(dx), std::fabs(dy)) < 1e-5f)
        return false;
    // Dividing by the larger difference keeps the slope between -1 and 1, so vertical lines need
    // no special case, and the other coefficient is -1, so distance() never divides by less than
    // 1. c is averaged over both points: (0, 1) and (4, 3) give a = 0.5, b = -1 and c = (4 - 4 *
    // 0.5) / 2 = 1.
    if (std::fabs(dy) <= std::fabs(dx)) {
        l.a = dy / dx;
        l.b = -1.0f;
        l.c = ((y0 + y1) - (x0 + x1) * (dy / dx)) * 0.5f;
    } else {
        l.a = -1.0f;
        l.b = dx / dy;
        l.c = ((x0 + x1) - (y0 + y1) * (dx / dy)) * 0.5f;
    }
    return true;
}

struct Pt {
    float x, y;
};

float dist(Pt p, Pt q) { return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y)); }

// The n vertices of a regular polygon of radius r around (h, h); g is the
// angle between two of them.
std::vector<Pt> regularVertices(int n, float h, float r, float angle, float g)
{
    std::vector<Pt> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = {h + r * std::cos(angle + float(i) * g), h + r * std::sin(angle + float(i) * g)};
    return v;
}

// Regular polygon whose edges are arcs bulging outward.
struct ConvexGeometry {
    // Edge i joins vertices i and i + 1, wrapping at n, and arcCentres[i] is the centre of the arc
    // of radius rho that spans it.
    int n = 0;
    std::vector<Line> edges;
    std::vector<Pt> arcCentres;
    float rho = 0;
    float inradius = 0; // |rho - J|

    bool build(int vertices, float h, float r, float angle, float rhoValue)
    {
        n = vertices;
        rho = rhoValue;
        const float g = 6.2831855f / float(n);
        const std::vector<Pt> v = regularVertices(n, h, r, angle, g);
        edges.resize(n);
        for (int i = 0; i < n; ++i) {
            const Pt p0 = v[i], p1 = v[(i + 1) % n];
            if (!twoPointLine(p0.x, p0.y, p1.x, p1.y, edges[i]))
                return false;
            edges[i].ref = edges[i].value(h, h);
        }
        const float s = std::sin(g * 0.5f), co = std::cos(g * 0.5f);
        // Distance from the polygon centre to an arc centre, chosen so that the arc passes through
        // both ends of its edge: r * s is half the edge and r * co the distance to its middle. For
        // a square with r = 10, rho = 10 gives d = 0, a plain circle, while rho = 20 gives 18.71 -
        // 7.07 = 11.64 and flatter edges. The clamps absorb rounding that would put a negative
        // number under the root.
        const float d = std::max(0.0f, std::sqrt(std::max(0.0f, rho * rho - (r * s) * (r * s))) - r * co);
        arcCentres.resize(n);
        double meanJ = 0;
        for (int i = 0; i < n; ++i) {
            // As n * g / 2 is half a turn, this angle points directly away from the middle of edge
            // i. The arc centre lies behind the polygon centre, which makes the arc bulge outward.
            const float phi = angle + float(n + 1) * g * 0.5f + float(i) * g;
            arcCentres[i] = {h + d * std::cos(phi), h + d * std::sin(phi)};
            meanJ += dist(arcCentres[i], {h, h});
        }
        // Distance from the centre to the middle of an arc, which the builders use to scale their
        // soft and rim bands. In the square above with rho = 20 it is 20 - 11.64 = 8.36.
        inradius = std::fabs(rho - float(meanJ / n));
        return true;
    }

    // Returns false when the point lies outside two or more edges; otherwise
    // the distance S from the governing edge's arc centre and whether the
    // point is outside any edge.
    bool classify(float x, float y, float& s, int& outsideCount) const
    {
        // On a false return s is not written, so callers must test the result before using it.
        outsideCount = 0;
        int edge = -1;
        for (int i = 0; i < n; ++i) {
            if (edges[i].value(x, y) * edges[i].ref < 0.0f) {
                if (++outsideCount >= 2)
                    return false;
                edge = i;
            }
        }
        // Inside every edge, the nearest straight edge governs, with ties going to the lower
        // index. A point outside exactly one edge is governed by that edge, as it may still lie
        // under its arc.
        if (edge < 0) {
            float best = 0;
            for (int i = 0; i < n; ++i) {
                const float dd = edges[i].distance(x, y);
                if (edge < 0 || dd < best) {
                    best = dd;
                    edge = i;
                }
            }
        }
        s = dist({x, y}, arcCentres[edge]);
        return true;
    }
};

// Star polygon: vertices at radius r, edge midpoints pulled towards the centre.
struct StarGeometry {
    // Vertex i forms a tip between two notches, the pulled-in midpoints before and after it.
    // segA[i] and segB[i] are its two sides, inner[i] joins the notches across its base, spoke[i]
    // runs from the centre through the vertex and splits the tip, and perpA[i] and perpB[i] cross
    // the sides at right angles at the vertex.
    int n = 0;
    std::vector<Pt> v;
    std::vector<Line> segA, segB, inner, spoke, perpA, perpB;
    float meanSegmentDistance = 0;

    bool build(int vertices, float h, float r, float angle, float depth)
    {
        n = vertices;
        const float g = 6.2831855f / float(n);
        // Equals 1 - 0.9 * depth: depth 0 leaves a regular polygon, and depth 1 leaves each notch
        // at a tenth of its original distance from the centre.
        const float q = (0.1f * depth + 1.0f) - depth;
        v = regularVertices(n, h, r, angle, g);
        std::vector<Pt> m(n);
        for (int i = 0; i < n; ++i) {
            const Pt a = v[i], b = v[(i + 1) % n];
            m[i] = {h + q * ((a.x + b.x) * 0.5f - h), h + q * ((a.y + b.y) * 0.5f - h)};
        }
        segA.resize(n);
        segB.resize(n);
        inner.resize(n);
        spoke.resize(n);
        perpA.resize(n);
        perpB.resize(n);
        double sumDist = 0;
        for (int i = 0; i < n; ++i) {
            const Pt prev = m[(i + n - 1) % n], next = m[i], vi = v[i];
            if (!twoPointLine(prev.x, prev.y, vi.x, vi.y, segA[i]) ||
                !twoPointLine(vi.x, vi.y, next.x, next.y, segB[i]) ||
                !twoPointLine(next.x, next.y, prev.x, prev.y, inner[i]) || !twoPointLine(h, h, vi.x, vi.y, spoke[i]))
                return false;
            segA[i].ref = segA[i].value(h, h);
            segB[i].ref = segB[i].value(h, h);
            inner[i].ref = inner[i].value(h, h);
            // Referenced at the preceding notch, so a product of 0 or more selects the segA half
            // of the tip and a negative one the segB half.
            spoke[i].ref = spoke[i].value(prev.x, prev.y);
            // Perpendiculars through the vertex, referenced at the segment's other end.
            const float adx = vi.x - prev.x, ady = vi.y - prev.y;
            if (!twoPointLine(vi.x, vi.y, vi.x - ady, vi.y + adx, perpA[i]))
                return false;
            perpA[i].ref = perpA[i].value(prev.x, prev.y);
            const float bdx = next.x - vi.x, bdy = next.y - vi.y;
            if (!twoPointLine(vi.x, vi.y, vi.x - bdy, vi.y + bdx, perpB[i]))
                return false;
            perpB[i].ref = perpB[i].value(next.x, next.y);
            sumDist += segA[i].distance(h, h) + segB[i].distance(h, h);
        }
        meanSegmentDistance = float(sumDist / (2 * n));
        return true;
    }

    // The star is symmetric, so the nearest vertex tells which tip's lines to test; inside() and
    // edgeDistance() expect this index as w.
    int nearestVertex(float x, float y) const
    {
        int w = 0;
        float best = dist({x, y}, v[0]);
        for (int i = 1; i < n; ++i) {
            const float d = dist({x, y}, v[i]);
            if (d < best) {
                best = d;
                w = i;
            }
        }
        return w;
    }

    // A point belongs to the star if it is on the centre side of the tip's base, or within both
    // sides of the tip beyond that base.
    bool inside(int w, float x, float y) const
    {
        return inner[w].value(x, y) * inner[w].ref >= 0.0f ||
               (segA[w].value(x, y) * segA[w].ref >= 0.0f && segB[w].value(x, y) * segB[w].ref >= 0.0f);
    }

    // Measures to the unbounded lines, not to the segments, which is why the glow outside a star
    // handles points past the vertex separately.
    float edgeDistance(int w, float x, float y) const
    {
        return std::min(segA[w].distance(x, y), segB[w].distance(x, y));
    }
};

// The walk every polygon kernel makes: each element of the square of half
// side h whose squared distance from the centre is at most reach2 gets
// value(x, y), unless that gives nothing (the element stays 0). Returns the
// sum of what was written.
template <class T, class Value>
double walkKernel(MatrixDynamic<T>& k, int h, float reach2, Value value)
{
    // The matrix must already be cleared and have side 2 * h + 1, as resetKernel leaves it, since
    // skipped elements are not written. The double sum limits rounding error over large kernels.
    double sum = 0;
    for (int y = 0; y <= 2 * h; ++y) {
        for (int x = 0; x <= 2 * h; ++x) {
            if (float((x - h) * (x - h) + (y - h) * (y - h)) > reach2)
                continue;
            const std::optional<T> v = value(float(x), float(y));
            if (!v)
                continue;
            k.at(x, y) = *v;
            sum += *v;
        }
    }
    return sum;
}

// A radius below 0.5 rounds to 0 and gives a 1x1 kernel holding 1, which leaves an image
// unchanged. Otherwise fill receives the half side and returns false if the outline could not be
// built; whatever it wrote is then discarded.
template <class T, class Fill>
void fillPolygon(MatrixDynamic<T>& k, float canvasRadius, Fill fill)
{
    if (roundHalfAway(canvasRadius) < 1 || !(canvasRadius > 0.0f)) {
        singleElement(k);
        return;
    }
    const int h = resetKernel(k, canvasRadius);
    if (!fill(h)) {
        // A degenerate outline: the single centre element, unnormalised.
        k.zero();
        k.at(h, h) = T(1);
    }
}

} // namespace

void makeSoftDiskKernel(MatrixDynamic<float>& k, float r, float c)
{
    r = saneRadius(r);
    const int h = resetKernel(k, r);
    const float outer2 = float((h + 1) * (h + 1));
    // The plateau of 1 ends at this radius and a Gaussian falls off beyond it. With r = 10 and c =
    // 0.4, inner is 6 and d is 4, so distance 8 gives exp(-1) = 0.37 and distance 10 gives exp(-4)
    // = 0.018. With c = 0, d is 0 and the disk has a hard edge.
    const float inner = (1.0f - c) * r;
    const float d = (r - inner) * (r - inner) * 0.25f;
    double sum = 0;
    for (int y = 0; y <= 2 * h; ++y) {
        for (int x = 0; x <= 2 * h; ++x) {
            const float d2 = float((x - h) * (x - h) + (y - h) * (y - h));
            if (d2 > outer2)
                continue;
            float v;
            if (d2 <= inner * inner)
                v = 1.0f;
            else if (d > 0.0f) {
                const float e = std::sqrt(d2) - inner;
                v = std::exp(-(e * e) / d);
            } else
                v = 0.0f;
            k.at(x, y) = v;
            sum += v;
        }
    }
    normalise(k, sum);
}

void makeRimDiskKernel(MatrixDynamic<float>& k, float r, float b)
{
    r = saneRadius(r);
    const int h = resetKernel(k, r);
    const float outer2 = float((h + 1) * (h + 1));
    const float r2 = r * r;
    // The bright ring spans distances t to r, and the area inside t - 1 has the level 1 - b. A
    // larger b therefore gives a thinner ring and a darker middle, while b = 0 gives a flat disk.
    const float t = r * b;
    const float centre = 1.0f - b;
    double sum = 0;
    for (int y = 0; y <= 2 * h; ++y) {
        for (int x = 0; x <= 2 * h; ++x) {
            const float d2 = float((x - h) * (x - h) + (y - h) * (y - h));
            float v;
            if (d2 <= r2) {
                if (d2 >= t * t)
                    v = 1.0f;
                else if (d2 < (t - 1.0f) * (t - 1.0f))
                    v = centre;
                else {
                    // Blends over one element, linearly in squared distance. With r = 10 and b =
                    // 0.8, t is 8 and d2 = 56 gives s = 8 / 15 = 0.53 and a value of 0.57. This
                    // branch needs (t - 1)^2 <= d2 < t^2, so the divisor is positive.
                    const float s = (t * t - d2) / (t * t - (t - 1.0f) * (t - 1.0f));
                    v = s * centre + (1.0f - s);
                }
            } else if (d2 <= outer2)
                v = (outer2 - d2) / (outer2 - r2);
            else
                continue;
            k.at(x, y) = v;
            sum += v;
        }
    }
    normalise(k, sum);
}

// A mask, so it is not normalised. Radius 1.5 gives a 5x5 matrix with a 3x3 block of ones, as the
// diagonal neighbours have squared distance 2, within 2.25.
void makeBinaryDiskKernel(MatrixDynamic<unsigned char>& k, float r)
{
    r = saneRadius(r);
    const int h = resetKernel(k, r);
    const float r2 = r * r;
    for (int y = 0; y <= 2 * h; ++y)
        for (int x = 0; x <= 2 * h; ++x)
            k.at(x, y) = float((x - h) * (x - h) + (y - h) * (y - h)) <= r2 ? 1 : 0;
}

void makeCurvedPolygonKernel(int n, MatrixDynamic<float>& k, float r, float angle, float curvature, float c)
{
    r = saneRadius(r);
    n = clampVertices(n);
    fillPolygon(k, r, [&](int h) {
        ConvexGeometry g;
        // The small addend keeps curvature 0 from dividing by zero; the arc radius is then 10000 *
        // r and the edges look straight. The lower limit of r makes curvatures of about 1 and
        // above give a circle.
        if (!g.build(n, float(h), r, angle, std::max(r, r / (curvature + 0.0001f))))
            return false;
        // The soft band reaches w inward from the arc. With an inradius of 10 and c = 0.5, w is 5
        // and the value rises from about 0.018 on the arc through 0.37 at depth 2.5 to 1 at depth
        // 5. The addend in z avoids 0 / 0 when c is 0.
        const float w = c * g.inradius;
        const float z = w * w * 0.25f + 0.0001f;
        normalise(k, walkKernel(k, h, r * r, [&](float x, float y) -> std::optional<float> {
                      float s;
                      int outside;
                      if (!g.classify(x, y, s, outside))
                          return std::nullopt;
                      const float delta = std::fabs(s - g.rho);
                      if (s > g.rho)
                          return 0.0f;
                      if (delta <= w)
                          return std::exp(-((delta - w) * (delta - w)) / z);
                      return 1.0f;
                  }));
        return true;
    });
}

void makeRimCurvedPolygonKernel(int n, MatrixDynamic<float>& k, float r, float angle, float curvature, float b)
{
    r = saneRadius(r);
    n = clampVertices(n);
    fillPolygon(k, r, [&](int h) {
        ConvexGeometry g;
        if (!g.build(n, float(h), r, angle, std::max(r, r / (curvature + 0.0001f))))
            return false;
        const float centre = 1.0f - b;
        // Width of the bright rim, measured inward from the arc; one further element blends it
        // into the centre level. With inradius 10 and b = 0.8, m is 2, and depth 2.5 gives t =
        // 2.25 / 5 = 0.45 and a value of 0.64.
        const float m = g.inradius * centre;
        const float rho = g.rho;
        normalise(k, walkKernel(k, h, (r + 1.0f) * (r + 1.0f), [&](float x, float y) -> std::optional<float> {
                      float s;
                      int outside;
                      if (!g.classify(x, y, s, outside))
                          return std::nullopt;
                      if (s <= rho) {
                          const float delta = std::fabs(s - rho);
                          if (delta <= m)
                              return 1.0f;
                          if (delta * delta > (m + 1.0f) * (m + 1.0f))
                              return centre;
                          const float t = (delta * delta - m * m) / ((m + 1.0f) * (m + 1.0f) - m * m);
                          return t * centre + (1.0f - t);
                      }
                      if (s <= rho + 1.0f)
                          return ((rho + 1.0f) * (rho + 1.0f) - s * s) / (2.0f * rho);
                      return 0.0f;
                  }));
        return true;
    });
}

void makeBinaryPolygonKernel(int n, MatrixDynamic<unsigned char>& k, float r, float angle, float curvature)
{
    r = saneRadius(r);
    n = clampVertices(n);
    fillPolygon(k, r, [&](int h) {
        ConvexGeometry g;
        if (!g.build(n, float(h), r, angle, r / (curvature + 0.0001f)))
            return false;
        // The returned sum is dropped because a mask keeps its ones. An element counts if it is
        // inside every edge, or outside one edge but still under that edge's arc.
        walkKernel(k, h, r * r, [&](float x, float y) -> std::optional<unsigned char> {
            float s;
            int outside;
            if (!g.classify(x, y, s, outside) || !(outside == 0 || s <= g.rho))
                return std::nullopt;
            return 1;
        });
        return true;
    });
}

void makeStarPolygonKernel(int n, MatrixDynamic<float>& k, float r, float angle, float depth, float c)
{
    r = saneRadius(r);
    n = clampVertices(n);
    // Must follow the cleaning of r, because the matrix is enlarged by m to hold the glow outside
    // the star.
    const float m = r * c;
    fillPolygon(k, r + m, [&](int h) {
        StarGeometry g;
        if (!g.build(n, float(h), r, angle, depth))
            return false;
        const float z = m * m * 0.5f + 0.0001f;
        // The glow stops this far from the outline. With r = 10 and c = 0.5, m is 5 and glow 2.5.
        // Both formulas give exp(-2) = 0.135 on the outline, so brightness is continuous there,
        // and it drops to exp(-4.5) = 0.011 at the cutoff.
        const float glow = c * m;
        normalise(k, walkKernel(k, h, (r + m) * (r + m), [&](float fx, float fy) -> std::optional<float> {
                      const int w = g.nearestVertex(fx, fy);
                      if (g.inside(w, fx, fy)) {
                          const float delta = g.edgeDistance(w, fx, fy);
                          return delta <= m ? std::exp(-((delta - m) * (delta - m)) / z) : 1.0f;
                      }
                      if (c == 0.0f)
                          return std::nullopt;
                      float e;
                      // Past the line through the vertex perpendicular to a side, the closest
                      // point of the star is the vertex itself; before it, the side is closest.
                      if (g.spoke[w].value(fx, fy) * g.spoke[w].ref >= 0.0f)
                          e = g.perpA[w].value(fx, fy) * g.perpA[w].ref <= 0.0f ? dist({fx, fy}, g.v[w])
                                                                                : g.segA[w].distance(fx, fy);
                      else
                          e = g.perpB[w].value(fx, fy) * g.perpB[w].ref <= 0.0f ? dist({fx, fy}, g.v[w])
                                                                                : g.segB[w].distance(fx, fy);
                      if (e > glow)
                          return std::nullopt;
                      return std::exp(-((e + m) * (e + m)) / z);
                  }));
        return true;
    });
}

void makeRimStarPolygonKernel(int n, MatrixDynamic<float>& k, float r, float angle, float depth, float b)
{
    r = saneRadius(r);
    n = clampVertices(n);
    fillPolygon(k, r, [&](int h) {
        StarGeometry g;
        if (!g.build(n, float(h), r, angle, depth))
            return false;
        const float centre = 1.0f - b;
        // Rim width, taken from the average distance between the centre and the side lines. A
        // one-element blend follows it inward, and outside the star the value fades to 0 over one
        // element.
        const float t = g.meanSegmentDistance * centre;
        normalise(k, walkKernel(k, h, r * r, [&](float fx, float fy) -> std::optional<float> {
                      const int w = g.nearestVertex(fx, fy);
                      const float delta = g.edgeDistance(w, fx, fy);
                      if (!g.inside(w, fx, fy))
                          return delta <= 1.0f ? 1.0f - delta : 0.0f;
                      if (delta <= t)
                          return 1.0f;
                      if (delta * delta <= (t + 1.0f) * (t + 1.0f)) {
                          const float s = (delta * delta - t * t) / ((t + 1.0f) * (t + 1.0f) - t * t);
                          return s * centre + (1.0f - s);
                      }
                      return centre;
                  }));
        return true;
    });
}

void makeBokehKernel(int vertices, MatrixDynamic<float>& k, float r, float creamy, float angle, float curvature)
{
    // Only the soft builders get the enlarged radius, because their falloff runs inward from it: r
    // = 10 with creamy = 0.5 gives f = 15 and, for a disk, a plateau of radius 7.5. Rim builders
    // keep r and take the negated creamy as a positive strength.
    const float f = r * (1.0f + creamy);
    if (vertices < kMinPolygonVertices || vertices > kMaxPolygonVertices) {
        if (creamy > 0.0f)
            makeSoftDiskKernel(k, f, creamy);
        else
            makeRimDiskKernel(k, r, -creamy);
    } else if (curvature >= 0.0f) {
        if (creamy >= 0.0f)
            makeCurvedPolygonKernel(vertices, k, f, angle, curvature, creamy);
        else
            makeRimCurvedPolygonKernel(vertices, k, r, angle, curvature, -creamy);
    } else {
        if (creamy >= 0.0f)
            makeStarPolygonKernel(vertices, k, f, angle, -curvature, creamy);
        else
            makeRimStarPolygonKernel(vertices, k, r, angle, -curvature, -creamy);
    }
}

void prepareKernelSpectrum(const MatrixDynamic<float>& kernel, FftWorkspace& ws)
{
    prepareKernelSpectrum(kernel, ws, ws.kernelBuffer());
}

// The buffer must hold ws.n1 rows of 2 * ws.n2 doubles. The kernelRows table, ip and w belong to
// the workspace, so calls sharing one must not overlap in time, even with separate buffers.
void prepareKernelSpectrum(const MatrixDynamic<float>& kernel, FftWorkspace& ws, double* buffer)
{
    const int n2 = 2 * ws.n2;
    // Centres the kernel in the kernelW by kernelH area. A larger kernel would make the offsets
    // negative and write outside the buffer.
    const int offX = (ws.kernelW - kernel.width()) / 2;
    const int offY = (ws.kernelH - kernel.height()) / 2;
    // Rows past the kernel are padding the transform does not read.
    const int used = std::min(offY + kernel.height(), ws.n1);
    std::fill(buffer, buffer + std::size_t(used) * n2, 0.0);
    for (int r = 0; r < kernel.height(); ++r) {
        double* row = buffer + std::size_t(r + offY) * n2;
        const float* src = kernel.row(r);
        // Samples are stored as complex pairs with the imaginary half left at 0. With kernelW =
        // 101 and a width of 21, offX is 40 and the first sample goes to row[80].
        for (int x = 0; x < kernel.width(); ++x)
            row[2 * (x + offX)] = double(src[x]);
    }
    ws.kernelRows.resize(ws.n1);
    for (int i = 0; i < ws.n1; ++i)
        ws.kernelRows[i] = buffer + std::size_t(i) * n2;
    fft2dPadded(ws.n1, n2, 1, ws.kernelRows.data(), ws.ip.data(), ws.w.data(), used, true);
}

} // namespace Veltrin::Filters
