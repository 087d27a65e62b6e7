/*
 * Blends a source over a destination in place by calling the mode's kernel directly with the
 * destination as both output and backdrop. Before that it widens the region to whole tiles, finds
 * or makes a backdrop alpha, and for Dissolve replaces the source alpha with a dithered one. Both
 * substitutes live in pool planes, so the pool must outlast the call.
 */
#include "document/blend/CombineWithAlpha.h"

#include "datastorage/DataProcessing_alpha_dissolve.h"
#include "datastorage/RunProcessing.h"
#include "document/blend/BlendKernels.h"
#include "document/blend/LayerCombiner.h"

#include <algorithm>

namespace Veltrin::Document {

using namespace DataStorage;

namespace {

constexpr int kTile = 64;

// Rounds outwards, then clips to the plane: a span of 70 to 130 becomes 64 to 192, or 64 to 150
// when the plane is 150 wide.
IRect tileAligned(const IRect& r, ISize size)
{
    return {std::max(0, r.left / kTile * kTile), std::max(0, r.top / kTile * kTile),
            std::min(size.width, (r.right + kTile - 1) / kTile * kTile),
            std::min(size.height, (r.bottom + kTile - 1) / kTile * kTile)};
}

// Alpha counts only beside at least one other channel, so an alpha-only plane is blended as if
// opaque.
bool hasOwnAlpha(const PixelPlane& p)
{
    const ChannelSet set = p.channelSet(0x7FFFFFFE);
    return (set & channelBit(kChAlpha)) && (set & ~channelBit(kChAlpha));
}

} // namespace

void CombineWithAlpha(float opacity, PixelPlane& X, IRegion region, ChannelSet channels, const PixelPlane& Y,
                      const DataChannel* Z, IPoint sourceOffset, IPoint alphaOffset, int mode, bool keepAlpha,
                      PlanePool& pool, int seed)
{
    if (region.isEmpty() || X.width() <= 0 || X.height() <= 0)
        return;
    const IRect R = tileAligned(region.bounds(), X.size());
    if (R.isEmpty())
        return;

    const DataChannel* backdropAlpha = nullptr;
    if (hasOwnAlpha(X)) {
        backdropAlpha = X.channel(kChAlpha);
    } else {
        const ChannelType type = X.channelType();
        if (type != kTypeU8 && type != kTypeU16 && type != kTypeFloat)
            return;
        PixelPlane* opaque = pool.getPlane(QStringLiteral("CmbFn_Alpha"), type, X.size(), channelBit(kChAlpha), true);
        // Filling R is enough, since the kernel is given the same rectangle.
        opaque->writableChannel(kChAlpha)->fillRectMax(R);
        backdropAlpha = opaque->channel(kChAlpha);
    }

    if (mode == LayerCombiner::kModeDissolve && Z) {
        PixelPlane* dissolved =
            pool.getPlane(QStringLiteral("CmbFn_dissAlpha"), Z->type(), Z->size(), channelBit(kChAlpha), true);
        DataProcessingRef p = MakeDataProcessing_alpha_dissolve(Z->type(), Z->type(), seed);
        p->SetParameter(opacity);
        OutputRecord out;
        out.channel = dissolved->writableChannel(kChAlpha);
        // The whole alpha is dithered at its own origin and size, so alphaOffset stays valid for
        // the replacement.
        out.region = IRegion(Z->rect());
        RunProcessing(*p, out, InputRecord{Z, {0, 0}});
        Z = dissolved->channel(kChAlpha);
    }

    const BlendKernel kernel = LayerCombiner::KernelForMode(mode);
    if (!kernel)
        return;
    // Without the Alpha bit the destination's alpha is left out of the channels to write, though
    // backdropAlpha still weighs the colours.
    const ChannelSet set = keepAlpha ? channels : channels & ~channelBit(kChAlpha);
    kernel(X, IRegion(R), set, X, backdropAlpha, Y, opacity, Z, sourceOffset, alphaOffset, &pool);
}

} // namespace Veltrin::Document
