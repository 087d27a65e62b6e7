/*
 * Brings radial parameters into their allowed ranges on a copy, leaving the caller's values
 * untouched.
 */
#include "document/filters/radial/RadialParams.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::Document::Filters {

RadialParams clampedRadialParams(const RadialParams& p)
{
    RadialParams c = p;
    c.dark = std::clamp(p.dark, RadialParams::kMinAmount, RadialParams::kMaxAmount);
    c.light = std::clamp(p.light, RadialParams::kMinAmount, RadialParams::kMaxAmount);
    // std::clamp returns NaN unchanged because its comparisons are false, so a NaN centre
    // coordinate becomes 0 here.
    c.x = std::isnan(p.x) ? 0.0 : std::clamp(p.x, -RadialParams::kMaxCentre, RadialParams::kMaxCentre);
    c.y = std::isnan(p.y) ? 0.0 : std::clamp(p.y, -RadialParams::kMaxCentre, RadialParams::kMaxCentre);
    return c;
}

} // namespace Veltrin::Document::Filters
