#pragma once
// Iris Blur over pixel planes: the entry the filter's evaluation and the
// whole-image run call (the filter class forwards its Apply here).

#include "filters/lens/IrisHelper.h"
#include "filters/lens/LensBlurPlane.h"

namespace Veltrin::Filters {

// image: the image rectangle in the coordinates of the evaluated plane.
bool irisApply(LuminanceCache& cache, const IRegion& region, const DataStorage::PixelPlane& source,
               const LensBlurParams& params, const IrisMarkup& markup, DataStorage::PixelPlane& destination,
               int level, const LensImageRect& image, DataStorage::PlanePool& pool,
               DataStorage::BaseProgressData* progress, LensWorkspaceCache* workspaces = nullptr);

} // namespace Veltrin::Filters
