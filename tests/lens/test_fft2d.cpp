// The system's 2D FFT against FFTW and a direct DFT, both signs, the unscaled
// round trip, and the AVX2 passes against the SSE2 ones.
#include "datastorage/simd/SimdLevel.h"
#include "filters/lens/FFT2D.h"

#include <gtest/gtest.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <tuple>
#include <vector>

using namespace Veltrin::Filters;

namespace {

struct Grid {
    int n1, m;
    std::vector<double> data;
    std::vector<double*> rows;
    Grid(int rows_, int cols) : n1(rows_), m(cols), data(std::size_t(rows_) * 2 * cols), rows(rows_)
    {
        for (int i = 0; i < n1; ++i)
            rows[i] = data.data() + std::size_t(i) * 2 * m;
    }
};

struct Tables {
    std::vector<int> ip;
    std::vector<double> w;
    Tables(int n1, int n2) : ip(fft2dIpSize(n1, n2), 0), w(fft2dTableSize(n1, n2), 0.0) {}
};

class Fft2dVsFftw : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(Fft2dVsFftw, MatchesFftw)
{
    const auto [n1, m, sign] = GetParam();
    Grid g(n1, m);
    std::mt19937 rng(n1 * 131 + m);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    for (double& v : g.data)
        v = dist(rng);

    std::vector<fftw_complex> in(std::size_t(n1) * m), out(std::size_t(n1) * m);
    for (std::size_t i = 0; i < in.size(); ++i) {
        in[i][0] = g.data[2 * i];
        in[i][1] = g.data[2 * i + 1];
    }
    fftw_plan plan =
        fftw_plan_dft_2d(n1, m, in.data(), out.data(), sign < 0 ? FFTW_FORWARD : FFTW_BACKWARD, FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);

    Tables t(n1, 2 * m);
    fft2d(n1, 2 * m, sign, g.rows.data(), t.ip.data(), t.w.data());

    const double tol = 1e-9 * std::sqrt(double(n1) * m) * std::log2(double(n1) * m + 2);
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_NEAR(g.data[2 * i], out[i][0], tol) << "element " << i;
        ASSERT_NEAR(g.data[2 * i + 1], out[i][1], tol) << "element " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Fft2dVsFftw,
                         ::testing::Values(std::make_tuple(1, 1, -1), std::make_tuple(1, 2, 1),
                                           std::make_tuple(2, 1, -1), std::make_tuple(4, 4, -1),
                                           std::make_tuple(4, 4, 1), std::make_tuple(8, 32, -1),
                                           std::make_tuple(32, 8, 1), std::make_tuple(64, 64, -1),
                                           std::make_tuple(128, 256, 1), std::make_tuple(256, 128, -1),
                                           std::make_tuple(512, 512, 1)));

TEST(Fft2d, RoundTripIsUnscaled)
{
    const int n1 = 64, m = 128;
    Grid g(n1, m);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> dist(-5.0, 5.0);
    for (double& v : g.data)
        v = dist(rng);
    const std::vector<double> orig = g.data;
    Tables t(n1, 2 * m);
    fft2d(n1, 2 * m, 1, g.rows.data(), t.ip.data(), t.w.data());
    fft2d(n1, 2 * m, -1, g.rows.data(), t.ip.data(), t.w.data());
    const double scale = 1.0 / (double(n1) * m);
    for (std::size_t i = 0; i < orig.size(); ++i)
        ASSERT_NEAR(g.data[i] * scale, orig[i], 1e-10);
    // Without the scale the data is n1 * n2/2 times the input.
    EXPECT_NEAR(g.data[0], orig[0] * n1 * m, 1e-6);
}

TEST(Fft2d, ImpulsesAndTableReuse)
{
    const int n1 = 16, m = 16;
    Tables t(n1, 2 * m);
    {
        Grid g(n1, m);
        g.rows[0][0] = 1.0;
        fft2d(n1, 2 * m, 1, g.rows.data(), t.ip.data(), t.w.data());
        for (int r = 0; r < n1; ++r)
            for (int k = 0; k < m; ++k) {
                ASSERT_NEAR(g.rows[r][2 * k], 1.0, 1e-12);
                ASSERT_NEAR(g.rows[r][2 * k + 1], 0.0, 1e-12);
            }
    }
    const int built = t.ip[0];
    EXPECT_GT(built, 0);
    {
        // Element 1 of row 0 with sign -1: e^(-2 pi i k2 / m) in every row; a
        // smaller transform reuses the table.
        Grid g(4, 8);
        g.rows[0][2] = 1.0;
        fft2d(4, 16, -1, g.rows.data(), t.ip.data(), t.w.data());
        EXPECT_EQ(t.ip[0], built);
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 8; ++k) {
                const std::complex<double> e = std::exp(std::complex<double>(0, -2.0 * M_PI * k / 8));
                ASSERT_NEAR(g.rows[r][2 * k], e.real(), 1e-12);
                ASSERT_NEAR(g.rows[r][2 * k + 1], e.imag(), 1e-12);
            }
    }
}

// A part of the result: a block of rows (the column pass first, then those
// rows) or a band of columns not starting on a 32-column block (rows first,
// the columns' blocks only) equals the whole transform there.
TEST(Fft2d, PartEqualsWholeWhereNeeded)
{
    struct Case {
        int n1, m, sign, r0, r1, c0, c1;
    };
    const Case cases[] = {{64, 128, -1, 10, 17, 0, 128},
                          {128, 64, 1, 0, 128, 37, 45},
                          {256, 256, -1, 0, 256, 0, 256},
                          {32, 32, 1, 31, 32, 5, 6},
                          {16, 64, -1, 3, 3, 0, 64}};
    for (const Case& c : cases) {
        Grid whole(c.n1, c.m), part(c.n1, c.m);
        std::mt19937 rng(c.n1 + c.c0);
        std::uniform_real_distribution<double> dist(-1.0, 1.0);
        for (double& v : whole.data)
            v = dist(rng);
        part.data = whole.data;
        Tables t(c.n1, 2 * c.m);
        fft2d(c.n1, 2 * c.m, c.sign, whole.rows.data(), t.ip.data(), t.w.data());
        fft2dPart(c.n1, 2 * c.m, c.sign, part.rows.data(), t.ip.data(), t.w.data(), c.r0, c.r1, c.c0, c.c1);
        const double tol = 1e-9 * std::sqrt(double(c.n1) * c.m);
        for (int r = c.r0; r < c.r1; ++r)
            for (int k = 2 * c.c0; k < 2 * c.c1; ++k)
                ASSERT_NEAR(part.rows[r][k], whole.rows[r][k], tol) << c.n1 << "x" << c.m << " at " << r << "," << k;
    }
}

// A padded block, whose rows past the used ones and (for real input)
// imaginary slots hold garbage that must not be read, equals fft2d of the
// values with zeros there: rows paired into one transform, an odd used count
// pairing the last row with a padding one, single rows and single columns.
TEST(Fft2d, PaddedAndRealInputEqualTheWholeTransform)
{
    struct Case {
        int n1, m, used;
        bool real;
        int sign;
    };
    const Case cases[] = {{8, 16, 5, true, 1},    {64, 32, 64, true, -1}, {32, 128, 20, false, 1},
                          {128, 64, 97, true, 1}, {1, 8, 1, true, -1},    {1, 8, 0, false, 1},
                          {2, 1, 2, true, 1},     {16, 2, 16, true, -1},  {4, 4, 0, true, 1}};
    for (const Case& c : cases) {
        Grid expected(c.n1, c.m), padded(c.n1, c.m);
        std::mt19937 rng(c.n1 * 3 + c.m + c.used);
        std::uniform_real_distribution<double> dist(-1.0, 1.0);
        for (int r = 0; r < c.n1; ++r)
            for (int k = 0; k < 2 * c.m; ++k) {
                const bool ignored = r >= c.used || (c.real && (k & 1));
                expected.rows[r][k] = ignored ? 0.0 : dist(rng);
                padded.rows[r][k] = ignored ? std::nan("") : expected.rows[r][k]; // never read
            }
        Tables t(c.n1, 2 * c.m);
        fft2d(c.n1, 2 * c.m, c.sign, expected.rows.data(), t.ip.data(), t.w.data());
        fft2dPadded(c.n1, 2 * c.m, c.sign, padded.rows.data(), t.ip.data(), t.w.data(), c.used, c.real);
        const double tol = 1e-9 * std::sqrt(double(c.n1) * c.m) * std::log2(double(c.n1) * c.m + 2);
        for (std::size_t i = 0; i < expected.data.size(); ++i)
            ASSERT_NEAR(padded.data[i], expected.data[i], tol)
                << c.n1 << " x " << c.m << " used " << c.used << " real " << c.real << " at " << i;
    }
}

// The product formed inside the first pass equals a separate product pass
// followed by the partial transform, bit for bit: with one spectrum and with
// two, with either pass first (a band of rows, or of columns within one
// column block or across two), on sides whose first stage is radix 2, and
// where one side is a single value.
TEST(Fft2d, ProductInsideTheFirstPassEqualsASeparateProduct)
{
    struct Case {
        int n1, m, r0, r1, c0, c1;
    };
    const Case cases[] = {{64, 128, 10, 17, 0, 128}, {128, 64, 0, 128, 37, 45}, {64, 256, 0, 64, 30, 70},
                          {32, 512, 0, 32, 0, 512},  {8, 1, 0, 8, 0, 1},        {1, 16, 0, 1, 3, 9}};
    for (const Case& c : cases)
        for (bool pair : {false, true}) {
            const std::size_t count = std::size_t(c.n1) * 2 * c.m;
            std::mt19937 rng(c.n1 * 7 + c.m + pair);
            std::uniform_real_distribution<double> dist(-2.0, 2.0);
            std::vector<double> image(count), a(count), b(count);
            for (std::vector<double>* v : {&image, &a, &b})
                for (double& x : *v)
                    x = dist(rng);
            Grid img(c.n1, c.m), separate(c.n1, c.m), fused(c.n1, c.m);
            img.data = image;
            for (std::size_t i = 0; i < count; i += 2) {
                const double ar = image[i], ai = image[i + 1];
                const double br = pair ? a[i] + b[i + 1] : a[i], bi = pair ? b[i] - a[i + 1] : -a[i + 1];
                separate.data[i] = ar * br - ai * bi;
                separate.data[i + 1] = ar * bi + ai * br;
            }
            Tables t(c.n1, 2 * c.m);
            fft2dPart(c.n1, 2 * c.m, -1, separate.rows.data(), t.ip.data(), t.w.data(), c.r0, c.r1, c.c0, c.c1);
            const FftProductSource source{img.rows.data(), a.data(), pair ? b.data() : nullptr};
            fft2dProductPart(c.n1, 2 * c.m, -1, source, fused.rows.data(), t.ip.data(), t.w.data(), c.r0, c.r1, c.c0,
                             c.c1);
            ASSERT_EQ(img.data, image) << "the image is left as it was";
            for (int r = c.r0; r < c.r1; ++r)
                ASSERT_EQ(0, std::memcmp(separate.rows[r] + 2 * c.c0, fused.rows[r] + 2 * c.c0,
                                         std::size_t(c.c1 - c.c0) * 2 * sizeof(double)))
                    << c.n1 << " x " << c.m << " pair " << pair << " row " << r;
        }
}

// Direct sums in long double: the FFT's error stays near the rounding of
// its log2(n) stages.
TEST(Fft2d, MatchesDirectDft)
{
    for (const auto& [n1, m, sign] : {std::tuple{8, 16, 1}, std::tuple{32, 32, -1}, std::tuple{16, 64, 1},
                                      std::tuple{64, 8, -1}, std::tuple{2, 128, 1}}) {
        Grid g(n1, m);
        std::mt19937 rng(n1 + 17 * m);
        std::uniform_real_distribution<double> dist(-1.0, 1.0);
        for (double& v : g.data)
            v = dist(rng);
        const std::vector<double> in = g.data;
        Tables t(n1, 2 * m);
        fft2d(n1, 2 * m, sign, g.rows.data(), t.ip.data(), t.w.data());
        const long double pi = 3.141592653589793238462643383279502884L;
        using C = std::complex<long double>;
        const auto roots = [&](int n) {
            std::vector<C> r(n);
            for (int t = 0; t < n; ++t)
                r[t] = std::polar(1.0L, sign * 2 * pi * t / n);
            return r;
        };
        const std::vector<C> w1 = roots(n1), w2 = roots(m);
        long double worst = 0;
        for (int k1 = 0; k1 < n1; ++k1)
            for (int k2 = 0; k2 < m; ++k2) {
                C sum = 0;
                for (int j1 = 0; j1 < n1; ++j1) {
                    C rowSum = 0;
                    for (int j2 = 0; j2 < m; ++j2) {
                        const std::size_t i = std::size_t(j1) * m + j2;
                        rowSum += C(in[2 * i], in[2 * i + 1]) * w2[j2 * k2 % m];
                    }
                    sum += rowSum * w1[j1 * k1 % n1];
                }
                const std::size_t o = std::size_t(k1) * m + k2;
                worst = std::max(worst, std::abs(sum - C(g.data[2 * o], g.data[2 * o + 1])));
            }
        // Inputs in [-1, 1]: an output's magnitude is about sqrt(n1 m).
        EXPECT_LT(double(worst), 4e-16 * std::sqrt(double(n1) * m) * std::log2(double(n1) * m) * 4)
            << n1 << " x " << m << " sign " << sign;
    }
}

// The AVX2 passes perform the SSE2 passes' operations lane for lane: equal
// bit for bit, on every row count and width (odd powers of two take the
// radix-2 first stage, narrow blocks fall back to SSE2) and on rows that
// start off any vector boundary.
TEST(Fft2d, Avx2EqualsSse2BitForBit)
{
    if (Veltrin::Simd::level() < 2)
        GTEST_SKIP() << "no AVX2 on this processor";
    for (int n1 : {1, 2, 4, 8, 32, 128, 512})
        for (int m : {1, 2, 4, 8, 16, 64, 256})
            for (int offset : {0, 1, 3})
                for (int sign : {-1, 1}) {
                    // Rows of odd length in doubles and a shifted start: no
                    // row is aligned the same way as the previous one.
                    const std::size_t stride = 2 * std::size_t(m) + 1;
                    std::vector<double> a(std::size_t(n1) * stride + 8), b;
                    std::mt19937 rng(n1 * 1000 + m * 10 + offset);
                    std::uniform_real_distribution<double> dist(-3.0, 3.0);
                    for (double& v : a)
                        v = dist(rng);
                    b = a;
                    std::vector<double*> ra(n1), rb(n1);
                    for (int r = 0; r < n1; ++r) {
                        ra[r] = a.data() + offset + r * stride;
                        rb[r] = b.data() + offset + r * stride;
                    }
                    Tables ta(n1, 2 * m), tb(n1, 2 * m);
                    fft2d(n1, 2 * m, sign, ra.data(), ta.ip.data(), ta.w.data());
                    {
                        Veltrin::Simd::ScopedLevelOverride sse2(1);
                        fft2d(n1, 2 * m, sign, rb.data(), tb.ip.data(), tb.w.data());
                    }
                    ASSERT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(double)))
                        << n1 << " x " << m << " offset " << offset << " sign " << sign;
                }
}

// Rows of an odd power of two from 16 values on take the short first
// radix-4 pass two groups at a time on AVX2: equal to SSE2 bit for bit on
// both sides' first stages, on padded blocks and on rows off any vector
// boundary.
TEST(Fft2d, Avx2PairedFirstPassEqualsSse2BitForBit)
{
    if (Veltrin::Simd::level() < 2)
        GTEST_SKIP() << "no AVX2 on this processor";
    struct Case {
        int n1, m, used;
    };
    const Case cases[] = {{1, 32, 1}, {8, 32, 8}, {32, 128, 32}, {128, 512, 77}, {512, 32, 300}, {2, 2048, 2}};
    for (const Case& c : cases)
        for (int offset : {0, 1, 2, 3})
            for (int sign : {-1, 1}) {
                const std::size_t stride = 2 * std::size_t(c.m) + 1;
                std::vector<double> a(std::size_t(c.n1) * stride + 8), b;
                std::mt19937 rng(c.n1 * 100 + c.m + offset);
                std::uniform_real_distribution<double> dist(-3.0, 3.0);
                for (double& v : a)
                    v = dist(rng);
                b = a;
                std::vector<double*> ra(c.n1), rb(c.n1);
                for (int r = 0; r < c.n1; ++r) {
                    ra[r] = a.data() + offset + r * stride;
                    rb[r] = b.data() + offset + r * stride;
                }
                Tables ta(c.n1, 2 * c.m), tb(c.n1, 2 * c.m);
                fft2dPadded(c.n1, 2 * c.m, sign, ra.data(), ta.ip.data(), ta.w.data(), c.used, false);
                {
                    Veltrin::Simd::ScopedLevelOverride sse2(1);
                    fft2dPadded(c.n1, 2 * c.m, sign, rb.data(), tb.ip.data(), tb.w.data(), c.used, false);
                }
                ASSERT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(double)))
                    << c.n1 << " x " << c.m << " used " << c.used << " offset " << offset << " sign " << sign;
            }
}

} // namespace
