#pragma once
// The blurred polar grid of one rectangle held only in the blocks of samples
// that the rectangle's back mapping reads. Around the centre of a long, thin
// image the whole grid (every radius up to the farthest corner, every angle
// of the circle) holds hundreds of samples per pixel of the rectangle, and
// its size grows with the long side alone; these blocks hold a few samples
// per pixel. Each line (a radius row for spin, an angle column for zoom) is
// still sampled and blurred whole, one at a time per worker, by the steps the
// whole grid runs, so the values read are the same. Only the band of radii
// the rectangle reads keeps block bits: around a far centre the zoom rays are
// many times longer than that band.

#include "filters/radial/RadialBlurKernel.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltrin::Filters {

// Why a grid beyond RadialSparseGrid::kMaxRadii is refused.
QString radialRaysTooLongText();

class RadialSparseGrid {
public:
    static constexpr int kBlock = 16; // angle samples per block
    // Radii a grid may have: a zoom line of four angles and their sums takes
    // 112 bytes a radius (some 450 MiB at the limit). The rays of a document
    // whose sides fit in 16 bits stay below it wherever its centre lies (at
    // most some 2.2 million radii); only far larger documents with a far
    // centre reach it.
    static constexpr int kMaxRadii = 1 << 22;

    // Marks what the back mapping of s.rect reads and reserves it.
    // Throws std::bad_alloc, and std::runtime_error (radialRaysTooLongText)
    // beyond kMaxRadii.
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
    // Marks the blocks the pixels of s.rect read in the rows [first, end);
    // false when a pixel reads a row beyond them.
    bool mark(int first, int end);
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
    int first_ = 0, end_ = 0;            // the rows read lie in [first_, end_)
    std::vector<std::uint64_t> bits_;    // (end_ - first_) x words_: block b of row k is read
    std::vector<std::int64_t> base_;     // the slot of each word's first block
    std::vector<std::uint64_t> columns_; // words_: block b is read in some row
    std::int64_t blocks_ = 0;
    std::unique_ptr<float[]> cells_;
};

} // namespace Veltrin::Filters
