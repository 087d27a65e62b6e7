#pragma once
// Moving rectangles of tiled channels to and from float buffers on the raw
// sample scale (0..255, 0..65535, 0..1), as the blur kernels work.

#include "datastorage/DataChannel.h"
#include "filters/common/SampleStore.h"

#include <cstdint>

namespace Veltrin::Filters {

// Reads rect of the channel (clipped to it by the caller) into out, rows
// outStride floats apart. Throws std::invalid_argument for user types.
void readChannelFloat(const DataStorage::DataChannel& channel, const IRect& rect, float* out,
                      std::ptrdiff_t outStride);

// Writes rect of the channel from in (rows inStride floats apart).
void writeChannelFloat(DataStorage::DataChannel& channel, const IRect& rect, const float* in, std::ptrdiff_t inStride,
                       StoreRule rule);

} // namespace Veltrin::Filters

namespace Veltrin::Filters {

// Copies rect of src into dst at the same position, converting between
// sample types on their scales (integers 0..max, floats 0..1; results
// rounded to the nearest integer). Same-type copies share whole tiles.
void copyChannelRect(DataStorage::DataChannel& dst, const DataStorage::DataChannel& src, const IRect& rect);

} // namespace Veltrin::Filters
