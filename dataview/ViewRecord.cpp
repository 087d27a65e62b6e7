/*
 * Rejects records whose scales would make ViewportToImage divide by zero or yield NaN.
 */
#include "dataview/ViewRecord.h"

#include <cmath>

namespace Veltrin::DataView {

bool ViewRecord::IsValid() const
{
    return std::isfinite(scaleX) && std::isfinite(scaleY) && scaleX > 0 && scaleY > 0 && isFinite(origin);
}

} // namespace Veltrin::DataView
