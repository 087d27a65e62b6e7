// Lens parameters: the tagged text and its older forms, clamps at every entry,
// equality, and the iris and tilt-shift texts.
#include "filters/lens/IrisHelper.h"
#include "filters/lens/LensBlurParams.h"
#include "filters/lens/TiltShiftHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Veltrin::Filters;

namespace {

std::vector<int> fields(const LensBlurParams& p)
{
    std::vector<int> v;
    for (int i = 0; i < LensBlurParams::kFieldCount; ++i)
        v.push_back(p.field(i));
    return v;
}

TEST(LensParamsText, DefaultsRoundTrip)
{
    EXPECT_EQ(lensParamsToText(LensBlurParams()), "<LensBlur>15;0;0;0;0;0;0;0;0;210;255;<LensBlur/>");
    LensBlurParams p;
    p.Radius = 40;
    p.Flags = 1;
    p.Vertices = 6;
    p.Creamy = -30;
    p.Curvature = -20;
    p.Angle = 90;
    p.LightBokeh = 50;
    p.BokehColor = 10;
    p.LightMin = 100;
    p.LightMax = 200;
    EXPECT_EQ(fields(lensParamsFromText(lensParamsToText(p))), fields(p));
}

TEST(LensParamsText, Table)
{
    const std::vector<int> d = fields(LensBlurParams());
    struct Case {
        const char* text;
        std::vector<int> expected;
    } cases[] = {
        // Tagged and partial: three values, the rest default.
        {"<LensBlur>20;0;1;<LensBlur/>", {20, 0, 1, 0, 0, 0, 0, 0, 0, 210, 255}},
        // A part that is no number reads as 0, and Radius 0 is clamped to 1.
        {"<LensBlur>x;3;<LensBlur/>", {1, 3, 0, 0, 0, 0, 0, 0, 0, 210, 255}},
        // Closing tag before the opening one: defaults.
        {"<LensBlur/>7;<LensBlur>", d},
        // Legacy seven numbers.
        {"30;1;1;-50;5;20;45", {30, 1, 1, -50, 5, 20, 45, 0, 0, 210, 255}},
        // Legacy three numbers: all defaults.
        {"30;1;1", d},
        // Legacy with a non-number second part: only Radius, ToolMode 0.
        {"30;abc;1;-50;5;20;45", {30, 0, 0, 0, 0, 0, 0, 0, 0, 210, 255}},
        // Clamps to the panel ranges.
        {"<LensBlur>100000;0;1;-900;99;300;-5;400;-1;300;300;<LensBlur/>",
         {100, 0, 1, -100, 11, 100, 0, 100, 0, 250, 255}},
        // LightMin = LightMax is kept 5 apart.
        {"<LensBlur>15;0;0;0;0;0;0;50;0;128;128;<LensBlur/>", {15, 0, 0, 0, 0, 0, 0, 50, 0, 128, 133}},
        {"<LensBlur>15;0;0;0;0;0;0;50;0;255;255;<LensBlur/>", {15, 0, 0, 0, 0, 0, 0, 50, 0, 250, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fields(lensParamsFromText(QString::fromLatin1(c.text))), c.expected) << c.text;
}

TEST(LensParams, PolygonNeedsThreeToElevenVertices)
{
    LensBlurParams p = lensParamsFromText("<LensBlur>20;0;1;<LensBlur/>");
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

TEST(IrisText, DefaultsAndForms)
{
    EXPECT_EQ(
        irisTextFromParams(LensBlurParams(), IrisMarkup()),
        "<LensBlur>15;0;0;0;0;0;0;0;0;210;255;<LensBlur/><BlurIris>0.5;0.5;0;0.133333;0.133333;0;2;0.5;<BlurIris/>");
    LensBlurParams p;
    IrisMarkup m;
    // Tags with four markup values: the other four keep their defaults.
    irisParamsFromText("<LensBlur>20;<LensBlur/><BlurIris>0.25;0.75;30;0.3;<BlurIris/>", p, m);
    EXPECT_EQ(p.Radius, 20);
    EXPECT_DOUBLE_EQ(m.centerX, 0.25);
    EXPECT_DOUBLE_EQ(m.centerY, 0.75);
    EXPECT_DOUBLE_EQ(m.angle, 30);
    EXPECT_DOUBLE_EQ(m.radiusX, 0.3);
    EXPECT_DOUBLE_EQ(m.radiusY, IrisMarkup().radiusY);
    EXPECT_DOUBLE_EQ(m.transition, 2);
    // Old fifteen values whose third is no number: Radius and ToolMode, Flags 0.
    irisParamsFromText("25;1;x;0;0;0;0;0.1;0.2;0;0.1;0.1;0;1;0.5", p, m);
    EXPECT_EQ(p.Radius, 25);
    EXPECT_EQ(p.ToolMode, 1);
    EXPECT_EQ(p.Flags, 0);
    EXPECT_TRUE(m == IrisMarkup());
    irisParamsFromText("25;1;1;0;6;0;0;0.1;0.2;0;0.1;0.1;0;1;0.5", p, m);
    EXPECT_EQ(p.Vertices, 6);
    EXPECT_DOUBLE_EQ(m.centerX, 0.1);
    EXPECT_DOUBLE_EQ(m.transition, 1);
}

TEST(IrisText, NonNumbersAndDegenerateValues)
{
    LensBlurParams p;
    IrisMarkup m;
    // Non-numbers and infinities keep the default; zero radii and a midpoint
    // of 0 are brought into range.
    irisParamsFromText("<BlurIris>abc;inf;nan;0;-1;7;-3;0;<BlurIris/>", p, m);
    EXPECT_DOUBLE_EQ(m.centerX, 0.5);
    EXPECT_DOUBLE_EQ(m.centerY, 0.5);
    EXPECT_DOUBLE_EQ(m.angle, 0);
    EXPECT_DOUBLE_EQ(m.radiusX, 1e-4);
    EXPECT_DOUBLE_EQ(m.radiusY, 1e-4);
    EXPECT_DOUBLE_EQ(m.roundness, 1);
    EXPECT_DOUBLE_EQ(m.transition, 0);
    EXPECT_DOUBLE_EQ(m.midpoint, 0.01);
}

TEST(TiltShiftText, DefaultsAndForms)
{
    EXPECT_EQ(tiltShiftTextFromParams(LensBlurParams(), TiltShiftMarkup()),
              "<LensBlur>15;0;0;0;0;0;0;0;0;210;255;<LensBlur/"
              "><TiltShift>0.5;0.5;0;0.15;0.5;0.2;0.15;0.5;0.2;<TiltShift/>");
    LensBlurParams p;
    TiltShiftMarkup m;
    tiltShiftParamsFromText("<LensBlur>33;<LensBlur/><TiltShift>0.3;0.6;1.5;<TiltShift/>", p, m);
    EXPECT_EQ(p.Radius, 33);
    EXPECT_DOUBLE_EQ(m.centerX, 0.3);
    EXPECT_FLOAT_EQ(m.angle, 1.5f);
    EXPECT_FLOAT_EQ(m.focus2, 0.2f);
    tiltShiftParamsFromText("40;0;1;10;5;-20;30;0.4;0.6;0.1;0.2;0.3;0.25;0.1;0.7;0.05", p, m);
    EXPECT_EQ(p.Curvature, -20);
    EXPECT_DOUBLE_EQ(m.centerX, 0.4);
    EXPECT_FLOAT_EQ(m.focus2, 0.05f);
    tiltShiftParamsFromText("40;0;1;10;5;-20;30;0.4;0.6", p, m); // nine parts: not the old form
    EXPECT_EQ(p.Radius, 15);
    tiltShiftParamsFromText("<TiltShift>0.5;0.5;0;0;0;-1;nan;1;<TiltShift/>", p, m);
    EXPECT_FLOAT_EQ(m.transition1, 1e-4f);
    EXPECT_FLOAT_EQ(m.midpoint1, 0.01f);
    EXPECT_FLOAT_EQ(m.focus1, 0.0f);
    EXPECT_FLOAT_EQ(m.transition2, 0.15f);
    EXPECT_FLOAT_EQ(m.midpoint2, 0.99f);
}

} // namespace
