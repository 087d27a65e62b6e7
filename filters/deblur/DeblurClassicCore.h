#pragma once
// The classic deblur over a float RGB buffer: optional denoise, two guided
// filter levels under the luminance, recombined with boosted fine and coarse
// detail. Also the geometry of the parallel split. No pixel planes here; the
// plane-level driver reads and writes the buffers.

#include "filters/deblur/LumidorParams.h"

#include <vector>

namespace Veltrin::Filters {

// Luminance of one interleaved RGB pixel, single precision.
inline float deblurLuminance(const float* rgb) { return (rgb[0] * 0.299f + rgb[1] * 0.587f) + rgb[2] * 0.114f; }

// How far a result pixel depends on input pixels: each guided filter of
// radius r reaches 2r (box mean of coefficients that are box means), chained
// over the denoise (r = 1), the fine level (Radius) and the coarse level
// (Radius + ar). A part reads this much around itself so that a split run
// equals an unsplit one. Expects clamped parameters.
int deblurReach(const LumidorParams& clampedParams);

// Rectangles at or above this many pixels run split into parts.
constexpr unsigned kDeblurSplitArea = 1228u * 1228u;

struct DeblurCell {
    int index; // cell number j * nx + i, counting skipped cells too
    int left, top, right, bottom;
};

// Whether a (normalised) rectangle of w x h pixels runs split.
bool deblurShouldSplit(int w, int h);
// The parts of a rectangle: about 1024 x 1024, boundaries inside the
// rectangle on multiples of 64, so every 64 x 64 tile belongs to one part.
std::vector<DeblurCell> deblurSplitCells(int left, int top, int right, int bottom);

// Progress and cancel of one run of the core. Stage weights are fractions of
// the part's range; steps go to the current total. The defaults do nothing.
class DeblurProgress {
public:
    virtual ~DeblurProgress() = default;
    virtual void stage(double /*weight*/) {}
    virtual void step() {}
    virtual bool cancelled() { return false; }
    // Brackets one guided filter (25 steps).
    virtual void filterBegin() {}
    virtual void filterEnd() {}
};

// Runs the core on rgb (W x H pixels, 3 floats each), replacing its contents
// by the result clipped to 0..1. Non-finite input samples count as 0.
// Stages reported: denoise (when on), level 1, level 2, each by weight /
// total with total = stageTotal(params). Returns false when cancelled; rgb
// then holds partial results. Throws on allocation failure.
bool deblurClassicBuffer(std::vector<float>& rgb, int W, int H, const LumidorParams& params,
                         DeblurProgress& progress);

// The sum of the stage weights of one part: reading 0.2, denoise 1 (when on),
// the two levels 1 each, writing 0.2.
double deblurStageTotal(const LumidorParams& params);
// Steps one part reports to a shared total: 1 read + 25 per guided filter + 1 write.
int deblurStepsPerPart(const LumidorParams& params);

} // namespace Veltrin::Filters
