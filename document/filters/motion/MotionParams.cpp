/*
 * Limits a copy of the record by kMotionFields; the caller's record stays unchanged.
 */
#include "document/filters/motion/MotionParams.h"

namespace Veltrin::Document::Filters {

MotionParams clampedMotionParams(const MotionParams& p)
{
    MotionParams c = p;
    clampRecordFields(c, kMotionFields);
    return c;
}

} // namespace Veltrin::Document::Filters
