#pragma once
// The per-pixel blur strength of a lens filter (0 sharp .. 1 full Radius) and
// the count of top radius levels the FFT path computes by transform.

#include "document/filters/lens/LensBlurParams.h"

#include <cmath>

namespace Veltrin::Document::Filters {

class MarkupValHelper {
public:
    virtual ~MarkupValHelper() = default;
    // Called from every worker thread at once; reads only data fixed at
    // construction. Never NaN: an undefined strength counts as full blur.
    virtual float strength(int x, int y) const = 0;
    virtual int fftLevelCount(const LensBlurParams& params, int level) const = 0;
};

// A NaN strength is full blur; the workers index tables by it.
inline float saneStrength(float s)
{
    return std::isnan(s) ? 1.0f : s;
}

// Markup values from outside: finite only (else the fallback).
inline double finiteOr(double v, double fallback)
{
    return std::isfinite(v) ? v : fallback;
}

constexpr double kMarkupMinRadius = 1e-4;
constexpr double kMarkupMinMidpoint = 0.01;
constexpr double kMarkupMaxMidpoint = 0.99;

} // namespace Veltrin::Document::Filters
