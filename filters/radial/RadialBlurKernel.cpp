#include "filters/radial/RadialBlurKernel.h"

#include "filters/common/ParallelRows.h"
#include "filters/radial/RadialPolar.h"
#include "filters/radial/RadialPolarLines.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

namespace Veltrin::Filters {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Far-away centres are held at this distance; beyond it the arcs are
// straight lines for any image we can hold, and every index stays in int.
constexpr double kMaxDistance = double(1 << 26);
constexpr int kMaxAngularSamples = 5000;

inline double roundHalfAway(double v) { return std::round(v); }

inline std::int64_t clampToInt(std::int64_t v)
{
    return std::clamp<std::int64_t>(v, -(std::int64_t(1) << 30), std::int64_t(1) << 30);
}

} // namespace

double FarthestDistance(const KernelRect& rect, double px, double py)
{
    const double rx = roundHalfAway(px), ry = roundHalfAway(py);
    const bool inX = rx >= rect.left && rx < rect.right;
    const bool inY = ry >= rect.top && ry < rect.bottom;
    double dx = std::max(std::fabs(px - rect.left), std::fabs(px - rect.right));
    double dy = std::max(std::fabs(py - rect.top), std::fabs(py - rect.bottom));
    if (!(inX && inY)) {
        if (inX)
            dx = std::trunc(dx);
        if (inY)
            dy = std::trunc(dy);
    }
    const double d = std::sqrt(dx * dx + dy * dy) + 1.0;
    return std::isfinite(d) ? std::min(d, kMaxDistance) : kMaxDistance;
}

float clampRadialAmount(float amount)
{
    if (!(amount > 0.0f))
        return 0.0f;
    return std::min(amount, 719.0f);
}

RadialSetup radialSetup(const KernelRect& rect, double cx, double cy, bool zoom, float dark, float light,
                        const KernelRect& bounds)
{
    RadialSetup s;
    if (!std::isfinite(cx))
        cx = 0.0;
    if (!std::isfinite(cy))
        cy = 0.0;
    // A centre far outside gives the same arcs as one at the distance cap.
    cx = std::clamp(cx, -kMaxDistance, kMaxDistance);
    cy = std::clamp(cy, -kMaxDistance, kMaxDistance);
    s.cx = cx;
    s.cy = cy;
    s.zoom = zoom;
    s.dark = clampRadialAmount(dark);
    s.light = clampRadialAmount(light);
    s.rect = rect;
    const float A = std::max(s.dark, s.light);

    s.R = std::max(1, int(FarthestDistance(rect, cx, cy)));
    const double rcx = roundHalfAway(cx), rcy = roundHalfAway(cy);
    if (rcx >= rect.left && rcx < rect.right && rcy >= rect.top && rcy < rect.bottom) {
        s.dmin = 0.0;
    } else {
        const double nx = std::clamp(cx, double(rect.left), double(rect.right));
        const double ny = std::clamp(cy, double(rect.top), double(rect.bottom));
        s.dmin = std::hypot(cx - nx, cy - ny);
    }
    const float k = zoom ? 0.25f : 2.0f;
    const float kRA = k * float(s.R) * A;
    s.reach = int(std::min(float(double(kRA) * kPi / 360.0), float(1 << 28)));
    s.read = KernelRect{int(clampToInt(std::int64_t(rect.left) - s.reach)),
                        int(clampToInt(std::int64_t(rect.top) - s.reach)),
                        int(clampToInt(std::int64_t(rect.right) + s.reach)),
                        int(clampToInt(std::int64_t(rect.bottom) + s.reach))}
                 .intersected(bounds);

    s.dtheta = 2.0 / double(s.R);
    s.N = std::max(3, int(roundHalfAway(2.0 * kPi / s.dtheta)));

    const bool centreInside = rect.left + 1 <= std::trunc(cx) && std::trunc(cx) < rect.right - 1 &&
                              rect.top + 1 <= std::trunc(cy) && std::trunc(cy) < rect.bottom - 1;
    std::int64_t lo = 0, hi = s.N;
    if (centreInside) {
        s.fullCircle = true;
    } else {
        const double l1 = rect.left + 1, r1 = rect.right - 1, t1 = rect.top + 1, b1 = rect.bottom - 1;
        float phi[4] = {float(std::atan2(t1 - cy, l1 - cx)), float(std::atan2(t1 - cy, r1 - cx)),
                        float(std::atan2(b1 - cy, l1 - cx)), float(std::atan2(b1 - cy, r1 - cx))};
        if (cy == b1) {
            if (cx > l1)
                phi[2] = float(-kPi);
            if (cx > r1)
                phi[3] = float(-kPi);
        }
        if (t1 < cy && cy < b1 && cx >= l1) {
            s.wrap = true;
            phi[0] = float(phi[0] + 2.0 * kPi);
            phi[1] = float(phi[1] + 2.0 * kPi);
        }
        std::int64_t lop = INT64_MAX, hip = INT64_MIN;
        for (float p : phi) {
            const std::int64_t idx = std::int64_t(float(double(p) / s.dtheta));
            lop = std::min(lop, idx);
            hip = std::max(hip, idx);
        }
        lo = std::int64_t(std::floor(double(lop) + 3.121592653589793 / s.dtheta));
        hi = std::int64_t(std::floor(double(hip) + 3.161592653589793 / s.dtheta));
        if (!zoom) {
            const std::int64_t E = std::int64_t(std::floor(double(float(s.N) * A) * 0.5 / 360.0));
            lo -= E;
            hi += E;
        }
        if (hi - lo >= s.N) {
            // The whole circle: angles run 0 .. 2 pi, so nothing is found
            // beyond 2 pi any more.
            lo = 0;
            hi = s.N;
            s.fullCircle = true;
            s.wrap = false;
        } else if (lo < 0) {
            lo += s.N;
            hi += s.N;
            s.wrap = true;
        }
    }
    s.ce = (kPi / 720.0) / s.dtheta;
    if (hi - lo > kMaxAngularSamples) {
        const double sc = double(kMaxAngularSamples) / double(hi - lo);
        s.dtheta /= sc;
        lo = std::int64_t(double(lo) * sc);
        hi = std::int64_t(double(hi) * sc);
        if (!zoom)
            s.ce = (kPi / 720.0) / s.dtheta;
    }
    if (hi - lo < 2)
        hi = lo + 2;
    s.lo = int(lo);
    s.hi = int(hi);

    if (!zoom) {
        s.rmin = int(std::floor(s.dmin));
        s.rmax = s.R;
    } else {
        const float a = float(double(A) * s.ce);
        const float d = std::floor(float(s.dmin));
        s.rmin = int(std::floor(std::max(0.0f, d - d * a / float(s.R))));
        s.rmax = int(std::floor(float(s.R) + a));
    }
    if (s.rmax < s.rmin + 2)
        s.rmax = s.rmin + 2;
    s.D = int(std::floor(double(s.dark) * s.ce));
    s.L = int(std::floor(double(s.light) * s.ce));
    return s;
}

RadialGrid::RadialGrid(const RadialSetup& s, int ch, bool chunked) : channels(ch), stride(radialPixelStride(ch))
{
    const std::int64_t nA = s.nA(), nR = s.nR();
    // Refuse grids that could only come from a centre absurdly far away:
    // reserving them would succeed on paper and then exhaust memory.
    if (nR * nA * (ch + 1) > kMaxElements)
        throw std::bad_alloc();
    rowLength = nA * stride;
    rows.resize(std::size_t(nR));
    luma.resize(std::size_t(nR));
    if (!chunked) {
        block.reset(new float[std::size_t(nR * rowLength)]);
        lumaBlock.reset(new float[std::size_t(nR * nA)]);
        for (std::int64_t r = 0; r < nR; ++r) {
            rows[std::size_t(r)] = block.get() + r * rowLength;
            luma[std::size_t(r)] = lumaBlock.get() + r * nA;
        }
    } else {
        rowStore.resize(std::size_t(nR));
        lumaStore.resize(std::size_t(nR));
        for (std::int64_t r = 0; r < nR; ++r) {
            rowStore[std::size_t(r)].reset(new float[std::size_t(rowLength)]);
            lumaStore[std::size_t(r)].reset(new float[std::size_t(nA)]);
            rows[std::size_t(r)] = rowStore[std::size_t(r)].get();
            luma[std::size_t(r)] = lumaStore[std::size_t(r)].get();
        }
    }
}

void RadialBufferSource::sample(float x, float y, float* out) const
{
    const int P = pixelStride;
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(std::clamp(fx, -1.0e9f, 1.0e9f)), iy = int(std::clamp(fy, -1.0e9f, 1.0e9f));
    if (area.left <= ix && ix + 1 < area.right && area.top <= iy && iy + 1 < area.bottom) {
        const float w00 = (float(ix + 1) - x) * (float(iy + 1) - y), w10 = (x - float(ix)) * (float(iy + 1) - y);
        const float w01 = (float(ix + 1) - x) * (y - float(iy)), w11 = (x - float(ix)) * (y - float(iy));
        const float* p0 = data + std::ptrdiff_t(iy - area.top) * stride + std::ptrdiff_t(ix - area.left) * P;
        const float* p1 = p0 + stride;
        pixelScaled(out, w00, p0, P);
        pixelAddScaled(out, w10, p0 + P, P);
        pixelAddScaled(out, w01, p1, P);
        pixelAddScaled(out, w11, p1 + P, P);
        return;
    }
    const float cxl = std::clamp(x, float(area.left), float(area.right - 1));
    const float cyl = std::clamp(y, float(area.top), float(area.bottom - 1));
    const int px = int(std::round(cxl)), py = int(std::round(cyl));
    const float* p = data + std::ptrdiff_t(py - area.top) * stride + std::ptrdiff_t(px - area.left) * P;
    std::copy(p, p + P, out);
}

namespace RadialLines {

void angleTables(const RadialSetup& s, std::vector<float>& cosT, std::vector<float>& sinT)
{
    const int nA = s.nA();
    cosT.resize(std::size_t(nA));
    sinT.resize(std::size_t(nA));
    for (int j = 0; j < nA; ++j) {
        const double t = double(s.lo + j) * s.dtheta;
        cosT[std::size_t(j)] = -float(std::cos(t));
        sinT[std::size_t(j)] = -float(std::sin(t));
    }
}

namespace {

// Circular moving average of half width w (window 2w + 1, indices modulo n).
void circularMean(const float* v, float* out, int n, int w)
{
    w = std::min(w, (n - 1) / 2);
    if (w <= 0) {
        std::copy(v, v + n, out);
        return;
    }
    const double inv = 1.0 / double(2 * w + 1);
    double sum = 0.0;
    for (int k = -w; k <= w; ++k)
        sum += v[((k % n) + n) % n];
    out[0] = float(sum * inv);
    for (int i = 1; i < n; ++i) {
        int in = i + w, outIdx = i - w - 1;
        if (in >= n)
            in -= n;
        if (outIdx < 0)
            outIdx += n;
        sum += double(v[in]) - double(v[outIdx]);
        out[i] = float(sum * inv);
    }
}

} // namespace

void spinRow(float* row, const float* Y, int nA, int C, int P, int wD, int wL, float* line, float* dark, float* light)
{
    for (int c = 0; c < C; ++c) {
        for (int j = 0; j < nA; ++j)
            line[j] = row[std::ptrdiff_t(j) * P + c];
        circularMean(line, dark, nA, wD);
        circularMean(line, light, nA, wL);
        for (int j = 0; j < nA; ++j)
            row[std::ptrdiff_t(j) * P + c] = Y[j] * dark[j] + (1.0f - Y[j]) * light[j];
    }
}

void zoomHalfWidths(const RadialSetup& s, std::vector<int>& hD, std::vector<int>& hL)
{
    const int nR = s.nR();
    hD.resize(std::size_t(nR));
    hL.resize(std::size_t(nR));
    for (int k = 0; k < nR; ++k) {
        const float base = (float(k) * float(s.rmax - s.rmin)) / float(nR) + float(s.rmin);
        hD[std::size_t(k)] = int(std::floor(base * float(s.D) / float(s.rmax)));
        hL[std::size_t(k)] = int(std::floor(base * float(s.L) / float(s.rmax)));
    }
}

} // namespace RadialLines

bool radialSampleGrid(const RadialSetup& s, const RadialSamplerFactory& makeSampler, const RadialLuma& luma,
                      RadialGrid& grid, const KernelProgress& progress)
{
    const int C = grid.channels, P = grid.stride;
    std::vector<float> cosT, sinT;
    RadialLines::angleTables(s, cosT, sinT);
    // Each worker fills bands of radii.
    constexpr std::int64_t kBandRadii = 64;
    std::atomic<bool> stop{false};
    parallelRanges(s.nR(), 8, [&](std::int64_t r0, std::int64_t r1) {
        const std::function<void(float, float, float*)> sample = makeSampler();
        for (std::int64_t k0 = r0; k0 < r1; k0 += kBandRadii) {
            if (stop.load(std::memory_order_relaxed))
                return;
            const std::int64_t k1 = std::min(r1, k0 + kBandRadii);
            RadialLines::sampleBand(
                s, cosT, sinT, luma, C, P, k0, k1, sample,
                [&grid](std::int64_t k) { return grid.rows[std::size_t(k)]; },
                [&grid](std::int64_t k) { return grid.luma[std::size_t(k)]; });
            progress.advance(int(k1 - k0));
            if (progress.isCancelled()) {
                stop = true;
                return;
            }
        }
    });
    return !(stop || progress.isCancelled());
}

bool radialBlurGrid(const RadialSetup& s, RadialGrid& grid, const KernelProgress& progress)
{
    const int nA = s.nA(), nR = s.nR(), C = grid.channels, P = grid.stride;
    std::atomic<bool> stop{false};
    if (!s.zoom) {
        const int wD = s.D / 2, wL = s.L / 2;
        parallelRanges(nR, 8, [&](std::int64_t r0, std::int64_t r1) {
            std::vector<float> line(static_cast<std::size_t>(nA)), dark(static_cast<std::size_t>(nA)),
                light(static_cast<std::size_t>(nA));
            for (std::int64_t k = r0; k < r1; ++k) {
                if (stop.load(std::memory_order_relaxed))
                    return;
                RadialLines::spinRow(grid.rows[std::size_t(k)], grid.luma[std::size_t(k)], nA, C, P, wD, wL,
                                     line.data(), dark.data(), light.data());
                progress.advance(1);
                if (progress.isCancelled()) {
                    stop = true;
                    return;
                }
            }
        });
        return !(stop || progress.isCancelled());
    }

    // Zoom: lines run along the radius. Columns are handled in blocks so the
    // grid rows are read in runs rather than one float per row.
    constexpr int kBlock = 16;
    const std::int64_t blocks = (nA + kBlock - 1) / kBlock;
    std::vector<int> hD, hL;
    RadialLines::zoomHalfWidths(s, hD, hL);
    // A pixel of four floats is averaged as one vector (its lanes in two
    // double pairs); other strides one float at a time.
    const int step = P % 4 == 0 ? 4 : 1;
    parallelRanges(blocks, 1, [&](std::int64_t b0, std::int64_t b1) {
        std::vector<double> prefix((std::size_t(nR) + 1) * 4);
        std::vector<float> col(std::size_t(nR) * kBlock * P);
        for (std::int64_t b = b0; b < b1; ++b) {
            if (stop.load(std::memory_order_relaxed))
                return;
            const int j0 = int(b * kBlock), j1 = std::min(nA, j0 + kBlock), width = (j1 - j0) * P;
            for (int k = 0; k < nR; ++k)
                std::copy(grid.rows[std::size_t(k)] + std::ptrdiff_t(j0) * P,
                          grid.rows[std::size_t(k)] + std::ptrdiff_t(j1) * P, col.data() + std::ptrdiff_t(k) * width);
            for (int e = 0; e < width; e += step) {
                const int j = j0 + e / P;
                const auto lumaAt = [&grid, j](int k) { return grid.luma[std::size_t(k)][j]; };
                const auto out = [&grid, at = std::ptrdiff_t(j0) * P + e](int k) {
                    return grid.rows[std::size_t(k)] + at;
                };
                if (step == 4)
                    RadialLines::zoomLanes(col.data() + e, width, nR, hD.data(), hL.data(), prefix.data(), lumaAt,
                                           out);
                else
                    RadialLines::zoomScalar(col.data() + e, width, nR, hD.data(), hL.data(), prefix.data(), lumaAt,
                                            out);
            }
            progress.advance(1);
            if (progress.isCancelled()) {
                stop = true;
                return;
            }
        }
    });
    return !(stop || progress.isCancelled());
}

void radialBackMapRow(const RadialSetup& s, const RadialGrid& grid, int y, int x0, int x1, float* out)
{
    const int P = grid.stride;
    RadialLines::backMapRow(
        s, [&grid, P](int k, int j) { return grid.rows[std::size_t(k)] + std::ptrdiff_t(j) * P; }, P, y, x0, x1, out);
}

} // namespace Veltrin::Filters

namespace Veltrin::Filters {

bool radialBlurRectBuffer(const float* src0, std::ptrdiff_t srcStride0, int channels, const KernelRect& bounds,
                          const KernelRect& rect, double cx, double cy, bool zoom, float dark, float light,
                          const RadialLuma& luma, float* out, std::ptrdiff_t outStride,
                          const KernelProgress& progress, bool clampedRule, RadialGridKind gridKind)
{
    if (rect.empty())
        return true;
    const RadialSetup s = radialSetup(rect, cx, cy, zoom, dark, light, bounds);
    if (s.read.empty())
        return true;
    RadialPolar grid(s, channels, clampedRule, gridKind);
    const int P = grid.stride();
    // The kernel's own pixel layout, where it pads the caller's.
    std::vector<float> padded;
    const float* src = src0;
    std::ptrdiff_t srcStride = srcStride0;
    if (P != channels) {
        srcStride = std::ptrdiff_t(bounds.width()) * P;
        padded.assign(std::size_t(bounds.area() * P), 0.0f);
        for (int y = 0; y < bounds.height(); ++y)
            for (int x = 0; x < bounds.width(); ++x)
                std::copy_n(src0 + y * srcStride0 + std::ptrdiff_t(x) * channels, channels,
                            padded.data() + y * srcStride + std::ptrdiff_t(x) * P);
        src = padded.data();
    }
    std::function<void(float, float, float*)> sample;
    const RadialBufferSource mem{src + std::ptrdiff_t(s.read.top - bounds.top) * srcStride +
                                     std::ptrdiff_t(s.read.left - bounds.left) * P,
                                 srcStride, P, s.read};
    if (clampedRule) {
        sample = [&](float x, float y, float* o) {
            radialClampedSample(
                [&](int px, int py) {
                    return src + std::ptrdiff_t(py - bounds.top) * srcStride + std::ptrdiff_t(px - bounds.left) * P;
                },
                P, s.read, bounds, x, y, o);
        };
    } else {
        sample = [&](float x, float y, float* o) { mem.sample(x, y, o); };
    }
    if (!grid.fill([&] { return sample; }, luma, progress))
        return false;
    std::vector<float> row(std::size_t(rect.width()) * P);
    for (int y = rect.top; y < rect.bottom; ++y) {
        grid.backMapRow(y, rect.left, rect.right, row.data());
        float* o = out + std::ptrdiff_t(y - rect.top) * outStride;
        for (int x = 0; x < rect.width(); ++x)
            std::copy_n(row.data() + std::ptrdiff_t(x) * P, channels, o + std::ptrdiff_t(x) * channels);
    }
    return !progress.isCancelled();
}

} // namespace Veltrin::Filters
