#include "filters/wholeimage/CalcThread.h"

#include "filters/common/MemoryInsufficient.h"
#include "platform/MemoryReserve.h"

#include <QDebug>

#include <exception>
#include <new>
#include <system_error>

namespace Veltrin {

using namespace DataStorage;

CalcThread::CalcThread(QObject* parent) : QThread(parent) { m_progress.total = 100; }

CalcThread::~CalcThread() = default;

void CalcThread::setUp(int mode, const PixelPlane* source, PixelPlane* destination, Work work)
{
    m_mode = mode;
    m_source = source;
    m_destination = destination;
    m_work = std::move(work);
    m_ok = false;
}

void CalcThread::setCancel() { m_progress.requestCancel(true); }

void CalcThread::run()
{
    ProgressScope scope(&m_progress);
    qWarning("CTb; m:%d\n", m_mode);
    m_ok = false;
    m_error.clear();
    m_progress.clearFailure();
    // Nothing may leave the thread: an allocation failure or a missing
    // neural runtime is a failed run, and the caller writes nothing back.
    try {
        if (m_source && m_destination && m_work) {
            const PixelPlane source(*m_source); // shares the channels; safe when writing in place
            m_ok = m_work(source);
            if (!m_ok)
                m_error = m_progress.failureText();
        }
    } catch (const std::bad_alloc&) {
        Platform::releaseMemoryReserve(); // room for the message and the report
        m_error = Filters::memoryInsufficientText();
        qCritical("CT: %s\n", qPrintable(m_error));
        m_ok = false;
    } catch (const std::system_error& e) {
        // A thread that cannot get its stack is memory running out as well.
        const bool memory =
            e.code() == std::errc::resource_unavailable_try_again || e.code() == std::errc::not_enough_memory;
        if (memory)
            Platform::releaseMemoryReserve();
        m_error = memory ? Filters::memoryInsufficientText() : QString::fromUtf8(e.what());
        qCritical("CT: %s\n", qPrintable(m_error));
        m_ok = false;
    } catch (const std::exception& e) {
        qCritical("CT: %s\n", e.what());
        m_error = QString::fromUtf8(e.what());
        m_ok = false;
    } catch (...) {
        qCritical("CT: unknown exception\n");
        m_ok = false;
    }
    qWarning("CTe; ok:%d\n", m_ok ? 1 : 0);
}

} // namespace Veltrin
