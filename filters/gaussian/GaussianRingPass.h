#pragma once
// Box passes over a ring of band rows: the vertical half of the banded plane
// Gaussian blur keeps, per 64-column strip, only the rows its running sums
// still need. Row j of a ring of `ringRows` rows lives at ring + (j % ringRows)
// * 64 (64 floats per row). The arithmetic is the same, operation for
// operation, as fastBlurBoxPassSSE and fastBlurSeed on a whole strip, so the
// results are bit-identical to them. Rows are `stride` floats apart (64 for
// the strip rings; the column groups of the second half use 16).

#include "filters/gaussian/GaussianFastBlur.h"

#include <cstdint>

namespace Veltrin::Filters {

struct RingRows {
    float* base = nullptr;
    int rows = 1;    // ring length in rows
    int count = 1;   // line length: row indices clamp to 0 .. count-1
    int stride = 64; // floats from one row to the next (at least the columns, rounded up to 8)
    float* row(int j) const
    {
        j = j < 0 ? 0 : (j >= count ? count - 1 : j);
        return base + std::ptrdiff_t(j % rows) * stride;
    }
};

// Seeds the running sums of a pass starting at row 0 (the seed rule).
void ringSeed(const RingRows& in, float* acc, const FastBlurAxis& axis, int columns);

// Rows [i0, i1) of one pass from ring `in` into ring `out` (row-major).
void ringBoxPass(const RingRows& in, const RingRows& out, float* acc, const FastBlurAxis& axis, int i0, int i1,
                 int columns);

// Rows [i0, i1) of one pass from ring `in`, stored transposed: row i of
// column c goes to dst[c * dstStride + offset(i - i0)], where offset(b) =
// (b / 16) * groupStride + b % 16 (groupStride 16: plainly b), so every 16
// rows may start a block of their own. Nothing is stored for rows at or
// beyond i1, nor for columns beyond `columns` rounded up to 4.
void ringBoxPassTransposed(const RingRows& in, float* dst, int dstStride, std::ptrdiff_t groupStride, float* acc,
                           const FastBlurAxis& axis, int i0, int i1, int columns);
// The same, stored as 8-bit samples rounded as result rows are (storeRow).
void ringBoxPassTransposed(const RingRows& in, std::uint8_t* dst, int dstStride, std::ptrdiff_t groupStride,
                           float* acc, const FastBlurAxis& axis, int i0, int i1, int columns);

} // namespace Veltrin::Filters
