// The Gaussian pyramid over planes.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneReduction.h"
#include "filters/neural/GaussianPyramid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;

namespace {

// One format object, built on first use and then shared by reference by all the tests here.
const PixelFormat& rgbFloat()
{
    static const PixelFormat f(kSetRGB, kTypeFloat);
    return f;
}

PixelPlane rampPlane(ISize size)
{
    PixelPlane p(rgbFloat(), size, {});
    // Samples are packed as RGB floats, 12 bytes per pixel with no padding, and the stride passed
    // below relies on that. Every value is a multiple of 1/64, which a float holds exactly.
    std::vector<float> v(std::size_t(size.width) * size.height * 3);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            for (int c = 0; c < 3; ++c)
                v[(std::size_t(y) * size.width + x) * 3 + c] = float((x * 3 + y * 5 + c * 17) % 64) / 64.0f;
    tSetData(p, p.rect(), v.data(), unsigned(size.width) * 12u, rgbFloat());
    return p;
}

// Reads the whole plane into packed RGB floats, so that two planes can be compared as plain
// vectors.
std::vector<float> rgbOf(const PixelPlane& p)
{
    std::vector<float> v(std::size_t(p.width()) * p.height() * 3);
    tGetData(p, p.rect(), v.data(), unsigned(p.width()) * 12u, rgbFloat());
    return v;
}

} // namespace

TEST(GaussianPyramid, SigmaZeroIsPlainHalving)
{
    const PixelPlane base = rampPlane({64, 32});
    const auto before = rgbOf(base);
    std::vector<PixelPlane> levels;
    // The level count includes the base: 3 levels are the base and two halvings.
    buildGaussianPyramid(levels, base, {64, 32}, 3, 0.0f, rgbFloat());
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1].size(), (ISize{32, 16}));
    EXPECT_EQ(levels[2].size(), (ISize{16, 8}));
    EXPECT_EQ(rgbOf(levels[0]), before); // base shared, never blurred
    EXPECT_EQ(rgbOf(base), before);
    const auto l0 = rgbOf(levels[0]), l1 = rgbOf(levels[1]);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int xx, int yy) { return l0[(std::size_t(yy) * 64 + xx) * 3 + c]; };
                // The mean of the 2 x 2 block below the pixel. For the first red pixel that is (0
                // + 3 + 5 + 8) / 64 / 4 = 0.0625.
                const float mean =
                    (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) / 4;
                ASSERT_NEAR(l1[(std::size_t(y) * 32 + x) * 3 + c], mean, 1e-6);
            }
}

TEST(GaussianPyramid, BlurredLevelsAndEdgeCases)
{
    const PixelPlane base = rampPlane({32, 32});
    std::vector<PixelPlane> levels;
    buildGaussianPyramid(levels, base, {30, 30}, 1, 1.0f, rgbFloat());
    ASSERT_EQ(levels.size(), 1u);
    // The vector still holds the level from the call before, so this also checks that old content
    // is dropped.
    buildGaussianPyramid(levels, base, {30, 30}, 0, 1.0f, rgbFloat());
    EXPECT_TRUE(levels.empty());
    // Deep pyramids run down to 1 x 1 levels without trouble.
    buildGaussianPyramid(levels, base, {30, 30}, 8, 6.0f / 9, rgbFloat());
    ASSERT_EQ(levels.size(), 8u);
    // The side runs 32, 16, 8, 4, 2, 1 and then stays at 1, because halving rounds up: (1 + 1) / 2
    // = 1.
    EXPECT_EQ(levels[5].size(), (ISize{1, 1}));
    EXPECT_EQ(levels[7].size(), (ISize{1, 1}));
    // A blurred level differs from the plain halving but keeps the mean.
    std::vector<PixelPlane> plain;
    buildGaussianPyramid(plain, base, {32, 32}, 2, 0.0f, rgbFloat());
    std::vector<PixelPlane> blurred;
    buildGaussianPyramid(blurred, base, {32, 32}, 2, 1.5f, rgbFloat());
    const auto a = rgbOf(plain[1]), b = rgbOf(blurred[1]);
    EXPECT_NE(a, b);
    double sa = 0, sb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sa += a[i];
        sb += b[i];
    }
    // The means agree only roughly: near the edges the remaining taps are reweighted, so edge
    // pixels count a little differently than in the plain halving.
    EXPECT_NEAR(sa / a.size(), sb / b.size(), 0.02);
}

TEST(GaussianPyramid, PlaneConvolutionClonesSharedChannels)
{
    PixelPlane p = rampPlane({40, 20});
    const PixelPlane shared = p;
    const auto before = rgbOf(shared);
    std::vector<float> k;
    gaussianKernel1D(k, 255, 2.0f);
    // p is source and destination at once and shares its channels with the copy. The blur must
    // write to channels of its own for p, or the copy would change with it.
    convolvePlaneSeparable(p, p, k, p.rect(), kSetRGB, p.rect());
    EXPECT_EQ(rgbOf(shared), before);
    EXPECT_NE(rgbOf(p), before);
}

// The levels equal a whole-plane blur followed by the plain halving, bit for
// bit: over several bands of rows, odd sides, a blurred region smaller than
// the plane, and whole tiles the blur leaves alone, uniform ones among them.
TEST(GaussianPyramid, LevelsEqualBlurThenHalving)
{
    // plane is the size of the stored pixels, and image the part of it that holds the picture.
    // Only the image part is blurred, but the whole plane is halved.
    struct Case {
        ISize plane, image;
        int levels;
        float sigma;
        bool flatMargin; // the plane's right and bottom tiles outside the image hold one value
    };
    const Case cases[] = {
        {{300, 390}, {300, 390}, 3, 6.0f / 9, false},
        {{131, 133}, {120, 101}, 4, 1.5f, false},
        {{256, 330}, {100, 90}, 3, 2.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plane.width << " x " << c.plane.height);
        PixelPlane base = rampPlane(c.plane);
        if (c.flatMargin) {
            const float v = 0.3f;
            // The fill begins at column 128, beyond the 100 columns of the image, so the blur
            // never writes to the filled pixels.
            for (ChannelId id : {kChRed, kChGreen, kChBlue})
                base.writableChannel(id)->fill(IRect{128, 0, c.plane.width, c.plane.height}, &v);
        }
        std::vector<PixelPlane> levels;
        buildGaussianPyramid(levels, base, c.image, c.levels, c.sigma, rgbFloat());
        ASSERT_EQ(levels.size(), std::size_t(c.levels));
        // The same levels from the base's rows, with no plane of the base.
        std::vector<PixelPlane> fromRows;
        // This overload asks a callback for the base's pixels. For a rectangle r it fills one
        // buffer per channel, packed at r.width() floats per row.
        buildGaussianPyramid(
            fromRows,
            [&base](const IRect& r, float* const channels[3]) {
                const ChannelId ids[3] = {kChRed, kChGreen, kChBlue};
                for (int k = 0; k < 3; ++k)
                    getData(*base.channel(ids[k]), r, channels[k], unsigned(r.width()) * 4u);
            },
            c.plane, c.image, c.levels, c.sigma);
        ASSERT_EQ(fromRows.size(), std::size_t(c.levels));
        // Level 0 stays an empty plane, since the caller already has the base, so the comparison
        // starts at level 1.
        EXPECT_TRUE(fromRows[0].size().isEmpty());
        for (int i = 1; i < c.levels; ++i) {
            const auto want = rgbOf(levels[std::size_t(i)]), got = rgbOf(fromRows[std::size_t(i)]);
            ASSERT_EQ(got.size(), want.size()) << "level " << i;
            // Comparing bytes is stricter than comparing floats: it would even tell 0.0 from -0.0.
            EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(float)), 0)
                << "from rows, level " << i;
        }

        std::vector<float> k;
        gaussianKernel1D(k, 255, c.sigma);
        // The reference is built step by step from a copy of the base. It is blurred in place,
        // which leaves base alone because shared channels are cloned on writing.
        PixelPlane current = base;
        ISize image = c.image;
        for (int i = 1; i < c.levels; ++i) {
            PixelPlane next(rgbFloat(), {(current.width() + 1) / 2, (current.height() + 1) / 2}, {});
            // The blur leaves out the last column and row of the image: 120 x 101 is blurred over
            // 119 x 100. The lower limit of 1 keeps the rectangle from becoming empty when a side
            // is down to 1. Taps may still read the whole plane, as the last argument of the
            // convolution is its full rectangle.
            const IRect blurRect(0, 0, std::max(1, image.width - 1), std::max(1, image.height - 1));
            convolvePlaneSeparable(current, current, k, blurRect, 0x7FFFFFFFu, current.rect());
            ASSERT_TRUE(mergePlaneWithAlpha(next, next.rect(), current, current.rect(), false));
            const auto want = rgbOf(next), got = rgbOf(levels[std::size_t(i)]);
            ASSERT_EQ(got.size(), want.size()) << "level " << i;
            EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(float)), 0) << "level " << i;
            // The halved plane is the input of the next level, so each level is blurred again
            // before it is halved. The image size has to shrink with it and also rounds up: 101
            // becomes 51, then 26.
            current = next;
            image = {(image.width + 1) / 2, (image.height + 1) / 2};
        }
    }
}
