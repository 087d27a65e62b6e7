// The darken / lighten arithmetic per sample type.
#include "filters/deblur/DarkLightKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace Veltrin::Filters;

TEST(DarkLightKernel, SampleTable)
{
    struct Case {
        int darken, lighten;
        double o, r, u8, u16, f;
    };
    const Case cases[] = {
        {50, 0, 100, 61, 81, 81, 80.5},   // darkening: half the change, rounded half up
        {50, 0, 100, 140, 100, 100, 100}, // lightening dropped
        {80, 21, 200, 100, 120, 120, 120},  {80, 21, 100, 200, 121, 121, 121},
        {100, 100, 17, 250, 250, 250, 250}, {0, 0, 17, 250, 17, 17, 17},
        {100, 50, 255, 0, 0, 0, 0},         {250, 300, 100, 0, 0, 0, 0}, // amounts above 100 clamp: no wrap
        {-40, 500, 10, 255, 255, 255, 255}, {-40, 500, 10, 0, 10, 10, 10},
    };
    for (const auto& c : cases) {
        const auto a = DarkLightAmounts::fromPercent(c.darken, c.lighten);
        EXPECT_EQ(DarkLightSample<std::uint8_t>::blend(std::uint8_t(c.o), std::uint8_t(c.r), a), c.u8)
            << c.darken << "/" << c.lighten << " " << c.o << "->" << c.r;
        EXPECT_EQ(DarkLightSample<std::uint16_t>::blend(std::uint16_t(c.o), std::uint16_t(c.r), a), c.u16);
        EXPECT_NEAR(DarkLightSample<float>::blend(float(c.o / 255), float(c.r / 255), a), c.f / 255, 1e-6);
        EXPECT_NEAR(DarkLightSample<double>::blend(c.o / 255, c.r / 255, a), c.f / 255, 1e-7);
    }
}

TEST(DarkLightKernel, SixteenBitExtremesSaturate)
{
    const auto a = DarkLightAmounts::fromPercent(100, 100);
    EXPECT_EQ(DarkLightSample<std::uint16_t>::blend(0, 65535, a), 65535);
    EXPECT_EQ(DarkLightSample<std::uint16_t>::blend(65535, 0, a), 0);
    const auto h = DarkLightAmounts::fromPercent(50, 50);
    EXPECT_EQ(DarkLightSample<std::uint16_t>::blend(0, 65535, h), 32768); // 32767.5 rounds up
}
