/*
 * Runs guidedFilterRgb with a checkpoint built from the progress object and partMutex, and wraps
 * the call in a progress scope of its own only when no mutex is given.
 */
#include "filters/deblur/GuidedFilterProgress.h"

#include "datastorage/ProgressData.h"
#include "filters/deblur/DeblurProgressBridge.h"
#include "filters/deblur/GuidedFilter.h"

#include <optional>

namespace Veltrin::Filters {

void guidedFilter(ISize size, const float* input, const float* guide, int radius, float* output,
                  DataStorage::BaseProgressData* progress, float eps, QMutex* partMutex)
{
    // Declared outside the branch so that a scope opened there lasts until the filter returns.
    std::optional<DataStorage::ProgressScope> scope;
    if (!partMutex) {
        scope.emplace(progress);
        if (progress)
            progress->setTotal(25);
    }
    guidedFilterRgb(size.width, size.height, input, guide, radius, eps, output,
                    progressCheckpoint(progress, partMutex));
}

} // namespace Veltrin::Filters
