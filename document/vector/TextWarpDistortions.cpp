// The two warp distortions as operators over a point mapping, and the
// complete mapping of a warp: envelope, then vertical, then horizontal
// distortion.
#include "document/vector/TextWarp.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::Document {

namespace {

WarpPt operator+(WarpPt a, WarpPt b) { return {a.x + b.x, a.y + b.y}; }
WarpPt operator-(WarpPt a, WarpPt b) { return {a.x - b.x, a.y - b.y}; }
WarpPt operator*(float f, WarpPt a) { return {f * a.x, f * a.y}; }
WarpPt mid(WarpPt a, WarpPt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
WarpPt lerp(WarpPt a, WarpPt b, float f) { return {a.x * (1 - f) + b.x * f, a.y * (1 - f) + b.y * f}; }

// A fraction pushed toward 1 (k > 0) or 0 (k < 0), a quarter of the curve at most.
float remap(float a, float k)
{
    // Blends a with a curve that has the same ends, so 0 and 1 stay fixed and the order of
    // fractions is kept. For a = 0.5, k = 1 gives 0.75 * 0.5 + 0.25 * 0.75 = 0.5625, and k = -1
    // gives 0.4375.
    const float e = std::fabs(k) / 4;
    const float q = k >= 0 ? std::clamp(2 * a - a * a, 0.0f, 1.0f) : a * a;
    return (1 - e) * a + e * q;
}

// Grows linearly across the box: k = 0.5 gives 0.5 at n = -1, 1 at the centre and 1.5 at n = 1,
// and stays at those ends outside. With k in -1..1 it is never negative, so nothing is mirrored.
float scaleFactor(float k, float n) { return 1 + k * std::clamp(n, -1.0f, 1.0f); }

// A point in box units: nx and ny run from -1 to 1, u and t from 0 to 1. In a box from 0 to 200, x
// = 150 has nx 0.5 and u 0.75. Values beyond the box are not clamped here, and W and H must not be
// zero because they divide.
struct Coords {
    float nx, ny, u, t;
    Coords(WarpPt p, const WarpBox& b)
    {
        nx = (p.x - b.cx) / b.W;
        ny = (p.y - b.cy) / b.H;
        u = (nx + 1) / 2;
        t = (ny + 1) / 2;
    }
};

// Each operator takes the mapping F it wraps and an amount k; a zero
// amount is F itself.
template <class F>
WarpPt columnRemap(const F& f, float k, WarpPt p, const WarpBox& b)
{
    if (k == 0)
        return f(p);
    const Coords c(p, b);
    const float a = std::clamp(c.u, 0.0f, 1.0f);
    const float xs = (b.cx - b.W) + 2 * b.W * remap(a, k);
    // M is the middle of p's own mapped column and QM that of the pushed column. The point's
    // offset from QM is scaled and attached to M, so each column is stretched about its middle. If
    // f changes nothing, k = 0.5 takes y = 80 on the right edge of a box 0 to 100 high to 50 + 1.5
    // * 30 = 95, with x unchanged.
    const WarpPt M = mid(f({p.x, b.cy - b.H}), f({p.x, b.cy + b.H}));
    const WarpPt QM = mid(f({xs, b.cy - b.H}), f({xs, b.cy + b.H}));
    return M + scaleFactor(k, c.nx) * (f({xs, p.y}) - QM);
}

// The counterpart of columnRemap for rows: each row is stretched about the middle of its mapped
// left and right ends, by 1 - k at the top of the box and 1 + k at the bottom.
template <class F>
WarpPt rowRemap(const F& f, float k, WarpPt p, const WarpBox& b)
{
    if (k == 0)
        return f(p);
    const Coords c(p, b);
    const float a = std::clamp(c.t, -1.0f, 1.0f);
    const float ys = (b.cy - b.H) + 2 * b.H * remap(a, k);
    const WarpPt M = mid(f({b.cx - b.W, p.y}), f({b.cx + b.W, p.y}));
    const WarpPt QM = mid(f({b.cx - b.W, ys}), f({b.cx + b.W, ys}));
    return M + scaleFactor(k, c.ny) * (f({p.x, ys}) - QM);
}

// Scales the mapped top edge by 1 - k and the bottom edge by 1 + k, each about the midpoint of its
// two corners, and blends the correction in between.
template <class F>
WarpPt rowKeystone(const F& f, float k, WarpPt p, const WarpBox& b)
{
    if (k == 0)
        return f(p);
    const Coords c(p, b);
    const float a = std::clamp(c.u, -1.0f, 1.0f), bb = std::clamp(c.t, -1.0f, 1.0f);
    const WarpPt TL = f({b.cx - b.W, b.cy - b.H}), TR = f({b.cx + b.W, b.cy - b.H});
    const WarpPt BL = f({b.cx - b.W, b.cy + b.H}), BR = f({b.cx + b.W, b.cy + b.H});
    const WarpPt Etop = lerp(TL, TR, a), Ebot = lerp(BL, BR, a);
    const float xa = b.cx - b.W + 2 * b.W * a;
    const WarpPt Qtop = f({xa, b.cy - b.H}), Qbot = f({xa, b.cy + b.H});
    // Etop and Ebot lie on the straight chords between the mapped corners, Qtop and Qbot on the
    // bent edges. On the top edge the terms add up to midpoint - Qtop, so k = 1 shrinks that edge
    // to a point; on the bottom edge they give Qbot - midpoint, which doubles it. The edge terms
    // are what make the bow shrink or grow along with the width.
    const WarpPt corr =
        (a - 0.5f) * (bb * (BR - BL) + (1 - bb) * (TL - TR)) + (1 - bb) * (Etop - Qtop) + bb * (Qbot - Ebot);
    return f(p) + k * corr;
}

// rowKeystone turned by a quarter: the left edge scales by 1 - k and the right edge by 1 + k about
// the midpoints of their corners.
template <class F>
WarpPt columnKeystone(const F& f, float k, WarpPt p, const WarpBox& b)
{
    if (k == 0)
        return f(p);
    const Coords c(p, b);
    const float a = std::clamp(c.u, 0.0f, 1.0f), bb = std::clamp(c.t, 0.0f, 1.0f);
    const WarpPt TL = f({b.cx - b.W, b.cy - b.H}), TR = f({b.cx + b.W, b.cy - b.H});
    const WarpPt BL = f({b.cx - b.W, b.cy + b.H}), BR = f({b.cx + b.W, b.cy + b.H});
    const WarpPt Eleft = lerp(TL, BL, bb), Eright = lerp(TR, BR, bb);
    const float yb = b.cy - b.H + 2 * b.H * bb;
    const WarpPt Qleft = f({b.cx - b.W, yb}), Qright = f({b.cx + b.W, yb});
    const WarpPt corr =
        (bb - 0.5f) * (a * (BR - TR) + (1 - a) * (TL - BL)) + (1 - a) * (Eleft - Qleft) + a * (Qright - Eright);
    return f(p) + k * corr;
}

// The shells' version works on p's own row instead of the box edges. The first term widens the row
// by k * ny, and the second moves p toward the row's chord for sign 1, or away from it for sign
// -1, when k is positive. At k = 1 and sign 1 the row's bow vanishes.
template <class F>
WarpPt shellRowKeystone(const F& f, float k, float sign, WarpPt p, const WarpBox& b)
{
    if (k == 0)
        return f(p);
    const Coords c(p, b);
    const WarpPt Lf = f({b.cx - b.W, p.y}), Rt = f({b.cx + b.W, p.y}), P = f(p);
    const float a = std::clamp(c.u, 0.0f, 1.0f);
    const WarpPt corr = (c.ny * std::clamp(c.nx, -1.0f, 1.0f) / 2) * (Rt - Lf) + sign * (lerp(Lf, Rt, a) - P);
    return P + k * corr;
}

int32_t clampAmount(int32_t v) { return std::clamp(v, -100, 100); }

// The fraction that remap carries to r (remap rises on 0..1).
float unremap(float r, float k)
{
    // Bisection, valid because remap rises steadily: unremap(0.5625, 1) gives back 0.5. Forty
    // halvings go beyond float precision, and an r outside 0..1 ends at the nearer end.
    float lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
        const float m = (lo + hi) / 2;
        (remap(m, k) < r ? lo : hi) = m;
    }
    return (lo + hi) / 2;
}

} // namespace

// Clamping here gives kH_ and kV_ the range -1..1 that the operators count on to keep their scale
// factors between 0 and 2.
WarpMapping::WarpMapping(const sTextWarp& w, const WarpBox& box)
    : style_(w.Style), horizontal_(w.Vertical == 0), bend_(clampAmount(w.Bend)),
      kH_(float(clampAmount(w.HDistortion)) / 100.0f), kV_(float(clampAmount(w.VDistortion)) / 100.0f), box_(box)
{}

// Builds the mapping from the inside out: the envelope E, the vertical distortion around it, the
// horizontal one outermost. The outer operator probes the inner mapping at several points, so it
// measures the shape as already distorted, and swapping the two would change the result.
WarpPt WarpMapping::operator()(WarpPt p) const
{
    if (!Valid())
        return p;
    const WarpBox& b = box_;
    const auto E = [this](WarpPt q) { return StyleEnvelope(style_, horizontal_, bend_, q, box_); };
    if (horizontal_) {
        if (style_ == Shell_Lower || style_ == Shell_Upper) {
            const float sign = style_ == Shell_Lower ? -1.0f : 1.0f;
            const auto inner = [&](WarpPt q) { return shellRowKeystone(E, kV_, sign, q, b); };
            return columnRemap(inner, kH_, p, b);
        }
        const auto inner = [&](WarpPt q) { return rowKeystone(E, kV_, q, b); };
        return columnRemap(inner, kH_, p, b);
    }
    const auto inner = [&](WarpPt q) { return rowRemap(E, kV_, q, b); };
    // These styles take the column remap when bending along the height. The list must agree with
    // columnRemapped in Kinks, or the lines moved by the remap would be missing there.
    switch (style_) {
    case Shell_Lower:
    case Shell_Upper:
    case Wave:
    case Fisheye:
    case Squeeze:
    case Twist: return columnRemap(inner, kH_, p, b);
    default: return columnKeystone(inner, kH_, p, b);
    }
}

WarpKinks WarpMapping::Kinks() const
{
    WarpKinks k;
    if (!Valid())
        return k;
    const WarpBox& b = box_;
    const float left = b.cx - b.W, top = b.cy - b.H;
    // With bend 0 the envelope returns its point unchanged, so it adds no kinks of its own.
    if (bend_ != 0) {
        // The envelopes' own: |nx| and |ny| (Twist, Fisheye), Wave's sides
        // and the row (column) where its edge table changes piece.
        const float steps[2] = {0.334f, 1 - 0.334f};
        if (style_ == Twist || style_ == Fisheye) {
            k.xs.push_back(b.cx);
            k.ys.push_back(b.cy);
        } else if (style_ == Wave && horizontal_) {
            // The sides meet at the centre column, and the edge table changes piece at 0.334 and
            // 0.666 of the height: rows 33.4 and 66.6 in a box from 0 to 100.
            k.xs.push_back(b.cx);
            for (float f : steps)
                k.ys.push_back(top + 2 * b.H * f);
        } else if (style_ == Wave) {
            k.ys.push_back(b.cy);
            for (float f : steps)
                k.xs.push_back(left + 2 * b.W * f);
        }
    }
    // A remap also evaluates the envelope at the pushed column (row).
    const bool columnRemapped = horizontal_ || style_ == Shell_Lower || style_ == Shell_Upper || style_ == Wave ||
                                style_ == Fisheye || style_ == Squeeze || style_ == Twist;
    // Adds the column that the remap pushes onto each kink and keeps the kink itself, since
    // columnRemap evaluates both p's column and the pushed one. For a kink at the centre and kH_ =
    // 1 the fraction is about 0.438, so x = 87.7 joins 100 in a box 200 wide. The count n is fixed
    // beforehand because the loop extends the list it reads.
    if (kH_ != 0 && columnRemapped)
        for (std::size_t i = 0, n = k.xs.size(); i < n; ++i)
            k.xs.push_back(left + 2 * b.W * unremap((k.xs[i] - left) / (2 * b.W), kH_));
    // Rows are remapped only when bending along the height; rowKeystone and shellRowKeystone
    // evaluate the envelope at p's own row or at the edges.
    if (kV_ != 0 && !horizontal_)
        for (std::size_t i = 0, n = k.ys.size(); i < n; ++i)
            k.ys.push_back(top + 2 * b.H * unremap((k.ys[i] - top) / (2 * b.H), kV_));
    // The edges come after the loops because remap leaves 0 and 1 in place, so they need no moved
    // partner. The lists are not sorted.
    k.xs.insert(k.xs.end(), {left, left + 2 * b.W});
    k.ys.insert(k.ys.end(), {top, top + 2 * b.H});
    return k;
}

// Sets up a mapping for a single point; code that maps many points can keep one WarpMapping and
// call that.
WarpPt WarpPoint(const sTextWarp& warp, const WarpBox& box, WarpPt p) { return WarpMapping(warp, box)(p); }

} // namespace Veltrin::Document
