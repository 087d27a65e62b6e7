#include "filters/motion/MotionParams.h"

#include "filters/motion/MotionBlurKernel.h"

namespace Veltrin::Document::Filters {

MotionParams clampedMotionParams(const MotionParams& p)
{
    // A direction and its opposite blur alike: an angle from outside is
    // folded (200 -> 20, -5 -> 175), not cut at the panel's ends.
    MotionParams c = p;
    c.angle = foldMotionAngle(c.angle);
    clampRecordFields(c, kMotionFields);
    return c;
}

} // namespace Veltrin::Document::Filters
