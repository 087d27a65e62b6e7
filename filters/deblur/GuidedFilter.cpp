/*
 * Smooths each colour channel by fitting it, window by window, as a x guide + b and averaging the
 * coefficients. The guide's mean and variance are computed once and reused for the three channels,
 * while the other two scratch planes are refilled per channel.
 */
#include "filters/deblur/GuidedFilter.h"

#include <climits>
#include <cstdint>
#include <stdexcept>

namespace Veltrin::Filters {

using namespace BoxMean;

float* GuidedFilterScratch::plane(int i, std::size_t n)
{
    // Growing replaces all planes at once and invalidates pointers handed out before, so one
    // filter run must ask for the same n throughout.
    if (n > size_) {
        for (auto& p : planes_)
            p.reset();
        for (auto& p : planes_)
            p.reset(new float[n]);
        size_ = n;
    }
    return planes_[i].get();
}

bool guidedFilterRgb(int w, int h, const float* input, const float* guide, int radius, float eps, float* output,
                     const Checkpoint& checkpoint, GuidedFilterScratch* scratch)
{
    // Three floats per pixel must stay countable in an int: 26754 x 26754 passes, 26755 x 26755
    // throws.
    if (w < 0 || h < 0 || std::int64_t(w) * std::int64_t(h) * 3 > std::int64_t(INT_MAX))
        throw std::length_error("guidedFilter: image too large");
    const std::size_t n = std::size_t(w) * std::size_t(h);
    auto step = [&] { return !checkpoint || checkpoint(); };
    // An empty image still reports its 25 steps, so the progress total is reached.
    if (n == 0) {
        for (int i = 0; i < 25; ++i)
            if (!step())
                return false;
        return true;
    }

    GuidedFilterScratch own;
    GuidedFilterScratch& s = scratch ? *scratch : own;
    float* meanI = s.plane(0, n);
    float* varI = s.plane(1, n);
    float* meanP = s.plane(2, n);
    float* corrIp = s.plane(3, n);

    boxMean(radius, w, h, PlaneSource{guide}, PlaneSink{meanI});
    if (!step())
        return false;
    if (!step()) // the squared guide is formed on the fly by the next box mean
        return false;
    boxMean(radius, w, h, ProductSource{guide, guide}, PlaneSink{varI});
    if (!step())
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const float v = varI[i] - meanI[i] * meanI[i];
        // Rounding can push the variance of a flat area below zero. With eps 0.0025, a variance of
        // 0.0475 and an equal covariance give a = 0.95, which keeps the edge; a flat area gives a
        // near 0 and is averaged.
        varI[i] = (v > 0.0f ? v : 0.0f) + eps;
    }
    if (!step())
        return false;

    for (int c = 0; c < 3; ++c) {
        if (!step()) // channel and guide x channel are read in place
            return false;
        boxMean(radius, w, h, ChannelSource{input, c}, PlaneSink{meanP});
        if (!step())
            return false;
        boxMean(radius, w, h, GuideChannelSource{guide, input, c}, PlaneSink{corrIp});
        if (!step())
            return false;
        // a replaces corrIp, b replaces meanP.
        for (std::size_t i = 0; i < n; ++i) {
            const float a = (corrIp[i] - meanI[i] * meanP[i]) / varI[i];
            corrIp[i] = a;
            meanP[i] = meanP[i] - a * meanI[i];
        }
        if (!step())
            return false;
        // mean(a) goes straight into the output channel ...
        boxMean(radius, w, h, PlaneSource{corrIp}, ChannelSink{output, c});
        if (!step())
            return false;
        // ... and mean(b) completes it: mean(a) x guide + mean(b), clipped.
        boxMean(radius, w, h, PlaneSource{meanP}, GuidedOutputSink{output, guide, c});
        if (!step())
            return false;
        // Keeps the count at 4 + 3 x 7 = 25.
        if (!step())
            return false;
    }
    return true;
}

} // namespace Veltrin::Filters
