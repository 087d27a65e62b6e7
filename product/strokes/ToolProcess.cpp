#include "product/strokes/ToolProcess.h"

#include "datastorage/ThreadHandoff.h"

namespace Veltrin {

ToolProcess::ToolProcess()
{
    last_.strokeId = -1;
    // Kept for the object's life; the slot runs on the painting thread once
    // the object has moved there.
    connect(this, &ToolProcess::wakeUp, this, &ToolProcess::toolEventLoop, Qt::QueuedConnection);
}

ToolProcess::~ToolProcess()
{
    if (isRunning()) {
        setCancel(true);
        waitFinished();
    }
    qDebug("~cCacheThread() exec\n");
}

bool ToolProcess::waitFinished(unsigned long ms)
{
    const bool done = wait(ms);
    if (done)
        handoffAcquire(this);
    return done;
}

void ToolProcess::startPainting()
{
    moveToThread(this);
    start(QThread::LowPriority);
}

void ToolProcess::run()
{
    // Events queued before the thread ran woke no one: look once now.
    if (!isCancelled()) {
        bool pending = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending = !queue_.isEmpty();
        }
        if (pending)
            emit wakeUp();
        exec();
    }
    handoffRelease(this);
}

void ToolProcess::notify(int code, const ToolEvent& event)
{
    handoffRelease(event.effect);
    emit guiNotify(code, &event);
    handoffAcquire(event.effect);
}

void ToolProcess::queueEvent(const ToolEvent& event)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.append(event);
    }
    wake();
}

void ToolProcess::setCancel(bool value)
{
    progress_.cancel.store(value);
    wake();
}

void ToolProcess::wake()
{
    // Before the thread runs, the object still lives on the GUI thread:
    // nothing is posted then, run() looks at the queue itself.
    if (busy_.load() <= 0 && isRunning())
        emit wakeUp();
}

void ToolProcess::paintQueued()
{
    while (!isCancelled()) {
        QList<ToolEvent> batch;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (queue_.isEmpty())
                break;
            batch.reserve(queue_.size() + 1);
            batch.append(last_);
            batch.append(queue_);
            queue_.clear();
        }
        for (int i = 1; i < batch.size(); ++i) {
            const ToolEvent& e = batch[i];
            const ToolEvent& p = batch[i - 1];
            if (e.effect) {
                switch (e.kind) {
                case ToolEvent::Press:
                    strokeActive_ = true;
                    notify(kNotifyStrokeBegins, e);
                    e.effect->beginStroke(e, &progress_);
                    break;
                case ToolEvent::Move:
                    if (strokeActive_)
                        e.effect->continueStroke(p, e, &progress_);
                    break;
                case ToolEvent::Release:
                    if (!strokeActive_)
                        break;
                    if (p.position.x() != e.position.x() || p.position.y() != e.position.y())
                        e.effect->continueStroke(p, e, &progress_);
                    e.effect->flushStroke(e, &progress_);
                    notify(kNotifyStrokeEnded, e);
                    strokeActive_ = false;
                    break;
                default: break;
                }
            }
            if (isCancelled())
                break;
        }
        last_ = batch.last();
    }
    if (strokeActive_ && !isCancelled() && last_.effect) {
        last_.effect->flushStroke(last_, &progress_);
        notify(kNotifyBatchPainted, last_);
    }
}

void ToolProcess::toolEventLoop()
{
    if (busy_.load() > 0)
        return;
    busy_.fetch_add(1);
    for (;;) {
        paintQueued();
        loopDrained();
        busy_.fetch_sub(1);
        if (isCancelled()) {
            quit();
            return;
        }
        // An event queued while the loop was finishing saw it busy and woke
        // no one: look at the queue once more now that the loop is idle.
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (queue_.isEmpty())
                return;
        }
        busy_.fetch_add(1);
    }
}

} // namespace Veltrin
