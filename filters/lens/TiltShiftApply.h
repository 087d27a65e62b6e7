#pragma once
// Tilt Shift over pixel planes: the entry the filter's evaluation and the
// whole-image run call (the filter class forwards its Apply here).

#include "filters/lens/LensBlurPlane.h"
#include "filters/lens/TiltShiftHelper.h"

namespace Veltrin::Filters {

bool tiltShiftApply(LuminanceCache& cache, const IRegion& region, const DataStorage::PixelPlane& source,
                    const LensBlurParams& params, const TiltShiftMarkup& markup, DataStorage::PixelPlane& destination,
                    int level, const LensImageRect& image, DataStorage::PlanePool& pool,
                    DataStorage::BaseProgressData* progress, LensWorkspaceCache* workspaces = nullptr);

} // namespace Veltrin::Filters
