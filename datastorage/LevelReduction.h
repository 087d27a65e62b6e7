#pragma once
// Resolution changes of a channel rectangle into another channel: halving
// with a 2 x 2 box filter, halving by picking one sample per block (for
// palette indices), and nearest-neighbour resampling to any size.
#include "datastorage/DataChannel.h"

#include <span>

namespace Veltrin::DataStorage {

class BaseProgressData;

// dstRect must be (srcRect.left / 2, srcRect.top / 2, (srcRect.right + 1) / 2,
// (srcRect.bottom + 1) / 2), srcRect.left and top even, both rectangles inside
// their channels, both channels of one numeric type; else false and nothing is
// written. False also when the progress object's cancel flag stops the walk.
bool downsampleChannel2x(DataChannel& dst, const DataChannel& src, const IRect& dstRect, const IRect& srcRect,
                         BaseProgressData* progress = nullptr);
// How a halving writes its destination tiles. Streamed writes whole lines
// without reading them first and leaves them out of the caches, which pays
// only when they would have left the caches before anyone reads them; Auto
// streams when the call itself moves kLongWalkBytes or more. A caller that
// cuts one long halving into short calls says Streamed for each.
enum class HalvingStores { Auto, Cached, Streamed };
// What Auto chooses for a halving of srcRect of these channels.
HalvingStores halvingStoresFor(const IRect& srcRect, std::span<const DataChannel* const> src);

// downsampleChannel2x of several channel pairs at once (dst[k] from src[k]):
// with SSE2 or AVX2, when all pairs are of one type other than double, the pairs'
// tiles at one position are reduced together, their rows interleaved, so that
// memory streams from several tiles at a time; else one pair after another.
// The same samples as one call per pair; false, with nothing written, when
// any pair is refused; false also on cancel.
bool downsampleChannels2x(std::span<DataChannel* const> dst, std::span<const DataChannel* const> src,
                          const IRect& dstRect, const IRect& srcRect, BaseProgressData* progress = nullptr,
                          HalvingStores stores = HalvingStores::Auto);
// Whether downsampleChannel2x (or downsampleChannel) accepts these arguments.
bool halvingAccepts(const DataChannel& dst, const DataChannel& src, const IRect& dstRect, const IRect& srcRect);
bool downsampleChannel(DataChannel& dst, const DataChannel& src, const IRect& dstRect, const IRect& srcRect,
                       BaseProgressData* progress = nullptr);

// The halving of destination tile (column, row) from its 2 x 2 source tiles
// (clipped to the source) where those are all uniform with one value and the
// reduction of equal samples is that value (8- and 16-bit averaging, or
// picking): the tile becomes that uniform tile, without memory of its own.
// False, with nothing written, where that does not hold.
bool halveUniformTile(DataChannel& dst, const DataChannel& src, int column, int row, bool picking);

// Maps srcRect onto dstRect (nearest neighbour); both may reach outside their
// channels: the walk is clipped, the mapping uses the unclipped rectangles.
bool resampleChannel(DataChannel& dst, const DataChannel& src, const IRect& dstRect, const IRect& srcRect,
                     BaseProgressData* progress = nullptr);

} // namespace Veltrin::DataStorage
