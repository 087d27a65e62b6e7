#include "filters/lens/FilterWorkerPool.h"

#include "datastorage/ThreadHandoff.h"

namespace Veltrin::Filters {

FilterWorkingThread::~FilterWorkingThread()
{
    stop.store(1);
    join();
}

void FilterWorkingThread::join()
{
    wait();
    handoffAcquire(this);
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
    busy.exchange(0, std::memory_order_acq_rel);
    // Joined through QThread::wait, which the race checker cannot see.
    handoffRelease(this);
}

} // namespace Veltrin::Filters
