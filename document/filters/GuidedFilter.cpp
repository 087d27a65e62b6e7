/*
 * Fits, in each window, a line a * guide + b to a colour channel, then averages a and b over the
 * overlapping windows and applies them to the guide. The guide's mean and variance are computed
 * once and shared by the three channels, which reuse the same working planes in turn. Checkpoints
 * between the steps can end the run early.
 */
#include "document/filters/GuidedFilter.h"

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Veltrin::Document::Filters {

using namespace Detail;

bool guidedFilterRgb(int w, int h, const float* input, const float* guide, int radius, float eps,
                     float* output, const Checkpoint& checkpoint)
{
    if (w < 0 || h < 0 || std::int64_t(w) * std::int64_t(h) * 3 > std::int64_t(INT_MAX))
        throw std::length_error("guidedFilter: image too large");
    const std::size_t n = std::size_t(w) * std::size_t(h);
    auto step = [&] { return !checkpoint || checkpoint(); };
    if (n == 0) {
        // An empty image still passes the 25 checkpoints of a full run: 4 before the channel loop
        // and 7 for each of 3 channels.
        for (int i = 0; i < 25; ++i)
            if (!step())
                return false;
        return true;
    }

    std::vector<float> meanI(n), varI(n), meanP(n), corrIp(n), meanA(n), meanB(n);

    boxMean(radius, w, h, PlaneSource{guide}, meanI.data());
    if (!step())
        return false;
    if (!step()) // the squared guide is formed on the fly by the next box mean
        return false;
    boxMean(radius, w, h, ProductSource{guide, guide}, varI.data());
    if (!step())
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        // Rounding can take the variance slightly below 0, hence the clamp. eps must be positive,
        // since over a flat guide it alone keeps the divisor from 0.
        const float v = varI[i] - meanI[i] * meanI[i];
        varI[i] = (v > 0.0f ? v : 0.0f) + eps;
    }
    if (!step())
        return false;

    for (int c = 0; c < 3; ++c) {
        if (!step()) // channel and guide x channel are read in place
            return false;
        boxMean(radius, w, h, ChannelSource{input, c}, meanP.data());
        if (!step())
            return false;
        boxMean(radius, w, h, GuideChannelSource{guide, input, c}, corrIp.data());
        if (!step())
            return false;
        // a and b reuse the planes of corrIp and meanP, so ai has to be computed before either is
        // overwritten.
        float* a = corrIp.data();
        float* b = meanP.data();
        for (std::size_t i = 0; i < n; ++i) {
            const float ai = (corrIp[i] - meanI[i] * meanP[i]) / varI[i];
            a[i] = ai;
            b[i] = meanP[i] - ai * meanI[i];
        }
        if (!step())
            return false;
        boxMean(radius, w, h, PlaneSource{a}, meanA.data());
        if (!step())
            return false;
        boxMean(radius, w, h, PlaneSource{b}, meanB.data());
        if (!step())
            return false;
        for (std::size_t i = 0; i < n; ++i)
            output[3 * i + std::size_t(c)] = clipUnit(meanA[i] * guide[i] + meanB[i]);
        if (!step())
            return false;
    }
    return true;
}

} // namespace Veltrin::Document::Filters
