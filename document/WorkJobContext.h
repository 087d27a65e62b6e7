#pragma once
// Background jobs. A job implements WorkJobContext and owns one WorkThread
// that runs a single loop for the job's whole life: the GUI thread hands data
// to the job under the thread's mutex (RunLocked -> ApplyLocked), the loop asks
// HasWork under the mutex and runs DoWork outside it. The job reports to the
// GUI thread through SignalToGUI, a blocking queued call: the worker waits
// until the receiver's slot has returned.
#include "datastorage/ProgressData.h"

#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Veltrin::Document {

class WorkJobContext;

namespace Detail {

// Carries SignalToGUI into the receiver's thread and calls the receiver's
// slot there while holding the thread's hand-off lock; the worker takes the
// same lock before and after the signal, so everything it wrote before is
// ordered before the slot, and the slot before what it does after (visibly so
// to thread checkers, which cannot see through Qt's own queues).
class SignalRelay : public QObject {
    Q_OBJECT
public:
    explicit SignalRelay(std::mutex& handoff) : handoff_(handoff) {}

public slots:
    void Deliver(int tag, const void* userData);

signals:
    void Relayed(int tag, const void* userData);

private:
    std::mutex& handoff_;
};

} // namespace Detail

class WorkThread : public QThread {
    Q_OBJECT
public:
    WorkThread(WorkJobContext* owner, bool active);
    // Does not stop the thread: the owning job does that first.
    ~WorkThread() override;

    WorkJobContext* const owner;
    // Written with sequentially consistent exchanges, read with atomic loads
    // from any thread.
    std::atomic<uint8_t> stop{0};
    std::atomic<uint8_t> idle{0};
    std::atomic<uint8_t> pending{0};
    std::atomic<uint8_t> active{0};
    std::atomic<uint8_t> working{0};
    // Guards ApplyLocked, HasWork and the wait.
    std::mutex mutex;
    std::condition_variable wake;

signals:
    void SignalToGUI(int tag, const void* userData);

protected:
    void run() override;

private:
    friend class WorkJobContext;
    std::mutex handoff_;
};

class WorkJobContext {
public:
    WorkJobContext();
    // Stops a running thread, then deletes it.
    virtual ~WorkJobContext();
    WorkJobContext(const WorkJobContext&) = delete;
    WorkJobContext& operator=(const WorkJobContext&) = delete;

    // Activates or deactivates the job; deactivating waits until a running
    // DoWork has returned. Nothing without a thread.
    virtual void SetActive(bool on);

    // Creates the thread on the first call (its SignalToGUI connected,
    // blocking queued, to the receiver's slot, an old-style SLOT() string),
    // else only changes the active flag; starts the thread when it does not
    // run.
    void StartThread(QObject* receiver, const char* slot, bool active, QThread::Priority priority);
    // Ends the loop and waits for the thread, processing events (no user
    // input) so that a pending SignalToGUI can be delivered.
    void StopThread();
    // Waits until the loop has nothing to do; at once on the job's own thread.
    void WaitIdle(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    bool IsBusy() const;
    bool IsActive() const;
    // The thread's mutex; null without a thread.
    std::mutex* Mutex() const;
    // Hands data to the job under the mutex and wakes the loop; ignored
    // without a thread or from inside ApplyLocked.
    void RunLocked(void* data);
    // From DoWork: SignalToGUI with (code, data); returns after the receiver.
    void EmitSignalToGUI(int code, const void* data);

    WorkThread* Thread() const { return thread_; }

    DataStorage::ProgressData progress;

protected:
    // Under the mutex, on the GUI thread.
    virtual void ApplyLocked(void* data) = 0;
    // Under the mutex, on the work thread.
    virtual bool HasWork() = 0;
    // Without the mutex, on the work thread. An exception that escapes it is
    // logged and the loop goes on.
    virtual void DoWork() = 0;

private:
    friend class WorkThread;
    // Polls in 10 ms steps, processing events with the flags, while pred holds.
    template <class Pred>
    void pollWhile(QEventLoop::ProcessEventsFlags flags, Pred pred);

    WorkThread* thread_ = nullptr;
    Detail::SignalRelay* relay_ = nullptr;
    std::atomic<bool> applying_{false};
};

} // namespace Veltrin::Document
