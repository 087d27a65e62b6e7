// Warping painter paths: lines and cubics are first cut where they cross a
// line on which the warp's slope jumps, then refined in unwarped coordinates
// until their warped pieces stay within half a unit of the warped curve;
// then every element of the rebuilt path is mapped.
#include "document/vector/TextWarp.h"

#include <algorithm>

namespace Veltrin::Document {

namespace {

constexpr float kTau = 0.25f; // squared distance: half a unit
// Refinement ends at pieces of half a unit, well within this many halvings
// for any finite path; the bound only stops non-finite input.
constexpr int kMaxDepth = 48;
// Parameters a line piece and a cubic piece are tested at, evenly spaced;
// between a cubic's a little more of the curve can stray.
constexpr int kTests = 3;
constexpr int kCubicTests = 5;
// Crossings this close to an end are the end itself.
constexpr float kEndParameter = 1e-4f;

float dist2(WarpPt a, WarpPt b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
WarpPt along(WarpPt a, WarpPt b, float f) { return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)}; }

using Cubic = std::array<WarpPt, 4>;

WarpPt cubicAt(const Cubic& c, float s)
{
    const WarpPt a = along(c[0], c[1], s), b = along(c[1], c[2], s), d = along(c[2], c[3], s);
    const WarpPt e = along(a, b, s), f = along(b, d, s);
    return along(e, f, s);
}

void splitHalf(const Cubic& c, Cubic& l, Cubic& r)
{
    const WarpPt a = along(c[0], c[1], 0.5f), b = along(c[1], c[2], 0.5f), d = along(c[2], c[3], 0.5f);
    const WarpPt e = along(a, b, 0.5f), f = along(b, d, 0.5f), m = along(e, f, 0.5f);
    l = {c[0], a, e, m};
    r = {m, f, d, c[3]};
}

// Appends the points after P up to and including Q.
void refineLine(const WarpMapping& warp, WarpPt P, WarpPt Q, int depth, std::vector<WarpPt>& out)
{
    bool split = false;
    if (!(dist2(P, Q) <= kTau) && depth < kMaxDepth) {
        const WarpPt wp = warp(P), wq = warp(Q);
        for (int i = 1; i <= kTests && !split; ++i) {
            const float f = float(i) / (kTests + 1);
            split = dist2(warp(along(P, Q, f)), along(wp, wq, f)) > kTau;
        }
    }
    if (!split) {
        out.push_back(Q);
        return;
    }
    const WarpPt m{(P.x + Q.x) / 2, (P.y + Q.y) / 2};
    refineLine(warp, P, m, depth + 1, out);
    refineLine(warp, m, Q, depth + 1, out);
}

void refineCubic(const WarpMapping& warp, const Cubic& c, int depth, std::vector<Cubic>& out)
{
    bool split = false;
    if (!(dist2(c[0], c[1]) + dist2(c[1], c[2]) + dist2(c[2], c[3]) <= 3 * kTau) && depth < kMaxDepth) {
        const Cubic w{warp(c[0]), warp(c[1]), warp(c[2]), warp(c[3])};
        for (int i = 1; i <= kCubicTests && !split; ++i) {
            const float s = float(i) / (kCubicTests + 1);
            split = dist2(warp(cubicAt(c, s)), cubicAt(w, s)) > kTau;
        }
    }
    if (!split) {
        out.push_back(c);
        return;
    }
    Cubic l, r;
    splitHalf(c, l, r);
    refineCubic(warp, l, depth + 1, out);
    refineCubic(warp, r, depth + 1, out);
}

WarpPt fromElement(const QPainterPath::Element& e) { return {float(e.x), float(e.y)}; }

// Sorted parameters in (0, 1), away from the ends, where f(s) - v changes
// sign for one of the values: f is a coordinate along the element, whose
// control points span lo..hi (values outside are never crossed).
template <class F>
void crossings(const F& f, const std::vector<float>& values, float lo0, float hi0, int samples,
               std::vector<float>& out)
{
    for (float v : values) {
        if (!(v > lo0 && v < hi0))
            continue;
        for (int i = 0; i < samples; ++i) {
            float lo = float(i) / samples, hi = float(i + 1) / samples;
            const float flo = f(lo) - v, fhi = f(hi) - v;
            if (!(flo < 0 && fhi > 0) && !(flo > 0 && fhi < 0))
                continue;
            for (int k = 0; k < 30; ++k) {
                const float m = (lo + hi) / 2;
                ((f(m) - v < 0) == (flo < 0) ? lo : hi) = m;
            }
            const float s = (lo + hi) / 2;
            if (s > kEndParameter && s < 1 - kEndParameter)
                out.push_back(s);
        }
    }
}

// Where the element through the control points crosses the kinks, sorted.
template <class F, std::size_t N>
std::vector<float> crossingsOf(const F& at, const std::array<WarpPt, N>& hull, const WarpKinks& kinks, int samples)
{
    float x0 = hull[0].x, x1 = x0, y0 = hull[0].y, y1 = y0;
    for (const WarpPt& p : hull) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    std::vector<float> s;
    crossings([&](float t) { return at(t).x; }, kinks.xs, x0, x1, samples, s);
    crossings([&](float t) { return at(t).y; }, kinks.ys, y0, y1, samples, s);
    std::sort(s.begin(), s.end());
    return s;
}

void subdivideLine(const WarpMapping& warp, const WarpKinks& kinks, WarpPt a, WarpPt b, std::vector<WarpPt>& out)
{
    // A line crosses each line at most once: one sample finds it.
    const std::array<WarpPt, 2> ends{a, b};
    for (float s : crossingsOf([&](float t) { return along(ends[0], ends[1], t); }, ends, kinks, 1)) {
        const WarpPt m = along(ends[0], ends[1], s);
        refineLine(warp, a, m, 0, out);
        a = m;
    }
    refineLine(warp, a, b, 0, out);
}

// The cubic's part from parameter s on (de Casteljau's right half).
Cubic tailFrom(const Cubic& c, float s)
{
    const WarpPt a = along(c[0], c[1], s), b = along(c[1], c[2], s), d = along(c[2], c[3], s);
    const WarpPt e = along(a, b, s), f = along(b, d, s);
    return {along(e, f, s), f, d, c[3]};
}

// The cubic's part up to parameter s.
Cubic headTo(const Cubic& c, float s)
{
    const WarpPt a = along(c[0], c[1], s), b = along(c[1], c[2], s), d = along(c[2], c[3], s);
    const WarpPt e = along(a, b, s);
    return {c[0], a, e, along(e, along(b, d, s), s)};
}

void subdivideCubic(const WarpMapping& warp, const WarpKinks& kinks, Cubic c, std::vector<Cubic>& out)
{
    // A cubic coordinate turns twice at most: a few samples bracket each
    // crossing of a line.
    float done = 0;
    const Cubic whole = c;
    for (float s : crossingsOf([&](float t) { return cubicAt(whole, t); }, whole, kinks, 8)) {
        // s on the whole cubic is (s - done) / (1 - done) on what is left.
        const float f = (s - done) / (1 - done);
        if (f <= kEndParameter || f >= 1 - kEndParameter)
            continue;
        refineCubic(warp, headTo(c, f), 0, out);
        c = tailFrom(c, f);
        done = s;
    }
    refineCubic(warp, c, 0, out);
}

} // namespace

std::vector<WarpPt> SubdivideLine(const WarpMapping& warp, WarpPt a, WarpPt b)
{
    std::vector<WarpPt> out{a};
    subdivideLine(warp, warp.Kinks(), a, b, out);
    return out;
}

std::vector<Cubic> SubdivideCubic(const WarpMapping& warp, const Cubic& c)
{
    std::vector<Cubic> out;
    subdivideCubic(warp, warp.Kinks(), c, out);
    return out;
}

QPainterPath WarpPath(const QPainterPath& source, const WarpMapping& warp)
{
    QPainterPath result;
    result.setFillRule(source.fillRule());
    const WarpKinks kinks = warp.Kinks();
    std::vector<WarpPt> points;
    std::vector<Cubic> pieces;
    const int n = source.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = source.elementAt(i);
        if (e.isMoveTo()) {
            result.moveTo(float(e.x), float(e.y));
        } else if (e.isLineTo()) {
            points.clear();
            subdivideLine(warp, kinks, fromElement(source.elementAt(i - 1)), fromElement(e), points);
            for (const WarpPt& p : points)
                result.lineTo(p.x, p.y);
        } else if (e.isCurveTo() && i + 2 < n) {
            const Cubic c{fromElement(source.elementAt(i - 1)), fromElement(e), fromElement(source.elementAt(i + 1)),
                          fromElement(source.elementAt(i + 2))};
            pieces.clear();
            subdivideCubic(warp, kinks, c, pieces);
            for (const Cubic& piece : pieces)
                result.cubicTo(piece[1].x, piece[1].y, piece[2].x, piece[2].y, piece[3].x, piece[3].y);
        }
        // Curve data elements belong to the curve element before them.
    }
    for (int j = 0; j < result.elementCount(); ++j) {
        const WarpPt p = warp(fromElement(result.elementAt(j)));
        result.setElementPositionAt(j, p.x, p.y);
    }
    return result;
}

void ApplyTextWarp(QPainterPath& path, const sTextWarp& warp, double left, double top, double right, double bottom)
{
    if (warp.Style < 1 || warp.Style > kWarpStyleCount)
        return;
    QPainterPath result = WarpPath(path, WarpMapping(warp, WarpBox::FromRect(left, top, right, bottom)));
    path.swap(result);
}

} // namespace Veltrin::Document
