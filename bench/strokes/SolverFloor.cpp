/*
 * Times three parts of the solver separately and scales them to a width x height image. The sweep
 * kernel and the weight kernel run on small fixed inputs that give nanoseconds per pixel, which
 * runSolverFloor multiplies by the pixel count. The stream is instead read at full size, so its
 * seconds are printed unscaled. All three go through best, which keeps the shortest run. The AVX2
 * and FMA check has to come before any of them.
 */
#include "bench/strokes/SolverFloor.h"
#include "bench/PairedTiming.h"

#include "product/strokes/LevelWeights.h"
#include "product/strokes/SolverAvx2.h"
#include "product/strokes/SolverTiles.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace StrokeBench {

namespace {

using namespace Veltrin;
using Veltrin::SolverTiles::kSide;
namespace BandOrder = Veltrin::BandOrder;

// Shared by the scaled sweep time and the stream reads, so both figures describe the same number
// of sweeps.
constexpr int kSweeps = 13;

// The least processor time of this thread over a few runs of f, in
// seconds: on a loaded machine it leaves out the time the thread waits.
template <class F>
double best(int tries, F&& f)
{
    // Larger than any real run, so the first try replaces it; with tries at 0 it would be returned
    // as it is.
    double b = 1e30;
    for (int i = 0; i < tries; ++i) {
        const double t0 = BenchTiming::threadMillis();
        f();
        b = std::min(b, (BenchTiming::threadMillis() - t0) * 1e-3);
    }
    return b;
}

// A tile whose weights are all 1/8 and whose pixels are all free, swept
// again and again with its eight neighbours: weights (135 KB) and values
// stay in the core's caches, so this is the kernel's own speed.
double sweepInCacheNs()
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    std::vector<std::vector<float>> tiles(9, std::vector<float>(kSide * kSide));
    for (auto& t : tiles)
        for (float& x : t)
            x = value(rng);
    // The eight spare floats are 32 bytes. Rounding up to a 32-byte boundary skips at most seven
    // of them, so kTileFloats still fit behind w.
    std::vector<float, std::allocator<float>> weights(BandOrder::kTileFloats + 8);
    float* w =
        reinterpret_cast<float*>((reinterpret_cast<std::uintptr_t>(weights.data()) + 31) & ~std::uintptr_t(31));
    std::fill(w, w + BandOrder::kWeightFloats, 0.125f);
    std::uint8_t* flags = BandOrder::flags(w);
    for (int b = 0; b < BandOrder::kBands; ++b)
        for (int u = 0; u < BandOrder::kSteps; ++u) {
            // Bit i stands for row i, which starts two steps after the row before it. At u = 5
            // rows 0, 1 and 2 are at columns 5, 3 and 1 and row 3 would be at -1, so f is 7 (given
            // three rows or more and kSide above 5). The byte has room for eight rows.
            std::uint8_t f = 0;
            for (int i = 0; i < BandOrder::kRows; ++i)
                if (u - 2 * i >= 0 && u - 2 * i < kSide)
                    f = std::uint8_t(f | 1u << i);
            flags[b * BandOrder::kSteps + u] = f;
        }
    SolverAvx2::TileNeighbourhood block;
    for (int k = 0; k < 9; ++k)
        block.tiles[k] = tiles[std::size_t(k)].data();
    // The centre tile is both input and output, so each sweep starts from the values the last one
    // left.
    float* out = tiles[4].data();
    constexpr int kReps = 4000;
    const double t = best(5, [&] {
        for (int r = 0; r < kReps; ++r)
            SolverAvx2::sweepTile(block, out, w, ISize{kSide, kSide});
    });
    return t / (double(kReps) * kSide * kSide) * 1e9;
}

// The stream of a level's weights, as every sweep reads it: all of it
// summed once per sweep (AVX, eight sums in flight).
__attribute__((target("avx2"))) float sumStream(const float* p, std::size_t n)
{
    // Separate sums keep the additions from waiting on one another; a single chain would measure
    // add latency instead of memory speed.
    __m256 s[8];
    for (auto& x : s)
        x = _mm256_setzero_ps();
    // Takes whole blocks of 64 floats and leaves out a shorter tail. The aligned loads need p on a
    // 32-byte boundary.
    for (std::size_t i = 0; i + 64 <= n; i += 64)
        for (int k = 0; k < 8; ++k)
            s[k] = _mm256_add_ps(s[k], _mm256_load_ps(p + i + 8 * k));
    for (int k = 1; k < 8; ++k)
        s[0] = _mm256_add_ps(s[0], s[k]);
    alignas(32) float lanes[8];
    _mm256_store_ps(lanes, s[0]);
    // One lane's sum, not the total: callers need only a value that depends on the reads.
    return lanes[0];
}

double streamSeconds(std::size_t tiles, double& gbPerSecond)
{
    const std::size_t n = tiles * BandOrder::kTileFloats;
    std::vector<float> buffer(n + 8, 1.0f);
    const float* p =
        reinterpret_cast<const float*>((reinterpret_cast<std::uintptr_t>(buffer.data()) + 31) & ~std::uintptr_t(31));
    // Volatile, so the compiler can't drop the sums as unused.
    volatile float sink = 0.0f;
    const double t = best(2, [&] {
        for (int s = 0; s < kSweeps; ++s)
            sink = sink + sumStream(p, n);
    });
    gbPerSecond = double(n) * sizeof(float) * kSweeps / t * 1e-9;
    return t;
}

// The weights of eight interior pixels at a time, over a random guide.
double weightsNsPerPixel()
{
    constexpr int kWidth = 1024, kRowsOf = 64;
    std::mt19937 rng(11);
    std::vector<std::uint8_t> guide(std::size_t(kWidth) * kRowsOf);
    for (auto& g : guide)
        g = std::uint8_t(rng());
    alignas(32) float out[64];
    // The centre comes first, then the neighbours row by row. They reach one row up and down,
    // which is why y skips the first and last rows.
    const int offsets[9] = {0, -kWidth - 1, -kWidth, -kWidth + 1, -1, 1, kWidth - 1, kWidth, kWidth + 1};
    volatile float sink = 0.0f;
    constexpr int kReps = 40;
    const double t = best(5, [&] {
        for (int r = 0; r < kReps; ++r)
            for (int y = 1; y + 1 < kRowsOf; ++y)
                for (int x = 8; x + 16 <= kWidth; x += 8) {
                    const std::uint8_t* c = guide.data() + std::size_t(y) * kWidth + x;
                    const std::uint8_t* g[9];
                    for (int k = 0; k < 9; ++k)
                        g[k] = c + offsets[k];
                    SolverAvx2::weights8(g, out, 0xFF);
                    sink = sink + out[0];
                }
    });
    const double pixels = double(kReps) * (kRowsOf - 2) * ((kWidth - 16) / 8 + 1) * 8;
    return t / pixels * 1e9;
}

} // namespace

int runSolverFloor(int width, int height)
{
    if (!SolverAvx2::available()) {
        std::printf("floor: the processor lacks AVX2 and FMA\n");
        return 1;
    }
    const double pixels = double(width) * height;
    // Rounds up, so a partly covered tile counts whole: a width of kSide + 1 takes two tiles.
    const std::size_t tiles = std::size_t((width + kSide - 1) / kSide) * std::size_t((height + kSide - 1) / kSide);
    const double sweepNs = sweepInCacheNs();
    // At 1 ns per update, 6000 x 4000 would give 13 x 24 million ns, or 0.312 s.
    std::printf("floor: sweep kernel, one tile in cache: %.3f ns per pixel update; %d sweeps of %d x %d: %.3f s\n",
                sweepNs, kSweeps, width, height, sweepNs * kSweeps * pixels * 1e-9);
    double gb = 0.0;
    const double stream = streamSeconds(tiles, gb);
    std::printf("floor: weights stream, %.0f MB read %d times: %.3f s (%.1f GB/s)\n",
                double(tiles * BandOrder::kTileFloats * sizeof(float)) * 1e-6, kSweeps, stream, gb);
    const double weightsNs = weightsNsPerPixel();
    std::printf("floor: weights of a pixel (eight exponentials): %.3f ns; %d x %d: %.3f s\n", weightsNs, width,
                height, weightsNs * pixels * 1e-9);
    return 0;
}

} // namespace StrokeBench
