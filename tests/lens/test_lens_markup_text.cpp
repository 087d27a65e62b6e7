// The host texts of the lens modes: the lens text and its older form, the
// group texts with their exact numbers, which blocks a text is read from,
// the older group form, and the clamps every reading ends with.
#include "filters/lens/LensMarkupText.h"

#include <gtest/gtest.h>

#include <string>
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

TEST(LensText, DefaultsRoundTrip)
{
    EXPECT_EQ(lensText(LensBlurParams()), "<LensBlur>15;0;0;0;0;0;0;0;0;210;255;<LensBlur/>");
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
    EXPECT_EQ(fields(lensFromText(lensText(p))), fields(p));
}

TEST(LensText, Table)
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
        // Beyond int: clamped, then into range.
        {"<LensBlur>99999999999;<LensBlur/>", {100, 0, 0, 0, 0, 0, 0, 0, 0, 210, 255}},
        // LightMin = LightMax is kept 5 apart.
        {"<LensBlur>15;0;0;0;0;0;0;50;0;128;128;<LensBlur/>", {15, 0, 0, 0, 0, 0, 0, 50, 0, 128, 133}},
        {"<LensBlur>15;0;0;0;0;0;0;50;0;255;255;<LensBlur/>", {15, 0, 0, 0, 0, 0, 0, 50, 0, 250, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fields(lensFromText(c.text)), c.expected) << c.text;
}

TEST(GroupTexts, Defaults)
{
    EXPECT_EQ(tiltShiftText(LensBlurParams(), TiltShiftMarkup()),
              "<LensBlur>15;0;0;0;0;0;0;0;0;210;255;<LensBlur/><TiltShift>0.5;0.5;0;0.15000000596046448;0.5;"
              "0.20000000298023224;0.15000000596046448;0.5;0.20000000298023224;<TiltShift/>");
    EXPECT_EQ(irisText(LensBlurParams(), IrisMarkup()),
              "<LensBlur>15;0;0;0;0;0;0;0;0;210;255;<LensBlur/><BlurIris>0.5;0.5;0;0.13333333333333333;"
              "0.13333333333333333;0;2;0.5;<BlurIris/>");
}

// Markup values travel as the fewest digits that read back exactly, with a
// point; the lens integers exactly. A host's text of fewer digits (six, as
// older hosts keep them) reads as written.
TEST(GroupTexts, MarkupValuesReadBackExactly)
{
    LensBlurParams lens;
    lens.Radius = 40;
    lens.Creamy = -30;
    TiltShiftMarkup m;
    m.centerX = 0.123456789012345;
    m.centerY = 1e-7;
    m.angle = 0.3f; // widened: 0.30000001192092896
    const std::string text = tiltShiftText(lens, m);
    EXPECT_EQ(text.rfind("<LensBlur>40;0;0;-30;", 0), 0u) << text;
    EXPECT_NE(text.find("<TiltShift>0.123456789012345;1e-07;0.30000001192092896;0.15000000596046448;"),
              std::string::npos)
        << text;
    LensBlurParams lens2;
    TiltShiftMarkup m2;
    readTiltShiftText(text, lens2, m2);
    EXPECT_EQ(lens2.Radius, 40);
    EXPECT_EQ(lens2.Creamy, -30);
    EXPECT_EQ(m2.centerX, m.centerX);
    EXPECT_EQ(m2.angle, m.angle);

    struct Case {
        double value;
        const char* text;
    } cases[] = {{0.5, "0.5"}, {2.0 / 15.0, "0.13333333333333333"}, {-0.25, "-0.25"}, {720.0, "720"}, {0.1, "0.1"},
                 {0.0, "0"}};
    for (const Case& c : cases) {
        IrisMarkup iris;
        iris.angle = c.value;
        const std::string t = irisText(LensBlurParams{}, iris);
        EXPECT_NE(t.find("<BlurIris>0.5;0.5;" + std::string(c.text) + ";"), std::string::npos) << t;
        IrisMarkup back;
        LensBlurParams l;
        readIrisText(t, l, back);
        EXPECT_EQ(back.angle, c.value) << t;
    }
    IrisMarkup six;
    LensBlurParams l;
    readIrisText("<BlurIris>0.5;0.5;0;0.133333;0.133333;0;2;0.5;<BlurIris/>", l, six);
    EXPECT_EQ(six.radiusX, 0.133333);
}

// Which block a text is read from: a block whose two tags are there is read,
// one whose tags are missing keeps its defaults, and a text without either
// is the older form. The lens and the markup start from values of their own
// so that a block that is not read shows.
TEST(GroupTexts, BlocksReadByTheirTags)
{
    struct Case {
        const char* what;
        const char* text;
        int radius, toolMode;
        double centerX, centerY, angle;
    } cases[] = {
        {"both blocks", "<LensBlur>20;3;<LensBlur/><BlurIris>0.25;0.75;30;<BlurIris/>", 20, 3, 0.25, 0.75, 30},
        // Without both markup tags in order the text is the older form:
        // these are not, so only the markup is reset.
        {"lens block alone", "<LensBlur>20;3;<LensBlur/>", 33, 2, 0.5, 0.5, 0},
        {"markup block alone", "<BlurIris>0.25;0.75;<BlurIris/>", 15, 0, 0.25, 0.75, 0},
        // Without lens tags the whole text of seven parts is the older lens
        // form, read up to its first part that is no number.
        {"markup block after numbers", "9;2;3;4;5;6;<BlurIris>0.25<BlurIris/>", 9, 2, 0.25, 0.5, 0},
        {"lone opening lens tag", "<LensBlur>20;<BlurIris>0.25;<BlurIris/>", 15, 0, 0.25, 0.5, 0},
        {"lone opening markup tag", "<LensBlur>20;<LensBlur/><BlurIris>0.25;", 33, 2, 0.5, 0.5, 0},
        {"markup tags reversed", "<LensBlur>20;<LensBlur/><BlurIris/>0.25;<BlurIris>", 33, 2, 0.5, 0.5, 0},
        {"empty blocks", "<LensBlur><LensBlur/><BlurIris><BlurIris/>", 15, 0, 0.5, 0.5, 0},
        // Neither block: the older form of fifteen parts, else only the
        // markup's reset.
        {"neither, older form", "25;1;1;0;6;0;0;0.1;0.2;45;0.1;0.1;0;1;0.5", 25, 1, 0.1, 0.2, 45},
        {"neither, two parts", "20;1", 33, 2, 0.5, 0.5, 0},
        {"neither, empty", "", 33, 2, 0.5, 0.5, 0},
        // A part that is no number gives 0 and reading goes on; a number
        // that is not finite keeps the default; blanks around a number are
        // allowed.
        {"malformed numbers", "<LensBlur>2x;;7;<LensBlur/><BlurIris>abc;inf;0.5x;<BlurIris/>", 1, 7, 0, 0.5, 0},
        {"blanks", "<LensBlur> 20;<LensBlur/><BlurIris> 0.25 ;<BlurIris/>", 20, 0, 0.25, 0.5, 0},
        // The older form stops at its first part that is no number.
        {"older form, bad lens part", "25;1;x;0;0;0;0;0.1;0.2;0;0.1;0.1;0;1;0.5", 25, 1, 0.5, 0.5, 0},
        {"older form, bad markup part", "25;1;1;0;0;0;0;0.1;y;45;0.1;0.1;0;1;0.5", 25, 1, 0.1, 0, 0},
    };
    for (const Case& c : cases) {
        LensBlurParams lens;
        lens.Radius = 33;
        lens.ToolMode = 2;
        IrisMarkup m;
        m.centerX = 0.9;
        m.angle = 10;
        readIrisText(c.text, lens, m);
        EXPECT_EQ(lens.Radius, c.radius) << c.what;
        EXPECT_EQ(lens.ToolMode, c.toolMode) << c.what;
        EXPECT_EQ(m.centerX, c.centerX) << c.what;
        EXPECT_EQ(m.centerY, c.centerY) << c.what;
        EXPECT_EQ(m.angle, c.angle) << c.what;
    }
}

TEST(GroupTexts, OlderTiltShiftForm)
{
    LensBlurParams lens;
    TiltShiftMarkup m;
    readTiltShiftText("20;1;1;5;6;7;8;0.25;0.75;0.5;0.1;0.2;0.3;0.4;0.5;0.6", lens, m);
    EXPECT_EQ(lens.Radius, 20);
    EXPECT_EQ(lens.Angle, 8);
    EXPECT_EQ(lens.LightMin, 210);
    EXPECT_EQ(m.centerX, 0.25);
    EXPECT_FLOAT_EQ(m.focus2, 0.6f);

    LensBlurParams lens2;
    lens2.Radius = 33;
    TiltShiftMarkup m3;
    m3.centerX = 0.9;
    readTiltShiftText("20;1;1;5;6;7;8;0.25;0.75;0.5;0.1;0.2;0.3;0.4;0.5", lens2, m3); // fifteen parts
    EXPECT_EQ(lens2.Radius, 33);
    EXPECT_EQ(m3.centerX, 0.5); // reset to the default geometry
}

TEST(GroupTexts, Clamps)
{
    LensBlurParams lens;
    IrisMarkup iris;
    readIrisText(
        "<LensBlur>100000;0;0;500;99;-999;720;7;7;300;-4;<LensBlur/><BlurIris>inf;nan;1e9;-3;0.2;0;2;0.5;<BlurIris/>",
        lens, iris);
    EXPECT_EQ(lens.Radius, 100);
    EXPECT_EQ(lens.Creamy, 100);
    EXPECT_EQ(lens.Vertices, 11);
    EXPECT_EQ(lens.Curvature, -100);
    EXPECT_EQ(lens.Angle, 360);
    EXPECT_EQ(lens.LightMin, 0); // the two bounds in order
    EXPECT_EQ(lens.LightMax, 255);
    EXPECT_EQ(iris.centerX, 0.5); // not finite: the default
    EXPECT_EQ(iris.centerY, 0.5);
    EXPECT_EQ(iris.angle, 720.0);
    EXPECT_EQ(iris.radiusX, 1e-4); // the smallest radius

    // Zero radii and a midpoint of 0 are brought into range.
    readIrisText("<BlurIris>0;0;0;0;-1;7;-3;0;<BlurIris/>", lens, iris);
    EXPECT_EQ(iris.radiusX, 1e-4);
    EXPECT_EQ(iris.radiusY, 1e-4);
    EXPECT_EQ(iris.roundness, 1);
    EXPECT_EQ(iris.transition, 0);
    EXPECT_EQ(iris.midpoint, 0.01);

    // A text can hold what no float can: such a value is not finite either.
    TiltShiftMarkup band;
    readTiltShiftText("<TiltShift>0.5;0.5;1e300;-1e40;0;-1;nan;1;<TiltShift/>", lens, band);
    EXPECT_EQ(band.angle, TiltShiftMarkup().angle);
    EXPECT_EQ(band.transition1, TiltShiftMarkup().transition1);
    EXPECT_FLOAT_EQ(band.midpoint1, 0.01f);
    EXPECT_FLOAT_EQ(band.focus1, 0.0f);
    EXPECT_FLOAT_EQ(band.transition2, 0.15f);
    EXPECT_FLOAT_EQ(band.midpoint2, 0.99f);
}

} // namespace
