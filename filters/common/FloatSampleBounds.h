#pragma once
// Float samples as the modes compute on them. A document may hold NaNs,
// infinities and finite values near the float's limit: a NaN would spread
// through every running sum of a blur, and sums, luminance mixes and colour
// conversions of samples near the limit overflow. Before a mode runs, a NaN
// becomes 0 and every other sample is held within +-kFloatSampleLimit.
#include "datastorage/PixelPlane.h"

#include <cstdint>

namespace Veltrin::Document::Filters {

// The largest half float: beyond any brightness an image format of the
// hosts holds, and far enough from the float's limit that no sum, square or
// conversion the modes make of it overflows.
inline constexpr float kFloatSampleLimit = 65504.0f;

float boundedFloatSample(float v);

// Bounds every float channel of the plane in place (other types are left as
// they are); returns the number of samples changed.
std::int64_t boundFloatSamples(DataStorage::PixelPlane& plane);

} // namespace Veltrin::Document::Filters
