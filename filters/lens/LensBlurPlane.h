#pragma once
// The lens blur over pixel planes: the luminance cache for light spots, the
// alpha handling (uniform alpha copied, varying alpha premultiplied around
// the blur) and the storage-backed channel access the workers use.

#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "datastorage/ProgressData.h"
#include "datastorage/Region.h"
#include "filters/lens/LensBlurParams.h"
#include "filters/lens/LensMarkupValHelper.h"
#include "filters/lens/LensWorkspaceCache.h"

#include <memory>

namespace Veltrin::Filters {

// One-channel float Gray copy of the last source, per pyramid level.
struct LuminanceCache {
    int level = -1;
    DataStorage::PixelPlane plane;
    void clear()
    {
        level = -1;
        plane = DataStorage::PixelPlane();
    }
};

// The blur of every rectangle of the region from source into destination
// (same size; missing destination channels are added). Returns false for a
// sample type other than 8-bit, 16-bit or float, and when cancelled (the
// destination is then partly written). A caller that evaluates repeatedly
// (a filter's previews) passes workspaces it owns, so that later runs reuse
// the transform memory of the last one.
bool calcLensBlur(LuminanceCache& cache, const IRegion& region, const DataStorage::PixelPlane& source,
                  const LensBlurParams& params, DataStorage::PixelPlane& destination,
                  const std::shared_ptr<const MarkupValHelper>& strength, int level, DataStorage::PlanePool& pool,
                  DataStorage::BaseProgressData* progress, int maxThreads = 0,
                  LensWorkspaceCache* workspaces = nullptr);

// The plane's colours converted into the luminance plane (float Gray without
// profile: the Gray working profile) through the colour engine; Indexed
// planes and planes without colour model leave it as it is.
void lensLuminance(const DataStorage::PixelPlane& source, DataStorage::PixelPlane& luminance);

} // namespace Veltrin::Filters
