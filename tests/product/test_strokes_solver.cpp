// The edge-aware propagation solver: its weights and sweeps against plain
// sequential references, its fixed point against a sparse direct solve
// (Eigen's SparseLU), the sweep properties, the pyramid and cancellation.
#include <gtest/gtest.h>

#include "StrokeFixtures.h"
#include "product/strokes/LumaGuide.h"
#include "product/strokes/PropagationSolver.h"
#include "product/strokes/SweepSchedule.h"

#include <Eigen/Sparse>
#include <Eigen/SparseLU>

#include <QImage>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>
#include <thread>

using namespace StrokeTest;

namespace {

using Weights = std::array<float, 8>;
// The neighbours run NW, N, NE, W, E, SW, S, SE. Weights and sums both follow this order, and the
// tests pick single neighbours by index, for example 4 for E, so it must match the order in which
// the solver stores its weights.
constexpr int kNx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kNy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

// The weights as the formula states them, pixel by pixel.
std::vector<Weights> referenceWeights(const std::vector<std::uint8_t>& g, const std::vector<std::uint8_t>& fixed,
                                      int w, int h)
{
    // Fixed pixels keep eight zero weights, as they are never recomputed.
    std::vector<Weights> out(g.size(), Weights{});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t p = std::size_t(y) * w + x;
            if (fixed[p])
                continue;
            // Squared differences are summed as integers, so this part is exact: at most 8 * 65025
            // = 520200.
            int d[8], sum = 0, n = 0;
            bool e[8];
            for (int k = 0; k < 8; ++k) {
                const int nx = x + kNx[k], ny = y + kNy[k];
                e[k] = nx >= 0 && ny >= 0 && nx < w && ny < h;
                d[k] = 0;
                if (e[k]) {
                    const int diff = int(g[p]) - int(g[std::size_t(ny) * w + nx]);
                    d[k] = diff * diff;
                    sum += d[k];
                    ++n;
                }
            }
            // This is the mean squared difference over the neighbours that exist, times 0.6. If
            // one of eight neighbours differs by 10, the sum is 100, the mean 12.5 and m is 7.5.
            // For that neighbour t is about 13.3, and exp(-178) is 0 as a float, so the other
            // seven get 1/7 each.
            const float m = (n == 8 ? float(sum) * 0.125f : float(sum) / float(n)) * 0.6f;
            // On a flat spot m is 0 and the factor 1 avoids a division by zero. The differences
            // are 0 as well, so each existing neighbour gets the same weight.
            const float o = m > 0 ? 1.0f / m : 1.0f;
            float wk[8], total = 0;
            for (int k = 0; k < 8; ++k) {
                const float t = float(d[k]) * o;
                wk[k] = e[k] ? expf(-(t * t)) : 0.0f;
                total += wk[k];
            }
            // The total cannot be zero: the smallest difference is at most the mean, so its t is
            // at most 1 / 0.6 and its weight at least about 0.06. Multiplying by the reciprocal
            // rounds differently from a plain division, and the results are compared bit by bit,
            // so it should stay in this form.
            for (int k = 0; k < 8; ++k)
                out[p][std::size_t(k)] = wk[k] * (1.0f / total);
        }
    return out;
}

// One sweep in the plain order: tiles in rows, pixels in rows inside each
// tile, in place, missing neighbours left out of the sum.
void referenceSweep(std::vector<float>& v, const std::vector<Weights>& wt, const std::vector<std::uint8_t>& fixed,
                    int w, int h)
{
    // The tile order is part of the result. A pixel in a tile's last column reads values in the
    // tile to its right that this sweep has not reached yet, while plain image rows would already
    // have updated some of them.
    for (int ty = 0; ty * 64 < h; ++ty)
        for (int tx = 0; tx * 64 < w; ++tx)
            for (int y = ty * 64; y < std::min(h, ty * 64 + 64); ++y)
                for (int x = tx * 64; x < std::min(w, tx * 64 + 64); ++x) {
                    const std::size_t p = std::size_t(y) * w + x;
                    if (fixed[p])
                        continue;
                    float s = 0;
                    bool first = true;
                    for (int k = 0; k < 8; ++k) {
                        const int nx = x + kNx[k], ny = y + kNy[k];
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        // Terms are added in the order of kNx and kNy. Float sums depend on their
                        // order, so another one could change the last bits and break the bitwise
                        // comparisons.
                        const float term = v[std::size_t(ny) * w + nx] * wt[p][std::size_t(k)];
                        s = first ? term : s + term;
                        first = false;
                    }
                    // The new value is stored at once, so the pixel to the right and the row below
                    // already use it within the same sweep.
                    v[p] = s;
                }
}

std::vector<Weights> readWeights(const LevelWeights& lw)
{
    // The weights are fetched one pixel at a time through at() and laid out in image rows,
    // whatever the tile layout of LevelWeights, so they can be compared with the reference as one
    // block of memory.
    std::vector<Weights> v(std::size_t(lw.size().width) * lw.size().height);
    for (int y = 0; y < lw.size().height; ++y)
        for (int x = 0; x < lw.size().width; ++x) {
            const NeighbourWeights n = lw.at(x, y);
            std::memcpy(v[std::size_t(y) * lw.size().width + x].data(), n.w, sizeof(n.w));
        }
    return v;
}

// A stroke problem: guide and stroke indices, seeded into a mask and a mix map.
struct Problem {
    int w = 0, h = 0;
    DataChannel guide;
    DataChannel strokes;

    void seed(DataChannel& mask, DataChannel& mix) const
    {
        // The seeder works on a copy of the strokes, which afterwards serves as the mask where
        // nonzero means fixed. The problem itself is not changed, so one problem can be seeded
        // again for each solve.
        mask = strokes;
        mix = DataChannel(ISize{w, h}, kTypeFloat);
        MixmapSeeder s;
        s.strokes = &mask;
        s.mixMap = &mix;
        seedMixmap(s, mask.rect(), nullptr);
    }
};

Problem flatProblem()
{
    // On a constant guide the existing neighbours of a pixel weigh the same, which leaves plain
    // averaging. The width of 72 gives a full tile and a narrow one of 8 columns.
    Problem p{72, 32, u8Channel(72, 32, [](int, int) { return 128; }), {}};
    p.strokes = u8Channel(72, 32, [](int x, int y) -> std::uint8_t {
        // Red holds the first three columns and one lone pixel; blue holds the last three columns
        // and the lower part of column 50.
        if (x <= 2 || (x == 30 && y == 10))
            return 1;
        if (x >= 69 || (x == 50 && y > 20))
            return 3;
        return 0;
    });
    return p;
}

// A strong vertical edge at w / 2 with a red stroke `gap` pixels to its
// left and a blue one as far to its right.
Problem stepProblem(int w = 72, int h = 32, int gap = 30)
{
    Problem p{w, h, u8Channel(w, h, [w](int x, int) { return x < w / 2 ? 20 : 220; }), {}};
    p.strokes = u8Channel(w, h, [w, h, gap](int x, int y) -> std::uint8_t {
        // With the default sizes the edge lies between columns 35 and 36 and the strokes are at 6
        // and 65, each 29 columns from its side of the edge. The - 1 on the blue side is what
        // makes the two distances equal.
        if (x == w / 2 - gap && y > 2 && y < h - 3)
            return 1;
        if (x == w / 2 + gap - 1 && y > 2 && y < h - 3)
            return 3;
        return 0;
    });
    return p;
}

Problem photoProblem()
{
    QImage img(QStringLiteral(LUMIDOR_SAMPLE_DIR "/coffee.png"));
    // An ASSERT cannot be used in a function that returns a value, so a missing sample is reported
    // here and the function goes on.
    EXPECT_FALSE(img.isNull());
    img = img.convertToFormat(QImage::Format_RGB888).copy(300, 120, 80, 60);
    const int w = img.width(), h = img.height();
    PixelPlane plane(kSetRGB, kTypeU8, ISize{w, h});
    // Adding c to kChRed relies on the green and blue channel ids following the red one directly.
    // RGB888 stores three bytes for a pixel in the same order, hence the x * 3 + c below.
    for (int c = 0; c < 3; ++c)
        write(*plane.writableChannel(kChRed + c), [&] {
            std::vector<std::uint8_t> v(std::size_t(w) * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    v[std::size_t(y) * w + x] = img.constScanLine(y)[x * 3 + c];
            return v;
        }());
    Problem p{w, h, DataChannel(ISize{w, h}, kTypeU8), {}};
    convertToY<std::uint8_t>(plane, p.guide, plane.rect(), nullptr);
    p.strokes = u8Channel(w, h, [](int x, int y) -> std::uint8_t {
        // Each block of 16 x 12 pixels holds one dot, coloured like a chessboard: (3, 5) is red
        // and (19, 5) is blue. This puts strokes of both colours over the whole crop, whatever it
        // shows.
        const bool dot = (x % 16 == 3) && (y % 12 == 5);
        return dot ? std::uint8_t(((x / 16 + y / 12) % 2) ? 3 : 1) : 0;
    });
    return p;
}

// The exact fixed point of x_p = sum_k w_pk x_k with the fixed pixels held.
std::vector<double> oracle(const std::vector<Weights>& wt, const std::vector<std::uint8_t>& fixed,
                           const std::vector<float>& seeds, int w, int h)
{
    // Only free pixels become unknowns. They are numbered in image order, and fixed ones keep -1.
    std::vector<int> index(fixed.size(), -1);
    int n = 0;
    for (std::size_t p = 0; p < fixed.size(); ++p)
        if (!fixed[p])
            index[p] = n++;
    // The system is the equation above with the unknown neighbours moved to the left: 1 on the
    // diagonal, -w for a free neighbour, and the products of fixed neighbours summed in b. Without
    // a fixed pixel each row would sum to about zero and there would be no single solution, so a
    // problem needs at least one stroke.
    std::vector<Eigen::Triplet<double>> t;
    Eigen::VectorXd b = Eigen::VectorXd::Zero(n);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t p = std::size_t(y) * w + x;
            if (fixed[p])
                continue;
            t.emplace_back(index[p], index[p], 1.0);
            for (int k = 0; k < 8; ++k) {
                const int nx = x + kNx[k], ny = y + kNy[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                const std::size_t q = std::size_t(ny) * w + nx;
                // These are the solver's own float weights, widened to double. The comparison thus
                // tests the sweeps alone; errors in the weights are left to the weight tests.
                const double wk = wt[p][std::size_t(k)];
                if (fixed[q])
                    b[index[p]] += wk * seeds[q];
                else
                    t.emplace_back(index[p], index[q], -wk);
            }
        }
    Eigen::SparseMatrix<double> A(n, n);
    A.setFromTriplets(t.begin(), t.end());
    Eigen::SparseLU<Eigen::SparseMatrix<double>> lu;
    lu.analyzePattern(A);
    lu.factorize(A);
    EXPECT_EQ(lu.info(), Eigen::Success);
    const Eigen::VectorXd x = lu.solve(b);
    std::vector<double> out(fixed.size());
    for (std::size_t p = 0; p < fixed.size(); ++p)
        out[p] = fixed[p] ? seeds[p] : x[index[p]];
    return out;
}

// The largest distance is used, not a mean, because this is the measure that a sweep cannot
// increase.
double maxDistance(const std::vector<float>& v, const std::vector<double>& x)
{
    double d = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        d = std::max(d, std::abs(double(v[i]) - x[i]));
    return d;
}

// The sum of squared differences between neighbours. With equal weights a sweep sets a pixel to
// the mean of its neighbours, the value that makes its own terms smallest, so the sum cannot grow
// from one sweep to the next.
double flatEnergy(const std::vector<float>& v, int w, int h)
{
    double e = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 4; k < 8; ++k) { // E, SW, S, SE: each pair once
                const int nx = x + kNx[k], ny = y + kNy[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                const double d = double(v[std::size_t(y) * w + x]) - v[std::size_t(ny) * w + nx];
                e += d * d;
            }
    return e;
}

} // namespace

TEST(SolverPyramid, LevelSizesAndStepCount)
{
    // Sides are halved and rounded down, as in 25 to 12, and this goes on while the smaller side
    // is at least 5: 6 is halved once more and 3 ends the list.
    const auto sizes = anisotropicLevelSizes({100, 100});
    ASSERT_EQ(sizes.size(), 6u);
    const int expected[6] = {100, 50, 25, 12, 6, 3};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(sizes[std::size_t(k)], (ISize{expected[k], expected[k]}));
    // The smaller side decides: 16 goes to 8 and 4 and stops there, although the other side is
    // still 250.
    EXPECT_EQ(anisotropicLevelSizes({16, 1000}).size(), 3u);
    EXPECT_EQ(anisotropicLevelSizes({16, 1000}).back(), (ISize{4, 250}));
    EXPECT_EQ(anisotropicLevelSizes({4, 300}).size(), 1u);
    // 100 x 100: 4 tiles on level 0, one on each coarser level.
    EXPECT_EQ(anisotropicStepCount({100, 100}), 4 * 19 + 4 * 19 + 14);

    // Every pass reports exactly the steps of that count.
    const Problem p = stepProblem(200, 150);
    DataChannel mask, mix;
    p.seed(mask, mix);
    CountingProgress progress;
    ASSERT_TRUE(anisotropicBuildPyramidAndSolve(mix, p.guide, mask, &progress));
    // The announced total and the steps really reported must both match the count, or a progress
    // display would stop short of its end or run past it.
    EXPECT_EQ(progress.steps.load(), anisotropicStepCount({200, 150}));
    EXPECT_EQ(progress.total, anisotropicStepCount({200, 150}));
}

TEST(SolverPyramid, CoarseLevelsFollowTheBlockFormula)
{
    // Each coarse pixel from the 1-2-1 block under it (taps outside the
    // fine level left out): the rounded weighted mean of the guide and the
    // values, over the fixed taps when any is fixed (and then fixed itself),
    // in the order centre, NW, N, NE, W, E, SW, S, SE. Odd sizes over
    // several tiles, with fixed runs, single fixed pixels and free areas.
    constexpr int kDx[9] = {1, 0, 1, 2, 0, 2, 0, 1, 2}, kDy[9] = {1, 0, 0, 0, 1, 1, 2, 2, 2};
    // The weights of a full block sum to 16, and the centre tap is listed first. The order matters
    // for the float sums below, which are compared bit by bit.
    constexpr int kW[9] = {4, 1, 2, 1, 2, 2, 1, 2, 1};
    std::mt19937 rng(9);
    const int W = 389, H = 267;
    const DataChannel guide = u8Channel(W, H, [&](int, int) { return std::uint8_t(rng() % 256); });
    const DataChannel fixed = u8Channel(
        W, H, [&](int x, int y) { return std::uint8_t((y > 100 && y < 140 && x > 200) || rng() % 37 == 0); });
    // This call makes the guides and masks of the levels. The values of level 0 are written after
    // it, and anisotropicRestrict then carries them down, so it must not run before they are in
    // place.
    AnisotropicPyramid levels = anisotropicBuildPyramid(guide, fixed, kTypeFloat, nullptr);
    ASSERT_GE(levels.size(), 3u);
    write(levels[0].values, [&] {
        std::vector<float> v(std::size_t(W) * H);
        for (float& f : v)
            f = float(rng() % 1000) / 997.0f;
        return v;
    }());
    anisotropicRestrict(levels, nullptr);
    // Each level is checked against the solver's own next finer level, so a fault on level 1 does
    // not show up again as a fault on level 2.
    for (std::size_t L = 1; L < 3; ++L) {
        const ISize fs = levels[L - 1].size(), cs = levels[L].size();
        const auto fm = read<std::uint8_t>(levels[L - 1].mask), fg = read<std::uint8_t>(levels[L - 1].guide);
        const auto fv = read<float>(levels[L - 1].values);
        const auto cm = read<std::uint8_t>(levels[L].mask), cg = read<std::uint8_t>(levels[L].guide);
        const auto cv = read<float>(levels[L].values);
        for (int y = 0; y < cs.height; ++y)
            for (int x = 0; x < cs.width; ++x) {
                int gAll = 0, gFixed = 0, wAll = 0, wFixed = 0;
                float vAll = 0.0f, vFixed = 0.0f;
                for (int k = 0; k < 9; ++k) {
                    const int fx = 2 * x + kDx[k], fy = 2 * y + kDy[k];
                    // Level 1 is 194 wide, so for the last coarse column, 96, the taps at 2 * 96 +
                    // 2 = 194 fall outside. They weigh 1 + 2 + 1, which leaves a sum of 12 rather
                    // than 16.
                    if (fx >= fs.width || fy >= fs.height)
                        continue;
                    const std::size_t i = std::size_t(fy) * fs.width + fx;
                    gAll += kW[k] * fg[i];
                    vAll += float(kW[k]) * fv[i];
                    wAll += kW[k];
                    if (fm[i]) {
                        gFixed += kW[k] * fg[i];
                        vFixed += float(kW[k]) * fv[i];
                        wFixed += kW[k];
                    }
                }
                const std::size_t c = std::size_t(y) * cs.width + x;
                // One fixed tap is enough to shut out the free ones. If a single corner of weight
                // 1 is fixed, the coarse pixel takes exactly that pixel's guide and value, so
                // stroke colours are not thinned by what lies around them.
                const int gs = wFixed ? gFixed : gAll, ws = wFixed ? wFixed : wAll;
                const float v = wFixed ? vFixed / float(wFixed) : vAll / float(wAll);
                ASSERT_EQ(cm[c], wFixed ? 1 : 0) << L << ": " << x << ", " << y;
                // Adding half the divisor rounds to the nearest whole number, halves upwards: with
                // a weight of 16, a sum of 100 gives 6 and 104 gives 7.
                ASSERT_EQ(cg[c], (gs + ws / 2) / ws) << L << ": " << x << ", " << y;
                ASSERT_EQ(std::memcmp(&cv[c], &v, sizeof v), 0) << L << ": " << x << ", " << y;
            }
    }
}

TEST(SolverWeights, FlatGuideAndTheFormula)
{
    // A flat guide: 1/8 inside, 1/5 on a side, 1/3 in a corner, 0 for
    // missing neighbours and nothing for fixed pixels.
    const Problem flat = flatProblem();
    DataChannel mask, mix;
    flat.seed(mask, mix);
    AnisotropicPyramid levels = anisotropicBuildPyramid(flat.guide, mask, kTypeFloat, nullptr);
    anisotropicBuildWeights(levels[0], nullptr);
    const auto wt = readWeights(levels[0].weights);
    const int w = flat.w;
    // The pixel (20, 10) is free and has eight neighbours. Their weights are 1 before scaling, so
    // 1/8 comes out exactly and can be compared without a tolerance.
    const Weights inner = wt[std::size_t(10) * w + 20];
    for (float v : inner)
        EXPECT_EQ(v, 0.125f);
    // In the top row the entries 0 to 2 point above the map and are zero, which leaves five
    // neighbours.
    const Weights top = wt[std::size_t(0) * w + 20];
    EXPECT_EQ(top[0], 0.0f);
    EXPECT_EQ(top[1], 0.0f);
    EXPECT_EQ(top[3], 1.0f / 5.0f);
    EXPECT_EQ(top[6], 1.0f / 5.0f);
    // The bottom-right corner is blue (fixed): its weights stay zero.
    for (float v : wt[std::size_t(flat.h - 1) * w + w - 1])
        EXPECT_EQ(v, 0.0f);
    // A flat problem with a free corner.
    const Problem open{40, 30, u8Channel(40, 30, [](int, int) { return 7; }),
                       u8Channel(40, 30, [](int x, int y) { return std::uint8_t(x == 20 && y == 15 ? 3 : 0); })};
    // The single stroke at (20, 15) leaves the corner (0, 0) free. It has just E, S and SE, the
    // entries 4, 6 and 7.
    open.seed(mask, mix);
    levels = anisotropicBuildPyramid(open.guide, mask, kTypeFloat, nullptr);
    anisotropicBuildWeights(levels[0], nullptr);
    const auto ow = readWeights(levels[0].weights);
    EXPECT_EQ(ow[0][4], 1.0f / 3.0f);
    EXPECT_EQ(ow[0][6], 1.0f / 3.0f);
    EXPECT_EQ(ow[0][7], 1.0f / 3.0f);
    // Weights are never negative, so a sum of zero means that each of these five is zero.
    EXPECT_EQ(ow[0][0] + ow[0][1] + ow[0][2] + ow[0][3] + ow[0][5], 0.0f);

    // A random guide over several tiles: bit for bit the formula.
    std::mt19937 rng(5);
    // This makes 3 x 2 tiles, so neighbours across tile borders are part of the comparison, as are
    // cut tiles.
    const int W = 150, H = 100;
    const DataChannel guide = u8Channel(W, H, [&](int, int) { return std::uint8_t(rng() % 256); });
    const DataChannel fixed = u8Channel(W, H, [&](int x, int y) { return std::uint8_t((x * 7 + y * 3) % 11 == 0); });
    levels = anisotropicBuildPyramid(guide, fixed, kTypeFloat, nullptr);
    anisotropicBuildWeights(levels[0], nullptr);
    const auto got = readWeights(levels[0].weights);
    const auto want = referenceWeights(read<std::uint8_t>(guide), read<std::uint8_t>(fixed), W, H);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(Weights)), 0);
    // Values are fractions between the two colours, and a whole-number type for them is refused
    // with an exception.
    EXPECT_THROW(anisotropicBuildPyramid(guide, fixed, kTypeU8, nullptr), std::invalid_argument);
}

TEST(SolverSweeps, BitIdenticalToTheSequentialOrderOnAnyThreadCount)
{
    // Several tiles, a random guide, scattered and whole-tile strokes.
    std::mt19937 rng(11);
    const int W = 230, H = 170;
    // Ten bands with a step of 20 between them plus noise up to 29. The highest value is 9 * 20 +
    // 29 = 209, so nothing wraps around in 8 bits.
    const DataChannel guide = u8Channel(W, H, [&](int x, int) { return std::uint8_t((x / 23) * 20 + rng() % 30); });
    const DataChannel strokes = u8Channel(W, H, [&](int x, int y) -> std::uint8_t {
        // This is the second tile of the first row. With no free pixel in it a sweep has nothing
        // to change there, while the tiles around it still read its values.
        if (x >= 64 && x < 128 && y < 64)
            return 1; // a whole fixed tile
        const unsigned r = rng() % 100;
        return r < 3 ? 1 : r < 6 ? 3 : 0;
    });
    const Problem p{W, H, guide, strokes};
    DataChannel mask, mix;
    p.seed(mask, mix);
    const auto fixed = read<std::uint8_t>(mask);
    std::vector<float> ref = read<float>(mix);
    const auto wt = referenceWeights(read<std::uint8_t>(guide), fixed, W, H);
    for (int s = 0; s < 4; ++s)
        referenceSweep(ref, wt, fixed, W, H);
    for (int threads : {1, 3, 8}) {
        Threads scoped(threads);
        AnisotropicPyramid levels = anisotropicBuildPyramid(guide, mask, kTypeFloat, nullptr);
        // The sweeps write in place, so each thread count starts from the seeds on a pyramid of
        // its own.
        levels[0].values = mix;
        anisotropicBuildWeights(levels[0], nullptr);
        // All four sweeps are asked for in one call. A later sweep can then start on the upper
        // rows while an earlier one is still further down, and the result must still equal four
        // separate sweeps.
        anisotropicSweeps(levels[0], 4, nullptr);
        const auto got = read<float>(levels[0].values);
        EXPECT_EQ(std::memcmp(got.data(), ref.data(), got.size() * sizeof(float)), 0) << threads << " threads";
    }
    // The whole solve gives one answer on any thread count.
    std::vector<float> first;
    for (int threads : {1, 4}) {
        Threads scoped(threads);
        DataChannel m = mix;
        ASSERT_TRUE(anisotropicBuildPyramidAndSolve(m, guide, mask, nullptr));
        const auto got = read<float>(m);
        // The run on one thread comes first and becomes the reference for the other.
        if (first.empty()) {
            first = got;
        } else {
            EXPECT_EQ(std::memcmp(got.data(), first.data(), got.size() * sizeof(float)), 0);
        }
    }
}

TEST(SolverSchedule, EveryTileOnceAndOnlyAfterWhatItReads)
{
    // Some tiles sleep, as a thread taken off its core would, so that
    // threads overtake each other; the ring cases reuse ring rows many times.
    struct Case {
        // rows and tiles are counted in tiles, so one item is a row of tiles within one sweep.
        // ring is the number of rows whose memory is kept: with 6, row 6 takes over the memory of
        // row 0. With 0 no row shares its memory.
        int rows, sweeps, tiles, ring, threads;
    };
    for (const Case c : {Case{1, 1, 1, 0, 4}, Case{6, 4, 3, 0, 8}, Case{40, 3, 5, 6, 6}, Case{29, 13, 3, 26, 8},
                         Case{29, 13, 3, 26, 1}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.sweeps << " sweeps, " << c.threads << " threads");
        const int items = c.rows * c.sweeps;
        // done counts the finished tiles of an item and busy is 1 while a tile of it runs. Both
        // are atomic, as several threads write them while others read.
        std::vector<std::atomic<int>> done(static_cast<std::size_t>(items)), busy(static_cast<std::size_t>(items));
        std::atomic<int> faults{0};
        auto doneOf = [&](int s, int r) { return done[std::size_t(s * c.rows + r)].load(); };
        SweepSchedule schedule(c.rows, c.sweeps, c.tiles, c.ring);
        schedule.run(
            [&](int s, int r, int tx) {
                const std::size_t i = std::size_t(s * c.rows + r);
                // A tile also reads the tiles diagonally to its right, so the rows it depends on
                // must be finished through tile tx + 1, a count of tx + 2. At the right end the
                // count is capped: with 3 tiles, tile 0 needs 2 and tile 2 needs 3.
                const int ahead = std::min(tx + 2, c.tiles);
                // No other thread may be inside the same item, and its tiles must come from left
                // to right without gaps.
                bool ok = busy[i].exchange(1) == 0 && done[i].load() == tx;
                ok = ok && (r == 0 || doneOf(s, r - 1) >= ahead);
                // The sweep before must have passed the row below as well, because this tile reads
                // that row's values from the earlier sweep. The last row has nothing below it and
                // waits for itself.
                ok = ok && (s == 0 || doneOf(s - 1, std::min(r + 1, c.rows - 1)) >= ahead);
                // The row that used this ring row before is through this
                // tile in every sweep.
                for (int t = 0; c.ring && s == 0 && r >= c.ring && t < c.sweeps; ++t)
                    ok = ok && doneOf(t, r - c.ring) > tx;
                if (!ok)
                    ++faults;
                if ((i * 7 + std::size_t(tx)) % 11 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                // The count goes up before busy is cleared. In the other order the next thread
                // could enter, still see the old count and report a fault that is none.
                done[i].store(tx + 1);
                busy[i].store(0);
                return true;
            },
            c.threads);
        EXPECT_EQ(faults.load(), 0);
        // The order checks alone would also pass if tiles were skipped, so each item has to show
        // its full count.
        for (int i = 0; i < items; ++i)
            ASSERT_EQ(done[std::size_t(i)].load(), c.tiles) << i;
    }
}

TEST(SolverSchedule, AFalseTileOrAnExceptionStopsEveryThread)
{
    // Each tile takes a while; an exception takes the thread that throws
    // some time to reach its handler, while the others go on.
    constexpr int kTiles = 20 * 5 * 40;
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "exception" : "false");
        SweepSchedule schedule(20, 5, 40, 0);
        std::atomic<int> ran{0};
        auto run = [&] {
            schedule.run(
                [&](int, int, int) {
                    std::this_thread::sleep_for(std::chrono::microseconds(10));
                    // fetch_add returns the count before adding, so exactly one tile, the 31st to
                    // get here, returns false or throws.
                    if (ran.fetch_add(1) != 30)
                        return true;
                    if (fail)
                        throw std::runtime_error("tile");
                    return false;
                },
                6);
        };
        if (fail)
            EXPECT_THROW(run(), std::runtime_error);
        else
            run();
        const int after = ran.load();
        // Tiles already running may still finish, and an exception needs time to arrive, so the
        // limit is generous: 1000 of 4000 tiles, against 31 when the stop begins.
        EXPECT_LT(after, kTiles / 4);
        // The tile function refers to local variables of this test, so no thread may still be
        // using it once run() has returned. The short wait gives a late tile the chance to show
        // itself in the count.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(ran.load(), after) << "a tile ran after the walk returned";
    }
}

class SolverOracle : public ::testing::TestWithParam<int> {};

TEST_P(SolverOracle, SweepsApproachTheDirectSolution)
{
    // Parameter 0 is the flat problem, 1 the step edge and 2 the photo; the names in the
    // instantiation below follow the same numbers.
    const Problem p = GetParam() == 0 ? flatProblem() : GetParam() == 1 ? stepProblem() : photoProblem();
    const int w = p.w, h = p.h;
    DataChannel mask, mix;
    p.seed(mask, mix);
    const auto fixed = read<std::uint8_t>(mask);
    const auto seeds = read<float>(mix);
    AnisotropicPyramid levels = anisotropicBuildPyramid(p.guide, mask, kTypeFloat, nullptr);
    anisotropicBuildWeights(levels[0], nullptr);
    const auto wt = readWeights(levels[0].weights);
    const std::vector<double> x = oracle(wt, fixed, seeds, w, h);

    // The pyramid solve lands near the fixed point; plain sweeps then close in.
    DataChannel solved = mix;
    ASSERT_TRUE(anisotropicBuildPyramidAndSolve(solved, p.guide, mask, nullptr));
    // The sweeps go on from the pyramid's answer instead of the seeds, using the weights already
    // built for level 0.
    levels[0].values = solved;
    std::vector<float> v = read<float>(solved);
    double d = maxDistance(v, x);
    EXPECT_LT(d, 0.5);
    int sweeps = 0;
    const bool flat = GetParam() == 0;
    double energy = flat ? flatEnergy(v, w, h) : 0.0;
    while (d >= 1e-4 && sweeps < 40000) {
        anisotropicSweeps(levels[0], 1, nullptr);
        ++sweeps;
        v = read<float>(levels[0].values);
        const double next = maxDistance(v, x);
        // A sweep replaces a pixel by a weighted mean whose weights sum to 1, so its new error is
        // the same mean of its neighbours' errors and cannot exceed the largest one. The small
        // allowance covers float rounding.
        ASSERT_LE(next, d + 1e-6) << "sweep " << sweeps;
        d = next;
        if (flat) {
            const double e = flatEnergy(v, w, h);
            // The factor allows for rounding in proportion to the energy, and the constant does so
            // when the energy is close to zero.
            ASSERT_LE(e, energy * (1 + 1e-9) + 1e-12) << "sweep " << sweeps;
            energy = e;
        }
    }
    EXPECT_LT(d, 1e-4) << "after " << sweeps << " sweeps";
    // The number of sweeps goes into the test report, where slower convergence would show even
    // while the test passes.
    RecordProperty("sweeps", sweeps);
    // Seeds exact, every value in [0, 1].
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (fixed[i]) {
            ASSERT_EQ(v[i], seeds[i]);
        }
        ASSERT_GE(v[i], 0.0f);
        ASSERT_LE(v[i], 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Guides, SolverOracle, ::testing::Values(0, 1, 2), [](const auto& info) {
    return info.param == 0 ? "Flat" : info.param == 1 ? "StepEdge" : "Photo";
});

TEST(SolverSolve, FlatEnergyNeverGrowsFromTheSeeds)
{
    const Problem p = flatProblem();
    DataChannel mask, mix;
    p.seed(mask, mix);
    AnisotropicPyramid levels = anisotropicBuildPyramid(p.guide, mask, kTypeFloat, nullptr);
    // Here the sweeps start from the raw seeds without the pyramid's help, so the energy is
    // followed from its first value. The oracle test checks the same rule from an almost solved
    // map.
    levels[0].values = mix;
    anisotropicBuildWeights(levels[0], nullptr);
    double energy = flatEnergy(read<float>(mix), p.w, p.h);
    for (int s = 0; s < 60; ++s) {
        anisotropicSweeps(levels[0], 1, nullptr);
        const double e = flatEnergy(read<float>(levels[0].values), p.w, p.h);
        ASSERT_LE(e, energy * (1 + 1e-9) + 1e-12) << "sweep " << s;
        energy = e;
    }
}

TEST(SolverSolve, StrokesOnTwoSidesOfAStrongEdgeStayApart)
{
    // Strokes drawn along both sides of an edge, four pixels away from it:
    // between each stroke and the edge the map keeps the stroke's side, and
    // no part of either side crosses 0.5.
    const int gap = 4;
    // The edge lies between columns 79 and 80, with red at column 76 and blue at 83. Both strokes
    // end three rows short of the top and bottom, yet the limits below apply to those rows too.
    const Problem p = stepProblem(160, 90, gap);
    DataChannel mask, mix;
    p.seed(mask, mix);
    ASSERT_TRUE(anisotropicBuildPyramidAndSolve(mix, p.guide, mask, nullptr));
    const auto v = read<float>(mix);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const float m = v[std::size_t(y) * p.w + x];
            // Little can cross the edge. At column 79 three of eight neighbours differ by 200, so
            // the mean square is 15000, m is 9000 and t is about 4.4. Their weight is then
            // exp(-19.8), about 3e-9, against 1 for the neighbours on the same side.
            if (x >= p.w / 2 - gap && x < p.w / 2)
                ASSERT_LT(m, 0.05f) << x << ", " << y;
            else if (x >= p.w / 2 && x < p.w / 2 + gap)
                ASSERT_GT(m, 0.95f) << x << ", " << y;
            else if (x < p.w / 2)
                ASSERT_LT(m, 0.5f) << x << ", " << y;
            else
                ASSERT_GT(m, 0.5f) << x << ", " << y;
        }
}

TEST(SolverSolve, ImagesBelowFivePixelsUseOneLevelFromTheSeeds)
{
    // The tall cases are 29 rows of tiles, more than the weight rows the
    // solve keeps: rows reuse the weight memory of rows above them while
    // the later sweeps still run. Their blue stroke on top reaches every row
    // in each sweep, so every row's weights count.
    struct Case {
        // rowsPerLevel is the number of rows that share one guide value. With 8, row 1799 gives
        // 224, so the ramp fits into 8 bits without wrapping.
        int h, rowsPerLevel, top, bottom, threads;
    };
    for (const Case c : {Case{90, 1, 1, 3, 1}, Case{1800, 8, 3, 1, 1}, Case{1800, 8, 3, 1, 8}}) {
        SCOPED_TRACE(testing::Message() << c.h << " rows, " << c.threads << " threads");
        Threads scoped(c.threads);
        // A width of 4 is below five, so there is one level and the solve amounts to plain sweeps
        // from the seeds. That is what makes a bitwise comparison with the reference possible.
        const Problem p{4, c.h, u8Channel(4, c.h, [&](int, int y) { return std::uint8_t(y / c.rowsPerLevel); }),
                        u8Channel(4, c.h, [&](int, int y) {
                            return std::uint8_t(y == 3 ? c.top : y == c.h - 10 ? c.bottom : 0);
                        })};
        DataChannel mask, mix;
        p.seed(mask, mix);
        const auto fixed = read<std::uint8_t>(mask);
        std::vector<float> ref = read<float>(mix);
        const auto wt = referenceWeights(read<std::uint8_t>(p.guide), fixed, p.w, p.h);
        // The reference has to make as many sweeps as the solver does on its finest level. Using
        // the solver's constant keeps the two equal if the number is changed.
        for (int s = 0; s < kSolverSweeps; ++s)
            referenceSweep(ref, wt, fixed, p.w, p.h);
        ASSERT_TRUE(anisotropicBuildPyramidAndSolve(mix, p.guide, mask, nullptr));
        const auto got = read<float>(mix);
        EXPECT_EQ(std::memcmp(got.data(), ref.data(), got.size() * sizeof(float)), 0);
    }
}

TEST(SolverSolve, MemoryKeptFromTheLastSolveGivesTheAnswerOfFreshMemory)
{
    // The weights' memory that a solve finds holds another problem's
    // weights and flags: a wider one with scattered strokes, a narrower one
    // with whole fixed columns, then the first again.
    std::mt19937 rng(3);
    const int W = 260, H = 200;
    const Problem scattered{W, H, u8Channel(W, H, [&](int, int) { return std::uint8_t(rng() % 256); }),
                            u8Channel(W, H, [&](int, int) {
                                const unsigned r = rng() % 100;
                                return std::uint8_t(r < 4 ? 1 : r < 8 ? 3 : 0);
                            })};
    const Problem step = stepProblem(200, 150, 40);
    // The solve overwrites the mix map, so each call seeds its own. With a null memory nothing is
    // carried over from one call to the next, which gives the answers the others are compared
    // with.
    auto solve = [](const Problem& p, SolverMemory* memory) {
        DataChannel mask, mix;
        p.seed(mask, mix);
        EXPECT_TRUE(anisotropicBuildPyramidAndSolve(mix, p.guide, mask, nullptr, memory));
        return read<float>(mix);
    };
    const std::vector<float> fresh[2] = {solve(scattered, nullptr), solve(step, nullptr)};
    for (int threads : {1, 4}) {
        Threads scoped(threads);
        // One memory serves the three solves below, and each thread count begins with an empty
        // one.
        SolverMemory memory;
        // The second solve finds the leftovers of a larger problem and the third those of a
        // smaller one, so the memory is reused in both directions.
        for (int i : {0, 1, 0}) {
            const auto got = solve(i ? step : scattered, &memory);
            EXPECT_EQ(std::memcmp(got.data(), fresh[i].data(), got.size() * sizeof(float)), 0)
                << threads << " threads, problem " << i;
        }
        // This shows that the memory was in use; if it had stayed empty, the equal answers would
        // prove nothing about reuse.
        EXPECT_GT(memory.bytes(), 0u);
    }
}

TEST(SolverSolve, CancelLeavesTheSeededMap)
{
    const Problem p = stepProblem(200, 150);
    DataChannel mask, mix;
    p.seed(mask, mix);
    const auto seeded = read<float>(mix);
    const int total = anisotropicStepCount({200, 150});
    // The stops range from the first step to three before the end. Even that late the caller's map
    // must still hold the seeds, so the result has to be kept apart from it until no cancel can
    // follow.
    for (int after : {1, 9, 40, total / 2, total - 3}) {
        CountingProgress progress(after);
        // Each stop gets its own copy of the seeded map, so a write in one round cannot affect the
        // next.
        DataChannel m = mix;
        EXPECT_FALSE(anisotropicBuildPyramidAndSolve(m, p.guide, mask, &progress)) << after;
        const auto got = read<float>(m);
        EXPECT_EQ(std::memcmp(got.data(), seeded.data(), got.size() * sizeof(float)), 0) << after;
    }
}
