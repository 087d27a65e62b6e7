#pragma once
// The separable Gaussian blur of one channel, as the pyramid uses it.

#include "datastorage/Geometry.h"

#include <vector>

namespace Veltrin::DataStorage {
class DataChannel;
}

namespace Veltrin::Filters {

// Writes rect (clipped to bounds and both channels) of destination with
// source blurred along rows, then columns; taps outside rect grown by
// (n + 1) / 2 and clipped to bounds are left out and the rest renormalised.
// Works in float whatever the channel type; integer results are rounded and
// saturated by the sample conversion. destination may be source.
void convolveChannelSeparable(DataStorage::DataChannel& destination, const DataStorage::DataChannel& source,
                              const std::vector<float>& kernel, const IRect& rect, const IRect& bounds);

} // namespace Veltrin::Filters
