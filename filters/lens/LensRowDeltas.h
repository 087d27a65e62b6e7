#pragma once
// Running-sum differences of the direct-sum path, a whole row at a time: for
// a 0/1 kernel, what enters minus what leaves its window when it moves one
// pixel right, summed over its rows. Computed for every pixel of a span in
// one vectorisable pass instead of pixel by pixel; integer samples only (the
// sums are exact, so the order does not matter).

#include "filters/lens/BokehMatrix.h"
#include "filters/lens/LensImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltrin::Filters {

class LensRowDeltas {
public:
    struct Span {
        const std::int32_t* delta = nullptr; // delta[x - x0]
        int x0 = 0, x1 = 0;                  // empty when x0 == x1
    };

    // The kernels' row extents, and room for rows of up to width pixels.
    void prepare(const std::vector<MatrixDynamic<unsigned char>>& kernels, int width);
    void release();

    // Starts a row: no kernel has a span yet.
    void clear();
    // Widens the pixels kernel k is wanted for on the current row.
    void want(int k, int x)
    {
        Range& r = want_[k];
        r.lo = std::min(r.lo, x);
        r.hi = std::max(r.hi, x);
    }
    // Fills the span of every wanted kernel at row y of the extended tile e
    // (values v, row-major over e), limited to pixels whose window stays
    // inside e horizontally.
    template <class S>
    void compute(const S* v, const LensRect& e, int y);

    const Span& span(int k) const { return span_[k]; }

    // A kernel's rows: the first and last offset in it, and whether every
    // offset between is in (then a window row is one run of samples).
    static constexpr int kEmpty = 1 << 20;
    struct Extents {
        std::vector<int> first, last; // per kernel row; first == kEmpty for an empty row
        std::vector<unsigned char> solid;
    };
    const Extents& extents(int k) const { return extents_[k]; }

private:
    struct Range {
        int lo = 1 << 30, hi = -(1 << 30);
    };
    std::vector<Extents> extents_;
    std::vector<Range> want_;
    std::vector<Span> span_;
    std::vector<std::vector<std::int32_t>> delta_;
    // Sample offsets of what enters and leaves, per non-empty kernel row.
    std::vector<std::ptrdiff_t> inOffset_, outOffset_;
};

} // namespace Veltrin::Filters
