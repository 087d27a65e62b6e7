// Per-pixel strength of Iris Blur and Tilt Shift, and their FFT level counts.
#include "filters/lens/IrisHelper.h"
#include "filters/lens/LensPowHalf.h"
#include "filters/lens/TiltShiftHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

using namespace Veltrin::Filters;

namespace {

TEST(IrisStrength, DefaultMarkupTable)
{
    const IrisHelper h(IrisMarkup(), {0, 0, 1500, 1000});
    struct {
        int dx;
        float s;
    } cases[] = {{0, 0.0f}, {200, 0.0f}, {400, 0.5f}, {600, 1.0f}, {-400, 0.5f}, {2000, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(h.strength(750 + c.dx, 500), c.s, 1e-5) << c.dx;
}

TEST(IrisStrength, MidpointRoundnessAndTransition)
{
    IrisMarkup m;
    m.midpoint = 0.25;
    const IrisHelper curved(m, {0, 0, 1500, 1000});
    EXPECT_NEAR(curved.strength(750 + 300, 500), 0.5f, 1e-5); // a quarter into the zone
    EXPECT_NEAR(curved.strength(750 + 600, 500), 1.0f, 1e-5);

    IrisMarkup r;
    r.roundness = 1;
    const IrisHelper rounded(r, {0, 0, 1500, 1500}); // semi-axes of 200 both
    EXPECT_EQ(rounded.strength(750 + 180, 750 + 180), 0.0f);
    const float s = rounded.strength(750 + 190, 750 + 190);
    EXPECT_GT(s, 0.0f);
    EXPECT_LT(s, 0.1f);

    IrisMarkup t;
    t.transition = 0;
    const IrisHelper hard(t, {0, 0, 1500, 1000});
    EXPECT_EQ(hard.strength(750 + 199, 500), 0.0f);
    EXPECT_EQ(hard.strength(750 + 202, 500), 1.0f);
}

// The ellipse's root without the power function equals the power to the
// last bit: every 61st float of [0, 1] (the square root alone differs on
// about one in 1600 of them), and values outside the range it relies on.
TEST(IrisStrength, RootWithoutPowerEqualsThePower)
{
    const auto bitsOf = [](float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    std::uint32_t differ = 0, sqrtDiffers = 0;
    for (std::uint32_t b = 0; b <= bitsOf(1.0f); b += 61) {
        float y;
        std::memcpy(&y, &b, sizeof y);
        const float want = std::pow(y, 0.5f);
        differ += bitsOf(lensPowHalf(y)) != bitsOf(want);
        sqrtDiffers += bitsOf(std::sqrt(y)) != bitsOf(want);
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_GT(sqrtDiffers, 0u) << "the sample no longer reaches the power's rounding";
    for (const float y : {2.0f, 1e30f, std::numeric_limits<float>::infinity(), -1.0f, 1e-40f, -0.0f})
        EXPECT_EQ(bitsOf(lensPowHalf(y)), bitsOf(std::pow(y, 0.5f))) << y;
    EXPECT_TRUE(std::isnan(lensPowHalf(std::nanf(""))));
}

// Whole rows in lanes against the single calls, bit for bit: rows starting
// at every phase of four and ending anywhere, over images whose transition
// zones hold enough pixels to reach the power function's rounding fallback.
TEST(IrisStrength, RowEqualsSingleCallsBitForBit)
{
    const auto bitsOf = [](float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    IrisMarkup turned;
    turned.angle = 33;
    turned.midpoint = 0.25;
    turned.radiusX = 0.1;
    turned.transition = 6;
    IrisMarkup flat;
    flat.radiusY = 0.01;
    flat.transition = 0;
    IrisMarkup rounded;
    rounded.roundness = 0.5;
    IrisMarkup tiny;
    tiny.radiusX = tiny.radiusY = 0;
    tiny.midpoint = 0.75;
    const struct {
        const char* name;
        IrisMarkup markup;
        LensImageRect image;
    } cases[] = {{"default", IrisMarkup(), {0, 0, 900, 700}},
                 {"turned", turned, {0, 0, 900, 700}},
                 {"flat", flat, {0, 0, 900, 700}},
                 {"rounded", rounded, {0, 0, 900, 700}},
                 {"tiny", tiny, {0, 0, 900, 700}},
                 {"offset", IrisMarkup(), {-300, 50, 500, 900}},
                 {"nan", IrisMarkup(), {std::nan(""), 0, 900, 700}}};
    std::vector<float> row(1000);
    for (const auto& c : cases) {
        // The markup as the filter hands it over: sanitized where it entered.
        const IrisHelper h(sanitized(c.markup), c.image);
        std::size_t differ = 0;
        for (int y = -3; y < 700; ++y) {
            const int x0 = -5 + y % 4, x1 = 900 - y % 7;
            h.strengthRow(x0, x1, y, row.data());
            for (int x = x0; x < x1; ++x)
                differ += bitsOf(row[x - x0]) != bitsOf(saneStrength(h.strength(x, y)));
        }
        EXPECT_EQ(differ, 0u) << c.name;
    }
}

TEST(IrisStrength, DegenerateMarkupNeverGivesNaN)
{
    IrisMarkup m;
    m.radiusX = 0;
    m.radiusY = std::nan("");
    m.midpoint = 0.5000001;
    // What enters is sanitized first: the pair never gives NaN.
    const IrisHelper h(sanitized(m), {0, 0, 100, 100});
    const IrisHelper nanRect(IrisMarkup(), {std::nan(""), 0, 100, 100});
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 100; x += 7) {
            const float s = h.strength(x, y);
            ASSERT_FALSE(std::isnan(s));
            ASSERT_GE(s, 0.0f);
            ASSERT_LE(s, 1.0f);
            ASSERT_EQ(nanRect.strength(x, y), 1.0f);
        }
}

TEST(IrisStrength, FftLevelCount)
{
    const IrisHelper h(IrisMarkup(), {0, 0, 1500, 1000}); // reach 200 * 2 / 50 = 8
    LensBlurParams p;
    p.Radius = 50;
    EXPECT_EQ(h.fftLevelCount(p, 0), 4); // 50 * 8 / 100
    p.Creamy = 100;
    EXPECT_EQ(h.fftLevelCount(p, 0), 6); // + 2 for the disk
    p.Flags = 1;
    p.Vertices = 6;
    EXPECT_EQ(h.fftLevelCount(p, 0), 7); // 6.5 rounds away from zero
    p.Curvature = -10;
    EXPECT_EQ(h.fftLevelCount(p, 0), 8);
    p.Creamy = -50;
    EXPECT_EQ(h.fftLevelCount(p, 1), 2);  // r = 25: 2
    EXPECT_EQ(h.fftLevelCount(p, 40), 0); // r never below 1, huge shifts are safe
}

TEST(TiltShiftStrength, DefaultsTable)
{
    const TiltShiftHelper h(TiltShiftMarkup(), {0, 0, 1000, 1000});
    struct {
        int dy;
        float s;
    } cases[] = {{0, 0}, {200, 0}, {-200, 0}, {275, 0.5f}, {-275, 0.5f}, {350, 1}, {-350, 1}, {499, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(h.strength(500, 500 + c.dy), c.s, 1e-5) << c.dy;
}

TEST(TiltShiftStrength, AngleMidpointAndFocus)
{
    TiltShiftMarkup v;
    v.angle = float(M_PI / 2);
    const TiltShiftHelper vertical(v, {0, 0, 1000, 1000});
    EXPECT_NEAR(vertical.strength(500 - 275, 123), 0.5f, 1e-4); // side 1 towards -x
    EXPECT_NEAR(vertical.strength(500, 900), 0.0f, 1e-6);

    TiltShiftMarkup m;
    m.midpoint1 = 0.25f;
    const TiltShiftHelper curved(m, {0, 0, 1000, 1000});
    EXPECT_NEAR(curved.strength(500, 500 + 275), 0.75f, 1e-4);
    EXPECT_NEAR(curved.strength(500, 500 + 200 + 37), 0.5f, 1e-2);
    EXPECT_NEAR(curved.strength(500, 500 - 275), 0.5f, 1e-4); // side 2 stays linear

    TiltShiftMarkup f;
    f.focus1 = 0;
    const TiltShiftHelper open(f, {0, 0, 1000, 1000});
    EXPECT_NEAR(open.strength(500, 575), 0.5f, 1e-4);
    EXPECT_EQ(open.strength(500, 400), 0.0f);
}

TEST(TiltShiftStrength, ZeroTransitionAndNaNAreSafe)
{
    TiltShiftMarkup m;
    m.transition1 = 0;
    m.midpoint2 = 0;
    const TiltShiftHelper h(sanitized(m), {0, 0, 1000, 1000});
    EXPECT_EQ(h.strength(500, 700), 0.0f);
    EXPECT_EQ(h.strength(500, 701), 1.0f);
    const TiltShiftHelper nanRect(TiltShiftMarkup(), {0, std::nan(""), 1000, 1000});
    EXPECT_EQ(nanRect.strength(500, 500), 1.0f);
}

TEST(TiltShiftStrength, FftLevelCount)
{
    const TiltShiftHelper h(TiltShiftMarkup(), {0, 0, 1000, 1000});
    LensBlurParams p;
    p.Creamy = 100;
    EXPECT_EQ(h.fftLevelCount(p, 0), 4);
    p.Flags = 1;
    p.Vertices = 5;
    EXPECT_EQ(h.fftLevelCount(p, 0), 5);
    p.Curvature = -1;
    EXPECT_EQ(h.fftLevelCount(p, 0), 8);
    p.Creamy = -1;
    EXPECT_EQ(h.fftLevelCount(p, 0), 0);
    p.Flags = 1;
    p.Vertices = 0; // the flag without vertices is the disk
    p.Creamy = 100;
    EXPECT_EQ(h.fftLevelCount(p, 0), 4);
}

} // namespace
