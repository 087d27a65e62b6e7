/*
 * Passes take the kernels' own thread count, so both share one limit.
 */
#include "product/strokes/TileParallel.h"

#include "datastorage/ParallelRanges.h"

namespace Veltrin {

int tileThreadCount() { return DataStorage::kernelThreadCount(); }

} // namespace Veltrin
