/*
 * Compares the tiled strip blur with a slow, direct computation and with properties a blur must
 * have, such as preserved sum, variance and symmetry. Fake channels hold the samples and count how
 * they are written, which lets a test see whether uniform tiles took the short way. The later
 * tests cover in-place use, partial areas and the conversion from float back to integer samples,
 * where the row store must agree with the per-sample rule.
 */
#include "FakeChannel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Veltrin::Filters;
using MotionTest::FakeChannel;

namespace {

// Dense reference: n mixed-box passes along x then y with edge repeat.
std::vector<float> referenceBlur(const FakeChannel<float>& c, float sx, float sy)
{
    const FastBlurParams p(3, sx, sy);
    std::vector<float> img(c.px);
    // Filters the image along one axis, line by line. Each line is copied out, filtered as often
    // as the axis asks and written back, so working in img itself is harmless: lines of the same
    // direction do not read each other.
    auto pass = [&](const FastBlurAxis& a, bool alongX) {
        const int n = alongX ? c.w : c.h, lines = alongX ? c.h : c.w;
        std::vector<float> line(std::size_t(n) + 0), out(std::size_t(n) + 0);
        for (int l = 0; l < lines; ++l) {
            for (int i = 0; i < n; ++i)
                line[std::size_t(i)] = alongX ? img[std::size_t(l) * c.w + i] : img[std::size_t(i) * c.w + l];
            for (int rep = 0; rep < a.passes; ++rep) {
                for (int i = 0; i < n; ++i) {
                    double s = 0;
                    for (int k = -a.radius; k <= a.radius; ++k) {
                        // Clamping the index repeats the edge sample: at i = 0 with radius 2, taps
                        // -2 and -1 both read sample 0.
                        const float v = line[std::size_t(std::clamp(i + k, 0, n - 1))];
                        // Two boxes in one sum: w0 covers the taps inside the radius and w1 covers
                        // those plus the two outermost. For radius 2 the weights are w1, w0 + w1
                        // three times, then w1, which allows widths between whole box sizes.
                        s += (std::abs(k) < a.radius ? a.w0 + a.w1 : a.w1) * v;
                    }
                    out[std::size_t(i)] = float(s);
                }
                // After the swap line holds the newest result, so the next repetition reads it and
                // the write-back below is right for any number of passes, including none.
                line.swap(out);
            }
            for (int i = 0; i < n; ++i)
                (alongX ? img[std::size_t(l) * c.w + i] : img[std::size_t(i) * c.w + l]) = line[std::size_t(i)];
        }
    };
    pass(p.x, true);
    pass(p.y, false);
    return img;
}

FakeChannel<float> patchyImage(int w, int h, unsigned seed)
{
    // Large uniform areas (so tiles are skipped) with noisy patches.
    FakeChannel<float> c(w, h);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The step at half width gives the blur an edge between two flat areas. In the 333 x
            // 390 image it lies at x = 166, inside the first noisy patch's column range; in a 200
            // x 150 image the second patch does not occur, as y stays below 300.
            float v = x < w / 2 ? 0.25f : 0.75f;
            if ((x > 150 && x < 190 && y > 40 && y < 90) || (y > 300 && x < 30))
                v = d(rng);
            c.at(x, y) = v;
        }
    return c;
}

} // namespace

TEST(StripBlur, MatchesDenseReferenceWithUniformTilesSkipped)
{
    // The pairs cover a small blur with unequal axes, an axis with no blur at all, and a wide one.
    for (auto [sx, sy] : {std::pair{1.5f, 4.0f}, std::pair{9.0f, 0.0f}, std::pair{25.0f, 12.0f}}) {
        const FakeChannel<float> src = patchyImage(333, 390, 5);
        FakeChannel<float> dst(333, 390);
        gaussianBlurChannelT(src, dst, sx, sy, {0, 0, 333, 390}, {0, 0, 333, 390}, nullptr, false);
        const std::vector<float> ref = referenceBlur(src, sx, sy);
        double maxErr = 0;
        for (std::size_t i = 0; i < ref.size(); ++i)
            maxErr = std::max(maxErr, double(std::fabs(ref[i] - dst.px[i])));
        EXPECT_LT(maxErr, 2e-4) << sx << " " << sy;
    }
}

TEST(StripBlur, ImpulseVarianceIsSigmaSquaredOnEachAxis)
{
    FakeChannel<float> src(256, 256), dst(256, 256);
    // A single 1 in an empty image makes the output the blur kernel itself, so its moments can be
    // read off directly.
    src.at(128, 128) = 1.0f;
    const float sx = 3.0f, sy = 5.0f;
    gaussianBlurChannelT(src, dst, sx, sy, {0, 0, 256, 256}, {0, 0, 256, 256}, nullptr, false);
    double m = 0, vx = 0, vy = 0;
    // The window reaches 48 pixels to the left of and above the impulse, which is 16 sigma in x
    // and 9.6 in y. The sum close to 1 confirms that practically nothing falls outside it.
    for (int y = 80; y < 176; ++y)
        for (int x = 80; x < 176; ++x) {
            const double v = dst.at(x, y);
            m += v;
            vx += v * (x - 128) * (x - 128);
            vy += v * (y - 128) * (y - 128);
        }
    EXPECT_NEAR(m, 1.0, 1e-4);
    // Dividing by the sum turns the second moment into a variance: 9 within 0.18 for x, and 25
    // within 0.5 for y.
    EXPECT_NEAR(vx / m, sx * sx, 0.02 * sx * sx);
    EXPECT_NEAR(vy / m, sy * sy, 0.02 * sy * sy);
    EXPECT_NEAR(dst.at(128 - 4, 128), dst.at(128 + 4, 128), 1e-6);
    EXPECT_NEAR(dst.at(128, 128 - 7), dst.at(128, 128 + 7), 1e-6);
}

TEST(StripBlur, ConstantChannelStaysUniformThroughWholeTiles)
{
    FakeChannel<float> src(256, 192), dst(256, 192);
    std::fill(src.px.begin(), src.px.end(), 0.4f);
    gaussianBlurChannelT(src, dst, 6.0f, 6.0f, {0, 0, 256, 192}, {0, 0, 256, 192}, nullptr, false);
    for (float v : dst.px)
        ASSERT_NEAR(v, 0.4f, 1e-6);
    EXPECT_EQ(dst.setDataCalls, 0); // no sample computed or written one by one
    // One call per tile: 256 x 192 splits into 4 x 3 tiles of 64 x 64 with no partial ones.
    EXPECT_EQ(dst.setTileValueCalls, 12);
}

TEST(StripBlur, InPlaceEqualsCopyAndPartialAreaLeavesRestAlone)
{
    const FakeChannel<float> src = patchyImage(200, 150, 9);
    FakeChannel<float> copy(200, 150), inPlace = src;
    gaussianBlurChannelT(src, copy, 4.0f, 2.0f, {0, 0, 200, 150}, {0, 0, 200, 150}, nullptr, false);
    gaussianBlurChannelT(inPlace, inPlace, 4.0f, 2.0f, {0, 0, 200, 150}, {0, 0, 200, 150}, nullptr, false);
    // Exact equality: when source and destination are the same channel, samples must be read
    // before they are overwritten, or blurred values would feed back into the blur.
    EXPECT_EQ(copy.px, inPlace.px);

    FakeChannel<float> part = src;
    // The first rectangle is the area to write, the second the bounds that may be read. Pixels
    // around the area still feed the blur, so the inside must equal the full run exactly, with no
    // edge repeat at x = 70.
    gaussianBlurChannelT(src, part, 4.0f, 2.0f, {70, 30, 170, 100}, {0, 0, 200, 150}, nullptr, false);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool inside = x >= 70 && x < 170 && y >= 30 && y < 100;
            ASSERT_EQ(part.at(x, y), inside ? copy.at(x, y) : src.at(x, y)) << x << "," << y;
        }
}

TEST(StripBlur, TypedHalvesRoundAndClamp)
{
    // 8-bit source through a float intermediate: rounding happens once.
    FakeChannel<std::uint8_t> src(100, 70), dst(100, 70);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 100; ++x)
            src.at(x, y) = std::uint8_t((x * 7 + y * 3) % 256);
    const FastBlurParams params(3, 2.0f, 2.0f);
    const KernelRect bounds{0, 0, 100, 70};
    auto inter = makeIntermediate<StripChannelOps<FakeChannel<std::uint8_t>>>(bounds, params, bounds);
    // The buffers must cover what the blur reads, which is more than it writes, widened to whole
    // tiles; hence the two steps before they are created.
    const KernelRect tr = StripDetail::tileRectOf(GaussianDetail::readRectFor(bounds, params, bounds));
    FastBlurBuffers<std::uint8_t> buf(100, 70, tr.left, tr.top, tr.right, tr.bottom);
    // The casts give the null pointers a channel type, which a bare nullptr could not supply to
    // the template.
    blurChannelHalves<std::uint8_t, std::uint8_t>(src, dst, static_cast<const FakeChannel<std::uint8_t>*>(nullptr),
                                                  static_cast<const FakeChannel<float>*>(nullptr), inter, params, buf,
                                                  bounds, bounds, nullptr, true);
    FakeChannel<float> fsrc(100, 70);
    for (std::size_t i = 0; i < src.px.size(); ++i)
        fsrc.px[i] = float(src.px[i]);
    const std::vector<float> ref = referenceBlur(fsrc, 2.0f, 2.0f);
    for (std::size_t i = 0; i < ref.size(); ++i)
        ASSERT_NEAR(double(dst.px[i]), std::clamp(std::round(double(ref[i])), 0.0, 255.0), 1.0) << i;
    // Halves round up, and results outside the type's range are clamped to its ends, not wrapped.
    EXPECT_EQ(StripDetail::storeSample<std::uint8_t>(254.5f, false), 255);
    EXPECT_EQ(StripDetail::storeSample<std::uint8_t>(-0.4f, false), 0);
    EXPECT_EQ(StripDetail::storeSample<std::uint8_t>(300.2f, true), 255);

    // The vector row store agrees with the per-sample rule everywhere.
    std::vector<float> in;
    // Quarter steps up to 300 hit exact halves and cross the 8-bit limit; growth by 1% then
    // reaches past 65535 without millions of samples.
    for (float v = -3.0f; v < 70000.0f; v = v < 300.0f ? v + 0.25f : v * 1.01f)
        in.push_back(v);
    // Values where vector and scalar conversions tend to part ways: NaN, infinities, halves next
    // to the limits and a number too large for an integer.
    in.insert(in.end(), {NAN, -INFINITY, INFINITY, 254.5f, 255.49f, 65534.5f, -0.4f, 1e30f});
    std::vector<std::uint8_t> o8(in.size());
    std::vector<std::uint16_t> o16(in.size());
    StripDetail::storeRow<std::uint8_t>(in.data(), o8.data(), int(in.size()), true);
    StripDetail::storeRow<std::uint16_t>(in.data(), o16.data(), int(in.size()), false);
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_EQ(o8[i], StripDetail::storeSample<std::uint8_t>(in[i], true)) << in[i];
        ASSERT_EQ(o16[i], StripDetail::storeSample<std::uint16_t>(in[i], false)) << in[i];
    }
}
