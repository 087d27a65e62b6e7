#pragma once
// The darken / lighten blend of one channel over a rectangle, tile by tile.

#include "datastorage/ChannelTypes.h"
#include "datastorage/Geometry.h"
#include "filters/deblur/DarkLightKernel.h"

namespace Veltrin::DataStorage {
class BaseProgressData;
class DataChannel;
} // namespace Veltrin::DataStorage

namespace Veltrin::Filters {

// dst = source + (sharpened - source) x (d when darker, else l), per element
// of rect, in the channels' sample type (8-bit, 16-bit, float, double; other
// types leave dst as it is). The three channels share one type; dst may be
// sharpened. Opens a progress scope of one step per 64 x 64 tile. Returns
// false when the progress object was cancelled (checked after each tile).
bool blendDarkLightChannel(const IRect& rect, const DataStorage::DataChannel& source,
                           const DataStorage::DataChannel& sharpened, DataStorage::DataChannel& destination,
                           DarkLightAmounts amounts, DataStorage::BaseProgressData* progress);

} // namespace Veltrin::Filters
