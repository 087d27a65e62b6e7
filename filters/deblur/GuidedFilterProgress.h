#pragma once
// The guided filter as the deblur calls it: reporting 25 steps on the shared
// progress object, either in a scope of its own or into a split's total.

#include "datastorage/Geometry.h"

class QMutex;

namespace Veltrin::DataStorage {
class BaseProgressData;
}

namespace Veltrin::Filters {

// input and output: 3 floats per pixel; guide: 1. partMutex null: opens a
// progress scope with a total of 25 steps; otherwise each step is counted
// under partMutex into the total the caller set. Stops early (output partly
// written) when the progress object is cancelled.
void guidedFilter(ISize size, const float* input, const float* guide, int radius, float* output,
                  DataStorage::BaseProgressData* progress, float eps, QMutex* partMutex);

} // namespace Veltrin::Filters
