#pragma once
// Edge-preserving guided filter: an interleaved float RGB image smoothed
// channel by channel under a single-channel guide (the luminance).

#include "filters/deblur/GuidedFilterBoxMean.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace Veltrin::Filters {

// Called at every checkpoint of a long computation; false means "stop now"
// (the computation was cancelled). Reporting progress is up to the callee.
using Checkpoint = std::function<bool()>;

// The intermediate planes of one filter size, kept between calls by a caller
// that runs several filters of one size in a row (fresh memory is costly to
// touch the first time). Grows as needed.
class GuidedFilterScratch {
public:
    float* plane(int i, std::size_t n);

private:
    static constexpr int kPlanes = 4;
    std::unique_ptr<float[]> planes_[kPlanes];
    std::size_t size_ = 0;
};

// The guided filter over plain buffers: input and output hold 3 floats per
// pixel, the guide 1; w x h pixels, rows without padding. Output may not alias
// the input or the guide. Output samples are clipped to 0..1 (NaN becomes 0).
// 25 checkpoints; returns false when one of them asked to stop (the output
// then holds what was written so far).
// Throws std::length_error when w * h overflows, std::bad_alloc when the
// intermediate planes do not fit.
bool guidedFilterRgb(int w, int h, const float* input, const float* guide, int radius, float eps, float* output,
                     const Checkpoint& checkpoint = {}, GuidedFilterScratch* scratch = nullptr);

// Clip to 0..1 that also maps NaN to 0.
inline float clipUnit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

} // namespace Veltrin::Filters
