// Transforms: table choice by intent, refusals, device links, evaluation
// entries and black points, on small profiles made in the test.
#include "cmm/BlackPoint.h"
#include "cmm/BuiltinProfiles.h"
#include "cmm/EngineProcessing.h"
#include "cmm/Profile.h"
#include "IccBytes.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Veltrin::CMM;

namespace {

uint32_t S(const char* s) { return IccBytes::sigv(s); }

constexpr uint32_t kRGB16 = 393242, kRGB8 = 393241, kCMYK16 = 524322, kCMYK8 = 524321, kGray16 = 327690;

// A pass-through table marked with the tag it stands for.
cLUT Marked(uint32_t tag, int inputs = 3, int outputs = 3)
{
    cLUT t(0, inputs, outputs, false);
    t.tagType = tag;
    return t;
}

// A table of two grid points per input whose every node holds value.
cLUT Constant(int inputs, int outputs, std::vector<uint16_t> value)
{
    // The table holds 2^inputs nodes of outputs samples each, with the samples of one node side by
    // side. The modulo therefore repeats value once per node, and value needs at least outputs
    // elements.
    cLUT t(2, inputs, outputs, false);
    for (size_t i = 0; i < t.table.size(); ++i)
        t.table[i] = value[i % size_t(outputs)];
    return t;
}

// The profile starts without tags, so a test decides exactly which tables or colorants a transform
// can find.
cProfile::ptr_t Profile(const char* cls, const char* space, const char* pcs = "Lab ")
{
    cProfile::ptr_t p(new cProfile);
    p->deviceClass = S(cls);
    p->colorSpace = S(space);
    p->pcs = S(pcs);
    return p;
}

// The colorants and curves of an identity matrix-shaper.
void AddShaper(cProfile& p)
{
    sToneCurve linear;
    linear.table = {0, 0xFFFF};
    // The three colorants add up to about (0.9643, 1.0000, 0.8251), which is D50. Device white
    // therefore reaches the white of the connection space, and the two-entry curves are linear.
    p.SetXYZ(S("rXYZ"), {0.4361f, 0.2225f, 0.0139f});
    p.SetXYZ(S("gXYZ"), {0.3851f, 0.7169f, 0.0971f});
    p.SetXYZ(S("bXYZ"), {0.1431f, 0.0606f, 0.7141f});
    for (const char* t : {"rTRC", "gTRC", "bTRC"})
        p.SetCurve(S(t), linear);
}

// Precalculation is off by default, so the separate stages stay in the transform for the tests to
// inspect. The profiles are passed on as raw pointers and must live at least until the call
// returns; a null pointer is passed through as null. The final 3 is the proofing intent.
cXForm::ptr_t Make(const cProfile::ptr_t& in, uint32_t inFormat, const cProfile::ptr_t& out, uint32_t outFormat,
                   int intent, uint32_t flags = kXFormNoPrecalc, const cProfile::ptr_t& proof = nullptr)
{
    cXForm::ptr_t x(new cXForm);
    CreateTransform(*x, in.get(), inFormat, out.get(), outFormat, intent, flags, proof.get(), 3);
    return x;
}

cProfile::ptr_t Lab()
{
    const sCIExyY d50 = XYZToxyY(kD50XYZ);
    return BuildLabProfile(&d50);
}

template <class In, class Out>
std::vector<Out> Convert(const cXForm& x, const std::vector<In>& src, size_t outChannels)
{
    // The pixel count follows from the source: 9 samples of a 3-channel format are 3 pixels, and
    // with 4 output channels dst gets 12 samples. outChannels must match the transform's output
    // format, because it sizes dst.
    const cInternalProcessing p(x);
    std::vector<Out> dst(outChannels * src.size() / cColorFormat(x.inputFormat).channels());
    EXPECT_TRUE(p.IsComplete());
    p.Process(src.data(), dst.data(), int32_t(dst.size() / outChannels));
    return dst;
}

} // namespace

TEST(Transform, InputTableByIntent)
{
    struct Case {
        std::vector<const char*> tags;
        int intent;
        uint32_t flags;
        const char* expect; // null: the shaper-matrix
    };
    // An intent looks for its own table first and then falls back to A2B0. Absolute (3) shares
    // A2B1 with relative (1). A2B1 is no fallback for intents 0 and 2, so a profile with that
    // table alone goes through its shaper-matrix. The shaper flag has the same effect even when a
    // fitting table exists.
    const Case cases[] = {
        {{"A2B0", "A2B1"}, 3, 0, "A2B1"},
        {{"A2B0", "A2B1", "A2B2"}, 2, 0, "A2B2"},
        {{"A2B0"}, 2, 0, "A2B0"},
        {{"A2B1"}, 2, 0, nullptr},
        {{"A2B1"}, 0, 0, nullptr},
        {{"A2B0", "A2B1"}, 1, 0, "A2B1"},
        {{"A2B0", "A2B1"}, 1, kXFormMatrixShaperInput, nullptr},
    };
    const cProfile::ptr_t lab = Lab();
    for (const Case& c : cases) {
        const cProfile::ptr_t p = Profile("scnr", "RGB ");
        // The shaper tags are present in each case, so a null expectation means that the tables
        // were passed over and not that the profile was refused.
        AddShaper(*p);
        for (const char* t : c.tags)
            p->SetLUT(S(t), Marked(S(t)));
        const cXForm::ptr_t x = Make(p, kRGB16, lab, kColorFormatLab16, c.intent, kXFormNoPrecalc | c.flags);
        ASSERT_TRUE(x->IsUsable());
        if (c.expect) {
            EXPECT_EQ(x->inputLUT.tagType, S(c.expect)) << "intent " << c.intent;
            EXPECT_EQ(x->inputPCS, 1);
        } else {
            EXPECT_FALSE(x->inputLUT.IsValid()) << "intent " << c.intent;
            EXPECT_TRUE(x->inputShaper.IsBuilt());
            // The profile declares Lab, but a shaper-matrix produces XYZ. The stage actually used
            // decides the connection space, not the header.
            EXPECT_EQ(x->inputPCS, 0);
        }
    }
}

TEST(Transform, OutputTableByIntent)
{
    struct Case {
        const char* cls;
        std::vector<const char*> tags;
        int intent;
        const char* expect;
    };
    // A printer follows the same pattern with B2A tables. An abstract profile may carry only A2B0,
    // which then serves as its output table, but B2A0 wins when both are present.
    const Case cases[] = {
        {"prtr", {"B2A0", "B2A1"}, 1, "B2A1"}, {"prtr", {"B2A0", "B2A1"}, 3, "B2A1"}, {"prtr", {"B2A0"}, 2, "B2A0"},
        {"abst", {"A2B0"}, 1, "A2B0"},         {"abst", {"A2B0", "B2A0"}, 1, "B2A0"},
    };
    const cProfile::ptr_t lab = Lab();
    for (const Case& c : cases) {
        const cProfile::ptr_t p = Profile(c.cls, "Lab ");
        for (const char* t : c.tags)
            p->SetLUT(S(t), Marked(S(t)));
        const cXForm::ptr_t x = Make(lab, kColorFormatLab16, p, kColorFormatLab16, c.intent);
        ASSERT_TRUE(x->IsUsable()) << c.cls << " " << c.intent;
        EXPECT_EQ(x->outputLUT.tagType, S(c.expect)) << c.cls << " " << c.intent;
    }
    // The shaper flag ignores the output's tables.
    const cProfile::ptr_t rgb = Profile("mntr", "RGB ");
    AddShaper(*rgb);
    rgb->SetLUT(S("B2A0"), Marked(S("B2A0")));
    const cXForm::ptr_t x = Make(lab, kColorFormatLab16, rgb, kRGB16, 0, kXFormNoPrecalc | kXFormMatrixShaperOutput);
    ASSERT_TRUE(x->IsUsable());
    EXPECT_FALSE(x->outputLUT.IsValid());
    // The result is XYZ again because the shaper took over, although the profile's header says
    // Lab.
    EXPECT_EQ(x->outputPCS, 0);
}

TEST(Transform, Refusals)
{
    const cProfile::ptr_t srgb = BuildSRGBProfile();
    const cProfile::ptr_t named = Profile("nmcl", "Lab ");
    const cProfile::ptr_t bare = Profile("mntr", "RGB ", "XYZ ");
    const cProfile::ptr_t noBlue = Profile("mntr", "RGB ", "XYZ ");
    AddShaper(*noBlue);
    // The curves and the other two colorants remain, so the missing bXYZ is the sole reason for
    // the refusal.
    noBlue->tags.erase(S("bXYZ"));
    // A four-input table in an RGB profile, a three-ink table in a CMYK one.
    const cProfile::ptr_t wideA2B = Profile("scnr", "RGB ");
    wideA2B->SetLUT(S("A2B0"), Marked(S("A2B0"), 4, 3));
    const cProfile::ptr_t shortB2A = Profile("prtr", "CMYK");
    // The readable table is correct with four inputs. Only B2A0 is wrong: it yields three channels
    // where CMYK needs four.
    shortB2A->SetLUT(S("A2B0"), Marked(S("A2B0"), 4, 3));
    shortB2A->SetLUT(S("B2A0"), Marked(S("B2A0"), 3, 3));
    struct Case {
        cProfile::ptr_t in;
        uint32_t inFormat;
        cProfile::ptr_t out;
        uint32_t outFormat;
        uint32_t flags;
        const char* message;
    };
    // Black point compensation is requested for the bare profile so that the two stages are built
    // apart and each reports its own side. Without it, two shaper profiles are joined and a
    // missing tag shows up as the smelting message, as in the noBlue case. The table cases have no
    // colorants to fall back on, so a wrong channel count ends in a refusal.
    const Case cases[] = {
        {named, kColorFormatLab16, srgb, kRGB16, 0, "Named color not supported\n"},
        {srgb, kRGB16, named, kColorFormatLab16, 0, "Named color profiles are not supported as output\n"},
        {srgb, kCMYK16, srgb, kRGB16, 0, "Input profile is operating on wrong colorspace\n"},
        {srgb, kRGB16, srgb, kGray16, 0, "Output profile is operating on wrong colorspace\n"},
        {bare, kRGB16, srgb, kRGB16, kXFormBlackPointCompensation, "Profile is unsuitable for input"},
        {srgb, kRGB16, bare, kRGB16, kXFormBlackPointCompensation, "Profile is unsuitable for output"},
        {srgb, kRGB16, noBlue, kRGB16, 0, "Unable to smelt shaper-matrix, required tags missing"},
        {wideA2B, kRGB16, srgb, kRGB16, 0, "Profile is unsuitable for input"},
        {srgb, kRGB16, shortB2A, kCMYK16, 0, "Profile is unsuitable for output"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const cXForm::ptr_t x = Make(c.in, c.inFormat, c.out, c.outFormat, 1, kXFormNoPrecalc | c.flags);
        EXPECT_FALSE(x->IsUsable()) << c.message;
        // A refusal must do both: leave the transform unusable and log its particular reason.
        EXPECT_TRUE(log.contains(QStringLiteral("lib.cmm:") + QString::fromLatin1(c.message))) << c.message;
    }
    // An unknown connection space is logged and read as XYZ.
    const cProfile::ptr_t odd = Profile("mntr", "RGB ", "RGB ");
    AddShaper(*odd);
    LogCapture log;
    EXPECT_TRUE(Make(odd, kRGB16, srgb, kRGB16, 1, kXFormNoPrecalc | kXFormBlackPointCompensation)->IsUsable());
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid PCS\n")));
}

TEST(Transform, EntriesAndFormats)
{
    const cProfile::ptr_t srgb = BuildSRGBProfile();
    const cProfile::ptr_t other = Profile("mntr", "RGB ", "XYZ ");
    AddShaper(*other);
    // Two shaper profiles without a correction between them collapse into one matrix stage.
    // Compensation or the absolute intent has to work in the connection space, so those transforms
    // keep both stages and run the pipeline.
    EXPECT_EQ(Make(srgb, kRGB16, other, kRGB16, 0)->evaluate, &EvalJoinedShaper);
    const cXForm::ptr_t bpc = Make(srgb, kRGB16, other, kRGB16, 0, kXFormNoPrecalc | kXFormBlackPointCompensation);
    EXPECT_EQ(bpc->evaluate, &EvalPipeline);
    EXPECT_TRUE(bpc->inputShaper.IsBuilt() && bpc->outputShaper.IsBuilt());
    EXPECT_EQ(Make(srgb, kRGB16, other, kRGB16, 3)->evaluate, &EvalPipeline);
    // A code without colour space fits any profile; the fields are kept.
    const cXForm::ptr_t raw = Make(srgb, RawColorFormat(3), BuildCMYKProfile(), RawColorFormat(4), 0);
    ASSERT_TRUE(raw->IsUsable());
    EXPECT_EQ(raw->inputSpace, S("RGB "));
    EXPECT_EQ(raw->outputSpace, S("CMYK"));
    // White in CMYK is no ink, hence four zeros.
    EXPECT_EQ(raw->outputWhite, (std::array<uint16_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(raw->intent, 0);
    EXPECT_EQ(raw->proofIntent, 3);
    EXPECT_EQ(raw->inputPCS, 0);
    // sRGB enters through its shaper in XYZ (0), while the CMYK profile leaves through Lab (1), so
    // the transform converts between them.
    EXPECT_EQ(raw->outputPCS, 1);
    // 8-bit sRGB white to Lab is L 100 and neutral.
    const auto lab = Convert<uint8_t, float>(*Make(srgb, kRGB8, Lab(), kColorFormatLabFloat, 1), {255, 255, 255}, 3);
    EXPECT_NEAR(lab[0], 100.0f, 0.05f);
    EXPECT_NEAR(lab[1], 0.0f, 0.05f);
    EXPECT_NEAR(lab[2], 0.0f, 0.05f);
}

TEST(Transform, SwapAndDefault)
{
    cXForm empty;
    EXPECT_FALSE(empty.IsUsable());
    // An empty transform is marked by all-ones space codes and -1 for the intent and connection
    // spaces, since 0 is a valid value for the last two.
    EXPECT_EQ(empty.inputSpace, 0xFFFFFFFFu);
    EXPECT_EQ(empty.intent, -1);
    EXPECT_EQ(empty.inputPCS, -1);
    const cXForm::ptr_t x = Make(BuildSRGBProfile(), kRGB16, Lab(), kColorFormatLab16, 1);
    // The second reference makes the two counts differ, 2 against 0, so the test can tell whether
    // swap moves them.
    x->addRef();
    empty.swap(*x);
    EXPECT_TRUE(empty.IsUsable());
    EXPECT_EQ(empty.inputFormat, kRGB16);
    EXPECT_FALSE(x->IsUsable());
    // Swap exchanges the contents but leaves the counts in place. They belong to the pointers that
    // hold each object; a moved count would free one object too early and leak the other.
    EXPECT_EQ(x->refCount(), 2);
    EXPECT_EQ(empty.refCount(), 0);
    // Gives back the extra reference, so the smart pointer is again the last owner.
    x->release();
}

TEST(TransformDeathTest, ProgrammingErrors)
{
    const cProfile::ptr_t srgb = BuildSRGBProfile();
    // Intents run from 0 to 3. These calls are mistakes of the caller and abort, unlike an
    // unsuitable profile, which is logged and leaves an unusable transform.
    EXPECT_DEATH(Make(srgb, kRGB16, srgb, kRGB16, 4), "CreateTransform: intent mismatch");
    EXPECT_DEATH(Make(nullptr, kRGB16, srgb, kRGB16, 0), "Input profile cannot be nullptr!");
    // A null output is an error here because sRGB is no device link; a link takes none.
    EXPECT_DEATH(Make(srgb, kRGB16, nullptr, kRGB16, 0), "Output profile cannot be null!");
}

TEST(Transform, IntentSupport)
{
    const cProfile::ptr_t p = Profile("prtr", "CMYK");
    p->SetLUT(S("A2B1"), Marked(S("A2B1"), 4, 3));
    EXPECT_TRUE(IsIntentSupported(*p, 1, 0));
    // Absolute colorimetric is covered by the relative table, so A2B1 answers for both 1 and 3 in
    // direction 0. The same table says nothing about direction 1, which needs a B2A table.
    EXPECT_TRUE(IsIntentSupported(*p, 3, 0));
    EXPECT_FALSE(IsIntentSupported(*p, 0, 0));
    EXPECT_FALSE(IsIntentSupported(*p, 1, 1));
    // A shaper-matrix profile has no saturation table but supports the intent all the same, and in
    // the output direction too.
    EXPECT_TRUE(IsIntentSupported(*BuildSRGBProfile(), 2, 1));
    {
        LogCapture log;
        EXPECT_FALSE(IsIntentSupported(*p, 1, 3));
        EXPECT_TRUE(log.contains(QStringLiteral("Unexpected direction 3")));
    }
    const cProfile::ptr_t link = Profile("link", "RGB ", "CMYK");
    // A link has its intent baked in, so it supports the one in its header and no other.
    link->renderingIntent = 2;
    EXPECT_TRUE(IsIntentSupported(*link, 2, 0));
    EXPECT_FALSE(IsIntentSupported(*link, 0, 0));
    EXPECT_EQ(PcsIndex(*p), 1);
    EXPECT_EQ(PcsIndex(*BuildSRGBProfile()), 0);
}

namespace {

// An RGB to CMYK device link: C = 1 - R, M = 1 - G, Y = 1 - B, K = 0.
cProfile::ptr_t Link()
{
    const cProfile::ptr_t link = Profile("link", "RGB ", "CMYK");
    cLUT t(2, 3, 4, false);
    // The bits of n select the corner, with red as the highest bit. Node 4 is full red with green
    // and blue at 0, so C is 0 while M and Y are 0xFFFF. The fourth sample of a node is K and is
    // not written.
    for (int n = 0; n < 8; ++n)
        for (int c = 0; c < 3; ++c)
            t.table[size_t(4 * n + c)] = ((n >> (2 - c)) & 1) ? 0 : 0xFFFF;
    link->SetLUT(S("A2B0"), t);
    return link;
}

} // namespace

TEST(Transform, DeviceLinks)
{
    const cProfile::ptr_t link = Link();
    {
        const cXForm::ptr_t x = Make(link, kRGB8, nullptr, kCMYK8, 2);
        ASSERT_TRUE(x->IsUsable());
        // The link's own table serves as the precalculated table, even though Make asks for no
        // precalculation.
        EXPECT_EQ(x->evaluate, &EvalPrecalcTrilinear);
        EXPECT_TRUE(x->precalcLUT.grid.tetrahedral);
        // A link goes from device to device, so there is no connection space and the field keeps
        // its empty value.
        EXPECT_EQ(x->inputPCS, -1);
        EXPECT_EQ(x->inputSpace, S("RGB "));
        EXPECT_EQ(x->outputSpace, S("CMYK"));
        // Red 255 gives no cyan, green 0 gives full magenta, and blue 128 gives 255 - 128 = 127
        // yellow.
        EXPECT_EQ((Convert<uint8_t, uint8_t>(*x, {255, 0, 128}, 4)), (std::vector<uint8_t>{0, 255, 127, 0}));
    }
    {
        // A proof profile and an output profile are reported and ignored.
        LogCapture log;
        const cXForm::ptr_t x =
            Make(link, kRGB16, BuildSRGBProfile(), kCMYK16, 0, kXFormNoPrecalc, BuildCMYKProfile());
        EXPECT_TRUE(x->IsUsable());
        EXPECT_TRUE(log.contains(QStringLiteral("Proofing not supported on device link transforms\n")));
        EXPECT_TRUE(log.contains(
            QStringLiteral("Output Profile profile should be nullptr, since this is a device-link transform\n")));
    }
    {
        // Curves make the table's own evaluation the entry.
        cLUT t = *link->Tag<cLUT>(S("A2B0"));
        sToneCurve curves[3];
        for (sToneCurve& c : curves)
            c.table = {0, 0x4000, 0xFFFF};
        // t is a copy, so the link that the cases below still use keeps its table without curves.
        t.SetCurves(cLUT::kInput, curves);
        const cProfile::ptr_t curved = Link();
        curved->SetLUT(S("A2B0"), t);
        EXPECT_EQ(Make(curved, kRGB16, nullptr, kCMYK16, 0)->evaluate, &EvalPrecalc);
    }
    const cProfile::ptr_t noTable = Profile("link", "RGB ", "CMYK");
    const cProfile::ptr_t wrongChannels = Profile("link", "RGB ", "CMYK");
    // The header promises CMYK, but the table yields three channels; that is refused with the same
    // message as a missing table.
    wrongChannels->SetLUT(S("A2B0"), Marked(S("A2B0"), 3, 3));
    struct Case {
        cProfile::ptr_t link;
        uint32_t in, out;
        const char* message;
    };
    const Case cases[] = {
        {noTable, kRGB16, kCMYK16, "Noncompliant device-link profile\n"},
        {wrongChannels, kRGB16, kCMYK16, "Noncompliant device-link profile\n"},
        {link, kCMYK16, kCMYK16, "Device link is operating on wrong colorspace on input\n"},
        {link, kRGB16, kRGB16, "Device link is operating on wrong colorspace on output\n"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Make(c.link, c.in, nullptr, c.out, 0)->IsUsable()) << c.message;
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.message))) << c.message;
    }
}

// A version 4 Lab-connection device table writes device values, not Lab:
// white reaches the full range.
TEST(Transform, Version4DeviceTableKeepsFullRange)
{
    QByteArray bytes;
    {
        // lutBtoA 3 -> 3 with a two-point CLUT that is the identity.
        auto u8 = [&](uint8_t v) { bytes.append(char(v)); };
        // ICC data is big-endian, so the high byte goes first.
        auto u16 = [&](uint16_t v) {
            u8(uint8_t(v >> 8));
            u8(uint8_t(v));
        };
        auto u32 = [&](uint32_t v) {
            u16(uint16_t(v >> 16));
            u16(uint16_t(v));
        };
        bytes.append("mBA ", 4);
        u32(0);
        u8(3);
        u8(3);
        u16(0);
        u32(0);
        u32(0);
        u32(0);
        // The five offsets are B curves, matrix, M curves, CLUT and A curves; 0 means absent. The
        // fields up to here and the last offset take 12 + 20 = 32 bytes, so the CLUT starts at 32.
        u32(32);
        u32(0); // only the CLUT
        // The CLUT header has 16 grid-count bytes whatever the number of inputs; the unused ones
        // stay 0.
        for (int i = 0; i < 16; ++i)
            u8(i < 3 ? 2 : 0);
        // Two bytes per sample, then three bytes of padding ahead of the grid data.
        u8(2);
        u8(0);
        u8(0);
        u8(0);
        for (int n = 0; n < 8; ++n)
            for (int c = 0; c < 3; ++c)
                u16(((n >> (2 - c)) & 1) ? 0xFFFF : 0);
    }
    // Built through the reader: a version 4 RGB output profile.
    QByteArray icc(128, '\0');
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            icc[at + i] = char(v >> (24 - 8 * i));
    };
    put32(8, 0x04300000);
    put32(12, S("prtr"));
    put32(16, S("RGB "));
    put32(20, S("Lab "));
    put32(36, S("acsp"));
    // Room for the tag count, followed by one 12-byte tag entry. The tag data then starts at 128 +
    // 4 + 12 = 144, the offset written for B2A0.
    icc.append(QByteArray(4, '\0'));
    put32(128, 1);
    icc.append(QByteArray(12, '\0'));
    put32(132, S("B2A0"));
    put32(136, 144);
    put32(140, uint32_t(bytes.size()));
    icc.append(bytes);
    // The total size comes last, since it is known only after the tag data has been appended.
    put32(0, uint32_t(icc.size()));
    cProfile::ptr_t p(new cProfile);
    ASSERT_TRUE(p->LoadMemory(icc.constData(), size_t(icc.size())));
    const cLUT* t = p->Tag<cLUT>(S("B2A0"));
    ASSERT_TRUE(t);
    // The input is Lab in the version 4 encoding and needs rescaling. The output is RGB, so
    // marking it as Lab would scale its white below full range.
    EXPECT_TRUE(t->flags & cLUT::kLutInputLabV4);
    EXPECT_FALSE(t->flags & cLUT::kLutOutputLabV2);
    // 0xFF00 is L* 100 in the encoding used between stages, while version 4 data uses 0xFFFF for
    // it. The input has to be rescaled, or the first output would stop at 0xFF00.
    const uint16_t in[3] = {0xFF00, 0xFFFF, 0xFFFF};
    uint16_t out[16] = {};
    t->Eval(in, out);
    EXPECT_EQ(out[0], 0xFFFF);
    EXPECT_EQ(out[1], 0xFFFF);
}

TEST(BlackPoint, FixedPerceptualBlack)
{
    // Version 4, no tables at all: the fixed black needs no transform.
    const cProfile::ptr_t p = Profile("prtr", "CMYK");
    p->version = 0x04200000;
    sCIEXYZ black;
    EXPECT_TRUE(DetectBlackPoint(*p, 0, *Lab(), black));
    EXPECT_NEAR(black.X, 0.00336f, 1e-6f);
    EXPECT_NEAR(black.Y, 0.0034731f, 1e-6f);
    EXPECT_NEAR(black.Z, 0.00287f, 1e-6f);
    // Mapped to a media white other than D50.
    p->SetXYZ(S("wtpt"), {0.9505f, 1.0f, 1.089f});
    EXPECT_TRUE(DetectBlackPoint(*p, 2, *Lab(), black));
    // The fixed black is scaled channel by channel with the white: 0.00287 * 1.089 / 0.8249 is
    // about 0.00379.
    EXPECT_NEAR(black.Z, 0.00287f * 1.089f / 0.8249f, 2e-4f);
    // Relative colorimetric has no table to measure with.
    EXPECT_FALSE(DetectBlackPoint(*p, 1, *Lab(), black));
    // black still held the result of the previous call; a failure must reset it to zero and not
    // leave it standing.
    EXPECT_EQ(black.Y, 0.0f);
}

TEST(BlackPoint, MatrixShaperVersion4UsesRelative)
{
    // The saturation table would measure a black at L* 40; the relative
    // colorimetric shaper-matrix measures 0.
    const cProfile::ptr_t p = Profile("mntr", "RGB ");
    p->version = 0x04200000;
    AddShaper(*p);
    // L* 100 is 0xFF00 = 65280, so one unit of L* is 652.8 and L* 40 is 26112. Each node has this
    // value, so the table would report the same black for any input.
    p->SetLUT(S("A2B2"), Constant(3, 3, {uint16_t(40 * 652.8), 0x8000, 0x8000}));
    sCIEXYZ black;
    EXPECT_TRUE(DetectBlackPoint(*p, 2, *Lab(), black));
    EXPECT_NEAR(black.Y, 0.0f, 1e-4f);
    // BlackPointByTransform measures with the requested intent and therefore sees the table.
    // DetectBlackPoint first switches this kind of profile to relative colorimetric.
    EXPECT_TRUE(BlackPointByTransform(*p, 2, *Lab(), black));
    EXPECT_NEAR(black.Y, LabToXYZ({40, 0, 0}).Y, 1e-3f);
}

TEST(BlackPoint, Measured)
{
    const cProfile::ptr_t lab = Lab();
    // A gray whose black is at half the range: L* about 76, clamped to 50.
    const cProfile::ptr_t gray = Profile("mntr", "GRAY", "XYZ ");
    sToneCurve k;
    // Device black gives Y = 0.5, and 116 * cbrt(0.5) - 16 is about 76. The limit of 50 keeps a
    // black point from being so light that compensation would ruin the image.
    k.table = {0x8000, 0xFFFF};
    gray->SetCurve(S("kTRC"), k);
    sCIEXYZ black;
    EXPECT_TRUE(DetectBlackPoint(*gray, 1, *lab, black));
    EXPECT_NEAR(black.Y, LabToXYZ({50, 0, 0}).Y, 1e-3f);
    EXPECT_NEAR(black.X, LabToXYZ({50, 0, 0}).X, 1e-3f);
    // The CMYK printer round trip: a dark, neutral black.
    EXPECT_TRUE(DetectBlackPoint(*BuildCMYKProfile(), 1, *lab, black));
    const sCIELab l = XYZToLab(black);
    EXPECT_GT(l.L, 2.0f);
    EXPECT_LT(l.L, 40.0f);
    // A colour space without endpoints.
    const cProfile::ptr_t hsv = Profile("spac", "HSV ");
    // The table is there, so the failure comes from the colour space, for which no darkest device
    // colour is known.
    hsv->SetLUT(S("A2B1"), Marked(S("A2B1")));
    // A nonzero start value makes the reset on failure visible.
    black = {1, 1, 1};
    EXPECT_FALSE(DetectBlackPoint(*hsv, 1, *lab, black));
    EXPECT_EQ(black.X, 0.0f);
    EXPECT_EQ(black.Y, 0.0f);
}

// A printer profile that can read but not print: the Lab-to-printer
// transform of the round trip is unusable, so there is no black point.
TEST(BlackPoint, UnusableInternalTransform)
{
    const cProfile::ptr_t p = Profile("prtr", "CMYK");
    // The constant table makes the measured lightness independent of the ink values sent in.
    p->SetLUT(S("A2B0"), Constant(4, 3, {0x2000, 0x8000, 0x8000}));
    LogCapture log;
    sCIEXYZ black{1, 1, 1};
    // Relative colorimetric on a CMYK printer goes from Lab to ink and back, and the first step
    // needs a B2A table. When it cannot be built, detection reports failure and does not measure
    // with half a round trip.
    EXPECT_FALSE(DetectBlackPoint(*p, 1, *Lab(), black));
    EXPECT_EQ(black.Y, 0.0f);
    EXPECT_TRUE(log.contains(QStringLiteral("Profile is unsuitable for output")));
    // The other intents measure through the readable table.
    EXPECT_TRUE(DetectBlackPoint(*p, 0, *Lab(), black));
    // 0x2000 is 8192, and 8192 / 652.8 gives L* of about 12.5.
    EXPECT_NEAR(XYZToLab(black).L, 0x2000 / 652.8f, 0.1f);
}

// Profiles whose whites make the corrections impossible (zero media white):
// the transform works without them and stays finite.
TEST(Transform, DegenerateWhitesLeaveCorrectionsOut)
{
    const cProfile::ptr_t srgb = BuildSRGBProfile();
    const cProfile::ptr_t sane = Profile("mntr", "RGB ", "XYZ ");
    AddShaper(*sane);
    const cProfile::ptr_t odd = Profile("mntr", "RGB ", "XYZ ");
    AddShaper(*odd);
    // A zero media white rules out both corrections: the absolute matrix would divide by it, and
    // the black point could not be adapted.
    odd->SetXYZ(S("wtpt"), {0, 0, 0});
    const std::vector<uint16_t> px{0, 0, 0, 0x4000, 0x8000, 0xC000, 0xFFFF, 0xFFFF, 0xFFFF};
    // The reference uses the same colorants and curves with an ordinary white, so the two profiles
    // differ only in the white tag.
    const auto plain = Convert<uint16_t, uint16_t>(
        *Make(sane, kRGB16, srgb, kRGB16, 1, kXFormNoPrecalc | kXFormBlackPointCompensation), px, 3);
    // With the corrections left out, the absolute intent has nothing more to do than the relative
    // one. Both must therefore match the reference sample for sample; infinities or NaN in a
    // matrix would show up as other values.
    for (int intent : {1, 3}) {
        const cXForm::ptr_t x =
            Make(odd, kRGB16, srgb, kRGB16, intent, kXFormNoPrecalc | kXFormBlackPointCompensation);
        ASSERT_TRUE(x->IsUsable());
        const auto got = Convert<uint16_t, uint16_t>(*x, px, 3);
        for (size_t i = 0; i < px.size(); ++i)
            EXPECT_EQ(got[i], plain[i]) << "intent " << intent << " sample " << i;
    }
}
