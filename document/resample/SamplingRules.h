#pragma once
// The rules every projective resampler shares: element traits, the Keys cubic,
// conversion of results to the sample type, the fade at the source edges and
// the whole-pixel reduction factors of a shrinking transform.
#include "kernel/Matrix3x3.h"

#include <cmath>
#include <cstdint>

namespace Veltrin::Document::Detail {

template <class T>
struct Element;
template <>
struct Element<uint8_t> {
    static constexpr int type = -1;
    static constexpr uint8_t max = 255;
    static constexpr uint8_t mid = 127;
    static constexpr float maxF = 255.0f;
};
template <>
struct Element<uint16_t> {
    static constexpr int type = -2;
    static constexpr uint16_t max = 65535;
    static constexpr uint16_t mid = 32767;
    static constexpr float maxF = 65535.0f;
};
template <>
struct Element<float> {
    static constexpr int type = -3;
    static constexpr float max = 1.0f;
    static constexpr float mid = 0.5f;
    static constexpr float maxF = 1.0f;
};

// The helpers below have internal linkage: the SSSE3 unit uses them too, and
// its out-of-line copy must never stand in for the plain one.

// Weight sums below this (1e-5 in single precision) count as nothing.
inline constexpr float kWeightEps = 1e-5f;

// Keys cubic convolution, a = -0.75: the inner lobe (|t| <= 1) and the outer
// one (1 <= |t| <= 2), in single precision.
static inline float KeysInner(float t) { return ((1.25f * t + 0.75f) - 3.0f) * t * t + 1.0f; }
static inline float KeysOuter(float t) { return ((t - 5.0f) * -0.75f * t - 6.0f) * t + 3.0f; }

// Weights of the taps at -1, 0, +1, +2 for the fraction f.
static inline void CubicWeights(float f, float w[4])
{
    w[0] = KeysOuter(f + 1.0f);
    w[1] = KeysInner(f);
    w[2] = KeysInner(1.0f - f);
    w[3] = KeysOuter(2.0f - f);
}

// max(v, 0) and min(v, hi) in the form the SIMD kernels use: NaN becomes the
// bound, never an undefined integer conversion.
static inline float AtLeastZero(float v) { return v > 0.0f ? v : 0.0f; }
static inline float AtMost(float v, float hi) { return v < hi ? v : hi; }

// A result in the sample type: integers rounded half away from zero and
// saturated (NaN gives 0); floats clamped to [0, 1] when asked, else as they are.
template <class T>
static inline T StoreSample(float v, bool clampFloat)
{
    if constexpr (sizeof(T) == 4) {
        return clampFloat ? AtMost(AtLeastZero(v), 1.0f) : v;
    } else {
        (void)clampFloat;
        return T(int(AtMost(AtLeastZero(v), Element<T>::maxF) + 0.5f));
    }
}

// A pixel of the plane rules from its colours (already divided by the weight
// sum) and its alpha a: into a destination Alpha element when there is one,
// the colours as they are; else the colours over the background by a. clamp:
// the bicubic clamp of float results.
template <class T>
static inline void StorePlanePixel(const float* colour, int n, float a, bool clamp, T* const* out, std::size_t i,
                                   T* alpha, const float* background)
{
    if (alpha) {
        *alpha = sizeof(T) == 4 ? StoreSample<T>(a, clamp) : StoreSample<T>(a * Element<T>::maxF, true);
        for (int c = 0; c < n; ++c)
            out[c][i] = StoreSample<T>(colour[c], clamp);
    } else {
        for (int c = 0; c < n; ++c)
            out[c][i] = StoreSample<T>(colour[c] * a + background[c] * (1.0f - a), clamp);
    }
}

// Sample scaled to [0, 1] (alpha as a weight).
template <class T>
static inline float UnitValue(T v)
{
    if constexpr (sizeof(T) == 4)
        return v;
    else
        return float(v) / Element<T>::maxF;
}

// Share of a destination pixel inside the source along one axis: the pixel
// spans centre -/+ extent / 2 (ends in single precision); only the side that
// overhangs counts.
static inline float AxisCoverage(double centre, double extent, int size)
{
    const float lo = float(centre - extent / 2);
    const float hi = float(centre + extent / 2);
    const float s = float(extent);
    float over = 0.0f;
    if (hi > float(size))
        over = (hi - float(size)) / s;
    else if (lo < 0.0f)
        over = -lo / s;
    const float c = 1.0f - over;
    return c < 0.0f ? 0.0f : (c < 1.0f ? c : 1.0f);
}

// Index nearest to p, halves away from zero; false for a p that is not finite
// or lies beyond the 32-bit range.
static inline bool NearestIndex(double p, int& index)
{
    if (!(p > -2147483648.0 && p < 2147483647.0))
        return false;
    index = int(std::trunc(p >= 0 ? p + 0.5 : p - 0.5));
    return true;
}

// Whole-pixel reduction of a call: the record's projective flag, the source
// pixels per destination pixel along x and y, and the box factors.
struct Reduction {
    bool projective = false;
    double ux = 1.0;
    double uy = 1.0;
    int kx = 1;
    int ky = 1;
    bool reduces() const { return kx > 1 || ky > 1; }
};

// Factors beyond this shrink nothing further that a 32-bit source could show.
inline constexpr int kMaxReductionFactor = 1 << 30;

// Factors are truncated source steps above 1, else 1; a record with a
// perspective term never reduces.
Reduction ReductionFor(const Matrix3x3& destToSource, const Matrix3x3& sourceToDest);

} // namespace Veltrin::Document::Detail
