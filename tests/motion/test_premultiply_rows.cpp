/*
 * Multiplies short rows of colours by alpha and divides it out again for three sample types,
 * including pixels whose alpha is 0.
 */
#include "filters/common/Premultiply.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace Veltrin::Filters;

TEST(PremultiplyRows, EightBitRoundTripAndTransparentIsZero)
{
    const std::uint8_t colour[4] = {200, 255, 17, 90};
    const std::uint8_t alpha[4] = {255, 128, 0, 51};
    float pm[4];
    premultiplyRow(colour, alpha, pm, 4);
    EXPECT_FLOAT_EQ(pm[0], 200.0f / 255.0f);
    EXPECT_NEAR(pm[1], 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(pm[2], 0.0f);

    const float pmAlpha[4] = {1.0f, 128.0f / 255.0f, 0.0f, 51.0f / 255.0f};
    std::uint8_t back[4];
    unpremultiplyRow(pm, pmAlpha, back, 4);
    EXPECT_EQ(back[0], 200);
    EXPECT_EQ(back[1], 255);
    EXPECT_EQ(back[2], 0); // transparent pixels come out black, not garbage
    EXPECT_EQ(back[3], 90);
}

TEST(PremultiplyRows, FloatUnpremultiplyNeverLeavesRangeOrMakesNaN)
{
    // Index 2 would give infinity if 0.3 were divided by its zero alpha, and index 3 holds a NaN
    // that plain arithmetic would pass on.
    const float colour[4] = {0.5f, 0.0f, 0.3f, std::numeric_limits<float>::quiet_NaN()};
    const float alpha[4] = {0.25f, 0.0f, 0.0f, 0.0f};
    float out[4];
    unpremultiplyRow(colour, alpha, out, 4);
    EXPECT_EQ(out[0], 1.0f); // 0.5 / 0.25 is capped at the maximum
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(out[i], 0.0f);
}

TEST(PremultiplyRows, SixteenBitScale)
{
    const std::uint16_t colour[1] = {65535};
    const std::uint16_t alpha[1] = {32768};
    std::uint16_t pm[1];
    premultiplyRow(colour, alpha, pm, 1);
    // 65535 * 32768 / 65535 gives the alpha back exactly; a divisor of 65536 would give 32767.5
    // instead.
    EXPECT_EQ(pm[0], 32768);
}
