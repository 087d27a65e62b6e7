// The solver's weights and its Gauss-Seidel sweeps as a tile wavefront.
#include "product/strokes/PropagationSolver.h"
#include "product/strokes/SolverTiles.h"
#include "product/strokes/TileParallel.h"

#include <atomic>
#include <cmath>
#include <memory>

namespace Veltrin {

using namespace DataStorage;
using namespace SolverTiles;

namespace {

constexpr int S = kBordered;
// Neighbour offsets in a bordered buffer, in weight order.
constexpr int kOffset[8] = {-S - 1, -S, -S + 1, -1, 1, S - 1, S, S + 1};

// The normalised weights of one free pixel from its bordered guide
// neighbourhood; `exists` flags the neighbours inside the level.
void pixelWeights(const std::uint8_t* g, const bool* exists, float* out)
{
    int d[8];
    int sum = 0, n = 0;
    for (int k = 0; k < 8; ++k) {
        if (!exists[k]) {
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
            out[k] = 0.0f;
        return;
    }
    // Sums of at most 8 * 255^2 are exact in single precision.
    const float s = float(sum);
    const float m = (n == 8 ? s * 0.125f : s / float(n)) * 0.6f;
    const float o = m > 0.0f ? 1.0f / m : 1.0f;
    float w[8];
    float total = 0.0f;
    for (int k = 0; k < 8; ++k) {
        if (!exists[k])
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
        out[k] = w[k] * inv;
}

// One free pixel relaxed in place: the weighted sum in the fixed order.
inline float relax(const float* c, const float* w)
{
    float s = c[-S - 1] * w[0] + c[-S] * w[1];
    s = s + c[-S + 1] * w[2];
    s = s + c[-1] * w[3];
    s = s + c[1] * w[4];
    s = s + c[S - 1] * w[5];
    s = s + c[S] * w[6];
    s = s + c[S + 1] * w[7];
    return s;
}

// One sweep of one tile in its bordered buffer. Rows are taken four at a
// time, each row two pixels behind the one above it: every pixel still
// reads new values above and to its left and old ones below and to its
// right, exactly as in row order, while the four rows give the processor
// independent work.
void sweepTile(float* buf, const float* weights, const std::uint8_t* mask, ISize v)
{
    auto at = [&](int x, int y) {
        const int i = y * kSide + x;
        if (mask && mask[i])
            return;
        float* c = buf + (y + 1) * S + x + 1;
        *c = relax(c, weights + i * 8);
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

void anisotropicBuildWeights(AnisotropicLevel& level, BaseProgressData* progress)
{
    const ISize size = level.size();
    level.weights = DataChannel(size, kWeightsType);
    const int across = level.mask.tilesAcross();
    forEachItemParallel(level.mask.tileCount(), [&](int n) {
        if (cancelled(progress))
            return;
        step(progress);
        if (tileIs(level.mask, n, 1))
            return;
        const IPoint t{n % across, n / across};
        const bool allFree = tileIs(level.mask, n, 0);
        const ISize v = validSize(level.mask, t);
        std::uint8_t g[S * S];
        loadBordered<std::uint8_t>(level.guide, t, g, 0);
        DataChannel::TileReadOnly mr(level.mask);
        mr.switchTo(t);
        const std::uint8_t* m = mr.ptr<std::uint8_t>();
        DataChannel::TileReadWrite wo(level.weights);
        wo.switchTo(t);
        float* out = wo.ptr<float>();
        const int x0 = t.x * kSide, y0 = t.y * kSide;
        for (int y = 0; y < v.height; ++y) {
            const bool up = y0 + y > 0, down = y0 + y + 1 < size.height;
            for (int x = 0; x < v.width; ++x) {
                const int i = y * kSide + x;
                if (!allFree && m[i])
                    continue;
                const bool left = x0 + x > 0, right = x0 + x + 1 < size.width;
                const bool exists[8] = {up && left, up, up && right, left, right, down && left, down, down && right};
                pixelWeights(g + (y + 1) * S + x + 1, exists, out + i * 8);
            }
        }
    });
}

void anisotropicSweeps(AnisotropicLevel& level, int sweeps, BaseProgressData* progress)
{
    const int TX = level.mask.tilesAcross(), TY = level.mask.tilesDown(), n = TX * TY;
    if (n == 0 || sweeps <= 0)
        return;
    // Tiles of one sweep in wavefront order: wave tx + 2 ty, then ty.
    std::vector<int> order;
    order.reserve(std::size_t(n));
    for (int w = 0; w <= (TX - 1) + 2 * (TY - 1); ++w)
        for (int ty = 0; ty < TY; ++ty) {
            const int tx = w - 2 * ty;
            if (tx >= 0 && tx < TX)
                order.push_back(ty * TX + tx);
        }
    // Sweeps completed per tile.
    std::unique_ptr<std::atomic<int>[]> done(new std::atomic<int>[std::size_t(n)]);
    for (int i = 0; i < n; ++i)
        done[i].store(0, std::memory_order_relaxed);
    std::atomic<bool> stop{false};
    auto halt = [&] {
        stop.store(true, std::memory_order_release);
        for (int i = 0; i < n; ++i) {
            done[i].fetch_add(1, std::memory_order_acq_rel);
            done[i].notify_all();
        }
    };
    auto waitFor = [&](int tile, int need) {
        for (;;) {
            const int v = done[tile].load(std::memory_order_acquire);
            if (v >= need || stop.load(std::memory_order_acquire))
                return;
            done[tile].wait(v, std::memory_order_acquire);
        }
    };
    forEachItemParallel(sweeps * n, [&](int ticket) {
        const int s = ticket / n, tile = order[std::size_t(ticket % n)];
        const int tx = tile % TX, ty = tile / TX;
        const int right = std::min(tx + 1, TX - 1);
        // New values from the left and from the row above (up to its
        // right-hand neighbour); old values of this sweep's predecessor
        // everywhere below and to the right, which the lower-right
        // neighbour's completion of that sweep implies.
        if (tx > 0)
            waitFor(tile - 1, s + 1);
        if (ty > 0)
            waitFor((ty - 1) * TX + right, s + 1);
        if (s > 0)
            waitFor(std::min(ty + 1, TY - 1) * TX + right, s);
        if (stop.load(std::memory_order_acquire))
            return;
        if (cancelled(progress)) {
            halt();
            return;
        }
        try {
            step(progress);
            if (!tileIs(level.mask, tile, 1)) {
                const IPoint t{tx, ty};
                const ISize v = validSize(level.mask, t);
                float buf[S * S];
                loadBordered<float>(level.values, t, buf, 0.0f);
                DataChannel::TileReadOnly mr(level.mask), wr(level.weights);
                mr.switchTo(t);
                wr.switchTo(t);
                sweepTile(buf, wr.ptr<float>(), tileIs(level.mask, tile, 0) ? nullptr : mr.ptr<std::uint8_t>(), v);
                DataChannel::TileReadWrite vo(level.values);
                vo.switchTo(t);
                float* out = vo.ptr<float>();
                for (int y = 0; y < v.height; ++y)
                    std::copy(buf + (y + 1) * S + 1, buf + (y + 1) * S + 1 + v.width, out + y * kSide);
            }
        } catch (...) {
            halt();
            throw;
        }
        done[tile].fetch_add(1, std::memory_order_acq_rel);
        done[tile].notify_all();
    });
}

void anisotropicSolve(AnisotropicPyramid& levels, BaseProgressData* progress)
{
    for (std::size_t L = levels.size(); L-- > 0;) {
        if (cancelled(progress))
            return;
        anisotropicBuildWeights(levels[L], progress);
        if (!cancelled(progress))
            anisotropicSweeps(levels[L], kSolverSweeps, progress);
        levels[L].weights = DataChannel();
        if (L == 0 || cancelled(progress))
            continue;
        anisotropicProlong(levels[L], levels[L - 1], progress);
        levels[L] = AnisotropicLevel();
    }
}

bool anisotropicBuildPyramidAndSolve(DataChannel& mixMap, const DataChannel& guide, const DataChannel& fixedMask,
                                     BaseProgressData* progress)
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
    anisotropicSolve(levels, progress);
    if (cancelled(progress))
        return false;
    mixMap = levels[0].values;
    return true;
}

} // namespace Veltrin
