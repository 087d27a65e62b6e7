#pragma once
// Premultiplication and its inverse for one rectangle of tiled channels.

#include "datastorage/DataChannel.h"

namespace Veltrin::Filters {

// dst = colour x alpha (inverse: colour / alpha, 0 where alpha is 0, at most
// the maximum) over rect. colour and alpha share one sample type; dst may be
// of any numeric type (and may be colour itself). Tiles where both inputs are
// uniform stay uniform tiles.
void premultiplyChannelRect(const DataStorage::DataChannel& colour, const DataStorage::DataChannel& alpha,
                            DataStorage::DataChannel& dst, const IRect& rect, bool inverse);

} // namespace Veltrin::Filters
