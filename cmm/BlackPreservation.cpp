/*
 * Fills a CMYK grid through callbacks that the table calls for its nodes, with one shared struct
 * as their cargo. The tone curve comes first, then three conversions, then a read-only pass that
 * finds the largest ink sum, and last the pass that writes the nodes. The K plane callback reads
 * that sum, so the two passes cannot be swapped. A step that fails leaves the table empty.
 */
#include "cmm/BlackPreservation.h"

#include "datastorage/ColorFormat.h"
#include "cmm/ColorSpaceTables.h"
#include "cmm/EngineProcessing.h"
#include "cmm/Profile.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::CMM {

namespace {

// Cargo of the sampling callbacks. The three pointers refer to locals of BuildBlackPreservingLUT
// and are valid only while it runs.
struct sBlackPreservation {
    const cEngineConversion* ordinary;
    const cEngineConversion* inputLab;
    const cEngineConversion* self;
    sToneCurve blackCurve;
    cLUT outputA2B;
    int32_t maximumInk = 0;
};

bool PureK(const uint16_t* in) { return in[0] == 0 && in[1] == 0 && in[2] == 0; }

// Keeps the largest ink sum of the output profile converted to itself. Four full inks add up to
// 262140, hence the 32-bit sum.
int SampleMaxInk(const uint16_t* in, uint16_t*, void* cargo)
{
    auto& bp = *static_cast<sBlackPreservation*>(cargo);
    uint16_t out[kWorkingChannels] = {};
    bp.self->Convert(in, out);
    bp.maximumInk = std::max(bp.maximumInk, int32_t(out[0]) + out[1] + out[2] + out[3]);
    return 1;
}

int SampleKOnly(const uint16_t* in, uint16_t* out, void* cargo)
{
    const auto& bp = *static_cast<const sBlackPreservation*>(cargo);
    if (PureK(in)) {
        out[0] = out[1] = out[2] = 0;
        out[3] = EvalCurve(bp.blackCurve, in[3]);
    } else {
        bp.ordinary->Convert(in, out);
    }
    return 1;
}

// Rounds halves away from zero and clamps to 16 bits: 1001 scaled by 0.5 gives 501.
uint16_t ScaledInk(uint16_t v, float f)
{
    const float p = float(v) * f;
    return uint16_t(std::clamp(std::trunc(p + (p < 0 ? -0.5f : 0.5f)), 0.0f, 65535.0f));
}

int SampleKPlane(const uint16_t* in, uint16_t* out, void* cargo)
{
    const auto& bp = *static_cast<const sBlackPreservation*>(cargo);
    const uint16_t kc = EvalCurve(bp.blackCurve, in[3]);
    if (PureK(in)) {
        out[0] = out[1] = out[2] = 0;
        out[3] = kc;
        return 1;
    }
    uint16_t result[kWorkingChannels] = {};
    bp.ordinary->Convert(in, result);
    std::copy(result, result + 4, out);
    // K already lies on the curve, so the ordinary result stands without a new solve.
    if (out[3] == kc)
        return 1;
    // The target is the Lab colour of the input plus the K to hold. out goes in with the ordinary
    // CMYK and comes back with the solved inks.
    uint16_t target[kWorkingChannels] = {};
    bp.inputLab->Convert(in, target);
    target[3] = kc;
    bp.outputA2B.EvalReverse(target, out, out);
    const float s = float(out[0]) + float(out[1]) + float(out[2]);
    const float t = s + float(out[3]);
    if (t > float(bp.maximumInk) && s > 0) {
        // Only C, M and Y give way, as K must stay on its curve. With 50000 in each, K 60000 and a
        // limit of 200000, the excess is 10000, f is about 0.933 and each becomes 46667. If K
        // alone is above the limit, f stops at 0.
        const float f = std::max(0.0f, 1.0f - (t - float(bp.maximumInk)) / s);
        for (int c = 0; c < 3; ++c)
            out[c] = ScaledInk(out[c], f);
    }
    return 1;
}

} // namespace

void KToDarknessCurve(sToneCurve& curve, const cProfile& profile, int entries, int intent, uint32_t flags,
                      const cProfile& lab)
{
    curve = sToneCurve();
    const cEngineConversion toLab(&profile, kColorFormatCMYK16, &lab, kColorFormatLab16, intent,
                                  flags | kXFormNoPrecalc);
    // Fewer than two entries would make the step below divide by zero.
    if (!toLab.IsValid() || entries < 2)
        return;
    curve.table.resize(size_t(entries));
    for (int i = 0; i < entries; ++i) {
        // With 256 entries the step is 257, so entry 1 is K 257 and entry 255 is K 65535.
        const uint16_t k = uint16_t(float(i) * 65535.0f / float(entries - 1) + 0.5f);
        const uint16_t cmyk[4] = {0, 0, 0, k};
        uint16_t labValue[kWorkingChannels] = {};
        toLab.Convert(cmyk, labValue);
        curve.table[size_t(i)] = uint16_t(65535 - labValue[0]);
    }
}

void BuildBlackToneCurve(const cXForm& xf, sToneCurve& curve, const cProfile& input, const cProfile& output,
                         const cProfile& lab, int entries)
{
    curve = sToneCurve();
    if (xf.inputSpace != Sig("CMYK") || xf.outputSpace != Sig("CMYK"))
        return;
    sToneCurve in, out;
    KToDarknessCurve(in, input, entries, xf.intent, xf.flags, lab);
    KToDarknessCurve(out, output, entries, xf.intent, xf.flags, lab);
    if (in.table.empty() || out.table.empty())
        return;
    // Both curves map K to darkness; joining them leads from input K through equal darkness to
    // output K.
    JoinCurves(curve, in, out);
    if (!IsCurveMonotonic(curve))
        curve = sToneCurve();
}

void BuildBlackPreservingLUT(const cXForm& xf, cLUT& table, const cProfile& input, const cProfile& output,
                             const cProfile& lab, uint32_t flags)
{
    ClearTable(table);
    const bool kOnly = flags & kXFormPreserveKOnly;
    const int intent = xf.intent;
    // The copy of this table in the cargo is solved backwards from Lab to four inks, so its
    // channel counts are checked first.
    const cLUT* a2b = output.Tag<cLUT>(IntentTag(0, intent));
    if (!a2b || !a2b->IsValid() || a2b->inputChannels != 4 || a2b->outputChannels < 3)
        return;
    // The re-solve reads the table's output as Lab; an XYZ table cannot serve.
    if (!kOnly && output.pcs != Sig("Lab "))
        return;
    sBlackPreservation bp{nullptr, nullptr, nullptr, {}, *a2b, 0};
    BuildBlackToneCurve(xf, bp.blackCurve, input, output, lab, 256);
    if (bp.blackCurve.table.empty())
        return;
    const uint32_t bpc = flags & kXFormBlackPointCompensation;
    // Of the caller's flags only black point compensation is passed on, so these inner conversions
    // do not ask for black preservation themselves.
    const cEngineConversion ordinary(&input, kColorFormatCMYK16, &output, kColorFormatCMYK16, intent,
                                     bpc | kXFormNoPrecalc);
    const cEngineConversion inputLab(&input, kColorFormatCMYK16, &lab, kColorFormatLab16, intent,
                                     bpc | kXFormNoPrecalc);
    const cEngineConversion self(&output, kColorFormatCMYK16, &output, kColorFormatCMYK16, intent, kXFormNoPrecalc);
    // A conversion that cannot be made would leave nodes unwritten.
    if (!ordinary.IsValid() || !inputLab.IsValid() || !self.IsValid())
        return;
    bp.ordinary = &ordinary;
    bp.inputLab = &inputLab;
    bp.self = &self;
    if (!MakeGridTable(table, GridPointsFor(Sig("CMYK"), flags), 4, 4))
        return;
    if (!table.Sample(&SampleMaxInk, &bp, cLUT::kSampleReadOnly)) {
        ClearTable(table);
        return;
    }
    if (!table.Sample(kOnly ? &SampleKOnly : &SampleKPlane, &bp, 0))
        ClearTable(table);
}

} // namespace Veltrin::CMM
