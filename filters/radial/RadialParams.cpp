#include "filters/radial/RadialParams.h"

namespace Veltrin::Document::Filters {

RadialParams clampedRadialParams(const RadialParams& p)
{
    RadialParams c = p;
    clampRecordFields(c, kRadialFields);
    return c;
}

} // namespace Veltrin::Document::Filters
