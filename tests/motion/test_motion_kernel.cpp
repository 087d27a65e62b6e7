/*
 * Tests the motion blur kernel on plain arrays, without planes or channels. Integer helpers for
 * angle, length and radius are checked against fixed values. Small images then go through the
 * local blur() and are compared with sums worked out in the test, at angles where the rotated
 * samples fall in known places. The premultiplied blur is checked against itself: the same
 * channels are run as a set of four and a set of five, which take different passes and must agree
 * exactly.
 */
#include "filters/motion/MotionBlurKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace Veltrin::Filters;

namespace {

struct Image {
    int w, h;
    std::vector<float> px;
    // The pixels start at 0, which the tests with a single bright line or column rely on.
    Image(int w_, int h_) : w(w_), h(h_), px(std::size_t(w_) * h_) {}
    // Coordinates outside the image read the nearest border pixel, the same border rule the kernel
    // follows, so expected sums can run past the edges.
    float at(int x, int y) const { return px[std::size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)]; }
    // A view into px without a copy, so the Image has to outlive it.
    FloatArea area() const { return {px.data(), w, {0, 0, w, h}}; }
};

Image randomImage(int w, int h, unsigned seed)
{
    Image im(w, h);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> d(0, 255);
    for (float& v : im.px)
        v = float(d(rng));
    return im;
}

std::vector<float> blur(const Image& im, const KernelRect& rect, float angle, float length)
{
    // The images here have no negative samples, so a pixel the kernel failed to write would keep
    // -1 and stand out. Rows are packed at the rectangle's width, and index 0 is the rectangle's
    // top left pixel, not the image's.
    std::vector<float> out(std::size_t(rect.area()), -1.0f);
    EXPECT_TRUE(motionBlurRectCore(im.area(), rect, angle, length, out.data(), rect.width(), {}));
    return out;
}

} // namespace

TEST(MotionKernel, AngleFolding)
{
    const std::pair<int, int> cases[] = {{0, 0},     {180, 180},  {360, 180},
                                         {-45, 135}, {200, 20},   {-180, 0},
                                         {181, 1},   {-181, 179}, {INT32_MAX, foldMotionAngle(INT32_MAX)}};
    for (auto [in, out] : cases) {
        EXPECT_EQ(foldMotionAngle(in), out) << in;
        EXPECT_GE(foldMotionAngle(in), 0);
        EXPECT_LE(foldMotionAngle(in), 180);
    }
    // INT32_MIN has no positive counterpart in 32 bits, so a fold that simply negated it would
    // overflow. Only the sign of the result is checked.
    EXPECT_EQ(foldMotionAngle(INT32_MIN) >= 0, true);
}

TEST(MotionKernel, LengthAndRadius)
{
    EXPECT_EQ(motionBoxRadius(motionLength(100, 0)), 50);
    // The radius is half the length with the fraction dropped: 5 gives 2 and 1 gives 0. Each
    // preview level halves the length first, so 100 at level 2 is 25 and its radius 12.
    EXPECT_EQ(motionBoxRadius(motionLength(5, 0)), 2);
    EXPECT_EQ(motionBoxRadius(motionLength(4, 0)), 2);
    EXPECT_EQ(motionBoxRadius(motionLength(1, 0)), 0);
    EXPECT_FLOAT_EQ(motionLength(100, 2), 25.0f);
    EXPECT_EQ(motionBoxRadius(motionLength(100, 2)), 12);
}

// Angle 0 with an even distance keeps every sample on the pixel grid: the
// result is exactly the (2r + 1)-tap horizontal box with the border repeated.
TEST(MotionKernel, ZeroDegreesEvenDistanceIsExactBox)
{
    const Image im = randomImage(37, 9, 1);
    for (int distance : {2, 8, 40}) {
        const int r = distance / 2;
        for (const KernelRect rect : {KernelRect{0, 0, 37, 9}, KernelRect{5, 2, 20, 7}, KernelRect{3, 1, 16, 8}}) {
            const std::vector<float> out = blur(im, rect, 0.0f, float(distance));
            for (int y = rect.top; y < rect.bottom; ++y)
                for (int x = rect.left; x < rect.right; ++x) {
                    double s = 0;
                    for (int k = -r; k <= r; ++k)
                        s += im.at(x + k, y);
                    // Positions are relative to the rectangle: for {5, 2, 20, 7}, which is 15
                    // wide, pixel (6, 3) is element 1 * 15 + 1 = 16.
                    const float got = out[std::size_t(y - rect.top) * rect.width() + (x - rect.left)];
                    ASSERT_NEAR(got, s / (2 * r + 1), 1e-3) << distance << " " << x << "," << y;
                }
        }
    }
}

// An odd distance puts the samples half a pixel off the grid in both
// resamplings: a [1/4, 1/2, 1/4] average of horizontal neighbours is added.
TEST(MotionKernel, OddDistanceAddsQuarterHalfQuarterEnds)
{
    const Image im = randomImage(31, 6, 2);
    for (int distance : {1, 5, 11}) {
        // Integer division drops the half: distance 1 gives r = 0, and what remains is the
        // quarter, half, quarter average alone.
        const int r = distance / 2;
        const KernelRect rect{0, 0, 31, 6};
        const std::vector<float> out = blur(im, rect, 0.0f, float(distance));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 31; ++x) {
                double s = 0;
                for (int k = -r; k <= r; ++k)
                    s += 0.25 * im.at(x + k - 1, y) + 0.5 * im.at(x + k, y) + 0.25 * im.at(x + k + 1, y);
                ASSERT_NEAR(out[std::size_t(y) * 31 + x], s / (2 * r + 1), 1e-3) << distance << " " << x;
            }
    }
}

TEST(MotionKernel, UniformStaysUniformAtAnyAngleAndBrightBorderSmears)
{
    Image im(40, 30);
    std::fill(im.px.begin(), im.px.end(), 0.75f);
    for (float angle : {0.0f, 13.0f, 45.0f, 90.0f, 135.0f, 180.0f}) {
        const std::vector<float> out = blur(im, {0, 0, 40, 30}, angle, 17.0f);
        for (float v : out)
            ASSERT_NEAR(v, 0.75f, 1e-5) << angle;
    }
    // A bright right column is smeared inwards, not mixed with black beyond it.
    Image edge(20, 4);
    for (int y = 0; y < 4; ++y)
        edge.px[std::size_t(y) * 20 + 19] = 1.0f;
    const std::vector<float> out = blur(edge, {0, 0, 20, 4}, 0.0f, 6.0f);
    // Distance 6 gives radius 3, so column 19 averages columns 16 to 22. Columns 20 to 22 repeat
    // the bright column 19, making four of seven bright; black beyond the edge would give 1/7.
    EXPECT_NEAR(out[19], 4.0f / 7.0f, 1e-5);
}

TEST(MotionKernel, NinetyDegreesBlursVertically)
{
    Image im(9, 40);
    for (int x = 0; x < 9; ++x)
        im.px[std::size_t(20) * 9 + x] = 1.0f; // a horizontal line
    const std::vector<float> out = blur(im, {0, 0, 9, 40}, 90.0f, 10.0f);
    // Radius 5 spreads the line at row 20 over rows 15 to 25, each getting 1/11. Row 25 is the
    // last one reached, and row 30 lies well outside.
    EXPECT_NEAR(out[std::size_t(20) * 9 + 4], 1.0f / 11.0f, 2e-3);
    EXPECT_NEAR(out[std::size_t(25) * 9 + 4], 1.0f / 11.0f, 2e-3);
    EXPECT_NEAR(out[std::size_t(30) * 9 + 4], 0.0f, 2e-3);
}

TEST(MotionKernel, CancelStopsEarly)
{
    const Image im = randomImage(64, 64, 3);
    std::vector<float> out(64 * 64, -1.0f);
    KernelProgress p;
    // Reports cancellation from the first time the kernel asks, so the call has to return false.
    p.cancelled = [] { return true; };
    EXPECT_FALSE(motionBlurRectCore(im.area(), {0, 0, 64, 64}, 30.0f, 9.0f, out.data(), 64, p));
}

namespace {

// Colours and alpha of one sample type, random with transparent patches.
template <class T>
std::vector<std::vector<T>> randomPremultipliedSet(int w, int h, float top, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(0.0f, top);
    std::vector<std::vector<T>> set(4, std::vector<T>(std::size_t(w) * h));
    for (std::size_t i = 0; i < set[0].size(); ++i) {
        for (int k = 0; k < 4; ++k)
            set[std::size_t(k)][i] = T(d(rng));
        // Clears alpha on seven pixels out of every 35 but leaves the colours in place, so they
        // must be weighted away. As a row has 40 pixels in the test below, the patches shift by
        // five columns from row to row.
        if ((i / 7) % 5 == 0)
            set[3][i] = T(0);
    }
    return set;
}

// The premultiplied blur of the channels listed (indices into set), results
// per channel.
template <class T>
std::vector<std::vector<T>> blurPremultiplied(const std::vector<std::vector<T>>& set, const std::vector<int>& order,
                                              SampleType type, int w, int h, const KernelRect& rect, float angle,
                                              float length)
{
    const int n = int(order.size());
    std::vector<SampleArea> src;
    std::vector<SampleTarget> out;
    // All result vectors get their full size before their data pointers go into out; resizing them
    // later would leave those pointers dangling.
    std::vector<std::vector<T>> result(std::size_t(n), std::vector<T>(std::size_t(rect.area())));
    for (int k = 0; k < n; ++k) {
        // An index may occur more than once in order: the sources then share one array, while each
        // entry still has its own result. Both callers list alpha, index 3, last.
        src.push_back({set[std::size_t(order[std::size_t(k)])].data(), type, w, {0, 0, w, h}});
        out.push_back({result[std::size_t(k)].data(), type, rect.width()});
    }
    EXPECT_TRUE(motionBlurPremultipliedSamples(src.data(), n, rect, angle, length, out.data(), {}));
    return result;
}

template <class T>
void expectVectorPassMatchesGeneric(SampleType type, float top)
{
    const int w = 40, h = 30;
    const auto set = randomPremultipliedSet<T>(w, h, top, 11);
    const KernelRect rect{3, 2, 37, 28};
    for (float angle : {0.0f, 30.0f, 90.0f, 137.0f})
        for (float length : {0.0f, 7.0f, 12.0f}) {
            // Three colours and alpha take the vector pass; a fourth colour
            // the general one.
            const auto four = blurPremultiplied(set, {0, 1, 2, 3}, type, w, h, rect, angle, length);
            const auto five = blurPremultiplied(set, {0, 1, 2, 0, 3}, type, w, h, rect, angle, length);
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(four[std::size_t(k)], five[std::size_t(k == 3 ? 4 : k)])
                    << "channel " << k << " angle " << angle << " length " << length;
        }
}

} // namespace

TEST(MotionKernel, PremultipliedVectorPassMatchesTheGeneralPass)
{
    expectVectorPassMatchesGeneric<std::uint8_t>(SampleType::U8, 255.0f);
    expectVectorPassMatchesGeneric<std::uint16_t>(SampleType::U16, 65535.0f);
    expectVectorPassMatchesGeneric<float>(SampleType::F32, 1.0f);
}
