/*
 * Fills lookup tables with colours obtained by running real conversions. Each builder sets up its
 * conversions without precalculation, sizes the grid, and passes them in a small struct to a
 * sampler that computes the output of one node. The proofing sampler sends Lab through a device
 * and back, and the gamut sampler makes that trip twice and compares the errors. Prelinearisation
 * instead runs a gray ramp through a chain of processors and keeps the result as input curves if
 * it is fit for that. When a needed conversion is invalid the table is cleared, so an IsValid test
 * tells callers whether it can be used.
 */
#include "cmm/TransformSamplers.h"

#include "datastorage/ColorFormat.h"
#include "cmm/ColorSpaceTables.h"
#include "cmm/EngineProcessing.h"
#include "cmm/Profile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace Veltrin::CMM {

namespace {

constexpr uint32_t kFourDeviceChannels = 34; // four 16-bit channels, no colour space
constexpr int kCurveEntries = 4096;
constexpr int kStraightTolerance = 768;

void SetLabInputCurves(cLUT& table)
{
    sToneCurve curves[3];
    InitDefaultCurves(curves);
    table.SetCurves(cLUT::kInput, curves);
}

uint32_t CurveSampleFlags(const cLUT& table)
{
    return table.flags & (cLUT::kLutInputCurves | cLUT::kLutOutputCurves);
}

// The cast is unchecked: the processor must hold a transform, and it must be a cXForm.
const cXForm& TransformOf(const cProcessing& p) { return *static_cast<const cXForm*>(p.xform()); }

// The curve leaves the straight line from entry 5 on.
bool IsBent(const sToneCurve& c)
{
    const int n = c.entries();
    if (n < 6)
        return false;
    for (int k = 5; k < n; ++k) {
        // The straight line at entry k: with 4096 entries, k = 1365 gives 21845, so the curve
        // counts as bent there if its value is above 22613 or below 21077.
        const int t = int(float(k) * 65535.0f / float(n - 1) + 0.5f);
        if (std::abs(int(c.table[size_t(k)]) - t) > kStraightTolerance)
            return true;
    }
    return false;
}

struct sProofing {
    const cEngineConversion* toDevice;
    const cEngineConversion* toLab;
};

// The cargo must be an sProofing, as the pointer arrives untyped. The node's Lab value becomes
// device values and then the Lab colour the device really gives.
int SampleProofing(const uint16_t* in, uint16_t* out, void* cargo)
{
    const auto& p = *static_cast<const sProofing*>(cargo);
    uint16_t device[kWorkingChannels] = {};
    p.toDevice->Convert(in, device);
    p.toLab->Convert(device, out);
    return 1;
}

struct sGamutCheck {
    const cEngineConversion* toLab; // input device to Lab, or null for Lab nodes
    const cEngineConversion* labToDevice;
    const cEngineConversion* deviceToLab;
    float threshold;
};

sCIELab Decode(const uint16_t* v) { return DecodeLab16({v[0], v[1], v[2]}); }

// The first round trip shows how far the device moves the colour. The second starts from a colour
// the device has just produced, so its error mostly measures the inaccuracy of the profile itself,
// against which the first can be judged.
int SampleGamutCheck(const uint16_t* in, uint16_t* out, void* cargo)
{
    const auto& g = *static_cast<const sGamutCheck*>(cargo);
    uint16_t lab[kWorkingChannels] = {};
    if (g.toLab)
        g.toLab->Convert(in, lab);
    else
        std::copy(in, in + 3, lab);
    uint16_t d1[kWorkingChannels] = {}, lab1[kWorkingChannels] = {}, d2[kWorkingChannels] = {},
             lab2[kWorkingChannels] = {};
    g.labToDevice->Convert(lab, d1);
    g.deviceToLab->Convert(d1, lab1);
    g.labToDevice->Convert(lab1, d2);
    g.deviceToLab->Convert(d2, lab2);
    // A first trip that ends at full scale on all three channels is marked far out of gamut
    // without comparing errors.
    if (lab1[0] == 0xFFFF && lab1[1] == 0xFFFF && lab1[2] == 0xFFFF) {
        out[0] = 65280;
        return 1;
    }
    const float dE1 = DeltaE(Decode(lab), Decode(lab1));
    const float dE2 = DeltaE(Decode(lab1), Decode(lab2));
    const float t = g.threshold;
    float value = 0;
    if (dE1 < t && dE2 != t) {
        value = 0;
    } else if (dE1 > t && dE2 < t) {
        // With a threshold of 5, errors of 20 and then 2 give 15: the profile is accurate, so the
        // shift is put down to the gamut.
        value = dE1 - t;
    } else {
        // When both errors are large the profile is inaccurate here, so their ratio decides: 20
        // and 8 give 2.5, inside for a threshold of 5, while 60 and 10 give 6 and a value of 1. A
        // second error near zero is not divided by.
        const float ratio = std::fabs(dE2) > 0.000001f ? dE1 / dE2 : dE1;
        value = ratio > t ? ratio - t : 0;
    }
    // Rounds to the nearest whole number, so an excess below 0.5 still ends as 0, which means
    // inside the gamut.
    out[0] = uint16_t(std::clamp(value + 0.5f, 0.0f, 65535.0f));
    return 1;
}

} // namespace

// Each early return leaves the table as it was, since curves are an improvement and not a
// requirement.
void OptimizePrelinearization(cLUT& table, const cProcessing* const* processors, int count)
{
    if (count < 1 || !processors[0] || !processors[count - 1])
        return;
    const uint32_t in = TransformOf(*processors[0]).inputSpace;
    const uint32_t out = TransformOf(*processors[count - 1]).outputSpace;
    // Lab input gets fixed curves without sampling, and a table from Lab to Lab gets none.
    if (in == Sig("Lab ")) {
        if (out != Sig("Lab "))
            SetLabInputCurves(table);
        return;
    }
    const bool deviceIn = in == Sig("RGB ") || in == Sig("GRAY");
    const bool deviceOut = out == Sig("RGB ") || out == Sig("GRAY");
    if (!deviceIn || !deviceOut)
        return;
    const int n = table.inputChannels;
    if (n < 1 || n > kWorkingChannels)
        return;
    // A chain into fewer channels than it reads (RGB to gray) gives every
    // further curve the last channel it wrote.
    const int written =
        std::max(1, int(ColorFormatField::ColorChannels(processors[count - 1]->xform()->outputFormat)));
    sToneCurve curves[kWorkingChannels];
    for (int c = 0; c < n; ++c)
        curves[c].table.assign(kCurveEntries, 0);
    for (int i = 0; i < kCurveEntries; ++i) {
        const uint16_t v = uint16_t(float(i) * 65535.0f / 4095.0f + 0.5f);
        uint16_t pixel[kWorkingChannels], result[kWorkingChannels] = {};
        // Equal values in all channels make a gray pixel, so the ramp follows the neutral axis
        // from 0 to 65535.
        std::fill(pixel, pixel + kWorkingChannels, v);
        processors[0]->Process(pixel, result, 1);
        for (int p = 1; p < count; ++p) {
            std::copy(result, result + kWorkingChannels, pixel);
            processors[p]->Process(pixel, result, 1);
        }
        for (int c = 0; c < n; ++c)
            curves[c].table[size_t(i)] = result[std::min(c, written - 1)];
    }
    // Where the table's white will be fixed up, the curves end on the
    // output white too (per pixel it may land a code or two short).
    const cXForm& first = TransformOf(*processors[0]);
    if (first.intent != kIntentAbsoluteColorimetric && !(first.flags & kXFormNoWhiteFixup))
        for (int c = 0; c < n; ++c)
            curves[c].table.back() = 0xFFFF;
    // All curves are accepted or none: a nearly straight one brings no gain, and one that turns
    // back would send different inputs to the same grid position.
    for (int c = 0; c < n; ++c)
        if (!IsBent(curves[c]) || !IsCurveMonotonic(curves[c]) || !IsCurveFullRange(curves[c]))
            return;
    for (int c = 0; c < n; ++c)
        StraightenCurveToe(curves[c]);
    table.SetCurves(cLUT::kInput, curves);
}

void CreateProofingLUT(cLUT& table, const cProfile& proof, int intent, const cProfile& lab, uint32_t flags)
{
    // Keeps absolute white scaling out of the way to the device; the way back is always relative.
    const int toDeviceIntent = intent == kIntentAbsoluteColorimetric ? kIntentRelativeColorimetric : intent;
    const cEngineConversion toDevice(&lab, kColorFormatLab16, &proof, kFourDeviceChannels, toDeviceIntent,
                                     kXFormNoPrecalc);
    const cEngineConversion toLab(&proof, kFourDeviceChannels, &lab, kColorFormatLab16, kIntentRelativeColorimetric,
                                  kXFormNoPrecalc);
    if (!toDevice.IsValid() || !toLab.IsValid()) {
        ClearTable(table);
        return;
    }
    if (!MakeGridTable(table, (flags & kXFormGridPointsMask) ? GridPointsFor(Sig("Lab "), flags) : 33, 3, 3))
        return;
    SetLabInputCurves(table);
    sProofing cargo{&toDevice, &toLab};
    table.Sample(&SampleProofing, &cargo, CurveSampleFlags(table));
}

void CreateGamutCheckLUT(cLUT& table, const cProfile* input, const cProfile& device, int intent, const cProfile& lab,
                         uint32_t flags)
{
    const uint32_t deviceCode = RawColorFormat(ChannelsOfColorSpace(device.colorSpace));
    const uint32_t given = flags & kXFormGridPointsMask;
    int points = given ? GridPointsFor(Sig("Lab "), given) : 53;
    int inputs = 3;
    std::unique_ptr<cEngineConversion> toLab;
    if (input) {
        // The table is evaluated on input pixels, so the input space sizes it.
        inputs = ChannelsOfColorSpace(input->colorSpace);
        // High resolution is requested for device input, but grid points given by the caller take
        // precedence over it.
        points = GridPointsFor(input->colorSpace, kXFormHighResPrecalc | given);
        toLab = std::make_unique<cEngineConversion>(input, RawColorFormat(inputs), &lab, kColorFormatLab16, intent,
                                                    kXFormNoPrecalc);
    }
    // Both directions are relative colorimetric whatever the intent, so the trips measure the
    // device's reach; the intent affects only how input pixels become Lab.
    const cEngineConversion labToDevice(&lab, kColorFormatLab16, &device, deviceCode, kIntentRelativeColorimetric,
                                        kXFormNoPrecalc);
    const cEngineConversion deviceToLab(&device, deviceCode, &lab, kColorFormatLab16, kIntentRelativeColorimetric,
                                        kXFormNoPrecalc);
    // The channel limit protects the fixed-size pixel buffers used while sampling.
    if (!labToDevice.IsValid() || !deviceToLab.IsValid() || (toLab && !toLab->IsValid()) ||
        inputs > kWorkingChannels) {
        ClearTable(table);
        return;
    }
    if (!MakeGridTable(table, points, inputs, 1))
        return;
    if (!input)
        SetLabInputCurves(table);
    // A device that supports the intent in either direction is allowed an error of 5 before a
    // colour counts as outside, any other only 1.
    const bool capable = IsIntentSupported(device, intent, 0) || IsIntentSupported(device, intent, 1);
    sGamutCheck cargo{toLab.get(), &labToDevice, &deviceToLab, capable ? 5.0f : 1.0f};
    table.Sample(&SampleGamutCheck, &cargo, CurveSampleFlags(table));
}

} // namespace Veltrin::CMM
