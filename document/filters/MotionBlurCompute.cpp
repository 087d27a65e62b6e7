/*
 * Blurs the channels of a plane along a line of given angle and length, one rectangle after
 * another. The region entry clamps its parameters, clips the region to the destination and picks
 * one of two paths. Colour with a varying alpha is premultiplied into a float plane, blurred into
 * a second one and divided back at the end; otherwise the channels go straight from source to
 * destination. Both paths share one scratch object across all rectangles.
 */
#include "document/filters/MotionBlurCompute.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "datastorage/ProgressData.h"
#include "document/filters/MotionBlurChannel.h"
#include "document/filters/MotionBlurKernel.h"
#include "document/filters/MotionChannelIO.h"
#include "document/filters/MotionComputeGuard.h"
#include "document/filters/MotionProgressAdapter.h"
#include "document/filters/Premultiply.h"

#include <bit>
#include <cmath>

namespace Veltrin::Document::Filters {

using namespace DataStorage;

namespace {

bool blurRect(const PixelPlane& src, PixelPlane& dst, const IRect& rect, ChannelSet channels, BaseProgressData* progress,
              float angle, float length, MotionChannelScratch& scratch)
{
    const KernelProgress kp = kernelProgressOf(progress);
    const KernelRect kr{rect.left, rect.top, rect.right, rect.bottom};
    // One total spans the channels of this rectangle: three bits set in channels at 100 steps each
    // give 300.
    kp.total(std::int64_t(std::popcount(channels)) * motionBlurRectSteps(kr, angle, length));
    for (ChannelId id = 1; id < kMaxChannelSlots; ++id) {
        if (!(channels & channelBit(id))) continue;
        const DataChannel* s = src.channel(id);
        // A channel missing on either side is skipped and does not fail the rectangle.
        if (!s || !dst.hasChannel(id)) continue;
        if (!motionBlurChannelRect(*s, *dst.writableChannel(id), rect, angle, length, kp, &scratch)) return false;
    }
    return !kp.isCancelled();
}

} // namespace

// Takes angle and length as given: clamping, level scaling and alpha weighting happen in
// MotionBlurCompute, not here.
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
        // Returning here also keeps the division for stageWeight away from an empty region.
        if (region.isEmpty()) return true;
        const MotionParams p = clampedMotionParams(params);
        const float angle = float(p.angle);
        const float length = motionLength(p.distance, level);
        const double stageWeight = 1.0 / double(region.size());
        MotionChannelScratch scratch;
        IRegion work = region.intersected(dst.rect());

        ChannelSet set = src.channelSet(0x7FFFFFFE);
        bool premultiplied = false;
        if ((set & channelBit(kChAlpha)) && (set & ~channelBit(kChAlpha))) {
            // An alpha that is the same everywhere weights all pixels alike and does not change
            // when blurred, so it is copied and dropped from the set, and the colours need no
            // premultiplying.
            if (src.channel(kChAlpha)->isUniform()) {
                if (dst.hasChannel(kChAlpha))
                    for (const IRect& r : work.rects()) copyChannelRect(*dst.writableChannel(kChAlpha), *src.channel(kChAlpha), r);
                set &= ~channelBit(kChAlpha);
            } else {
                premultiplied = true;
            }
        }

        if (!premultiplied) {
            const ChannelType type = src.channelTypeOf(0);
            for (const IRect& r : work.rects()) {
                if (type != kTypeU8 && type != kTypeU16 && type != kTypeFloat) return false;
                BaseProgressData::nextStage(progress, stageWeight);
                ProgressScope rectScope(progress);
                if (!blurRect(src, dst, r, set, progress, angle, length, scratch)) return false;
                if (isCancelled(progress)) return false;
            }
            return true;
        }

        // The premultiplied source must cover everything the rectangles read;
        // round(D) falls a pixel or two short of the interpolation at small
        // distances, where stale pool content would leak in.
        const int E = std::max(int(std::round(length)), motionBoxRadius(length) + 3);
        // With E = 13, a rectangle from 100 to 200 needs premultiplied source from 87 to 213, less
        // whatever lies outside the source.
        const IRegion reach = work.expanded(E, E).intersected(src.rect());
        PixelPlane& pmSrc = *pool.getPlane(QStringLiteral("cachePP_pmSrc"), kTypeFloat, src.size(), set, true);
        PixelPlane& pmDst = *pool.getPlane(QStringLiteral("cachePP_pmDst"), kTypeFloat, dst.size(), set, true);
        PremultiplyAlpha(src, pmSrc, reach, set, nullptr);
        for (const IRect& r : work.rects()) {
            BaseProgressData::nextStage(progress, stageWeight);
            ProgressScope rectScope(progress);
            if (!blurRect(pmSrc, pmDst, r, set, progress, angle, length, scratch)) return false;
            if (isCancelled(progress)) return false;
        }
        // Until here this path has written nothing to dst, so a cancel leaves it untouched; the
        // direct path may already have finished some rectangles.
        UnpremultiplyAlpha(pmDst, dst, work, set, nullptr);
        return true;
    });
}

} // namespace Veltrin::Document::Filters
