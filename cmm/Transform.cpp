/*
 * Builds a colour transform between two profiles and runs it on one pixel at a time.
 * CreateTransform resets the object, checks the formats against the colour spaces and picks table
 * tags; a device link then takes its own short path, while other profiles go through proofing,
 * stage setup, PCS conversions and precalculation. That order matters, because later steps read
 * the stages, PCS indexes and tables that earlier ones left in the cXForm. The outcome is the
 * function pointer evaluate, and the entries it can point to work only from the members of the
 * transform they are given. A build that fails leaves evaluate null.
 */
#include "cmm/Transform.h"

#include "cmm/BlackPoint.h"
#include "cmm/BuiltinProfiles.h"
#include "datastorage/ColorFormat.h"
#include "cmm/ColorSpaceTables.h"
#include "cmm/PixelConverters.h"
#include "cmm/Precalculation.h"
#include "cmm/Profile.h"
#include "cmm/WhitePoints.h"

#include <algorithm>
#include <utility>

namespace Veltrin::CMM {

namespace {

// Rows are the direction and columns the intent. The absolute column repeats the relative one,
// since absolute scaling is applied in the PCS conversion and not by a table of its own:
// IntentTag(1, 3) gives B2A1, the same as IntentTag(1, 1).
constexpr uint32_t kIntentTags[3][4] = {
    {Sig("A2B0"), Sig("A2B1"), Sig("A2B2"), Sig("A2B1")},
    {Sig("B2A0"), Sig("B2A1"), Sig("B2A2"), Sig("B2A1")},
    {Sig("pre0"), Sig("pre1"), Sig("pre2"), Sig("pre1")},
};

constexpr int kPcsChannels = 3;

// These four share the Operation signature so that a table or a shaper can stand in either stage
// slot. IsShaperPipeline recognises the shaper stages by their addresses, so a new wrapper around
// a shaper would not be seen there.
void StageInputTable(const cXForm& x, const uint16_t* in, uint16_t* out) { x.inputLUT.Eval(in, out); }
void StageInputShaper(const cXForm& x, const uint16_t* in, uint16_t* out) { x.inputShaper.Eval(in, out); }
void StageOutputTable(const cXForm& x, const uint16_t* in, uint16_t* out) { x.outputLUT.Eval(in, out); }
void StageOutputShaper(const cXForm& x, const uint16_t* in, uint16_t* out) { x.outputShaper.Eval(in, out); }

// An exact test on the three PCS channels: a pixel with one channel at 0xFFFE is not white and
// goes on through the remaining stages.
bool IsClippedWhite(const uint16_t* v) { return v[0] == 0xFFFF && v[1] == 0xFFFF && v[2] == 0xFFFF; }

// Writes four slots whatever the output space, so out needs room for four even when the output is
// gray.
void WriteFour(const uint16_t* value, uint16_t* out) { std::copy(value, value + 4, out); }

// A profile table fit for its place: usable, and reading and writing exactly
// the channels of the two spaces it joins, so no stage reads a slot nobody
// wrote or leaves one unset.
const cLUT* SuitableTable(const cProfile& p, uint32_t tag, int inputs, int outputs)
{
    const cLUT* t = tag ? p.Tag<cLUT>(tag) : nullptr;
    return t && t->IsValid() && t->inputChannels == inputs && t->outputChannels == outputs ? t : nullptr;
}

// Three-input tables interpolate tetrahedrally along the neutral axis of a
// device or XYZ space; Lab, whose a and b axes do not follow it, stays
// trilinear.
void ChooseInterpolation(cLUT& table, uint32_t indexSpace) { table.SetTetrahedral(indexSpace != Sig("Lab ")); }

// A colour space of 0 in a code accepts any profile.
bool FormatFits(uint32_t format, uint32_t space)
{
    // The format holds a small colour space number while the profile holds a four-character
    // signature, so the signature is translated before the two are compared.
    const uint32_t cs = ColorFormatField::ColorSpace(format);
    return cs == 0 || int(cs) == ColorSpaceNumber(space);
}

sPCSSide SideOf(const cProfile& p)
{
    sPCSSide s;
    // The black point starts as the one stored in the profile; SetupPcsConversions hands it to
    // DetectBlackPoint when compensation is considered.
    s.blackPoint = p.mediaBlackPoint;
    s.mediaWhite = p.mediaWhitePoint;
    s.illuminant = p.illuminant;
    p.GetAdaptationMatrix(s.adaptation);
    return s;
}

bool SameXYZ(const sCIEXYZ& a, const sCIEXYZ& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

// The D50 Lab identity profile that black points are measured against, made
// on first need and released with the construction.
class LabProfileOnDemand {
public:
    const cProfile& get()
    {
        if (!profile_) {
            const sCIExyY d50 = XYZToxyY(kD50XYZ);
            profile_ = BuildLabProfile(&d50);
        }
        // The reference is good only while this object lives. CreateTransform keeps one instance
        // for the whole build, so black point detection, proofing and precalculation share a
        // single Lab profile.
        return *profile_;
    }

private:
    cProfile::ptr_t profile_;
};

// A link already maps device to device, so its one table goes into precalcLUT and no PCS stage is
// set up. Each early return leaves evaluate null from the reset in CreateTransform.
void CreateLinkTransform(cXForm& x, const cProfile& link, const cProfile* output, const cProfile* proof)
{
    if (!FormatFits(x.inputFormat, link.colorSpace)) {
        qCCritical(CmmLogCategory(), "Device link is operating on wrong colorspace on input\n");
        return;
    }
    if (!FormatFits(x.outputFormat, link.pcs)) {
        qCCritical(CmmLogCategory(), "Device link is operating on wrong colorspace on output\n");
        return;
    }
    // A proof or output profile given along with a link is reported and then ignored; the build
    // goes on.
    if (proof)
        qCCritical(CmmLogCategory(), "Proofing not supported on device link transforms\n");
    if (output)
        qCCritical(CmmLogCategory(),
                   "Output Profile profile should be nullptr, since this is a device-link transform\n");
    // In a link the pcs field names the output device space, so a link from RGB to CMYK must hold
    // a table with 3 inputs and 4 outputs.
    const cLUT* table =
        SuitableTable(link, Sig("A2B0"), ChannelsOfColorSpace(link.colorSpace), ChannelsOfColorSpace(link.pcs));
    if (!table) {
        qCCritical(CmmLogCategory(), "Noncompliant device-link profile\n");
        return;
    }
    x.precalcLUT = *table;
    x.inputPCS = x.proofPCS = x.outputPCS = -1;
    SelectEvaluation(x);
    x.inputSpace = link.colorSpace;
    x.outputSpace = link.pcs;
    if (x.inputSpace == Sig("RGB ") || x.inputSpace == Sig("CMY "))
        x.precalcLUT.SetTetrahedral(true);
}

// A tag of 0 asks for the shaper-matrix on that side. On true, either both stages are set or
// evaluate has been switched to the joined shaper; on false, the caller must clear evaluate, as
// one stage may already be in place.
bool SetupStages(cXForm& x, const cProfile& in, uint32_t inTag, const cProfile& out, uint32_t outTag, bool proof)
{
    // Two RGB shaper-matrix profiles can be merged into one step only when nothing has to happen
    // in the PCS between them, which rules out proofing, absolute scaling and black point
    // compensation.
    if (inTag == 0 && outTag == 0 && !proof && x.intent != kIntentAbsoluteColorimetric &&
        x.inputSpace == Sig("RGB ") && x.outputSpace == Sig("RGB ") && !(x.flags & kXFormBlackPointCompensation)) {
        x.evaluate = &EvalJoinedShaper;
        x.joinedShaper = SmeltShaperMatrix(in, out);
        if (!x.joinedShaper.IsBuilt()) {
            qCCritical(CmmLogCategory(), "Unable to smelt shaper-matrix, required tags missing");
            return false;
        }
        x.inputPCS = x.outputPCS = 0;
        return true;
    }
    if (inTag) {
        const cLUT* t = SuitableTable(in, inTag, ChannelsOfColorSpace(in.colorSpace), kPcsChannels);
        // A table that is present but unsuitable leaves the stage null and ends in the error
        // below; there is no second attempt with the shaper-matrix.
        if (t) {
            x.inputLUT = *t;
            ChooseInterpolation(x.inputLUT, in.colorSpace);
            x.inputStage = &StageInputTable;
        }
    } else {
        x.inputShaper = InputShaperMatrix(in);
        if (x.inputShaper.IsBuilt())
            x.inputStage = &StageInputShaper;
        // The shaper-matrix stage works in XYZ, so the index taken from the profile header is
        // overruled here, before SetupPcsConversions reads it. The output side does the same.
        x.inputPCS = 0;
    }
    if (!x.inputStage) {
        qCCritical(CmmLogCategory(), "Profile is unsuitable for input");
        return false;
    }
    if (outTag) {
        const cLUT* t = SuitableTable(out, outTag, kPcsChannels, ChannelsOfColorSpace(out.colorSpace));
        if (t) {
            x.outputLUT = *t;
            // An abstract profile's A2B0 in this place is indexed by its own space.
            ChooseInterpolation(x.outputLUT, outTag == Sig("A2B0") ? out.colorSpace : out.pcs);
            x.outputStage = &StageOutputTable;
        }
    } else {
        x.outputShaper = OutputShaperMatrix(out);
        if (x.outputShaper.IsBuilt())
            x.outputStage = &StageOutputShaper;
        x.outputPCS = 0;
    }
    if (!x.outputStage) {
        qCCritical(CmmLogCategory(), "Profile is unsuitable for output");
        return false;
    }
    return true;
}

// Fills one conversion, input to output, or two with the proof device between them. It must run
// after SetupStages, which may change inputPCS and outputPCS.
void SetupPcsConversions(cXForm& x, const cProfile& in, const cProfile& out, const cProfile* proof,
                         LabProfileOnDemand& lab)
{
    const bool bpc = x.flags & kXFormBlackPointCompensation;
    const bool absolute = x.intent == kIntentAbsoluteColorimetric;
    sPCSSide si = SideOf(in), so = SideOf(out);
    // A proof profile that yielded neither a preview nor a gamut table is treated as no proof at
    // all, and the direct conversion is built.
    if (!(proof && (x.previewLUT.IsValid() || x.gamutLUT.IsValid()))) {
        bool compensate = bpc;
        if (absolute)
            compensate = false;
        else if (x.intent == kIntentPerceptual || x.intent == kIntentSaturation)
            compensate = bpc || in.IsVersion4() || out.IsVersion4();
        if (compensate) {
            if (in.deviceClass == Sig("link") || out.deviceClass == Sig("link")) {
                compensate = false;
            } else {
                DetectBlackPoint(in, x.intent, lab.get(), si.blackPoint);
                DetectBlackPoint(out, x.intent, lab.get(), so.blackPoint);
                // Equal black points would make the scaling an identity, so it is switched off.
                compensate = !SameXYZ(si.blackPoint, so.blackPoint);
            }
        }
        BuildPCSConversion(x.pcsConversion, absolute, x.inputPCS, si, x.outputPCS, so, compensate);
        return;
    }
    sPCSSide sp = SideOf(*proof);
    bool compensate = false;
    if (bpc) {
        DetectBlackPoint(*proof, x.intent, lab.get(), sp.blackPoint);
        DetectBlackPoint(in, x.intent, lab.get(), si.blackPoint);
        DetectBlackPoint(out, x.intent, lab.get(), so.blackPoint);
        compensate = !SameXYZ(si.blackPoint, sp.blackPoint);
    }
    // The first leg follows the rendering intent and may compensate towards the proof device. The
    // second follows proofIntent alone and never compensates, so the black of the proof device is
    // carried to the output as it is.
    BuildPCSConversion(x.pcsConversion, absolute, x.inputPCS, si, x.proofPCS, sp, compensate);
    BuildPCSConversion(x.proofConversion, x.proofIntent == kIntentAbsoluteColorimetric, x.proofPCS, sp, x.outputPCS,
                       so, false);
}

} // namespace

cXForm::cXForm() = default;
cXForm::~cXForm() = default;

// CreateTransform resets a transform through this function, so a member added to the class but not
// here would keep its old value across a rebuild.
void cXForm::swap(cXForm& o) noexcept
{
    std::swap(inputFormat, o.inputFormat);
    std::swap(outputFormat, o.outputFormat);
    std::swap(flags, o.flags);
    std::swap(inputIsV4, o.inputIsV4);
    std::swap(outputIsV4, o.outputIsV4);
    std::swap(intent, o.intent);
    std::swap(proofIntent, o.proofIntent);
    std::swap(outputWhite, o.outputWhite);
    std::swap(inputSpace, o.inputSpace);
    std::swap(outputSpace, o.outputSpace);
    std::swap(evaluate, o.evaluate);
    std::swap(inputStage, o.inputStage);
    pcsConversion.swap(o.pcsConversion);
    proofConversion.swap(o.proofConversion);
    std::swap(outputStage, o.outputStage);
    std::swap(inputLUT, o.inputLUT);
    std::swap(outputLUT, o.outputLUT);
    std::swap(gamutLUT, o.gamutLUT);
    std::swap(previewLUT, o.previewLUT);
    std::swap(precalcLUT, o.precalcLUT);
    std::swap(deviceGamutLUT, o.deviceGamutLUT);
    inputShaper.swap(o.inputShaper);
    outputShaper.swap(o.outputShaper);
    joinedShaper.swap(o.joinedShaper);
    std::swap(inputPCS, o.inputPCS);
    std::swap(proofPCS, o.proofPCS);
    std::swap(outputPCS, o.outputPCS);
}

uint32_t IntentTag(int direction, int intent)
{
    // Out-of-range arguments give 0, which the rest of the build reads as "no table".
    if (direction < 0 || direction > 2 || intent < 0 || intent > 3)
        return 0;
    return kIntentTags[direction][intent];
}

int PcsIndex(const cProfile& p)
{
    if (p.pcs == Sig("XYZ "))
        return 0;
    if (p.pcs == Sig("Lab "))
        return 1;
    qCCritical(CmmLogCategory(), "Invalid PCS\n");
    return 0;
}

bool IsIntentSupported(const cProfile& p, int intent, int direction)
{
    // A link is built for one intent, the one in its header, so the direction plays no part.
    if (p.deviceClass == Sig("link"))
        return intent >= 0 && uint32_t(intent) == p.renderingIntent;
    if (direction > 2) {
        qCCritical(CmmLogCategory()).nospace() << "Unexpected direction " << direction;
        return false;
    }
    const uint32_t tag = IntentTag(direction, intent);
    if (tag && p.HasTag(tag))
        return true;
    // A shaper-matrix profile has no tables by intent, so it counts as supporting whichever intent
    // is asked for.
    return IsMatrixShaper(p);
}

// The pointer v follows the latest result while each stage writes to a buffer of its own, so no
// stage overwrites what it is reading. The input is read only by the first stage and out is
// written last, so in and out may be the same array.
void EvalPipeline(const cXForm& x, const uint16_t* in, uint16_t* out)
{
    uint16_t a[kWorkingChannels] = {}, b[kWorkingChannels] = {}, p[kWorkingChannels] = {}, c[kWorkingChannels] = {};
    x.inputStage(x, in, a);
    const uint16_t* v = a;
    if (x.pcsConversion.IsActive()) {
        x.pcsConversion.Eval(a, b);
        // White that reaches full scale goes straight to the output white, skipping the gamut
        // check, the preview and the output stage, whose interpolation could miss it slightly. The
        // test is made only when the conversion is active.
        if (IsClippedWhite(b)) {
            WriteFour(x.outputWhite.data(), out);
            return;
        }
        v = b;
    }
    // The gamut table has to see the colour before the preview replaces it with one the proof
    // device can reproduce. Any value other than 0 raises the alarm.
    if (x.gamutLUT.IsValid()) {
        uint16_t g[kWorkingChannels] = {};
        x.gamutLUT.Eval(v, g);
        if (g[0] != 0) {
            WriteFour(kGamutAlarm, out);
            return;
        }
    }
    if (x.previewLUT.IsValid()) {
        x.previewLUT.Eval(v, p);
        v = p;
    }
    if (x.proofConversion.IsActive()) {
        if (IsClippedWhite(v)) {
            WriteFour(x.outputWhite.data(), out);
            return;
        }
        x.proofConversion.Eval(v, c);
        v = c;
    }
    x.outputStage(x, v, out);
}

bool IsShaperPipeline(const cXForm& x)
{
    return x.evaluate == &EvalPipeline && x.inputStage == &StageInputShaper && x.outputStage == &StageOutputShaper &&
           !x.gamutLUT.IsValid() && !x.previewLUT.IsValid() && !x.proofConversion.IsActive();
}

void EvalJoinedShaper(const cXForm& x, const uint16_t* in, uint16_t* out) { x.joinedShaper.Eval(in, out); }

void EvalPrecalc(const cXForm& x, const uint16_t* in, uint16_t* out) { x.precalcLUT.Eval(in, out); }

void EvalPrecalcTrilinear(const cXForm& x, const uint16_t* in, uint16_t* out)
{
    // Calls the grid kernel directly and passes by cLUT::Eval, which is right only for a table
    // whose evaluator is GridOnly with this very kernel. SelectEvaluation checks both first; the
    // tetrahedral entry has the same condition.
    cGridParams::Eval3Trilinear(x.precalcLUT.grid, in, out, x.precalcLUT.table.data());
}

void EvalPrecalcTetrahedral(const cXForm& x, const uint16_t* in, uint16_t* out)
{
    cGridParams::Eval3Tetrahedral(x.precalcLUT.grid, in, out, x.precalcLUT.table.data());
}

// With the whole transform folded into one table there is no PCS value left to test, so this gamut
// table is indexed by the input pixel itself.
void EvalPrecalcGamutChecked(const cXForm& x, const uint16_t* in, uint16_t* out)
{
    uint16_t g[kWorkingChannels] = {};
    x.deviceGamutLUT.Eval(in, g);
    if (g[0] != 0)
        WriteFour(kGamutAlarm, out);
    else
        x.precalcLUT.Eval(in, out);
}

void SelectEvaluation(cXForm& x)
{
    const cLUT& t = x.precalcLUT;
    // The order of the tests matters: the gamut check comes before the direct kernels, which would
    // skip it. If the flag is set but deviceGamutLUT is not valid, the choice goes on as if the
    // flag were absent.
    if (!t.IsValid())
        x.evaluate = nullptr;
    else if ((x.flags & kXFormGamutCheck) && x.deviceGamutLUT.IsValid())
        x.evaluate = &EvalPrecalcGamutChecked;
    else if (t.evaluator() == cLUT::Evaluator::GridOnly && t.kernel() == &cGridParams::Eval3Trilinear)
        x.evaluate = &EvalPrecalcTrilinear;
    else if (t.evaluator() == cLUT::Evaluator::GridOnly && t.kernel() == &cGridParams::Eval3Tetrahedral)
        x.evaluate = &EvalPrecalcTetrahedral;
    else
        x.evaluate = &EvalPrecalc;
}

void CreateTransform(cXForm& x, const cProfile* in, uint32_t inputFormat, const cProfile* out, uint32_t outputFormat,
                     int intent, uint32_t flags, const cProfile* proof, int proofIntent)
{
    {
        // Swapping with a new object returns every member to its default, and the former tables
        // are freed at the closing brace, before anything new is built.
        cXForm fresh;
        x.swap(fresh);
    }
    x.flags = flags;
    x.inputFormat = inputFormat;
    x.outputFormat = outputFormat;
    x.intent = intent;
    x.proofIntent = proofIntent;
    // proofIntent is checked even when there is no proof profile, so callers must still pass a
    // value from 0 to 3.
    if (intent < 0 || intent > 3 || proofIntent < 0 || proofIntent > 3)
        qFatal("CreateTransform: intent mismatch\n");
    if (!in)
        qFatal("Input profile cannot be nullptr!\n");

    // Handled before the output profile is examined, because a link needs none and a null one is
    // fatal further down.
    if (in->deviceClass == Sig("link")) {
        CreateLinkTransform(x, *in, out, proof);
        return;
    }
    if (in->deviceClass == Sig("nmcl")) {
        qCCritical(CmmLogCategory(), "Named color not supported\n");
        return;
    }
    if (!FormatFits(inputFormat, in->colorSpace)) {
        qCCritical(CmmLogCategory(), "Input profile is operating on wrong colorspace\n");
        return;
    }
    x.inputSpace = in->colorSpace;
    if (!out)
        qFatal("Output profile cannot be null!\n");
    if (out->deviceClass == Sig("nmcl")) {
        qCCritical(CmmLogCategory(), "Named color profiles are not supported as output\n");
        return;
    }
    if (!FormatFits(outputFormat, out->colorSpace)) {
        qCCritical(CmmLogCategory(), "Output profile is operating on wrong colorspace\n");
        return;
    }
    x.outputSpace = out->colorSpace;
    ColorSpaceEndpoints(x.outputSpace, x.outputWhite.data(), nullptr);
    x.inputIsV4 = in->IsVersion4();
    x.outputIsV4 = out->IsVersion4();
    x.inputPCS = PcsIndex(*in);
    x.outputPCS = PcsIndex(*out);

    uint32_t inTag = IntentTag(0, intent);
    // An intent without its own table falls back to A2B0: saturation without A2B2 uses A2B0 if
    // present. For perceptual, A2B0 was the tag just missed, so 0 follows and the shaper-matrix is
    // tried.
    if (!in->HasTag(inTag))
        inTag = intent != kIntentPerceptual && in->HasTag(Sig("A2B0")) ? Sig("A2B0") : 0;
    uint32_t outTag = IntentTag(1, intent);

    LabProfileOnDemand lab;
    // Must come before SetupPcsConversions, which looks at previewLUT and gamutLUT to decide
    // between one conversion and two.
    if (proof)
        SetupProofing(x, proof, outTag, lab.get());

    // The flag forces the shaper-matrix even where the profile has tables. On the output side it
    // also takes precedence over the search for a substitute tag.
    if (flags & kXFormMatrixShaperInput)
        inTag = 0;
    if (flags & kXFormMatrixShaperOutput)
        outTag = 0;
    else if (!out->HasTag(outTag)) {
        // Relative colorimetric without B2A1 takes B2A0. An abstract profile standing as output
        // may offer its A2B0 instead, and with neither the shaper-matrix is tried.
        if (out->HasTag(Sig("B2A0")))
            outTag = Sig("B2A0");
        else if (out->deviceClass == Sig("abst") && out->HasTag(Sig("A2B0")))
            outTag = Sig("A2B0");
        else
            outTag = 0;
    }

    // Set before SetupStages, which may replace it with the joined shaper; the test after the call
    // relies on that.
    x.evaluate = &EvalPipeline;
    if (!SetupStages(x, *in, inTag, *out, outTag, proof != nullptr)) {
        x.evaluate = nullptr;
        return;
    }
    // The joined shaper-matrix converts device to device; no PCS stage runs.
    if (x.evaluate != &EvalJoinedShaper)
        SetupPcsConversions(x, *in, *out, proof, lab);
    // Comes last because it needs a working transform. With kXFormNoPrecalc the transform keeps
    // running stage by stage.
    if (!(flags & kXFormNoPrecalc))
        PrecalculateTransform(x, *in, *out, proof, lab.get());
}

} // namespace Veltrin::CMM
