#pragma once
// Halving a large plane rectangle on several threads: the work items are
// bands of destination tile rows (with all their channels), so no
// two threads write one destination tile and each band reads only its own
// source tile rows. Every tile is reduced by the same code as on one thread,
// so the result is the same bit for bit.
#include "datastorage/PixelPlane.h"

#include <vector>

namespace Veltrin::DataStorage {

class BaseProgressData;

namespace Detail {

// The channels F of two planes as halving pairs, in id order. Taken on the
// calling thread: writableChannel may detach a shared channel.
struct ChannelPairs {
    ChannelPairs(PixelPlane& dst, const PixelPlane& src, ChannelSet F);
    std::vector<DataChannel*> to;
    std::vector<const DataChannel*> from;
};

// Whether the halving of srcRect into dstRect over the channels F is worth
// (and fit for) the banded walk: several threads allowed, enough samples,
// two distinct planes, and arguments every channel's halving accepts.
bool halvingInBandsPays(const PixelPlane& dst, const IRect& dstRect, const PixelPlane& src, const IRect& srcRect,
                        ChannelSet F);

// The plain box halving of the channels F, band by band.
bool halvePlaneInBands(PixelPlane& dst, const IRect& dstRect, const PixelPlane& src, const IRect& srcRect,
                       ChannelSet F, BaseProgressData* progress);

// Weighted by Alpha: per band, Alpha is halved, then each channel of F is
// premultiplied, halved and divided by the halved Alpha.
bool halveWeightedInBands(PixelPlane& dst, const IRect& dstRect, const PixelPlane& src, const IRect& srcRect,
                          ChannelSet F, BaseProgressData* progress);

} // namespace Detail
} // namespace Veltrin::DataStorage
