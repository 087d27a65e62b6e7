/*
 * Chooses at construction between a whole and a sparse polar grid, then forwards filling and back
 * mapping to the one chosen. Exactly one of the two optionals is set, so later calls only test
 * sparse_.
 */
#include "filters/radial/RadialPolar.h"

namespace Veltrin::Filters {

bool radialSparseWanted(const RadialSetup& s, int channels)
{
    // Whole where it holds about as many samples as the rectangle has pixels
    // (or is small anyway): it is read directly, without the blocks' index.
    const std::int64_t cells = std::int64_t(s.nR()) * s.nA();
    // With three channels the first limit is passed above 134,217,728 samples; the second leaves
    // 4,194,304 samples of slack.
    return cells * (channels + 1) > RadialGrid::kMaxElements || cells > s.rect.area() + (std::int64_t(1) << 22);
}

// Only a reference to s is kept, so the setup must outlive this object.
RadialPolar::RadialPolar(const RadialSetup& s, int channels, bool chunked, RadialGridKind kind)
    : s_(s), channels_(channels)
{
    const bool sparse =
        kind == RadialGridKind::Sparse || (kind == RadialGridKind::Auto && radialSparseWanted(s, channels));
    if (sparse)
        sparse_.emplace(s, channels);
    else
        whole_.emplace(s, channels, chunked);
}

bool RadialPolar::fill(const RadialSamplerFactory& makeSampler, const RadialLuma& luma,
                       const KernelProgress& progress, const std::function<void()>& sampled)
{
    if (sparse_) {
        const bool done = sparse_->fill(makeSampler, luma, progress);
        // Sampling and blurring interleave in here, so the source is free only now; the callback
        // runs after cancellation too.
        if (sampled)
            sampled();
        return done;
    }
    const bool done = radialSampleGrid(s_, makeSampler, luma, *whole_, progress);
    if (sampled)
        sampled();
    return done && radialBlurGrid(s_, *whole_, progress);
}

void RadialPolar::backMapRow(int y, int x0, int x1, float* out) const
{
    if (sparse_)
        sparse_->backMapRow(y, x0, x1, out);
    else
        radialBackMapRow(s_, *whole_, y, x0, x1, out);
}

} // namespace Veltrin::Filters
