/*
 * Converts between double grids and typed channels, generates test images, and computes the
 * expected result of a resampling call one destination pixel at a time. The Reference constructor
 * derives a block size from the matrix and averages the source into reduced grids; pixel() then
 * maps a destination centre into the source, gathers weighted taps from those grids and applies
 * edge coverage, alpha and background. Nearest reads the unreduced source instead. The source is
 * held by reference and must outlive the Reference, while the call is copied.
 */
#include "ResampleReference.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace ResampleTest {

// Two sine waves of amplitude 0.25 around 0.5 keep f within 0 to 1. The sharp rectangle is a
// checkerboard of lo and hi; its position is drawn even when it is not wanted, so the generator
// advances equally either way.
Grid smoothGrid(int w, int h, ChannelType type, std::mt19937& rng, double lo, double hi, bool sharpEdge)
{
    std::uniform_real_distribution<double> freq(-0.3, 0.3), phase(0, 6.283);
    const double a1 = freq(rng), b1 = freq(rng), p1 = phase(rng), a2 = freq(rng), b2 = freq(rng), p2 = phase(rng);
    const double m = typeMax(type);
    Grid g(w, h);
    std::uniform_int_distribution<int> pick(0, std::max(0, std::min(w, h) - 1));
    const int ex0 = pick(rng), ey0 = pick(rng), ex1 = ex0 + std::max(1, w / 3), ey1 = ey0 + std::max(1, h / 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double f = 0.5 + 0.25 * std::sin(a1 * x + b1 * y + p1) + 0.25 * std::sin(a2 * x + b2 * y + p2);
            if (sharpEdge && x >= ex0 && x < ex1 && y >= ey0 && y < ey1)
                f = (x + y) % 2 ? 1.0 : 0.0;
            double v = (lo + (hi - lo) * f) * m;
            // Samples are stored as the type can hold them, so the casts in toChannel lose nothing
            // while lo and hi stay within 0 to 1.
            g.at(x, y) = type == kTypeFloat ? double(float(v)) : std::round(v);
        }
    }
    return g;
}

DataChannel toChannel(const Grid& g, ChannelType type)
{
    DataChannel c(ISize{g.w, g.h}, type);
    const std::size_t n = g.v.size();
    if (type == kTypeU8) {
        std::vector<uint8_t> b(n);
        for (std::size_t i = 0; i < n; ++i)
            b[i] = uint8_t(g.v[i]);
        setData(c, c.rect(), b.data(), unsigned(g.w));
    } else if (type == kTypeU16) {
        std::vector<uint16_t> b(n);
        for (std::size_t i = 0; i < n; ++i)
            b[i] = uint16_t(g.v[i]);
        setData(c, c.rect(), b.data(), unsigned(g.w * 2));
    } else {
        std::vector<float> b(n);
        for (std::size_t i = 0; i < n; ++i)
            b[i] = float(g.v[i]);
        setData(c, c.rect(), b.data(), unsigned(g.w * 4));
    }
    return c;
}

Grid fromChannel(const DataChannel& c, const IRect& r)
{
    // The grid's (0, 0) is the top left corner of r, not of the channel.
    Grid g(r.width(), r.height());
    const std::size_t n = g.v.size();
    const int es = c.elementSize();
    std::vector<uint8_t> raw(n * std::size_t(es));
    getData(c, r, raw.data(), unsigned(r.width() * es));
    for (std::size_t i = 0; i < n; ++i) {
        if (c.type() == kTypeU8) {
            g.v[i] = raw[i];
        } else if (c.type() == kTypeU16) {
            uint16_t v;
            std::memcpy(&v, raw.data() + 2 * i, 2);
            g.v[i] = v;
        } else {
            float v;
            std::memcpy(&v, raw.data() + 4 * i, 4);
            g.v[i] = v;
        }
    }
    return g;
}

Grid fromChannel(const DataChannel& c) { return fromChannel(c, c.rect()); }

namespace {

constexpr double kEps = double(1e-6f);

struct P2 {
    double x, y;
};

P2 mapPoint(const Matrix3x3& m, double x, double y)
{
    const double X = m.m11 * x + m.m21 * y + m.m31, Y = m.m12 * x + m.m22 * y + m.m32;
    // Perspective terms this small are dropped altogether. With m13 and m23 zero but m33 = 2 the
    // test fails, and X and Y are halved. A zero divisor gives an infinity or a NaN, which pixel()
    // turns into an untouched pixel.
    const bool affine = std::fabs(m.m13) <= kEps && std::fabs(m.m23) <= kEps && std::fabs(m.m33 - 1) <= kEps;
    if (affine)
        return {X, Y};
    const double W = m.m13 * x + m.m23 * y + m.m33;
    return {X / W, Y / W};
}

Matrix3x3 inverse(const Matrix3x3& m)
{
    // The inverse is the adjugate over the determinant, so d must not be zero.
    const double d = m.m11 * (m.m22 * m.m33 - m.m23 * m.m32) - m.m12 * (m.m21 * m.m33 - m.m23 * m.m31) +
                     m.m13 * (m.m21 * m.m32 - m.m22 * m.m31);
    Matrix3x3 r;
    r.m11 = (m.m22 * m.m33 - m.m23 * m.m32) / d;
    r.m12 = (m.m13 * m.m32 - m.m12 * m.m33) / d;
    r.m13 = (m.m12 * m.m23 - m.m13 * m.m22) / d;
    r.m21 = (m.m23 * m.m31 - m.m21 * m.m33) / d;
    r.m22 = (m.m11 * m.m33 - m.m13 * m.m31) / d;
    r.m23 = (m.m13 * m.m21 - m.m11 * m.m23) / d;
    r.m31 = (m.m21 * m.m32 - m.m22 * m.m31) / d;
    r.m32 = (m.m12 * m.m31 - m.m11 * m.m32) / d;
    r.m33 = (m.m11 * m.m22 - m.m12 * m.m21) / d;
    return r;
}

double roundAway(double v) { return v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5); }

// Cubic convolution kernel with parameter -0.75: 1 at distance 0, and 0 at 1, 2 and beyond.
// Halfway between samples the four weights are -0.09375, 0.59375, 0.59375 and -0.09375, which sum
// to 1; the negative ones let results overshoot the source range.
double keys(double t)
{
    t = std::fabs(t);
    if (t <= 1)
        return 1.25 * t * t * t - 2.25 * t * t + 1;
    if (t < 2)
        return -0.75 * t * t * t + 3.75 * t * t - 6 * t + 3;
    return 0;
}

double coverage(double centre, double extent, int size)
{
    // The result is the share of a footprint of this extent that lies inside 0..size. With centre
    // 0.25 and extent 1, lo is -0.25 and the result 0.75. Only one side is counted, the high one
    // first, even if the footprint passes both.
    const double lo = float(centre - extent / 2), hi = float(centre + extent / 2);
    double over = 0;
    if (hi > size)
        over = (hi - size) / extent;
    else if (lo < 0)
        over = -lo / extent;
    return std::clamp(1 - over, 0.0, 1.0);
}

} // namespace

Reference::Reference(const RefSource& src, const RefCall& call) : s_(src), call_(call)
{
    W_ = src.channels.empty() ? src.alpha->w : src.channels[0].w;
    H_ = src.channels.empty() ? src.alpha->h : src.channels[0].h;
    const Matrix3x3& m = call.m;
    projective_ = !(std::fabs(m.m13) <= kEps && std::fabs(m.m23) <= kEps);
    if (call.kind != 0 && !projective_) {
        // The inverse shows how long one source pixel is in the destination, and the reciprocal is
        // the shrink factor. With m11 = 3.7 that length is 0.27, so ux_ is 3.7 and blocks are 3
        // wide; enlarging gives 1. A length near zero falls back to 1 rather than a huge factor.
        // Nearest and projective calls keep blocks of 1.
        const Matrix3x3 inv = inverse(m);
        const P2 o = mapPoint(inv, 0, 0), ex = mapPoint(inv, 1, 0), ey = mapPoint(inv, 0, 1);
        const double sx = std::hypot(ex.x - o.x, ex.y - o.y), sy = std::hypot(ey.x - o.x, ey.y - o.y);
        ux_ = std::fabs(sx) <= kEps ? 1 : 1 / sx;
        uy_ = std::fabs(sy) <= kEps ? 1 : 1 / sy;
        kx_ = std::max(1, int(std::trunc(std::fabs(ux_))));
        ky_ = std::max(1, int(std::trunc(std::fabs(uy_))));
    }
    // Rounded up, so a partial block at the far edge still counts: width 10 with kx_ 3 gives 4
    // blocks, the last one column wide and averaged over that column only.
    Wr_ = (W_ + kx_ - 1) / kx_;
    Hr_ = (H_ + ky_ - 1) / ky_;
    const double amax = typeMax(src.type);
    const bool integer = src.type != kTypeFloat;
    const bool weighted = call.family == Family::Plane && src.alpha;
    auto blocks = [&](auto&& f) {
        for (int j = 0; j < Hr_; ++j)
            for (int i = 0; i < Wr_; ++i)
                f(i, j, i * kx_, j * ky_, std::min(W_, (i + 1) * kx_), std::min(H_, (j + 1) * ky_));
    };
    for (const Grid& g : src.channels) {
        Grid r(Wr_, Hr_);
        blocks([&](int i, int j, int x0, int y0, int x1, int y1) {
            double v;
            if (weighted) {
                // Alpha-weighted means are single-precision sums (each column
                // down its rows, then the columns left to right), rounded half
                // away from zero for integers: modelled as such, since a sum
                // near a half rounds either way.
                float s = 0, wsum = 0;
                for (int x = x0; x < x1; ++x) {
                    float cs = 0, cw = 0;
                    for (int y = y0; y < y1; ++y) {
                        const float a = float(src.alpha->at(x, y)) / float(amax);
                        cs += float(g.at(x, y)) * a;
                        cw += a;
                    }
                    s = x == x0 ? cs : s + cs;
                    wsum = x == x0 ? cw : wsum + cw;
                }
                // Weighting keeps hidden colour out: 100 at full alpha beside 200 at alpha 0
                // averages to 100, not 150. A fully transparent block has wsum 0 and keeps its
                // zero sum instead of dividing. The smallest nonzero 16-bit alpha, 1/65535, is
                // still above the limit.
                v = wsum >= 1e-5f ? s / wsum : s;
                if (integer)
                    v = std::clamp(roundAway(v), 0.0, amax);
            } else {
                double sum = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        sum += g.at(x, y);
                v = sum / ((x1 - x0) * (y1 - y0));
                // Plain integer means round down, as alpha means do below, unlike the weighted
                // ones above: 10 and 11 give 10.
                if (integer)
                    v = std::floor(v);
            }
            r.at(i, j) = v;
        });
        reducedColour_.push_back(std::move(r));
    }
    if (src.alpha) {
        reducedAlpha_ = Grid(Wr_, Hr_);
        blocks([&](int i, int j, int x0, int y0, int x1, int y1) {
            double s = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    s += src.alpha->at(x, y);
            const double v = s / ((x1 - x0) * (y1 - y0));
            reducedAlpha_.at(i, j) = integer ? std::floor(v) : v;
        });
    }
}

double Reference::reduced(int c, int i, int j) const
{
    return c < 0 ? reducedAlpha_.at(i, j) : reducedColour_[std::size_t(c)].at(i, j);
}

RefPixel Reference::pixel(int x, int y) const
{
    const int n = int(s_.channels.size());
    const double amax = typeMax(s_.type);
    const bool integer = s_.type != kTypeFloat;
    const bool plane = call_.family == Family::Plane;
    RefPixel px;
    px.colour.assign(std::size_t(n), 0.0);
    auto store = [&](double v, bool clampFloat) {
        if (integer)
            return std::clamp(roundAway(v), 0.0, amax);
        return clampFloat ? std::clamp(v, 0.0, 1.0) : v;
    };
    const P2 q = mapPoint(call_.m, x + 0.5, y + 0.5);
    if (!std::isfinite(q.x) || !std::isfinite(q.y))
        return px;

    if (call_.kind == 0) {
        // The range test is made on doubles because a far point may not fit an int. At q.x = 0 the
        // index rounds away to -1 and is outside, while q.x = 1 gives column 1.
        const double ix = roundAway(q.x - 0.5), iy = roundAway(q.y - 0.5);
        if (ix < 0 || iy < 0 || ix >= W_ || iy >= H_)
            return px;
        const int i = int(ix), j = int(iy);
        const double a = plane && s_.alpha ? s_.alpha->at(i, j) : amax;
        if (a == 0)
            return px;
        px.touched = true;
        px.alpha = a;
        for (int c = 0; c < n; ++c) {
            const double s = s_.channels[std::size_t(c)].at(i, j);
            // With a destination Alpha the colour is copied unblended. Otherwise integers blend
            // rounding down: background 200, source 100 and alpha 128 give 38200 / 255 = 149.8,
            // stored as 149.
            if (!plane || call_.destAlpha || a == amax)
                px.colour[std::size_t(c)] = s;
            else if (integer)
                px.colour[std::size_t(c)] =
                    std::floor((call_.background[std::size_t(c)] * (amax - a) + s * a) / amax);
            else
                px.colour[std::size_t(c)] = call_.background[std::size_t(c)] * (1 - a) + s * a;
        }
        return px;
    }

    const bool cubic = call_.kind == 2;
    if (q.x < -kx_ || q.x > W_ + kx_ || q.y < -ky_ || q.y > H_ + ky_)
        return px;
    // Whole values of u fall on the centre of a block's first source pixel, not on the block's
    // middle: with kx_ 3, q.x = 5 gives 1.5, halfway between blocks 1 and 2.
    const double u = (q.x - 0.5) / kx_, v = (q.y - 0.5) / ky_;
    const double fi = std::floor(u), fj = std::floor(v);
    if (fi < -1 || fi > Wr_ || fj < -1 || fj > Hr_)
        return px;
    const int i0 = int(fi), j0 = int(fj);
    const double fu = u - fi, fv = v - fj;
    // True exactly when some tap falls outside the reduced grid and gets clamped: cubic taps span
    // i0 - 1 to i0 + 2, bilinear ones i0 to i0 + 1. Elsewhere coverage stays 1.
    const bool border = cubic ? (i0 <= 0 || j0 <= 0 || i0 >= Wr_ - 2 || j0 >= Hr_ - 2)
                              : (i0 < 0 || j0 < 0 || i0 >= Wr_ - 1 || j0 >= Hr_ - 1);
    const int taps = cubic ? 4 : 2, first = cubic ? -1 : 0;
    const bool weighted = plane && s_.alpha;
    std::vector<double> acc(std::size_t(n), 0.0);
    double A = 0, plainSum = 0;
    for (int b = 0; b < taps; ++b) {
        for (int a = 0; a < taps; ++a) {
            const double wx = cubic ? keys(fu - (first + a)) : (a == 0 ? 1 - fu : fu);
            const double wy = cubic ? keys(fv - (first + b)) : (b == 0 ? 1 - fv : fv);
            const int ti = std::clamp(i0 + first + a, 0, Wr_ - 1), tj = std::clamp(j0 + first + b, 0, Hr_ - 1);
            double w = wx * wy;
            plainSum += w;
            // Here acc becomes a sum of colour times alpha and A the matching alpha sum; dividing
            // by A further down restores the colour.
            if (weighted)
                w *= reduced(-1, ti, tj) / amax;
            A += w;
            for (int c = 0; c < n; ++c)
                acc[std::size_t(c)] += w * reduced(c, ti, tj);
        }
    }
    double cover = 1;
    if (border) {
        double sx = ux_, sy = uy_;
        if (projective_) {
            // Under perspective the footprint varies by pixel, so it is measured to the right and
            // lower neighbours, and capped at 1.
            const P2 r = mapPoint(call_.m, x + 1.5, y + 0.5), d = mapPoint(call_.m, x + 0.5, y + 1.5);
            sx = std::min(1.0, std::hypot(r.x - q.x, r.y - q.y));
            sy = std::min(1.0, std::hypot(d.x - q.x, d.y - q.y));
        }
        cover = coverage(q.x, sx, W_) * coverage(q.y, sy, H_);
    }
    if (!plane) {
        px.touched = true;
        for (int c = 0; c < n; ++c) {
            double val = acc[std::size_t(c)];
            if (border)
                val = cover * val + (1 - cover) * call_.background[std::size_t(c)];
            px.colour[std::size_t(c)] = store(val, cubic && call_.clampFloat);
        }
        return px;
    }
    if (!weighted)
        A = cubic && border ? plainSum : 1.0;
    // Cubic accepts a sum equal to the limit and bilinear does not. Negative kernel weights can
    // push A to zero or below, and such a pixel stays untouched.
    if (!(cover > 0 && (cubic ? A >= double(1e-5f) : A > double(1e-5f))))
        return px;
    // Cubic overshoot can lift A above 1, so it is capped for the alpha, while the colour below is
    // still divided by the uncapped A.
    const double a = (cubic ? std::min(1.0, A) : A) * cover;
    px.touched = true;
    px.alpha = integer ? store(a * amax, true) : store(a, cubic);
    for (int c = 0; c < n; ++c) {
        const double val = acc[std::size_t(c)] / A;
        if (call_.destAlpha)
            px.colour[std::size_t(c)] = store(val, cubic);
        else
            px.colour[std::size_t(c)] = store(val * a + call_.background[std::size_t(c)] * (1 - a), cubic);
    }
    return px;
}

} // namespace ResampleTest
