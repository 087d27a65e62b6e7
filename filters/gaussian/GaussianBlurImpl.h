#pragma once
// Channel-level steps of the plane Gaussian blur, generic over the channel
// type (see StripBlurPassImpl.h for what StripChannelOps must provide; here
// also: FloatChannel makeFloat(int width, int height) and
// copyRect(dst, src, KernelRect, int dstX, int dstY) converting samples).

#include "filters/gaussian/GaussianBandedBlur.h"
#include "filters/gaussian/StripBlurPassImpl.h"

namespace Veltrin::Filters {

namespace GaussianDetail {

// The area grown by `passes * radius` of each axis, clipped to the bounds.
inline KernelRect readRectFor(const KernelRect& area, const FastBlurParams& p, const KernelRect& bounds)
{
    const std::int64_t gx = std::int64_t(p.x.passes) * p.x.radius, gy = std::int64_t(p.y.passes) * p.y.radius;
    const auto clampI = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
    return KernelRect{clampI(area.left - gx), clampI(area.top - gy), clampI(area.right + gx),
                      clampI(area.bottom + gy)}
        .intersected(bounds);
}

inline KernelRect alignedTo64(const KernelRect& r, const KernelRect& bounds)
{
    using namespace StripDetail;
    return KernelRect{64 * floorDiv64(r.left), 64 * floorDiv64(r.top), 64 * ceilDiv64(r.right),
                      64 * ceilDiv64(r.bottom)}
        .intersected(bounds);
}

} // namespace GaussianDetail

// The two strip passes of one channel: src -> intermediate (y axis, source
// alpha premultiplies) -> dst (x axis, divided by the divisor alpha).
// Works for float channels; the typed halves go through the same template.
// Always the strip passes (see blurChannelHalves for the usual entry).
template <class Tin, class Tout, class SrcChannel, class InterChannel, class DivChannel, class DstChannel, class BufT>
void blurChannelStripHalves(const SrcChannel& src, DstChannel& dst, const SrcChannel* srcAlpha,
                            const DivChannel* divisor, InterChannel& intermediate, const FastBlurParams& params,
                            FastBlurBuffers<BufT>& buffers, const KernelRect& writeRect, const KernelRect& bounds,
                            DataStorage::BaseProgressData* progress, bool clamp)
{
    using namespace GaussianDetail;
    DataStorage::ProgressScope scope(progress);
    const KernelRect read = readRectFor(writeRect, params, bounds);
    const KernelRect aligned = alignedTo64(read, bounds);
    const int ox = aligned.left - bounds.left, oy = aligned.top - bounds.top;
    const KernelRect whole{0, 0, StripChannelOps<InterChannel>::width(intermediate),
                           StripChannelOps<InterChannel>::height(intermediate)};
    DataStorage::BaseProgressData::nextStage(progress, 0.5);
    if (progress && progress->isCancelled())
        return;
    blurStripsTransposedT<Tin, float, SrcChannel, InterChannel, InterChannel>(
        src, intermediate, srcAlpha, static_cast<const InterChannel*>(nullptr), params.y, buffers, read, whole,
        bounds, ox, oy, progress, false);
    DataStorage::BaseProgressData::nextStage(progress, 0.5);
    if (progress && progress->isCancelled())
        return;
    blurStripsTransposedT<float, Tout, InterChannel, DstChannel, DivChannel>(
        intermediate, dst, static_cast<const InterChannel*>(nullptr), divisor, params.x, buffers, whole, writeRect,
        whole, -oy, -ox, progress, clamp);
}

// The two halves of one channel: band by band where that form applies (the
// same results without an intermediate image), else the strip passes.
template <class Tin, class Tout, class SrcChannel, class InterChannel, class DivChannel, class DstChannel, class BufT>
void blurChannelHalves(const SrcChannel& src, DstChannel& dst, const SrcChannel* srcAlpha, const DivChannel* divisor,
                       InterChannel& intermediate, const FastBlurParams& params, FastBlurBuffers<BufT>& buffers,
                       const KernelRect& writeRect, const KernelRect& bounds, DataStorage::BaseProgressData* progress,
                       bool clamp)
{
    using namespace GaussianDetail;
    const KernelRect read = readRectFor(writeRect, params, bounds);
    if (blurChannelBanded<Tin, Tout>(src, dst, srcAlpha, divisor, params, read, alignedTo64(read, bounds), writeRect,
                                     bounds, progress, clamp))
        return;
    blurChannelStripHalves<Tin, Tout>(src, dst, srcAlpha, divisor, intermediate, params, buffers, writeRect, bounds,
                                      progress, clamp);
}

// Intermediate channel (the transpose of the aligned read rectangle).
template <class Ops>
auto makeIntermediate(const KernelRect& area, const FastBlurParams& params, const KernelRect& bounds)
{
    using namespace GaussianDetail;
    const KernelRect aligned = alignedTo64(readRectFor(area.intersected(bounds), params, bounds), bounds);
    return Ops::makeFloat(aligned.height(), aligned.width());
}

// Gaussian blur of one float channel without alpha (also the alpha pre-pass).
template <class FloatChannel>
void gaussianBlurChannelT(const FloatChannel& src, FloatChannel& dst, float sigmaX, float sigmaY,
                          const KernelRect& area, const KernelRect& bounds, DataStorage::BaseProgressData* progress,
                          bool clamp)
{
    using Ops = StripChannelOps<FloatChannel>;
    using namespace GaussianDetail;
    if (!(sigmaX > 0.0f) && !(sigmaY > 0.0f)) {
        if (&src != &dst)
            Ops::copyRect(dst, src, area, area.left, area.top);
        return;
    }
    const KernelRect write = area.intersected(bounds);
    if (bounds.empty() || write.empty())
        return;
    const FastBlurParams params(3, sigmaX, sigmaY);
    const KernelRect read = readRectFor(write, params, bounds);
    FloatChannel intermediate = makeIntermediate<Ops>(write, params, bounds);
    FastBlurBuffers<float> buffers(bounds.width(), bounds.height(), StripDetail::tileRectOf(read).left,
                                   StripDetail::tileRectOf(read).top, StripDetail::tileRectOf(read).right,
                                   StripDetail::tileRectOf(read).bottom);
    blurChannelHalves<float, float>(src, dst, static_cast<const FloatChannel*>(nullptr),
                                    static_cast<const FloatChannel*>(nullptr), intermediate, params, buffers, write,
                                    bounds, progress, clamp);
}

} // namespace Veltrin::Filters
