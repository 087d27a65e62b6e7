#include "document/render/WorkJobContext.h"

#include "document/base/DocLog.h"

#include <QCoreApplication>
#include <QPointer>

#include <exception>

Q_DECLARE_METATYPE(const void*)

namespace Veltrin::Document {

namespace {

void registerSignalTypes()
{
    static const int once = [] { return qRegisterMetaType<const void*>("const void*"); }();
    (void)once;
}

} // namespace

namespace Detail {

void SignalRelay::Deliver()
{
    std::lock_guard<std::mutex> lock(thread_.handoff_);
    emit Relayed(thread_.relayTag_, thread_.relayData_);
}

} // namespace Detail

// ---- WorkThread ----

WorkThread::WorkThread(WorkJobContext* owner, bool active) : owner(owner) { this->active.exchange(active ? 1 : 0); }

WorkThread::~WorkThread() = default;

void WorkThread::run()
{
    if (stop.load()) {
        // Through the mutex even now: StopThread takes it after the thread
        // ended, which orders this thread's start before the object goes.
        std::lock_guard<std::mutex> lock(mutex);
        return;
    }
    for (;;) {
        working.exchange(0);
        std::unique_lock<std::mutex> lock(mutex);
        bool has = false;
        if (active.load() == 1) {
            try {
                has = owner->HasWork();
            } catch (const std::exception& e) {
                qCCritical(mtLoggingCategory(), "WorkThread: HasWork failed, the job ends: %s", e.what());
                return;
            } catch (...) {
                qCCritical(mtLoggingCategory(), "WorkThread: HasWork failed, the job ends");
                return;
            }
        }
        if (has) {
            working.exchange(1);
            pending.exchange(0);
            lock.unlock();
            if (active.load() == 1) {
                if (!owner->progress.simpleMode)
                    owner->progress.reset();
                try {
                    owner->DoWork();
                } catch (const std::exception& e) {
                    qCCritical(mtLoggingCategory(), "WorkThread: exception in DoWork: %s", e.what());
                } catch (...) {
                    qCCritical(mtLoggingCategory(), "WorkThread: unknown exception in DoWork");
                }
            }
        } else {
            if (stop.load() == 1) {
                // Released last: StopThread takes the mutex after the thread
                // ended, which orders everything done here before it.
                return;
            }
            idle.exchange(1);
            pending.exchange(0);
            wake.wait(lock); // a spurious wake only runs the checks again
            idle.exchange(0);
        }
        if (stop.load() == 1) {
            if (!lock.owns_lock())
                lock.lock();
            return;
        }
    }
}

// ---- WorkJobContext ----

WorkJobContext::WorkJobContext() : progress(false) { registerSignalTypes(); }

WorkJobContext::~WorkJobContext()
{
    // Also for a thread that already ended: StopThread's wait and mutex
    // order its last steps before the delete.
    if (thread_)
        StopThread();
    delete thread_;
    delete relay_;
}

template <class Pred>
void WorkJobContext::pollWhile(QEventLoop::ProcessEventsFlags flags, Pred pred)
{
    QPointer<WorkThread> guard(thread_);
    while (guard && thread_ && pred()) {
        QThread::msleep(10);
        QCoreApplication::processEvents(flags);
        // Nested inside the dispatch of another posted event (a queued slot
        // that cancels the job), the event loop may leave the job's pending
        // hand-over undelivered, and the job waits for it for ever: deliver
        // it directly.
        if (relay_ && relay_->thread() == QThread::currentThread())
            QCoreApplication::sendPostedEvents(relay_, QEvent::MetaCall);
    }
}

void WorkJobContext::StartThread(QObject* receiver, const char* slot, bool active, QThread::Priority priority)
{
    if (!thread_) {
        thread_ = new WorkThread(this, active);
        thread_->moveToThread(thread_);
        relay_ = new Detail::SignalRelay(*thread_);
        if (receiver)
            relay_->moveToThread(receiver->thread());
        QObject::connect(thread_, &WorkThread::SignalToGUI, relay_, &Detail::SignalRelay::Deliver,
                         Qt::BlockingQueuedConnection);
        if (receiver && slot)
            QObject::connect(relay_, SIGNAL(Relayed(int, const void*)), receiver, slot, Qt::DirectConnection);
    } else if ((thread_->active.load() == 1) != active) {
        // Under the mutex, so that a loop about to wait cannot miss the wake.
        std::lock_guard<std::mutex> lock(thread_->mutex);
        thread_->active.exchange(active ? 1 : 0);
        if (active)
            thread_->pending.exchange(1);
        thread_->wake.notify_all();
    }
    if (!thread_->isRunning()) {
        thread_->stop.exchange(0);
        thread_->start(priority);
    }
}

void WorkJobContext::StopThread()
{
    if (!thread_)
        return;
    {
        std::lock_guard<std::mutex> lock(thread_->mutex);
        thread_->stop.exchange(1);
        thread_->active.exchange(0);
        thread_->wake.notify_all();
    }
    if (thread_->isRunning())
        pollWhile(QEventLoop::ExcludeUserInputEvents, [this] { return thread_->isRunning(); });
    if (thread_) {
        thread_->wait();
        std::lock_guard<std::mutex> lock(thread_->mutex);
    }
}

bool WorkJobContext::IsBusy() const
{
    if (!thread_ || !thread_->isRunning())
        return false;
    if (!applying_.load())
        return thread_->pending.load() != 0 || thread_->idle.load() == 0;
    // Inside ApplyLocked the loop may be blocked on the mutex.
    return thread_->idle.load() == 0 && thread_->working.load() == 1;
}

bool WorkJobContext::IsActive() const { return thread_ && thread_->active.load() == 1; }

std::mutex* WorkJobContext::Mutex() const { return thread_ ? &thread_->mutex : nullptr; }

void WorkJobContext::WaitIdle(QEventLoop::ProcessEventsFlags flags)
{
    if (!thread_ || QThread::currentThread() == thread_ || !thread_->isRunning() || !IsBusy())
        return;
    pollWhile(flags, [this] { return thread_->isRunning() && IsBusy(); });
}

void WorkJobContext::RunLocked(void* data)
{
    if (!thread_ || applying_.load())
        return;
    std::lock_guard<std::mutex> lock(thread_->mutex);
    applying_.store(true);
    try {
        ApplyLocked(data);
    } catch (...) {
        applying_.store(false);
        throw;
    }
    applying_.store(false);
    thread_->pending.exchange(1);
    thread_->wake.notify_all();
}

void WorkJobContext::SetActive(bool on)
{
    if (!thread_ || (thread_->active.load() == 1) == on)
        return;
    {
        std::lock_guard<std::mutex> lock(thread_->mutex);
        thread_->active.exchange(on ? 1 : 0);
        if (on)
            thread_->pending.exchange(1);
        thread_->wake.notify_all();
    }
    if (!on)
        WaitIdle(QEventLoop::ExcludeUserInputEvents);
}

void WorkJobContext::EmitSignalToGUI(int code, const void* data)
{
    if (!thread_)
        return;
    {
        std::lock_guard<std::mutex> lock(thread_->handoff_);
        thread_->relayTag_ = code;
        thread_->relayData_ = data;
    }
    emit thread_->SignalToGUI(code, data);
    {
        std::lock_guard<std::mutex> lock(thread_->handoff_);
    }
}

} // namespace Veltrin::Document
