#include "filters/radial/RadialBlurKernel.h"
#include "filters/radial/RadialPolar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

using namespace Veltrin::Filters;

namespace {

struct Img {
    int w, h, c;
    std::vector<float> px;
    Img(int w_, int h_, int c_) : w(w_), h(h_), c(c_), px(std::size_t(w_) * h_ * c_) {}
    float& at(int x, int y, int k) { return px[(std::size_t(y) * w + x) * c + k]; }
};

std::vector<float> run(const Img& im, const KernelRect& rect, double cx, double cy, bool zoom, float dark,
                       float light, bool tiled = false)
{
    std::vector<float> out(std::size_t(rect.area()) * im.c, -7.0f);
    EXPECT_TRUE(radialBlurRectBuffer(im.px.data(), std::ptrdiff_t(im.w) * im.c, im.c, {0, 0, im.w, im.h}, rect, cx,
                                     cy, zoom, dark, light, {im.c == 3, 1.0f}, out.data(),
                                     std::ptrdiff_t(rect.width()) * im.c, {}, tiled));
    return out;
}

} // namespace

TEST(RadialKernel, FarthestDistance)
{
    // Centre inside: plain distance to the farthest corner plus one.
    EXPECT_NEAR(FarthestDistance(KernelRect{0, 0, 10, 10}, 2.0, 3.0), std::hypot(8.0, 7.0) + 1.0, 1e-12);
    // Outside, within the x extent: the x component is truncated.
    EXPECT_NEAR(FarthestDistance(KernelRect{0, 0, 10, 10}, 2.5, -5.0), std::hypot(7.0, 15.0) + 1.0, 1e-12);
    EXPECT_NEAR(FarthestDistance(KernelRect{-990, 0, 10, 10}, 10.0, 10.0), std::hypot(1000.0, 10.0) + 1.0, 1e-9);
}

TEST(RadialKernel, UniformImageStaysUniform)
{
    Img im(60, 40, 3);
    for (std::size_t i = 0; i < im.px.size(); ++i)
        im.px[i] = (i % 3 == 0) ? 0.2f : (i % 3 == 1 ? 0.5f : 0.9f);
    for (bool zoom : {true, false})
        for (auto [cx, cy] : {std::pair{30.0, 20.0}, std::pair{-15.0, 10.0}, std::pair{70.0, 18.5}}) {
            const std::vector<float> out = run(im, {0, 0, 60, 40}, cx, cy, zoom, 60.0f, 20.0f);
            for (std::size_t i = 0; i < out.size(); ++i)
                ASSERT_NEAR(out[i], im.px[i], 1e-4) << zoom << " " << cx << " " << i;
        }
}

TEST(RadialKernel, ZeroAmountsGiveTheSourceBack)
{
    Img im(50, 50, 1);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            im.at(x, y, 0) = 0.01f * x + 0.005f * y; // smooth: bilinear round trip is exact
    for (bool zoom : {true, false}) {
        const std::vector<float> out = run(im, {0, 0, 50, 50}, 25.3, 24.6, zoom, 0.0f, 0.0f);
        for (int y = 2; y < 48; ++y)
            for (int x = 2; x < 48; ++x)
                ASSERT_NEAR(out[std::size_t(y) * 50 + x], im.at(x, y, 0), 1e-3) << zoom << " " << x << "," << y;
    }
}

// Spin around a centre inside the image: a pattern that is constant along
// circles stays itself, also across the ray pointing left (-pi meets +pi).
TEST(RadialKernel, SpinWrapsAtMinusPiWithoutSeam)
{
    Img im(80, 80, 1);
    const double cx = 40.0, cy = 40.0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            im.at(x, y, 0) = float(std::fmod(std::hypot(x - cx, y - cy), 10.0) / 10.0);
    const std::vector<float> whole = run(im, {0, 0, 80, 80}, cx, cy, false, 40.0f, 40.0f);
    for (int y = 36; y < 44; ++y)
        for (int x = 5; x < 30; ++x) {
            const double r = std::hypot(x - cx, y - cy);
            if (std::fabs(std::fmod(r, 10.0) - 5.0) > 3.5)
                continue; // away from the saw-tooth jumps
            ASSERT_NEAR(whole[std::size_t(y) * 80 + x], im.at(x, y, 0), 0.05) << x << "," << y;
        }
    // A rectangle straddling that ray on its own (wrap flag: its upper half
    // is found beyond 2 pi) keeps the pattern on both sides of the ray.
    const KernelRect part{4, 30, 20, 50};
    EXPECT_TRUE(radialSetup(part, cx, cy, false, 40.0f, 40.0f, {0, 0, 80, 80}).wrap);
    const std::vector<float> b = run(im, part, cx, cy, false, 40.0f, 40.0f);
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) {
            const double r = std::hypot(x - cx, y - cy);
            if (std::fabs(std::fmod(r, 10.0) - 5.0) > 3.5)
                continue;
            ASSERT_NEAR(b[std::size_t(y - part.top) * part.width() + (x - part.left)], im.at(x, y, 0), 0.05)
                << x << "," << y;
        }
}

TEST(RadialKernel, InMemoryAndClampedRulesAgreeInside)
{
    Img im(64, 48, 3);
    unsigned v = 3;
    for (float& p : im.px)
        p = float((v = v * 1103515245u + 12345u) >> 16 & 255) / 255.0f;
    for (bool zoom : {true, false}) {
        const std::vector<float> a = run(im, {0, 0, 64, 48}, 20.0, 30.0, zoom, 30.0f, 10.0f, false);
        const std::vector<float> b = run(im, {0, 0, 64, 48}, 20.0, 30.0, zoom, 30.0f, 10.0f, true);
        for (int y = 8; y < 40; ++y)
            for (int x = 8; x < 56; ++x)
                for (int k = 0; k < 3; ++k) {
                    const std::size_t i = (std::size_t(y) * 64 + x) * 3 + k;
                    ASSERT_NEAR(a[i], b[i], 1e-4) << zoom << " " << x << "," << y;
                }
    }
}

TEST(RadialKernel, HostileAmountsAndCentresStayInRange)
{
    Img im(30, 20, 1);
    for (float& p : im.px)
        p = 0.5f;
    for (float amount : {720.0f, 5000.0f, -3.0f, NAN}) {
        const std::vector<float> out = run(im, {0, 0, 30, 20}, 15.0, 10.0, false, amount, amount);
        for (float o : out)
            ASSERT_NEAR(o, 0.5f, 1e-4) << amount;
    }
    const std::vector<float> far = run(im, {0, 0, 30, 20}, 1e4, -1e4, true, 100.0f, 100.0f);
    for (float o : far)
        ASSERT_NEAR(o, 0.5f, 1e-4);
    // An absurdly distant centre is refused with the limit it passes, not tried.
    std::vector<float> out(600);
    try {
        radialBlurRectBuffer(im.px.data(), 30, 1, {0, 0, 30, 20}, {0, 0, 30, 20}, 1e12, -1e12, true, 100.0f, 100.0f,
                             {}, out.data(), 30, {});
        ADD_FAILURE() << "not refused";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), radialRaysTooLongText().toStdString());
        EXPECT_NE(radialRaysTooLongText().indexOf(QString::number(RadialSparseGrid::kMaxRadii)), -1);
    }
}

TEST(RadialKernel, ChannelsDoNotDependOnHowManyTravelTogether)
{
    // Three channels travel padded to four, four as one vector, five one at
    // a time: the channels they share must come out the same, bit for bit.
    const int w = 64, h = 48;
    Img five(w, h, 5);
    unsigned v = 7;
    for (float& p : five.px)
        p = float((v = v * 1103515245u + 12345u) >> 16 & 255);
    auto blur = [&](int c, bool zoom, bool tiled, double cx, double cy) {
        std::vector<float> px;
        for (int i = 0; i < w * h; ++i)
            px.insert(px.end(), &five.px[std::size_t(i) * 5], &five.px[std::size_t(i) * 5] + c);
        const KernelRect rect{5, 3, 60, 44};
        std::vector<float> out(std::size_t(rect.area()) * c);
        EXPECT_TRUE(radialBlurRectBuffer(px.data(), std::ptrdiff_t(w) * c, c, {0, 0, w, h}, rect, cx, cy, zoom, 40.0f,
                                         15.0f, {true, 1.0f / 255.0f}, out.data(), std::ptrdiff_t(rect.width()) * c,
                                         {}, tiled));
        return out;
    };
    for (auto [fewer, more] : {std::pair{3, 4}, std::pair{4, 5}})
        for (bool zoom : {true, false})
            for (bool tiled : {false, true})
                for (auto [cx, cy] : {std::pair{30.0, 20.0}, std::pair{-25.0, 60.0}}) {
                    const std::vector<float> a = blur(fewer, zoom, tiled, cx, cy),
                                             b = blur(more, zoom, tiled, cx, cy);
                    for (std::size_t i = 0; i < a.size() / std::size_t(fewer); ++i)
                        for (int k = 0; k < fewer; ++k)
                            ASSERT_EQ(a[i * std::size_t(fewer) + std::size_t(k)],
                                      b[i * std::size_t(more) + std::size_t(k)])
                                << fewer << " and " << more << " channels, zoom " << zoom << " tiled " << tiled
                                << " at " << i << " channel " << k;
                }
}

// The grid held only where the back mapping reads it gives the whole grid's
// values bit for bit: centres inside, outside, across the wrap and beyond
// the image, both rules, spin and zoom, one to five channels.
TEST(RadialKernel, SparseGridGivesTheWholeGridsValues)
{
    const int w = 70, h = 52;
    Img five(w, h, 5);
    unsigned v = 11;
    for (float& p : five.px)
        p = float((v = v * 1103515245u + 12345u) >> 16 & 255) / 255.0f;
    struct Case {
        KernelRect rect;
        double cx, cy;
    };
    const Case cases[] = {{{0, 0, w, h}, 35.2, 25.7},
                          {{3, 4, 66, 50}, -30.0, 70.0},
                          {{2, 10, 30, 45}, 50.0, 27.5},
                          {{0, 0, w, h}, 35.0, -400.0},
                          {{10, 0, 60, 1}, 35.0, 0.5}};
    for (int c : {1, 3, 4, 5})
        for (const Case& k : cases)
            for (bool zoom : {true, false})
                for (bool clamped : {false, true}) {
                    std::vector<float> px;
                    for (int i = 0; i < w * h; ++i)
                        px.insert(px.end(), &five.px[std::size_t(i) * 5], &five.px[std::size_t(i) * 5] + c);
                    auto blur = [&](RadialGridKind kind) {
                        std::vector<float> out(std::size_t(k.rect.area()) * c, -7.0f);
                        EXPECT_TRUE(radialBlurRectBuffer(px.data(), std::ptrdiff_t(w) * c, c, {0, 0, w, h}, k.rect,
                                                         k.cx, k.cy, zoom, 45.0f, 12.0f, {c >= 3, 1.0f}, out.data(),
                                                         std::ptrdiff_t(k.rect.width()) * c, {}, clamped, kind));
                        return out;
                    };
                    const std::vector<float> whole = blur(RadialGridKind::Whole),
                                             sparse = blur(RadialGridKind::Sparse);
                    ASSERT_EQ(std::memcmp(whole.data(), sparse.data(), whole.size() * sizeof(float)), 0)
                        << c << " channels at " << k.cx << "," << k.cy << " zoom " << zoom << " clamped " << clamped;
                }
}

// Around the middle of a long row or a long thin band the whole grid would
// hold every radius up to the far end at every angle of the circle (some
// thousand samples per pixel, growing with the long side alone); the sparse
// grid that Auto takes there holds a few per pixel.
TEST(RadialKernel, LongThinImagesHoldAFewSamplesPerPixel)
{
    for (auto [w, h] : {std::pair{20000, 1}, std::pair{60000, 1}, std::pair{65535, 300}})
        for (bool zoom : {true, false}) {
            const KernelRect all{0, 0, w, h};
            const RadialSetup s = radialSetup(all, w / 2.0, h / 2.0, zoom, 100.0f, 100.0f, all);
            ASSERT_TRUE(radialSparseWanted(s, 3));
            const RadialSparseGrid grid(s, 3);
            const double perPixel = double(grid.heldBlocks() * RadialSparseGrid::kBlock) / double(all.area());
            EXPECT_GT(double(s.nR()) * s.nA() / double(all.area()), 8.0) << w << " x " << h;
            EXPECT_LT(perPixel, h == 1 ? 20.0 : 1.0) << w << " x " << h << " zoom " << zoom;
        }
}
