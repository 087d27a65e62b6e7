// Lens parameters: the polygon rule, equality and the reach of the blur.
#include "filters/lens/LensBlurParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Veltrin::Filters;

namespace {

TEST(LensParams, PolygonNeedsThreeToElevenVertices)
{
    LensBlurParams p;
    p.Flags = 1;
    EXPECT_FALSE(lensIsPolygon(p)); // the flag alone with 0 vertices is the disk
    p.Vertices = 6;
    EXPECT_TRUE(lensIsPolygon(p));
    p.Vertices = 2;
    EXPECT_FALSE(lensIsPolygon(p));
    p.Vertices = 12;
    EXPECT_FALSE(lensIsPolygon(p));
    EXPECT_EQ(sanitized(p).Vertices, 11);
}

TEST(LensParams, EqualityIgnoresLightValuesWithoutLightBokeh)
{
    LensBlurParams a, b;
    b.LightMin = 100;
    EXPECT_TRUE(lensParamsEqual(a, b));
    EXPECT_TRUE(lensParamsDefault(b));
    a.LightBokeh = b.LightBokeh = 5;
    EXPECT_FALSE(lensParamsEqual(a, b));
}

TEST(LensParams, Reach)
{
    LensBlurParams p;
    p.Creamy = -100;
    EXPECT_EQ(lensBlurReach(p), 1);
    p.Creamy = 100;
    p.Radius = 100;
    EXPECT_EQ(lensBlurReach(p), 200);
    p.Radius = 1 << 30; // sanitized where it enters: no overflow
    EXPECT_EQ(lensBlurReach(sanitized(p)), 200);
}

} // namespace
