/*
 * Checks the numeric base of colour conversion: CIE formulas, their 16-bit encodings, matrix
 * inversion, white points and the lookup of ICC colour spaces. Expected values are known
 * constants, round trips through a function and its inverse, or inputs just outside a valid range.
 * Failures are reported through return values, and several tests also verify that the output
 * argument then keeps its old content. The tests share no state and can run in any order.
 */
#include "cmm/ColorMath.h"
#include "cmm/ColorSpaceTables.h"
#include "cmm/ToneCurve.h"
#include "IccBytes.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

using namespace Veltrin::CMM;

TEST(ColorMath, LabAndXYZ)
{
    const sCIELab white = XYZToLab(kD50XYZ);
    EXPECT_NEAR(white.L, 100.0f, 1e-3f);
    EXPECT_NEAR(white.a, 0.0f, 1e-3f);
    EXPECT_NEAR(white.b, 0.0f, 1e-3f);
    // Black and tiny noise around it must give exact zeros, since dividing or taking roots near
    // zero could otherwise produce a faint tint or NaN.
    for (const sCIEXYZ& tiny : {sCIEXYZ{0, 0, 0}, sCIEXYZ{1e-7f, 0, -1e-7f}}) {
        const sCIELab lab = XYZToLab(tiny);
        EXPECT_EQ(lab.L, 0.0f);
        EXPECT_EQ(lab.a, 0.0f);
        EXPECT_EQ(lab.b, 0.0f);
    }
    for (float L : {-1.0f, 0.0f}) {
        const sCIEXYZ xyz = LabToXYZ({L, 0, 0});
        EXPECT_EQ(xyz.X, 0.0f);
        EXPECT_EQ(xyz.Y, 0.0f);
        EXPECT_EQ(xyz.Z, 0.0f);
    }
    // Round trip through a saturated colour, both branches of the companding.
    for (const sCIELab& lab : {sCIELab{53.2f, 80.1f, 67.2f}, sCIELab{5.0f, -3.0f, 4.0f}}) {
        const sCIELab back = XYZToLab(LabToXYZ(lab));
        EXPECT_NEAR(back.L, lab.L, 1e-3f);
        EXPECT_NEAR(back.a, lab.a, 1e-2f);
        EXPECT_NEAR(back.b, lab.b, 1e-2f);
    }
    const sCIExyY d50 = XYZToxyY(kD50XYZ);
    EXPECT_NEAR(d50.x, 0.3457f, 1e-4f);
    EXPECT_NEAR(d50.y, 0.3585f, 1e-4f);
    const sCIEXYZ again = xyYToXYZ(d50);
    EXPECT_NEAR(again.X, 0.9642f, 1e-5f);
    EXPECT_NEAR(again.Z, 0.8249f, 1e-5f);
}

TEST(ColorMath, SixteenBitEncodings)
{
    // 1.0 is encoded as 32768, so the range ends just below 2 and 2.5 is clamped to 65535. A
    // slightly negative Z becomes 0 by itself.
    const sXYZ16 x = EncodeXYZ16({2.5f, 1.0f, -0.1f});
    EXPECT_EQ(x.X, 65535);
    EXPECT_EQ(x.Y, 32768);
    EXPECT_EQ(x.Z, 0);
    // A negative Y is treated differently from a negative Z: it turns the whole colour black, even
    // though X and Z are valid.
    const sXYZ16 neg = EncodeXYZ16({1.0f, -0.001f, 1.0f});
    EXPECT_EQ(neg.X, 0);
    EXPECT_EQ(neg.Y, 0);
    EXPECT_EQ(neg.Z, 0);
    EXPECT_FLOAT_EQ(DecodeXYZ16({0x8000, 0xFFFF, 0}).X, 1.0f);

    const sLab16 w = EncodeLab16({100, 0, 0});
    EXPECT_EQ(w.L, 0xFF00);
    EXPECT_EQ(w.a, 0x8000);
    EXPECT_EQ(w.b, 0x8000);
    // L stops at 0xFF00, the word for 100, and not at the largest 16-bit number. The a and b words
    // use the full range.
    const sLab16 c = EncodeLab16({120, -200, 200});
    EXPECT_EQ(c.L, 0xFF00);
    EXPECT_EQ(c.a, 0);
    EXPECT_EQ(c.b, 0xFFFF);
    const sCIELab d = DecodeLab16({0xFF00, 0x8000, 0x8000});
    EXPECT_NEAR(d.L, 100.0f, 1e-4f);
    EXPECT_EQ(d.a, 0.0f);
    EXPECT_EQ(d.b, 0.0f);
}

TEST(ColorMath, DifferenceAndMatrices)
{
    EXPECT_EQ(DeltaE({50, 10, 10}, {50, 10, 10}), 0.0f);
    EXPECT_FLOAT_EQ(DeltaE({50, 0, 0}, {53, 4, 0}), 5.0f);
    // Out-of-range Lab input gives 65536, far above any real difference, so a caller looking for
    // the closest colour will not pick it.
    EXPECT_EQ(DeltaE({50, 200.5f, 0}, {50, 0, 0}), 65536.0f);
    EXPECT_EQ(DeltaE({50, 0, 0}, {-1, 0, 0}), 65536.0f);

    sMatrix3x3 inv;
    ASSERT_TRUE(InvertMatrix3(sMatrix3x3::identity(), inv));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(inv.m[i][j], i == j ? 1.0f : 0.0f);
    // A column of zeros makes the matrix singular, so no inverse exists and the function reports
    // false.
    sMatrix3x3 zeroColumn{{{1, 0, 2}, {3, 0, 4}, {5, 0, 6}}};
    EXPECT_FALSE(InvertMatrix3(zeroColumn, inv));
    // The first pivot is 0, and dividing by it without exchanging rows would fail although the
    // matrix is invertible.
    sMatrix3x3 m{{{0, 2, 1}, {1, 0, 0}, {3, 1, 4}}}; // needs a row exchange
    ASSERT_TRUE(InvertMatrix3(m, inv));
    const sMatrix3x3 p = m * inv;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(p.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f);

    // Bradford D65 -> D50 takes the D65 white onto D50.
    const sCIEXYZ d65{0.9505f, 1.0f, 1.0890f};
    sCIEXYZ out;
    AdaptXYZ(d65, kD50XYZ, d65, out);
    EXPECT_NEAR(out.X, 0.9642f, 1e-4f);
    EXPECT_NEAR(out.Y, 1.0f, 1e-4f);
    EXPECT_NEAR(out.Z, 0.8249f, 1e-4f);
}

TEST(ColorMath, DaylightWhitePoints)
{
    sCIExyY w;
    ASSERT_TRUE(WhitePointFromTemp(6504, w));
    EXPECT_NEAR(w.x, 0.3127f, 1e-4f);
    EXPECT_NEAR(w.y, 0.3291f, 1e-4f);
    EXPECT_EQ(w.Y, 1.0f);
    sCIExyY at7000, at7001;
    ASSERT_TRUE(WhitePointFromTemp(7000, at7000));
    ASSERT_TRUE(WhitePointFromTemp(7001, at7001));
    EXPECT_NEAR(at7000.x, at7001.x, 1e-3f); // both formulas meet there
    LogCapture log;
    sCIExyY untouched{0.1f, 0.2f, 0.3f};
    // 3999 and 25001 lie one step outside the accepted range of 4000 to 25000 kelvin. Each refusal
    // logs one line, hence the count of 2.
    EXPECT_FALSE(WhitePointFromTemp(3999, untouched));
    EXPECT_FALSE(WhitePointFromTemp(25001, untouched));
    EXPECT_EQ(untouched.x, 0.1f);
    EXPECT_EQ(log.lines.count(QStringLiteral("lib.cmm:WhitePointFromTemp: invalid temperature\n")), 2);
}

TEST(ColorMath, ColorSpaceNumbers)
{
    // Multi-channel spaces are numbered by their hexadecimal digit plus 9: 6 gives 15 and F gives
    // 24. Digits below 6 give 0, the answer for unknown signatures.
    const std::pair<const char*, int> cases[] = {{"XYZ ", 3},  {"Lab ", 4},  {"GRAY", 5},  {"RGB ", 6},  {"CMY ", 7},
                                                 {"CMYK", 8},  {"YCbr", 9},  {"Luv ", 10}, {"LuvK", 11}, {"HSV ", 12},
                                                 {"HLS ", 13}, {"Yxy ", 14}, {"6CLR", 15}, {"MCH6", 15}, {"9CLR", 18},
                                                 {"MCHA", 19}, {"FCLR", 24}, {"MCHF", 24}, {"MCH5", 0},  {"5CLR", 0},
                                                 {"2CLR", 0},  {"GCLR", 0},  {"abcd", 0}};
    for (const auto& [s, n] : cases)
        EXPECT_EQ(ColorSpaceNumber(IccBytes::sigv(s)), n) << s;
}

TEST(ColorSpaceTables, EndpointsChannelsAndGridPoints)
{
    uint16_t white[4] = {1, 1, 1, 1}, black[4] = {1, 1, 1, 1};
    // The return value is the channel count. Lab black has 32768 in a and b because that word
    // means neutral; zero there would be a strong colour.
    EXPECT_EQ(ColorSpaceEndpoints(Sig("Lab "), white, black), 3);
    EXPECT_EQ(white[0], 65280);
    EXPECT_EQ(black[1], 32768);
    uint16_t untouched[4] = {5, 5, 5, 5};
    // An unknown endpoint set returns 0 and leaves the array alone, so callers must check the
    // result before using it.
    EXPECT_EQ(ColorSpaceEndpoints(Sig("XYZ "), untouched, nullptr), 0);
    EXPECT_EQ(untouched[0], 5);
    // The channel count covers more signatures than the space number does: 2CLR has two channels
    // here although its number above is 0.
    const std::pair<const char*, int> channels[] = {{"GRAY", 1}, {"2CLR", 2},  {"CMYK", 4}, {"LuvK", 4},
                                                    {"MCH6", 6}, {"FCLR", 15}, {"RGB ", 3}, {"MCH3", 3}};
    for (const auto& [s, n] : channels)
        EXPECT_EQ(ChannelsOfColorSpace(IccBytes::sigv(s)), n) << s;
    // The grid shrinks as channels are added, because table size grows as points to the power of
    // channels: 17 points in CMYK already make 83521 nodes.
    EXPECT_EQ(GridPointsFor(Sig("CMYK"), 0), 17);
    EXPECT_EQ(GridPointsFor(Sig("CMYK"), 0x100), 23);
    EXPECT_EQ(GridPointsFor(Sig("CMYK"), 0x200), 17);
    EXPECT_EQ(GridPointsFor(Sig("GRAY"), 0x200), 33);
    EXPECT_EQ(GridPointsFor(Sig("MCH6"), 0x300), 7);
}
