#pragma once
// Independent work items (the tiles of a level, bands of a halving) run on
// the kernel threads: items are claimed one at a time in increasing order,
// the calling thread working along with helpers from Qt's global pool, so a
// pass always makes progress even when no other thread is free. The first
// exception of any item stops the others taking new items and is rethrown on
// the caller once every thread has stopped.

#include <cstdint>
#include <functional>

namespace Veltrin::DataStorage {

class BaseProgressData;

// body(i) for i in [0, count), on up to `threads` threads (0: kernelThreadCount()).
void forEachItemParallel(int count, const std::function<void(int)>& body, int threads = 0);

// item(i) for i in [0, count) as above; item returns the progress steps it
// did, which only the calling thread passes on to progress->Step (the object
// needs no thread-safety of its own). Returns false when the progress
// object's cancel flag stopped the walk (checked before each item and at the
// end).
bool parallelItems(int count, BaseProgressData* progress, const std::function<int(int)>& item);

} // namespace Veltrin::DataStorage
