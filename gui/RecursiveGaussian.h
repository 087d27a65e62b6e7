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

// How the two ends of a line are treated. Dialog: the gain B on every sample
// in both passes, coefficients in single precision. Panel (the floating
// panel's shadow): the first three forward results go into the backward pass
// without the second gain, coefficients from polynomials in double.
enum class GaussianEdges { Dialog, Panel };

RecursiveGaussianCoefficients recursiveGaussianCoefficients(float sigma, GaussianEdges edges = GaussianEdges::Dialog);

// Rows first (over the whole width), then columns (over the whole height).
void recursiveGaussianBlur8(uint8_t* data, int width, int height, int stride, float sigma,
                            GaussianEdges edges = GaussianEdges::Dialog);

} // namespace Veltrin::GUI
