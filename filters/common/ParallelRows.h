#pragma once
// The blur kernels' row-parallel loops: the storage layer's helpers under the
// names the filters use.

#include "datastorage/ParallelRanges.h"

namespace Veltrin::Filters {

using DataStorage::kernelThreadCount;
using DataStorage::parallelRanges;

} // namespace Veltrin::Filters
