#include "datastorage/PlaneHalvingBands.h"

#include "datastorage/LevelReduction.h"
#include "datastorage/ParallelItems.h"
#include "datastorage/ParallelRanges.h"
#include "datastorage/PlaneReduction.h"
#include "datastorage/ProgressData.h"

#include <algorithm>
#include <vector>

namespace Veltrin::DataStorage::Detail {

namespace {

// Below this many source samples (all channels) thread start-up costs more
// than the halving itself.
constexpr long long kBandedSamples = 1LL << 19;

// Destination tile row first + k and the source rows that feed it.
struct Bands {
    Bands(const IRect& d, const IRect& s) : dst(d), src(s), first(d.top >> 6), count(((d.bottom + 63) >> 6) - first) {}
    IRect dstBand(int k) const
    {
        const int t = (first + k) * 64;
        return {dst.left, std::max(dst.top, t), dst.right, std::min(dst.bottom, t + 64)};
    }
    IRect srcBand(int k) const
    {
        const int t = (first + k) * 128;
        return {src.left, std::max(src.top, t), src.right, std::min(src.bottom, t + 128)};
    }
    // Source tiles of band k (a single-thread halving's progress step count).
    int steps(int k) const
    {
        const IRect s = srcBand(k);
        return ProgressScope::tileCount(s.left, s.top, s.right, s.bottom);
    }
    int totalSteps(int perTile) const
    {
        long long n = 0;
        for (int k = 0; k < count; ++k)
            n += (long long)steps(k) * perTile;
        return int(std::min<long long>(n, 0x7fffffff));
    }

    IRect dst, src;
    int first, count;
};

} // namespace

ChannelPairs::ChannelPairs(PixelPlane& dst, const PixelPlane& src, ChannelSet F)
{
    for (int id = 1; id < kMaxChannelSlots; ++id)
        if (F & channelBit(id)) {
            to.push_back(dst.writableChannel(id));
            from.push_back(src.channel(id));
        }
}

bool halvingInBandsPays(const PixelPlane& dst, const IRect& dstRect, const PixelPlane& src, const IRect& srcRect,
                        ChannelSet F)
{
    if (&dst == &src || kernelThreadCount() < 2)
        return false;
    const int n = __builtin_popcount(F);
    if ((long long)srcRect.width() * srcRect.height() * n < kBandedSamples)
        return false;
    for (int id = 1; id < kMaxChannelSlots; ++id)
        if ((F & channelBit(id)) && !halvingAccepts(*dst.channel(id), *src.channel(id), dstRect, srcRect))
            return false;
    return true;
}

bool halvePlaneInBands(PixelPlane& dst, const IRect& dstRect, const PixelPlane& src, const IRect& srcRect,
                       ChannelSet F, BaseProgressData* progress)
{
    const ChannelPairs pairs(dst, src, F);
    const int n = int(pairs.to.size());
    const Bands bands(dstRect, srcRect);
    // The bands are short, the whole halving may not be: it decides.
    const HalvingStores stores = halvingStoresFor(srcRect, pairs.from);
    ProgressScope scope(progress);
    if (progress)
        progress->setTotal(bands.totalSteps(n));
    // Items: bands with all their channels, read side by side.
    return parallelItems(bands.count, progress, [&](int k) {
        downsampleChannels2x(pairs.to, pairs.from, bands.dstBand(k), bands.srcBand(k), nullptr, stores);
        return bands.steps(k) * n;
    });
}

bool halveWeightedInBands(PixelPlane& dst, const IRect& dstRect, const PixelPlane& src, const IRect& srcRect,
                          ChannelSet F, BaseProgressData* progress)
{
    const ChannelPairs pairs(dst, src, F);
    const int n = int(pairs.to.size());
    const DataChannel& srcAlpha = *src.channel(kChAlpha);
    DataChannel& dstAlpha = *dst.writableChannel(kChAlpha);
    // Alpha and the premultiplied channel in float; each band writes only its
    // own tile rows of them, so one set serves every band and channel.
    DataChannel CA(src.size(), kTypeFloat), CS(src.size(), kTypeFloat);
    DataChannel DA(dst.size(), kTypeFloat), DS(dst.size(), kTypeFloat);
    const Bands bands(dstRect, srcRect);
    ProgressScope scope(progress);
    if (progress)
        progress->setTotal(bands.totalSteps(1 + 3 * n));
    return parallelItems(bands.count, progress, [&](int k) {
        const IRect S = bands.srcBand(k), D = bands.dstBand(k);
        DataChannel::copyRect(CA, srcAlpha, S, IPoint{S.left, S.top});
        downsampleChannel2x(DA, CA, D, S);
        DataChannel::copyRect(dstAlpha, DA, D, IPoint{D.left, D.top});
        for (int c = 0; c < n; ++c) {
            const DataChannel& from = *pairs.from[std::size_t(c)];
            DataChannel& to = *pairs.to[std::size_t(c)];
            premultiplyByAlpha(from.type(), S, nullptr, from, CA, CS);
            downsampleChannel2x(DS, CS, D, S);
            unpremultiplyByAlpha(to.type(), D, nullptr, DS, DA, to);
        }
        return bands.steps(k) * (1 + 3 * n);
    });
}

} // namespace Veltrin::DataStorage::Detail
