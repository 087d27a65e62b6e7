/*
 * Builds, repairs and compares deblur records. Raw bytes and edited records both pass through
 * sanitized(), and equality looks only at the fields of the paths that run.
 */
#include "filters/deblur/LumidorParams.h"

namespace Veltrin::Filters {

LumidorParams LumidorParams::settingsDefaults()
{
    LumidorParams p;
    p.Use_AI = true;
    p.Use_TA = false;
    return p;
}

LumidorParams sanitized(const LumidorParams& in)
{
    LumidorParams p = in;
    clampRecordFields(p);
    if (!p.Use_AI && !p.Use_TA)
        p.Use_TA = true;
    return p;
}

LumidorParams LumidorParams::fromBytes(const void* data, std::size_t size)
{
    return sanitized(recordFromBytes<LumidorParams>(data, size));
}

bool LumidorParams::operator==(const LumidorParams& o) const
{
    if (Use_AI != o.Use_AI || Use_TA != o.Use_TA)
        return false;
    const bool neuralSame = Blur_AI == o.Blur_AI && Levels_deblur == o.Levels_deblur;
    const bool classicSame = DeNoise == o.DeNoise && Radius == o.Radius && ar == o.ar && SigmaBlur == o.SigmaBlur &&
                             DetFine == o.DetFine && DetCoarse == o.DetCoarse;
    // The flags are equal by now, so testing this record's alone is enough. With only Use_AI on,
    // Radius 5 against 8 still compares equal, while Blur_AI 6 against 7 does not.
    return (!Use_AI || neuralSame) && (!runsClassic() || classicSame);
}

} // namespace Veltrin::Filters
