#pragma once
// The painting thread: a QThread with its own event loop that takes the
// queued brush events in batches and hands each to the effect it names.
// After each batch, and at the start and end of every stroke, it notifies
// the GUI thread through guiNotify and waits until the GUI has handled it
// (the connection is a blocking queued one).
#include "product/strokes/ToolEffect.h"

#include "datastorage/ProgressData.h"

#include <QList>
#include <QThread>

#include <atomic>
#include <climits>
#include <mutex>

namespace Veltrin {

class ToolProcess : public QThread {
    Q_OBJECT
public:
    ToolProcess();
    // Cancels and waits for a running thread.
    ~ToolProcess() override;

    // GUI thread: moves the object to its own thread (queued calls run
    // there) and starts it at low priority.
    void startPainting();
    // GUI thread: queues a copy of the event. Every queued event is painted
    // without waiting for a later one.
    void queueEvent(const ToolEvent& event);

    // QThread::wait, then takes over everything the finished thread did.
    bool waitFinished(unsigned long ms = ULONG_MAX);

    bool isCancelled() const { return progress_.isCancelled(); }
    // How many connections deliver guiNotify (the engine keeps exactly one).
    int notifyReceivers() const { return receivers(SIGNAL(guiNotify(int, const void*))); }
    int busyCount() const { return busy_.load(); }

signals:
    void wakeUp();
    void guiNotify(int code, const void* event = nullptr);

public slots:
    void toolEventLoop();
    void setCancel(bool value = true);

protected:
    void run() override;
    // Called on the painting thread each time the loop has found the queue
    // empty, just before it goes idle.
    virtual void loopDrained() {}

private:
    // Paints everything queued until the queue is empty.
    void paintQueued();
    // Wakes the loop unless it is busy (it looks at the queue again anyway).
    void wake();
    // Emits guiNotify and waits for the GUI thread to handle it.
    void notify(int code, const ToolEvent& event);

    DataStorage::ProgressData progress_;
    std::atomic<int> busy_{0};
    bool strokeActive_ = false;
    QList<ToolEvent> queue_;
    ToolEvent last_;
    std::mutex mutex_; // guards queue_
};

} // namespace Veltrin
