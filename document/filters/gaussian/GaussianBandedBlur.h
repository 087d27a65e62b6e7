#pragma once
// Both halves of the plane Gaussian blur of one channel, run band by band:
// each band of 64 source rows is blurred down its columns (the running sums
// of every 64-column strip carried from band to band, with only the rows
// they still need kept in small rings) straight into the transposed line
// buffer of the second half, which blurs it along the rows and writes the
// band. No intermediate image exists, so memory stays small and warm.
//
// The arithmetic is operation for operation that of the two strip passes, so
// the results are bit-identical to them. The banded form covers the case the
// strip passes compute tile by tile anyway: both axes blurred, no source tile
// uniform (uniform tiles are short-cut by the strip passes), bounds at the
// origin and rings no larger than a budget. Otherwise it declines and the
// caller runs the strip passes.
//
// In-place use is safe: every band reads its source rows (several radii
// ahead of the rows it writes) before it writes, and the rings keep what
// the running sums still need of the rows above.
//
// With several threads the strips of a band, and the row groups of the
// band before, are shared out step by step, each thread keeping the same
// ones from band to band; the results do not depend on the thread count.
//
// Include only from the translation units that instantiate it.

#include "document/filters/gaussian/BandTeam.h"
#include "document/filters/gaussian/GaussianRingPass.h"
#include "document/filters/gaussian/StripBlurPassImpl.h"

#include <cmath>
#include <vector>

namespace Veltrin::Document::Filters {

namespace BandedDetail {

// Ring rows of one pass input: the widest window a pass needs within one
// band step (the first step runs the early passes several radii ahead).
inline int ringRowsFor(const FastBlurAxis& a) { return 64 + std::max(2, a.passes) * a.radius + 2; }

inline float* cacheLineAligned(float* p)
{
    return reinterpret_cast<float*>((reinterpret_cast<std::uintptr_t>(p) + 63) & ~std::uintptr_t(63));
}

// Largest ring memory, in floats, the banded form takes on.
constexpr std::size_t kRingBudgetFloats = std::size_t(16) << 20;

} // namespace BandedDetail

// Whether the banded form applies to a channel (see the top of this file).
template <class Tin, class SrcChannel>
bool bandedApplies(const SrcChannel& src, const SrcChannel* srcAlpha, const FastBlurParams& params,
                   const KernelRect& readRect, const KernelRect& alignedRead, const KernelRect& bounds)
{
    using namespace StripDetail;
    using SrcOps = StripChannelOps<SrcChannel>;
    if (params.y.noBlur || params.x.noBlur || bounds.left != 0 || bounds.top != 0) return false;
    const KernelRect tiles = tileRectOf(readRect);
    const int y0 = std::max(64 * tiles.top, bounds.top), y1 = std::min(64 * tiles.bottom, bounds.bottom);
    const int count = y1 - y0;
    if (count <= 0 || alignedRead.left != 64 * tiles.left || alignedRead.top != y0 || alignedRead.height() != count)
        return false;
    const int nTiles = (count + 63) / 64;
    const int strips = tiles.right - tiles.left;
    const std::size_t stripFloats =
        std::size_t(std::max(1, params.y.passes)) * (std::size_t(BandedDetail::ringRowsFor(params.y)) * 64 + 64);
    if (std::size_t(strips) * stripFloats > BandedDetail::kRingBudgetFloats) return false;

    // Any tile the strip pass would short-cut as uniform sends the channel there.
    const int srcTilesAcross = SrcOps::tilesAcross(src);
    for (int k = 0; k < nTiles; ++k)
        for (int c = tiles.left; c < tiles.right; ++c) {
            const int n = (tiles.top + k) * srcTilesAcross + c;
            if (!srcAlpha) {
                if (SrcOps::isTileUniform(src, n)) return false;
            } else if (SrcOps::isTileUniform(*srcAlpha, n)) {
                Tin a{};
                SrcOps::tileValue(*srcAlpha, n, &a);
                if (alphaIsZero(a) || SrcOps::isTileUniform(src, n)) return false;
            }
        }
    return true;
}

// Both halves of one channel band by band, on up to maxThreads threads (0:
// the kernels' thread count). Returns false (touching nothing) when the
// banded form does not apply.
template <class Tin, class Tout, class SrcChannel, class DivChannel, class DstChannel>
bool blurChannelBanded(const SrcChannel& src, DstChannel& dst, const SrcChannel* srcAlpha, const DivChannel* divisor,
                       const FastBlurParams& params, const KernelRect& readRect,
                       const KernelRect& alignedRead, const KernelRect& writeRect, const KernelRect& bounds,
                       DataStorage::BaseProgressData* progress, bool clamp, int maxThreads = 0)
{
    using namespace StripDetail;
    using SrcOps = StripChannelOps<SrcChannel>;
    using DstOps = StripChannelOps<DstChannel>;
    if (!bandedApplies<Tin>(src, srcAlpha, params, readRect, alignedRead, bounds)) return false;
    const FastBlurAxis& ay = params.y;
    const FastBlurAxis& ax = params.x;
    const KernelRect tiles = tileRectOf(readRect);
    const int y0 = std::max(64 * tiles.top, bounds.top), y1 = std::min(64 * tiles.bottom, bounds.bottom);
    const int count = y1 - y0;
    const int nTiles = (count + 63) / 64;
    const int strips = tiles.right - tiles.left;
    const int passesY = std::max(1, ay.passes), passesX = std::max(1, ax.passes);
    const int R = BandedDetail::ringRowsFor(ay);
    const std::size_t stripFloats = std::size_t(passesY) * (std::size_t(R) * 64 + 64);

    // Second half: the band transposed, one line per source column.
    const int count2 = alignedRead.width();
    const int nTiles2 = (count2 + 63) / 64;
    const int S2 = (count2 + 3) & ~3;

    // Per strip: the input ring of every pass, then the pass accumulators.
    AlignedArray<float> stateBlock = makeAlignedArray<float>(std::size_t(strips) * stripFloats + 16);
    float* const state = BandedDetail::cacheLineAligned(stateBlock.get());
    std::vector<int> done(std::size_t(strips) * (passesY + 1), 0); // rows finished: loaded, then per pass
    // Bands are worked on in a pipeline: in one step the second half of band
    // k-1 runs and the first half of band k. One thread runs them in that
    // order and needs one band buffer; several run them together and
    // alternate between two.
    const int last = std::min(nTiles, (writeRect.bottom - y0 + 63) / 64) - 1; // last band written
    const int threads = std::max(1, std::min(maxThreads > 0 ? maxThreads : kernelThreadCount(), strips));
    const int nBuf = threads > 1 ? 2 : 1;
    // A band's results are stored tile by tile, each tile in one piece, once
    // all its row groups are done: one thread stores right after the groups,
    // in the same step; several store one step later, while the next band's
    // groups fill a second result buffer.
    const int lag = threads > 1 ? 2 : 1;
    // The band is held as four groups of 16 source rows, each group one
    // block of lines of 16 floats (one cache line) per source column: a
    // group's second half reads and writes contiguous memory of its own.
    const std::size_t groupFloats = std::size_t(16) * S2;
    const std::size_t lineFloats = 4 * groupFloats;
    // Band inputs A, the second half's other buffer X, the transposed
    // results B (one per band awaiting its store), the running sums and, with
    // a divisor, its scratch D (one per B), all on cache-line boundaries so
    // threads never share a line.
    const std::size_t divisorFloats = divisor ? lag * lineFloats : 0;
    AlignedArray<float> lines = makeAlignedArray<float>((nBuf + 1 + lag) * lineFloats + divisorFloats + 64 + 16);
    float* const lineBase = BandedDetail::cacheLineAligned(lines.get());
    const auto bandIn = [&](int k) { return lineBase + std::size_t(nBuf == 2 ? (k & 1) : 0) * lineFloats; };
    float* const X = lineBase + std::size_t(nBuf) * lineFloats;
    const auto bandOut = [&](int k) { return X + std::size_t(1 + k % lag) * lineFloats; };
    float* const accX = X + std::size_t(1 + lag) * lineFloats;
    const auto bandDiv = [&](int k) { return divisor ? accX + 64 + std::size_t(k % lag) * lineFloats : nullptr; };
    std::vector<Tout> typedOut(std::is_same_v<Tout, float> ? 0 : lag * lineFloats); // results as samples
    // Where band k's samples are stored from (float results are their own samples).
    const auto bandSamples = [&](int k) -> Tout* {
        if constexpr (std::is_same_v<Tout, float>)
            return bandOut(k);
        else
            return typedOut.data() + std::size_t(k % lag) * lineFloats;
    };

    DataStorage::ProgressScope scope(progress);
    DataStorage::BaseProgressData::nextStage(progress, 1.0);
    DataStorage::ProgressScope bandScope(progress);
    if (progress) progress->setTotal(std::max(1, last + 1 + lag));
    if (progress && progress->isCancelled()) return true;
    if (last < 0) return true;
    const int r = ay.radius;
    const int dstW = DstOps::width(dst), dstH = DstOps::height(dst);

    // Source rows [a, b) of a strip, premultiplied as the strip loader does,
    // into ring 0; `typed` holds 64 x 64 samples (twice with alpha).
    auto loadRows = [&](const RingRows& ring, int x0, int x1, int a, int b, Tin* typed) {
        const int w = x1 - x0;
        while (a < b) {
            const int e = std::min({b, a + 64, a + (R - a % R)}); // no wrap inside one read
            const KernelRect rr{x0, y0 + a, x1, y0 + e};
            Tin* tA = typed;
            SrcOps::getData(src, rr, tA, 64 * sizeof(Tin));
            float* out = ring.base + std::ptrdiff_t(a % R) * 64;
            const int h = e - a;
            if (srcAlpha) {
                Tin* tB = typed + 4096;
                SrcOps::getData(*srcAlpha, rr, tB, 64 * sizeof(Tin));
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) out[y * 64 + x] = premultiplied<Tin>(tA[y * 64 + x], tB[y * 64 + x]);
            } else {
                for (int y = 0; y < h; ++y) loadRow<Tin>(tA + y * 64, out + y * 64, w);
            }
            a = e;
        }
    };

    // First half of band k for strip s: every pass as far as this band needs.
    auto firstHalf = [&](int s, int k, Tin* typed) {
        float* const A = bandIn(k);
        const int c = tiles.left + s;
        const int x0 = 64 * c, x1 = std::min(64 * c + 64, bounds.right);
        const int columns = x1 - x0;
        if (columns <= 0) return;
        float* base = state + std::size_t(s) * stripFloats;
        int* rows = done.data() + std::size_t(s) * (passesY + 1);
        auto ring = [&](int p) { return RingRows{base + std::size_t(p) * R * 64, R, count, 64}; };
        float* accBase = base + std::size_t(passesY) * R * 64;
        // Row reached by pass p (p = -1: loaded) after this band.
        auto reach = [&](int p) { return std::min(count, 64 * k + 64 + (passesY - 1 - p) * r); };
        if constexpr (requires { SrcOps::prefetch(src, KernelRect{}); }) {
            // The next strip loads the same rows next: fetched from memory while this one works.
            if (c + 1 < tiles.right && rows[0] < reach(-1))
                SrcOps::prefetch(src, KernelRect{x1, y0 + rows[0], std::min(x1 + 64, bounds.right), y0 + reach(-1)});
        }
        loadRows(ring(0), x0, x1, rows[0], reach(-1), typed);
        rows[0] = reach(-1);
        for (int p = 0; p < passesY; ++p) {
            float* acc = accBase + std::size_t(p) * 64;
            int& from = rows[p + 1];
            if (from == 0) ringSeed(ring(p), acc, ay, columns);
            if (p + 1 < passesY)
                ringBoxPass(ring(p), ring(p + 1), acc, ay, from, reach(p), columns);
            else
                ringBoxPassTransposed(ring(p), A + std::ptrdiff_t(x0 - alignedRead.left) * 16, 16,
                                      std::ptrdiff_t(groupFloats), acc, ay, from, reach(p), columns);
            from = reach(p);
        }
    };

    // Second half of group g (16 source rows) of band k along the rows: the
    // groups are independent and stay in the second-level cache through all
    // passes, and their results become samples while still there: 8-bit
    // samples straight from the last pass (without a divisor; the rows
    // converted are more than the ones stored, which is harmless).
    constexpr bool directSamples = std::is_same_v<Tout, std::uint8_t>;
    auto secondHalfGroup = [&](int g, int k) {
        const int bandTop = y0 + 64 * k, bandRows = std::min(64, count - 64 * k);
        const int cols = std::min(16, bandRows - 16 * g);
        float* acc = accX + 16 * g;
        float* const a = bandIn(k) + g * groupFloats;
        float* const x = X + g * groupFloats;
        float* in = a;
        for (int p = 0; p < passesX; ++p) {
            const RingRows line{in, count2, count2, 16};
            ringSeed(line, acc, ax, cols);
            if (p == passesX - 1) {
                if constexpr (directSamples) {
                    if (!divisor) {
                        ringBoxPassTransposed(line, bandSamples(k) + std::ptrdiff_t(16 * g) * S2, S2, 16, acc, ax, 0,
                                              count2, cols);
                        return;
                    }
                }
                ringBoxPassTransposed(line, bandOut(k) + std::ptrdiff_t(16 * g) * S2, S2, 16, acc, ax, 0, count2, cols);
            } else {
                float* out = in == a ? x : a;
                ringBoxPass(line, RingRows{out, count2, count2, 16}, acc, ax, 0, count2, cols);
                in = out;
            }
        }
        const int top = bandTop + 16 * g;
        const KernelRect rows{alignedRead.left, top, alignedRead.left + count2, top + cols};
        const KernelRect part = rows.intersected(writeRect).intersected(KernelRect{0, 0, dstW, dstH});
        if (part.empty()) return;
        const std::size_t pos = std::size_t(part.left - alignedRead.left) + std::size_t(part.top - bandTop) * S2;
        float* const div = bandDiv(k);
        prepareResultRect<Tout>(divisor, bandOut(k) + pos, div ? div + pos : nullptr, bandSamples(k) + pos, part, S2,
                                clamp);
    };

    // Result tile t of band k, stored in one piece.
    auto storeTile = [&](int t, int k) {
        const int bandTop = y0 + 64 * k, bandRows = std::min(64, count - 64 * k);
        const KernelRect dRect{alignedRead.left + 64 * t, bandTop, alignedRead.left + 64 * t + 64, bandTop + bandRows};
        const KernelRect part = dRect.intersected(writeRect).intersected(KernelRect{0, 0, dstW, dstH});
        if (part.empty()) return;
        const std::size_t pos = std::size_t(part.left - alignedRead.left) + std::size_t(part.top - bandTop) * S2;
        DstOps::setData(dst, part, bandSamples(k) + pos, unsigned(S2) * sizeof(Tout));
    };

    const auto written = [&](int k) {
        return k >= 0 && k <= last && y0 + 64 * k + std::min(64, count - 64 * k) > writeRect.top;
    };
    BandTeam team(threads, [&]() noexcept {
        if (progress) {
            if (progress->isCancelled()) return true;
            progress->Step();
        }
        return false;
    });
    // Member t's share of a step's groups and strips, taken in that order and
    // cut by their samples times passes: the first item at or past t / threads
    // of the step's total.
    const double groupCost = 16.0 * count2 * passesX, stripCost = 64.0 * 64.0 * passesY;
    const auto ownedStart = [&](int t, int nGroup, int nStrip) {
        const double at = (double(nGroup) * groupCost + double(nStrip) * stripCost) * t / threads;
        const int g = std::min(nGroup, int(std::ceil(at / groupCost - 1e-9)));
        if (g < nGroup) return g;
        return nGroup + std::clamp(int(std::ceil((at - nGroup * groupCost) / stripCost - 1e-9)), 0, nStrip);
    };
    team.run([&](BandTeam::Member& m) {
        std::vector<Tin> typed(std::size_t(64) * 64 * (srcAlpha ? 2 : 1));
        for (int j = 0; j <= last + lag; ++j) {
            const int nGroup = written(j - 1) ? (std::min(64, count - 64 * (j - 1)) + 15) / 16 : 0;
            const int nStore = written(j - lag) ? nTiles2 : 0;
            const int nStrip = j <= last ? strips : 0;
            bool go;
            if (threads == 1) { // in this order: the band buffer is read before it is refilled
                go = m.share(nGroup + nStore + nStrip, 1, [&](int i) {
                    if (i < nGroup)
                        secondHalfGroup(i, j - 1);
                    else if (i < nGroup + nStore)
                        storeTile(i - nGroup, j - lag);
                    else
                        firstHalf(i - nGroup - nStore, j, typed.data());
                });
            } else {
                // Each member keeps its row groups and strips from band to
                // band (their running sums and lines stay in its cache); the
                // stores read what others wrote anyway and go to whoever is free.
                go = m.shareOwned(
                    nGroup + nStrip, [&](int t) { return ownedStart(t, nGroup, nStrip); },
                    [&](int i) {
                        if (i < nGroup)
                            secondHalfGroup(i, j - 1);
                        else
                            firstHalf(i - nGroup, j, typed.data());
                    },
                    nStore, [&](int i) { storeTile(i, j - lag); });
            }
            if (!go) return;
        }
    });
    return true;
}

} // namespace Veltrin::Document::Filters
