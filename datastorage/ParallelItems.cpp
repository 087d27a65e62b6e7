#include "datastorage/ParallelItems.h"

#include "datastorage/ParallelRanges.h"
#include "datastorage/ProgressData.h"
#include "datastorage/SpinFlag.h"
#include "datastorage/ThreadHandoff.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Veltrin::DataStorage {

namespace {

const char kPoolHandoff = 0;

// Shared by the caller and its helpers; helpers that start after the pass
// has closed leave at once, so the caller never waits for an idle pool.
struct PassState {
    std::function<void(int)> body;
    int count = 0;
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    // Helpers inside work(); joined under the mutex while the pass is open.
    std::atomic<int> running{0};
    std::mutex mutex;
    std::condition_variable idle;
    bool closed = false;
    std::exception_ptr failure;

    void work()
    {
        for (;;) {
            if (failed.load(std::memory_order_acquire))
                return;
            const int i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= count)
                return;
            try {
                body(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(mutex);
                if (!failure)
                    failure = std::current_exception();
                failed.store(true, std::memory_order_release);
            }
        }
    }

    void helperLeaves()
    {
        if (running.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            // Under the mutex, so a caller between its test and its sleep
            // cannot miss it.
            std::lock_guard<std::mutex> lock(mutex);
            idle.notify_all();
        }
    }

    // The caller, its own items done, waits for the helpers' last items.
    // Those end soon, and a sleeping thread here takes tens of microseconds
    // to wake after the last one, so it watches the count for a while first
    // (yielding its core now and then) and only then sleeps.
    void awaitHelpers()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            closed = true;
        }
        constexpr auto kWatch = std::chrono::microseconds(200);
        const auto until = std::chrono::steady_clock::now() + kWatch;
        for (int pauses = 0; running.load(std::memory_order_acquire) != 0;)
            if (spinPause(pauses) && std::chrono::steady_clock::now() >= until)
                break;
        std::unique_lock<std::mutex> lock(mutex);
        idle.wait(lock, [&] { return running.load(std::memory_order_acquire) == 0; });
    }
};

} // namespace

void forEachItemParallel(int count, const std::function<void(int)>& body, int threads)
{
    if (count <= 0)
        return;
    if (threads <= 0)
        threads = kernelThreadCount();
    threads = std::min(threads, count);
    if (threads <= 1) {
        for (int i = 0; i < count; ++i)
            body(i);
        return;
    }
    auto state = std::make_shared<PassState>();
    state->body = body;
    state->count = count;
    // The pool hands each task over with its own synchronisation: the tasks
    // are made before the hand-over mark, then started.
    std::vector<std::function<void()>> tasks;
    tasks.reserve(std::size_t(threads - 1));
    for (int t = 1; t < threads; ++t)
        tasks.emplace_back([state] {
            handoffAcquire(&kPoolHandoff);
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                if (state->closed)
                    return;
                state->running.fetch_add(1, std::memory_order_relaxed);
            }
            state->work();
            state->helperLeaves();
        });
    handoffRelease(&kPoolHandoff);
    QThreadPool* pool = QThreadPool::globalInstance();
    for (std::function<void()>& task : tasks)
        pool->start(std::move(task));
    state->work();
    state->awaitHelpers();
    std::lock_guard<std::mutex> lock(state->mutex);
    if (state->failure)
        std::rethrow_exception(state->failure);
}

bool parallelItems(int count, BaseProgressData* progress, const std::function<int(int)>& item)
{
    std::atomic<int> pending{0};
    std::atomic<bool> stopped{false};
    const std::thread::id caller = std::this_thread::get_id();
    auto report = [&] {
        const int n = pending.exchange(0);
        if (progress && n > 0)
            progress->Step(n);
    };
    forEachItemParallel(count, [&](int i) {
        if (stopped.load(std::memory_order_relaxed))
            return;
        if (progress && progress->isCancelled()) {
            stopped = true;
            return;
        }
        pending.fetch_add(item(i));
        if (std::this_thread::get_id() == caller)
            report();
    });
    report();
    return !(progress && progress->isCancelled());
}

} // namespace Veltrin::DataStorage
