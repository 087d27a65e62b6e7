/*
 * Checks the box-pass blur from its parameters up to whole lines. The parameter tests pin the
 * radius, weights and margins that FastBlurAxis derives from a sigma; the pass tests then seed the
 * running sums and step through the tiles, measuring the result by its moments, on constant input
 * and by comparing the scalar and SSE forms. The last tests cover the flag erosion and the
 * transposing copy on small arrays worked out by hand.
 */
#include "filters/gaussian/GaussianFastBlur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace Veltrin::Filters;

// The sign of sigma makes no difference, and sigma 0 gives the identity: radius 1 with all the
// weight in w0. The margins fit a reach counted in 64-sample tiles and rounded up: radius 100
// needs 2 tiles for one pass and, at 300 samples, 5 for three.
TEST(FastBlurParams, KnownSigmas)
{
    struct Case {
        float sigma;
        int r;
        float w0, w1;
        int passMargin, skipMargin;
        bool noBlur;
    };
    const Case cases[] = {
        {0.0f, 1, 1.0f, 0.0f, 1, 1, true},
        {1.5f, 2, 0.3125f, 0.0125f, 1, 1, false},
        {-1.5f, 2, 0.3125f, 0.0125f, 1, 1, false},
        {100.0f, 100, 0.5f / 199.0f, 0.5f / 201.0f, 2, 5, false},
    };
    for (const Case& c : cases) {
        FastBlurAxis a(3, c.sigma);
        EXPECT_EQ(a.radius, c.r) << c.sigma;
        EXPECT_NEAR(a.w0, c.w0, 1e-6) << c.sigma;
        EXPECT_NEAR(a.w1, c.w1, 1e-6) << c.sigma;
        EXPECT_EQ(a.passMargin, c.passMargin) << c.sigma;
        EXPECT_EQ(a.skipMargin, c.skipMargin) << c.sigma;
        EXPECT_EQ(a.noBlur, c.noBlur) << c.sigma;
    }
}

// A pass mixes two boxes, 2r - 1 samples wide at w0 and 2r + 1 wide at w1, so the weights must
// satisfy this sum for brightness to be kept. For sigma 1.5 that is 3 * 0.3125 + 5 * 0.0125 = 1.
TEST(FastBlurParams, WeightsSumToOneAndHostileSigmasStaySane)
{
    for (float s : {0.3f, 0.7f, 1.0f, 2.2f, 5.0f, 17.3f, 250.0f, 4000.0f}) {
        FastBlurAxis a(3, s);
        EXPECT_NEAR(a.w0 * (2 * a.radius - 1) + a.w1 * (2 * a.radius + 1), 1.0f, 1e-5) << s;
    }
    for (float s : {NAN, INFINITY, 1e30f}) {
        FastBlurAxis a(3, s);
        EXPECT_GE(a.radius, 1);
        EXPECT_TRUE(std::isfinite(a.w0) && std::isfinite(a.w1));
    }
}

namespace {
// Runs all passes of an axis down a single-column line (stride 64 band).
std::vector<float> blurLine(const std::vector<float>& line, const FastBlurAxis& axis, bool sse)
{
    const int count = int(line.size());
    // Samples sit in column 0 of 64-wide rows, hence the factor 64 in each index; eight zero rows
    // follow the line.
    std::vector<float> a(std::size_t(count + 8) * 64, 0.0f), b(a.size(), 0.0f), acc(64, 0.0f);
    for (int i = 0; i < count; ++i)
        a[std::size_t(i) * 64] = line[std::size_t(i)];
    const int tiles = (count + 63) / 64;
    for (int p = 0; p < axis.passes; ++p) {
        const float* in = (p % 2 == 0) ? a.data() : b.data();
        float* out = (p % 2 == 0) ? b.data() : a.data();
        // The sums are seeded once per pass and then carried in acc from tile to tile, so the
        // tiles must run in ascending order and each pass needs a fresh seed from its own input.
        fastBlurSeed(in, acc.data(), axis, 0, count, 1, 64);
        for (int t = 0; t < tiles; ++t) {
            if (sse)
                fastBlurBoxPassSSE(in, out, acc.data(), axis, t, count, 1, 64, 64, false);
            else
                fastBlurBoxPassScalar(in, out, acc.data(), axis, t, count, 1, 64, 64, false);
        }
    }
    // The buffers swap roles after each pass, so an odd number of passes ends in b: with three, a
    // to b, b to a, a to b.
    const std::vector<float>& res = (axis.passes % 2 == 1) ? b : a;
    std::vector<float> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out[std::size_t(i)] = res[std::size_t(i) * 64];
    return out;
}
} // namespace

// Variances of successive passes add up. For sigma 1.5 the boxes of 3 and 5 samples have variances
// 2/3 and 2, mixed 0.9375 to 0.0625 into 0.75 per pass, and three passes give 2.25, which is sigma
// squared.
TEST(FastBlurPass, ImpulseHasVarianceSigmaSquaredAndUnitMass)
{
    for (float sigma : {1.5f, 4.0f, 12.5f}) {
        const int n = 401;
        std::vector<float> line(n, 0.0f);
        line[n / 2] = 1.0f;
        FastBlurAxis axis(3, sigma);
        std::vector<float> out = blurLine(line, axis, false);
        // Moments over +-8 sigma: far out, the single-precision running sums
        // leave residues of ~1e-8 that the squared distance would magnify.
        const int lo = n / 2 - int(8 * sigma) - 3, hi = n / 2 + int(8 * sigma) + 3;
        double mass = 0, mean = 0, var = 0;
        for (int i = lo; i <= hi; ++i)
            mass += out[i], mean += double(i) * out[i];
        mean /= mass;
        for (int i = lo; i <= hi; ++i)
            var += (i - mean) * (i - mean) * out[i];
        var /= mass;
        EXPECT_NEAR(mass, 1.0, 1e-4) << sigma;
        EXPECT_NEAR(mean, n / 2, 1e-3) << sigma;
        EXPECT_NEAR(var, double(sigma) * sigma, 1e-3 * sigma * sigma) << sigma;
    }
}

// Sigma 30 reaches far past lines of 1 or 3 samples, so the value holds only if the ends don't
// pull in zeros. The 70-sample line also crosses a tile boundary.
TEST(FastBlurPass, ConstantShortAndSingleSampleLinesStayConstant)
{
    for (int count : {1, 3, 70}) {
        std::vector<float> line(std::size_t(count), 0.625f);
        std::vector<float> out = blurLine(line, FastBlurAxis(3, 30.0f), false);
        for (float v : out)
            EXPECT_NEAR(v, 0.625f, 1e-5) << count;
    }
}

TEST(FastBlurPass, VectorAndScalarFormsAreBitIdenticalInBothLayouts)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    // The 150 rows end in a partial third tile, and 37 columns leave one over after nine groups of
    // four floats, so both kinds of remainder are exercised.
    const int count = 150, columns = 37, S = 152;
    std::vector<float> src(std::size_t(count) * 64);
    for (float& v : src)
        v = d(rng);
    const FastBlurAxis axis(3, 3.3f);
    for (bool transposed : {false, true}) {
        const std::size_t outSize = transposed ? std::size_t(64) * S : src.size();
        std::vector<float> o1(outSize, -1.0f), o2(outSize, -1.0f), a1(64), a2(64);
        fastBlurSeed(src.data(), a1.data(), axis, 0, count, 64, 64);
        // Copied before either form runs, because both must start from the same sums and each pass
        // works on its own set.
        a2 = a1;
        for (int t = 0; t < 3; ++t) {
            fastBlurBoxPassScalar(src.data(), o1.data(), a1.data(), axis, t, count, columns, 64, transposed ? S : 64,
                                  transposed);
            fastBlurBoxPassSSE(src.data(), o2.data(), a2.data(), axis, t, count, columns, 64, transposed ? S : 64,
                               transposed);
        }
        for (int c = 0; c < columns; ++c)
            for (int i = 0; i < count; ++i) {
                // Transposed output stores each column as a line of stride S: column 2, row 5 is
                // at 2 * 152 + 5 = 309, against 5 * 64 + 2 = 322 otherwise.
                const std::size_t k = transposed ? std::size_t(c) * S + i : std::size_t(i) * 64 + c;
                ASSERT_EQ(std::memcmp(&o1[k], &o2[k], sizeof(float)), 0) << transposed << " " << c << " " << i;
            }
    }
}

// A flag survives only if all flags within the distance are set, with positions beyond the ends
// counting as set. In the last case the zero at index 5 clears 3 to 6, while index 0 stays set.
TEST(FastBlurFlags, ErosionTreatsEndsAsSet)
{
    struct Case {
        std::vector<std::uint8_t> in, out;
        int distance;
    };
    const Case cases[] = {
        {{0, 1, 1, 1, 0}, {0, 0, 1, 0, 0}, 1},
        {{1, 1, 1, 0}, {1, 1, 0, 0}, 1},
        {{1, 0, 1}, {1, 0, 1}, 0},
        {{1, 1, 1, 1, 1, 0, 1}, {1, 1, 1, 0, 0, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        // Prefilled with 9, which is no valid flag, so an entry left unwritten fails the
        // comparison.
        std::vector<std::uint8_t> out(c.in.size(), 9);
        fastBlurErodeFlags(out.data(), c.in.data(), int(c.in.size()), c.distance);
        EXPECT_EQ(out, c.out);
    }
}

TEST(FastBlurCopy, TransposesLines)
{
    std::vector<float> src(3 * 5), dst(5 * 4, 0.0f);
    for (int i = 0; i < 15; ++i)
        src[std::size_t(i)] = float(i);
    fastBlurCopyStrided(src.data(), dst.data(), 0, 3, 5, 5, 4);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(dst[std::size_t(j) * 4 + i], float(i * 5 + j));
}
