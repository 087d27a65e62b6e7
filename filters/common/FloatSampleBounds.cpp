/*
 * Turns NaN, which std::clamp would let through, into 0 and limits everything else, infinities
 * included.
 */
#include "filters/common/FloatSampleBounds.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::Filters {

float boundedFloatSample(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, -kFloatSampleLimit, kFloatSampleLimit);
}

} // namespace Veltrin::Filters
