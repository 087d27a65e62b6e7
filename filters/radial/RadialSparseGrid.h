#pragma once
// The blurred polar grid of one rectangle held only in the blocks of samples
// that the rectangle's back mapping reads. Around the centre of a long, thin
// image the whole grid (every radius up to the farthest corner, every angle
// of the circle) holds hundreds of samples per pixel of the rectangle, and
// its size grows with the long side alone; these blocks hold a few samples
// per pixel. Each line (a radius row for spin, an angle column for zoom) is
// still sampled and blurred whole, one at a time per worker, by the steps the
// whole grid runs, so the values read are the same.

#include "filters/radial/RadialBlurKernel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltrin::Document::Filters {

class RadialSparseGrid {
public:
    static constexpr int kBlock = 16; // angle samples per block
    // Radii a grid may have (images of some 1.5 million pixels a side):
    // beyond them even the one line each worker holds is more than a process
    // should (a zoom line of four angles and their sums: 112 bytes a radius).
    static constexpr int kMaxRadii = 1 << 20;

    // Marks what the back mapping of s.rect reads and reserves it.
    // Throws std::bad_alloc.
    RadialSparseGrid(const RadialSetup& s, int channels);

    int stride() const { return P_; }
    // Blocks of samples held (each kBlock pixels of stride() floats).
    std::int64_t heldBlocks() const { return blocks_; }

    // Samples, blurs and mixes every line that holds a sample read. False
    // when cancelled.
    bool fill(const RadialSamplerFactory& makeSampler, const RadialLuma& luma, const KernelProgress& progress);

    // Back-maps pixels x0..x1-1 of row y of the rectangle (as radialBackMapRow).
    void backMapRow(int y, int x0, int x1, float* out) const;

private:
    bool rowUsed(int k) const;
    bool columnUsed(int j) const;
    // The stride() floats of sample (k, j); null where nothing reads it.
    float* at(int k, int j) const;
    void storeRow(int k, const float* row) const;
    bool fillSpin(const RadialSamplerFactory& makeSampler, const RadialLuma& luma, const KernelProgress& progress);
    bool fillZoom(const RadialSamplerFactory& makeSampler, const RadialLuma& luma, const KernelProgress& progress);

    RadialSetup s_;
    int C_ = 0, P_ = 0, nR_ = 0, nA_ = 0;
    int words_ = 0;                      // words of block bits per row
    std::vector<std::uint64_t> bits_;    // nR x words_: block b of row k is read
    std::vector<std::int64_t> base_;     // the slot of each word's first block
    std::vector<std::uint64_t> columns_; // words_: block b is read in some row
    std::int64_t blocks_ = 0;
    std::unique_ptr<float[]> cells_;
};

} // namespace Veltrin::Document::Filters
