#pragma once
// The blurred polar grid of one rectangle as the kernel's paths use it: held
// whole, or, where the whole grid would hold far more samples than the
// rectangle has pixels (a long, thin image around its centre), only where the
// back mapping reads it (RadialSparseGrid). The values are the same.

#include "filters/radial/RadialBlurKernel.h"
#include "filters/radial/RadialSparseGrid.h"

#include <functional>
#include <optional>

namespace Veltrin::Filters {

// Whether Auto holds the grid of this set-up sparse.
bool radialSparseWanted(const RadialSetup& s, int channels);

class RadialPolar {
public:
    // chunked: a whole grid in separate rows. Throws std::bad_alloc.
    RadialPolar(const RadialSetup& s, int channels, bool chunked, RadialGridKind kind = RadialGridKind::Auto);

    int stride() const { return radialPixelStride(channels_); }
    bool sparse() const { return sparse_.has_value(); }

    // Samples, blurs and mixes; sampled runs once the source is read no
    // more. False when cancelled.
    bool fill(const RadialSamplerFactory& makeSampler, const RadialLuma& luma, const KernelProgress& progress,
              const std::function<void()>& sampled = {});
    // As radialBackMapRow.
    void backMapRow(int y, int x0, int x1, float* out) const;

private:
    const RadialSetup& s_;
    int channels_;
    std::optional<RadialGrid> whole_;
    std::optional<RadialSparseGrid> sparse_;
};

} // namespace Veltrin::Filters
