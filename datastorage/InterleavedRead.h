#pragma once
// Reading channels into an interleaved pixel buffer, shared by planes and
// pyramid levels.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"

#include <functional>

namespace Veltrin::DataStorage {

// Fills the pixels of r that lie inside bounds, for every channel format
// names (its first pair per id; fillers skipped), from channelOf(id, clipped
// rectangle). The buffer maps to r itself; stride 0 means packed rows. A
// missing Alpha reads as opaque, other missing channels are left untouched.
void readInterleaved(const IRect& r, const IRect& bounds, void* buffer, unsigned stride, const PixelFormat& format,
                     const std::function<DataChannel::ptr_t(ChannelId, const IRect&)>& channelOf);

// Calls f(tileNumber, piece) for every 64 by 64 tile piece of c, rows first.
template <class F>
void forEachTilePiece(const IRect& c, int tilesAcross, F f)
{
    for (int ty = c.top >> 6; ty < (c.bottom + 63) >> 6; ++ty)
        for (int tx = c.left >> 6; tx < (c.right + 63) >> 6; ++tx)
            f(ty * tilesAcross + tx, c.intersected(IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64}));
}

} // namespace Veltrin::DataStorage
