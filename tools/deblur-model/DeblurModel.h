#pragma once
// The project's deblurring network "Deblur01", built from the trained weights
// (tools/deblur-train). It works at half the tile's resolution: the fine tile
// folded into 12 channels beside the coarse image and the coarse restoration;
// a head convolution, residual blocks of two 3 x 3 convolutions (with a
// U-shaped body, then a stride-2 convolution down to quarter resolution, its
// residual blocks and a 1 x 1 convolution unfolded 2 x 2 back up, added to
// the half-resolution features) and a tail of 12 channels unfolded (as DepthToSpace would) into the correction added to
// the fine tile; optionally a second tail at half resolution (a convolution
// over the head's input and the tail's correction, one back to 12 channels,
// added to that correction); optionally a full-resolution stage (a convolution over the
// fine tile and that answer, residual blocks, a convolution to 3 channels)
// whose output is added to the answer; optionally a tile-wide gate: the mean
// magnitudes over the tile of 1 x 1 projections of the head's input and of
// the body's features, on a log scale, through one layer to factors in (0, 2)
// that scale the body's features before the tail and the second tail's
// channels. The graph reads the fold and both inputs straight from their
// NHWC layout (the head is one strided kernel over a plane that interleaves
// each pair of fine rows with its coarse row) and writes the unfold in NHWC.
//
// Inputs, NHWC Float32: "coarse" (1, h/2, w/2, 6) holding the coarse image in
// channels 0-2 and the restored coarse image in 3-5, then "fine" (1, h, w, 3).
// First output: "restored" (1, h, w, 3), clipped to 0..1.

#include "tools/onnxwriter/OnnxWriter.h"

#include <cstddef>
#include <string>
#include <vector>

namespace DeblurModel {

// One square convolution: weights (out, in, size, size) and biases, as trained.
struct Conv {
    int out = 0, in = 0;
    std::vector<float> weights, biases;
    int size = 3;
};

struct Weights {
    int width = 0;           // channels of the body
    int blocks = 0;          // residual blocks
    float slope = 0.0f;      // negative slope of the units; 0: ReLU
    int deepWidth = 0;       // channels at quarter resolution; 0: a plain body
    int deepBlocks = 0;      // residual blocks at quarter resolution
    int fineWidth = 0;       // channels of the full-resolution stage; 0: none
    int fineBlocks = 0;      // its residual blocks
    int refineWidth = 0;     // channels of the second tail; 0: none
    int gateWidth = 0;       // projections of the head's input the tile-wide gate reads; 0: none
    // head, 2 per block, (down, 2 per quarter-resolution block, up,) tail,
    // (second tail in, out,) (gate in, gate's layer,) (full-resolution in,
    // 2 per block, out)
    std::vector<Conv> convs;
};

// Reads the weights file the training writes ("LDW2", width, blocks, the
// units' negative slope, then each convolution's weights and biases,
// little-endian float32; "LDW1" files have no slope: ReLUs; "LDW3" files
// follow the slope with the quarter-resolution width and blocks; "LDW4"
// files follow those (0 and 0 without that part) with the full-resolution
// stage's width and blocks, its convolutions after the tail; "LDW5" files
// follow those (0 and 0 without a stage) with the second tail's width, its
// two convolutions straight after the tail; "LDW6" files follow the second
// tail's width with the tile-wide gate's, its two 1 x 1 layers after the
// second tail's). Throws
// std::runtime_error on a missing, short, long or malformed file.
Weights readWeights(const std::string& path);
Weights parseWeights(const std::string& bytes);

// Where the tail's convolution is in `convs`: after the head, the blocks
// and the quarter-resolution part; a second tail's two follow it.
std::size_t tailIndex(const Weights& weights);

// Normalised odd-length Gaussian taps covering three sigmas.
std::vector<float> gaussianTaps(float sigma);

OnnxWriter::Model build(const Weights& weights);

} // namespace DeblurModel
