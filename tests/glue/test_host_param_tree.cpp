// The host parameter tree and its translation to and from the record.
#include <gtest/gtest.h>

#include "glue/HostParamTree.h"
#include "InfoTextRoundTrip.h"

#include <boost/property_tree/info_parser.hpp>

#include <cmath>
#include <limits>
#include <sstream>

using namespace Veltrin::Glue;

namespace {

ParameterTree tree(std::initializer_list<std::pair<const char*, std::string>> items, const char* mode = "Lumidor")
{
    ParameterTree t;
    if (mode)
        HostParamTree::putText(t, parseParamCode("sKPm"), mode);
    for (auto& [code, value] : items)
        HostParamTree::putText(t, parseParamCode(code), value);
    return t;
}

std::vector<std::string> values(const ParameterTree& t, const char* key)
{
    std::vector<std::string> v;
    for (auto& [name, item] : t)
        v.push_back(item.get<std::string>(key));
    return v;
}

TEST(ParamCodes, FormatAndParse)
{
    EXPECT_EQ(formatParamCode(0x734B5261), "sKRa");
    EXPECT_EQ(formatParamCode(42), "0x0000002A");
    EXPECT_EQ(formatParamCode(0x80414243), "0x80414243");
    for (std::uint32_t c : {0x734B5261u, 42u, 0x80414243u})
        EXPECT_EQ(parseParamCode(formatParamCode(c)), c);
    EXPECT_EQ(parseParamCode("0x1f"), 0x30783166u);
    EXPECT_EQ(parseParamCode("0x"), 0u);
    EXPECT_EQ(parseParamCode("abc"), 0u);
}

TEST(HostParamTreeWrite, LumidorDefaults)
{
    ParameterRecord r;
    r.mode = 1;
    const ParameterTree t = buildParameterTree(r);
    EXPECT_EQ(values(t, "v"),
              (std::vector<std::string>{"Lumidor", "false", "true", "5", "6", "5", "1", "20", "20", "true"}));
    EXPECT_EQ(values(t, "n"), (std::vector<std::string>{"sKPm", "skAI", "skTA", "skLv", "skSg", "sKRa", "sKSB",
                                                        "sKDF", "sKDC", "sKDN"}));
    for (const auto& f : values(t, "f"))
        EXPECT_EQ(f, "0");
    EXPECT_EQ(values(t, "t")[1], "bool");
    EXPECT_EQ(values(t, "t")[3], "long");
}

TEST(HostParamTreeWrite, NothingOutsideTheModes)
{
    ParameterRecord r;
    r.mode = 6;
    EXPECT_TRUE(buildParameterTree(r).empty());
    r.mode = 0;
    EXPECT_TRUE(buildParameterTree(r).empty());
}

TEST(HostParamTreeRead, ClampsToRanges)
{
    ParameterRecord r;
    ASSERT_TRUE(applyParameterTree(tree({{"sKRa", "0"}}), r));
    EXPECT_EQ(r.lumidor.Radius, 1);
    applyParameterTree(tree({{"sKRa", "99"}, {"skLv", "1"}}), r);
    EXPECT_EQ(r.lumidor.Radius, 10);
    EXPECT_EQ(r.lumidor.Levels_deblur, 2);
    applyParameterTree(tree({{"sMAn", "-5"}, {"sMDi", "1000"}}, "BlurMotion"), r);
    EXPECT_EQ(r.mode, 4);
    EXPECT_EQ(r.motion.angle, 175); // folded, as a document's or a preset's angle is
    EXPECT_EQ(r.motion.distance, 500);
}

TEST(HostParamTreeRead, BadItemIsSkipped)
{
    ParameterRecord r;
    r.lumidor.Radius = 7;
    applyParameterTree(tree({{"sKRa", "5x"}, {"sKSB", " 3 "}}), r);
    EXPECT_EQ(r.lumidor.Radius, 7);
    EXPECT_EQ(r.lumidor.SigmaBlur, 3);
}

TEST(HostParamTreeRead, AtLeastOneMethod)
{
    ParameterRecord r;
    applyParameterTree(tree({{"skAI", "false"}, {"skTA", "false"}}), r);
    EXPECT_EQ(r.lumidor.Use_TA, 1);
}

TEST(HostParamTreeRead, ModeNamesAreExact)
{
    ParameterRecord r;
    r.mode = 3;
    bool stopped = false;
    EXPECT_FALSE(applyParameterTree(tree({{"sKRa", "3"}}, "Tiltshift"), r, &stopped));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(r.mode, 0);
    EXPECT_EQ(r.lumidor.Radius, 5);

    ParameterRecord r2;
    EXPECT_FALSE(applyParameterTree(tree({{"sKRa", "3"}}, nullptr), r2));
    EXPECT_EQ(r2.lumidor.Radius, 5);
    EXPECT_FALSE(applyParameterTree(ParameterTree{}, r2));
}

TEST(HostParamTreeRead, RadialCentreClampedAndFinite)
{
    ParameterRecord r;
    r.radial.y = 12.5;
    applyParameterTree(tree({{"sRCx", "1e300"}, {"sRCy", "nan"}}, "BlurRadial"), r);
    EXPECT_EQ(r.radial.x, RadialParams::kMaxCentre);
    EXPECT_EQ(r.radial.y, 12.5);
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

TEST(GroupTexts, OlderFormsAndClamps)
{
    LensBlurParams lens;
    TiltShiftMarkup m;
    readTiltShiftText("20;1;1;5;6;7;8;0.25;0.75;0.5;0.1;0.2;0.3;0.4;0.5;0.6", lens, m);
    EXPECT_EQ(lens.Radius, 20);
    EXPECT_EQ(lens.Angle, 8);
    EXPECT_EQ(m.centerX, 0.25);
    EXPECT_FLOAT_EQ(m.focus2, 0.6f);

    LensBlurParams lens2;
    lens2.Radius = 33;
    TiltShiftMarkup m3;
    m3.centerX = 0.9;
    readTiltShiftText("20;1;1;5;6;7;8;0.25;0.75;0.5;0.1;0.2;0.3;0.4;0.5", lens2, m3); // fifteen parts
    EXPECT_EQ(lens2.Radius, 33);
    EXPECT_EQ(m3.centerX, 0.5); // reset to the default geometry

    LensBlurParams lens3;
    IrisMarkup iris;
    readIrisText(
        "<LensBlur>100000;0;0;500;99;-999;720;7;7;300;-4;<LensBlur/><BlurIris>inf;nan;1e9;-3;0.2;0;2;0.5;<BlurIris/>",
        lens3, iris);
    EXPECT_EQ(lens3.Radius, 100);
    EXPECT_EQ(lens3.Creamy, 100);
    EXPECT_EQ(lens3.Vertices, 11);
    EXPECT_EQ(lens3.Curvature, -100);
    EXPECT_EQ(lens3.Angle, 360);
    EXPECT_EQ(lens3.LightMin, 0); // the two bounds in order
    EXPECT_EQ(lens3.LightMax, 255);
    EXPECT_EQ(iris.centerX, 0.5); // not finite: the default
    EXPECT_EQ(iris.centerY, 0.5);
    EXPECT_EQ(iris.angle, 720.0);
    EXPECT_EQ(iris.radiusX, 1e-4); // the smallest radius
    readIrisText("<BlurIris>abc;x1;<BlurIris/>", lens3, iris);
    EXPECT_EQ(iris.centerX, 0.0); // not a number: 0
    EXPECT_EQ(iris.centerY, 0.0);
}

TEST(HostParamTreeRoundTrip, EveryModeThroughInfoText)
{
    for (int mode = 1; mode <= 5; ++mode) {
        ParameterRecord r;
        r.mode = mode;
        r.lumidor.Radius = 7;
        r.tiltShiftLens.Radius = 60;
        r.iris.radiusY = 0.3;
        r.motion.distance = 77;
        r.radial.x = -42.5;
        ParameterRecord back;
        ASSERT_TRUE(applyParameterTree(throughInfoText(buildParameterTree(r)), back)) << mode;
        EXPECT_EQ(back.mode, mode);
        if (mode == 1) {
            EXPECT_EQ(back.lumidor.Radius, 7);
        }
        if (mode == 2) {
            EXPECT_EQ(back.tiltShiftLens.Radius, 60);
        }
        if (mode == 3) {
            EXPECT_EQ(back.iris.radiusY, 0.3);
        }
        if (mode == 4) {
            EXPECT_EQ(back.motion.distance, 77);
        }
        if (mode == 5) {
            EXPECT_EQ(back.radial.x, -42.5);
        }
    }
}

} // namespace
