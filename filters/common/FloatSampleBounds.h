#pragma once
// Float samples as the modes compute on them. A document may hold NaNs,
// infinities and finite values near the float's limit: a NaN would spread
// through every running sum of a blur, and sums, luminance mixes and colour
// conversions of samples near the limit overflow. Where a host's float
// samples come in, a NaN becomes 0 and every other sample is held within
// +-kFloatSampleLimit.

namespace Veltrin::Filters {

// The largest half float: beyond the brightness an image format for
// interchange holds, and far enough from the float's limit that no sum,
// square or conversion the modes make of it overflows.
inline constexpr float kFloatSampleLimit = 65504.0f;

float boundedFloatSample(float v);

} // namespace Veltrin::Filters
