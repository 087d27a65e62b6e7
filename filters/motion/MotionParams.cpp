#include "filters/motion/MotionParams.h"

#include "filters/motion/MotionBlurKernel.h"

namespace Veltrin::Filters {

MotionParams sanitized(const MotionParams& p)
{
    // A direction and its opposite blur alike: an angle from outside is
    // folded (200 -> 20, -5 -> 175), not cut at the panel's ends.
    MotionParams c = p;
    c.angle = foldMotionAngle(c.angle);
    clampRecordFields(c);
    return c;
}

} // namespace Veltrin::Filters
