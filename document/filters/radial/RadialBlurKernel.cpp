/*
 * Blurs a rectangle around a centre by resampling the source into a polar grid, averaging there
 * and mapping the result back. radialSetup works out the grid's radii, angles and window sizes, on
 * which the later steps depend. radialSampleGrid then fills the grid, radialBlurGrid averages
 * along the angle, or along the radius for zoom, and radialBackMapRow interpolates the output rows
 * from it. Two averages of different width are mixed by the luma stored for each sample. The two
 * grid passes run in parallel, and a cancelled pass ends early and returns false.
 */
#include "document/filters/radial/RadialBlurKernel.h"

#include "document/filters/common/MotionParallel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

namespace Veltrin::Document::Filters {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Far-away centres are held at this distance; beyond it the arcs are
// straight lines for any image we can hold, and every index stays in int.
constexpr double kMaxDistance = double(1 << 26);
constexpr int kMaxAngularSamples = 5000;
constexpr std::int64_t kMaxGridElements = std::int64_t(1) << 29;

inline double roundHalfAway(double v) { return std::round(v); }

inline std::int64_t clampToInt(std::int64_t v)
{
    return std::clamp<std::int64_t>(v, -(std::int64_t(1) << 30), std::int64_t(1) << 30);
}

} // namespace

// Takes the larger edge distance on each axis and the diagonal of the two, plus 1. For a rectangle
// 100 by 80 with its centre at (50, 40) that is sqrt(2500 + 1600) + 1, about 65.03.
double FarthestDistance(const KernelRect& rect, double px, double py)
{
    const double rx = roundHalfAway(px), ry = roundHalfAway(py);
    const bool inX = rx >= rect.left && rx < rect.right;
    const bool inY = ry >= rect.top && ry < rect.bottom;
    double dx = std::max(std::fabs(px - rect.left), std::fabs(px - rect.right));
    double dy = std::max(std::fabs(py - rect.top), std::fabs(py - rect.bottom));
    if (!(inX && inY)) {
        if (inX) dx = std::trunc(dx);
        if (inY) dy = std::trunc(dy);
    }
    const double d = std::sqrt(dx * dx + dy * dy) + 1.0;
    return std::isfinite(d) ? std::min(d, kMaxDistance) : kMaxDistance;
}

float clampRadialAmount(float amount)
{
    // The negated test sends NaN to 0 along with zero and negative amounts.
    if (!(amount > 0.0f)) return 0.0f;
    return std::min(amount, 719.0f);
}

// Derives the whole geometry that the other functions read. Steps depend on earlier ones: the
// radius R sets the angle step, the step sets N and the column range lo to hi, and the window
// sizes D and L come last because the column cap can change ce.
RadialSetup radialSetup(const KernelRect& rect, double cx, double cy, bool zoom, float dark, float light,
                        const KernelRect& bounds)
{
    RadialSetup s;
    if (!std::isfinite(cx)) cx = 0.0;
    if (!std::isfinite(cy)) cy = 0.0;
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
    // For a spin this is the arc length of A degrees at radius R: with R = 65 and A = 10, 1300 *
    // pi / 360 = 11.3, so 11 pixels; zoom takes an eighth of that. The cap comes before the cast
    // to keep it inside int.
    s.reach = int(std::min(float(double(kRA) * kPi / 360.0), float(1 << 28)));
    s.read = KernelRect{int(clampToInt(std::int64_t(rect.left) - s.reach)),
                        int(clampToInt(std::int64_t(rect.top) - s.reach)),
                        int(clampToInt(std::int64_t(rect.right) + s.reach)),
                        int(clampToInt(std::int64_t(rect.bottom) + s.reach))}
                 .intersected(bounds);

    // Neighbouring samples lie 2 pixels apart on the circle of radius R, so R = 65 gives N =
    // round(204.2) = 204 columns for a full turn.
    s.dtheta = 2.0 / double(s.R);
    s.N = std::max(3, int(roundHalfAway(2.0 * kPi / s.dtheta)));

    // A centre at least one pixel inside sees the rectangle all round; for any other the arc is
    // found from the corners below.
    const bool centreInside = rect.left + 1 <= std::trunc(cx) && std::trunc(cx) < rect.right - 1 &&
                              rect.top + 1 <= std::trunc(cy) && std::trunc(cy) < rect.bottom - 1;
    std::int64_t lo = 0, hi = s.N;
    if (centreInside) {
        s.fullCircle = true;
    } else {
        const double l1 = rect.left + 1, r1 = rect.right - 1, t1 = rect.top + 1, b1 = rect.bottom - 1;
        float phi[4] = {float(std::atan2(t1 - cy, l1 - cx)), float(std::atan2(t1 - cy, r1 - cx)),
                        float(std::atan2(b1 - cy, l1 - cx)), float(std::atan2(b1 - cy, r1 - cx))};
        // On the bottom line atan2 gives +pi for a corner to the left of the centre, while corners
        // above are negative; -pi keeps them on one side of the cut.
        if (cy == b1) {
            if (cx > l1) phi[2] = float(-kPi);
            if (cx > r1) phi[3] = float(-kPi);
        }
        // With the centre between top and bottom and the corners to its left, the arc crosses the
        // cut at pi. Adding a full turn to the top corners joins it up: 170 and -170 degrees
        // become 170 and 190.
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
        // Adding pi moves the corner angles to the grid's scale of 0 to 2 pi, with 0.02 radian to
        // spare at each end.
        lo = std::int64_t(std::floor(double(lop) + 3.121592653589793 / s.dtheta));
        hi = std::int64_t(std::floor(double(hip) + 3.161592653589793 / s.dtheta));
        if (!zoom) {
            // A spin averages over neighbouring columns, so the arc grows by N * A / 720 on both
            // sides: 2 columns for N = 204 and A = 10. They also take up the joining of the ends
            // that circularMean does on an open arc.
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
            // Moves the range up by one turn; wrap tells radialBackMapRow to add 2 pi to the
            // angles of the rows above the centre to match.
            lo += s.N;
            hi += s.N;
            s.wrap = true;
        }
    }
    s.ce = (kPi / 720.0) / s.dtheta;
    // Widens the step rather than narrowing the arc: 10000 columns give sc = 0.5, twice the step
    // and half of lo and hi. Only the spin's ce follows, since its windows count columns while
    // those of zoom count radii.
    if (hi - lo > kMaxAngularSamples) {
        const double sc = double(kMaxAngularSamples) / double(hi - lo);
        s.dtheta /= sc;
        lo = std::int64_t(double(lo) * sc);
        hi = std::int64_t(double(hi) * sc);
        if (!zoom) s.ce = (kPi / 720.0) / s.dtheta;
    }
    // The back mapping interpolates between two columns, so the range must hold at least 2; rmax
    // gets the same treatment for the rows.
    if (hi - lo < 2) hi = lo + 2;
    s.lo = int(lo);
    s.hi = int(hi);

    if (!zoom) {
        s.rmin = int(std::floor(s.dmin));
        s.rmax = s.R;
    } else {
        // Zoom averages along the radius and so needs radii beyond the rectangle's own: R = 65 and
        // A = 100 give a = 14.18 and rmax = 79.
        const float a = float(double(A) * s.ce);
        const float d = std::floor(float(s.dmin));
        s.rmin = int(std::floor(std::max(0.0f, d - d * a / float(s.R))));
        s.rmax = int(std::floor(float(s.R) + a));
    }
    if (s.rmax < s.rmin + 2) s.rmax = s.rmin + 2;
    s.D = int(std::floor(double(s.dark) * s.ce));
    s.L = int(std::floor(double(s.light) * s.ce));
    return s;
}

// Reserves the samples and one luma value per sample, unfilled. The rows and luma tables point
// into one block, or into separate rows when chunked, and the passes go through the tables alone,
// so they need not know which.
RadialGrid::RadialGrid(const RadialSetup& s, int ch, bool chunked) : channels(ch)
{
    const std::int64_t nA = s.nA(), nR = s.nR();
    // Refuse grids that could only come from a centre absurdly far away:
    // reserving them would succeed on paper and then exhaust memory.
    if (nR * nA * (ch + 1) > kMaxGridElements) throw std::bad_alloc();
    rowLength = nA * ch;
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

// Interpolates between four pixels when all of them lie in area, otherwise takes the nearest pixel
// of area. For x = 2.25 and y = 3.5 the weights are 0.375, 0.125, 0.375 and 0.125.
void RadialBufferSource::sample(float x, float y, float* out) const
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(std::clamp(fx, -1.0e9f, 1.0e9f)), iy = int(std::clamp(fy, -1.0e9f, 1.0e9f));
    if (area.left <= ix && ix + 1 < area.right && area.top <= iy && iy + 1 < area.bottom) {
        const float w00 = (float(ix + 1) - x) * (float(iy + 1) - y), w10 = (x - float(ix)) * (float(iy + 1) - y);
        const float w01 = (float(ix + 1) - x) * (y - float(iy)), w11 = (x - float(ix)) * (y - float(iy));
        const float* p0 = data + std::ptrdiff_t(iy - area.top) * stride + std::ptrdiff_t(ix - area.left) * channels;
        const float* p1 = p0 + stride;
        for (int c = 0; c < channels; ++c)
            out[c] = w00 * p0[c] + w10 * p0[c + channels] + w01 * p1[c] + w11 * p1[c + channels];
        return;
    }
    const float cxl = std::clamp(x, float(area.left), float(area.right - 1));
    const float cyl = std::clamp(y, float(area.top), float(area.bottom - 1));
    const int px = int(std::round(cxl)), py = int(std::round(cyl));
    const float* p = data + std::ptrdiff_t(py - area.top) * stride + std::ptrdiff_t(px - area.left) * channels;
    for (int c = 0; c < channels; ++c) out[c] = p[c];
}

// Moves the point into read first and then interpolates, also at the edges. A neighbour beyond
// plane is not fetched; when read lies within plane, the point is then exactly on the last column
// or row and the weight left out is 0.
void RadialClampedSource::sample(float x, float y, float* out) const
{
    x = std::clamp(x, float(read.left), float(read.right - 1));
    y = std::clamp(y, float(read.top), float(read.bottom - 1));
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float tx = x - float(ix), ty = y - float(iy);
    // Room for 32 channels at most.
    float v00[32], v10[32], v01[32], v11[32];
    const bool hasX1 = ix + 1 < plane.right, hasY1 = iy + 1 < plane.bottom;
    fetch(ix, iy, v00);
    if (hasX1) fetch(ix + 1, iy, v10);
    if (hasY1) fetch(ix, iy + 1, v01);
    if (hasX1 && hasY1) fetch(ix + 1, iy + 1, v11);
    for (int c = 0; c < channels; ++c) {
        float v = (1.0f - tx) * (1.0f - ty) * v00[c];
        if (hasX1) v += tx * (1.0f - ty) * v10[c];
        if (hasY1) v += (1.0f - tx) * ty * v01[c];
        if (hasX1 && hasY1) v += tx * ty * v11[c];
        out[c] = v;
    }
}

bool radialSampleGrid(const RadialSetup& s, const RadialSamplerFactory& makeSampler, const RadialLuma& luma,
                      RadialGrid& grid, const KernelProgress& progress)
{
    const int nA = s.nA(), C = grid.channels;
    std::vector<float> cosT(static_cast<std::size_t>(nA)), sinT(static_cast<std::size_t>(nA));
    for (int j = 0; j < nA; ++j) {
        const double t = double(s.lo + j) * s.dtheta;
        // The minus signs turn the direction by pi, so column angle t stands for atan2 + pi, the
        // angle that radialBackMapRow computes.
        cosT[std::size_t(j)] = -float(std::cos(t));
        sinT[std::size_t(j)] = -float(std::sin(t));
    }
    const float cx = float(s.cx), cy = float(s.cy);
    std::atomic<bool> stop{false};
    parallelRanges(s.nR(), 8, [&](std::int64_t r0, std::int64_t r1) {
        const std::function<void(float, float, float*)> sample = makeSampler();
        for (std::int64_t k = r0; k < r1; ++k) {
            if (stop.load(std::memory_order_relaxed)) return;
            const float r = float(s.rmin + k);
            float* row = grid.rows[std::size_t(k)];
            float* y = grid.luma[std::size_t(k)];
            for (int j = 0; j < nA; ++j) {
                float* px = row + std::ptrdiff_t(j) * C;
                sample(cx + r * cosT[std::size_t(j)], cy + r * sinT[std::size_t(j)], px);
                const float lum = (luma.rgb && C >= 3) ? 0.299f * px[0] + 0.587f * px[1] + 0.114f * px[2] : px[0];
                y[j] = lum * luma.factor;
            }
            progress.advance(1);
            if (progress.isCancelled()) {
                stop = true;
                return;
            }
        }
    });
    // A cancelled run may leave rows unfilled, so the grid must not be used after false.
    return !(stop || progress.isCancelled());
}

namespace {

// Circular moving average of half width w (window 2w + 1, indices modulo n).
void circularMean(const float* v, float* out, int n, int w)
{
    // Keeps the window within n so that no sample counts twice: n = 10 and w = 7 give w = 4, nine
    // samples.
    w = std::min(w, (n - 1) / 2);
    if (w <= 0) {
        std::copy(v, v + n, out);
        return;
    }
    const double inv = 1.0 / double(2 * w + 1);
    double sum = 0.0;
    for (int k = -w; k <= w; ++k) sum += v[((k % n) + n) % n];
    out[0] = float(sum * inv);
    // Each step adds the sample that enters and drops the one that leaves, so the cost doesn't
    // grow with w. The sum is double to hold down rounding drift.
    for (int i = 1; i < n; ++i) {
        int in = i + w, outIdx = i - w - 1;
        if (in >= n) in -= n;
        if (outIdx < 0) outIdx += n;
        sum += double(v[in]) - double(v[outIdx]);
        out[i] = float(sum * inv);
    }
}

} // namespace

// Replaces each grid sample by Y * dark + (1 - Y) * light, two averages of the samples as they
// were before the blur. Y comes from the luma table, which this pass leaves unchanged.
bool radialBlurGrid(const RadialSetup& s, RadialGrid& grid, const KernelProgress& progress)
{
    const int nA = s.nA(), nR = s.nR(), C = grid.channels;
    std::atomic<bool> stop{false};
    if (!s.zoom) {
        const int wD = s.D / 2, wL = s.L / 2;
        parallelRanges(nR, 8, [&](std::int64_t r0, std::int64_t r1) {
            std::vector<float> line(static_cast<std::size_t>(nA)), dark(static_cast<std::size_t>(nA)), light(static_cast<std::size_t>(nA));
            for (std::int64_t k = r0; k < r1; ++k) {
                if (stop.load(std::memory_order_relaxed)) return;
                float* row = grid.rows[std::size_t(k)];
                const float* Y = grid.luma[std::size_t(k)];
                for (int c = 0; c < C; ++c) {
                    for (int j = 0; j < nA; ++j) line[std::size_t(j)] = row[std::ptrdiff_t(j) * C + c];
                    circularMean(line.data(), dark.data(), nA, wD);
                    circularMean(line.data(), light.data(), nA, wL);
                    for (int j = 0; j < nA; ++j)
                        row[std::ptrdiff_t(j) * C + c] = Y[j] * dark[std::size_t(j)] + (1.0f - Y[j]) * light[std::size_t(j)];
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

    // Zoom: lines run along the radius. Columns are handled in blocks so the
    // grid rows are read in runs rather than one float per row.
    constexpr int kBlock = 16;
    const std::int64_t blocks = (nA + kBlock - 1) / kBlock;
    std::vector<int> hD(static_cast<std::size_t>(nR)), hL(static_cast<std::size_t>(nR));
    for (int k = 0; k < nR; ++k) {
        // The half width grows in step with the radius: at radius 40, with rmax = 79 and D = 14,
        // it is 7.
        const float base = (float(k) * float(s.rmax - s.rmin)) / float(nR) + float(s.rmin);
        hD[std::size_t(k)] = int(std::floor(base * float(s.D) / float(s.rmax)));
        hL[std::size_t(k)] = int(std::floor(base * float(s.L) / float(s.rmax)));
    }
    parallelRanges(blocks, 1, [&](std::int64_t b0, std::int64_t b1) {
        std::vector<double> prefix(std::size_t(nR) + 1);
        std::vector<float> col(std::size_t(nR) * kBlock * C);
        for (std::int64_t b = b0; b < b1; ++b) {
            if (stop.load(std::memory_order_relaxed)) return;
            const int j0 = int(b * kBlock), j1 = std::min(nA, j0 + kBlock), width = (j1 - j0) * C;
            // The copy keeps the unblurred samples, since results go straight back into the grid.
            // Blocks cover separate columns, so threads never write the same value.
            for (int k = 0; k < nR; ++k)
                std::copy(grid.rows[std::size_t(k)] + std::ptrdiff_t(j0) * C,
                          grid.rows[std::size_t(k)] + std::ptrdiff_t(j1) * C, col.data() + std::ptrdiff_t(k) * width);
            for (int e = 0; e < width; ++e) {
                prefix[0] = 0.0;
                for (int k = 0; k < nR; ++k) prefix[std::size_t(k) + 1] = prefix[std::size_t(k)] + col[std::size_t(k) * width + e];
                const int j = j0 + e / C;
                for (int k = 0; k < nR; ++k) {
                    // Windows stop at the grid's ends and are divided by what they hold: k = 0
                    // with half width 3 averages rows 0 to 3, four samples.
                    const int a1 = std::max(0, k - hD[std::size_t(k)]), b1x = std::min(nR - 1, k + hD[std::size_t(k)]);
                    const int a2 = std::max(0, k - hL[std::size_t(k)]), b2 = std::min(nR - 1, k + hL[std::size_t(k)]);
                    const float dark = float((prefix[std::size_t(b1x) + 1] - prefix[std::size_t(a1)]) / double(b1x - a1 + 1));
                    const float light = float((prefix[std::size_t(b2) + 1] - prefix[std::size_t(a2)]) / double(b2 - a2 + 1));
                    const float Y = grid.luma[std::size_t(k)][j];
                    grid.rows[std::size_t(k)][std::ptrdiff_t(j0) * C + e] = Y * dark + (1.0f - Y) * light;
                }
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
    const int C = grid.channels;
    const float cx = float(s.cx), cy = float(s.cy);
    const float dtheta = float(s.dtheta);
    const int period = s.nA();
    for (int x = x0; x < x1; ++x, out += C) {
        const float dx = float(x) - cx, dy = float(y) - cy;
        float theta = float(double(std::atan2(dy, dx)) + kPi);
        if (s.wrap && float(y) < cy) theta = float(double(theta) + 2.0 * kPi);
        const float d2 = dx * dx + dy * dy;
        const float rho = std::sqrt(d2);
        const float a = d2 == 0.0f ? float(s.lo) : theta / dtheta;
        // Leaves room for the row after it. A rho outside the grid then gives an fr outside 0 to
        // 1, which extends the nearest pair of rows in a straight line.
        const int ir = std::clamp(int(std::floor(rho)), s.rmin, s.rmax - 2);
        const float fr = rho - float(ir);
        int ia0, ia1;
        float fa;
        if (s.fullCircle) {
            // Around the whole circle the grid is periodic: interpolate across
            // the seam at -pi instead of extrapolating from one side.
            const float fl = std::floor(a);
            fa = a - fl;
            // Two remainders bring a column below lo round to the end of the grid, and the last
            // column's neighbour is column 0.
            ia0 = ((int(fl) - s.lo) % period + period) % period;
            ia1 = ia0 + 1 == period ? 0 : ia0 + 1;
        } else {
            const int ia = std::clamp(int(std::floor(std::clamp(a, -1.0e9f, 1.0e9f))), s.lo, s.hi - 2);
            fa = a - float(ia);
            ia0 = ia - s.lo;
            ia1 = ia0 + 1;
        }
        const float* r0 = grid.rows[std::size_t(ir - s.rmin)];
        const float* r1 = grid.rows[std::size_t(ir - s.rmin + 1)];
        const float w00 = (1.0f - fr) * (1.0f - fa), w01 = (1.0f - fr) * fa, w10 = fr * (1.0f - fa), w11 = fr * fa;
        for (int c = 0; c < C; ++c)
            out[c] = w00 * r0[std::ptrdiff_t(ia0) * C + c] + w01 * r0[std::ptrdiff_t(ia1) * C + c] +
                     w10 * r1[std::ptrdiff_t(ia0) * C + c] + w11 * r1[std::ptrdiff_t(ia1) * C + c];
    }
}

} // namespace Veltrin::Document::Filters

namespace Veltrin::Document::Filters {

// Runs the whole blur from buffer to buffer. src starts at the corner of bounds and out at that of
// rect, with strides counted in floats. Nothing is written when rect or the readable area is
// empty, though the result is true.
bool radialBlurRectBuffer(const float* src, std::ptrdiff_t srcStride, int channels, const KernelRect& bounds,
                          const KernelRect& rect, double cx, double cy, bool zoom, float dark, float light,
                          const RadialLuma& luma, float* out, std::ptrdiff_t outStride,
                          const KernelProgress& progress, bool clampedRule)
{
    if (rect.empty()) return true;
    const RadialSetup s = radialSetup(rect, cx, cy, zoom, dark, light, bounds);
    if (s.read.empty()) return true;
    RadialGrid grid(s, channels, clampedRule);
    std::function<void(float, float, float*)> sample;
    RadialBufferSource mem{src + std::ptrdiff_t(s.read.top - bounds.top) * srcStride +
                               std::ptrdiff_t(s.read.left - bounds.left) * channels,
                           srcStride, channels, s.read};
    RadialClampedSource tiled;
    if (clampedRule) {
        tiled.channels = channels;
        tiled.read = s.read;
        tiled.plane = bounds;
        tiled.fetch = [&](int x, int y, float* o) {
            const float* p = src + std::ptrdiff_t(y - bounds.top) * srcStride + std::ptrdiff_t(x - bounds.left) * channels;
            std::copy(p, p + channels, o);
        };
        sample = [&](float x, float y, float* o) { tiled.sample(x, y, o); };
    } else {
        sample = [&](float x, float y, float* o) { mem.sample(x, y, o); };
    }
    // The ranges may share one source: the sampler copies refer to mem or tiled, which are only
    // read. A cancel in this pass or the next leaves out untouched.
    if (!radialSampleGrid(s, [&] { return sample; }, luma, grid, progress)) return false;
    if (!radialBlurGrid(s, grid, progress)) return false;
    for (int y = rect.top; y < rect.bottom; ++y)
        radialBackMapRow(s, grid, y, rect.left, rect.right, out + std::ptrdiff_t(y - rect.top) * outStride);
    return !progress.isCancelled();
}

} // namespace Veltrin::Document::Filters
