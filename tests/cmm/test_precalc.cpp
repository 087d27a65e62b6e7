// Precalculated transforms: grid sizes and entries, the white fix-up,
// prelinearisation, gamut check, soft-proofing refusals, reverse evaluation
// of Lab tables and black preservation between CMYK profiles.
#include "cmm/BlackPreservation.h"
#include "cmm/BuiltinProfiles.h"
#include "cmm/ColorSpaceTables.h"
#include "cmm/EngineProcessing.h"
#include "cmm/GridArithmetic.h"
#include "cmm/Profile.h"
#include "cmm/TransformSamplers.h"
#include "LogCapture.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace Veltrin::CMM;

namespace {

constexpr uint32_t kRGB16 = 393242, kCMYK16 = 524322, kGray16 = 327690;
// File() appends a relative name straight to this path, so the trailing slash has to stay.
const QString kIcc = QStringLiteral("/usr/share/color/icc/");

// Builds the transform and hands it back without looking at the outcome, so a test that depends on
// the build asserts IsUsable() itself. The profiles stay owned by the caller and are passed on as
// raw pointers; with no proof given, CreateTransform receives a null one.
cXForm::ptr_t Make(const cProfile::ptr_t& in, uint32_t inFormat, const cProfile::ptr_t& out, uint32_t outFormat,
                   int intent, uint32_t flags, const cProfile::ptr_t& proof = nullptr, int proofIntent = 3)
{
    cXForm::ptr_t x(new cXForm);
    CreateTransform(*x, in.get(), inFormat, out.get(), outFormat, intent, flags, proof.get(), proofIntent);
    return x;
}

// Pads the input to 16 channels and starts the output at zero, whatever the transform's real
// channel counts are. Channels the transform leaves alone therefore read as 0, which lets tests
// compare four values of an RGB result, or all sixteen, against a constant. The input is taken by
// value because it is resized here.
std::vector<uint16_t> Eval(const cXForm& x, std::vector<uint16_t> in)
{
    in.resize(16);
    std::vector<uint16_t> out(16, 0);
    x.Eval(in.data(), out.data());
    return out;
}

// Gives null when the profile cannot be loaded, for instance because it is not installed under
// kIcc. Tests assert on the pointer first, so that a machine without the profile fails with a
// clear message.
cProfile::ptr_t File(const char* name)
{
    cProfile::ptr_t p(new cProfile);
    return p->LoadFile(kIcc + QString::fromLatin1(name)) ? p : nullptr;
}

cProfile::ptr_t Lab()
{
    const sCIExyY d50 = XYZToxyY(kD50XYZ);
    return BuildLabProfile(&d50);
}

// Straight tone curves (exponent 1.0) on the sRGB primaries and a 6504 K white. Against the sRGB
// profile the tone curve is therefore the main difference, which is what the prelinearisation test
// needs: sRGB into this bends, this into itself does not.
cProfile::ptr_t LinearRGB()
{
    sToneCurve linear[3];
    const float gamma = 1.0f;
    for (auto& c : linear)
        BuildParametricCurve(c, 256, 1, &gamma);
    sCIExyY d65;
    WhitePointFromTemp(6504, d65);
    const sChromaticity primaries{{0.64f, 0.33f, 1.0f}, {0.30f, 0.60f, 1.0f}, {0.15f, 0.06f, 1.0f}};
    return BuildVirtualRGBProfile(&d65, &primaries, linear);
}

cProfile::ptr_t LinearGray()
{
    sCIExyY d65;
    WhitePointFromTemp(6504, d65);
    sToneCurve c;
    const float gamma = 1.0f;
    BuildParametricCurve(c, 256, 1, &gamma);
    return BuildGrayProfile(&d65, &c);
}

// googletest builds a new fixture object for each test, so srgb and cmyk are fresh every time.
// Tests that alter a profile still work on a copy, because the same test goes on using the first
// one for comparison.
class Precalc : public ::testing::Test {
protected:
    // Runs once per suite and before any fixture object exists, so the resources are registered by
    // the time the member initialisers build their profiles. BlackPreservation inherits it and
    // gets its own run; the plain TEST cases further down do not.
    static void SetUpTestSuite()
    {
        RegisterProfileResources();
        QLoggingCategory::setFilterRules(QStringLiteral("lib.cmm.critical=true"));
    }
    cProfile::ptr_t srgb = BuildSRGBProfile();
    cProfile::ptr_t cmyk = BuildCMYKProfile();
};

TEST_F(Precalc, GridSizesAndEntries)
{
    const cProfile::ptr_t gray = LinearGray();
    struct Case {
        const char* what;
        cProfile::ptr_t in, out;
        uint32_t inFormat, outFormat, flags;
        // Expected nodes along each input axis. The node count is this number to the power of the
        // inputs, so 33 for RGB gives 35,937 nodes while 23 for CMYK already gives 279,841. That
        // is why four inputs get a coarser grid than one or three. A request for 1 becomes 2,
        // since one node leaves no interval to interpolate in.
        int points;
    } cases[] = {
        {"RGB", srgb, cmyk, kRGB16, kCMYK16, 0, 33},
        {"CMYK", cmyk, srgb, kCMYK16, kRGB16, 0, 17},
        {"CMYK high", cmyk, srgb, kCMYK16, kRGB16, kXFormHighResPrecalc, 23},
        {"CMYK low", cmyk, srgb, kCMYK16, kRGB16, kXFormLowResPrecalc, 17},
        {"CMYK both", cmyk, srgb, kCMYK16, kRGB16, kXFormLowResPrecalc | kXFormHighResPrecalc, 23},
        {"Gray low", gray, srgb, kGray16, kRGB16, kXFormLowResPrecalc, 33},
        {"Gray high", gray, srgb, kGray16, kRGB16, kXFormHighResPrecalc, 49},
        // Grid points given: whatever the space and the resolution flags say.
        {"CMYK given 5", cmyk, srgb, kCMYK16, kRGB16, kXFormHighResPrecalc | XFormGridPoints(5), 5},
        {"RGB given 9", srgb, cmyk, kRGB16, kCMYK16, XFormGridPoints(9), 9},
        {"given 1 is 2", srgb, cmyk, kRGB16, kCMYK16, XFormGridPoints(1), 2},
    };
    // Curves are kept out of these tables, so the rows differ only in colour spaces and grid
    // flags. Each row names itself in the failure message because the loop shares its assertions.
    for (const Case& c : cases) {
        const cXForm::ptr_t x = Make(c.in, c.inFormat, c.out, c.outFormat, 0, c.flags | kXFormNoPrelinearization);
        ASSERT_TRUE(x->IsUsable()) << c.what;
        EXPECT_EQ(x->precalcLUT.grid.samples, c.points) << c.what;
        EXPECT_EQ(x->precalcLUT.inputChannels, ChannelsOfColorSpace(c.in->colorSpace)) << c.what;
        EXPECT_EQ(x->precalcLUT.outputChannels, ChannelsOfColorSpace(c.out->colorSpace)) << c.what;
    }
    // RGB input: tetrahedral, and the entry calls the kernel directly.
    const cXForm::ptr_t rgb = Make(srgb, kRGB16, cmyk, kCMYK16, 0, kXFormNoPrelinearization);
    EXPECT_TRUE(rgb->precalcLUT.grid.tetrahedral);
    EXPECT_EQ(rgb->evaluate, &EvalPrecalcTetrahedral);
    // Four inputs do not fit the three-axis tetrahedral kernel, so the entry is the general one,
    // even though no input curves were ruled out here.
    EXPECT_EQ(Make(cmyk, kCMYK16, srgb, kRGB16, 0, 0)->evaluate, &EvalPrecalc);
    // Lab input: trilinear with the fixed Lab input curves.
    const cXForm::ptr_t lab = Make(Lab(), 262170, srgb, kRGB16, 0, 0);
    EXPECT_FALSE(lab->precalcLUT.grid.tetrahedral);
    EXPECT_TRUE(lab->precalcLUT.flags & cLUT::kLutInputCurves);
    // The table's own nodes are the sampled pipeline.
    const cXForm::ptr_t perPixel = Make(cmyk, kCMYK16, srgb, kRGB16, 0, kXFormNoPrecalc);
    const cXForm::ptr_t sampled = Make(cmyk, kCMYK16, srgb, kRGB16, 0, 0);
    // Nodes of the 17-point grid lie at i * 65535 / 16.
    const auto node = [](int i) { return uint16_t(std::lround(i * 65535.0 / 16)); };
    // Both ends, the first inner node and one past the middle. Node 1 lies at 4095.9375 and is
    // passed as 4096, so an input can sit a fraction off its node; together with the rounding of
    // the stored value that accounts for the tolerance of 1.
    for (const int i : {0, 1, 9, 16}) {
        const std::vector<uint16_t> in = {node(i), node(16 - i), node(2), node(i)};
        const auto a = Eval(*perPixel, in), b = Eval(*sampled, in);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a[size_t(c)], b[size_t(c)], 1) << i;
    }
}

TEST_F(Precalc, WhiteMapsToWhite)
{
    const cProfile::ptr_t gray = LinearGray();
    // RGB white is full scale on each channel, while paper white in CMYK is no ink at all.
    // Comparing all sixteen values works because Eval() zeroes the channels beyond the fourth.
    EXPECT_EQ(Eval(*Make(srgb, kRGB16, cmyk, kCMYK16, 0, kXFormBlackPointCompensation), {65535, 65535, 65535}),
              std::vector<uint16_t>(16, 0));
    const auto white = Eval(*Make(cmyk, kCMYK16, srgb, kRGB16, 1, 0), {0, 0, 0, 0});
    EXPECT_EQ(std::vector<uint16_t>(white.begin(), white.begin() + 3), std::vector<uint16_t>(3, 65535));
    // In this Lab encoding L* 100 is 65280 (100 * 652.8), not 65535, and a neutral a* or b* is
    // 32768 (128 * 256). White in Lab is therefore not the full-scale value it is in RGB.
    const auto toLab = Eval(*Make(srgb, kRGB16, Lab(), 262170, 0, 0), {65535, 65535, 65535});
    EXPECT_EQ(std::vector<uint16_t>(toLab.begin(), toLab.begin() + 3), (std::vector<uint16_t>{65280, 32768, 32768}));
    EXPECT_EQ(Eval(*Make(srgb, kRGB16, gray, kGray16, 0, 0), {65535, 65535, 65535})[0], 65535);
    // Absolute colorimetric keeps the media white where it falls, and the
    // flag switches the fix-up off.
    cXForm::ptr_t fixed = Make(srgb, kRGB16, cmyk, kCMYK16, 1, kXFormNoPrelinearization);
    cXForm::ptr_t unfixed = Make(srgb, kRGB16, cmyk, kCMYK16, 1, kXFormNoPrelinearization | kXFormNoWhiteFixup);
    // RGB white is the top of all three axes and so the last node of the table. With 33 points and
    // four outputs the table holds 143,748 values, and the node starts at 143,744. The checks
    // below read the entry after that, its second channel, magenta.
    const size_t whiteNode = fixed->precalcLUT.table.size() - 4;
    EXPECT_EQ(fixed->precalcLUT.table[whiteNode + 1], 0);
    cXForm::ptr_t perPixel = Make(srgb, kRGB16, cmyk, kCMYK16, 1, kXFormNoPrecalc);
    EXPECT_EQ(unfixed->precalcLUT.table[whiteNode + 1], Eval(*perPixel, {65535, 65535, 65535})[1]);
}

TEST_F(Precalc, Prelinearisation)
{
    // sRGB into linear light bends along the grey axis: curves install, and
    // the table then evaluates through them.
    const cXForm::ptr_t bent = Make(srgb, kRGB16, LinearRGB(), kRGB16, 1, 0);
    EXPECT_TRUE(bent->precalcLUT.flags & cLUT::kLutInputCurves);
    // The curves have far more entries than the grid has nodes, as they carry the bend that the
    // grid would otherwise have to follow.
    EXPECT_EQ(bent->precalcLUT.inputCurveEntries, 4096);
    // The tetrahedral entry goes straight to the kernel and would pass over the curves, so a table
    // with curves has to use the general entry, even with three inputs.
    EXPECT_EQ(bent->evaluate, &EvalPrecalc);
    // A linear chain stays straight: no curves.
    const cXForm::ptr_t straight = Make(LinearRGB(), kRGB16, LinearRGB(), kRGB16, 1, 0);
    EXPECT_FALSE(straight->precalcLUT.flags & cLUT::kLutInputCurves);
    EXPECT_FALSE(Make(srgb, kRGB16, LinearRGB(), kRGB16, 1, kXFormNoPrelinearization)->precalcLUT.flags &
                 cLUT::kLutInputCurves);
    // RGB into one gray channel: every curve comes from that channel.
    const cXForm::ptr_t mixed = Make(srgb, kRGB16, LinearGray(), kGray16, 1, 0);
    ASSERT_TRUE(mixed->precalcLUT.flags & cLUT::kLutInputCurves);
    EXPECT_EQ(mixed->precalcLUT.inputCurves[1].table, mixed->precalcLUT.inputCurves[0].table);
    EXPECT_EQ(mixed->precalcLUT.inputCurves[2].table, mixed->precalcLUT.inputCurves[0].table);
    // The curves keep the sampled table close to the per-pixel conversion.
    const cXForm::ptr_t perPixel = Make(srgb, kRGB16, LinearRGB(), kRGB16, 1, kXFormNoPrecalc);
    int worst = 0;
    // 1285 divides 65535 exactly 51 times, so the sweep makes 52 steps and includes both ends. The
    // three channels run at different rates, because the curves come from the grey axis and the
    // check has to leave it.
    for (int v = 0; v <= 65535; v += 1285) {
        const auto a = Eval(*perPixel, {uint16_t(v), uint16_t(v / 2), uint16_t(65535 - v)});
        const auto b = Eval(*bent, {uint16_t(v), uint16_t(v / 2), uint16_t(65535 - v)});
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(a[size_t(c)]) - int(b[size_t(c)])));
    }
    // 256 is about one step of an 8-bit channel, or 0.4 percent of full scale.
    EXPECT_LE(worst, 256);
}

// sRGB shown with a CMYK printer's gamut marked.
TEST_F(Precalc, GamutCheck)
{
    const cProfile::ptr_t printer = File("ghostscript/default_cmyk.icc");
    ASSERT_TRUE(printer);
    // What a marked colour must come out as. The fourth value is no channel of the RGB output but
    // the zero that Eval() left there.
    const std::vector<uint16_t> alarm = {0x8FFF, 0x8FFF, 0x8FFF, 0};
    // Both ways of checking must mark the same colours: per pixel through the pipeline with
    // gamutLUT, and with a precalculated table, where deviceGamutLUT is looked up by the RGB input
    // itself.
    for (const uint32_t precalc : {0u, kXFormNoPrecalc}) {
        const cXForm::ptr_t x = Make(srgb, kRGB16, srgb, kRGB16, 0, kXFormGamutCheck | precalc, printer, 3);
        ASSERT_TRUE(x->IsUsable());
        if (precalc) {
            EXPECT_TRUE(x->gamutLUT.IsValid());
            EXPECT_EQ(x->evaluate, &EvalPipeline);
        } else {
            EXPECT_EQ(x->evaluate, &EvalPrecalcGamutChecked);
            // Indexed by the RGB input: 49 points, 3 inputs, one output.
            EXPECT_EQ(x->deviceGamutLUT.grid.samples, 49);
            EXPECT_EQ(x->deviceGamutLUT.inputChannels, 3);
            EXPECT_EQ(x->deviceGamutLUT.outputChannels, 1);
        }
        for (const std::vector<uint16_t>& primary :
             {std::vector<uint16_t>{65535, 0, 0}, {0, 65535, 0}, {0, 0, 65535}}) {
            const auto out = Eval(*x, primary);
            EXPECT_EQ(std::vector<uint16_t>(out.begin(), out.begin() + 4), alarm) << precalc;
        }
        // Colours the printer made are not marked.
        const cXForm::ptr_t fromPrinter = Make(printer, kCMYK16, srgb, kRGB16, 1, kXFormNoPrecalc);
        for (const std::vector<uint16_t>& ink : {std::vector<uint16_t>{16384, 16384, 16384, 0},
                                                 {32768, 8192, 0, 16384},
                                                 {0, 26214, 39321, 6553},
                                                 {13107, 0, 13107, 32768}}) {
            const auto rgb = Eval(*fromPrinter, ink);
            const auto out = Eval(*x, {rgb[0], rgb[1], rgb[2]});
            EXPECT_NE(std::vector<uint16_t>(out.begin(), out.begin() + 4), alarm) << ink[0] << " " << ink[1];
        }
    }
}

// One cLUT object is passed to each build in turn, so every call must replace the table left by
// the previous one: the grid goes from 53 points to 23 and then to 7.
TEST_F(Precalc, GamutCheckTable)
{
    const cProfile::ptr_t printer = File("ghostscript/default_cmyk.icc");
    ASSERT_TRUE(printer);
    const cProfile::ptr_t lab = Lab();
    cLUT table;
    // Without an input profile the table is indexed by Lab, which gives it three inputs and the
    // Lab input curves. With one, as further down, it is indexed by that device's channels.
    CreateGamutCheckLUT(table, nullptr, *printer, 0, *lab);
    ASSERT_TRUE(table.IsValid());
    EXPECT_EQ(table.grid.samples, 53);
    EXPECT_TRUE(table.flags & cLUT::kLutInputCurves);
    uint16_t out[16] = {};
    // L* 50 (50 * 652.8) with a* and b* at 32768, which is zero. A mid grey is well within a
    // printer's reach, so the table must read exactly 0.
    const uint16_t grey[3] = {uint16_t(50 * 652.8), 32768, 32768};
    table.Eval(grey, out);
    EXPECT_EQ(out[0], 0);
    // a* +100: far outside any printer; the value grows with the distance.
    const uint16_t vivid[3] = {uint16_t(50 * 652.8), uint16_t(228 * 256), 32768};
    // 250 * 256 is a* +122, as the encoding adds 128; the colour before it, 228 * 256, is a* +100.
    // Lightness and b* stay the same, so only the distance from the gamut grows.
    const uint16_t vivider[3] = {uint16_t(50 * 652.8), uint16_t(250 * 256), 32768};
    uint16_t far[16] = {};
    table.Eval(vivid, out);
    table.Eval(vivider, far);
    EXPECT_GT(out[0], 10);
    EXPECT_GT(far[0], out[0]);
    // With a CMYK input the input space sizes the table.
    CreateGamutCheckLUT(table, printer.get(), *srgb, 0, *lab);
    EXPECT_EQ(table.grid.samples, 23);
    EXPECT_EQ(table.inputChannels, 4);
    // Grid points given size both, and the proofing table.
    CreateGamutCheckLUT(table, nullptr, *printer, 0, *lab, XFormGridPoints(7));
    EXPECT_EQ(table.grid.samples, 7);
    CreateGamutCheckLUT(table, printer.get(), *srgb, 0, *lab, XFormGridPoints(7));
    EXPECT_EQ(table.grid.samples, 7);
    CreateProofingLUT(table, *printer, 0, *lab, XFormGridPoints(7));
    EXPECT_EQ(table.grid.samples, 7);
    // A black-preserving table too.
    const cXForm::ptr_t k = Make(cmyk, kCMYK16, printer, kCMYK16, 1, kXFormPreserveKOnly | XFormGridPoints(5));
    ASSERT_TRUE(k->IsUsable());
    EXPECT_EQ(k->precalcLUT.grid.samples, 5);
}

TEST_F(Precalc, ProofWithoutPreviewIsDropped)
{
    // An input-only profile: no table into it, no preview tag.
    cProfile::ptr_t scanner(new cProfile(*File("ghostscript/default_cmyk.icc")));
    // The output tables and preview tags of all three numbered intents go, so that no other
    // intent's table can stand in for the one asked for.
    for (const uint32_t tag : {Sig("B2A0"), Sig("B2A1"), Sig("B2A2"), Sig("pre0"), Sig("pre1"), Sig("pre2")})
        scanner->tags.erase(tag);
    for (const uint32_t flags : {kXFormSoftProofing, kXFormSoftProofing | kXFormGamutCheck | kXFormNoPrecalc}) {
        // Has to exist before Make(), which is where the message is logged. A new capture per
        // round keeps the first round's message from satisfying the second.
        LogCapture log;
        const cXForm::ptr_t x = Make(srgb, kRGB16, srgb, kRGB16, 0, flags, scanner, 3);
        EXPECT_TRUE(log.contains(QStringLiteral("Sorry, the proof profile has not previewing capabilities")));
        ASSERT_TRUE(x->IsUsable());
        EXPECT_FALSE(x->previewLUT.IsValid());
        EXPECT_FALSE(x->gamutLUT.IsValid());
        // It converts as without a proof.
        const cXForm::ptr_t plain = Make(srgb, kRGB16, srgb, kRGB16, 0, flags & kXFormNoPrecalc);
        // Exact equality can be asked because plain keeps the kXFormNoPrecalc bit of flags, so
        // both transforms are evaluated by the same route.
        EXPECT_EQ(Eval(*x, {30000, 20000, 10000}), Eval(*plain, {30000, 20000, 10000}));
    }
    // A preview tag of the proof serves when no preview can be computed.
    cProfile::ptr_t withPre(new cProfile(*scanner));
    cLUT identity(2, 3, 3, false);
    // Fills a two-point identity. i / 3 is the node number and i % 3 the output channel, and the
    // first input varies slowest, so it is the highest bit of the node number. For i = 12 that is
    // node 4, channel 0: 4 >> 2 is 1, giving 0xFFFF. For i = 13, channel 1, 4 >> 1 is 2, whose low
    // bit is 0. Node 4 thus holds (0xFFFF, 0, 0).
    for (size_t i = 0; i < identity.table.size(); ++i)
        identity.table[i] = ((i / 3) >> (2 - i % 3)) & 1 ? 0xFFFF : 0;
    // withPre is copied from scanner after the erasing, so pre0 is its one preview tag and there
    // is still no table into the profile.
    withPre->SetLUT(Sig("pre0"), identity);
    const cXForm::ptr_t x = Make(srgb, kRGB16, srgb, kRGB16, 1, kXFormSoftProofing, withPre, 3);
    ASSERT_TRUE(x->IsUsable());
    EXPECT_EQ(x->proofPCS, PcsIndex(*withPre));
}

// A smooth Lab table: device (three inputs and K) to a Lab that moves with
// every input.
cLUT SmoothLabTable(int inputs)
{
    // Nine nodes per axis. Four values per node are read only when there is a K input.
    cLUT t(9, inputs, 3, false);
    uint16_t in[16] = {};
    // The sampler has to be a plain function pointer, so the lambda cannot capture, and the number
    // of inputs travels through the void pointer instead.
    struct Cargo {
        int inputs;
    } cargo{inputs};
    t.Sample(
        [](const uint16_t* x, uint16_t* out, void* c) {
            const int n = static_cast<Cargo*>(c)->inputs;
            // With three inputs x[3] is not a channel of this table, so K counts as zero and
            // leaves the lightness alone.
            const float k = n == 4 ? float(x[3]) / 65535.0f : 0.0f;
            const float r = float(x[0]) / 65535.0f, g = float(x[1]) / 65535.0f, b = float(x[2]) / 65535.0f;
            // Each input lowers L*, and the result stays inside the encoding. No ink gives L* 100,
            // full C, M and Y give 100 * 0.1 = 10, and full K halves that to 5. a* stays within 48
            // either way and b* runs from -25 to 50, so nothing clips and the reverse search meets
            // no flat region.
            const sCIELab lab{100.0f * (1.0f - 0.3f * r - 0.4f * g - 0.2f * b) * (1.0f - 0.5f * k),
                              60.0f * (g - r) * 0.8f, 50.0f * (b - 0.5f * g)};
            const sLab16 v = EncodeLab16(lab);
            out[0] = v.L;
            out[1] = v.a;
            out[2] = v.b;
            return 1;
        },
        &cargo, 0);
    (void)in;
    return t;
}

namespace {

// The tetrahedron of the fractions' order, written out case by case: the
// weighted differences along its three edges.
void CaseTableTetrahedral(const Grid::AxisPos& x, const Grid::AxisPos& y, const Grid::AxisPos& z,
                          const std::vector<uint16_t>& t, uint16_t* out, int n)
{
    const int32_t rx = x.f, ry = y.f, rz = z.f;
    // lower and upper already include the axis stride, so adding one of each axis gives a table
    // index directly. o0 is the corner where all three are lower.
    const int32_t X0 = x.lower, X1 = x.upper, Y0 = y.lower, Y1 = y.upper, Z0 = z.lower, Z1 = z.upper;
    const int32_t o0 = X0 + Y0 + Z0;
    int32_t e[6]; // the two ends of each edge, x, y and z
    // The first matching case wins on a tie, and the choice does not matter. With rx equal to ry,
    // going along x then y gives (t100 - t000) * r + (t110 - t100) * r, and going along y then x
    // gives (t010 - t000) * r + (t110 - t010) * r. Both are (t110 - t000) * r, because the two
    // tetrahedra share that face.
    if (rx >= ry && ry >= rz)
        e[0] = X1 + Y0 + Z0, e[1] = o0, e[2] = X1 + Y1 + Z0, e[3] = X1 + Y0 + Z0, e[4] = X1 + Y1 + Z1,
        e[5] = X1 + Y1 + Z0;
    else if (rx >= rz && rz >= ry)
        e[0] = X1 + Y0 + Z0, e[1] = o0, e[2] = X1 + Y1 + Z1, e[3] = X1 + Y0 + Z1, e[4] = X1 + Y0 + Z1,
        e[5] = X1 + Y0 + Z0;
    else if (rz >= rx && rx >= ry)
        e[0] = X1 + Y0 + Z1, e[1] = X0 + Y0 + Z1, e[2] = X1 + Y1 + Z1, e[3] = X1 + Y0 + Z1, e[4] = X0 + Y0 + Z1,
        e[5] = o0;
    else if (ry >= rx && rx >= rz)
        e[0] = X1 + Y1 + Z0, e[1] = X0 + Y1 + Z0, e[2] = X0 + Y1 + Z0, e[3] = o0, e[4] = X1 + Y1 + Z1,
        e[5] = X1 + Y1 + Z0;
    else if (ry >= rz && rz >= rx)
        e[0] = X1 + Y1 + Z1, e[1] = X0 + Y1 + Z1, e[2] = X0 + Y1 + Z0, e[3] = o0, e[4] = X0 + Y1 + Z1,
        e[5] = X0 + Y1 + Z0;
    else
        e[0] = X1 + Y1 + Z1, e[1] = X0 + Y1 + Z1, e[2] = X0 + Y1 + Z1, e[3] = X0 + Y0 + Z1, e[4] = X0 + Y0 + Z1,
        e[5] = o0;
    // The sum needs 64 bits: a single step of 65535 times a fraction of 65535 is about 4.29
    // billion, beyond int32_t. The test compares for equality, so the kernel has to round exactly
    // as this division does.
    for (int c = 0; c < n; ++c) {
        const auto d = [&](int i) { return int64_t(t[size_t(e[i] + c)]) - int64_t(t[size_t(e[i + 1] + c)]); };
        const int64_t rest = d(0) * rx + d(2) * ry + d(4) * rz;
        out[c] = uint16_t(t[size_t(o0 + c)] + int32_t((rest + 32767) / 65535));
    }
}

} // namespace

// Grid interpolation picks its tetrahedron without branching; equal
// fractions (either tetrahedron), cube corners and the last node included,
// on tables with steep and flat steps.
TEST(GridArithmetic, TetrahedralFollowsTheFractionsOrder)
{
    // A constant seed makes a failing input come back on the next run; the same holds for the
    // generator in the reverse test.
    std::mt19937 rng(5);
    for (const int points : {2, 9, 17, 33}) {
        const int outputs = 4, domain = points - 1;
        // Outputs lie next to each other and the last input varies fastest. With 17 points the
        // strides are 4, 68 and 1156, and v[0] is given the largest. A mismatch here would swap
        // axes for the kernel and the reference alike.
        const int32_t strides[3] = {outputs, outputs * points, outputs * points * points};
        std::vector<uint16_t> table(size_t(strides[2]) * size_t(points));
        for (uint16_t& v : table)
            v = rng() % 3 == 0 ? uint16_t(rng() % 2 ? 65535 : 0) : uint16_t(rng());
        for (int i = 0; i < 20000; ++i) {
            unsigned v[3];
            // A quarter of the values are the two ends, a quarter are 8-bit levels widened by 257
            // (255 * 257 = 65535), and half are arbitrary. 65535 matters most: it falls on the
            // last node, which has no cell above it.
            for (unsigned& value : v) {
                const unsigned pick = rng() % 4;
                value = pick == 0 ? (rng() % 2 ? 0xFFFFu : 0u) : pick == 1 ? (rng() % 256) * 257u : rng() & 0xFFFFu;
            }
            // Random values would seldom tie, so ties are forced: the first two axes on every
            // third round, the last with one of them on every fifth, and all three on every
            // fifteenth.
            if (i % 3 == 0)
                v[1] = v[0];
            if (i % 5 == 0)
                v[2] = v[i % 2];
            const Grid::AxisPos x = Grid::Position(v[0], domain, strides[2]),
                                y = Grid::Position(v[1], domain, strides[1]),
                                z = Grid::Position(v[2], domain, strides[0]);
            uint16_t got[4], want[4];
            Grid::Tetrahedral<4>(x, y, z, table.data(), got, outputs);
            CaseTableTetrahedral(x, y, z, table, want, outputs);
            ASSERT_TRUE(std::equal(got, got + 4, want))
                << points << " points, input " << v[0] << ", " << v[1] << ", " << v[2];
        }
    }
}

TEST(EvalReverse, RecoversSmoothLabTable)
{
    std::mt19937 rng(7);
    // Keeps the wanted inputs away from both ends of the range, so the search has room on either
    // side of the solution.
    std::uniform_int_distribution<int> d(3000, 62000);
    for (const int inputs : {3, 4}) {
        const cLUT t = SmoothLabTable(inputs);
        for (int i = 0; i < 50; ++i) {
            uint16_t x[4] = {uint16_t(d(rng)), uint16_t(d(rng)), uint16_t(d(rng)), uint16_t(d(rng))};
            uint16_t target[16] = {};
            t.Eval(x, target);
            // Three Lab values cannot determine four inks, so K is given rather than solved for:
            // it goes in as the fourth target value and must come back unchanged in result[3].
            target[3] = inputs == 4 ? x[3] : 0;
            // The search starts from zero on each input, well away from the solution, so that it
            // has to travel.
            uint16_t hint[4] = {0, 0, 0, 0}, result[4] = {};
            const float e = t.EvalReverse(target, result, hint);
            uint16_t back[16] = {};
            uint16_t probe[4] = {result[0], result[1], result[2], result[3]};
            t.Eval(probe, back);
            const float real =
                DeltaE(DecodeLab16({back[0], back[1], back[2]}), DecodeLab16({target[0], target[1], target[2]}));
            EXPECT_LT(e, 0.5f) << inputs << " " << i;
            // The returned error must describe the result actually handed back, so it is
            // recomputed here by sending that result through the table again.
            EXPECT_NEAR(e, real, 1e-3f);
            EXPECT_EQ(result[3], inputs == 4 ? x[3] : 0);
        }
        // A start point that already hits: returned as it is.
        uint16_t x[4] = {20000, 30000, 40000, 10000};
        uint16_t target[16] = {};
        t.Eval(x, target);
        target[3] = inputs == 4 ? x[3] : 0;
        // The same array serves as hint and result. Its fourth value, 1, differs from the K in
        // target, 10000. With four inputs the error can be exactly 0 only if K is read from
        // target, since another K gives another L*.
        uint16_t hint[4] = {20000, 30000, 40000, 1};
        EXPECT_EQ(t.EvalReverse(target, hint, hint), 0.0f);
        EXPECT_EQ(hint[0], 20000);
        EXPECT_EQ(hint[2], 40000);
    }
    LogCapture log;
    // An empty table also returns 0 and leaves result as it was, so a return of 0 alone does not
    // tell a caller that a solution was found.
    uint16_t target[4] = {}, result[4] = {1, 2, 3, 4};
    EXPECT_EQ(cLUT().EvalReverse(target, result, result), 0.0f);
    EXPECT_EQ(result[0], 1);
}

class BlackPreservation : public Precalc {
protected:
    // A fatal failure in SetUp() makes googletest skip the test body, so the tests below can
    // dereference printer without checking it again.
    void SetUp() override
    {
        printer = File("ghostscript/default_cmyk.icc");
        ASSERT_TRUE(printer);
    }
    // Input K to output K as the transform's black curve.
    sToneCurve Curve(int intent)
    {
        // The curve is measured on the per-pixel transform, so no grid interpolation enters the
        // reference values.
        const cXForm::ptr_t x = Make(cmyk, kCMYK16, printer, kCMYK16, intent, kXFormNoPrecalc);
        sToneCurve curve;
        BuildBlackToneCurve(*x, curve, *cmyk, *printer, *Lab(), 256);
        return curve;
    }
    cProfile::ptr_t printer;
};

TEST_F(BlackPreservation, KOnly)
{
    const sToneCurve curve = Curve(0);
    ASSERT_EQ(curve.entries(), 256);
    EXPECT_TRUE(IsCurveMonotonic(curve));
    const cXForm::ptr_t plain = Make(cmyk, kCMYK16, printer, kCMYK16, 0, 0);
    // With both flags set the result is that of K-only: colours holding C, M or Y still match the
    // plain transform, which K-plane preservation would change.
    for (const uint32_t flags : {kXFormPreserveKOnly, kXFormPreserveKOnly | kXFormPreserveKPlane}) {
        const cXForm::ptr_t x = Make(cmyk, kCMYK16, printer, kCMYK16, 0, flags);
        ASSERT_TRUE(x->IsUsable());
        // Steps of 4096 run to 61440 and land within one unit of the nodes of a 17-point grid,
        // where the table holds the curve's own value and interpolation adds next to nothing.
        for (int k = 0; k <= 65535; k += 4096) {
            const auto out = Eval(*x, {0, 0, 0, uint16_t(k)});
            EXPECT_EQ(std::vector<uint16_t>(out.begin(), out.begin() + 3), std::vector<uint16_t>(3, 0)) << k;
            EXPECT_NEAR(out[3], EvalCurve(curve, unsigned(k)), 1) << k;
        }
        // Colours with C, M or Y convert as without preservation.
        EXPECT_EQ(Eval(*x, {16384, 32768, 0, 16384}), Eval(*plain, {16384, 32768, 0, 16384}));
        // The plain transform turns pure K into four inks.
        const auto four = Eval(*plain, {0, 0, 0, 65535});
        // Shows that the zeros checked above come from the preservation and not from a profile
        // pair that would keep pure K anyway.
        EXPECT_GT(four[0] + four[1] + four[2], 0);
    }
}

TEST_F(BlackPreservation, KPlane)
{
    const sToneCurve curve = Curve(1);
    const cXForm::ptr_t x = Make(cmyk, kCMYK16, printer, kCMYK16, 1, kXFormPreserveKPlane);
    ASSERT_TRUE(x->IsUsable());
    ASSERT_EQ(x->precalcLUT.grid.samples, 17);
    // The largest ink the printer's own round trip gives.
    const cXForm::ptr_t self = Make(printer, kCMYK16, printer, kCMYK16, 1, kXFormNoPrecalc);
    auto node = [](int i) { return uint16_t(std::lround(i * 65535.0 / 16)); };
    // Visits all 17^4 = 83,521 nodes, the same grid as the table under test. The total of four
    // inks can reach 262,140, so it is summed as int rather than uint16_t.
    int maxInk = 0;
    for (int c = 0; c <= 16; ++c)
        for (int m = 0; m <= 16; ++m)
            for (int y = 0; y <= 16; ++y)
                for (int k = 0; k <= 16; ++k) {
                    const auto o = Eval(*self, {node(c), node(m), node(y), node(k)});
                    maxInk = std::max(maxInk, o[0] + o[1] + o[2] + o[3]);
                }
    // On the grid nodes K lies on the black curve and the ink stays within
    // that maximum wherever C, M and Y were solved anew.
    const cXForm::ptr_t plain = Make(cmyk, kCMYK16, printer, kCMYK16, 1, kXFormNoPrecalc);
    int solved = 0;
    // Takes 5 * 5 * 5 * 9 = 1,125 of those nodes. Staying on nodes is what allows K to be compared
    // for equality, as between them the table only interpolates the curve.
    for (int c = 0; c <= 16; c += 4)
        for (int m = 0; m <= 16; m += 4)
            for (int y = 0; y <= 16; y += 4)
                for (int k = 0; k <= 16; k += 2) {
                    const std::vector<uint16_t> in = {node(c), node(m), node(y), node(k)};
                    const auto out = Eval(*x, in);
                    EXPECT_EQ(out[3], EvalCurve(curve, in[3])) << c << m << y << k;
                    // Where the plain transform already gives the wanted K, its inks are kept as
                    // they are, so the ink limit is checked only where K differs.
                    if (Eval(*plain, in)[3] != out[3]) {
                        ++solved;
                        // Each scaled ink rounds on its own.
                        EXPECT_LE(out[0] + out[1] + out[2] + out[3], maxInk + 4);
                    }
                }
    // Without this the limit check could be passed over at every node and the test would still
    // succeed.
    EXPECT_GT(solved, 0);
}

TEST_F(BlackPreservation, EndsWhereItCannotWork)
{
    // An output whose tables connect through XYZ: the re-solve would read
    // XYZ as Lab, so the plain precalculation serves.
    cProfile::ptr_t xyzPrinter(new cProfile(*printer));
    // Changes only the declared connection space of the copy; its tables are the printer's own.
    // Both transforms below use this copy, so their tables can be compared whole.
    xyzPrinter->pcs = Sig("XYZ ");
    const cXForm::ptr_t kPlane = Make(cmyk, kCMYK16, xyzPrinter, kCMYK16, 0, kXFormPreserveKPlane);
    const cXForm::ptr_t plain = Make(cmyk, kCMYK16, xyzPrinter, kCMYK16, 0, 0);
    ASSERT_TRUE(kPlane->IsUsable());
    EXPECT_EQ(kPlane->precalcLUT.table, plain->precalcLUT.table);
    // An output without the intent's A2B table.
    cProfile::ptr_t noA2B1(new cProfile(*printer));
    // Intent 1 is the one requested below, and A2B1 is the table that goes with it.
    noA2B1->tags.erase(Sig("A2B1"));
    EXPECT_EQ(Make(cmyk, kCMYK16, noA2B1, kCMYK16, 1, kXFormPreserveKOnly)->precalcLUT.table,
              Make(cmyk, kCMYK16, noA2B1, kCMYK16, 1, 0)->precalcLUT.table);
    // A conversion the table needs cannot be built: no table, no node
    // written from an unusable transform.
    cProfile::ptr_t noInput(new cProfile(*cmyk));
    noInput->tags.clear();
    // This transform comes from the unchanged cmyk profile, so what fails below is the conversion
    // from noInput and not the transform handed in.
    const cXForm::ptr_t x = Make(cmyk, kCMYK16, printer, kCMYK16, 0, kXFormNoPrecalc);
    // Starts out as a valid two-point table, so IsValid() turning false shows that the builder
    // cleared it rather than leaving the old contents behind.
    cLUT table(2, 4, 4, false);
    BuildBlackPreservingLUT(*x, table, *noInput, *printer, *Lab(), kXFormPreserveKPlane);
    EXPECT_FALSE(table.IsValid());
}

} // namespace
