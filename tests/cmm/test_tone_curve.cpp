/*
 * Checks how tone curves are built, evaluated, reversed, resampled and tested for shape. A curve
 * is a table of 16-bit samples spread evenly over 0 to 0xFFFF, with values between them
 * interpolated. Parametric building also records a type and a checksum over the curve, and
 * reversal depends on that pair. Curves written straight into the table carry neither, so they
 * exercise the numeric paths.
 */
#include "cmm/ToneCurve.h"

#include <gtest/gtest.h>

using namespace Veltrin::CMM;

namespace {
sToneCurve Table(std::vector<uint16_t> t)
{
    sToneCurve c;
    c.table = std::move(t);
    return c;
}
} // namespace

TEST(ToneCurve, Checksum)
{
    EXPECT_EQ(CurveCrcUpdate(0xFFFFFFFFu, "abc", 3) ^ 0xFFFFFFFFu, 0x48FAE09Cu);
    // No bytes leave the running value untouched, so inverting the start value gives 0.
    EXPECT_EQ(~CurveCrcUpdate(0xFFFFFFFFu, "", 0), 0u);
    const float g = 2.2f;
    sToneCurve a, b;
    BuildParametricCurve(a, 256, 1, &g);
    BuildParametricCurve(b, 256, 1, &g);
    EXPECT_EQ(a.checksum, CurveChecksum(a));
    EXPECT_EQ(a.checksum, b.checksum);
    b.table[3] += 1;
    EXPECT_NE(CurveChecksum(b), a.checksum);
}

TEST(ToneCurve, ParametricBuild)
{
    const float one = 1.0f;
    sToneCurve c;
    BuildParametricCurve(c, 257, 1, &one);
    ASSERT_EQ(c.entries(), 257);
    EXPECT_EQ(c.table[1], 256);
    EXPECT_EQ(c.table[256], 65535);
    BuildParametricCurve(c, 70000, 1, &one);
    // Requests above 65530 entries are cut to that count; a count of 0 gives an empty table.
    EXPECT_EQ(c.entries(), 65530);
    BuildParametricCurve(c, 0, 0, &one);
    EXPECT_EQ(c.entries(), 0);

    // sRGB-like type 4: the linear toe and the power segment.
    const float srgb[5] = {2.4f, 0.947867334f, 0.0521327034f, 0.0773993805f, 0.04045f};
    BuildParametricCurve(c, 1024, 4, srgb);
    EXPECT_EQ(c.table[0], 0);
    EXPECT_EQ(c.table[1023], 65535);
    EXPECT_NEAR(EvalCurve(c, 0x8000) / 65535.0, 0.2140, 2e-3);
    EXPECT_TRUE(IsCurveMonotonic(c));
    EXPECT_TRUE(IsCurveFullRange(c));
}

TEST(ToneCurve, Evaluation)
{
    const sToneCurve id = Table({0, 0xFFFF});
    for (unsigned v : {0u, 1u, 1234u, 0x7FFFu, 0x8000u, 0xFFFEu, 0xFFFFu})
        EXPECT_EQ(EvalCurve(id, v), v);
    const sToneCurve one = Table({777});
    EXPECT_EQ(EvalCurve(one, 0), 777);
    EXPECT_EQ(EvalCurve(one, 40000), 777);
    const sToneCurve falling = Table({0xFFFF, 0});
    // Interpolation also runs downwards: 0xFFFF - 0x4000 = 0xBFFF.
    EXPECT_EQ(EvalCurve(falling, 0x4000), 0xBFFF);
    for (unsigned y : {0u, 1u, 500u, 0x8000u, 0xFFFFu})
        EXPECT_EQ(EvalCurveReverse(id, y), y);
}

TEST(ToneCurve, ReverseAndResample)
{
    const float p[5] = {2.4f, 0.947867334f, 0.0521327034f, 0.0773993805f, 0.04045f};
    sToneCurve c, r;
    BuildParametricCurve(c, 1024, 4, p);
    ReverseCurve(c, r);
    EXPECT_EQ(r.type, -4);
    EXPECT_EQ(r.checksum, CurveChecksum(r));
    EXPECT_NEAR(EvalCurve(r, EvalCurve(c, 30000)), 30000, 80);
    // The edited sample no longer matches the stored checksum. The parametric inverse (type -4)
    // would describe another curve, so reversal searches the table and marks the result as type 0.
    c.table[500] += 1;
    ReverseCurve(c, r);
    EXPECT_EQ(r.type, 0);
    EXPECT_EQ(r.entries(), 1024);
    EXPECT_NEAR(EvalCurve(r, EvalCurve(c, 30000)), 30000, 80);

    // Leading zeros: the search starts above them; a target of 0 gives 0.
    std::vector<uint16_t> t(1000, 0);
    for (int i = 300; i < 1000; ++i)
        t[size_t(i)] = uint16_t((i - 300) * 65535 / 699);
    const sToneCurve toe = Table(t);
    EXPECT_EQ(EvalCurveReverse(toe, 0), 0);
    const uint16_t x = EvalCurveReverse(toe, 32768);
    EXPECT_NEAR(EvalCurve(toe, x), 32768, 120);

    sToneCurve s = Table({0, 0xFFFF});
    ResampleCurve(s, 5);
    // A quarter of 65535 is 16383.75, which rounds to 16384.
    EXPECT_EQ(s.table, (std::vector<uint16_t>{0, 16384, 32768, 49151, 65535}));
}

TEST(ToneCurve, ShapeTests)
{
    sToneCurve c = Table(std::vector<uint16_t>(49, 1000));
    StraightenCurveToe(c);
    EXPECT_EQ(c.table[0], 1000);
    std::vector<uint16_t> t(100, 1000);
    // 49 entries are too few and stay as they are. With 100, the samples below index 2 are redrawn
    // as a line from 0 to 600.
    t[2] = 600;
    c = Table(t);
    StraightenCurveToe(c);
    EXPECT_EQ(c.table[0], 0);
    EXPECT_EQ(c.table[1], 300);
    EXPECT_EQ(c.table[2], 600);
    EXPECT_FALSE(IsCurveMonotonic(Table({0, 5, 5, 3})));
    EXPECT_TRUE(IsCurveMonotonic(Table({9})));
    EXPECT_FALSE(IsCurveFullRange(Table({})));

    sToneCurve def[3];
    InitDefaultCurves(def);
    EXPECT_EQ(def[0].table[255], 255 * 257);
    // Entry 255 already reaches 65535; entry 256 repeats it.
    EXPECT_EQ(def[0].table[256], 0xFFFF);
    EXPECT_EQ(def[1].type, 1);
    EXPECT_EQ(def[2].table, def[1].table);
}
