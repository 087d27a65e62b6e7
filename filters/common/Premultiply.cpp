/*
 * Multiplies or divides a plane's colour channels by its alpha, into another plane or in place.
 * Both public functions run applyAlpha and differ only in its inverse flag. Alpha is copied across
 * first, then the requested channels follow in id order, each rectangle going to
 * premultiplyChannelRect. A cancel between channels leaves the earlier ones already converted.
 */
#include "filters/common/Premultiply.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "filters/common/ChannelIO.h"
#include "filters/common/PremultiplyChannels.h"

#include <bit>

namespace Veltrin::Filters {

using namespace DataStorage;

namespace {

void applyAlpha(const PixelPlane& src, PixelPlane& dst, const IRegion& region, std::uint32_t channels,
                BaseProgressData* progress, bool inverse)
{
    const DataChannel* srcAlpha = src.channel(kChAlpha);
    if (srcAlpha && dst.hasChannel(kChAlpha) && &src != &dst)
        for (const IRect& r : region.rects())
            copyChannelRect(*dst.writableChannel(kChAlpha), *srcAlpha, r);
    if (progress && progress->isCancelled())
        return;
    ProgressScope scope(progress);
    const int n = std::popcount(channels);
    // Each set bit gets an equal share, 1/3 for three channels; an empty mask would otherwise
    // divide by zero.
    const double weight = n > 0 ? 1.0 / n : 1.0;
    for (ChannelId id = 1; id < kMaxChannelSlots; ++id) {
        if (id == kChAlpha || !(channels & channelBit(id)))
            continue;
        // Stepped before the presence test below, so a channel missing from either plane still
        // uses up its share.
        BaseProgressData::nextStage(progress, weight);
        if (progress && progress->isCancelled())
            return;
        const DataChannel* colour = src.channel(id);
        if (!colour || !dst.hasChannel(id))
            continue;
        DataChannel& out = *dst.writableChannel(id);
        for (const IRect& r : region.rects()) {
            // Without alpha, a channel that is its own destination needs no work.
            if (srcAlpha)
                premultiplyChannelRect(*colour, *srcAlpha, out, r, inverse);
            else if (colour != &out) {
                // Without alpha every pixel counts as opaque.
                const IRect ir = r.intersected(src.rect());
                copyChannelRect(out, *colour, ir);
            }
        }
    }
}

} // namespace

void PremultiplyAlpha(const PixelPlane& src, PixelPlane& dst, const IRegion& region, std::uint32_t channels,
                      BaseProgressData* progress)
{
    applyAlpha(src, dst, region, channels, progress, false);
}

void UnpremultiplyAlpha(const PixelPlane& src, PixelPlane& dst, const IRegion& region, std::uint32_t channels,
                        BaseProgressData* progress)
{
    applyAlpha(src, dst, region, channels, progress, true);
}

} // namespace Veltrin::Filters
