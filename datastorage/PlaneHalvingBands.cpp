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

// The work items: destination tile rows (bands) and the source rows that
// feed them. A band takes a few hundred microseconds, so threads that claim
// the last bands would end that far apart; the last bands, one for each
// thread, are therefore cut into pieces of whole destination tile columns,
// and the threads end within a piece of each other.
struct Bands {
    Bands(const IRect& d, const IRect& s, int threads)
        : dst(d), src(s), first(d.top >> 6), rows(((d.bottom + 63) >> 6) - first), left(d.left >> 6),
          across(((d.right + 63) >> 6) - left), cut(std::min(rows, threads)), pieces(std::min(kPieces, across)),
          count(rows - cut + cut * pieces)
    {}
    // Item k's destination rectangle, and the source rows and columns that
    // feed its tiles.
    IRect dstItem(int k) const { return clip(grid(k), dst, 1); }
    IRect srcItem(int k) const { return clip(grid(k), src, 2); }
    // Source tiles of item k (a single-thread halving's progress step count).
    int steps(int k) const
    {
        const IRect s = srcItem(k);
        return ProgressScope::tileCount(s.left, s.top, s.right, s.bottom);
    }
    int totalSteps(int perTile) const
    {
        long long n = 0;
        for (int k = 0; k < count; ++k)
            n += (long long)steps(k) * perTile;
        return int(std::min<long long>(n, 0x7fffffff));
    }

    static constexpr int kPieces = 4;
    // Item k's whole destination tiles.
    IRect grid(int k) const
    {
        int row = k, c0 = 0, c1 = across;
        if (k >= rows - cut) {
            const int j = k - (rows - cut);
            row = rows - cut + j / pieces;
            c0 = across * (j % pieces) / pieces;
            c1 = across * (j % pieces + 1) / pieces;
        }
        return {(left + c0) * 64, (first + row) * 64, (left + c1) * 64, (first + row + 1) * 64};
    }
    static IRect clip(const IRect& g, const IRect& r, int scale)
    {
        return {std::max(r.left, g.left * scale), std::max(r.top, g.top * scale), std::min(r.right, g.right * scale),
                std::min(r.bottom, g.bottom * scale)};
    }
    IRect dst, src;
    int first, rows, left, across, cut, pieces, count;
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
    const Bands bands(dstRect, srcRect, kernelThreadCount());
    // The bands are short, the whole halving may not be: it decides.
    const HalvingStores stores = halvingStoresFor(srcRect, pairs.from);
    ProgressScope scope(progress);
    if (progress)
        progress->setTotal(bands.totalSteps(n));
    // Items: bands with all their channels, read side by side.
    return parallelItems(bands.count, progress, [&](int k) {
        downsampleChannels2x(pairs.to, pairs.from, bands.dstItem(k), bands.srcItem(k), nullptr, stores);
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
    const Bands bands(dstRect, srcRect, kernelThreadCount());
    ProgressScope scope(progress);
    if (progress)
        progress->setTotal(bands.totalSteps(1 + 3 * n));
    return parallelItems(bands.count, progress, [&](int k) {
        const IRect S = bands.srcItem(k), D = bands.dstItem(k);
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
