#pragma once
// Runs the items of one pass (usually the tiles of a level) on the kernel
// threads: items are claimed one at a time in increasing order, the calling
// thread working along, so a pass always makes progress even when no other
// thread is free. The first exception of any item is rethrown on the caller
// once every thread has stopped.
#include "datastorage/ParallelItems.h"

namespace Veltrin {

// Threads a pass may use: the kernels' thread count (Qt's global pool).
int tileThreadCount();

// body(i) for i in [0, count), on up to `threads` threads (0: tileThreadCount()).
using DataStorage::forEachItemParallel;

} // namespace Veltrin
