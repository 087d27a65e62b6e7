#include "document/vector/ScanRaster.h"

#include <QColor>
#include <QRgba64>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <emmintrin.h>

namespace Veltrin::Document {

namespace {

constexpr int kBucketRows = 16;
// Qt's painter flattens curves to a quarter of a device pixel.
constexpr double kCurveTolerance = 0.25;
// The grid of Qt's rasteriser: 1/64 pixel.
constexpr double kGrid = 64;
// Raster coordinates are held within +-2^23 pixels.
constexpr double kCoordinateLimit = 8388607;
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The larger axis scale of the transform, as the painter measures its curve
// tolerance against.
double transformScale(const QTransform& m)
{
    const QTransform::TransformationType type = m.type();
    if (type <= QTransform::TxTranslate)
        return 1;
    if (type == QTransform::TxScale)
        return std::max(std::abs(m.m11()), std::abs(m.m22()));
    const double xs1 = m.m11() * m.m11() + m.m21() * m.m21();
    const double ys1 = m.m12() * m.m12() + m.m22() * m.m22();
    const double xs2 = m.m11() * m.m11() + m.m12() * m.m12();
    const double ys2 = m.m21() * m.m21() + m.m22() * m.m22();
    if (std::abs(xs1 - ys1) > std::abs(xs2 - ys2))
        return std::sqrt(std::max(xs1, ys1));
    return std::sqrt(std::max(xs2, ys2));
}

struct Cubic {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    // The two halves at t = 0.5.
    void split(Cubic& first, Cubic& second) const
    {
        const double ax = (x1 + x2) / 2, ay = (y1 + y2) / 2, bx = (x2 + x3) / 2, by = (y2 + y3) / 2;
        const double cx = (x3 + x4) / 2, cy = (y3 + y4) / 2;
        const double abx = (ax + bx) / 2, aby = (ay + by) / 2, bcx = (bx + cx) / 2, bcy = (by + cy) / 2;
        const double mx = (abx + bcx) / 2, my = (aby + bcy) / 2;
        first = {x1, y1, ax, ay, abx, aby, mx, my};
        second = {mx, my, bcx, bcy, cx, cy, x4, y4};
    }
};

// Calls point(x, y) with the end of each line of the flattened curve:
// halves are split off (at most nine times) until both control points lie
// within tolerance of the chord, measured against its Manhattan length.
template <typename F>
void flattenCubic(const Cubic& c, double tolerance, F&& point)
{
    Cubic stack[10];
    int levels[10];
    stack[0] = c;
    levels[0] = 9;
    int top = 0;
    while (top >= 0) {
        const Cubic& b = stack[top];
        const double dy = b.y4 - b.y1, dx = b.x4 - b.x1;
        double l = std::abs(dx) + std::abs(dy);
        double d;
        if (l > 1.) {
            d = std::abs(dx * (b.y1 - b.y2) - dy * (b.x1 - b.x2)) + std::abs(dx * (b.y1 - b.y3) - dy * (b.x1 - b.x3));
        } else {
            d = std::abs(b.x1 - b.x2) + std::abs(b.y1 - b.y2) + std::abs(b.x1 - b.x3) + std::abs(b.y1 - b.y3);
            l = 1.;
        }
        if (d < tolerance * l || levels[top] == 0) {
            point(b.x4, b.y4);
            --top;
        } else {
            Cubic first, second;
            b.split(first, second);
            stack[top] = second;
            stack[top + 1] = first;
            levels[top + 1] = --levels[top];
            ++top;
        }
    }
}

// Adds the piece of a line within one row, from x = xa to xb (both in
// [0, width]), of signed height d: each pixel gets the part of d that lies
// right of the line in that pixel, and the pixel after the line the rest,
// so that the prefix sum along the row is the covered area.
void addPiece(float* row, float xa, float xb, float d)
{
    const float xm = 0.5f * (xa + xb);
    if (xa > xb)
        std::swap(xa, xb);
    const int ia = int(xa);
    if (xb <= float(ia + 1)) {
        const float f = xm - float(ia);
        row[ia] += d * (1 - f);
        row[ia + 1] += d * f;
        return;
    }
    const float s = 1 / (xb - xa);
    const float fa = xa - float(ia);
    const float a0 = 0.5f * s * (1 - fa) * (1 - fa);
    const int ib = int(std::ceil(xb));
    const float fb = xb - float(ib - 1);
    const float am = 0.5f * s * fb * fb;
    row[ia] += d * a0;
    if (ib == ia + 2) {
        row[ia + 1] += d * (1 - a0 - am);
    } else {
        const float a1 = s * (1.5f - fa);
        row[ia + 1] += d * (a1 - a0);
        const float ds = d * s;
        for (int i = ia + 2; i < ib - 1; ++i)
            row[i] += ds;
        const float a2 = a1 + float(ib - ia - 3) * s;
        row[ib - 1] += d * (1 - a2 - am);
    }
    row[ib] += d * am;
}

// A row's piece of a line from xa to xb (anywhere) cut at x = 0 and
// x = width: the parts left of the band act as their projection onto its
// left edge (their full cover), the parts right of it touch no pixel.
void addClippedPiece(float* row, float width, float xa, float xb, float d)
{
    if (xa >= width && xb >= width)
        return;
    if ((xa <= 0 && xb <= 0) || (xa >= 0 && xb >= 0 && xa <= width && xb <= width)) {
        addPiece(row, std::clamp(xa, 0.0f, width), std::clamp(xb, 0.0f, width), d);
        return;
    }
    float ts[2];
    int n = 0;
    const float dx = xb - xa;
    if ((xa < 0) != (xb < 0))
        ts[n++] = -xa / dx;
    if ((xa > width) != (xb > width))
        ts[n++] = (width - xa) / dx;
    if (n == 2 && ts[0] > ts[1])
        std::swap(ts[0], ts[1]);
    float t0 = 0, x0 = xa;
    for (int i = 0; i <= n; ++i) {
        const float t1 = i < n ? ts[i] : 1.0f;
        const float x1 = i < n ? xa + t1 * dx : xb;
        addPiece(row, std::clamp(x0, 0.0f, width), std::clamp(x1, 0.0f, width), d * (t1 - t0));
        t0 = t1;
        x0 = x1;
    }
}

// Adds a line (band coordinates) to the accumulator rows it crosses. Each
// row's crossing points come from the line's own ends, so a row gets the
// same sums whichever band or column range it is painted in.
void accumulateLine(float* acc, int stride, int width, int rows, float x0, float y0, float x1, float y1)
{
    float dir = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1;
    }
    const float ys = std::max(y0, 0.0f), ye = std::min(y1, float(rows));
    if (ys >= ye)
        return;
    const float dxdy = (x1 - x0) / (y1 - y0);
    auto xAt = [&](float y) { return y <= y0 ? x0 : y >= y1 ? x1 : x0 + (y - y0) * dxdy; };
    const float fw = float(width);
    const int lastRow = std::min(rows, int(std::ceil(ye)));
    float top = ys, xTop = xAt(ys);
    for (int y = int(ys); y < lastRow; ++y) {
        const float bottom = std::min(float(y + 1), ye);
        const float xBottom = xAt(bottom);
        addClippedPiece(acc + std::ptrdiff_t(y) * stride, fw, xTop, xBottom, (bottom - top) * dir);
        top = bottom;
        xTop = xBottom;
    }
}


} // namespace

ScanRaster::ScanRaster(const QPainterPath& path, const QTransform& toRaster)
{
    evenOdd_ = path.fillRule() == Qt::OddEvenFill;
    const double scale = transformScale(toRaster);
    const double tolerance = scale == 0 ? kCurveTolerance : kCurveTolerance / scale;
    QPointF last, start;   // path coordinates
    double lx = 0, ly = 0; // last snapped raster point
    double sx = 0, sy = 0; // the subpath's first
    bool open = false;
    auto snapped = [&](double x, double y, double& rx, double& ry) {
        const QPointF p = toRaster.map(QPointF(x, y));
        rx = std::floor(p.x() * kGrid + 0.5) / kGrid;
        ry = std::floor(p.y() * kGrid + 0.5) / kGrid;
    };
    auto to = [&](double x, double y) {
        double rx, ry;
        snapped(x, y, rx, ry);
        addLine(lx, ly, rx, ry);
        lx = rx;
        ly = ry;
    };
    auto close = [&] {
        if (open)
            addLine(lx, ly, sx, sy);
        open = false;
    };
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            close();
            snapped(e.x, e.y, sx, sy);
            lx = sx;
            ly = sy;
            start = last = QPointF(e.x, e.y);
            open = true;
            continue;
        }
        if (!open) { // a path that starts without a move starts at its origin
            snapped(0, 0, sx, sy);
            lx = sx;
            ly = sy;
            open = true;
        }
        if (e.isLineTo()) {
            to(e.x, e.y);
            last = QPointF(e.x, e.y);
            continue;
        }
        if (i + 2 >= n)
            break;
        const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
        i += 2;
        flattenCubic(Cubic{last.x(), last.y(), e.x, e.y, c2.x, c2.y, end.x, end.y}, tolerance,
                     [&](double x, double y) { to(x, y); });
        last = QPointF(end.x, end.y);
    }
    close();
    index();
}

void ScanRaster::addLine(double x0, double y0, double x1, double y1)
{
    if (y0 == y1 || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return;
    // Qt's rasteriser holds coordinates within the same limit.
    auto held = [](double v) { return float(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)); };
    lines_.push_back({held(x0), held(y0), held(x1), held(y1)});
}

void ScanRaster::index()
{
    if (lines_.empty())
        return;
    auto rowsOf = [](const Line& l, int& first, int& last) {
        first = int(std::floor(std::min(l.y0, l.y1)));
        last = int(std::ceil(std::max(l.y0, l.y1))) - 1;
    };
    int lo = 0, hi = 0;
    bool any = false;
    for (const Line& l : lines_) {
        int a, b;
        rowsOf(l, a, b);
        lo = any ? std::min(lo, a) : a;
        hi = any ? std::max(hi, b) : b;
        any = true;
    }
    firstBucket_ = floorDiv(lo, kBucketRows);
    const int buckets = floorDiv(hi, kBucketRows) - firstBucket_ + 1;
    bucketStart_.assign(std::size_t(buckets) + 1, 0);
    for (const Line& l : lines_) {
        int a, b;
        rowsOf(l, a, b);
        for (int k = floorDiv(a, kBucketRows); k <= floorDiv(b, kBucketRows); ++k)
            ++bucketStart_[std::size_t(k - firstBucket_) + 1];
    }
    for (int k = 0; k < buckets; ++k)
        bucketStart_[std::size_t(k) + 1] += bucketStart_[std::size_t(k)];
    bucketLines_.resize(bucketStart_.back());
    std::vector<uint32_t> fill(bucketStart_.begin(), bucketStart_.end() - 1);
    for (uint32_t i = 0; i < lines_.size(); ++i) {
        int a, b;
        rowsOf(lines_[i], a, b);
        for (int k = floorDiv(a, kBucketRows); k <= floorDiv(b, kBucketRows); ++k)
            bucketLines_[fill[std::size_t(k - firstBucket_)]++] = i;
    }
}

void ScanRaster::accumulate(int left, int top, int width, int rows, float* acc) const
{
    if (lines_.empty() || width <= 0 || rows <= 0)
        return;
    const int buckets = int(bucketStart_.size()) - 1;
    const int b0 = std::max(0, floorDiv(top, kBucketRows) - firstBucket_);
    const int b1 = std::min(buckets - 1, floorDiv(top + rows - 1, kBucketRows) - firstBucket_);
    const int stride = accumulatorStride(width);
    const float fl = float(left), ft = float(top), fr = float(left + width);
    for (int b = b0; b <= b1; ++b)
        for (uint32_t k = bucketStart_[std::size_t(b)]; k < bucketStart_[std::size_t(b) + 1]; ++k) {
            const Line& l = lines_[bucketLines_[k]];
            // A line listed in several of the buckets is taken in the first.
            const int own = floorDiv(int(std::floor(std::min(l.y0, l.y1))), kBucketRows) - firstBucket_;
            if (std::max(own, b0) != b || std::min(l.x0, l.x1) >= fr)
                continue;
            accumulateLine(acc, stride, width, rows, l.x0 - fl, l.y0 - ft, l.x1 - fl, l.y1 - ft);
        }
}

namespace {

constexpr int kRun = 8; // two SSE2 vectors

// Whether the run of kRun accumulator floats from acc is all zero (either
// sign).
inline bool untouched(const float* acc)
{
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(acc));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(acc + 4));
    const __m128i bits = _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi32(0x7FFFFFFF));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(bits, _mm_setzero_si128())) == 0xFFFF;
}

// kRun pixels of the value from out.
inline void storeRun(uint32_t* out, uint32_t value)
{
    const __m128i v = _mm_set1_epi32(int(value));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), v);
}

} // namespace

void ScanRaster::coverageRow(float* acc, int width, uint8_t* out) const
{
    float s = 0;
    uint8_t q = 0;
    int x = 0;
    for (; x + kRun <= width; x += kRun) {
        if (untouched(acc + x)) {
            std::memset(out + x, q, kRun);
            continue;
        }
        for (int i = x; i < x + kRun; ++i) {
            s += acc[i];
            acc[i] = 0;
            out[i] = q = quantised(s);
        }
    }
    for (; x < width; ++x) {
        s += acc[x];
        acc[x] = 0;
        out[x] = quantised(s);
    }
    acc[width] = 0;
    acc[width + 1] = 0;
}

CoverageColor::CoverageColor(const QColor& color)
{
    premultiplied = qPremultiply(color.rgba64()).toArgb32();
    for (uint32_t c = 0; c < 256; ++c)
        byCoverage[c] = ByteMul(premultiplied, c);
}

void PaintCoverageRow(uint32_t* out, int width, const CoverageLayer& fill, const CoverageLayer& stroke)
{
    const ScanRaster* f = fill.raster;
    const ScanRaster* k = stroke.raster;
    float* fa = fill.acc;
    float* ka = stroke.acc;
    const uint32_t* fillBy = f ? fill.color->byCoverage : nullptr;
    const bool strokeOpaque = k && stroke.color->premultiplied >> 24 == 255;
    float fs = 0, ks = 0;   // the winding sums so far
    uint8_t fq = 0, kq = 0; // their coverage at the last pixel
    uint32_t p = 0;         // the last pixel
    auto onFill = [&](uint32_t under) { return kq ? stroke.color->over(under, kq) : under; };
    auto pixel = [&](int x) {
        uint32_t under = 0;
        if (f) {
            fs += fa[x];
            fa[x] = 0;
            under = fillBy[fq = f->quantised(fs)];
        }
        if (k) {
            ks += ka[x];
            ka[x] = 0;
            kq = k->quantised(ks);
        }
        return onFill(under);
    };
    int x = 0;
    for (; x + kRun <= width; x += kRun) {
        const bool fillMoves = f && !untouched(fa + x);
        const bool strokeMoves = k && !untouched(ka + x);
        if (!fillMoves && !strokeMoves) {
            storeRun(out + x, p);
            continue;
        }
        if (!strokeMoves) {                  // the stroke's coverage holds over the run
            if (kq == 255 && strokeOpaque) { // and hides the fill
                for (int i = x; i < x + kRun; ++i) {
                    fs += fa[i];
                    fa[i] = 0;
                }
                fq = f->quantised(fs);
                storeRun(out + x, p = stroke.color->premultiplied);
                continue;
            }
            for (int i = x; i < x + kRun; ++i) {
                fs += fa[i];
                fa[i] = 0;
                out[i] = p = onFill(fillBy[fq = f->quantised(fs)]);
            }
            continue;
        }
        if (!fillMoves) { // the fill's coverage holds over the run
            const uint32_t under = f ? fillBy[fq] : 0;
            for (int i = x; i < x + kRun; ++i) {
                ks += ka[i];
                ka[i] = 0;
                kq = k->quantised(ks);
                out[i] = p = onFill(under);
            }
            continue;
        }
        for (int i = x; i < x + kRun; ++i)
            out[i] = p = pixel(i);
    }
    for (; x < width; ++x)
        out[x] = pixel(x);
    for (float* acc : {f ? fa : nullptr, k ? ka : nullptr})
        if (acc) {
            acc[width] = 0;
            acc[width + 1] = 0;
        }
}

} // namespace Veltrin::Document
