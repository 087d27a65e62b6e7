/*
 * Clamps a copy of the record, leaving the caller's own untouched.
 */
#include "filters/radial/RadialParams.h"

namespace Veltrin::Filters {

RadialParams sanitized(const RadialParams& p)
{
    RadialParams c = p;
    clampRecordFields(c);
    return c;
}

} // namespace Veltrin::Filters
