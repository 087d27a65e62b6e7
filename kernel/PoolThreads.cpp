#include "kernel/PoolThreads.h"

#include <QSemaphore>
#include <QString>
#include <QThreadPool>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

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

// Qt tells of a thread it could not create only by a critical message,
// written by the thread that asked for it while it asks: the one sure sign,
// where a thread that did start may be slow to run on a busy machine.
thread_local bool t_creationFailed = false;
QtMessageHandler g_previousHandler = nullptr;

void watchThreadCreation(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QThread::start: Thread creation error")))
        t_creationFailed = true;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Starts one pool task while watching for that message; false when Qt could
// not create the thread for it.
template <typename Task>
bool startWatched(QThreadPool& pool, Task&& task)
{
    t_creationFailed = false;
    g_previousHandler = qInstallMessageHandler(watchThreadCreation);
    pool.start(std::forward<Task>(task));
    qInstallMessageHandler(g_previousHandler);
    return !t_creationFailed;
}

// A thread that was created runs its task; this bound only keeps a thread
// that never gets a processor from holding the start for ever.
constexpr int kArrivalMillis = 30000;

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
    // Between two application objects Qt keeps no pool and makes none: no
    // work can wait on one then, and the next object's pool is filled when
    // this is asked again.
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool)
        return true;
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
        const bool created = startWatched(*pool, [gate] {
            gate->arrived.release();
            gate->leave.acquire();
        });
        ++asked;
        if (!created || !gate->arrived.tryAcquire(1, kArrivalMillis))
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
