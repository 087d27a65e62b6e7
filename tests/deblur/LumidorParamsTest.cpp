// The deblur parameter record: layout, defaults, clamping and comparison.
#include "filters/deblur/LumidorParams.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using namespace Veltrin::Filters;

TEST(LumidorParams, DefaultsAndBytes)
{
    const LumidorParams r = LumidorParams::recordDefaults();
    EXPECT_FALSE(r.Use_AI);
    EXPECT_TRUE(r.Use_TA);
    EXPECT_EQ(r.Radius, 5);
    EXPECT_EQ(r.Darken, 80);
    EXPECT_EQ(r.Lighten, 21);
    const LumidorParams s = LumidorParams::settingsDefaults();
    EXPECT_TRUE(s.Use_AI);
    EXPECT_FALSE(s.Use_TA);

    unsigned char raw[44];
    r.toBytes(raw);
    EXPECT_EQ(raw[1], 1);
    EXPECT_EQ(raw[16], 5);
    EXPECT_EQ(raw[36], 80);
    // Back and out again gives the same bytes (the gaps between fields are
    // written as zero, never the struct's padding).
    const LumidorParams back = LumidorParams::fromBytes(raw, sizeof raw);
    unsigned char again[44];
    std::memset(again, 0xEE, sizeof again);
    back.toBytes(again);
    EXPECT_EQ(std::memcmp(raw, again, sizeof raw), 0);
    EXPECT_TRUE(recordFieldsIdentical(back, r));
}

TEST(LumidorParams, ClampedToPanelRanges)
{
    struct Case {
        int LumidorParams::*field;
        int in, out;
    };
    const Case cases[] = {
        {&LumidorParams::Levels_deblur, 40, 9}, {&LumidorParams::Levels_deblur, -3, 2},
        {&LumidorParams::Radius, 0, 1},         {&LumidorParams::Radius, INT_MAX, 10},
        {&LumidorParams::SigmaBlur, 0, 1},      {&LumidorParams::SigmaBlur, 11, 10},
        {&LumidorParams::DetFine, -1, 0},       {&LumidorParams::DetCoarse, 51, 50},
        {&LumidorParams::Darken, 250, 100},     {&LumidorParams::Lighten, -5, 0},
        {&LumidorParams::Blur_AI, 31, 30},      {&LumidorParams::ar, INT_MIN, 0},
        {&LumidorParams::Radius, 7, 7},
    };
    for (const auto& c : cases) {
        LumidorParams p;
        p.*(c.field) = c.in;
        EXPECT_EQ(sanitized(p).*(c.field), c.out) << c.in;
    }
    // Raw host bytes: stray flag values read as set, numbers clamped.
    unsigned char raw[44] = {};
    raw[0] = 7;
    raw[16] = 0xFF;
    raw[17] = 0xFF;
    raw[18] = 0xFF;
    raw[19] = 0x7F;
    const auto p = LumidorParams::fromBytes(raw, sizeof raw);
    EXPECT_TRUE(p.Use_AI);
    EXPECT_FALSE(p.Use_TA);
    EXPECT_EQ(p.Radius, 10);
    EXPECT_EQ(p.SigmaBlur, 1);
    EXPECT_GT(p.eps(), 0.0f);
}

TEST(LumidorParams, EqualityComparesStageInputs)
{
    LumidorParams a, b;
    EXPECT_TRUE(a == b); // classic only
    b.Darken = 5;
    b.Lighten = 99;
    EXPECT_TRUE(a == b); // amounts never compared
    b.Blur_AI = 20;
    EXPECT_TRUE(a == b); // neural fields ignored with the neural path off
    b.Radius = 3;
    EXPECT_FALSE(a == b);
    a = b;
    a.Use_AI = b.Use_AI = true;
    a.Use_TA = b.Use_TA = false;
    a.Radius = 9;
    EXPECT_TRUE(a == b); // classic fields ignored, neural only
    a.Levels_deblur = 3;
    EXPECT_FALSE(a == b);
    a = b;
    a.Use_AI = b.Use_AI = false;
    EXPECT_TRUE(a == a); // an equivalence: both paths off compares
    EXPECT_TRUE(a == b); // as the classic path that then runs
    b.Radius = 4;
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == LumidorParams::zeroed()) << "the zero record equals no sanitized one";
}

TEST(LumidorParams, TheSanitizerKeepsOnePathOn)
{
    LumidorParams p;
    p.Use_AI = p.Use_TA = false;
    EXPECT_FALSE(isSanitized(p));
    const LumidorParams s = sanitized(p);
    EXPECT_TRUE(s.Use_TA);
    EXPECT_FALSE(s.Use_AI);
    EXPECT_TRUE(isSanitized(s));
    p.Use_AI = true;
    EXPECT_TRUE(isSanitized(p)) << "the neural path alone stays as it is";
}
