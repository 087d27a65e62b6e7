/*
 * Reduces 0/1 kernels to row extents once, then finds for each image row how the wanted kernels'
 * window sums change from one pixel to the next. prepare comes first; each row then takes clear,
 * want for its pixels, compute, and span to read the result. Only the two ends of a kernel row
 * enter the difference, so it is the exact change of the window sum where that row has no gaps. A
 * span points into delta_, which a later compute overwrites.
 */
#include "filters/lens/LensRowDeltas.h"

#include "filters/lens/LensRowDeltaSum.h"

#include <algorithm>

namespace Veltrin::Filters {

void LensRowDeltas::prepare(const std::vector<MatrixDynamic<unsigned char>>& kernels, int width)
{
    const std::size_t n = kernels.size();
    extents_.assign(n, {});
    want_.assign(n, {});
    span_.assign(n, {});
    delta_.assign(n, std::vector<std::int32_t>(std::size_t(std::max(width, 1))));
    int rows = 1;
    for (const MatrixDynamic<unsigned char>& m : kernels)
        rows = std::max(rows, m.height());
    // Sized for the tallest kernel, since compute writes one entry per non-empty row without
    // growing them.
    inOffset_.assign(std::size_t(rows), 0);
    outOffset_.assign(std::size_t(rows), 0);
    for (std::size_t k = 0; k < n; ++k) {
        const MatrixDynamic<unsigned char>& m = kernels[k];
        const int h = m.height() / 2;
        Extents& ex = extents_[k];
        ex.first.assign(m.height(), kEmpty);
        ex.last.assign(m.height(), kEmpty);
        ex.solid.assign(m.height(), 0);
        for (int row = 0; row < m.height(); ++row) {
            int ones = 0;
            for (int d = -h; d <= h; ++d)
                if (m.row(row)[d + h]) {
                    if (ex.first[row] == kEmpty)
                        ex.first[row] = d;
                    ex.last[row] = d;
                    ++ones;
                }
            // Ends -2 and 1 span four offsets: four ones make the row solid, three mean a gap.
            ex.solid[row] = ones > 0 && ones == ex.last[row] - ex.first[row] + 1;
        }
    }
}

void LensRowDeltas::release()
{
    extents_ = {};
    want_ = {};
    span_ = {};
    delta_ = {};
    inOffset_ = {};
    outOffset_ = {};
}

void LensRowDeltas::clear()
{
    std::fill(want_.begin(), want_.end(), Range{});
    std::fill(span_.begin(), span_.end(), Span{});
}

template <class S>
void LensRowDeltas::compute(const S* v, const LensRect& e, int y)
{
    const int ew = e.width();
    for (std::size_t k = 0; k < want_.size(); ++k) {
        const Range want = want_[k];
        // A range that want never touched since clear still has lo above hi.
        if (want.lo > want.hi)
            continue;
        const Extents& ex = extents_[k];
        const int h = int(ex.first.size()) / 2;
        const int y0 = std::max(y - h, e.top), y1 = std::min(y + h, e.bottom - 1);
        // The horizontal reach over the rows inside the tile, as the
        // pixel-by-pixel cache measures it.
        int minOut = 0, maxIn = 0;
        for (int yy = y0; yy <= y1; ++yy) {
            const int row = yy - y + h;
            if (ex.first[row] == kEmpty)
                continue;
            minOut = std::min(minOut, ex.first[row] - 1);
            maxIn = std::max(maxIn, ex.last[row]);
        }
        // The leaving and the entering sample must both lie in the tile. With e from 0 to 100 and
        // offsets -2 to 2, minOut is -3 and maxIn is 2, so x runs from 3 to 97: pixel 3 drops
        // sample 0, pixel 97 takes in sample 99.
        const int x0 = std::max(want.lo, e.left - minOut);
        const int x1 = std::min(want.hi + 1, e.right - maxIn);
        // The span stays empty, as clear left it.
        if (x0 >= x1 || std::size_t(x1 - x0) > delta_[k].size())
            continue;
        const S* base = v + (x0 - e.left);
        int rows = 0;
        for (int yy = y0; yy <= y1; ++yy) {
            const int row = yy - y + h;
            if (ex.first[row] == kEmpty)
                continue;
            const std::ptrdiff_t line = std::ptrdiff_t(yy - e.top) * ew;
            inOffset_[rows] = line + ex.last[row];
            outOffset_[rows] = line + ex.first[row] - 1;
            ++rows;
        }
        std::int32_t* d = delta_[k].data();
        sumLensRowDeltas(base, inOffset_.data(), outOffset_.data(), rows, x1 - x0, d);
        span_[k] = {d, x0, x1};
    }
}

template void LensRowDeltas::compute<unsigned char>(const unsigned char*, const LensRect&, int);
template void LensRowDeltas::compute<unsigned short>(const unsigned short*, const LensRect&, int);

} // namespace Veltrin::Filters
