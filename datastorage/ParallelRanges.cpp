/*
 * Cuts a count into contiguous ranges, runs the first on the calling thread and the others on new
 * threads, joins them and rethrows the first failure recorded.
 */
#include "datastorage/ParallelRanges.h"

#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Veltrin::DataStorage {

int kernelThreadCount() { return std::max(1, QThreadPool::globalInstance()->maxThreadCount()); }

void parallelRanges(std::int64_t count, std::int64_t minChunk,
                    const std::function<void(std::int64_t, std::int64_t)>& body)
{
    if (count <= 0)
        return;
    minChunk = std::max<std::int64_t>(1, minChunk);
    const std::int64_t ranges = std::min<std::int64_t>(kernelThreadCount(), (count + minChunk - 1) / minChunk);
    if (ranges <= 1) {
        body(0, count);
        return;
    }
    std::exception_ptr failure;
    std::mutex failureMutex;
    // Must let nothing out: an exception leaving a worker, or leaving this thread before the
    // joins, would terminate the program.
    auto run = [&](std::int64_t b, std::int64_t e) {
        try {
            body(b, e);
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(ranges - 1));
    // Rounded up so that the ranges cover count: 10 over 4 ranges gives 3, 3, 3 and 1. Fewer may
    // result, as 5 over 4 gives 2, 2 and 1.
    const std::int64_t chunk = (count + ranges - 1) / ranges;
    std::int64_t begin = chunk;
    try {
        // begin advances only after a thread has started, so the catch resumes at the range that
        // failed.
        for (; begin < count; begin += chunk)
            threads.emplace_back(run, begin, std::min(count, begin + chunk));
    } catch (...) {
        // A thread that could not start leaves its range to this thread.
        for (; begin < count; begin += chunk)
            run(begin, std::min(count, begin + chunk));
    }
    run(0, std::min(count, chunk));
    for (std::thread& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Veltrin::DataStorage
