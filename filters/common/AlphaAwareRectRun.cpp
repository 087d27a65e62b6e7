/*
 * Picks one of three routes for a blur and runs it rectangle by rectangle. Without a varying alpha
 * beside colours, the blur goes straight from src to dst; with one, either the one-pass callback
 * does that or the blur runs between two float planes from the pool. The routes share one runner,
 * so progress, cancellation and the channel set are handled alike.
 */
#include "filters/common/AlphaAwareRectRun.h"

#include "filters/common/ChannelIO.h"
#include "filters/common/ProgressAdapter.h"
#include "filters/common/Premultiply.h"

#include <bit>

namespace Veltrin::Filters {

using namespace DataStorage;

namespace {

// Every channel of the set, in src and (where dst has it) in dst, of one
// sample type the one-pass paths take.
bool sharesOneType(const PixelPlane& src, const PixelPlane& dst, ChannelSet set)
{
    const ChannelType type = src.channelTypeOf(kChAlpha);
    if (std::popcount(set) > 8)
        return false;
    if (type != kTypeU8 && type != kTypeU16 && type != kTypeFloat)
        return false;
    // Slot 0 is skipped, in step with the caller's mask, which keeps bit 0 out of the set.
    for (ChannelId id = 1; id < kMaxChannelSlots; ++id) {
        if (!(set & channelBit(id)))
            continue;
        if (src.channelTypeOf(id) != type)
            return false;
        if (dst.hasChannel(id) && dst.channelTypeOf(id) != type)
            return false;
    }
    return true;
}

} // namespace

bool blurRectsWithAlpha(const PixelPlane& src, PixelPlane& dst, const IRegion& work, double stageWeight,
                        PlanePool& pool, BaseProgressData* progress, const ReadReach& reach, const RectBlur& blur,
                        const RectBlur& onePass)
{
    ChannelSet set = src.channelSet(0x7FFFFFFE);
    bool premultiplied = false;
    // Alpha without colours has nothing to weight, so it is blurred like an ordinary channel.
    if ((set & channelBit(kChAlpha)) && (set & ~channelBit(kChAlpha))) {
        if (src.channel(kChAlpha)->isUniform()) {
            if (dst.hasChannel(kChAlpha))
                for (const IRect& r : work.rects())
                    copyChannelRect(*dst.writableChannel(kChAlpha), *src.channel(kChAlpha), r);
            // runRects captures the set by reference, so the blur is now handed the colours alone.
            set &= ~channelBit(kChAlpha);
        } else {
            premultiplied = true;
        }
    }

    auto runRects = [&](const PixelPlane& from, PixelPlane& to, const RectBlur& how = {}) {
        for (const IRect& r : work.rects()) {
            BaseProgressData::nextStage(progress, stageWeight);
            ProgressScope rectScope(progress);
            if (!(how ? how : blur)(from, to, r, set))
                return false;
            if (isCancelled(progress))
                return false;
        }
        return true;
    };

    if (!premultiplied) {
        const ChannelType type = src.channelTypeOf(0);
        // An empty region passes whatever the type: runRects then loops over nothing and returns
        // true.
        if (!work.isEmpty() && type != kTypeU8 && type != kTypeU16 && type != kTypeFloat)
            return false;
        return runRects(src, dst);
    }

    if (onePass && sharesOneType(src, dst, set))
        return runRects(src, dst, onePass);

    PixelPlane& pmSrc = *pool.getPlane(QStringLiteral("cachePP_pmSrc"), kTypeFloat, src.size(), set, true);
    PixelPlane& pmDst = *pool.getPlane(QStringLiteral("cachePP_pmDst"), kTypeFloat, dst.size(), set, true);
    // Premultiplying covers reach(work), not just work, because the blur also reads source pixels
    // outside its rectangles.
    PremultiplyAlpha(src, pmSrc, reach(work), set, nullptr);
    if (!runRects(pmSrc, pmDst))
        return false;
    // Reached only once every rectangle succeeded, so a cancel on this route leaves dst untouched;
    // the direct routes keep the rectangles already written.
    UnpremultiplyAlpha(pmDst, dst, work, set, nullptr);
    return true;
}

} // namespace Veltrin::Filters
