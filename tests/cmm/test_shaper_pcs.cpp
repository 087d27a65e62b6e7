// Shaper-matrix stages and the connection-space conversion.
#include "cmm/PCSConversion.h"
#include "cmm/Profile.h"
#include "cmm/ShaperMatrix.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace Veltrin::CMM;

namespace {

// The argument is taken as the raw 16-bit table. No type or checksum is set, so the curve carries
// nothing but its samples.
sToneCurve Table(std::vector<uint16_t> t)
{
    sToneCurve c;
    c.table = std::move(t);
    return c;
}

// Entry i is i * 65535 / (n - 1) rounded, then shifted by offset and clamped. With n = 256 the
// step is 257, so entry 100 is 25700. The clamp hides the shift at one end: offset 3 still ends at
// 65535, and offset -3 still starts at 0. n must be at least 2, because the step divides by n - 1.
sToneCurve Ramp(int n, int offset = 0)
{
    std::vector<uint16_t> t(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        t[size_t(i)] = uint16_t(std::clamp(int(float(i) * 65535.0f / float(n - 1) + 0.5f) + offset, 0, 65535));
    return Table(std::move(t));
}

// Builds parametric type 1 from a single parameter, the exponent, so a pointer to the one float is
// enough.
sToneCurve Gamma(float g, unsigned entries)
{
    sToneCurve c;
    BuildParametricCurve(c, entries, 1, &g);
    return c;
}

// An RGB matrix-shaper profile with the given colorant columns and curves.
cProfile::ptr_t RgbProfile(const sMatrix3x3& m, const sToneCurve curves[3], bool withBlue = true)
{
    // Rows of m are X, Y, Z and columns are the colorants, so rXYZ receives column 0 and the
    // matrix read back maps RGB to XYZ. Without blue, bXYZ is left out but bTRC stays, so a
    // refusal can come from the missing colorant alone.
    cProfile::ptr_t p(new cProfile);
    p->deviceClass = Sig("mntr");
    p->SetXYZ(Sig("rXYZ"), {m.m[0][0], m.m[1][0], m.m[2][0]});
    p->SetXYZ(Sig("gXYZ"), {m.m[0][1], m.m[1][1], m.m[2][1]});
    if (withBlue)
        p->SetXYZ(Sig("bXYZ"), {m.m[0][2], m.m[1][2], m.m[2][2]});
    p->SetCurve(Sig("rTRC"), curves[0]);
    p->SetCurve(Sig("gTRC"), curves[1]);
    p->SetCurve(Sig("bTRC"), curves[2]);
    return p;
}

std::array<uint16_t, 3> Apply(const sShaperMatrix& s, std::array<uint16_t, 3> v)
{
    std::array<uint16_t, 3> out{};
    s.Eval(v.data(), out.data());
    return out;
}

using Op = sPCSConversion::Operation;

} // namespace

// Matrix rows (0.5, 0, 0), (0, 2, 0), (0.25, 0.25, 0); set 1 tables
// (0, 0x1000, 0xFFFF), set 2 (0, 0xC000, 0xFFFF); input (0x8000, 0x2000, 0xFFFF).
TEST(ShaperMatrix, SixteenOperations)
{
    // The flags are a bit set: 1 is the matrix, 2 the first table set, 4 the second, 8 input and
    // 16 output; 24 sets both mode bits and means joined.
    struct Case {
        uint32_t flags;
        std::array<uint16_t, 3> out;
    };
    // Input mode halves its result and output mode doubles its argument, because 1.0 in XYZ16 is
    // 0x8000; joined mode does neither. Flags 9: 0.5 * 0x8000 = 16384, halved to 8192. Flags 18
    // double 0x2000 to 0x4000 before the table gives 2048. Flags 30 show that set 2 runs ahead of
    // set 1: 0x8000 becomes 49151, which lies midway between 0x1000 and 0xFFFF and gives 34815;
    // the reverse order would give about 6146.
    const Case cases[] = {
        {8, {16384, 4096, 32768}},   {9, {8192, 8192, 5120}},     {10, {2048, 512, 32767}},
        {11, {1024, 1024, 640}},     {16, {65535, 16384, 65535}}, {17, {32768, 32768, 20480}},
        {18, {65535, 2048, 65535}},  {19, {4097, 4097, 2560}},    {24, {32768, 8192, 65535}},
        {25, {16385, 16384, 10240}}, {26, {4097, 1024, 65535}},   {27, {2048, 2048, 1280}},
        {28, {49151, 12288, 65534}}, {29, {24576, 24576, 15360}}, {30, {34815, 1536, 65533}},
        {31, {3072, 3072, 1920}},
    };
    for (const Case& c : cases) {
        sShaperMatrix s;
        s.flags = c.flags;
        // The coefficients are 16.16 fixed point in row order: 0x8000 is 0.5, 0x20000 is 2 and
        // 0x4000 is 0.25.
        if (c.flags & sShaperMatrix::kMatrix)
            s.matrix = {0x8000, 0, 0, 0, 0x20000, 0, 0x4000, 0x4000, 0};
        // last is the highest valid index, one less than entries. The struct is filled by hand
        // here, so both fields have to be kept in step with the three-element tables set below.
        for (auto* set : {&s.set1, &s.set2}) {
            set->entries = 3;
            set->last = 2;
        }
        s.set1.tables.fill({0, 0x1000, 0xFFFF});
        s.set2.tables.fill({0, 0xC000, 0xFFFF});
        // The operation is chosen from the flags, so they must be final before this call.
        SelectShaperOp(s);
        ASSERT_TRUE(s.IsBuilt()) << c.flags;
        EXPECT_EQ(Apply(s, {0x8000, 0x2000, 0xFFFF}), c.out) << "flags " << c.flags;
    }
    // Flags without a mode bit behave as output.
    sShaperMatrix s;
    // 0x8000 is doubled and saturates at 0xFFFF, and 0x4000 becomes 0x8000, just as with flag 16.
    s.flags = 0;
    SelectShaperOp(s);
    EXPECT_EQ(Apply(s, {0x8000, 0x4000, 0}), (std::array<uint16_t, 3>{0xFFFF, 0x8000, 0}));
}

TEST(ShaperMatrixDeathTest, SetTwoOutsideJoinedMode)
{
    sShaperMatrix s;
    // The bits 8 and 4 make 12, which the message prints in hexadecimal as c. A second table set
    // has a place only when an input and an output stage are joined.
    s.flags = sShaperMatrix::kInput | sShaperMatrix::kSet2;
    EXPECT_DEATH(SelectShaperOp(s), "Unexpected flag combination: c");
}

TEST(ShaperMatrix, IdentityDrops)
{
    sShaperMatrix s;
    sMatrix3x3 m = sMatrix3x3::identity();
    // 5e-6 is about a third of a 16.16 unit, so the matrix still counts as identity and its flag
    // is dropped. The 2e-5 below is 1.31 units: the matrix is kept and the element is stored as 1.
    m.m[0][1] = 5e-6f;
    SetupShaperMatrix(s, m, nullptr, sShaperMatrix::kInput);
    EXPECT_EQ(s.flags, 8u);
    m.m[0][1] = 2e-5f;
    SetupShaperMatrix(s, m, nullptr, sShaperMatrix::kInput);
    EXPECT_EQ(s.flags, 9u);
    EXPECT_EQ(s.matrix[1], 1);
    // Within 3 of the ramp: left out; 4 away anywhere: kept.
    const sToneCurve near[3] = {Ramp(256, 3), Ramp(256, -3), Ramp(256, 2)};
    // s still holds the matrix flag of the previous setup. Expecting exactly 16 also proves that a
    // new setup replaces the old flags instead of adding to them.
    SetupShaperMatrix(s, sMatrix3x3::identity(), near, sShaperMatrix::kOutput);
    EXPECT_EQ(s.flags, 16u);
    EXPECT_EQ(s.set1.entries, 0);
    sToneCurve off[3] = {Ramp(256), Ramp(256), Ramp(256)};
    // One sample of one channel moves from 25700 to 25704. That is enough to keep the tables of
    // all three channels, since the flag covers the whole set.
    off[1].table[100] = uint16_t(off[1].table[100] + 4);
    SetupShaperMatrix(s, sMatrix3x3::identity(), off, sShaperMatrix::kOutput);
    EXPECT_EQ(s.flags, 18u);
    EXPECT_EQ(s.set1.entries, 256);
    EXPECT_EQ(s.set1.last, 255);
}

TEST(ShaperMatrix, ProfileStages)
{
    const sToneCurve linear[3] = {Table({0, 0xFFFF}), Table({0, 0xFFFF}), Table({0, 0xFFFF})};
    const cProfile::ptr_t identity = RgbProfile(sMatrix3x3::identity(), linear);
    const sShaperMatrix in = InputShaperMatrix(*identity);
    // Flag 8 alone means that both the identity matrix and the two-entry linear curves were
    // recognised and left out, so what remains is the halving into XYZ16.
    EXPECT_EQ(in.flags, 8u);
    EXPECT_EQ(Apply(in, {0xFFFF, 0x8000, 0}), (std::array<uint16_t, 3>{0x8000, 0x4000, 0}));
    const sShaperMatrix out = OutputShaperMatrix(*identity);
    EXPECT_EQ(out.flags, 16u);
    EXPECT_EQ(Apply(out, {0x8000, 0x4000, 0}), (std::array<uint16_t, 3>{0xFFFF, 0x8000, 0}));
    const sShaperMatrix joined = SmeltShaperMatrix(*identity, *identity);
    EXPECT_EQ(joined.flags, 24u);
    // Halving and doubling cancel in a joined stage and are not carried out. Odd values such as 1
    // and 0xFFFE therefore come through exactly, where a real halving would lose the low bit.
    for (uint16_t v : {0, 1, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF})
        EXPECT_EQ(Apply(joined, {v, v, v}), (std::array<uint16_t, 3>{v, v, v}));

    // Without bXYZ nothing is built; dependent colorants leave output and joined.
    const cProfile::ptr_t noBlue = RgbProfile(sMatrix3x3::identity(), linear, false);
    EXPECT_FALSE(InputShaperMatrix(*noBlue).IsBuilt());
    EXPECT_FALSE(OutputShaperMatrix(*noBlue).IsBuilt());
    EXPECT_FALSE(SmeltShaperMatrix(*noBlue, *identity).IsBuilt());
    // The first two columns are equal, so the determinant is zero and the matrix has no inverse.
    // Input uses the matrix forwards and still works. Output needs the inverse, and so does the
    // second profile of a joined pair, which is why the order of the arguments decides the last
    // two results.
    const sMatrix3x3 flat{{{0.4f, 0.4f, 0.1f}, {0.2f, 0.2f, 0.6f}, {0.1f, 0.1f, 0.7f}}};
    const cProfile::ptr_t dependent = RgbProfile(flat, linear);
    EXPECT_TRUE(InputShaperMatrix(*dependent).IsBuilt());
    EXPECT_FALSE(OutputShaperMatrix(*dependent).IsBuilt());
    EXPECT_FALSE(SmeltShaperMatrix(*identity, *dependent).IsBuilt());
    EXPECT_TRUE(SmeltShaperMatrix(*dependent, *identity).IsBuilt());
}

TEST(ShaperMatrix, GrayStages)
{
    // The gray profile has no colorants at all; its stages come from kTRC and the colour space
    // signature.
    cProfile::ptr_t gray(new cProfile);
    gray->colorSpace = Sig("GRAY");
    gray->SetCurve(Sig("kTRC"), Gamma(2.2f, 256));
    const sShaperMatrix in = InputShaperMatrix(*gray);
    const sShaperMatrix out = OutputShaperMatrix(*gray);
    ASSERT_TRUE(in.IsBuilt() && out.IsBuilt());
    // White becomes the D50 illuminant in XYZ16 and comes back.
    const auto xyz = Apply(in, {0xFFFF, 0xFFFF, 0xFFFF});
    // D50 is (0.9642, 1, 0.8249), and multiplied by 0x8000 this gives 0x7B6B, 0x8000 and 0x6996.
    EXPECT_NEAR(xyz[0], 0x7B6B, 4);
    EXPECT_NEAR(xyz[1], 0x8000, 4);
    EXPECT_NEAR(xyz[2], 0x6996, 4);
    // A neutral colour gives the same gray on all three outputs.
    for (uint16_t g : {0x1000, 0x8000, 0xC000}) {
        // The output stage works with the reversed 256-entry curve, so the round trip is only near
        // the start value. The three channels must still agree exactly, or grays would take on a
        // tint.
        const auto back = Apply(out, Apply(in, {g, g, g}));
        EXPECT_EQ(back[0], back[1]);
        EXPECT_EQ(back[1], back[2]);
        EXPECT_NEAR(back[0], g, 64) << g;
    }
    // Lab connection space: the kTRC is read as L* through 4096-entry curves.
    gray->pcs = Sig("Lab ");
    const sShaperMatrix lab = InputShaperMatrix(*gray);
    // The count no longer follows the 256 entries of kTRC, in either direction.
    EXPECT_EQ(lab.set1.entries, 4096);
    EXPECT_EQ(OutputShaperMatrix(*gray).set1.entries, 4096);
}

// Three curves of one set with different entry counts: every table is
// brought to the longest count, so no evaluation reads past a shorter table.
TEST(ShaperMatrix, CurveSetsOfMixedLengths)
{
    // The counts are 8192, 256 and 3, so the shorter two have to be resampled to 8192.
    const sToneCurve mixed[3] = {Gamma(2.2f, 8192), Gamma(2.2f, 256), Table({0, 0x4000, 0xFFFF})};
    sShaperMatrix s;
    SetupShaperMatrix(s, sMatrix3x3::identity(), mixed, sShaperMatrix::kInput);
    ASSERT_TRUE(s.IsBuilt());
    EXPECT_EQ(s.set1.entries, 8192);
    for (const auto& t : s.set1.tables)
        EXPECT_EQ(t.size(), 8192u);
    // Each channel still follows its own curve.
    for (uint16_t v : {0x2000, 0x9000, 0xFFFF}) {
        const auto out = Apply(s, {v, v, v});
        // The expected value comes from the original curve, halved as the input stage does. The
        // tolerance of 40 leaves room for resampling and rounding.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(out[size_t(c)], EvalCurve(mixed[c], v) / 2, 40) << v << " channel " << c;
    }
    // The same through a profile's output stage (reversed to own counts).
    const cProfile::ptr_t p = RgbProfile(sMatrix3x3::identity(), mixed);
    const sShaperMatrix out = OutputShaperMatrix(*p);
    EXPECT_EQ(out.set1.entries, 8192);
    // A single empty curve spoils the set. s was built just before, so the check also shows that a
    // failed setup clears the earlier operation.
    const sToneCurve none[3] = {Table({}), Ramp(16), Ramp(16)};
    SetupShaperMatrix(s, sMatrix3x3::identity(), none, sShaperMatrix::kInput);
    EXPECT_FALSE(s.IsBuilt());
}

TEST(ShaperMatrix, HugeColorantsSaturate)
{
    // Conversion to 16.16 saturates at the int32 limits, and NaN becomes 0, so no float reaches an
    // out-of-range cast. -1.5 units round to -2, away from zero; adding a half and taking the
    // floor would give -1.
    EXPECT_EQ(FixedFromFloat(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(FixedFromFloat(1e12), INT32_MAX);
    EXPECT_EQ(FixedFromFloat(-1e12), INT32_MIN);
    EXPECT_EQ(FixedFromFloat(std::numeric_limits<double>::infinity()), INT32_MAX);
    EXPECT_EQ(FixedFromFloat(1.0), 65536);
    EXPECT_EQ(FixedFromFloat(-1.5 / 65536), -2);
    const sToneCurve linear[3] = {Ramp(2), Ramp(2), Ramp(2)};
    // 16.16 holds values just under 32768, so 40000 and -40000 lie outside it and are pinned to
    // the two limits.
    const sMatrix3x3 huge{{{40000, 0, 0}, {0, 1, 0}, {0, 0, -40000}}};
    const cProfile::ptr_t p = RgbProfile(huge, linear);
    const sShaperMatrix in = InputShaperMatrix(*p);
    ASSERT_TRUE(in.IsBuilt());
    EXPECT_EQ(in.matrix[0], INT32_MAX);
    EXPECT_EQ(in.matrix[8], INT32_MIN);
    // The huge positive coefficient saturates red at 0xFFFF, the negative one clamps blue to 0,
    // and green, with coefficient 1, is merely halved.
    EXPECT_EQ(Apply(in, {0xFFFF, 0x8000, 0xFFFF}), (std::array<uint16_t, 3>{0xFFFF, 0x4000, 0}));
    const sShaperMatrix out = OutputShaperMatrix(*p);
    ASSERT_TRUE(out.IsBuilt());
    // Green alone has a coefficient that survives inversion unchanged: 1 / 1, then doubled from
    // 0x8000 to full range.
    EXPECT_EQ(Apply(out, {0xFFFF, 0x8000, 0xFFFF})[1], 0xFFFF);
}

TEST(PCSConversion, OperationTable)
{
    const sPCSSide d50;
    sPCSSide paper;
    paper.mediaWhite = {0.9f, 0.93f, 0.75f};
    sPCSSide dark;
    dark.blackPoint = {0.02f, 0.02f, 0.02f};
    struct Case {
        int in, out;
        bool absolute, bpc;
        const sPCSSide *a, *b;
        Op op;
    };
    // Connection space 0 is XYZ and 1 is Lab. A null operation means that nothing needs doing:
    // same space and no effective correction, even when absolute or compensation is asked for
    // between equal sides. One differing side is enough to bring in the same-space operations. An
    // output of 2 or -1 also leaves the operation null.
    const Case cases[] = {
        {0, 0, false, false, &d50, &d50, nullptr},
        {0, 1, false, false, &d50, &d50, &sPCSConversion::ConvXYZToLab},
        {1, 0, false, false, &d50, &d50, &sPCSConversion::ConvLabToXYZ},
        {1, 1, false, false, &d50, &d50, nullptr},
        {0, 0, true, false, &d50, &d50, nullptr},
        {1, 1, true, false, &d50, &d50, nullptr},
        {0, 0, false, true, &d50, &d50, nullptr},
        {0, 0, true, false, &paper, &d50, &sPCSConversion::ConvXYZToXYZ},
        {1, 1, true, false, &paper, &d50, &sPCSConversion::ConvLabToLab},
        {0, 0, false, true, &dark, &d50, &sPCSConversion::ConvXYZToXYZ},
        {1, 1, false, true, &dark, &d50, &sPCSConversion::ConvLabToLab},
        {0, 1, true, true, &d50, &d50, &sPCSConversion::ConvXYZToLab},
        {0, 2, false, false, &d50, &d50, nullptr},
        {1, -1, true, false, &paper, &d50, nullptr},
    };
    for (const Case& c : cases) {
        sPCSConversion conv;
        BuildPCSConversion(conv, c.absolute, c.in, *c.a, c.out, *c.b, c.bpc);
        EXPECT_TRUE(conv.operation == c.op) << c.in << "->" << c.out << " abs " << c.absolute << " bpc " << c.bpc;
    }
}

TEST(PCSConversion, Values)
{
    const sPCSSide d50;
    sPCSConversion toLab;
    BuildPCSConversion(toLab, false, 0, d50, 1, d50, false);
    uint16_t out[3];
    const uint16_t white[3] = {0x7B6B, 0x8000, 0x6996};
    toLab.Eval(white, out);
    // In this 16-bit Lab encoding L* 100 is 0xFF00 and a neutral a* or b* is 0x8000.
    EXPECT_NEAR(out[0], 0xFF00, 2);
    EXPECT_NEAR(out[1], 0x8000, 2);
    EXPECT_NEAR(out[2], 0x8000, 2);
    const uint16_t black[3] = {0, 0, 0};
    toLab.Eval(black, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0x8000);
    EXPECT_EQ(out[2], 0x8000);

    // Compensation maps the input black to the output black and keeps white.
    sPCSSide dark;
    dark.blackPoint = {0.0321f, 0.0333f, 0.0275f};
    sPCSConversion bpc;
    BuildPCSConversion(bpc, false, 0, dark, 0, d50, true);
    const sXYZ16 b16 = EncodeXYZ16(dark.blackPoint);
    const uint16_t darkBlack[3] = {b16.X, b16.Y, b16.Z};
    // The Y of the dark black is about 1091 in XYZ16 and must land on 0, give or take one unit of
    // rounding.
    bpc.Eval(darkBlack, out);
    for (uint16_t v : out)
        EXPECT_LE(v, 1);
    bpc.Eval(white, out);
    EXPECT_NEAR(out[0], 0x7B6B, 1);
    EXPECT_NEAR(out[1], 0x8000, 1);
    EXPECT_NEAR(out[2], 0x6996, 1);

    // Absolute: a paper white against D50 scales by their ratio.
    sPCSSide paper;
    paper.mediaWhite = {0.9f, 0.93f, 0.75f};
    sPCSConversion abs;
    BuildPCSConversion(abs, true, 0, d50, 0, paper, false);
    abs.Eval(white, out);
    // 0x8000 / 0.93 is about 35234. It exceeds the code for 1.0 but still fits, because XYZ16
    // reaches almost 2.0.
    EXPECT_NEAR(out[1], 0x8000 / 0.93, 2);
}

// A display's white is D50 in the connection space however its profile
// stores it: absolute colorimetric between two displays changes nothing.
TEST(PCSConversion, AbsoluteBetweenDisplays)
{
    sPCSSide v2; // D65 white, adaptation computed from it
    v2.mediaWhite = {0.9505f, 1.0f, 1.089f};
    // The adaptation takes the D65 white to D50. Without it the two whites would differ and the
    // absolute matrix would tint the result.
    AdaptationMatrix(v2.mediaWhite, kD50XYZ, nullptr, v2.adaptation);
    sPCSSide d50; // a D50 display
    sMatrix3x3 m;
    ASSERT_TRUE(AbsoluteIntentMatrix(v2, d50, m));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m.m[r][c], r == c ? 1.0f : 0.0f, 1e-4f);
    sPCSConversion conv;
    BuildPCSConversion(conv, true, 0, v2, 0, d50, false);
    // A matrix this close to identity is not worth running, so the conversion stays inactive.
    EXPECT_FALSE(conv.IsActive());
}

// Corrections that cannot be formed (a black point at its illuminant, a zero
// media white) are left out rather than filled with infinities.
TEST(PCSConversion, DegenerateSides)
{
    const sPCSSide d50;
    sPCSSide atWhite;
    // Only Y equals the illuminant's 1.0, which makes its scale divide by zero. One bad channel is
    // enough to refuse the whole correction.
    atWhite.blackPoint = {0.01f, 1.0f, 0.01f};
    sMatrix3x3 m;
    sCIEXYZ offset;
    EXPECT_FALSE(BlackPointCompensation(atWhite, d50, m, offset));
    sPCSConversion conv;
    BuildPCSConversion(conv, false, 0, atWhite, 0, d50, true);
    EXPECT_FALSE(conv.IsActive());
    // XYZ to Lab is needed whatever happens to the correction, so the conversion stays active with
    // a unit matrix (0x10000 is 1.0) and no offset. conv is reused, which shows that nothing stays
    // over from earlier builds.
    BuildPCSConversion(conv, false, 0, atWhite, 1, d50, true);
    ASSERT_TRUE(conv.operation == &sPCSConversion::ConvXYZToLab);
    EXPECT_EQ(conv.matrix, (std::array<int32_t, 9>{0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000}));
    EXPECT_EQ(conv.offset, (std::array<int32_t, 3>{0, 0, 0}));

    sPCSSide noWhite;
    noWhite.mediaWhite = {0, 0, 0};
    EXPECT_FALSE(AbsoluteIntentMatrix(d50, noWhite, m));
    BuildPCSConversion(conv, true, 1, d50, 1, noWhite, false);
    EXPECT_FALSE(conv.IsActive());
    // A zero media white also makes the black point adaptation fail.
    BuildPCSConversion(conv, false, 0, noWhite, 0, d50, true);
    EXPECT_FALSE(conv.IsActive());
}

TEST(PCSConversionDeathTest, PhaseError)
{
    sPCSConversion conv;
    // An unknown input space aborts, unlike an unknown output space, which just leaves the
    // operation null.
    EXPECT_DEATH(BuildPCSConversion(conv, false, 2, sPCSSide(), 0, sPCSSide(), false), "phase error");
}
