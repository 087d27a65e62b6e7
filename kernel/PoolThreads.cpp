#include "kernel/PoolThreads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace Veltrin {
namespace {

// Whether two more threads with the default stack can start now, so that a
// pool thread never takes the last one: the run's own thread needs one too.
// The probes end at once; the C library keeps their stacks for the next
// threads, and the pool's thread then takes one.
bool twoThreadsCanStart()
{
    std::mutex m;
    std::condition_variable cv;
    bool go = false;
    const auto probe = [&] {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return go; });
    };
    std::thread first, second;
    bool started = false;
    try {
        first = std::thread(probe);
        second = std::thread(probe);
        started = true;
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {}
    {
        std::lock_guard<std::mutex> lock(m);
        go = true;
    }
    cv.notify_all();
    if (first.joinable())
        first.join();
    if (second.joinable())
        second.join();
    return started;
}

// A started thread runs its task at once; on a machine this busy it may take
// long. Beyond this the thread counts as held, and no more are asked for.
constexpr int kArrivalMillis = 10000;

// The threads the pool holds since they were last given to it (main thread only).
int g_kept = 0;

} // namespace

bool keepPoolThreads()
{
    // Kept threads never end, nor does the pool start more: they are there.
    if (g_kept > 0)
        return true;
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool)
        return false;
    // As many as the pool may have (the cores, unless lowered).
    const int wanted = std::max(1, pool->maxThreadCount());
    pool->setExpiryTimeout(-1);
    struct Gate {
        QSemaphore arrived, leave;
    };
    const auto gate = std::make_shared<Gate>();
    // Each task holds its thread until all are held, so the next start takes
    // an idle thread the pool already has or starts exactly one; it is asked
    // for only once probes started in the room that the threads before it
    // (their stacks, their heap arenas) left.
    int held = 0;
    while (held < wanted && twoThreadsCanStart()) {
        pool->start([gate] {
            gate->arrived.release();
            gate->leave.acquire();
        });
        ++held;
        if (!gate->arrived.tryAcquire(1, kArrivalMillis))
            break;
    }
    // Never more than it holds: a later start beyond them would start a thread.
    pool->setMaxThreadCount(std::max(1, held));
    gate->leave.release(held);
    g_kept = held;
    return held > 0;
}

void poolThreadsEnding() { g_kept = 0; }

} // namespace Veltrin
