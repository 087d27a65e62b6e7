#pragma once
// Numerical core of the radial blur. The neighbourhood of a rectangle is
// resampled into a polar grid (angle by radius) around the centre, every line
// of the grid is averaged (along the radius for zoom, along the circle for
// spin) once with the dark and once with the light window, the two results
// are mixed by each sample's luminance, and the grid is resampled back onto
// the rectangle. Plain buffers only; RadialBlurCompute drives it over planes.

#include "filters/common/KernelSupport.h"
#include "filters/radial/RadialPixel.h"

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Veltrin::Filters {

// Distance from a point to the farthest corner of the rectangle, plus one.
double FarthestDistance(const KernelRect& rect, double px, double py);
template <class Rect>
double FarthestDistance(const Rect& rect, double px, double py)
{
    return FarthestDistance(KernelRect{rect.left, rect.top, rect.right, rect.bottom}, px, py);
}

// Amounts the kernel accepts: below 720, so the spin window never exceeds its
// line; negative or NaN amounts act as 0.
float clampRadialAmount(float amount);

// Everything the kernel derives from the rectangle, the centre and the amounts.
struct RadialSetup {
    double cx = 0, cy = 0;
    bool zoom = true;
    float dark = 0, light = 0;
    KernelRect rect;    // rectangle to produce
    KernelRect read;    // source rectangle read (rect grown by the reach, clipped)
    int R = 1;          // floor of the farthest distance
    double dmin = 0;    // distance to the nearest point of rect
    int reach = 0;      // M
    double dtheta = 1;  // angular step (radians)
    int N = 1;          // samples of a full circle
    int lo = 0, hi = 1; // angular index range
    bool wrap = false;  // upper half of rect found beyond 2 pi
    bool fullCircle = false;
    int rmin = 0, rmax = 1;
    double ce = 1;    // angular samples in a quarter degree
    int D = 0, L = 0; // blur radii of the dark and light passes
    int nA() const { return hi - lo; }
    int nR() const { return rmax - rmin; }
};

// bounds: the source plane (0, 0, width, height). Amounts already clamped.
RadialSetup radialSetup(const KernelRect& rect, double cx, double cy, bool zoom, float dark, float light,
                        const KernelRect& bounds);

// The polar grid: nR rows (one per radius) of nA interleaved pixels of C
// channels (radialPixelStride(C) floats each), plus the luminance of every
// pixel. Rows are separate allocations when `chunked`, one block otherwise.
struct RadialGrid {
    // Samples times (channels + 1) a whole grid may hold: more could only
    // come from a centre absurdly far away, or is held sparse instead.
    static constexpr std::int64_t kMaxElements = std::int64_t(1) << 29;
    int channels = 0;
    int stride = 0;             // floats per pixel
    std::int64_t rowLength = 0; // nA * stride
    std::vector<float*> rows;
    std::vector<float*> luma;
    std::unique_ptr<float[]> block, lumaBlock;
    std::vector<std::unique_ptr<float[]>> rowStore, lumaStore;
    RadialGrid(const RadialSetup& s, int channels, bool chunked); // throws std::bad_alloc
};

// How the blurred grid is held (RadialPolar): Auto chooses.
enum class RadialGridKind { Auto, Whole, Sparse };

// Samples the pixel at (x, y) of the source into out (the grid's stride).
using RadialSampler = std::function<void(float x, float y, float* out)>;

// Source rule of the in-memory path over an interleaved float buffer of the
// read rectangle: bilinear inside, nearest (clamped, rounded) at its border.
struct RadialBufferSource {
    const float* data = nullptr;
    std::ptrdiff_t stride = 0; // floats per row
    int pixelStride = 0;       // floats per pixel
    KernelRect area;
    void sample(float x, float y, float* out) const;
};

// Source rule of the tiled path: the point is clamped to the read rectangle,
// then interpolated bilinearly from the plane; neighbours beyond the plane's
// last column or row contribute nothing. fetch(x, y) returns one pixel of
// the plane (pixelStride floats), valid until the next fetch.
template <class Fetch>
void radialClampedSample(const Fetch& fetch, int pixelStride, const KernelRect& read, const KernelRect& plane,
                         float x, float y, float* out)
{
    x = std::clamp(x, float(read.left), float(read.right - 1));
    y = std::clamp(y, float(read.top), float(read.bottom - 1));
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float tx = x - float(ix), ty = y - float(iy);
    const bool hasX1 = ix + 1 < plane.right, hasY1 = iy + 1 < plane.bottom;
    pixelScaled(out, (1.0f - tx) * (1.0f - ty), fetch(ix, iy), pixelStride);
    if (hasX1)
        pixelAddScaled(out, tx * (1.0f - ty), fetch(ix + 1, iy), pixelStride);
    if (hasY1)
        pixelAddScaled(out, (1.0f - tx) * ty, fetch(ix, iy + 1), pixelStride);
    if (hasX1 && hasY1)
        pixelAddScaled(out, tx * ty, fetch(ix + 1, iy + 1), pixelStride);
}

// Luminance rule: with rgb the first three channels are Red, Green, Blue.
struct RadialLuma {
    bool rgb = false;
    float factor = 1.0f; // 1/255, 1/65535 or 1
};

// Fills the grid (polar sampling and luminance). makeSampler is called once
// per worker range and returns that range's own sampler, so samplers may keep
// per-thread caches. False when cancelled.
using RadialSamplerFactory = std::function<std::function<void(float, float, float*)>()>;
bool radialSampleGrid(const RadialSetup& s, const RadialSamplerFactory& makeSampler, const RadialLuma& luma,
                      RadialGrid& grid, const KernelProgress& progress);

// Blurs every line of every channel and mixes by luminance, in place.
bool radialBlurGrid(const RadialSetup& s, RadialGrid& grid, const KernelProgress& progress);

// Back-maps pixels x0..x1-1 of row y of rect: out receives the grid's stride
// of floats per pixel on the grid's scale (conversion is the caller's).
void radialBackMapRow(const RadialSetup& s, const RadialGrid& grid, int y, int x0, int x1, float* out);

} // namespace Veltrin::Filters

namespace Veltrin::Filters {

// The whole per-rectangle pipeline over an interleaved float image held in
// memory (src covers `bounds`, C channels per pixel): out receives
// rect.width() x rect.height() pixels of C floats on src's scale. With
// clampedRule the tiled path's source rule is used. False when cancelled.
bool radialBlurRectBuffer(const float* src, std::ptrdiff_t srcStride, int channels, const KernelRect& bounds,
                          const KernelRect& rect, double cx, double cy, bool zoom, float dark, float light,
                          const RadialLuma& luma, float* out, std::ptrdiff_t outStride,
                          const KernelProgress& progress, bool clampedRule = false,
                          RadialGridKind grid = RadialGridKind::Auto);

} // namespace Veltrin::Filters
