#pragma once
// The Gaussian blur of the neural path's pyramid over plain float buffers:
// the normalised 1-D kernel and the separable convolution with taps clipped
// to a readable region and renormalised.

#include <vector>

namespace Veltrin::Filters {

// Odd length n = 2Z + 1 (at most maxTaps, and at least 1), symmetric, sum 1.
// b = 8 sigma rounded; n = 3 when b < 3 else b + 1, made odd. Sigma 0 (or
// negative, or not a number) gives the identity 0, 1, 0.
void gaussianKernel1D(std::vector<float>& kernel, int maxTaps, float sigma);

struct ConvolveRect {
    int left, top, right, bottom; // right and bottom exclusive
};

// One channel of w x h floats (row stride w). Writes rect clipped to bounds
// into dst; reads only within rect grown by (n + 1) / 2 and clipped to
// bounds (and to the image), each output the tap-weighted mean of the taps
// that fall inside that region. dst may be src.
void convolveSeparableBuffer(const float* src, float* dst, int w, int h, const std::vector<float>& kernel,
                             ConvolveRect rect, ConvolveRect bounds);

} // namespace Veltrin::Filters
