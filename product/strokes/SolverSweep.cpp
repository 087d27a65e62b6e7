// The solver's weights and its Gauss-Seidel sweeps as a tile wavefront.
#include "product/strokes/PropagationSolver.h"
#include "product/strokes/SolverAvx2.h"
#include "product/strokes/SolverTiles.h"
#include "product/strokes/SweepSchedule.h"
#include "product/strokes/TileParallel.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace Veltrin {

using namespace DataStorage;
using namespace SolverTiles;

namespace {

constexpr int S = kBordered;
// Neighbour offsets in a bordered buffer, in weight order.
constexpr int kOffset[8] = {-S - 1, -S, -S + 1, -1, 1, S - 1, S, S + 1};

// The normalised weights of one free pixel from its bordered guide
// neighbourhood; `exists` flags the neighbours inside the level (all of
// them when kInside, for pixels away from the level's edge).
template <bool kInside>
void pixelWeights(const std::uint8_t* g, const bool* exists, float* out, int stride)
{
    int d[8];
    int sum = 0, n = 0;
    for (int k = 0; k < 8; ++k) {
        if (!kInside && !exists[k]) {
            d[k] = 0;
            continue;
        }
        const int diff = int(g[0]) - int(g[kOffset[k]]);
        d[k] = diff * diff;
        sum += d[k];
        ++n;
    }
    if (n == 0) {
        for (int k = 0; k < 8; ++k)
            out[k * stride] = 0.0f;
        return;
    }
    // Sums of at most 8 * 255^2 are exact in single precision.
    const float s = float(sum);
    const float m = (n == 8 ? s * 0.125f : s / float(n)) * 0.6f;
    const float o = m > 0.0f ? 1.0f / m : 1.0f;
    float w[8];
    float total = 0.0f;
    for (int k = 0; k < 8; ++k) {
        if (!kInside && !exists[k])
            w[k] = 0.0f;
        else if (d[k] == 0)
            w[k] = 1.0f; // expf(-0) without the call
        else {
            const float t = float(d[k]) * o;
            w[k] = std::exp(-(t * t));
        }
        total += w[k];
    }
    const float inv = 1.0f / total;
    for (int k = 0; k < 8; ++k)
        out[k * stride] = w[k] * inv;
}

// One free pixel relaxed in place: the weighted sum in the fixed order.
// Weight k of a pixel is w[k * R] (band order).
inline float relax(const float* c, const float* w)
{
    constexpr int R = BandOrder::kRows;
    float s = c[-S - 1] * w[0] + c[-S] * w[R];
    s = s + c[-S + 1] * w[2 * R];
    s = s + c[-1] * w[3 * R];
    s = s + c[1] * w[4 * R];
    s = s + c[S - 1] * w[5 * R];
    s = s + c[S] * w[6 * R];
    s = s + c[S + 1] * w[7 * R];
    return s;
}

// One sweep of one tile in its bordered buffer, on processors without the
// eight-lane form. Rows are taken four at a time, each row two pixels
// behind the one above it: every pixel still reads new values above and to
// its left and old ones below and to its right, exactly as in row order,
// while the four rows give the processor independent work.
void sweepTile(float* buf, const float* weights, const std::uint8_t* mask, ISize v)
{
    auto at = [&](int x, int y) {
        const int i = y * kSide + x;
        if (mask && mask[i])
            return;
        float* c = buf + (y + 1) * S + x + 1;
        *c = relax(c, weights + BandOrder::weightIndex(x, y, 0));
    };
    for (int y0 = 0; y0 < v.height; y0 += 4) {
        const int rows = std::min(4, v.height - y0);
        const int steps = v.width + 2 * (rows - 1);
        if (rows == 4) {
            for (int t = 0; t < steps; ++t) {
                if (t >= 6 && t < v.width) {
                    at(t, y0);
                    at(t - 2, y0 + 1);
                    at(t - 4, y0 + 2);
                    at(t - 6, y0 + 3);
                    continue;
                }
                for (int i = 0; i < 4; ++i) {
                    const int x = t - 2 * i;
                    if (x >= 0 && x < v.width)
                        at(x, y0 + i);
                }
            }
        } else {
            for (int y = y0; y < y0 + rows; ++y)
                for (int x = 0; x < v.width; ++x)
                    at(x, y);
        }
    }
}

} // namespace

namespace {

// A band's guide values in the order of its steps, as its values are swept
// (see SolverAvx2::sweepTile): row u + 3 for step u, lane L at pixel
// x = u - 2 (L - 1) of the band's row L - 1.
constexpr int kGuideLanes = 10;
constexpr int kGuideRows = BandOrder::kSteps + 6;

// The weights of the free pixels of one tile into `out` (BandOrder), with
// the flags of every step of the bands inside the level; the weights of
// unflagged pixels are left as they are.
void tileWeights(const PinnedTiles& mask, const PinnedTiles& guide, int n, float* out)
{
    using namespace BandOrder;
    const ISize size = mask.size();
    const int across = mask.tilesAcross();
    const IPoint t{n % across, n / across};
    const bool allFree = mask.uniformWith(n, 0);
    const std::uint8_t* m = mask.at<std::uint8_t>(n);
    const ISize v = validSize(size, t);
    std::uint8_t g[S * S];
    loadBordered<std::uint8_t>(guide, t, g, 0);
    const int x0 = t.x * kSide, y0 = t.y * kSide;
    const bool vector = SolverAvx2::available();
    std::uint8_t* flags = BandOrder::flags(out);
    // Each band's guide values (two, for the steps a band shares with the
    // next); lanes outside the tile's part are computed but not flagged.
    std::uint8_t bands[2][kGuideRows * kGuideLanes] = {};
    auto at = [&](int b, int u, int lane) { return bands[b & 1] + (u + 3) * kGuideLanes + lane; };
    auto fill = [&](int b) {
        const int rows = std::min(kRows, v.height - b * kRows);
        for (int L = 0; L <= rows + 1; ++L) {
            const std::uint8_t* src = g + (b * kRows + L) * S;
            std::uint8_t* dst = at(b, 2 * (L - 1) - 1, L);
            for (int x = 0; x <= v.width + 1; ++x)
                dst[x * kGuideLanes] = src[x];
        }
    };
    auto neighbourhood = [&](int b, int u, const std::uint8_t* nb[9]) {
        const std::uint8_t* p[9] = {at(b, u, 1),     at(b, u - 3, 0), at(b, u - 2, 0),
                                    at(b, u - 1, 0), at(b, u - 1, 1), at(b, u + 1, 1),
                                    at(b, u + 1, 2), at(b, u + 2, 2), at(b, u + 3, 2)};
        std::copy(p, p + 9, nb);
    };
    // Band b's free rows at step u, and those of them on the level's edge.
    auto rowsAt = [&](int b, int u, unsigned& free, unsigned& edge) {
        free = edge = 0;
        const int rows = std::min(kRows, v.height - b * kRows);
        for (int i = 0; i < rows; ++i) {
            const int x = u - 2 * i, y = b * kRows + i;
            if (x < 0 || x >= v.width || (!allFree && m[y * kSide + x]))
                continue;
            free |= 1u << i;
            if (x0 + x == 0 || y0 + y == 0 || x0 + x + 1 == size.width || y0 + y + 1 == size.height)
                edge |= 1u << i;
        }
    };
    // The first steps of a band whose weights the band above computed with
    // its own (they share their place).
    constexpr int kShared = kSteps - kStride;
    bool done[kShared] = {};
    if (vector && v.height > 0)
        fill(0);
    for (int b = 0; b * kRows < v.height; ++b) {
        const int rows = std::min(kRows, v.height - b * kRows);
        const bool next = (b + 1) * kRows < v.height;
        if (vector && next)
            fill(b + 1);
        for (int u = 0; u < kSteps; ++u) {
            unsigned free, edge;
            rowsAt(b, u, free, edge);
            flags[b * kSteps + u] = std::uint8_t(free);
            const bool sharedAbove = b > 0 && u < kShared && done[u];
            if (u < kShared)
                done[u] = false;
            float* w = out + bandOffset(b) + std::size_t(u) * kStepFloats;
            unsigned single = free;
            if (sharedAbove) {
                single = edge;
            } else if (vector) {
                unsigned below = 0, belowEdge = 0;
                if (next && u >= kStride)
                    rowsAt(b + 1, u - kStride, below, belowEdge);
                if ((free | below) != (edge | belowEdge)) {
                    const std::uint8_t* nb[9];
                    const std::uint8_t* nbBelow[9];
                    neighbourhood(b, u, nb);
                    if (below)
                        neighbourhood(b + 1, u - kStride, nbBelow);
                    // Only the pixels of these two bands: the other lanes
                    // of a shared step belong to them.
                    SolverAvx2::weights8(nb, w, free | below, below ? nbBelow : nullptr, below);
                    single = edge;
                    if (below)
                        done[u - kStride] = true;
                }
            }
            for (int i = 0; i < rows; ++i) {
                if (!(single >> i & 1))
                    continue;
                const int x = u - 2 * i, y = b * kRows + i;
                const std::uint8_t* c = g + (y + 1) * S + x + 1;
                if (!(edge >> i & 1)) {
                    pixelWeights<true>(c, nullptr, w + i, kRows);
                    continue;
                }
                const bool up = y0 + y > 0, down = y0 + y + 1 < size.height;
                const bool left = x0 + x > 0, right = x0 + x + 1 < size.width;
                const bool exists[8] = {up && left, up, up && right, left, right, down && left, down, down && right};
                pixelWeights<false>(c, exists, w + i, kRows);
            }
        }
    }
}

// Rows of weights kept while the sweeps pass over them. Row r of sweep s
// is kept in place r + 2 s (see SweepSchedule): the last sweep then runs up
// to 2 (sweeps - 1) rows behind the first, and the ring holds those rows
// plus two.
constexpr int kRingRows = 2 * (kSolverSweeps - 1) + 2;

// `sweeps` sweeps over the level, row items of tiles taken by readiness
// (SweepSchedule): all sweeps move down the level together, two rows apart.
// Weights come from the level (built beforehand) or, with a ring, are made
// for each tile just before its first sweep and dropped once the last sweep
// has passed it.
void sweepLevel(AnisotropicLevel& level, int sweeps, BaseProgressData* progress, const LevelWeights* ring)
{
    const PinnedTiles mask(level.mask);
    const int TX = mask.tilesAcross(), TY = mask.tilesDown();
    if (TX * TY == 0 || sweeps <= 0)
        return;
    std::unique_ptr<PinnedTiles> guide;
    if (ring)
        guide = std::make_unique<PinnedTiles>(level.guide);
    const PinnedTiles values(level.values,
                             [&](int i) { return mask.uniformWith(i, 1) ? PinnedTiles::Read : PinnedTiles::Write; });
    SweepSchedule schedule(TY, sweeps, TX, ring ? kRingRows : 0);
    schedule.run([&](int s, int ty, int tx) {
        if (cancelled(progress))
            return false;
        const int tile = ty * TX + tx;
        if (float* out = values.writable<float>(tile)) {
            const IPoint t{tx, ty};
            const ISize v = validSize(values.size(), t);
            const float* w = nullptr;
            if (ring) {
                float* slot = ring->slotData((ty % kRingRows) * TX + tx);
                if (s == 0) {
                    // Only free pixels inside the level are read, and
                    // those are all written here.
                    tileWeights(mask, *guide, tile, slot);
                    step(progress);
                }
                w = slot;
            } else {
                w = level.weights.tile(tile);
            }
            if (SolverAvx2::available()) {
                SolverAvx2::TileNeighbourhood block;
                for (int k = 0; k < 9; ++k) {
                    const int x = tx + k % 3 - 1, y = ty + k / 3 - 1;
                    block.tiles[k] = x >= 0 && y >= 0 && x < TX && y < TY ? values.at<float>(y * TX + x) : nullptr;
                }
                SolverAvx2::sweepTile(block, out, w, v);
            } else {
                float buf[S * S];
                loadBordered<float>(values, t, buf, 0.0f);
                sweepTile(buf, w, mask.uniformWith(tile, 0) ? nullptr : mask.at<std::uint8_t>(tile), v);
                for (int y = 0; y < v.height; ++y)
                    std::memcpy(out + y * kSide, buf + (y + 1) * S + 1, sizeof(float) * std::size_t(v.width));
            }
        } else if (ring && s == 0) {
            step(progress);
        }
        step(progress);
        return true;
    });
}

} // namespace

void anisotropicBuildWeights(AnisotropicLevel& level, BaseProgressData* progress)
{
    const PinnedTiles mask(level.mask);
    const PinnedTiles guide(level.guide);
    std::vector<bool> needed(std::size_t(mask.tileCount()));
    for (int n = 0; n < mask.tileCount(); ++n)
        needed[std::size_t(n)] = !mask.uniformWith(n, 1);
    level.weights = LevelWeights();
    level.weights = LevelWeights(level.size(), needed);
    forEachItemParallel(mask.tileCount(), [&](int n) {
        if (cancelled(progress))
            return;
        step(progress);
        if (float* out = level.weights.tile(n))
            tileWeights(mask, guide, n, out);
    });
}

void anisotropicSweeps(AnisotropicLevel& level, int sweeps, BaseProgressData* progress)
{
    sweepLevel(level, sweeps, progress, nullptr);
}

void anisotropicSolve(AnisotropicPyramid& levels, BaseProgressData* progress, SolverMemory* memory)
{
    if (levels.empty())
        return;
    // One ring for every level, as wide as level 0; the coarser levels use
    // its first tiles.
    SolverMemory own;
    const LevelWeights& ring = (memory ? *memory : own).ring(kRingRows * levels[0].mask.tilesAcross());
    for (std::size_t L = levels.size(); L-- > 0;) {
        if (cancelled(progress))
            return;
        sweepLevel(levels[L], kSolverSweeps, progress, &ring);
        if (L == 0 || cancelled(progress))
            continue;
        anisotropicProlong(levels[L], levels[L - 1], progress);
        levels[L] = AnisotropicLevel();
    }
}

bool anisotropicBuildPyramidAndSolve(DataChannel& mixMap, const DataChannel& guide, const DataChannel& fixedMask,
                                     BaseProgressData* progress, SolverMemory* memory)
{
    ProgressScope scope(progress);
    if (progress)
        progress->setTotal(anisotropicStepCount(fixedMask.size()));
    AnisotropicPyramid levels = anisotropicBuildPyramid(guide, fixedMask, kTypeFloat, progress);
    if (cancelled(progress))
        return false;
    levels[0].values = mixMap;
    anisotropicRestrict(levels, progress);
    if (cancelled(progress))
        return false;
    anisotropicSolve(levels, progress, memory);
    if (cancelled(progress))
        return false;
    mixMap = levels[0].values;
    return true;
}

} // namespace Veltrin
