#pragma once
// Edge-preserving guided filter: an interleaved float RGB image smoothed
// channel by channel under a single-channel guide (the luminance).

#include "document/filters/GuidedFilterBoxMean.h"

#include <functional>

namespace Veltrin::Document::Filters {

// Called at every checkpoint of a long computation; false means "stop now"
// (the computation was cancelled). Reporting progress is up to the callee.
using Checkpoint = std::function<bool()>;

// The guided filter over plain buffers: input and output hold 3 floats per
// pixel, the guide 1; w x h pixels, rows without padding. Output may not alias
// the input or the guide. Output samples are clipped to 0..1 (NaN becomes 0).
// 25 checkpoints; returns false when one of them asked to stop (the output
// then holds what was written so far).
// Throws std::length_error when w * h overflows, std::bad_alloc when the
// intermediate planes do not fit.
bool guidedFilterRgb(int w, int h, const float* input, const float* guide, int radius, float eps,
                     float* output, const Checkpoint& checkpoint = {});

// Clip to 0..1 that also maps NaN to 0.
inline float clipUnit(float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

} // namespace Veltrin::Document::Filters
