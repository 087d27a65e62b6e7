// The host parameter tree and its translation to and from the record.
#include <gtest/gtest.h>

#include "RPC/FourCharCode.h"
#include "glue/HostParamTree.h"
#include "InfoTextRoundTrip.h"

#include <boost/property_tree/info_parser.hpp>

#include <cmath>
#include <limits>
#include <sstream>

using namespace Veltrin::Glue;

namespace {

// Checks both directions between a ParameterRecord and the host's tree: buildParameterTree writes
// the items of the record's mode, and applyParameterTree reads them back, bounding values and
// skipping bad ones. Each written item holds its code under "n", type under "t", value under "v"
// and a flag under "f". This helper builds the input trees, with the mode name (sKPm) first
// because the mode decides which items count; a null mode leaves that item out. The last test
// joins both directions through INFO text.
ParameterTree tree(std::initializer_list<std::pair<const char*, std::string>> items, const char* mode = "Lumidor")
{
    ParameterTree t;
    if (mode)
        HostParamTree::putText(t, parseParamCode("sKPm"), mode);
    for (auto& [code, value] : items)
        HostParamTree::putText(t, parseParamCode(code), value);
    return t;
}

// Collects one key from every item in tree order, so a comparison also checks the order of the
// items. An item without the key makes get throw, which fails the test.
std::vector<std::string> values(const ParameterTree& t, const char* key)
{
    std::vector<std::string> v;
    for (auto& [name, item] : t)
        v.push_back(item.get<std::string>(key));
    return v;
}

TEST(ParamCodes, FormatAndParse)
{
    // The high byte comes first: 73 4B 52 61 reads "sKRa". A code with a byte that is not
    // printable ASCII, as in 42 or 0x80414243, is written as 0x and eight hex digits instead.
    EXPECT_EQ(formatParamCode(0x734B5261), "sKRa");
    EXPECT_EQ(formatParamCode(42), "0x0000002A");
    EXPECT_EQ(formatParamCode(0x80414243), "0x80414243");
    for (std::uint32_t c : {0x734B5261u, 42u, 0x80414243u})
        EXPECT_EQ(parseParamCode(formatParamCode(c)), c);
    // Any four characters are a code in themselves, so "0x1f" gives the bytes of '0', 'x', '1' and
    // 'f', not the number 31. Text of an unfit length, such as "abc", gives 0.
    EXPECT_EQ(parseParamCode("0x1f"), 0x30783166u);
    EXPECT_EQ(parseParamCode("0x"), 0u);
    EXPECT_EQ(parseParamCode("abc"), 0u);
    // The parameter tree and the pad read a code's text by one rule.
    for (const char* text : {"sKRa", "0x0000002A", "0x1f", "0x", "0xzzz", "0X2A", "abc", "abcde", ""})
        EXPECT_EQ(parseParamCode(text), Veltrin::RPC::code_from_string(text)) << text;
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
    // The modes run from 1 to 5, so 6 and 0 are the nearest values outside.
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
    // The same record is used again, so each call must overwrite what the one before left: Radius
    // goes from 1 to the upper bound 10.
    applyParameterTree(tree({{"sKRa", "99"}, {"skLv", "1"}}), r);
    EXPECT_EQ(r.lumidor.Radius, 10);
    EXPECT_EQ(r.lumidor.Levels_deblur, 2);
    // An angle wraps by 180 degrees where other values stop at a bound: -5 + 180 = 175, while
    // distance 1000 is cut to 500.
    applyParameterTree(tree({{"sMAn", "-5"}, {"sMDi", "1000"}}, "BlurMotion"), r);
    EXPECT_EQ(r.mode, 4);
    EXPECT_EQ(r.motion.angle, 175); // folded, as a document's or a preset's angle is
    EXPECT_EQ(r.motion.distance, 500);
}

TEST(HostParamTreeRead, BadItemIsSkipped)
{
    ParameterRecord r;
    r.lumidor.Radius = 7;
    // "5x" is refused whole, not read as 5, so the earlier 7 stays. Blanks around a number are
    // allowed, and a bad item does not stop the next one.
    applyParameterTree(tree({{"sKRa", "5x"}, {"sKSB", " 3 "}}), r);
    EXPECT_EQ(r.lumidor.Radius, 7);
    EXPECT_EQ(r.lumidor.SigmaBlur, 3);
}

TEST(HostParamTreeRead, AtLeastOneMethod)
{
    ParameterRecord r;
    // With both methods switched off nothing would be left to run, so Use_TA is turned back on.
    applyParameterTree(tree({{"skAI", "false"}, {"skTA", "false"}}), r);
    EXPECT_EQ(r.lumidor.Use_TA, 1);
}

TEST(HostParamTreeRead, ModeNamesAreExact)
{
    ParameterRecord r;
    r.mode = 3;
    bool stopped = false;
    // An unknown mode name sets the mode to 0 and reports the stop through the flag. The radius of
    // 3 is not applied and keeps its default 5.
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
    // A huge but finite number is cut to the bound, whereas a NaN has no nearest bound, so the
    // item is skipped and the 12.5 set before remains.
    applyParameterTree(tree({{"sRCx", "1e300"}, {"sRCy", "nan"}}, "BlurRadial"), r);
    EXPECT_EQ(r.radial.x, RadialParams::kMaxCentre);
    EXPECT_EQ(r.radial.y, 12.5);
}

TEST(HostParamTreeRoundTrip, EveryModeThroughInfoText)
{
    // Each mode's marker differs from its default, and back starts from defaults, so a value that
    // got lost on the way cannot pass unnoticed. Only the current mode's marker is checked.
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
            // Compared exactly: 0.3 has no exact binary form, so the text must carry enough digits
            // to give the same double again.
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
