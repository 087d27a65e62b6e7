#include "glue/ParameterRecord.h"

#include <cstring>

namespace Veltrin::Glue {

namespace F = Document::Filters;

void sanitizeHostRecord(ParameterRecord& r) {
    auto* bytes = reinterpret_cast<unsigned char*>(&r);
    // The deblur block's own byte reader takes its three flags as bytes.
    r.lumidor = LumidorParams::fromBytes(bytes + offsetof(ParameterRecord, lumidor), sizeof r.lumidor);
    unsigned char& zoom = bytes[offsetof(ParameterRecord, radial) + offsetof(RadialParams, zoom)];
    zoom = zoom != 0 ? 1 : 0;
    r.tiltShiftLens = F::clampLensParams(r.tiltShiftLens);
    r.tiltShift = F::sanitizeTiltShiftMarkup(r.tiltShift);
    r.irisLens = F::clampLensParams(r.irisLens);
    r.iris = F::sanitizeIrisMarkup(r.iris);
    r.motion = F::clampedMotionParams(r.motion);
    r.radial = F::clampedRadialParams(r.radial);
    std::memset(r.zero1, 0, sizeof r.zero1);
    std::memset(r.zero2, 0, sizeof r.zero2);
    const std::size_t afterZoom = offsetof(ParameterRecord, radial) + offsetof(RadialParams, zoom) + 1;
    std::memset(bytes + afterZoom, 0, offsetof(ParameterRecord, radial) + offsetof(RadialParams, x) - afterZoom);
}

}  // namespace Veltrin::Glue
