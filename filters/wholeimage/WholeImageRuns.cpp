#include "filters/wholeimage/WholeImageRuns.h"

#include "datastorage/Region.h"
#include "filters/common/ProductModes.h"
#include "filters/deblur/DeblurEvaluation.h"
#include "filters/lens/IrisApply.h"
#include "filters/lens/LensBlurPlane.h"
#include "filters/lens/TiltShiftApply.h"
#include "filters/motion/MotionBlurCompute.h"
#include "filters/radial/RadialBlurCompute.h"
#include "filters/wholeimage/CalcThread.h"
#include "nn/ManagerCore.h"
#include "nn/ModelFiles.h"

#include <cassert>
#include <QDebug>

#include <string>

namespace Veltrin {

using namespace DataStorage;
using namespace Filters;

namespace {

LensImageRect wholeImageRect(const PixelPlane& src)
{
    return LensImageRect{0.0, 0.0, double(src.width()), double(src.height())};
}

// The two lens modes differ only in their markup and the apply that reads it.
template <class Markup, class Apply>
void wholeImageLens(CalcThread& thread, int mode, const PixelPlane* source, PixelPlane* destination,
                    const LensBlurParams& params, const Markup& markup, Apply apply)
{
    thread.setUp(mode, source, destination, [&thread, destination, params, markup, apply](const PixelPlane& src) {
        LuminanceCache cache;
        const IRegion region(src.rect());
        return apply(cache, region, src, params, markup, *destination, 0, wholeImageRect(src), thread.pool(),
                     &thread.progress(), nullptr);
    });
}

} // namespace

void wholeImageDeblur(CalcThread& thread, const PixelPlane* source, PixelPlane* destination,
                      const LumidorParams& params)
{
    assert(isSanitized(params)); // sanitized where it entered
    // The network loads while the run starts; the other modes and the
    // classic path never read its file. Without a runtime (or model) the
    // neural path reports its own failure.
    std::string why;
    if (params.Use_AI && !NN::prefetch_model(NN::ModelId::Deblur, &why))
        qWarning("CT: model prefetch skipped: %s\n", why.c_str());
    thread.setUp(ModeNumber::Deblur, source, destination, [&thread, destination, params](const PixelPlane& src) {
        // The interactive filter's evaluation with an empty cache: both give
        // the same pixels for the same record.
        DeblurEvaluation evaluation;
        return evaluation.evaluateResult(src, *destination, params, &thread.progress());
    });
}

void wholeImageTiltShift(CalcThread& thread, const PixelPlane* source, PixelPlane* destination,
                         const LensBlurParams& params, const TiltShiftMarkup& markup)
{
    wholeImageLens(thread, ModeNumber::TiltShift, source, destination, params, markup, tiltShiftApply);
}

void wholeImageIris(CalcThread& thread, const PixelPlane* source, PixelPlane* destination,
                    const LensBlurParams& params, const IrisMarkup& markup)
{
    wholeImageLens(thread, ModeNumber::Iris, source, destination, params, markup, irisApply);
}

void wholeImageMotion(CalcThread& thread, const PixelPlane* source, PixelPlane* destination,
                      const MotionParams& params)
{
    thread.setUp(
        ModeNumber::Motion, source, destination, [&thread, source, destination, params](const PixelPlane& src) {
            // Only what the content can reach, as the interactive filter
            // blurs: the colours under clear pixels beyond it stay as they came.
            const IRect rect = src.rect();
            IRect job = rect;
            if (const DataChannel* alpha = src.channel(kChAlpha)) {
                const IRect content = alpha->contentBounds(rect);
                if (!content.isEmpty())
                    job = job.intersected(motionReachOfContent(content, params));
            }
            if (destination != source && job != rect) {
                IRegion kept(rect);
                kept.subtract(job);
                for (ChannelId id = 1; id < kMaxChannelSlots; ++id)
                    if (src.channel(id) && destination->hasChannel(id))
                        DataChannel::copyRegion(*destination->writableChannel(id), *src.channel(id), kept, {0, 0});
            }
            const IRegion region(job);
            ComputeError error;
            const bool ok =
                MotionBlurCompute(src, *destination, region, 0, params, thread.pool(), &thread.progress(), &error);
            error.rethrow();
            return ok;
        });
}

void wholeImageRadial(CalcThread& thread, const PixelPlane* source, PixelPlane* destination,
                      const RadialParams& params)
{
    thread.setUp(ModeNumber::Radial, source, destination, [&thread, destination, params](const PixelPlane& src) {
        const IRegion region(src.rect());
        ComputeError error;
        const bool ok = RadialBlurCompute(src, *destination, region, 0, params, ISize{src.width(), src.height()},
                                          IPoint{0, 0}, thread.pool(), &thread.progress(), &error);
        error.rethrow();
        return ok;
    });
}

} // namespace Veltrin
