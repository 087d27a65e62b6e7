#pragma once
// Range-parallel loops for kernels and tile walks. Work is cut into contiguous
// ranges run on short-lived threads; an exception thrown by any range is
// carried back and rethrown on the calling thread once every range has
// stopped, so nothing escapes a worker. The thread count follows Qt's global
// pool setting, which the application (or a benchmark) may lower.

#include <cstdint>
#include <functional>

namespace Veltrin::DataStorage {

// Number of threads the kernels may use (at least 1).
int kernelThreadCount();

// Calls body(begin, end) over [0, count) split into at most kernelThreadCount()
// ranges, each at least minChunk long. Runs inline when one range suffices.
void parallelRanges(std::int64_t count, std::int64_t minChunk,
                    const std::function<void(std::int64_t, std::int64_t)>& body);

} // namespace Veltrin::DataStorage
