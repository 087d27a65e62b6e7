/*
 * Blurs along a slanted line by turning the image instead of the filter. The source is sampled
 * into a rotated buffer whose rows run along the blur direction, a box average is taken along
 * those rows, and the result is sampled back onto the rectangle. motionGeometry fixes the buffer
 * size, centre and radius for both passes, and motionReach tells a caller how much source to
 * supply. The second pass reads the buffer at scattered rows, so it starts after the first has
 * ended.
 */
#include "document/filters/motion/MotionBlurKernel.h"

#include "document/filters/common/MotionParallel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace Veltrin::Document::Filters {

namespace {

// Working buffers above this many elements are split: a rectangle is then
// blurred as two halves, which keeps a whole-image run at 45 degrees of a very
// large image within memory at the price of a sub-pixel change of sampling
// phase at the seam.
constexpr std::int64_t kMaxBufferElements = std::int64_t(1) << 27;

inline float roundHalfAway(float v) { return std::round(v); }

// floor for values well inside the int range, without a library call
// (SSE2 has no rounding instruction of its own).
inline int floorInt(float v)
{
    const int i = int(v);
    return i - (v < float(i) ? 1 : 0);
}

} // namespace

int foldMotionAngle(int angle)
{
    // Same result as adding or subtracting 180 until the angle lies in
    // [0, 180], without looping over a hostile value.
    if (angle < 0) {
        angle %= 180;
        if (angle < 0) angle += 180;
    } else if (angle > 180) {
        // Shifting by one keeps 180 itself as a result: 200 gives 199 % 180 + 1 = 20, while 360
        // gives 180 and not 0.
        angle = (angle - 1) % 180 + 1;
    }
    return angle;
}

float motionLength(int distance, int level)
{
    float s = 1.0f;
    // Each level halves the length: distance 100 at level 2 gives 25. The cap on the exponent
    // keeps the scale above zero for huge levels; level 0 or below leaves the distance as it is.
    if (level > 0) s = float(1.0 / std::ldexp(1.0, std::min(level, 60)));
    return s * float(distance);
}

int motionBoxRadius(float length)
{
    // Written as a negation so that NaN also ends up with radius 0.
    if (!(length > 0.0f)) return 0;
    // The fraction is dropped: lengths 4 and 5 both give radius 2, a box of 5 samples, and a
    // length below 2 gives no blur. The limit keeps the value within int.
    return int(std::min(length * 0.5f, 1.0e6f));
}

MotionGeometry motionGeometry(const KernelRect& rect, float angleDegrees, float length)
{
    MotionGeometry g;
    const float rad = float(double(angleDegrees) * 3.14159265358979323846 / 180.0);
    g.cosA = std::cos(rad);
    g.sinA = std::sin(rad);
    g.cx = float(rect.left + rect.right) * 0.5f;
    g.cy = float(rect.top + rect.bottom) * 0.5f;
    const float W = float(rect.width()), H = float(rect.height());
    const float len = length > 0.0f ? length : 0.0f;
    // The buffer holds the rectangle's extent along and across the blur direction, plus the length
    // along it. The sine is used without fabs, so the angle has to lie in 0..180. A 100 x 50
    // rectangle at 90 degrees with length 20 needs 20 + 50 + 2 = 72 columns and 100 + 2 = 102
    // rows.
    g.width = std::int64_t(roundHalfAway(len + W * std::fabs(g.cosA) + H * g.sinA)) + 2;
    g.height = std::int64_t(roundHalfAway(H * std::fabs(g.cosA) + W * g.sinA)) + 2;
    g.radius = motionBoxRadius(len);
    return g;
}

KernelRect motionReach(const KernelRect& rect, float length)
{
    return rect.grown(motionBoxRadius(length) + 3);
}

std::int64_t motionBlurRectSteps(const KernelRect& rect, float angleDegrees, float length)
{
    // Matches the progress that blurOne reports for an undivided rectangle: one step per buffer
    // row, then one per output row.
    const MotionGeometry g = motionGeometry(rect, angleDegrees, length);
    return g.height + rect.height();
}

namespace {

// Box average of radius r along one row with the end values repeated; the
// running sum is kept in double so long rows do not drift.
void boxRow(const float* v, float* out, std::int64_t n, int r)
{
    if (r == 0) {
        std::copy(v, v + n, out);
        return;
    }
    const double inv = 1.0 / double(2 * std::int64_t(r) + 1);
    // The sum starts as the window centred on element 0, whose r places before the row count as
    // v[0], so n must be at least 1. For 3, 6, 9 with r = 1 it is 3 + 3 + 6 = 12, then 18 and 24,
    // giving 4, 6 and 8.
    double sum = double(r) * v[0];
    for (std::int64_t k = 0; k <= r; ++k) sum += v[std::min<std::int64_t>(k, n - 1)];
    out[0] = float(sum * inv);
    for (std::int64_t x = 1; x < n; ++x) {
        sum += double(v[std::min<std::int64_t>(x + r, n - 1)]) - double(v[std::max<std::int64_t>(x - r - 1, 0)]);
        out[x] = float(sum * inv);
    }
}

bool blurOne(const FloatArea& src, const KernelRect& rect, float angleDegrees, float length, float* out,
             std::ptrdiff_t outStride, const KernelProgress& progress, MotionScratch& scratch)
{
    const MotionGeometry g = motionGeometry(rect, angleDegrees, length);
    const std::int64_t RW = g.width, RH = g.height;
    float* const Bp = scratch.get(std::size_t(RW * RH));
    struct {
        float* p;
        float* get() const { return p; }
    } B{Bp};
    const float C = g.cosA, S = g.sinA, cx = g.cx, cy = g.cy;
    const float halfW = float(RW) * 0.5f, halfH = float(RH) * 0.5f;
    const int L = src.area.left, T = src.area.top, R = src.area.right - 1, Bm = src.area.bottom - 1;
    std::atomic<bool> stop{false};

    // Rotate in, in bands of 64 buffer rows filled 64 x 64 block by block
    // (a block maps to a compact square of the source, which keeps the
    // reads in cache), then average every row of the band into B.
    const std::int64_t bands = (RH + 63) / 64;
    parallelRanges(bands, 1, [&](std::int64_t b0, std::int64_t b1) {
        // A range has a band of its own, and bands cover disjoint rows of B, so the threads need
        // no lock.
        std::vector<float> band(static_cast<std::size_t>(RW) * 64);
        for (std::int64_t b = b0; b < b1; ++b) {
            if (stop.load(std::memory_order_relaxed)) return;
            const std::int64_t y0 = b * 64, y1 = std::min(RH, y0 + 64);
            for (std::int64_t x0 = 0; x0 < RW; x0 += 64) {
                const std::int64_t x1 = std::min(RW, x0 + 64);
                for (std::int64_t y = y0; y < y1; ++y) {
                    const float dy = float(y) - halfH;
                    float* row = band.data() + (y - y0) * RW;
                    for (std::int64_t x = x0; x < x1; ++x) {
                        const float dx = float(x) - halfW;
                        // Buffer offsets turn into source offsets about the rectangle's centre.
                        // Rows run downwards, hence the minus: at 90 degrees a step along a buffer
                        // row moves one pixel up in the source.
                        const float sx = cx + dx * C + dy * S;
                        const float sy = cy - dx * S + dy * C;
                        const int ix = floorInt(sx), iy = floorInt(sy);
                        const float tx = sx - float(ix), ty = sy - float(iy);
                        // The indexes are clamped but the weights are not, which repeats the edge
                        // pixels outside the area: with ix = L - 2 both columns become L, and the
                        // value is that of column L whatever tx is.
                        const int i0 = std::clamp(ix, L, R), i1 = std::clamp(ix + 1, L, R);
                        const int j0 = std::clamp(iy, T, Bm), j1 = std::clamp(iy + 1, T, Bm);
                        const float* r0 = src.data + std::ptrdiff_t(j0 - T) * src.stride - L;
                        const float* r1 = src.data + std::ptrdiff_t(j1 - T) * src.stride - L;
                        float v = (1.0f - tx) * (1.0f - ty) * r0[i0];
                        v = v + tx * (1.0f - ty) * r0[i1];
                        v = v + (1.0f - tx) * ty * r1[i0];
                        v = v + tx * ty * r1[i1];
                        row[x] = v;
                    }
                }
            }
            for (std::int64_t y = y0; y < y1; ++y) {
                boxRow(band.data() + (y - y0) * RW, B.get() + y * RW, RW, g.radius);
                progress.advance(1);
            }
            if (progress.isCancelled()) {
                stop = true;
                return;
            }
        }
    });
    // The buffer is incomplete after a stop, so nothing is sampled from it and out stays
    // untouched; a stop in the second pass can leave out partly written.
    if (stop || progress.isCancelled()) return false;

    // Rotate back onto the rectangle, 64 x 64 pixels at a time.
    const int W = rect.width(), H = rect.height();
    const std::int64_t outBands = (H + 63) / 64;
    parallelRanges(outBands, 1, [&](std::int64_t b0, std::int64_t b1) {
        for (std::int64_t b = b0; b < b1; ++b) {
            if (stop.load(std::memory_order_relaxed)) return;
            const int ry0 = int(b * 64), ry1 = std::min(H, ry0 + 64);
            for (int rx0 = 0; rx0 < W; rx0 += 64) {
                const int rx1 = std::min(W, rx0 + 64);
                for (int ry = ry0; ry < ry1; ++ry) {
                    const float dy = float(rect.top + ry) - cy;
                    float* o = out + std::ptrdiff_t(ry) * outStride;
                    for (int rx = rx0; rx < rx1; ++rx) {
                        const float dx = float(rect.left + rx) - cx;
                        // The inverse of the first rotation, with the signs of the sine terms
                        // exchanged; the rectangle's centre lands on the middle of the buffer.
                        const float bx = halfW + dx * C - dy * S;
                        const float by = halfH + dx * S + dy * C;
                        const int fbx = floorInt(bx), fby = floorInt(by);
                        const std::int64_t i0 = std::clamp<std::int64_t>(fbx, 0, RW - 1);
                        const std::int64_t j0 = std::clamp<std::int64_t>(fby, 0, RH - 1);
                        const std::int64_t i1 = std::min(i0 + 1, RW - 1), j1 = std::min(j0 + 1, RH - 1);
                        const float tx = bx - float(fbx), ty = by - float(fby);
                        const float* p0 = B.get() + j0 * RW;
                        const float* p1 = B.get() + j1 * RW;
                        float v = (1.0f - tx) * (1.0f - ty) * p0[i0];
                        v = v + tx * (1.0f - ty) * p0[i1];
                        v = v + (1.0f - tx) * ty * p1[i0];
                        v = v + tx * ty * p1[i1];
                        o[rx] = v;
                    }
                }
            }
            progress.advance(ry1 - ry0);
            if (progress.isCancelled()) {
                stop = true;
                return;
            }
        }
    });
    return !(stop || progress.isCancelled());
}

} // namespace

bool motionBlurRectCore(const FloatArea& src, const KernelRect& rect, float angleDegrees, float length,
                        float* out, std::ptrdiff_t outStride, const KernelProgress& progress, MotionScratch* scratch)
{
    MotionScratch local;
    if (!scratch) scratch = &local;
    if (rect.empty()) return true;
    if (src.area.empty() || !src.data) throw std::invalid_argument("motion blur: empty source area");
    const MotionGeometry g = motionGeometry(rect, angleDegrees, length);
    // The test on the sides ends the recursion. At 45 degrees with length 100, 12000 x 12000 needs
    // about 290 million elements and 6000 x 12000 about 163 million, both above 2^27 (134
    // million), so the work ends as four 6000 x 6000 parts.
    if (g.width * g.height > kMaxBufferElements && (rect.width() > 64 || rect.height() > 64)) {
        KernelRect a = rect, b = rect;
        if (rect.width() >= rect.height())
            a.right = b.left = rect.left + rect.width() / 2;
        else
            a.bottom = b.top = rect.top + rect.height() / 2;
        if (!motionBlurRectCore(src, a, angleDegrees, length, out, outStride, progress, scratch)) return false;
        float* outB = out + std::ptrdiff_t(b.top - rect.top) * outStride + (b.left - rect.left);
        return motionBlurRectCore(src, b, angleDegrees, length, outB, outStride, progress, scratch);
    }
    return blurOne(src, rect, angleDegrees, length, out, outStride, progress, *scratch);
}

} // namespace Veltrin::Document::Filters
