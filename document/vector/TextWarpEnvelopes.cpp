// The fifteen warp envelopes. Each is written for the horizontal
// orientation; the vertical one runs the same formula with the axes
// exchanged, except where a style has its own vertical form.
#include "document/vector/TextWarp.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Veltrin::Document {

namespace {

constexpr float kPi = 3.14159265358979f;

// Per-point quantities of one envelope call (horizontal frame).
struct Frame {
    float k, s; // amount / 100, sign of the bend
    // Inside the box nx and ny run from -1 to 1, u and t from 0 to 1; t is 0 on the top row and 1
    // on the bottom row. W and H are half the box's width and height.
    float x, y, nx, ny, u, t, dx, dy;
    float cx, cy, W, H;

    Frame(int32_t bend, WarpPt p, float cx_, float cy_, float W_, float H_)
        : k(float(bend) / 100.0f), s(bend > 0 ? 1.0f : -1.0f), x(p.x), y(p.y), cx(cx_), cy(cy_), W(W_), H(H_)
    {
        dx = x - cx;
        dy = y - cy;
        nx = dx / W;
        ny = dy / H;
        u = (nx + 1) / 2;
        t = (ny + 1) / 2;
    }
    float g() const { return std::fabs(k) * kPi / 2; }
    // The radius at which an arc of half-angle g spans the box's width: bend 50 gives 45 degrees
    // and about 1.41 W, bend 100 gives 90 degrees and W. Bend 0 would divide by zero, so
    // StyleEnvelope returns before building a Frame for it.
    float R() const { return W / std::sin(g()); }
    // Sagitta of the arc through the corner columns, 0 at the corners.
    float D() const { return R() * (std::cos(g() * nx) - std::cos(g())); }
    float Xa() const { return cx + R() * std::sin(g() * nx); }
};

// Rows become concentric arcs around a centre on the box's vertical axis. For a positive bend the
// bottom row has radius R and keeps its corners, and the top row has R + 2H; a negative bend
// mirrors this and keeps the top corners.
WarpPt arc(const Frame& f)
{
    const float g = f.g(), R = f.R();
    if (f.k > 0) {
        const float r = R + (f.cy + f.H - f.y);
        return {f.cx + r * std::sin(g * f.nx), f.cy + f.H + R * std::cos(g) - r * std::cos(g * f.nx)};
    }
    const float r = R + (f.y - f.cy + f.H);
    return {f.cx + r * std::sin(g * f.nx), f.cy - f.H - R * std::cos(g) + r * std::cos(g * f.nx)};
}

WarpPt shellUpper(const Frame& f)
{
    // 1 on the top row, 0 on the bottom row. The clamp matters for points outside the box, since
    // pow of a negative base with a fractional exponent is NaN.
    const float w = std::clamp(1 - f.t, 0.0f, 1.0f);
    if (f.k > 0) {
        const float w2 = (1 - f.k) * w + f.k * std::pow(w, 1.25f);
        const float q = std::pow(w2, 0.25f);
        // beta is 0 at q = 0 and q = 1 and peaks at 1 for q = 1/3 (6.75 * 1/3 * 4/9). The arc thus
        // flattens to a straight line at w2 = 1/81, while the top row keeps the full angle.
        const float beta = 6.75f * q * (1 - q) * (1 - q);
        const float ge = beta < 0 ? f.g() : f.g() * (1 - std::min(1.0f, beta));
        WarpPt A{f.x, f.cy - f.H}; // the limit of a straight top row
        if (ge > 0) {
            // The arc point written so that small angles lose nothing to
            // cancellation: R (cos ge - cos(ge nx)) and R sin(ge nx) with
            // R = W / sin ge, plus the 2H of the outer circle.
            const float sg = std::sin(ge);
            const float a = ge * (1 + f.nx) / 2, b = ge * (1 - f.nx) / 2;
            const float sag = -2 * f.W * std::sin(a) * std::sin(b) / sg;
            A.x = f.cx + f.W * std::sin(ge * f.nx) / sg + 2 * f.H * std::sin(ge * f.nx);
            A.y = f.cy + f.H - 2 * f.H * std::cos(ge * f.nx) + sag;
        }
        return {(1 - w2) * f.x + w2 * A.x, (1 - w2) * (f.cy + f.H) + w2 * A.y};
    }
    const WarpPt A{f.Xa(), f.cy - f.H + f.D()};
    const float ak = std::fabs(f.k);
    const float w3 = (1 - ak) * w + ak * w * w * w;
    const float d = std::pow(1 - w, 0.625f);
    // This sideways push away from the centre is 0 on the top row (d = 0), on the bottom row (d =
    // 1) and in the centre column, so the sign change of sigma leaves no jump.
    const float e = 2 * d * (1 - d) * (1 - d);
    const float sigma = f.x >= f.cx ? 1.0f : -1.0f;
    return {f.x + w3 * (A.x - f.x) + sigma * f.H * std::fabs(f.k * f.nx) * e, f.y + w3 * (A.y - (f.cy - f.H))};
}

// invertEdges: the vertical form's own edge table.
WarpPt wave(const Frame& f, int32_t bend, bool invertEdges)
{
    float a = f.t;
    if (bend < 0)
        a = 1 - a;
    if (f.x > f.cx)
        a = 1 - a;
    // Together with the flips of a, this gives the top row the 0.025 for either sign of the bend
    // and on both sides; invertEdges moves it to the bottom row. At x == cx the sine of nx is 0,
    // so the choice has no effect there.
    bool first = (bend >= 0) == (f.x < f.cx);
    if (invertEdges)
        first = !first;
    const float e0 = first ? 0.025f : 0.0f, e1 = first ? 0.0f : 0.025f;
    // Climbs to 1 at a = 0.334 and falls after it; both pieces give 1 there, so neighbouring rows
    // meet without a step.
    const float w = a <= 0.334f ? e0 + (1 - e0) * a / 0.334f : e1 + (1 - e1) * (1 - a) / 0.666f;
    return {f.x, f.y - 0.475f * f.k * f.H * std::sin(kPi * f.nx) * std::sin(kPi / 2 * w)};
}

// The horizontal formulas; verticalWave picks Wave's vertical edge table.
WarpPt horizontalEnvelope(int style, int32_t bend, WarpPt p, float cx, float cy, float W, float H, bool verticalWave)
{
    const Frame f(bend, p, cx, cy, W, H);
    switch (style) {
    case Arc: return arc(f);
    case Arc_Lower: return {(1 - f.t) * f.x + f.t * f.Xa(), f.y + f.s * f.t * f.D()};
    case Arc_Upper: return {f.t * f.x + (1 - f.t) * f.Xa(), f.y - f.s * (1 - f.t) * f.D()};
    case Arch: return {f.Xa(), f.y - f.s * f.D()};
    case Bulge: return {f.Xa(), f.y + f.s * f.ny * f.D()};
    case Shell_Lower: {
        const Frame m(bend, {p.x, 2 * cy - p.y}, cx, cy, W, H);
        const WarpPt r = shellUpper(m);
        return {r.x, 2 * cy - r.y};
    }
    case Shell_Upper: return shellUpper(f);
    case Flag: return {f.x, f.y + 1.2f * f.k * f.H * std::sin(kPi * f.nx)};
    case Wave: return wave(f, bend, verticalWave);
    case Fish: return {f.x, f.y - 1.15f * f.k * f.H * std::sin(kPi * f.nx) * f.ny};
    // The right edge stays and the left edge moves by 4kH: at bend 50 that is 2H, the box's full
    // height.
    case Rise: return {f.x, f.y + f.k * f.H * (2 * (1 - f.nx) - 0.5f * std::sin(kPi * f.nx))};
    case Fisheye: {
        const float ax = 1 - 0.975f * std::fabs(f.nx), ay = 1 - 0.975f * std::fabs(f.ny);
        return {f.x + f.k * f.dx * ax * std::sin(kPi / 2 * ay), f.y + f.k * f.dy * ay * std::sin(kPi / 2 * ax)};
    }
    case Inflate:
        return {f.x + 0.5f * f.k * f.dx * std::sin(kPi * f.t), f.y + 0.5f * f.k * f.dy * std::sin(kPi * f.u)};
    case Squeeze:
        return {f.x - 0.5f * f.k * f.dx * std::sin(kPi * f.t), f.y + 0.5f * f.k * f.dy * std::sin(kPi * f.u)};
    case Twist: {
        // At bend 100 the angle is 45 degrees in the centre; it drops to 0 on the box's edges, so
        // the outline stays put.
        const float th = (kPi / 4) * f.k * (1 - std::fabs(f.nx)) * (1 - std::fabs(f.ny));
        return {f.cx + f.dx * std::cos(th) - f.dy * std::sin(th), f.cy + f.dx * std::sin(th) + f.dy * std::cos(th)};
    }
    default: return p;
    }
}

} // namespace

const char* WarpStyleName(int style)
{
    static const char* const names[] = {"Arc",         "Arc_Lower",   "Arc_Upper", "Arch",    "Bulge",
                                        "Shell_Lower", "Shell_Upper", "Flag",      "Wave",    "Fish",
                                        "Rise",        "Fisheye",     "Inflate",   "Squeeze", "Twist"};
    return style >= 1 && style <= kWarpStyleCount ? names[style - 1] : "";
}

WarpBox WarpBox::FromRect(double left, double top, double right, double bottom)
{
    WarpBox b;
    b.W = float((right - left) / 2);
    b.H = float((bottom - top) / 2);
    b.cx = float(left) + b.W;
    b.cy = float(top) + b.H;
    return b;
}

WarpPt StyleEnvelope(int style, bool horizontal, int32_t bend, WarpPt p, const WarpBox& b)
{
    if (bend == 0 || style < 1 || style > kWarpStyleCount)
        return p;
    if (horizontal)
        return horizontalEnvelope(style, bend, p, b.cx, b.cy, b.W, b.H, false);
    switch (style) {
    case Flag: {
        const float k = float(bend) / 100.0f;
        return {p.x + 1.15f * k * b.W * std::sin(kPi * (p.y - b.cy) / b.H), p.y};
    }
    case Fisheye:
    case Inflate:
    // Exchanging the axes would reverse the sense of the rotation, so Twist must not take the
    // transposed path.
    case Twist: return horizontalEnvelope(style, bend, p, b.cx, b.cy, b.W, b.H, false);
    case Squeeze: return horizontalEnvelope(style, -bend, p, b.cx, b.cy, b.W, b.H, false);
    default: {
        // Transposed: the same formula with x and y exchanged.
        const WarpPt r = horizontalEnvelope(style, bend, {p.y, p.x}, b.cy, b.cx, b.H, b.W, true);
        return {r.y, r.x};
    }
    }
}

} // namespace Veltrin::Document
