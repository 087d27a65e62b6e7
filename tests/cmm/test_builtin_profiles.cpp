/*
 * Checks the profiles the engine builds itself: their header fields and texts, the sRGB matrix and
 * curves, the compiled-in CMYK tables, and the names given to white points. Each test builds its
 * own profiles, so none relies on another having run. Computed colour values are compared with a
 * tolerance, header fields and identity tables exactly. The last test loads a profile produced by
 * Qt and sets it against the built-in sRGB.
 */
#include "cmm/BuiltinProfiles.h"
#include "cmm/WhitePoints.h"
#include "IccBytes.h"
#include "LogCapture.h"

#include <QColorSpace>

#include <gtest/gtest.h>

using namespace Veltrin::CMM;

namespace {
// The chromaticity is derived from 6504 K and comes to about (0.3127, 0.3291), which
// WhitePointName() must still recognise as D65.
sCIExyY D65()
{
    sCIExyY w;
    WhitePointFromTemp(6504, w);
    return w;
}
} // namespace

TEST(BuiltinProfiles, ClassesSpacesAndTexts)
{
    const sCIExyY d50 = XYZToxyY(kD50XYZ), d65 = D65();
    struct Case {
        cProfile::ptr_t p;
        const char *cls, *space, *pcs, *desc, *model;
    };
    // The description depends on the white point passed in: the Lab profile is named after D50 or
    // D65, and with a null white the name is left out.
    const Case cases[] = {
        {BuildXYZProfile(), "abst", "XYZ ", "XYZ ", "XYZ identity", "XYZ built-in"},
        {BuildSRGBProfile(), "mntr", "RGB ", "XYZ ", "sRGB IEC61966-2.1", "sRGB built-in"},
        {BuildLabProfile(&d50), "abst", "Lab ", "Lab ", "Lab D50 identity", "Lab built-in"},
        {BuildLabProfile(&d65), "abst", "Lab ", "Lab ", "Lab D65 (daylight) identity", "Lab built-in"},
        {BuildLabProfile(nullptr), "abst", "Lab ", "Lab ", "Lab identity", "Lab built-in"},
        {BuildGrayProfile(&d65, nullptr), "mntr", "GRAY", "XYZ ", "Gray D65 (daylight) virtual profile",
         "Gray built-in"},
        {BuildVirtualRGBProfile(nullptr, nullptr, nullptr), "mntr", "RGB ", "XYZ ", "RGB virtual profile",
         "RGB built-in"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.p) << c.desc;
        EXPECT_EQ(c.p->deviceClass, IccBytes::sigv(c.cls)) << c.desc;
        EXPECT_EQ(c.p->colorSpace, IccBytes::sigv(c.space)) << c.desc;
        EXPECT_EQ(c.p->pcs, IccBytes::sigv(c.pcs)) << c.desc;
        EXPECT_EQ(c.p->Text(Sig("desc")), QString::fromUtf8(c.desc));
        EXPECT_EQ(c.p->Text(Sig("dmdd")), QString::fromUtf8(c.model));
        EXPECT_FALSE(c.p->Text(Sig("cprt")).isEmpty());
        EXPECT_EQ(c.p->version, 0x02300000u);
        EXPECT_EQ(c.p->creator, Sig("VLTN"));
    }
    // Without a white point: no 'wtpt' and the D50 media white.
    const cProfile::ptr_t lab = BuildLabProfile(nullptr);
    EXPECT_FALSE(lab->HasTag(Sig("wtpt")));
    // An exact comparison: the fallback must be the D50 constant itself, not a value that went
    // through a calculation.
    EXPECT_EQ(lab->mediaWhitePoint.Z, 0.8249f);
    const cProfile::ptr_t xyz = BuildXYZProfile();
    const cLUT* pass = xyz->Tag<cLUT>(Sig("pre0"));
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->flags, 0u);
    EXPECT_EQ(pass->inputChannels, 3);
    EXPECT_EQ(pass->outputChannels, 3);
}

TEST(BuiltinProfiles, SRGBMatrixAndCurves)
{
    const cProfile::ptr_t p = BuildSRGBProfile();
    ASSERT_TRUE(p);
    EXPECT_TRUE(IsMatrixShaper(*p));
    const sCIEXYZ r = *p->Tag<sCIEXYZ>(Sig("rXYZ"));
    const sCIEXYZ g = *p->Tag<sCIEXYZ>(Sig("gXYZ"));
    const sCIEXYZ b = *p->Tag<sCIEXYZ>(Sig("bXYZ"));
    // Full red, green and blue together make white, so the three colorants must add up to the D50
    // white of the connection space.
    EXPECT_NEAR(r.X + g.X + b.X, 0.9642f, 1e-4f);
    EXPECT_NEAR(r.Y + g.Y + b.Y, 1.0f, 1e-4f);
    EXPECT_NEAR(r.Z + g.Z + b.Z, 0.8249f, 1e-4f);
    // The well-known D50 colorants of sRGB.
    EXPECT_NEAR(r.X, 0.4361f, 2e-3f);
    EXPECT_NEAR(g.Y, 0.7169f, 2e-3f);
    EXPECT_NEAR(b.Z, 0.7142f, 2e-3f);
    // Pure red in Lab D50 is about (54.3, 80.8, 69.9).
    const sCIELab red = XYZToLab(r);
    EXPECT_NEAR(red.L, 54.29f, 0.2f);
    EXPECT_NEAR(red.a, 80.80f, 0.5f);
    EXPECT_NEAR(red.b, 69.89f, 0.5f);
    // Middle gray 128: the curve gives 0.2158 linear, L* 53.6.
    const sToneCurve& trc = *p->Tag<sToneCurve>(Sig("gTRC"));
    EXPECT_EQ(trc.entries(), 1024);
    // Multiplying by 257 spreads 8 bits over 16 (255 * 257 = 65535), so 128 becomes 32896.
    const float lin = EvalCurve(trc, 128 * 257) / 65535.0f;
    EXPECT_NEAR(lin, 0.2158f, 1e-3f);
    // A neutral of luminance lin is the D50 white scaled by it: 116 * cbrt(0.2158) - 16 is about
    // 53.6.
    EXPECT_NEAR(XYZToLab({lin * 0.9642f, lin, lin * 0.8249f}).L, 53.59f, 0.1f);
    // 'wtpt' is the 6504 K white; for a version 2 monitor profile that is the media white.
    const sCIExyY w = XYZToxyY(p->mediaWhitePoint);
    EXPECT_NEAR(w.x, 0.3127f, 1e-4f);
    EXPECT_NEAR(w.y, 0.3291f, 1e-4f);
}

TEST(BuiltinProfiles, VirtualRGBEdgeCases)
{
    const sChromaticity primaries{{0.64f, 0.33f, 1}, {0.30f, 0.60f, 1}, {0.15f, 0.06f, 1}};
    // Colorants cannot be worked out from primaries without a white, so the profile keeps the
    // chromaticities but gets no matrix.
    const cProfile::ptr_t noWhite = BuildVirtualRGBProfile(nullptr, &primaries, nullptr);
    ASSERT_TRUE(noWhite);
    EXPECT_TRUE(noWhite->HasTag(Sig("chrm")));
    EXPECT_FALSE(noWhite->HasTag(Sig("rXYZ")));
    // All three primaries lie on the line x = y. They span no triangle, their matrix has no
    // inverse, and the builder must return null.
    const sChromaticity line{{0.1f, 0.1f, 1}, {0.2f, 0.2f, 1}, {0.3f, 0.3f, 1}};
    const sCIExyY d65 = D65();
    EXPECT_FALSE(BuildVirtualRGBProfile(&d65, &line, nullptr));
}

TEST(BuiltinProfiles, CompiledInCMYK)
{
    const cProfile::ptr_t p = BuildCMYKProfile();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->deviceClass, Sig("prtr"));
    EXPECT_EQ(p->colorSpace, Sig("CMYK"));
    EXPECT_EQ(p->pcs, Sig("Lab "));
    EXPECT_LT(p->version, 0x03000000u);
    EXPECT_EQ(p->DisplayName(), QStringLiteral("Lumidor Generic CMYK"));
    // Passes when the tag is absent; when present, its text must match.
    EXPECT_FALSE(p->HasTag(Sig("dmdd")) && p->Text(Sig("dmdd")) != QStringLiteral("CMYK built-in"));
    EXPECT_LT(p->mediaWhitePoint.Y, 1.0f);
    for (const char* s : {"A2B0", "A2B1", "A2B2"}) {
        const cLUT* lut = p->Tag<cLUT>(IccBytes::sigv(s));
        ASSERT_TRUE(lut) << s;
        EXPECT_EQ(lut->inputChannels, 4);
        EXPECT_EQ(lut->outputChannels, 3);
        EXPECT_EQ(lut->grid.samples, 9);
        // No ink is the paper: L 100, neutral.
        EXPECT_EQ(lut->table[0], 0xFF00);
        // In this encoding 0x8000 is a* = 0 and one unit is 256 steps, so 0x40 allows a quarter of
        // a unit.
        EXPECT_NEAR(lut->table[1], 0x8000, 0x40);
        // Full black ink is dark.
        EXPECT_LT(lut->table[3 * 8], 0x4000);
    }
    for (const char* s : {"B2A0", "B2A1", "B2A2", "gamt"}) {
        const cLUT* lut = p->Tag<cLUT>(IccBytes::sigv(s));
        ASSERT_TRUE(lut) << s;
        EXPECT_EQ(lut->tagType, Sig("mft1"));
        EXPECT_EQ(lut->grid.samples, 33);
        // The gamut table answers with a single channel, the others with four inks.
        EXPECT_EQ(lut->outputChannels, std::string(s) == "gamt" ? 1 : 4);
    }
}

TEST(WhitePoints, Names)
{
    EXPECT_EQ(WhitePointName(D65()), QStringLiteral("D65 (daylight)"));
    EXPECT_EQ(WhitePointName({0.3457f, 0.3585f, 1}), QStringLiteral("D50"));
    EXPECT_EQ(WhitePointName({0.4476f, 0.4074f, 1}), QStringLiteral("CIE illuminant A"));
    // A white that matches no named illuminant is called by its temperature; the next one gets
    // neither and yields an empty string.
    EXPECT_EQ(WhitePointName({0.40f, 0.39f, 1}), QStringLiteral("3613K"));
    EXPECT_EQ(WhitePointName({0.6f, 0.38f, 1}), QString());
}

TEST(BuiltinProfiles, IdentityTablesPassValuesThrough)
{
    const cProfile::ptr_t xyz = BuildXYZProfile();
    const cLUT* a2b = xyz->Tag<cLUT>(Sig("A2B0"));
    ASSERT_TRUE(a2b && a2b->IsValid());
    // v has to be wider than 16 bits, or the loop condition would hold forever. The three channels
    // carry different values, such as 97, 65438 and 48 at the second step, so swapped channels
    // would show.
    for (unsigned v = 0; v <= 0xFFFF; v += 97) {
        const uint16_t in[3] = {uint16_t(v), uint16_t(0xFFFF - v), uint16_t(v / 2)};
        uint16_t out[3];
        a2b->Eval(in, out);
        ASSERT_EQ(std::vector<uint16_t>(out, out + 3), std::vector<uint16_t>(in, in + 3));
    }
    // The compiled-in CMYK table maps no ink to the paper white.
    const cProfile::ptr_t cmyk = BuildCMYKProfile();
    const cLUT* fwd = cmyk->Tag<cLUT>(Sig("A2B1"));
    ASSERT_TRUE(fwd && fwd->IsValid());
    const uint16_t paper[4] = {0, 0, 0, 0};
    uint16_t lab[3];
    fwd->Eval(paper, lab);
    // The same corner that CompiledInCMYK reads straight from the table, here reached through
    // Eval(): zero ink falls on a grid node, so interpolation must return the stored value.
    EXPECT_EQ(lab[0], 0xFF00);
    EXPECT_NEAR(lab[1], 0x8000, 0x40);
}

// Qt writes matrix/shaper profiles of its own; ours must read them
// and agree with the built-in sRGB.
TEST(BuiltinProfiles, AgreesWithAnSRGBProfileWrittenByQt)
{
    const QByteArray icc = QColorSpace(QColorSpace::SRgb).iccProfile();
    ASSERT_FALSE(icc.isEmpty());
    cProfile qt;
    ASSERT_TRUE(qt.LoadMemory(icc.constData(), size_t(icc.size())));
    EXPECT_EQ(qt.colorSpace, Sig("RGB "));
    EXPECT_TRUE(IsMatrixShaper(qt));
    EXPECT_FALSE(qt.DisplayName().isEmpty());
    const cProfile::ptr_t ours = BuildSRGBProfile();
    for (const char* s : {"rXYZ", "gXYZ", "bXYZ"}) {
        const sCIEXYZ a = *qt.Tag<sCIEXYZ>(IccBytes::sigv(s)), b = *ours->Tag<sCIEXYZ>(IccBytes::sigv(s));
        EXPECT_NEAR(a.X, b.X, 3e-3f) << s;
        EXPECT_NEAR(a.Y, b.Y, 3e-3f) << s;
        EXPECT_NEAR(a.Z, b.Z, 3e-3f) << s;
    }
    const sToneCurve& q = *qt.Tag<sToneCurve>(Sig("gTRC"));
    const sToneCurve& o = *ours->Tag<sToneCurve>(Sig("gTRC"));
    // The curves are compared by what they evaluate to, since the two profiles may store them in
    // different forms or lengths. The tolerance of 40 is about 0.06 % of full scale.
    for (unsigned v : {0u, 2000u, 0x4000u, 0x8000u, 0xC000u, 0xFFFFu})
        EXPECT_NEAR(EvalCurve(q, v), EvalCurve(o, v), 40) << v;
}
