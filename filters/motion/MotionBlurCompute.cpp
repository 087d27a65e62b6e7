/*
 * Runs the motion blur over a region and reports progress, cancellation and errors.
 * MotionBlurCompute turns the parameters into an angle and a length, then hands blurRectsWithAlpha
 * two ways to do a rectangle: each channel by itself, or the colours weighted by alpha in one
 * pass. Both end in the channel functions and share one set of scratch buffers.
 */
#include "filters/motion/MotionBlurCompute.h"

#include "filters/common/AlphaAwareRectRun.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "datastorage/ProgressData.h"
#include "filters/common/ChannelIO.h"
#include "filters/common/ComputeGuard.h"
#include "filters/common/ProgressAdapter.h"
#include "filters/common/Premultiply.h"
#include "filters/motion/MotionBlurChannel.h"
#include "filters/motion/MotionBlurKernel.h"

#include <cassert>
#include <bit>
#include <cmath>

namespace Veltrin::Filters {

using namespace DataStorage;

namespace {

bool blurRect(const PixelPlane& src, PixelPlane& dst, const IRect& rect, ChannelSet channels,
              BaseProgressData* progress, float angle, float length, MotionChannelScratch& scratch)
{
    const KernelProgress kp = kernelProgressOf(progress);
    const KernelRect kr{rect.left, rect.top, rect.right, rect.bottom};
    // Steps count rotated rows plus output rows. A 100 x 50 rectangle at angle 0 and length 20
    // takes 52 + 50 = 102 steps, so three channels take 306.
    kp.total(std::int64_t(std::popcount(channels)) * motionBlurRectSteps(kr, angle, length));
    for (ChannelId id = 1; id < kMaxChannelSlots; ++id) {
        if (!(channels & channelBit(id)))
            continue;
        const DataChannel* s = src.channel(id);
        if (!s || !dst.hasChannel(id))
            continue;
        if (!motionBlurChannelRect(*s, *dst.writableChannel(id), rect, angle, length, kp, &scratch))
            return false;
    }
    // A cancel first noticed here still returns false, although the channels have already been
    // written.
    return !kp.isCancelled();
}

// The colours of the set that dst holds, premultiplied by src's alpha, and
// the alpha, in one pass.
bool blurRectPremultiplied(const PixelPlane& src, PixelPlane& dst, const IRect& rect, ChannelSet channels,
                           BaseProgressData* progress, float angle, float length, MotionChannelScratch& scratch)
{
    const DataChannel* from[8];
    DataChannel* to[8];
    int n = 0;
    // Stopping at 7 colours leaves the last of the 8 slots for the alpha.
    for (ChannelId id = 1; id < kMaxChannelSlots && n < 7; ++id) {
        if (id == kChAlpha || !(channels & channelBit(id)) || !src.hasChannel(id) || !dst.hasChannel(id))
            continue;
        from[n] = src.channel(id);
        to[n++] = dst.writableChannel(id);
    }
    // Without colours there is nothing to weight, so an alpha in the set is blurred like any plain
    // channel.
    if (n == 0)
        return blurRect(src, dst, rect, channels, progress, angle, length, scratch);
    // The alpha must come last: the kernel divides the blurred colours by its last value.
    // Averaging colour 200 at alpha 255 with colour 50 at alpha 0 thus gives 200, not 125.
    from[n] = src.channel(kChAlpha);
    to[n++] = dst.hasChannel(kChAlpha) ? dst.writableChannel(kChAlpha) : nullptr;
    const KernelProgress kp = kernelProgressOf(progress);
    // All channels go through one pass, so the total is not multiplied by their number.
    kp.total(motionBlurRectSteps({rect.left, rect.top, rect.right, rect.bottom}, angle, length));
    if (!motionBlurPremultipliedRect(from, to, n, rect, angle, length, kp, &scratch))
        return false;
    return !kp.isCancelled();
}

} // namespace

// Uses the full distance, with no level scaling, and does not clip: content from 0 to 50 with
// distance 10 gives -10 to 60 on both axes.
IRect motionReachOfContent(const IRect& content, const MotionParams& params)
{
    assert(isSanitized(params));
    const int d = params.distance;
    return {content.left - d, content.top - d, content.right + d, content.bottom + d};
}

// Has no guard around it, so an exception, such as the one for an unsupported sample type, reaches
// the caller.
bool MotionBlurRect(const PixelPlane& src, PixelPlane& dst, const IRect& rect, ChannelSet channels,
                    BaseProgressData* progress, float angle, float length)
{
    MotionChannelScratch scratch;
    return blurRect(src, dst, rect, channels, progress, angle, length, scratch);
}

bool MotionBlurCompute(const PixelPlane& src, PixelPlane& dst, const IRegion& region, int level,
                       const MotionParams& params, PlanePool& pool, BaseProgressData* progress, ComputeError* error)
{
    return guardedCompute(error, [&]() -> bool {
        ProgressScope scope(progress);
        if (region.isEmpty())
            return true;
        // Bringing the parameters into range is the caller's task; here it is only asserted.
        assert(isSanitized(params));
        const MotionParams& p = params;
        const float angle = float(p.angle);
        const float length = motionLength(p.distance, level);
        // The return for an empty region above must come first, since this divides by the region's
        // size.
        const double stageWeight = 1.0 / double(region.size());
        // Both callbacks below use this scratch, which saves allocating for each rectangle but
        // means they must not run at the same time.
        MotionChannelScratch scratch;
        IRegion work = region.intersected(dst.rect());

        // The premultiplied source must cover everything the rectangles read;
        // round(D) falls a pixel or two short of the interpolation at small
        // distances, where stale pool content would leak in.
        const int E = std::max(int(std::round(length)), motionBoxRadius(length) + 3);
        // At length 20 the margin is max(20, 10 + 3) = 20; at length 2 it is max(2, 1 + 3) = 4,
        // where the rounded length alone would be too small.
        return blurRectsWithAlpha(
            src, dst, work, stageWeight, pool, progress,
            [&](const IRegion& w) { return w.expanded(E, E).intersected(src.rect()); },
            [&](const PixelPlane& from, PixelPlane& to, const IRect& r, ChannelSet set) {
                return blurRect(from, to, r, set, progress, angle, length, scratch);
            },
            [&](const PixelPlane& from, PixelPlane& to, const IRect& r, ChannelSet set) {
                return blurRectPremultiplied(from, to, r, set, progress, angle, length, scratch);
            });
    });
}

} // namespace Veltrin::Filters
