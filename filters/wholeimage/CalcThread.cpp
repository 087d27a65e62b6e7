#include "filters/wholeimage/CalcThread.h"

#include "datastorage/Region.h"
#include "filters/common/MemoryInsufficient.h"
#include "filters/deblur/DeblurEvaluation.h"
#include "filters/lens/IrisApply.h"
#include "filters/lens/LensBlurPlane.h"
#include "filters/lens/TiltShiftApply.h"
#include "filters/motion/MotionBlurCompute.h"
#include "filters/radial/RadialBlurCompute.h"
#include "nn/ManagerCore.h"
#include "nn/ModelFiles.h"
#include "platform/MemoryReserve.h"

#include <cassert>
#include <QDebug>

#include <cstring>
#include <exception>
#include <new>
#include <system_error>

namespace Veltrin {

using namespace DataStorage;
using namespace Filters;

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

void CalcThread::setupMode(int mode, const PixelPlane* source, PixelPlane* destination)
{
    setUp(mode, source, destination, {});
}

void CalcThread::setupDeblur(const PixelPlane* source, PixelPlane* destination, const LumidorParams& params)
{
    assert(isSanitized(params)); // sanitized where it entered
    m_deblur = params;
    // The network loads while the run starts; the other modes and the
    // classic path never read its file. Without a runtime (or model) the
    // neural path reports its own failure.
    std::string why;
    if (params.Use_AI && !NN::prefetch_model(NN::ModelId::Deblur, &why))
        qWarning("CT: model prefetch skipped: %s\n", why.c_str());
    setUp(ModeNumber::Deblur, source, destination, [this](const PixelPlane& src) {
        // The interactive filter's evaluation with an empty cache: both give
        // the same pixels for the same record.
        DeblurEvaluation evaluation;
        return evaluation.evaluateResult(src, *m_destination, m_deblur, &m_progress);
    });
}

void CalcThread::setupTiltShift(const PixelPlane* source, PixelPlane* destination, const LensBlurParams& params,
                                const TiltShiftMarkup& markup)
{
    setUp(ModeNumber::TiltShift, source, destination, [this, params, markup](const PixelPlane& src) {
        LuminanceCache cache;
        const IRegion region(src.rect());
        return tiltShiftApply(cache, region, src, params, markup, *m_destination, 0,
                              LensImageRect{0.0, 0.0, double(src.width()), double(src.height())}, m_pool,
                              &m_progress);
    });
}

void CalcThread::setupIris(const PixelPlane* source, PixelPlane* destination, const LensBlurParams& params,
                           const IrisMarkup& markup)
{
    setUp(ModeNumber::Iris, source, destination, [this, params, markup](const PixelPlane& src) {
        LuminanceCache cache;
        const IRegion region(src.rect());
        return irisApply(cache, region, src, params, markup, *m_destination, 0,
                         LensImageRect{0.0, 0.0, double(src.width()), double(src.height())}, m_pool, &m_progress);
    });
}

void CalcThread::setupMotion(const PixelPlane* source, PixelPlane* destination, const MotionParams& params)
{
    setUp(ModeNumber::Motion, source, destination, [this, params](const PixelPlane& src) {
        // Only what the content can reach, as the interactive filter blurs:
        // the colours under clear pixels beyond it stay as they came.
        const IRect rect = src.rect();
        IRect job = rect;
        if (const DataChannel* alpha = src.channel(kChAlpha)) {
            const IRect content = alpha->contentBounds(rect);
            if (!content.isEmpty())
                job = job.intersected(motionReachOfContent(content, params));
        }
        if (m_destination != m_source && job != rect) {
            IRegion kept(rect);
            kept.subtract(job);
            for (ChannelId id = 1; id < kMaxChannelSlots; ++id)
                if (src.channel(id) && m_destination->hasChannel(id))
                    DataChannel::copyRegion(*m_destination->writableChannel(id), *src.channel(id), kept, {0, 0});
        }
        const IRegion region(job);
        ComputeError error;
        const bool ok = MotionBlurCompute(src, *m_destination, region, 0, params, m_pool, &m_progress, &error);
        error.rethrow();
        return ok;
    });
}

void CalcThread::setupRadial(const PixelPlane* source, PixelPlane* destination, const RadialParams& params)
{
    setUp(ModeNumber::Radial, source, destination, [this, params](const PixelPlane& src) {
        const IRegion region(src.rect());
        ComputeError error;
        const bool ok = RadialBlurCompute(src, *m_destination, region, 0, params, ISize{src.width(), src.height()},
                                          IPoint{0, 0}, m_pool, &m_progress, &error);
        error.rethrow();
        return ok;
    });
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
        m_error = memoryInsufficientText();
        qCritical("CT: %s\n", qPrintable(m_error));
        m_ok = false;
    } catch (const std::system_error& e) {
        // A thread that cannot get its stack is memory running out as well.
        const bool memory =
            e.code() == std::errc::resource_unavailable_try_again || e.code() == std::errc::not_enough_memory;
        if (memory)
            Platform::releaseMemoryReserve();
        m_error = memory ? memoryInsufficientText() : QString::fromUtf8(e.what());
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
