// The Gaussian kernel and the separable convolution with clipped taps.
#include "datastorage/DataChannel.h"
#include "filters/neural/GaussianPyramidChannel.h"
#include "filters/neural/GaussianPyramidKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

using namespace Veltrin::Filters;

TEST(GaussianKernel, TapCountsAndNormalisation)
{
    struct Case {
        float sigma;
        int maxTaps;
        int taps;
    };
    // Within the limits, the counts fit 2 * ceil(4 * sigma) + 1: sigma 1 gives 9, and 30 / 9 gives
    // 2 * 14 + 1 = 29. Zero, negative and NaN sigmas fall back to 3 taps, and huge ones stop at
    // maxTaps. An even limit goes up to the next odd count, so a limit of 8 gives 9 taps.
    const Case cases[] = {{0.0f, 255, 3},    {6.0f / 9, 255, 7}, {30.0f / 9, 255, 29},
                          {1.0f, 255, 9},    {100.0f, 255, 255}, {5.0f, 8, 9},
                          {1e30f, 255, 255}, {-1.0f, 255, 3},    {NAN, 255, 3}};
    for (const auto& c : cases) {
        std::vector<float> k;
        gaussianKernel1D(k, c.maxTaps, c.sigma);
        ASSERT_EQ(int(k.size()), c.taps) << c.sigma;
        EXPECT_NEAR(std::accumulate(k.begin(), k.end(), 0.0), 1.0, 1e-5);
        // Mirrored taps must be exactly equal, not just close.
        for (std::size_t i = 0; i < k.size(); ++i)
            EXPECT_EQ(k[i], k[k.size() - 1 - i]);
    }
    std::vector<float> k;
    gaussianKernel1D(k, 255, 0.0f);
    // With sigma 0 all the weight is on the middle tap, so such a blur leaves the pixels as they
    // are.
    EXPECT_EQ(k, (std::vector<float>{0.0f, 1.0f, 0.0f}));
}

namespace {

// The seed fixes the pixels, so a failure can be repeated.
std::vector<float> randomImage(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(0, 1);
    std::vector<float> image(std::size_t(w) * h);
    for (auto& v : image)
        v = d(rng);
    return image;
}

// The blur of one output, in doubles, straight from its definition.
double bruteForce(const std::vector<float>& src, int w, const std::vector<float>& k, const ConvolveRect& rect,
                  const ConvolveRect& bounds, int x, int y)
{
    // Z is the index of the middle tap and also the kernel's reach to either side. For an odd
    // count g is Z + 1: 7 taps give Z = 3 and g = 4.
    const int Z = int(k.size()) / 2, g = (int(k.size()) + 1) / 2;
    // The region that may be read is the written rectangle grown by g and cut to bounds. As g
    // exceeds Z, growing alone never drops a tap for a pixel inside rect; only bounds can.
    const int rl = std::max(rect.left - g, bounds.left), rr = std::min(rect.right + g, bounds.right);
    const int rt = std::max(rect.top - g, bounds.top), rb = std::min(rect.bottom + g, bounds.bottom);
    double acc = 0, ws = 0;
    for (int yy = std::max(rt, y - Z); yy <= std::min(rb - 1, y + Z); ++yy) {
        double rowAcc = 0, rowW = 0;
        for (int xx = std::max(rl, x - Z); xx <= std::min(rr - 1, x + Z); ++xx) {
            // xx == x lands on the middle tap, k[Z].
            rowAcc += src[yy * w + xx] * k[Z + xx - x];
            rowW += k[Z + xx - x];
        }
        // Each row is divided by the weight of the taps it really used before it enters the
        // vertical sum, and the final division by ws does the same for the rows. Dropped taps
        // therefore don't darken pixels near the bounds.
        acc += rowAcc / rowW * k[Z + yy - y];
        ws += k[Z + yy - y];
    }
    return acc / ws;
}

} // namespace

TEST(GaussianKernel, ConvolutionAgainstBruteForce)
{
    const int w = 37, h = 29;
    const std::vector<float> src = randomImage(w, h, 4);
    std::vector<float> k;
    gaussianKernel1D(k, 255, 0.7f);
    const ConvolveRect rect{5, 3, 30, 20}, bounds{2, 0, 34, 29};
    // The source lies in 0..1, so a blur can't yield -1, and any pixel that still holds it was not
    // written.
    std::vector<float> dst(src.size(), -1.0f);
    convolveSeparableBuffer(src.data(), dst.data(), w, h, k, rect, bounds);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float got = dst[y * w + x];
            if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom) {
                ASSERT_EQ(got, -1.0f);
                continue;
            }
            ASSERT_NEAR(got, bruteForce(src, w, k, rect, bounds, x, y), 1e-5) << x << "," << y;
        }
}

TEST(GaussianKernel, ConstantStaysConstantInPlace)
{
    const int w = 20, h = 9;
    std::vector<float> img(std::size_t(w) * h, 0.375f), k;
    gaussianKernel1D(k, 255, 2.0f);
    // Source and destination are the same buffer. Border pixels lose some of their taps, so they
    // keep 0.375 only because the sum is divided by the weights that remain.
    convolveSeparableBuffer(img.data(), img.data(), w, h, k, {0, 0, w, h}, {0, 0, w, h});
    for (float v : img)
        EXPECT_NEAR(v, 0.375f, 1e-6);
}

// Tall images are blurred in bands of rows on several threads; in place, a
// band overwrites rows its neighbours still read. Every band edge must give
// the bits of a blur into a separate buffer, whatever the kernel's reach.
TEST(GaussianKernel, InPlaceOverManyBandsMatchesSeparateOutput)
{
    const int w = 53, h = 700;
    const std::vector<float> src = randomImage(w, h, 11);
    struct Case {
        float sigma;
        ConvolveRect rect, bounds;
    };
    // The cases mix full and inset rectangles, bounds tighter than the image, and ever wider
    // kernels, so that a row depends on neighbours further and further away.
    const Case cases[] = {{0.7f, {0, 0, w, h}, {0, 0, w, h}},
                          {2.0f, {3, 5, 50, 690}, {0, 2, w, 695}},
                          {12.0f, {0, 70, w, 600}, {0, 0, w, h}},
                          {30.0f, {1, 0, 52, h}, {0, 0, w, h}}};
    for (const Case& c : cases) {
        std::vector<float> k;
        gaussianKernel1D(k, 255, c.sigma);
        // The in-place buffer starts as the source, so pixels outside rect must still hold source
        // values afterwards, while the separate buffer holds -1 there.
        std::vector<float> separate(src.size(), -1.0f), inPlace = src;
        convolveSeparableBuffer(src.data(), separate.data(), w, h, k, c.rect, c.bounds);
        convolveSeparableBuffer(inPlace.data(), inPlace.data(), w, h, k, c.rect, c.bounds);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = std::size_t(y) * w + x;
                const bool written = x >= c.rect.left && x < c.rect.right && y >= c.rect.top && y < c.rect.bottom;
                ASSERT_EQ(inPlace[i], written ? separate[i] : src[i]) << c.sigma << ": " << x << ", " << y;
                // Equality of the two runs would not show an error common to both, so some rows
                // are also checked against the definition. To save time these are every 16th row
                // and the rows around each multiple of 64, such as 62, 63, 64 and 65.
                if (written && (y % 16 == 0 || y % 64 < 2 || y % 64 > 61)) {
                    ASSERT_NEAR(separate[i], bruteForce(src, w, k, c.rect, c.bounds, x, y), 1e-5)
                        << c.sigma << ": " << x << ", " << y;
                }
            }
    }
}

TEST(GaussianKernel, ChannelBlurMatchesBufferAndRoundsIntegers)
{
    using namespace Veltrin;
    using namespace Veltrin::DataStorage;
    const int w = 150, h = 90;
    std::vector<float> img(std::size_t(w) * h);
    // Every value is a whole number of 255ths, so the 8-bit source made further down holds the
    // same picture without rounding loss.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img[std::size_t(y) * w + x] = float((x * 31 + y * 17) % 256) / 255.0f;
    std::vector<float> k;
    gaussianKernel1D(k, 255, 1.3f);
    // Bounds stop one short of the 150 x 90 channel, so its last column and row must not influence
    // the result.
    const IRect rect(10, 4, 140, 80), bounds(0, 0, 149, 89);
    // Starts as a copy of the source because the float comparison covers the whole channel,
    // including the pixels outside rect.
    std::vector<float> expect = img;
    convolveSeparableBuffer(img.data(), expect.data(), w, h, k, {10, 4, 140, 80}, {0, 0, 149, 89});

    DataChannel f(ISize{w, h}, kTypeFloat);
    // The last argument is the row stride in bytes: 150 floats of 4 bytes make 600.
    setData(f, f.rect(), img.data(), unsigned(w) * 4u);
    const DataChannel shared = f; // must keep its pixels
    // Source and destination are one channel, which shares its pixels with the copy above. The
    // write must detach f first, or the copy would change too.
    convolveChannelSeparable(f, f, k, rect, bounds);
    std::vector<float> got(img.size()), kept(img.size());
    getData(f, f.rect(), got.data(), unsigned(w) * 4u);
    getData(shared, shared.rect(), kept.data(), unsigned(w) * 4u);
    EXPECT_EQ(got, expect);
    EXPECT_EQ(kept, img);

    DataChannel u8(f, kTypeU8);
    std::vector<std::uint8_t> b(img.size());
    DataChannel src8(ISize{w, h}, kTypeU8);
    std::vector<std::uint8_t> in8(img.size());
    for (std::size_t i = 0; i < in8.size(); ++i)
        in8[i] = std::uint8_t(std::lround(img[i] * 255.0f));
    setData(src8, src8.rect(), in8.data(), unsigned(w));
    convolveChannelSeparable(u8, src8, k, rect, bounds);
    getData(u8, u8.rect(), b.data(), unsigned(w));
    // Only rect is compared, since the blur writes nothing outside it. Rounding to the nearest
    // integer is off by at most 0.5, and the extra 0.01 allows for float error.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            ASSERT_NEAR(b[std::size_t(y) * w + x], expect[std::size_t(y) * w + x] * 255.0f, 0.51f);
}
