#pragma once
// The project's deblurring network "Deblur01", built from fixed weights: an
// unrolled Van Cittert deconvolution of the fine tile with a Gaussian
// point-spread function, plus the coarse level's restoration detail (the
// restored coarse tile minus the coarse tile) upsampled and carried up.
//
// Inputs, NHWC Float32: "coarse" (1, h/2, w/2, 6) holding the coarse image in
// channels 0-2 and the restored coarse image in 3-5, then "fine" (1, h, w, 3).
// First output: "restored" (1, h, w, 3), clipped to 0..1.

#include "tools/onnxwriter/OnnxWriter.h"

#include <vector>

namespace DeblurModel {

struct Options {
    float psfSigma = 1.0f;  // Gaussian blur assumed at every level, in pixels
    int iterations = 6;     // unrolled deconvolution steps
    float step = 1.0f;      // relaxation of each step
    float carry = 0.1f;     // weight of the coarse level's restoration detail
                            // (more over-sharpens: the fine steps restore those
                            // frequencies already)
};

// Normalised odd-length Gaussian taps covering three sigmas.
std::vector<float> gaussianTaps(float sigma);

OnnxWriter::Model build(const Options& options = {});

} // namespace DeblurModel
