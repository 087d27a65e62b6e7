#include "filters/radial/RadialParams.h"

namespace Veltrin::Document::Filters {

RadialParams sanitized(const RadialParams& p)
{
    RadialParams c = p;
    clampRecordFields(c);
    return c;
}

} // namespace Veltrin::Document::Filters
