#pragma once
// A separable third-order recursive Gaussian blur of an 8-bit single-channel
// image, in place, with zero history at both ends of every line. A line whose
// input equals the previous line's takes that line's result unfiltered, so the
// large uniform areas of a shadow cost almost nothing.
#include <cstdint>

namespace Veltrin::GUI {

struct RecursiveGaussianCoefficients {
    float B, b1, b2, b3;
};

RecursiveGaussianCoefficients recursiveGaussianCoefficients(float sigma);

// Rows first (over the whole width), then columns (over the whole height).
void recursiveGaussianBlur8(uint8_t* data, int width, int height, int stride, float sigma);

}  // namespace Veltrin::GUI
