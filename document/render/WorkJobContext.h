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
class WorkThread;

namespace Detail {

// Carries SignalToGUI into the receiver's thread and calls the receiver's
// slot there while holding the thread's hand-off lock. The worker stores the
// signal's tag and data under that lock before it emits and takes the lock
// again afterwards, so everything it wrote before is ordered before the
// slot, and the slot before what it does after. The relay reads the values
// it stored rather than the signal's arguments: a blocking queued call hands
// the receiver pointers into the worker's stack, written after the lock was
// released and ordered only by Qt's own semaphore, which thread checkers
// cannot see.
class SignalRelay : public QObject {
    Q_OBJECT
public:
    explicit SignalRelay(WorkThread& thread) : thread_(thread) {}

public slots:
    void Deliver();

signals:
    void Relayed(int tag, const void* userData);

private:
    WorkThread& thread_;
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
    friend class Detail::SignalRelay;
    std::mutex handoff_;
    // The signal being delivered, under handoff_.
    int relayTag_ = 0;
    const void* relayData_ = nullptr;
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
