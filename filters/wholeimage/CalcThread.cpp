#include "filters/wholeimage/CalcThread.h"

#include "filters/common/MemoryInsufficient.h"
#include "platform/MemoryReserve.h"

#include <QDebug>

#include <exception>
#include <new>
#include <system_error>

namespace Veltrin {

using namespace DataStorage;

CalcThread::CalcThread(QObject* parent) : QThread(parent) { progress_.total = 100; }

CalcThread::~CalcThread() = default;

void CalcThread::setUp(int mode, const PixelPlane* source, PixelPlane* destination, Work work)
{
    mode_ = mode;
    source_ = source;
    destination_ = destination;
    work_ = std::move(work);
    ok_ = false;
}

void CalcThread::setCancel() { progress_.requestCancel(true); }

void CalcThread::run()
{
    ProgressScope scope(&progress_);
    qWarning("CTb; m:%d\n", mode_);
    ok_ = false;
    error_.clear();
    progress_.clearFailure();
    // Nothing may leave the thread: an allocation failure or a missing
    // neural runtime is a failed run, and the caller writes nothing back.
    try {
        if (source_ && destination_ && work_) {
            const PixelPlane source(*source_); // shares the channels; safe when writing in place
            ok_ = work_(source);
            if (!ok_)
                error_ = progress_.failureText();
        }
    } catch (const std::bad_alloc&) {
        Platform::releaseMemoryReserve(); // room for the message and the report
        error_ = Filters::memoryInsufficientText();
        qCritical("CT: %s\n", qPrintable(error_));
        ok_ = false;
    } catch (const std::system_error& e) {
        // A thread that cannot get its stack is memory running out as well.
        const bool memory =
            e.code() == std::errc::resource_unavailable_try_again || e.code() == std::errc::not_enough_memory;
        if (memory)
            Platform::releaseMemoryReserve();
        error_ = memory ? Filters::memoryInsufficientText() : QString::fromUtf8(e.what());
        qCritical("CT: %s\n", qPrintable(error_));
        ok_ = false;
    } catch (const std::exception& e) {
        qCritical("CT: %s\n", e.what());
        error_ = QString::fromUtf8(e.what());
        ok_ = false;
    } catch (...) {
        qCritical("CT: unknown exception\n");
        ok_ = false;
    }
    qWarning("CTe; ok:%d\n", ok_ ? 1 : 0);
}

} // namespace Veltrin
