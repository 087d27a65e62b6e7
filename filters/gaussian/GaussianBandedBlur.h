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

#include "filters/gaussian/BandTeam.h"
#include "filters/gaussian/GaussianRingPass.h"
#include "filters/gaussian/StripBlurPassImpl.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Veltrin::Filters {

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

// Whether the banded form applies to the shape of the blur (see the top of
// this file), whatever the channels hold.
inline bool bandedShapeApplies(const FastBlurParams& params, const KernelRect& readRect,
                               const KernelRect& alignedRead, const KernelRect& bounds)
{
    using namespace StripDetail;
    if (params.y.noBlur || params.x.noBlur || bounds.left != 0 || bounds.top != 0)
        return false;
    const KernelRect tiles = tileRectOf(readRect);
    const int y0 = std::max(64 * tiles.top, bounds.top), y1 = std::min(64 * tiles.bottom, bounds.bottom);
    const int count = y1 - y0;
    if (count <= 0 || alignedRead.left != 64 * tiles.left || alignedRead.top != y0 || alignedRead.height() != count)
        return false;
    const int strips = tiles.right - tiles.left;
    const std::size_t stripFloats =
        std::size_t(std::max(1, params.y.passes)) * (std::size_t(BandedDetail::ringRowsFor(params.y)) * 64 + 64);
    return std::size_t(strips) * stripFloats <= BandedDetail::kRingBudgetFloats;
}

// Rows of source tiles the banded form reads (for a shape it applies to).
inline int bandedTileRows(const KernelRect& readRect, const KernelRect& bounds)
{
    const KernelRect tiles = StripDetail::tileRectOf(readRect);
    const int y0 = std::max(64 * tiles.top, bounds.top), y1 = std::min(64 * tiles.bottom, bounds.bottom);
    return (y1 - y0 + 63) / 64;
}

// Whether no tile the banded form reads of a channel is one the strip pass
// would short-cut as uniform (for a shape it applies to).
template <class Tin, class SrcChannel>
bool tilesVaried(const SrcChannel& src, const SrcChannel* srcAlpha, const KernelRect& readRect,
                 const KernelRect& bounds)
{
    using namespace StripDetail;
    using SrcOps = StripChannelOps<SrcChannel>;
    const KernelRect tiles = tileRectOf(readRect);
    const int nTiles = bandedTileRows(readRect, bounds), srcTilesAcross = SrcOps::tilesAcross(src);
    // The records of the next row of tiles load while this row is checked.
    const auto prefetchRow = [&](int k) {
        if constexpr (requires { SrcOps::prefetchTileRecords(src, 0, 0); }) {
            const int first = (tiles.top + k) * srcTilesAcross + tiles.left;
            SrcOps::prefetchTileRecords(src, first, tiles.right - tiles.left);
            if (srcAlpha)
                SrcOps::prefetchTileRecords(*srcAlpha, first, tiles.right - tiles.left);
        }
    };
    prefetchRow(0);
    for (int k = 0; k < nTiles; ++k) {
        if (k + 1 < nTiles)
            prefetchRow(k + 1);
        for (int c = tiles.left; c < tiles.right; ++c) {
            const int n = (tiles.top + k) * srcTilesAcross + c;
            if (!srcAlpha) {
                if (SrcOps::isTileUniform(src, n))
                    return false;
            } else if (SrcOps::isTileUniform(*srcAlpha, n)) {
                Tin a{};
                SrcOps::tileValue(*srcAlpha, n, &a);
                if (alphaIsZero(a) || SrcOps::isTileUniform(src, n))
                    return false;
            }
        }
    }
    return true;
}

// Whether the banded form applies to a channel (see the top of this file).
template <class Tin, class SrcChannel>
bool bandedApplies(const SrcChannel& src, const SrcChannel* srcAlpha, const FastBlurParams& params,
                   const KernelRect& readRect, const KernelRect& alignedRead, const KernelRect& bounds)
{
    return bandedShapeApplies(params, readRect, alignedRead, bounds) &&
           tilesVaried<Tin>(src, srcAlpha, readRect, bounds);
}

namespace BandedDetail {

// Both halves of several channels (see blurCheckedChannelsBanded below).
// With checkTiles the source tiles are checked too (bandedApplies, for a
// shape the caller has found it applies to): by the team in its first step,
// which stores nothing, so that no thread checks them all while the others
// wait; the progress opens once they passed. False, when they do not pass,
// with the targets and the progress as they were.
template <class Tin, class Tout, class SrcChannel, class DivChannel, class DstChannel>
bool blurChannels(std::span<const SrcChannel* const> sources, std::span<DstChannel* const> targets,
                  const SrcChannel* srcAlpha, const DivChannel* divisor, const FastBlurParams& params,
                  const KernelRect& readRect, const KernelRect& alignedRead, const KernelRect& writeRect,
                  const KernelRect& bounds, DataStorage::BaseProgressData* progress, bool clamp, int maxThreads,
                  bool checkTiles)
{
    using namespace StripDetail;
    using SrcOps = StripChannelOps<SrcChannel>;
    using DstOps = StripChannelOps<DstChannel>;
    const int nC = int(std::min(sources.size(), targets.size()));
    const FastBlurAxis& ay = params.y;
    const FastBlurAxis& ax = params.x;
    const KernelRect tiles = tileRectOf(readRect);
    const int y0 = std::max(64 * tiles.top, bounds.top), y1 = std::min(64 * tiles.bottom, bounds.bottom);
    const int count = y1 - y0;
    const int nTiles = (count + 63) / 64;
    const int strips = tiles.right - tiles.left;
    const int passesY = std::max(1, ay.passes), passesX = std::max(1, ax.passes);
    const int R = BandedDetail::ringRowsFor(ay);
    // A strip works in rings of R rows of every pass (one set per member);
    // between bands it keeps only what the running sums still need: per pass
    // the last W rows of its input, then the pass accumulators.
    const int W = 2 * ay.radius + 1;
    const std::size_t ringFloats = std::size_t(passesY) * R * 64;
    const std::size_t keptFloats = std::size_t(passesY) * (std::size_t(W) * 64 + 64);

    // Second half: the band transposed, one line per source column.
    const int count2 = alignedRead.width();
    const int nTiles2 = (count2 + 63) / 64;
    const int S2 = (count2 + 3) & ~3;

    // Bands are worked on in a pipeline: in one step the second half of band
    // k-1 runs and the first half of band k. One thread runs them in that
    // order and needs one band buffer; several run them together and
    // alternate between two.
    const int last = std::min(nTiles, (writeRect.bottom - y0 + 63) / 64) - 1; // last band written
    const int threads = std::max(1, std::min(maxThreads > 0 ? maxThreads : kernelThreadCount(), nC * strips));
    const bool teamChecks = checkTiles && threads > 1 && last >= 0;
    if (checkTiles && !teamChecks)
        for (int c = 0; c < nC; ++c)
            if (!tilesVaried<Tin>(*sources[std::size_t(c)], srcAlpha, readRect, bounds))
                return false;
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
    // Band inputs A, the transposed float results B (one per band awaiting
    // its store; 8-bit results without a divisor skip them) and, with a
    // divisor, its scratch D (one per B), all on cache-line boundaries so
    // threads never share a line.
    const bool floatResults = !std::is_same_v<Tout, std::uint8_t> || divisor;
    const std::size_t resultFloats = floatResults ? lag * lineFloats : 0;
    const std::size_t divisorFloats = divisor ? lag * lineFloats : 0;
    // Per channel, besides: what each strip keeps between bands; the rows
    // each strip has finished (loaded, then per pass); the results as
    // samples (float results are their own samples). All but `done` are
    // written before they are read, so none is cleared: clearing them would
    // be a pass over megabytes on one thread before the team starts.
    struct Lane {
        const SrcChannel* src;
        DstChannel* dst;
        std::unique_ptr<float[]> stateBlock, lines;
        float *state, *lineBase;
        std::vector<int> done;
        std::unique_ptr<Tout[]> typedOut;
    };
    std::vector<Lane> lanes;
    lanes.reserve(std::size_t(nC));
    for (int c = 0; c < nC; ++c) {
        Lane& L = lanes.emplace_back(
            Lane{sources[std::size_t(c)], targets[std::size_t(c)], {}, {}, nullptr, nullptr, {}, {}});
        L.stateBlock = std::make_unique_for_overwrite<float[]>(std::size_t(strips) * keptFloats + 16);
        L.state = BandedDetail::cacheLineAligned(L.stateBlock.get());
        L.lines = std::make_unique_for_overwrite<float[]>(nBuf * lineFloats + resultFloats + divisorFloats + 16);
        L.lineBase = BandedDetail::cacheLineAligned(L.lines.get());
        L.done.assign(std::size_t(strips) * (passesY + 1), 0);
        if constexpr (!std::is_same_v<Tout, float>)
            L.typedOut = std::make_unique_for_overwrite<Tout[]>(lag * lineFloats);
    }
    const auto bandIn = [&](const Lane& L, int k) {
        return L.lineBase + std::size_t(nBuf == 2 ? (k & 1) : 0) * lineFloats;
    };
    const auto bandOut = [&](const Lane& L, int k) {
        return L.lineBase + std::size_t(nBuf) * lineFloats + std::size_t(k % lag) * lineFloats;
    };
    const auto bandDiv = [&](const Lane& L, int k) {
        return divisor
                   ? L.lineBase + std::size_t(nBuf) * lineFloats + resultFloats + std::size_t(k % lag) * lineFloats
                   : nullptr;
    };
    const auto bandSamples = [&](Lane& L, int k) -> Tout* {
        if constexpr (std::is_same_v<Tout, float>)
            return bandOut(L, k);
        else
            return L.typedOut.get() + std::size_t(k % lag) * lineFloats;
    };

    std::optional<DataStorage::ProgressScope> scope, bandScope;
    const auto openProgress = [&] {
        scope.emplace(progress);
        DataStorage::BaseProgressData::nextStage(progress, 1.0);
        bandScope.emplace(progress);
        if (progress)
            progress->setTotal(std::max(1, last + 1 + lag));
    };
    if (!teamChecks)
        openProgress();
    if (progress && progress->isCancelled())
        return true;
    if (last < 0)
        return true;
    const int r = ay.radius;

    // Source rows [a, b) of a strip, premultiplied as the strip loader does,
    // into ring 0; `typed` holds 64 x 64 samples (twice with alpha).
    auto loadRows = [&](const SrcChannel& src, const RingRows& ring, int x0, int x1, int a, int b, Tin* typed) {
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
                    for (int x = 0; x < w; ++x)
                        out[y * 64 + x] = premultiplied<Tin>(tA[y * 64 + x], tB[y * 64 + x]);
            } else {
                for (int y = 0; y < h; ++y)
                    loadRow<Tin>(tA + y * 64, out + y * 64, w);
            }
            a = e;
        }
    };

    // First half of band k for strip s: every pass as far as this band needs.
    // `work` holds the member's rings.
    auto firstHalf = [&](Lane& L, int s, int k, Tin* typed, float* work) {
        const SrcChannel& src = *L.src;
        float* const A = bandIn(L, k);
        const int c = tiles.left + s;
        const int x0 = 64 * c, x1 = std::min(64 * c + 64, bounds.right);
        const int columns = x1 - x0;
        if (columns <= 0)
            return;
        float* const kept = L.state + std::size_t(s) * keptFloats;
        int* rows = L.done.data() + std::size_t(s) * (passesY + 1);
        auto ring = [&](int p) { return RingRows{work + std::size_t(p) * R * 64, R, count, 64}; };
        float* accBase = kept + std::size_t(passesY) * W * 64;
        // Row reached by pass p (p = -1: loaded) after this band.
        auto reach = [&](int p) { return std::min(count, 64 * k + 64 + (passesY - 1 - p) * r); };
        // Rows of pass p's input the next band still reads: from the first
        // row its taps reach back to, to the last row written (row j kept
        // at row j % W, at most W of them).
        const auto keepRows = [&](int p, bool in) {
            float* const ringBase = work + std::size_t(p) * R * 64;
            float* const keptBase = kept + std::size_t(p) * W * 64;
            for (int j = std::max(0, rows[p + 1] - r - 1); j < rows[p]; ++j) {
                float* const w = ringBase + std::ptrdiff_t(j % R) * 64;
                float* const h = keptBase + std::ptrdiff_t(j % W) * 64;
                std::memcpy(in ? w : h, in ? h : w, 64 * sizeof(float));
            }
        };
        for (int p = 0; p < passesY; ++p)
            keepRows(p, true);
        if constexpr (requires { SrcOps::prefetch(src, KernelRect{}); }) {
            // The next strip loads the same rows next: fetched from memory while this one works.
            if (c + 1 < tiles.right && rows[0] < reach(-1))
                SrcOps::prefetch(src, KernelRect{x1, y0 + rows[0], std::min(x1 + 64, bounds.right), y0 + reach(-1)});
        }
        loadRows(src, ring(0), x0, x1, rows[0], reach(-1), typed);
        rows[0] = reach(-1);
        for (int p = 0; p < passesY; ++p) {
            float* acc = accBase + std::size_t(p) * 64;
            int& from = rows[p + 1];
            if (from == 0)
                ringSeed(ring(p), acc, ay, columns);
            if (p + 1 < passesY)
                ringBoxPass(ring(p), ring(p + 1), acc, ay, from, reach(p), columns);
            else
                ringBoxPassTransposed(ring(p), A + std::ptrdiff_t(x0 - alignedRead.left) * 16, 16,
                                      std::ptrdiff_t(groupFloats), acc, ay, from, reach(p), columns);
            from = reach(p);
        }
        for (int p = 0; p < passesY; ++p)
            keepRows(p, false);
    };

    // Second half of group g (16 source rows) of band k along the rows: the
    // passes run together along the lines, 64 positions at a time, the later
    // ones behind the earlier, so only the band's lines and two small rings
    // per member are touched, all in the second-level cache; the results
    // become samples while still there: 8-bit samples straight from the last
    // pass (without a divisor; the rows converted are more than the ones
    // stored, which is harmless). `rings` holds passesX - 1 rings of
    // rowRingRows lines of 16 floats, then passesX running sums.
    const int rowRingRows = std::min(BandedDetail::ringRowsFor(ax), count2);
    const std::size_t rowScratchFloats = std::size_t(passesX - 1) * rowRingRows * 16 + std::size_t(passesX) * 16;
    auto secondHalfGroup = [&](Lane& L, int g, int k, float* rings) {
        const int bandTop = y0 + 64 * k, bandRows = std::min(64, count - 64 * k);
        const int cols = std::min(16, bandRows - 16 * g);
        float* const acc = rings + std::size_t(passesX - 1) * rowRingRows * 16;
        const auto line = [&](int p) {
            return p == 0 ? RingRows{bandIn(L, k) + g * groupFloats, count2, count2, 16}
                          : RingRows{rings + std::size_t(p - 1) * rowRingRows * 16, rowRingRows, count2, 16};
        };
        const bool direct = !floatResults;
        const int rx = ax.radius;
        std::vector<int> done(std::size_t(passesX), 0); // positions finished per pass
        for (int end = 0; end < count2;) {
            end = std::min(count2, end + 64);
            for (int p = 0; p < passesX; ++p) {
                float* a = acc + 16 * p;
                int& from = done[std::size_t(p)];
                const int reach = std::min(count2, end + (passesX - 1 - p) * rx);
                const std::ptrdiff_t at = std::ptrdiff_t(16 * g) * S2 + from;
                if (from == 0)
                    ringSeed(line(p), a, ax, cols);
                if (p + 1 < passesX) {
                    ringBoxPass(line(p), line(p + 1), a, ax, from, reach, cols);
                } else if (direct) {
                    if constexpr (std::is_same_v<Tout, std::uint8_t>)
                        ringBoxPassTransposed(line(p), bandSamples(L, k) + at, S2, 16, a, ax, from, reach, cols);
                } else {
                    ringBoxPassTransposed(line(p), bandOut(L, k) + at, S2, 16, a, ax, from, reach, cols);
                }
                from = reach;
            }
        }
        if (direct)
            return;
        const int top = bandTop + 16 * g;
        const KernelRect rows{alignedRead.left, top, alignedRead.left + count2, top + cols};
        const KernelRect part =
            rows.intersected(writeRect).intersected(KernelRect{0, 0, DstOps::width(*L.dst), DstOps::height(*L.dst)});
        if (part.empty())
            return;
        const std::size_t pos = std::size_t(part.left - alignedRead.left) + std::size_t(part.top - bandTop) * S2;
        float* const div = bandDiv(L, k);
        prepareResultRect<Tout>(divisor, bandOut(L, k) + pos, div ? div + pos : nullptr, bandSamples(L, k) + pos,
                                part, S2, clamp);
    };

    // Result tiles [t0, t1) of band k, each stored in one piece.
    auto storeTiles = [&](Lane& L, int t0, int t1, int k) {
        DstChannel& dst = *L.dst;
        const int bandTop = y0 + 64 * k, bandRows = std::min(64, count - 64 * k);
        const KernelRect dRect{alignedRead.left + 64 * t0, bandTop, alignedRead.left + 64 * t1, bandTop + bandRows};
        const KernelRect part =
            dRect.intersected(writeRect).intersected(KernelRect{0, 0, DstOps::width(dst), DstOps::height(dst)});
        if (part.empty())
            return;
        const std::size_t pos = std::size_t(part.left - alignedRead.left) + std::size_t(part.top - bandTop) * S2;
        DstOps::setData(dst, part, bandSamples(L, k) + pos, unsigned(S2) * sizeof(Tout));
    };

    const auto written = [&](int k) {
        return k >= 0 && k <= last && y0 + 64 * k + std::min(64, count - 64 * k) > writeRect.top;
    };
    // Checks of the first step, a channel per item (every tile checked takes
    // its channel's lock): any tile found uniform declines the channels.
    std::atomic<bool> declined{false};
    const auto checkChannel = [&](int c) {
        if (!tilesVaried<Tin>(*lanes[std::size_t(c)].src, srcAlpha, readRect, bounds))
            declined.store(true, std::memory_order_relaxed);
    };
    bool checking = teamChecks; // read and written between steps only
    BandTeam team(threads, [&]() {
        if (checking) {
            checking = false;
            if (declined.load(std::memory_order_relaxed))
                return true;
            openProgress();
        }
        if (progress) {
            if (progress->isCancelled())
                return true;
            progress->Step();
        }
        return false;
    });
    // Member t owns groups [gAt[t], gAt[t+1]) and strips [sAt[t], sAt[t+1])
    // of a step (all channels, one after the other), in that order: the
    // large row groups spread evenly over the members and the strips cut
    // by samples times passes around them, so that every member's range
    // ends in small strips and whoever takes over a busy member's last
    // items never takes a whole group late in the step.
    const double groupCost = 16.0 * count2 * passesX, stripCost = 64.0 * 64.0 * passesY;
    const auto cutStep = [&](std::vector<int>& gAt, std::vector<int>& sAt, int nGroup, int nStrip) {
        const double total = double(nGroup) * groupCost + double(nStrip) * stripCost;
        for (int t = 0; t <= threads; ++t) {
            const int g = int((std::int64_t(nGroup) * t + threads / 2) / threads);
            const double rest = total * t / threads - g * groupCost;
            const int s = std::clamp(int(std::floor(rest / stripCost + 0.5)), 0, nStrip);
            gAt[std::size_t(t)] = g;
            sAt[std::size_t(t)] = t == threads ? nStrip : std::max(s, t ? sAt[std::size_t(t) - 1] : 0);
        }
    };
    // Several threads store a band in runs of tiles, channel after channel
    // (so that few of them take turns on one channel's lock), the runs short
    // enough that whoever takes the last one does not keep the others waiting.
    const int storeRuns = std::clamp(2 * threads / nC, 1, nTiles2);
    team.run([&](BandTeam::Member& m) {
        std::vector<Tin> typed(std::size_t(64) * 64 * (srcAlpha ? 2 : 1));
        AlignedArray<float> rowScratch = makeAlignedArray<float>(rowScratchFloats + 16);
        float* const rings = BandedDetail::cacheLineAligned(rowScratch.get());
        AlignedArray<float> ringBlock = makeAlignedArray<float>(ringFloats + 16);
        float* const work = BandedDetail::cacheLineAligned(ringBlock.get());
        std::vector<int> gAt(std::size_t(threads) + 1), sAt(std::size_t(threads) + 1);
        for (int j = 0; j <= last + lag; ++j) {
            const int nGroup = written(j - 1) ? (std::min(64, count - 64 * (j - 1)) + 15) / 16 : 0;
            const int nStore = written(j - lag) ? nTiles2 : 0;
            const int nStrip = j <= last ? strips : 0;
            bool go;
            if (threads == 1) { // in this order: a band buffer is read before it is refilled
                const int perLane = nGroup + nStore + nStrip;
                go = m.share(nC * perLane, 1, [&](int n) {
                    Lane& L = lanes[std::size_t(n / perLane)];
                    const int i = n % perLane;
                    if (i < nGroup)
                        secondHalfGroup(L, i, j - 1, rings);
                    else if (i < nGroup + nStore)
                        storeTiles(L, i - nGroup, i - nGroup + 1, j - lag);
                    else
                        firstHalf(L, i - nGroup - nStore, j, typed.data(), work);
                });
            } else {
                // Each member keeps its row groups and strips from band to
                // band (their running sums and lines stay in its cache); the
                // stores read what others wrote anyway and go to whoever is free.
                cutStep(gAt, sAt, nC * nGroup, nC * nStrip);
                go = m.shareOwned(
                    nC * (nGroup + nStrip), [&](int t) { return gAt[std::size_t(t)] + sAt[std::size_t(t)]; },
                    [&](int i) {
                        int t = 0;
                        while (gAt[std::size_t(t) + 1] + sAt[std::size_t(t) + 1] <= i)
                            ++t;
                        const int at = i - sAt[std::size_t(t)];
                        if (at < gAt[std::size_t(t) + 1])
                            secondHalfGroup(lanes[std::size_t(at / nGroup)], at % nGroup, j - 1, rings);
                        else {
                            const int k = i - gAt[std::size_t(t) + 1];
                            firstHalf(lanes[std::size_t(k / nStrip)], k % nStrip, j, typed.data(), work);
                        }
                    },
                    j == 0 && teamChecks ? nC : nC * storeRuns * (nStore > 0),
                    [&](int i) {
                        if (j == 0)
                            return checkChannel(i); // no stores yet
                        const int q = i / nC;
                        storeTiles(lanes[std::size_t(i % nC)], q * nTiles2 / storeRuns, (q + 1) * nTiles2 / storeRuns,
                                   j - lag);
                    });
            }
            if (!go)
                return;
        }
    });
    return !declined.load();
}

} // namespace BandedDetail

// Both halves of several channels (sources[i] into targets[i], all of one
// size and with the same alpha and divisor) band by band, on up to
// maxThreads threads (0: the kernels' thread count), for channels the
// caller has found bandedApplies to. The channels go through the bands in
// step, so one team of threads shares the work of all of them, however the
// thread count divides among the channels.
template <class Tin, class Tout, class SrcChannel, class DivChannel, class DstChannel>
void blurCheckedChannelsBanded(std::span<const SrcChannel* const> sources, std::span<DstChannel* const> targets,
                               const SrcChannel* srcAlpha, const DivChannel* divisor, const FastBlurParams& params,
                               const KernelRect& readRect, const KernelRect& alignedRead, const KernelRect& writeRect,
                               const KernelRect& bounds, DataStorage::BaseProgressData* progress, bool clamp,
                               int maxThreads = 0)
{
    BandedDetail::blurChannels<Tin, Tout>(sources, targets, srcAlpha, divisor, params, readRect, alignedRead,
                                          writeRect, bounds, progress, clamp, maxThreads, false);
}

// As blurCheckedChannelsBanded, checking first: returns false (touching
// nothing) when the banded form does not apply to one of the channels.
template <class Tin, class Tout, class SrcChannel, class DivChannel, class DstChannel>
bool blurChannelsBanded(std::span<const SrcChannel* const> sources, std::span<DstChannel* const> targets,
                        const SrcChannel* srcAlpha, const DivChannel* divisor, const FastBlurParams& params,
                        const KernelRect& readRect, const KernelRect& alignedRead, const KernelRect& writeRect,
                        const KernelRect& bounds, DataStorage::BaseProgressData* progress, bool clamp,
                        int maxThreads = 0)
{
    return bandedShapeApplies(params, readRect, alignedRead, bounds) &&
           BandedDetail::blurChannels<Tin, Tout>(sources, targets, srcAlpha, divisor, params, readRect, alignedRead,
                                                 writeRect, bounds, progress, clamp, maxThreads, true);
}

// One channel (see blurChannelsBanded).
template <class Tin, class Tout, class SrcChannel, class DivChannel, class DstChannel>
bool blurChannelBanded(const SrcChannel& src, DstChannel& dst, const SrcChannel* srcAlpha, const DivChannel* divisor,
                       const FastBlurParams& params, const KernelRect& readRect, const KernelRect& alignedRead,
                       const KernelRect& writeRect, const KernelRect& bounds, DataStorage::BaseProgressData* progress,
                       bool clamp, int maxThreads = 0)
{
    const SrcChannel* const source[1] = {&src};
    DstChannel* const target[1] = {&dst};
    return blurChannelsBanded<Tin, Tout>(std::span<const SrcChannel* const>(source),
                                         std::span<DstChannel* const>(target), srcAlpha, divisor, params, readRect,
                                         alignedRead, writeRect, bounds, progress, clamp, maxThreads);
}

} // namespace Veltrin::Filters
