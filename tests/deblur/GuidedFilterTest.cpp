// Box means and the guided filter against straightforward double-precision
// references.
#include "filters/deblur/GuidedFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace Veltrin::Filters;

namespace {

// Clipped-window means from a double-precision summed-area table.
std::vector<double> bruteBox(const std::vector<double>& in, int w, int h, int r)
{
    // The table has one extra row and column of zeros, so a window touching the top or left edge
    // is summed by the same four lookups as any other.
    std::vector<double> sat(std::size_t(w + 1) * (h + 1), 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sat[(y + 1) * (w + 1) + x + 1] =
                in[y * w + x] + sat[y * (w + 1) + x + 1] + sat[(y + 1) * (w + 1) + x] - sat[y * (w + 1) + x];
    std::vector<double> out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // x1 and y1 are exclusive, which fits the four lookups below. The window shrinks at
            // the edges and the divisor shrinks with it: with w = 5, r = 2 and x = 0 it spans
            // columns 0 to 2 and counts 3, not 5.
            const int x0 = std::max(0, x - r), x1 = std::min(w - 1, x + r) + 1;
            const int y0 = std::max(0, y - r), y1 = std::min(h - 1, y + r) + 1;
            const double s =
                sat[y1 * (w + 1) + x1] - sat[y0 * (w + 1) + x1] - sat[y1 * (w + 1) + x0] + sat[y0 * (w + 1) + x0];
            out[y * w + x] = s / double((x1 - x0) * (y1 - y0));
        }
    return out;
}

std::vector<float> randomPlane(std::size_t n, unsigned seed, float lo = 0.0f, float hi = 1.0f)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(lo, hi);
    std::vector<float> v(n);
    for (auto& x : v)
        x = d(rng);
    return v;
}

// The guided filter written out plainly in double precision.
std::vector<double> referenceGuided(const std::vector<float>& rgb, const std::vector<float>& guide, int w, int h,
                                    int r, double eps)
{
    const std::size_t n = std::size_t(w) * h;
    std::vector<double> I(guide.begin(), guide.end()), II(n);
    for (std::size_t i = 0; i < n; ++i)
        II[i] = I[i] * I[i];
    auto mI = bruteBox(I, w, h, r), cI = bruteBox(II, w, h, r);
    std::vector<double> out(3 * n);
    for (int c = 0; c < 3; ++c) {
        std::vector<double> p(n), Ip(n);
        for (std::size_t i = 0; i < n; ++i) {
            p[i] = rgb[3 * i + c];
            Ip[i] = I[i] * p[i];
        }
        auto mP = bruteBox(p, w, h, r), cIp = bruteBox(Ip, w, h, r);
        std::vector<double> a(n), b(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Rounding can push the mean of squares just below the squared mean, so the variance
            // is held at 0 before eps is added. With a positive eps the divisor then stays
            // positive, even on a flat guide.
            const double var = std::max(cI[i] - mI[i] * mI[i], 0.0) + eps;
            a[i] = (cIp[i] - mI[i] * mP[i]) / var;
            b[i] = mP[i] - a[i] * mI[i];
        }
        // Each pixel lies in many windows, each with its own line a * I + b. The coefficients are
        // averaged first and applied to the guide afterwards, and only the final value is clamped.
        auto mA = bruteBox(a, w, h, r), mB = bruteBox(b, w, h, r);
        for (std::size_t i = 0; i < n; ++i)
            out[3 * i + c] = std::clamp(mA[i] * I[i] + mB[i], 0.0, 1.0);
    }
    return out;
}

std::vector<float> lumOf(const std::vector<float>& rgb)
{
    std::vector<float> l(rgb.size() / 3);
    for (std::size_t i = 0; i < l.size(); ++i)
        l[i] = 0.299f * rgb[3 * i] + 0.587f * rgb[3 * i + 1] + 0.114f * rgb[3 * i + 2];
    return l;
}

} // namespace

TEST(BoxFilterMean, MatchesBruteForceOverRadiiAndOddSizes)
{
    // One-pixel-wide and one-pixel-high planes are included, and radius 100 reaches past both ends
    // of the smaller ones, where the window becomes the whole plane.
    const int sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {5, 3}, {17, 13}, {70, 131}, {131, 67}, {200, 9}};
    const int radii[] = {0, 1, 2, 3, 7, 20, 100};
    unsigned seed = 1;
    for (auto& s : sizes)
        for (int r : radii) {
            const int w = s[0], h = s[1];
            auto in = randomPlane(std::size_t(w) * h, seed++, -2.0f, 3.0f);
            // The input lies between -2 and 3 and so does any mean of it, so a pixel left at -99
            // fails the comparison.
            std::vector<float> out(in.size(), -99.0f);
            boxFilterMean(r, w, h, in.data(), out.data());
            auto ref = bruteBox(std::vector<double>(in.begin(), in.end()), w, h, r);
            for (std::size_t i = 0; i < in.size(); ++i)
                ASSERT_NEAR(out[i], ref[i], 2e-5) << w << "x" << h << " r=" << r << " at " << i;
        }
}

TEST(BoxFilterMean, LargeImageDoesNotDrift)
{
    // Running sums over many rows and columns: reseeding keeps the error at
    // the level of a few float roundings, far from the image's edges too.
    const int w = 700, h = 650, r = 5;
    auto in = randomPlane(std::size_t(w) * h, 77, 0.0f, 1.0f);
    std::vector<float> out(in.size());
    boxFilterMean(r, w, h, in.data(), out.data());
    // The nine points are the corners, the edge midpoints and a centre point. The window holds 6 x
    // 6 = 36 pixels at a corner and 11 x 11 = 121 in the middle, which is why c is counted rather
    // than computed.
    for (int y : {0, 300, 649})
        for (int x : {0, 350, 699}) {
            double s = 0;
            int c = 0;
            for (int yy = std::max(0, y - r); yy <= std::min(h - 1, y + r); ++yy)
                for (int xx = std::max(0, x - r); xx <= std::min(w - 1, x + r); ++xx, ++c)
                    s += in[yy * w + xx];
            EXPECT_NEAR(out[y * w + x], s / c, 1e-6);
        }
}

TEST(GuidedFilter, MatchesDoubleReference)
{
    struct Case {
        int w, h, r;
        float eps;
    };
    const Case cases[] = {{23, 17, 1, 0.0025f}, {40, 33, 2, 0.01f}, {71, 66, 5, 0.01f}, {90, 70, 7, 0.25f}};
    unsigned seed = 10;
    for (const auto& c : cases) {
        auto rgb = randomPlane(std::size_t(c.w) * c.h * 3, seed++);
        auto guide = lumOf(rgb);
        // Results are clamped to 0..1, so -1 marks any sample the filter did not write.
        std::vector<float> out(rgb.size(), -1.0f);
        ASSERT_TRUE(guidedFilterRgb(c.w, c.h, rgb.data(), guide.data(), c.r, c.eps, out.data()));
        auto ref = referenceGuided(rgb, guide, c.w, c.h, c.r, c.eps);
        // Interior pixels (edges are covered by the box mean test).
        for (int y = c.r; y < c.h - c.r; ++y)
            for (int x = c.r; x < c.w - c.r; ++x)
                for (int k = 0; k < 3; ++k) {
                    const std::size_t i = (std::size_t(y) * c.w + x) * 3 + k;
                    ASSERT_NEAR(out[i], ref[i], 2e-4) << "r=" << c.r << " at " << x << "," << y;
                }
    }
}

// With radius 0 each window is a single pixel, so variance and covariance vanish, a is 0 and b is
// the pixel itself. Only the clamp is left, and input from -0.5 to 1.5 exercises both of its ends.
TEST(GuidedFilter, RadiusZeroIsIdentityClipped)
{
    const int w = 9, h = 7;
    auto rgb = randomPlane(std::size_t(w) * h * 3, 5, -0.5f, 1.5f);
    auto guide = lumOf(rgb);
    std::vector<float> out(rgb.size());
    ASSERT_TRUE(guidedFilterRgb(w, h, rgb.data(), guide.data(), 0, 0.01f, out.data()));
    for (std::size_t i = 0; i < rgb.size(); ++i)
        EXPECT_NEAR(out[i], std::clamp(rgb[i], 0.0f, 1.0f), 1e-6);
}

// Radius 50 covers the whole 13 x 11 image from every pixel, so all windows give the same a and b
// and averaging them changes nothing. One regression per channel over all pixels is therefore the
// full expected result.
TEST(GuidedFilter, RadiusBeyondImageIsGlobalLinearFit)
{
    const int w = 13, h = 11;
    auto rgb = randomPlane(std::size_t(w) * h * 3, 6);
    auto guide = lumOf(rgb);
    std::vector<float> out(rgb.size());
    const float eps = 0.01f;
    ASSERT_TRUE(guidedFilterRgb(w, h, rgb.data(), guide.data(), 50, eps, out.data()));
    const std::size_t n = std::size_t(w) * h;
    double mI = 0, mII = 0;
    for (std::size_t i = 0; i < n; ++i) {
        mI += guide[i];
        mII += double(guide[i]) * guide[i];
    }
    mI /= n;
    mII /= n;
    for (int c = 0; c < 3; ++c) {
        double mP = 0, mIP = 0;
        for (std::size_t i = 0; i < n; ++i) {
            mP += rgb[3 * i + c];
            mIP += double(guide[i]) * rgb[3 * i + c];
        }
        mP /= n;
        mIP /= n;
        const double a = (mIP - mI * mP) / (mII - mI * mI + eps), b = mP - a * mI;
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_NEAR(out[3 * i + c], std::clamp(a * guide[i] + b, 0.0, 1.0), 1e-5);
    }
}

TEST(GuidedFilter, CancelStopsAtCheckpointAndLeavesLaterChannels)
{
    const int w = 16, h = 16;
    auto rgb = randomPlane(std::size_t(w) * h * 3, 8);
    auto guide = lumOf(rgb);
    std::vector<float> out(rgb.size(), -7.0f);
    int calls = 0;
    // Stop during channel 1: checkpoints 1-4 guide statistics, 5-11 channel 0.
    EXPECT_FALSE(guidedFilterRgb(w, h, rgb.data(), guide.data(), 2, 0.01f, out.data(), [&] { return ++calls < 13; }));
    // The count also shows that the callback is not asked again once it has returned false.
    EXPECT_EQ(calls, 13);
    // Channel 0 was finished before the stop, so it is fully written. Channel 1 was under way but
    // must not have stored anything yet, so it still holds the marker, as channel 2 does.
    for (std::size_t i = 0; i < out.size(); i += 3) {
        EXPECT_NE(out[i], -7.0f);
        EXPECT_EQ(out[i + 1], -7.0f);
        EXPECT_EQ(out[i + 2], -7.0f);
    }
    calls = 0;
    EXPECT_TRUE(guidedFilterRgb(w, h, rgb.data(), guide.data(), 2, 0.01f, out.data(), [&] {
        ++calls;
        return true;
    }));
    // Four checkpoints for the guide plus seven for each of three channels make 25. Adding or
    // removing a checkpoint in the filter changes this number and the 13 above.
    EXPECT_EQ(calls, 25);
}

TEST(GuidedFilter, NonFiniteResultsClipToZero)
{
    // NaN and negative infinity become 0, while positive infinity becomes 1. NaN needs care
    // because every ordered comparison with it is false, so the result depends on how the clamp is
    // written.
    EXPECT_EQ(clipUnit(std::nanf("")), 0.0f);
    EXPECT_EQ(clipUnit(-INFINITY), 0.0f);
    EXPECT_EQ(clipUnit(INFINITY), 1.0f);
    EXPECT_EQ(clipUnit(0.25f), 0.25f);
    // eps 0 with a constant guide is 0 / 0 per pixel: must not leak NaN.
    const int w = 6, h = 5;
    std::vector<float> rgb(std::size_t(w) * h * 3, 0.5f), guide(std::size_t(w) * h, 0.3f), out(rgb.size());
    ASSERT_TRUE(guidedFilterRgb(w, h, rgb.data(), guide.data(), 1, 0.0f, out.data()));
    for (float v : out)
        EXPECT_FALSE(std::isnan(v));
}

TEST(GuidedFilter, OverflowingSizeThrowsLengthError)
{
    // 70000 * 70000 is 4.9 billion, more than 32 bits can hold. The pointers are null, so the size
    // check has to throw before any pixel is touched.
    EXPECT_THROW(guidedFilterRgb(70000, 70000, nullptr, nullptr, 1, 0.01f, nullptr), std::length_error);
}
