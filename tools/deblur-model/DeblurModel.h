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
// channels; optionally a blur-estimating bank: 90 statistics of the fine
// tile (moments of six fixed difference filters over five octaves of its
// gray plane, on a log scale; optionally the energies of its 8 x 8 blocks'
// DCT frequencies and their floor) through a small estimator to a softmax over B
// kernels, whose mixture (12 x 12 x K x K) convolves the answer's detail at
// half resolution (the correction plus the fine tile's own detail) and is
// added to the correction; a bank of 24 inputs (12 x 24 x K x K) convolves
// the answer's detail and the fine tile's own detail beside it. The graph
// reads the fold and both inputs straight from their NHWC layout (the head
// is one strided kernel over a plane that interleaves each pair of fine rows
// with its coarse row) and writes the unfold in NHWC.
//
// Inputs, NHWC Float32: "coarse" (1, h/2, w/2, 6) holding the coarse image in
// channels 0-2 and the restored coarse image in 3-5, then "fine" (1, h, w, 3).
// First output: "restored" (1, h, w, 3), clipped to 0..1; second output:
// "reads_coarse_restoration" (1), see readsCoarseRestoration.

#include "tools/onnxwriter/OnnxWriter.h"

#include <cstddef>
#include <memory>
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
    int width = 0;         // channels of the body
    int blocks = 0;        // residual blocks
    float slope = 0.0f;    // negative slope of the units; 0: ReLU
    int deepWidth = 0;     // channels at quarter resolution; 0: a plain body
    int deepBlocks = 0;    // residual blocks at quarter resolution
    int fineWidth = 0;     // channels of the full-resolution stage; 0: none
    int fineBlocks = 0;    // its residual blocks
    int refineWidth = 0;   // channels of the second tail; 0: none
    int gateWidth = 0;     // projections of the head's input the tile-wide gate reads; 0: none
    int bins = 0;          // kernels of the blur-estimating bank; 0: none
    int hidden = 0;        // hidden units of the bank's estimator
    int kernelSize = 0;    // side of the bank's kernels (1, 3, 5 or 7)
    int bankInputs = 0;    // planes the bank's kernels read: 12 (the answer's detail) or 24 (and the fine tile's)
    bool spectrum = false; // the estimator reads the tile's spectrum (63 statistics) after its 90 (LDW9)
    bool spectrumFloor = false; // and the spectrum's floor (63 more) after those (LDWA)
    // head, 2 per block, (down, 2 per quarter-resolution block, up,) tail,
    // (second tail in, out,) (gate in, gate's layer,) (full-resolution in,
    // 2 per block, out) (the bank's estimator: 1 x 1 layers statistics ->
    // hidden, hidden -> bins)
    std::vector<Conv> convs;
    // (bins, 12, bankInputs, size, size), the channel axes in the unfold's
    // (c, dy, dx) order: inputs 0-11 the answer's detail, 12-23 the fine tile's
    std::vector<float> bank;
    // The network answers a tile as the mean of its answers on `views` views
    // of it, each turned back (LDWV): 1 the tile alone, 2 and the tile turned
    // by half a turn, 4 and its left-right and up-down mirror images too.
    int views = 1;
    // A cleaning stage before all of it (LDWP); cleanWidth 0: none. It reads
    // what the head reads and gives 12 folded corrections of the fine tile
    // (the unfold's (c, dy, dx) order) and 3 of the coarse image, times a
    // noise gate in (0, 1) from the raw tile's spectrum and its floor; the
    // network then runs on the cleaned inputs.
    int cleanWidth = 0;
    int cleanBlocks = 0;
    int cleanHidden = 0; // the gate's hidden units
    float cleanSlope = 0.0f;
    // head (18 in), 2 per block, tail (15 out), the gate's layers (126 ->
    // hidden -> 1, as 1 x 1 convolutions)
    std::vector<Conv> cleanConvs;
    // A choice of two networks per tile (LDWS); chooseHidden 0: none. A
    // noise gate over the raw tile's spectrum and its floor (two layers, as
    // the cleaning stage's) calls the tile grainy where its logit is above 0
    // (its sigmoid above one half): `grainy` answers it, these weights' own
    // network answers the others. Only one of the two runs for a tile,
    // unless its logit falls within the band below.
    int chooseHidden = 0;
    // The spectrum the gate reads: the DCT block's log mean energies, with the
    // floor their mean log energies too; LDWS: 8 x 8 with the floor (126).
    int chooseBlock = 8;
    bool chooseFloor = true;
    // Where the gate cannot call a tile, both networks answer it: within
    // chooseBand of 0 the logit ramps `grainy`'s share of the answer from 0
    // to 1 (0.5 + logit / (2 band)), the rest the other network's; beyond it
    // only one runs, as with no band (0: none, LDWU files give one).
    float chooseBand = 0.0f;
    // the gate's layers (statistics -> hidden -> 1, as 1 x 1 convolutions)
    std::vector<Conv> chooseConvs;
    std::shared_ptr<const Weights> grainy;
    // Where the other tiles get a choice of their own (a nested LDWS, which
    // holds no choice itself): that choice; these weights then hold no
    // network of their own.
    std::shared_ptr<const Weights> other;
    // A half-scale route for long camera shake (LDWH); halfHidden 0: none.
    // `halfInner`, a choice whose grainy tiles' branch is one network,
    // answers the tile (A); that network also answers the half-scale image
    // (the coarse input's colours, edge-padded to even sides, its own next
    // pyramid level as its coarse input), taken up to the tile bicubically
    // (U). A gate over the spectra (halfBlock, halfFloor) of the tile, of A
    // less the tile's and of U less the tile's (two layers, as the choice's)
    // takes U where its logit is above 0, else A; these weights then hold
    // no network of their own.
    int halfHidden = 0;
    int halfBlock = 8;
    bool halfFloor = true;
    // the gate's layers (3 x statistics -> hidden -> 1, as 1 x 1 convolutions)
    std::vector<Conv> halfConvs;
    std::shared_ptr<const Weights> halfInner;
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
// second tail's; "LDW7" files follow LDW6's fields (the gate's width may be
// 0) with the bank's bins, hidden units and kernel size, and LDW6's arrays
// with the estimator's two layers and the bank; no full-resolution stage;
// "LDW8" files are LDW7's, but their bank's kernels read 24 planes: the
// answer's detail (as LDW7's) and then the fine tile's own detail; "LDW9"
// files are LDW8's, but their estimator also reads the tile's spectrum, 63
// statistics after the 90; "LDWA" files are LDW9's, but their estimator also
// reads the spectrum's floor, 63 statistics after those; "LDWP" files hold
// a cleaning stage (its width, blocks, the gate's hidden units as int32, the
// units' slope as float32, its convolutions, the gate's two layers) and then
// a whole weights file of another kind, the network it cleans for);
// "LDWS" files hold a choice of two networks per tile (the noise gate's
// hidden units as int32, its two layers, the byte length of the grainy
// tiles' network's file as int32, that file, then the file of the network
// for the other tiles, which may itself be a choice holding none; the
// grainy tiles' never is); "LDWT" files are LDWS's with the DCT block of
// the spectrum the gate reads (2 to 32) and 1 with its floor or 0 (int32)
// after the magic, the gate's first layer over (block^2 - 1) statistics,
// twice that with the floor; "LDWU" files are LDWT's with the band of
// logits where both networks answer (float32: 0, or finite and above 0
// with a finite 1 / (2 band)) after the floor; "LDWV" files hold the count
// of views (int32: 1, 2 or 4) and then a whole weights file of one network
// (not a choice, nor one with views again), a choice's branch among them;
// "LDWH" files hold a half-scale route (the DCT block 2 to 32, 1 with the
// floor or 0, the gate's hidden units, int32; its layers over 3 x the
// statistics a choice's gate of that spectrum reads, then the route's inner
// choice, a whole LDWS, LDWT or LDWU file), whole or as a choice's other
// tiles' network, never inside another route nor as grainy tiles' network.
// Throws std::runtime_error on a missing, short, long or malformed file.
Weights readWeights(const std::string& path);
Weights parseWeights(const std::string& bytes);

// How many statistics a choice's gate reads.
int gateStatistics(const Weights& weights);

// Where the tail's convolution is in `convs`: after the head, the blocks
// and the quarter-resolution part; a second tail's two follow it.
std::size_t tailIndex(const Weights& weights);

// Whether the network's answer depends on the coarse restoration at all
// (some weight on the restoration's channels is not zero). The model answers
// it as its second output, "reads_coarse_restoration" (1): 1 or 0, so the
// path can skip the coarser levels' runs for a network that reads nothing of
// their answers.
bool readsCoarseRestoration(const Weights& weights);
// The convolutions (indices into `convs`) whose input channels 15-17 carry
// the restoration less the coarse image, as trained: the head, the second
// tail's first and the gate's projections; nothing else reads it.
std::vector<std::size_t> coarseRestorationReaders(const Weights& weights);

// Normalised odd-length Gaussian taps covering three sigmas.
std::vector<float> gaussianTaps(float sigma);

OnnxWriter::Model build(const Weights& weights);

} // namespace DeblurModel
