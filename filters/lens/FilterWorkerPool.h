#pragma once
// Lens-blur worker threads: a polling thread base that computes one tile at a
// time, and a pool that hands queued tiles to idle workers.

#include "filters/lens/LensImage.h"

#include <QThread>

#include <atomic>
#include <deque>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace Veltrin::Filters {

// How often the pool and the workers look at the handover flags.
constexpr unsigned long kWorkerPollMs = 1;

class FilterWorkingThread : public QThread {
public:
    FilterWorkingThread() = default;
    ~FilterWorkingThread() override;
    // Waits for run() to end; what the thread wrote is then the caller's.
    void join();

    // Computes the tile in tileRect for every channel and writes it.
    virtual void Process() = 0;

    LensRect tileRect;
    LensProgress* progress = nullptr;
    std::atomic<unsigned char> stop{0};
    std::atomic<unsigned char> busy{0};
    // A failure inside Process ends the worker; the pool rethrows it on the
    // calling thread once every worker has ended.
    std::exception_ptr error;

protected:
    void run() override;
    bool stopRequested() const { return stop.load(std::memory_order_acquire) != 0; }
    // After row `row` of a tile (counted from its top): one progress step per
    // channel in work every 32 rows; false once the run is to stop.
    bool rowDone(int row, int channels = 1)
    {
        if (row % 32 == 0 && progress)
            for (int n = 0; n < channels; ++n)
                progress->step();
        return !stopRequested();
    }
};

// W derives from FilterWorkingThread and has
//   using Context = ...;  bool Prepare(const Context&);
template <class W>
class FilterWorkerPool {
public:
    using Context = typename W::Context;

    FilterWorkerPool() = default;
    FilterWorkerPool(const FilterWorkerPool&) = delete;
    FilterWorkerPool& operator=(const FilterWorkerPool&) = delete;
    ~FilterWorkerPool() { stopAll(); }

    // Creates up to count workers; a worker that cannot get its buffers ends
    // the creation. Returns the number started.
    int StartWorkers(const Context& context, int count)
    {
        context_ = &context;
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<W> w;
            try {
                w = std::make_unique<W>();
            } catch (const std::bad_alloc&) {
                break;
            }
            if (!w->Prepare(context))
                break;
            w->start(QThread::InheritPriority);
            workers_.push_back(std::move(w));
        }
        return int(workers_.size());
    }

    // Hands out the tiles and returns when every tile is written (true) or
    // the run was cancelled and every worker has ended (false). Without any
    // started worker the tiles run on the calling thread.
    bool RunTiles(std::deque<LensRect>& queue, LensProgress* progress)
    {
        if (workers_.empty())
            return runInline(queue, progress);
        for (auto& w : workers_)
            w->progress = progress;
        bool cancelled = false;
        while (!queue.empty() && !cancelled) {
            bool anyRunning = false;
            for (auto& w : workers_) {
                if (!w->isRunning())
                    continue;
                anyRunning = true;
                if (queue.empty())
                    break;
                if (w->busy.load(std::memory_order_acquire) == 0) {
                    w->tileRect = queue.front();
                    w->busy.exchange(1, std::memory_order_acq_rel);
                    queue.pop_front();
                }
            }
            if (!anyRunning)
                break; // every thread ended (failure): the rest runs below
            if (progress && progress->cancelled())
                cancelled = true;
            else if (!queue.empty())
                QThread::msleep(kWorkerPollMs);
        }
        while (!cancelled && anyBusy()) {
            if (progress && progress->cancelled())
                cancelled = true;
            else
                QThread::msleep(kWorkerPollMs);
        }
        stopAll();
        for (const auto& w : workers_)
            if (w->error)
                std::rethrow_exception(w->error);
        if (cancelled)
            return false;
        if (!queue.empty())
            return runInline(queue, progress);
        return !(progress && progress->cancelled());
    }

    int workerCount() const { return int(workers_.size()); }

private:
    bool anyBusy() const
    {
        for (const auto& w : workers_)
            if (w->busy.load(std::memory_order_acquire) == 1 && w->isRunning())
                return true;
        return false;
    }

    void stopAll()
    {
        for (auto& w : workers_)
            w->stop.exchange(1, std::memory_order_acq_rel);
        for (auto& w : workers_)
            w->join();
    }

    bool runInline(std::deque<LensRect>& queue, LensProgress* progress)
    {
        if (queue.empty())
            return !(progress && progress->cancelled());
        if (!context_)
            throw std::logic_error("lens blur: tiles queued without a worker context");
        W w;
        if (!w.Prepare(*context_))
            throw std::bad_alloc();
        w.progress = progress;
        while (!queue.empty()) {
            if (progress && progress->cancelled())
                return false;
            w.tileRect = queue.front();
            queue.pop_front();
            w.Process();
        }
        return !(progress && progress->cancelled());
    }

    const Context* context_ = nullptr;
    std::vector<std::unique_ptr<W>> workers_;
};

} // namespace Veltrin::Filters
