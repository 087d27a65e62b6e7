#pragma once
// The per-pixel blur strength of a lens filter (0 sharp .. 1 full Radius) and
// the count of top radius levels the FFT path computes by transform.

#include "filters/lens/LensBlurParams.h"

#include <cmath>

namespace Veltrin::Filters {

// A NaN strength is full blur; the workers index tables by it.
inline float saneStrength(float s) { return std::isnan(s) ? 1.0f : s; }

class MarkupValHelper {
public:
    virtual ~MarkupValHelper() = default;
    // Called from every worker thread at once; reads only data fixed at
    // construction. Never NaN: an undefined strength counts as full blur.
    virtual float strength(int x, int y) const = 0;
    // strength(x, y) for x in [x0, x1) into out, NaN already made full blur;
    // a helper may do a row at once, equal to the single calls bit for bit.
    virtual void strengthRow(int x0, int x1, int y, float* out) const
    {
        for (int x = x0; x < x1; ++x)
            out[x - x0] = saneStrength(strength(x, y));
    }
    virtual int fftLevelCount(const LensBlurParams& params, int level) const = 0;
};


// Markup values from outside: finite only (else the fallback).
inline double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

constexpr double kMarkupMinRadius = 1e-4;
constexpr double kMarkupMaxExtent = 10.0; // radii and widths, in image sizes
constexpr double kMarkupMinCentre = -4.0, kMarkupMaxCentre = 5.0;
constexpr double kMarkupMinMidpoint = 0.01;
constexpr double kMarkupMaxMidpoint = 0.99;

} // namespace Veltrin::Filters
