#include "kernel/PoolThreads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace Veltrin {
namespace {

// How many threads can start now, up to n. The pool must never be asked for
// a thread that cannot start: it would count that thread as busy for ever,
// and the application's end waits for the pool to be idle. Probe threads
// with the pool's stack (the default one) find the number first; they end
// at once, and the pool's threads reuse their stacks.
int startableThreads(int n) {
    std::vector<std::thread> probes;
    std::mutex m;
    std::condition_variable cv;
    bool go = false;
    try {
        probes.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i)
            probes.emplace_back([&] {
                std::unique_lock<std::mutex> lock(m);
                cv.wait(lock, [&] { return go; });
            });
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    {
        std::lock_guard<std::mutex> lock(m);
        go = true;
    }
    cv.notify_all();
    for (std::thread& t : probes) t.join();
    return int(probes.size());
}

}  // namespace

bool keepPoolThreads() {
    static int outcome = 0;  // 1 kept, -1 none could start
    if (outcome != 0) return outcome > 0;
    QThreadPool* pool = QThreadPool::globalInstance();
    const int n = pool ? startableThreads(pool->maxThreadCount()) : 0;
    if (n == 0) {
        outcome = -1;
        return false;
    }
    pool->setMaxThreadCount(n);
    pool->setExpiryTimeout(-1);
    struct Gate {
        QSemaphore arrived, leave;
    };
    const auto gate = std::make_shared<Gate>();
    // Each task holds its thread until all have arrived: n threads exist.
    for (int i = 0; i < n; ++i)
        pool->start([gate] {
            gate->arrived.release();
            gate->leave.acquire();
        });
    gate->arrived.tryAcquire(n, 2000);
    gate->leave.release(n);
    outcome = 1;
    return true;
}

}  // namespace Veltrin
