/*
 * Samples a whole transform into one table and prepares the tables for soft proofing and gamut
 * checking. PrecalculateTransform tries the black-preserving build where it applies, falls back to
 * Precalculate, then stores the table, pins its white and selects the evaluation. Precalculate
 * runs the transform's own processing as the sampler, so it temporarily changes the transform's
 * formats and gamut table and puts them back before it returns.
 */
#include "cmm/Precalculation.h"

#include "cmm/BlackPreservation.h"
#include "datastorage/ColorFormat.h"
#include "cmm/ColorSpaceTables.h"
#include "cmm/EngineProcessing.h"
#include "cmm/Profile.h"
#include "cmm/TransformSamplers.h"

#include <algorithm>

namespace Veltrin::CMM {

namespace {

int SampleThrough(const uint16_t* in, uint16_t* out, void* cargo)
{
    // The cargo is a plain void pointer, so Precalculate casts const away for the call and it is
    // restored here.
    static_cast<const cInternalProcessing*>(cargo)->Process(in, out, 1);
    return 1;
}

// The profile's usable preview table of the intent, else of intent 0.
const cLUT* PreviewTable(const cProfile& p, int intent)
{
    const cLUT* t = p.Tag<cLUT>(IntentTag(2, intent));
    if (!t && intent != kIntentPerceptual)
        t = p.Tag<cLUT>(Sig("pre0"));
    return t && t->IsValid() && t->inputChannels == 3 && t->outputChannels == 3 ? t : nullptr;
}

} // namespace

void SetupProofing(cXForm& x, const cProfile*& proof, uint32_t& outputTag, const cProfile& lab)
{
    if (!proof)
        return;
    if (x.flags & kXFormSoftProofing) {
        outputTag = IntentTag(1, x.proofIntent);
        x.proofPCS = 1;
        CreateProofingLUT(x.previewLUT, *proof, x.intent, lab, x.flags);
        if (!x.previewLUT.IsValid()) {
            if (const cLUT* pre = PreviewTable(*proof, x.intent)) {
                x.previewLUT = *pre;
                // A table taken from the profile works in the profile's own connection space,
                // whereas a built one takes Lab.
                x.proofPCS = PcsIndex(*proof);
            } else {
                // proof is a reference, so the caller's pointer becomes null too; the gamut check
                // below is skipped with it.
                proof = nullptr;
                qCCritical(CmmLogCategory(), "Sorry, the proof profile has not previewing capabilities\n");
                return;
            }
        }
    }
    // With precalculation this is left to PrecalculateTransform, which builds a gamut table from
    // the input profile instead.
    if ((x.flags & kXFormGamutCheck) && (x.flags & kXFormNoPrecalc)) {
        x.proofPCS = 1;
        CreateGamutCheckLUT(x.gamutLUT, nullptr, *proof, x.intent, lab, x.flags);
        if (!x.gamutLUT.IsValid()) {
            const cLUT* gamt = proof->Tag<cLUT>(Sig("gamt"));
            if (gamt && gamt->IsValid() && gamt->inputChannels == 3 && gamt->outputChannels >= 1)
                x.gamutLUT = *gamt;
            else
                qCCritical(CmmLogCategory(), "Sorry, the proof profile has not gamut checking capabilities\n");
        }
    }
}

void Precalculate(cXForm& x, cLUT& table)
{
    cLUT gamut;
    gamut.Swap(x.gamutLUT); // no alarm colour is sampled into the table
    const int n = ChannelsOfColorSpace(x.inputSpace);
    const int m = ChannelsOfColorSpace(x.outputSpace);
    const uint32_t inputFormat = x.inputFormat, outputFormat = x.outputFormat;
    if (MakeGridTable(table, GridPointsFor(x.inputSpace, x.flags), n, m)) {
        x.inputFormat = RawColorFormat(n);
        x.outputFormat = RawColorFormat(m);
        {
            // Constructed from x only after the raw formats are set, so that sampling uses them;
            // its block ends before the real formats are restored.
            const cInternalProcessing processing(x);
            if (!processing.IsComplete()) {
                ClearTable(table);
            } else {
                if (!(x.flags & kXFormNoPrelinearization)) {
                    const cProcessing* chain[] = {&processing};
                    OptimizePrelinearization(table, chain, 1);
                }
                // Read after the prelinearisation, so that curves it put into the table are passed
                // on to Sample.
                const uint32_t curves = table.flags & (cLUT::kLutInputCurves | cLUT::kLutOutputCurves);
                if (!table.Sample(&SampleThrough, const_cast<cInternalProcessing*>(&processing), curves))
                    ClearTable(table);
            }
        }
        x.inputFormat = inputFormat;
        x.outputFormat = outputFormat;
    }
    x.gamutLUT.Swap(gamut);
}

void PrecalculateTransform(cXForm& x, const cProfile& in, const cProfile& out, const cProfile* proof,
                           const cProfile& lab)
{
    cLUT table;
    if (x.inputSpace == Sig("CMYK") && x.outputSpace == Sig("CMYK") &&
        (x.flags & (kXFormPreserveKOnly | kXFormPreserveKPlane)))
        BuildBlackPreservingLUT(x, table, in, out, lab, x.flags);
    // Covers both a black-preserving build that was not asked for and one that gave no table.
    if (!table.IsValid())
        Precalculate(x, table);
    if (proof && (x.flags & kXFormGamutCheck))
        CreateGamutCheckLUT(x.deviceGamutLUT, &in, *proof, x.intent, lab, x.flags);
    if (!table.IsValid()) {
        x.evaluate = nullptr;
        qCCritical(CmmLogCategory(), "Cannot precalculate %d->%d channels transform!\n",
                   int(ColorFormatField::ColorChannels(x.inputFormat)),
                   int(ColorFormatField::ColorChannels(x.outputFormat)));
        return;
    }
    if (x.inputSpace == Sig("RGB ") || x.inputSpace == Sig("CMY "))
        table.SetTetrahedral(true);
    // The swap comes first because FixWhite edits x.precalcLUT, not the local table.
    x.precalcLUT.Swap(table);
    if (x.intent != kIntentAbsoluteColorimetric && !(x.flags & kXFormNoWhiteFixup))
        x.FixWhite(proof);
    SelectEvaluation(x);
}

void cXForm::FixWhite(const cProfile* proof)
{
    // Absolute colorimetry reproduces the tint of the medium, so its white must not be forced to
    // the endpoint.
    if (!precalcLUT.IsValid() || intent == kIntentAbsoluteColorimetric ||
        (proof && proofIntent == kIntentAbsoluteColorimetric))
        return;
    uint16_t inWhite[4], outWhite[4];
    const int n = ColorSpaceEndpoints(inputSpace, inWhite, nullptr);
    const int m = ColorSpaceEndpoints(outputSpace, outWhite, nullptr);
    if (n == 0 || m == 0)
        return;
    if (!(precalcLUT.flags & cLUT::kLutInputCurves)) {
        precalcLUT.Patch(inWhite, outWhite, m, n);
        return;
    }
    // Prelinearised: the white reaches the grid through the input curves.
    uint16_t atGrid[4];
    for (int i = 0; i < n; ++i)
        atGrid[i] = EvalCurve(precalcLUT.inputCurves[size_t(i)], inWhite[i]);
    const int32_t index = precalcLUT.grid.NodeIndex(atGrid, n);
    // All m values must fit: index 10 with three outputs needs at least 13 entries. A negative
    // index changes nothing.
    if (index >= 0 && size_t(index) + size_t(m) <= precalcLUT.table.size())
        std::copy(outWhite, outWhite + m, precalcLUT.table.begin() + index);
}

} // namespace Veltrin::CMM
