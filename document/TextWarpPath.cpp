// Warping painter paths: lines and cubics are refined in unwarped
// coordinates until their warped pieces stay within half a unit of the
// warped curve, then every element of the rebuilt path is mapped.
#include "document/TextWarp.h"

namespace Veltrin::Document {

namespace {

constexpr float kTau = 0.25f; // squared distance: half a unit
// Refinement ends at pieces of half a unit, well within this many halvings
// for any finite path; the bound only stops non-finite input.
constexpr int kMaxDepth = 48;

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
        for (int i = 1; i <= 3 && !split; ++i) {
            const float f = float(i) / 4;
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
        for (float s : {0.25f, 0.5f, 0.75f})
            if (dist2(warp(cubicAt(c, s)), cubicAt(w, s)) > kTau) {
                split = true;
                break;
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

} // namespace

std::vector<WarpPt> SubdivideLine(const WarpMapping& warp, WarpPt a, WarpPt b)
{
    std::vector<WarpPt> out{a};
    refineLine(warp, a, b, 0, out);
    return out;
}

std::vector<Cubic> SubdivideCubic(const WarpMapping& warp, const Cubic& c)
{
    std::vector<Cubic> out;
    refineCubic(warp, c, 0, out);
    return out;
}

QPainterPath WarpPath(const QPainterPath& source, const WarpMapping& warp)
{
    QPainterPath result;
    result.setFillRule(source.fillRule());
    const int n = source.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = source.elementAt(i);
        if (e.isMoveTo()) {
            result.moveTo(float(e.x), float(e.y));
        } else if (e.isLineTo()) {
            const std::vector<WarpPt> pts = SubdivideLine(warp, fromElement(source.elementAt(i - 1)), fromElement(e));
            for (std::size_t j = 1; j < pts.size(); ++j)
                result.lineTo(pts[j].x, pts[j].y);
        } else if (e.isCurveTo() && i + 2 < n) {
            const Cubic c{fromElement(source.elementAt(i - 1)), fromElement(e), fromElement(source.elementAt(i + 1)),
                          fromElement(source.elementAt(i + 2))};
            for (const Cubic& piece : SubdivideCubic(warp, c))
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
