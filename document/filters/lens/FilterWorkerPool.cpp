/*
 * Worker thread that polls busy, runs Process for a posted job and ends after an exception, which
 * it keeps in error.
 */
#include "document/filters/lens/FilterWorkerPool.h"

namespace Veltrin::Document::Filters {

FilterWorkingThread::~FilterWorkingThread()
{
    stop.store(1);
    wait();
}

void FilterWorkingThread::run()
{
    while (!stopRequested()) {
        if (busy.load(std::memory_order_acquire) == 1) {
            try {
                Process();
            } catch (...) {
                error = std::current_exception();
                stop.store(1);
            }
            busy.exchange(0, std::memory_order_acq_rel);
            continue;
        }
        QThread::msleep(kWorkerPollMs);
    }
    // Drops a job still posted when the stop is seen; busy would otherwise stay 1.
    busy.exchange(0, std::memory_order_acq_rel);
}

} // namespace Veltrin::Document::Filters
