/*
 * Computes the deblurred image in up to three stages, neural, classic and blend, and keeps the
 * planes and parameters of earlier runs so that unchanged stages can be skipped. evaluateResult
 * goes through the stages in that order, because a stage that ran changes the input of the ones
 * after it. An entry is written only once its stage has finished without a cancel.
 * evaluatePreviewBox takes the same parameters but works on its own planes and leaves the cache
 * alone.
 */
#include "filters/deblur/DeblurEvaluation.h"

#include "datastorage/ProgressData.h"
#include "filters/deblur/DarkLightBlend.h"
#include "filters/deblur/DeblurClassic.h"
#include "filters/neural/DeblurGAN.h"

#include <cassert>

namespace Veltrin::Filters {

using DataStorage::BaseProgressData;
using DataStorage::PixelPlane;
using DataStorage::ProgressScope;

namespace {

// Colour and alpha: what the cache's format check compares.
constexpr DataStorage::ChannelSet kCompared = 0x7FFFFFFE;
// The channels a preview box keeps (ids 1 to 17).
constexpr DataStorage::ChannelSet kPreviewChannels = 0x3FFFE;

// Everything but Darken and Lighten, which the blend stage keeps apart.
void takeStageFields(LumidorParams& to, const LumidorParams& from)
{
    // resultParams_ describes what the result plane shows, so the blend amounts may change only
    // when a blend has completed.
    const int darken = to.Darken, lighten = to.Lighten;
    to = from;
    to.Darken = darken;
    to.Lighten = lighten;
}

// Without a progress object a run can't be cancelled.
bool cancelled(const BaseProgressData* progress) { return progress && progress->isCancelled(); }

// The slider value is scaled by a ninth: Blur_AI 18 gives a sigma of 2.
float neuralSigma(const LumidorParams& p) { return float(double(p.Blur_AI) / 9.0); }

} // namespace

void DeblurEvaluation::reset()
{
    // Swapping with a temporary hands the old pixels to an object that dies at the end of the
    // statement, so the memory doesn't linger until the next run.
    PixelPlane().swap(classic_);
    PixelPlane().swap(neural_);
    neuralEntry_.reset();
    classicEntry_.reset();
    blendEntry_.reset();
    resultParams_ = LumidorParams::zeroed();
}

void DeblurEvaluation::stage(Stage s, double weight, BaseProgressData* progress) const
{
    BaseProgressData::nextStage(progress, weight);
    if (log_)
        log_(s, weight);
}

bool DeblurEvaluation::runNeural(const IRect& rect, const PixelPlane& source, PixelPlane& out,
                                 const LumidorParams& params, BaseProgressData* progress) const
{
    if (network_)
        return DeblurGAN_run(rect, source, out, params.Levels_deblur, progress, neuralSigma(params), network_);
    return DeblurGAN_run(rect, source, out, params.Levels_deblur, progress, neuralSigma(params));
}

bool DeblurEvaluation::evaluateResult(const PixelPlane& source, PixelPlane& result, const LumidorParams& params,
                                      BaseProgressData* progress)
{
    assert(isSanitized(params));
    const LumidorParams& p = params;
    ProgressScope scope(progress);
    const IRect rect = source.rect();

    // Only the size and the compared channels are checked here. Different pixels in a source of
    // the same shape go unnoticed, so the caller has to call reset() for a new source.
    if (classic_.size() != source.size() || classic_.pixelFormat(kCompared) != source.pixelFormat(kCompared)) {
        PixelPlane fresh(source.pixelFormat(kCompared), source.size(), source.profile());
        classic_.swap(fresh);
        neuralEntry_.reset();
        classicEntry_.reset();
        blendEntry_.reset();
        resultParams_ = LumidorParams::zeroed();
    }

    bool neuralRan = false;
    // An empty entry compares unequal to any pair, so a first run or one after reset() always gets
    // in here.
    if (p.Use_AI && neuralEntry_ != std::pair{p.Blur_AI, p.Levels_deblur}) {
        // The weights of a full run add up to 1: 0.5 + 0.4 + 0.1 with both paths, 1.0 for neural
        // alone, 0.8 + 0.2 for classic alone.
        stage(Stage::Neural, p.Use_TA ? 0.5 : 1.0, progress);
        if (!runNeural(rect, source, neural_, p, progress) || cancelled(progress))
            return false;
        neuralEntry_ = std::pair{p.Blur_AI, p.Levels_deblur};
        neuralRan = true;
    }

    if (p.Use_AI && !p.Use_TA) {
        // The classic plane holds the neural result now, no classic one.
        classicEntry_ = p;
        // No blend happens on this path: result takes the neural pixels as they are, and
        // resultParams_ keeps its earlier Darken and Lighten.
        classic_.convertFrom(neural_, rect, {rect.left, rect.top});
        result.convertFrom(neural_, rect, {rect.left, rect.top});
        takeStageFields(resultParams_, p);
        return true;
    }

    // The classic core and the blend must read the same input, since the blend weighs the classic
    // plane against it.
    const PixelPlane& input = p.Use_AI ? neural_ : source;
    bool classicRan = false;
    // A fresh neural plane forces the classic core to run even if its recorded parameters still
    // match.
    if (!classicEntry_ || !(*classicEntry_ == p) || (p.Use_AI && neuralRan)) {
        stage(Stage::Classic, p.Use_AI ? 0.4 : 0.8, progress);
        if (!deblurClassicPart(rect, input, p, classic_, progress, nullptr) || cancelled(progress))
            return false;
        classicEntry_ = p;
        classicRan = true;
    }
    takeStageFields(resultParams_, p);

    const bool neuralChanged = p.Use_AI && neuralRan;
    // After invalidateBlend() the entry is empty, so the blend runs again on the cached planes
    // without repeating the stages before it.
    if (blendEntry_ != std::pair{p.Darken, p.Lighten} || classicRan || neuralChanged) {
        stage(Stage::Blend, p.Use_AI ? 0.1 : 0.2, progress);
        const int amounts[2] = {p.Darken, p.Lighten};
        if (!blendDarkLight(rect, input, amounts, classic_, result, progress) || cancelled(progress))
            return false;
        blendEntry_ = std::pair{p.Darken, p.Lighten};
        resultParams_.Darken = p.Darken;
        resultParams_.Lighten = p.Lighten;
    }
    return true;
}

bool DeblurEvaluation::evaluatePreviewBox(const PixelPlane& base, const IRect& rect, PixelPlane& out,
                                          const LumidorParams& params, BaseProgressData* progress) const
{
    assert(isSanitized(params));
    const LumidorParams& p = params;
    PixelPlane box(base.pixelFormat(kPreviewChannels), ISize{rect.width(), rect.height()}, base.profile());
    box.copyFrom(base, box.channelSet(), rect, {0, 0});
    out.swap(box);
    // From here on the coordinates are those of the box, starting at 0,0; rect applies only to
    // base.
    const IRect r0 = out.rect();

    if (p.Use_AI) {
        PixelPlane restored(out.pixelFormat(), out.size());
        if (!runNeural(r0, out, restored, p, progress))
            return false;
        if (p.Use_TA) {
            if (!deblurClassic(r0, restored, out, p, progress))
                return false;
        } else {
            out.convertFrom(restored, r0, {0, 0});
        }
        return !cancelled(progress);
    }
    // out serves as source and destination at once, which deblurClassic allows.
    return deblurClassic(r0, out, out, p, progress) && !cancelled(progress);
}

} // namespace Veltrin::Filters
