#include "filters/lens/IrisApply.h"

namespace Veltrin::Filters {

bool irisApply(LuminanceCache& cache, const IRegion& region, const DataStorage::PixelPlane& source,
               const LensBlurParams& params, const IrisMarkup& markup, DataStorage::PixelPlane& destination,
               int level, const LensImageRect& image, DataStorage::PlanePool& pool,
               DataStorage::BaseProgressData* progress, LensWorkspaceCache* workspaces)
{
    const auto helper = std::make_shared<const IrisHelper>(markup, image);
    return calcLensBlur(cache, region, source, params, destination, helper, level, pool, progress, 0, workspaces);
}

} // namespace Veltrin::Filters
