/*
 * Finds a profile's black by sending a single black pixel through a temporary conversion into Lab
 * and reading back its lightness. Detection picks the route from intent, profile version and
 * device class, and falls through to the device black of the profile's colour space. Each route
 * either writes a result or sets black to zero and returns false, so the caller's value is
 * overwritten in both cases.
 */
#include "cmm/BlackPoint.h"

#include "cmm/ColorSpaceTables.h"
#include "cmm/EngineProcessing.h"
#include "cmm/Profile.h"
#include "cmm/WhitePoints.h"

#include <algorithm>

namespace Veltrin::CMM {

namespace {

// One pixel through a transform built for it; false when the transform or
// its converters are unusable.
bool ConvertOnce(const cProfile& in, uint32_t inFormat, const cProfile& out, uint32_t outFormat, int intent,
                 const void* src, void* dst)
{
    const cEngineConversion conversion(&in, inFormat, &out, outFormat, intent, kXFormNoPrecalc);
    if (!conversion.IsValid())
        return false;
    conversion.Convert(src, dst);
    return true;
}

// A measured black keeps only its lightness, at most L* 50.
sCIEXYZ NeutralBlack(const float lab[3]) { return LabToXYZ({std::min(lab[0], 50.0f), 0.0f, 0.0f}); }

// Carries an XYZ value from the D50 white to the profile's media white. If no adaptation matrix
// can be made, the value comes back unchanged.
sCIEXYZ RelativeToMediaWhite(const cProfile& p, const sCIEXYZ& v)
{
    sMatrix3x3 a;
    return AdaptationMatrix(kD50XYZ, p.mediaWhitePoint, nullptr, a) ? a * v : v;
}

bool Fail(sCIEXYZ& black)
{
    black = {0, 0, 0};
    return false;
}

} // namespace

bool BlackPointByTransform(const cProfile& p, int intent, const cProfile& lab, sCIEXYZ& black)
{
    uint16_t deviceBlack[4];
    const int channels = ColorSpaceEndpoints(p.colorSpace, nullptr, deviceBlack);
    if (!IsIntentSupported(p, intent, 0) || channels == 0)
        return Fail(black);
    float measured[3] = {0, 0, 0};
    if (!ConvertOnce(p, RawColorFormat(channels), lab, kColorFormatLabFloat, intent, deviceBlack, measured))
        return Fail(black);
    // A reading of Lab (62, 5, -3) becomes (50, 0, 0), and (12, 4, 2) becomes (12, 0, 0).
    const sCIEXYZ x = NeutralBlack(measured);
    black = intent == kIntentAbsoluteColorimetric ? x : RelativeToMediaWhite(p, x);
    return true;
}

bool DetectBlackPoint(const cProfile& p, int intent, const cProfile& lab, sCIEXYZ& black)
{
    if ((intent == kIntentPerceptual || intent == kIntentSaturation) && p.IsVersion4()) {
        // A matrix profile is measured colorimetrically instead of getting the fixed black below.
        if (IsMatrixShaper(p))
            return BlackPointByTransform(p, kIntentRelativeColorimetric, lab, black);
        black = RelativeToMediaWhite(p, {0.00336f, 0.0034731f, 0.00287f});
        return true;
    }
    if (intent == kIntentRelativeColorimetric && p.deviceClass == Sig("prtr") && p.colorSpace == Sig("CMYK")) {
        // There and back through the printer's own tables: the darkest ink
        // the perceptual table prints, measured colorimetrically.
        if (!IsIntentSupported(p, kIntentPerceptual, 0))
            return Fail(black);
        // Lab black goes in through the perceptual table; the CMYK that comes out feeds the second
        // conversion, so the order matters.
        const float labBlack[3] = {0, 0, 0};
        uint16_t cmyk[4] = {0, 0, 0, 0};
        float measured[3] = {0, 0, 0};
        if (!ConvertOnce(lab, kColorFormatLabFloat, p, kColorFormatCMYK16, kIntentPerceptual, labBlack, cmyk) ||
            !ConvertOnce(p, kColorFormatCMYK16, lab, kColorFormatLabFloat, kIntentRelativeColorimetric, cmyk,
                         measured))
            return Fail(black);
        black = RelativeToMediaWhite(p, NeutralBlack(measured));
        return true;
    }
    return BlackPointByTransform(p, intent, lab, black);
}

} // namespace Veltrin::CMM
