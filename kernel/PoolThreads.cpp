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

// A started thread runs its task at once; one that has not arrived by then
// is taken as never started (a busy machine's late one only costs a thread).
constexpr int kArrivalMillis = 500;

// What the pool holds since it was last filled (main thread only).
struct PoolState {
    bool filled = false;
    int arrived = 0; // threads that ran their first task
    int lost = 0;    // threads asked for that never arrived: the pool never ends
};
PoolState g_pool;

} // namespace

bool keepPoolThreads()
{
    // Kept threads never end, nor does the pool start more: they are there.
    if (g_pool.filled)
        return g_pool.arrived > 0;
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
    int asked = 0, arrived = 0;
    while (asked < wanted && twoThreadsCanStart()) {
        pool->start([gate] {
            gate->arrived.release();
            gate->leave.acquire();
        });
        ++asked;
        if (!gate->arrived.tryAcquire(1, kArrivalMillis))
            break;
        ++arrived;
    }
    // Never more than it was asked for: a later start beyond them would start
    // a thread. A lost one counts as busy, so the live ones take the work.
    pool->setMaxThreadCount(std::max(1, asked));
    gate->leave.release(asked);
    // A pool that was asked for nothing is asked again next time; one that
    // lost a thread keeps what it has: each new ask might lose one more.
    g_pool.filled = asked > 0;
    g_pool.arrived = arrived;
    g_pool.lost += asked - arrived;
    return arrived > 0;
}

bool poolCanEnd() { return g_pool.lost == 0; }

void poolThreadsEnding()
{
    if (g_pool.lost == 0)
        g_pool = PoolState{};
}

} // namespace Veltrin
