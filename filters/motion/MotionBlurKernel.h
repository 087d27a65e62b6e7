#pragma once
// Numerical core of the motion blur: a straight-line box blur. A rectangle is
// resampled into a buffer whose rows run along the motion direction, every
// row is averaged with a centred box of 2r + 1 samples (running sum), and the
// buffer is resampled back onto the rectangle. The rotated buffer is made a
// band of rows at a time and every pixel is resampled once the two rows it
// reads are there, so its memory stays a few megabytes whatever the size of
// the rectangle. Works on plain buffers; the plane-level entry
// (MotionBlurCompute) feeds it.

#include "filters/common/KernelSupport.h"
#include "filters/common/SampleStore.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Veltrin::Filters {

// Any angle folded into [0, 180] as the filter understands it: -45 -> 135,
// 200 -> 20, 360 -> 180 (the same line as 0).
int foldMotionAngle(int angle);

// Blur length D in buffer pixels for a distance at full resolution and a
// pyramid level (the planes are the image scaled by 1 / 2^level).
float motionLength(int distance, int level);

// Box radius r = floor(D / 2): the box spans 2r + 1 samples.
int motionBoxRadius(float length);

// Geometry of the rotated working buffer of one rectangle.
struct MotionGeometry {
    float cosA = 1.0f, sinA = 0.0f; // of the angle, single precision
    float cx = 0.0f, cy = 0.0f;     // rectangle centre
    std::int64_t width = 0;         // RW
    std::int64_t height = 0;        // RH
    int radius = 0;                 // r
};
MotionGeometry motionGeometry(const KernelRect& rect, float angleDegrees, float length);

// Source area a rectangle's result depends on (before clipping to the image).
KernelRect motionReach(const KernelRect& rect, float length);

// Working memory reused across the channels and rectangles of one call, so
// the large rotated buffer is mapped in once rather than per channel.
struct MotionScratch {
    std::unique_ptr<float[]> buffer;
    std::size_t capacity = 0;
    float* get(std::size_t n)
    {
        if (n > capacity) {
            buffer.reset(); // release first: two large buffers need not coexist
            buffer.reset(new float[n]);
            capacity = n;
        }
        return buffer.get();
    }
};

// Blurs `rect` from src into out (rect.width() x rect.height() floats, rows
// outStride apart), on the raw sample scale of src; no clamping or rounding.
// src.area must contain motionReach(rect) clipped to the image; sample points
// beyond src.area repeat its border, which at the image border is the rule
// "points beyond the image repeat its border pixels". Returns false when
// cancelled (out then partly written). Throws std::bad_alloc when the
// working buffer cannot be had.
bool motionBlurRectCore(const FloatArea& src, const KernelRect& rect, float angleDegrees, float length, float* out,
                        std::ptrdiff_t outStride, const KernelProgress& progress, MotionScratch* scratch = nullptr);

// Samples of one numeric type held for an area of the image, read as floats
// on their own scale (0..255, 0..65535, 0..1), like FloatArea.
enum class SampleType { U8, U16, F32, F64 };
struct SampleArea {
    const void* data = nullptr;
    SampleType type = SampleType::F32;
    std::ptrdiff_t stride = 0; // in samples
    KernelRect area;
};
// Where the results of a rectangle go: samples of one type, rect-sized, rows
// stride samples apart; each result is first multiplied by scale when
// scaled is set, then stored by rule.
struct SampleTarget {
    void* data = nullptr;
    SampleType type = SampleType::F32;
    std::ptrdiff_t stride = 0;
    bool scaled = false;
    float scale = 1.0f;
    StoreRule rule = StoreRule::RoundHalfAway;
};

// motionBlurRectCore on samples of any numeric type, results stored into
// samples: the same values as reading src into floats, blurring and storing.
bool motionBlurRectSamples(const SampleArea& src, const KernelRect& rect, float angleDegrees, float length,
                           const SampleTarget& out, const KernelProgress& progress, MotionScratch* scratch = nullptr);

// Colours premultiplied by their alpha and blurred together with it in one
// pass (the geometry of every sample shared): src holds n - 1 colour areas
// and then the alpha area (2 <= n <= 8), all of one type, stride and area;
// out the matching targets of that type (a null data: not wanted). A colour
// becomes blurred (colour x alpha) / blurred alpha, 0 where that alpha is 0,
// stored by its rule; the alpha its blur. The same values as premultiplying
// into floats, blurring each channel and dividing, up to float rounding.
// Throws std::invalid_argument for mismatched channels.
bool motionBlurPremultipliedSamples(const SampleArea* src, int n, const KernelRect& rect, float angleDegrees,
                                    float length, const SampleTarget* out, const KernelProgress& progress,
                                    MotionScratch* scratch = nullptr);

// Progress steps motionBlurRectCore reports for one rectangle and channel.
std::int64_t motionBlurRectSteps(const KernelRect& rect, float angleDegrees, float length);

} // namespace Veltrin::Filters
