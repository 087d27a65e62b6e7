#include "document/filters/motion/MotionParams.h"

#include "document/filters/motion/MotionBlurKernel.h"

#include <algorithm>

namespace Veltrin::Document::Filters {

MotionParams clampedMotionParams(const MotionParams& p)
{
    MotionParams c;
    c.angle = foldMotionAngle(p.angle);
    c.distance = std::clamp(p.distance, MotionParams::kMinDistance, MotionParams::kMaxDistance);
    return c;
}

} // namespace Veltrin::Document::Filters
