/*
 * Stores only those blocks of the blurred polar grid that back mapping will read. The constructor
 * runs the back mapping's own locate over every pixel of the rectangle, sets one bit per block
 * touched, and turns the bits into an index of packed storage. fill then computes full lines,
 * circles for spin or rays for zoom, in per-worker scratch memory and copies out just the marked
 * blocks. backMapRow finds them again through at, so it depends on a completed fill and on the
 * marks staying unchanged after construction.
 */
#include "filters/radial/RadialSparseGrid.h"

#include "filters/common/ParallelRows.h"
#include "filters/radial/RadialPolarLines.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <new>
#include <stdexcept>

#include <QCoreApplication>

namespace Veltrin::Filters {

QString radialRaysTooLongText()
{
    return QCoreApplication::translate("DocumentFilters",
                                       "The centre lies too far from the image: Radial Blur follows rays of at most "
                                       "%1 pixels.")
        .arg(RadialSparseGrid::kMaxRadii);
}

RadialSparseGrid::RadialSparseGrid(const RadialSetup& s, int channels)
    : s_(s), C_(channels), P_(radialPixelStride(channels)), nR_(s.nR()), nA_(s.nA())
{
    // Checked before the bit map and the cells are allocated, so an excessive ray length ends in a
    // readable message rather than a huge allocation.
    if (nR_ > kMaxRadii)
        throw std::runtime_error(radialRaysTooLongText().toStdString());
    const int blocksPerRow = (nA_ + kBlock - 1) / kBlock;
    words_ = (blocksPerRow + 63) / 64;
    // The rows read: those of the rectangle's border pixels, which lie
    // nearest to and farthest from a centre outside, with a margin for the
    // rounding of the distances. Should a pixel read beyond, every row keeps
    // its bits.
    const KernelRect& r = s_.rect;
    // With the centre inside or on the rectangle the smallest radii are read by inner pixels,
    // which the border walk below would miss, so the range starts at row 0.
    int lowest = s_.dmin == 0.0 ? 0 : nR_, highest = 0;
    const auto border = [&](int x, int y) {
        const int k = RadialLines::locate(s_, x, y).k;
        lowest = std::min(lowest, k);
        highest = std::max(highest, k + 1);
    };
    for (int x = r.left; x < r.right; ++x) {
        border(x, r.top);
        border(x, r.bottom - 1);
    }
    for (int y = r.top; y < r.bottom; ++y) {
        border(r.left, y);
        border(r.right - 1, y);
    }
    // Four rows, plus one for each full 1,048,576 of R because float distances get coarser as they
    // grow: R = 3,000,000 gives 4 + 2 = 6.
    const int margin = 4 + int(double(s_.R) / double(1 << 20));
    if (!mark(std::max(0, lowest - margin), std::min(nR_, highest + 1 + margin)))
        mark(0, nR_);
    base_.resize(bits_.size());
    columns_.assign(std::size_t(words_), 0);
    // base_[w] becomes the number of marked blocks before word w: words with 3, 0 and 2 bits get
    // bases 0, 3 and 3. columns_ is the OR of all rows, so a bit there means that some row reads
    // the block.
    for (std::size_t w = 0; w < bits_.size(); ++w) {
        base_[w] = blocks_;
        blocks_ += std::popcount(bits_[w]);
        columns_[w % std::size_t(words_)] |= bits_[w];
    }
    // The floats start uninitialised and get values only from fill. Each block has full size, even
    // the last of a row, which keeps the slot arithmetic in at uniform.
    cells_.reset(new float[std::size_t(blocks_) * kBlock * std::size_t(P_)]);
}

// Rebuilds the bit map for rows first to end - 1 from nothing, so a second call needs no clean-up.
// Returns false if some pixel reads a row outside that range; its bit is then dropped and the map
// is incomplete.
bool RadialSparseGrid::mark(int first, int end)
{
    first_ = first;
    end_ = std::max(first, end);
    bits_.assign(std::size_t(end_ - first_) * std::size_t(words_), 0);
    std::atomic<bool> beyond{false};
    auto set = [this, &beyond](int k, int j) {
        if (k < first_ || k >= end_) {
            beyond.store(true, std::memory_order_relaxed);
            return;
        }
        const int b = j / kBlock;
        // Pixels handled by different workers can share a word, so the bit is set atomically. The
        // plain load first spares a contended write when the bit is already there, which is the
        // usual case for neighbouring pixels.
        std::atomic_ref<std::uint64_t> word(
            bits_[std::size_t(k - first_) * std::size_t(words_) + std::size_t(b / 64)]);
        const std::uint64_t bit = std::uint64_t(1) << (b & 63);
        if (!(word.load(std::memory_order_relaxed) & bit))
            word.fetch_or(bit, std::memory_order_relaxed);
    };
    const KernelRect& r = s_.rect;
    parallelRanges(r.height(), 4, [&](std::int64_t y0, std::int64_t y1) {
        for (std::int64_t y = r.top + y0; y < r.top + y1; ++y)
            for (int x = r.left; x < r.right; ++x) {
                // Each pixel interpolates between two radii and two angles, and the four samples
                // may fall into up to four blocks, for instance across the seam of a full circle.
                const RadialLines::Cell c = RadialLines::locate(s_, x, int(y));
                set(c.k, c.j0);
                set(c.k, c.j1);
                set(c.k + 1, c.j0);
                set(c.k + 1, c.j1);
            }
    });
    return !beyond.load();
}

bool RadialSparseGrid::rowUsed(int k) const
{
    if (k < first_ || k >= end_)
        return false;
    const std::uint64_t* w = bits_.data() + std::size_t(k - first_) * std::size_t(words_);
    return std::any_of(w, w + words_, [](std::uint64_t v) { return v != 0; });
}

// Answers for the whole block that holds j, so it can be true for an angle that no pixel reads
// itself.
bool RadialSparseGrid::columnUsed(int j) const
{
    const int b = j / kBlock;
    return (columns_[std::size_t(b / 64)] >> (b & 63)) & 1;
}

// Returns the stored pixel, or null where its block is not marked.
float* RadialSparseGrid::at(int k, int j) const
{
    if (k < first_ || k >= end_)
        return nullptr;
    const int b = j / kBlock;
    const std::size_t w = std::size_t(k - first_) * std::size_t(words_) + std::size_t(b / 64);
    const std::uint64_t bit = std::uint64_t(1) << (b & 63);
    if (!(bits_[w] & bit))
        return nullptr;
    // The slot is the word's base plus the marked blocks below this one: with base 10 and bits 1,
    // 4 and 6 set, block 6 gets slot 10 + 2 = 12.
    const std::int64_t slot = base_[w] + std::popcount(bits_[w] & (bit - 1));
    return cells_.get() + (std::size_t(slot) * kBlock + std::size_t(j % kBlock)) * std::size_t(P_);
}

// Copies the marked blocks of a full row of nA_ pixels into storage. k must lie within first_ to
// end_ - 1, as the bits are indexed unchecked; fillSpin ensures this by testing rowUsed first.
void RadialSparseGrid::storeRow(int k, const float* row) const
{
    for (int wi = 0; wi < words_; ++wi) {
        std::uint64_t v = bits_[std::size_t(k - first_) * std::size_t(words_) + std::size_t(wi)];
        while (v) {
            const int j0 = (wi * 64 + std::countr_zero(v)) * kBlock;
            // Clears the lowest set bit, so the loop runs once per marked block.
            v &= v - 1;
            // The last block of a row is cut short when nA_ is no multiple of kBlock.
            const int n = std::min(kBlock, nA_ - j0);
            std::copy_n(row + std::ptrdiff_t(j0) * P_, std::ptrdiff_t(n) * P_, at(k, j0));
        }
    }
}

bool RadialSparseGrid::fill(const RadialSamplerFactory& makeSampler, const RadialLuma& luma,
                            const KernelProgress& progress)
{
    return s_.zoom ? fillZoom(makeSampler, luma, progress) : fillSpin(makeSampler, luma, progress);
}

// Bands of radii as the whole grid samples them, then each radius row
// blurred and its read blocks kept.
bool RadialSparseGrid::fillSpin(const RadialSamplerFactory& makeSampler, const RadialLuma& luma,
                                const KernelProgress& progress)
{
    std::vector<float> cosT, sinT;
    RadialLines::angleTables(s_, cosT, sinT);
    constexpr int kBandRadii = 64;
    const int wD = s_.D / 2, wL = s_.L / 2;
    std::atomic<bool> stop{false};
    parallelRanges(nR_, 8, [&](std::int64_t r0, std::int64_t r1) {
        const std::function<void(float, float, float*)> sample = makeSampler();
        const std::size_t rowFloats = std::size_t(nA_) * std::size_t(P_);
        std::vector<float> band(kBandRadii * rowFloats), Y(std::size_t(kBandRadii) * std::size_t(nA_));
        std::vector<float> line(static_cast<std::size_t>(nA_)), dark(static_cast<std::size_t>(nA_)),
            light(static_cast<std::size_t>(nA_));
        for (std::int64_t k0 = r0; k0 < r1; k0 += kBandRadii) {
            if (stop.load(std::memory_order_relaxed))
                return;
            const std::int64_t k1 = std::min(r1, k0 + kBandRadii);
            RadialLines::sampleBand(
                s_, cosT, sinT, luma, C_, P_, k0, k1, sample,
                [&](std::int64_t k) {
                    // A null row makes sampleBand skip the radius, so circles that nothing reads
                    // cost no source access.
                    return rowUsed(int(k)) ? band.data() + std::size_t(k - k0) * rowFloats : nullptr;
                },
                [&](std::int64_t k) { return Y.data() + std::size_t(k - k0) * std::size_t(nA_); });
            // Each radius counts twice, once sampled and once blurred, and unread rows count as
            // well, so a full run advances by 2 * nR_.
            progress.advance(int(k1 - k0));
            for (std::int64_t k = k0; k < k1; ++k) {
                if (rowUsed(int(k))) {
                    float* row = band.data() + std::size_t(k - k0) * rowFloats;
                    // The blur needs the complete circle even if few blocks are kept, since its
                    // window runs over neighbouring angles. It works in place, which is why the
                    // luminances were stored apart beforehand.
                    RadialLines::spinRow(row, Y.data() + std::size_t(k - k0) * std::size_t(nA_), nA_, C_, P_, wD, wL,
                                         line.data(), dark.data(), light.data());
                    storeRow(int(k), row);
                }
                progress.advance(1);
            }
            if (progress.isCancelled()) {
                stop = true;
                return;
            }
        }
    });
    return !(stop || progress.isCancelled());
}

// Columns of angles a few at a time: each is sampled along its whole ray
// (its prefix sums start at the smallest radius), blurred and mixed, and
// only its read samples kept. Columns nothing reads are not sampled.
bool RadialSparseGrid::fillZoom(const RadialSamplerFactory& makeSampler, const RadialLuma& luma,
                                const KernelProgress& progress)
{
    std::vector<float> cosT, sinT;
    RadialLines::angleTables(s_, cosT, sinT);
    std::vector<int> hD, hL;
    RadialLines::zoomHalfWidths(s_, hD, hL);
    // Progress counts blocks of 16 columns, as the whole grid's blur does;
    // the sampling's share (one step per radius) is spread over them.
    constexpr int kProgressColumns = 16;
    static constexpr int kColumns = 4;
    const std::int64_t blocks = (nA_ + kProgressColumns - 1) / kProgressColumns;
    const int step = P_ % 4 == 0 ? 4 : 1;
    // Each worker that meets a column read holds a whole line: no more
    // workers than 1 GiB of lines.
    const std::int64_t lineBytes = (std::int64_t(nR_) + 1) * 4 * std::int64_t(sizeof(double)) +
                                   std::int64_t(nR_) * kColumns * (P_ + 1) * std::int64_t(sizeof(float));
    // For nR_ = 100,000 and P_ = 4 a line takes 11,200,032 bytes, which allows 95 workers; 1,000
    // blocks then give a range size of 11.
    const std::int64_t workers = std::max<std::int64_t>(1, (std::int64_t(1) << 30) / lineBytes);
    std::atomic<bool> stop{false};
    parallelRanges(blocks, (blocks + workers - 1) / workers, [&](std::int64_t b0, std::int64_t b1) {
        const std::function<void(float, float, float*)> sample = makeSampler();
        // A whole line each, made when this worker first meets a column read:
        // around a far centre most workers meet none.
        std::vector<double> prefix;
        std::vector<float> col, Y;
        for (std::int64_t b = b0; b < b1; ++b) {
            if (stop.load(std::memory_order_relaxed))
                return;
            const int bEnd = std::min(nA_, int(b + 1) * kProgressColumns);
            for (int js = int(b) * kProgressColumns; js < bEnd; js += kColumns) {
                const int je = std::min(bEnd, js + kColumns);
                bool used = false;
                for (int j = js; j < je; ++j)
                    used = used || columnUsed(j);
                if (!used)
                    continue;
                if (prefix.empty()) {
                    prefix.resize((std::size_t(nR_) + 1) * 4);
                    col.resize(std::size_t(nR_) * kColumns * std::size_t(P_));
                    Y.resize(std::size_t(nR_) * kColumns);
                }
                // The last group may have fewer than four columns, and col is packed to the actual
                // width while Y keeps a stride of kColumns. With nA_ = 18 and P_ = 4 the final
                // group holds two columns, so width is 8.
                const int width = (je - js) * P_;
                for (int k = 0; k < nR_; ++k)
                    for (int j = js; j < je; ++j) {
                        float* px =
                            col.data() + std::size_t(k) * std::size_t(width) + std::size_t(j - js) * std::size_t(P_);
                        float sx = 0, sy = 0;
                        RadialLines::samplePoint(s_, cosT, sinT, k, j, sx, sy);
                        sample(sx, sy, px);
                        Y[std::size_t(k) * kColumns + std::size_t(j - js)] = RadialLines::lumaOf(px, luma, C_);
                    }
                // e counts floats across the group: e / P_ gives the column and e % P_ the lane
                // within its pixel. With P_ = 2, e = 5 is lane 1 of column js + 2.
                for (int e = 0; e < width; e += step) {
                    const int j = js + e / P_;
                    if (!columnUsed(j))
                        continue;
                    const auto lumaAt = [&Y, jj = j - js](int k) {
                        return Y[std::size_t(k) * kColumns + std::size_t(jj)];
                    };
                    const auto out = [this, j, lane = e % P_](int k) {
                        // The null test must precede the lane offset, because the zoom routines
                        // recognise an unwanted radius only by a null pointer.
                        float* p = at(k, j);
                        return p ? p + lane : nullptr;
                    };
                    if (step == 4)
                        RadialLines::zoomLanes(col.data() + e, width, nR_, hD.data(), hL.data(), prefix.data(),
                                               lumaAt, out);
                    else
                        RadialLines::zoomScalar(col.data() + e, width, nR_, hD.data(), hL.data(), prefix.data(),
                                                lumaAt, out);
                }
                if (progress.isCancelled())
                    break;
            }
            // The differences of the rounded quotients add up to exactly nR_: 100 radii over 3
            // blocks give 33, 33 and 34. The extra 1 counts the block itself.
            progress.advance(int(std::int64_t(nR_) * (b + 1) / blocks - std::int64_t(nR_) * b / blocks) + 1);
            if (progress.isCancelled()) {
                stop = true;
                return;
            }
        }
    });
    return !(stop || progress.isCancelled());
}

// Pixels must lie inside the rectangle given at construction, since only their blocks were marked
// and the shared loop uses the pointers from at without testing for null.
void RadialSparseGrid::backMapRow(int y, int x0, int x1, float* out) const
{
    RadialLines::backMapRow(
        s_, [this](int k, int j) { return at(k, j); }, P_, y, x0, x1, out);
}

} // namespace Veltrin::Filters
