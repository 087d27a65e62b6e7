#pragma once
// The lens-blur computation over planar channels: chooses the direct-sum or
// the FFT path, builds the kernels, cuts the region into jobs and runs them
// on worker threads. Storage-independent; the plane-level entries forward here.

#include "filters/lens/LensBlurParams.h"
#include "filters/lens/LensImage.h"
#include "filters/lens/LensMarkupValHelper.h"
#include "filters/lens/LensWorkspaceCache.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Veltrin::Filters {

struct LensBlurJob {
    const LensPlaneAccess* source = nullptr;
    LensPlaneAccess* destination = nullptr;     // same size as the source
    const LensPlaneAccess* luminance = nullptr; // float Gray; needed when LightBokeh > 0
    LensSampleType sampleType = LensSampleType::U8;
    std::int32_t channels = 0;
    std::vector<LensRect> region;
    LensBlurParams params;
    const MarkupValHelper* strength = nullptr;
    int level = 0;
    LensProgress* progress = nullptr;
    int maxThreads = 0; // 0: the ideal thread count
    // Transform buffers kept across runs by the caller (none: the run's own).
    LensWorkspaceCache* workspaces = nullptr;
};

// Computes the blur of every rectangle of the region. Returns false when the
// run was cancelled (the destination is then partly written).
bool runLensBlur(const LensBlurJob& job);

// R = Radius >> level, at least 1.
int lensEffectiveRadius(const LensBlurParams& p, int level);
// Flat kernels: Creamy 0 and no star polygon.
bool lensUsesDirectPath(const LensBlurParams& p);

// The radius table of the FFT path for R: the first count entries in use,
// entry count - 1 replaced by R.
struct LensFftLevels {
    std::vector<float> radii; // 19 entries
    int count = 0;
};
LensFftLevels lensFftLevels(int radius);
// Direct path: n = min(R, 20) levels, n + 1 radii R * i / n.
std::vector<float> lensDirectRadii(int radius);
// First level computed by transform, from the level count e of the strength object.
int lensFirstFftLevel(int count, int fftLevels, float creamy);
// Useful tile of the FFT path for a largest kernel of side k.
int lensFftTile(int kernelSide);

// Jobs with the step (a multiple of 64), aligned to the 64-pixel storage
// tiles, and their progress total.
std::deque<LensRect> lensMakeJobs(const std::vector<LensRect>& region, int step);
int lensJobProgressTotal(const std::deque<LensRect>& jobs);

} // namespace Veltrin::Filters
