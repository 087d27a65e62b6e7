#pragma once
// The pyramid's step to a coarser level: the separable Gaussian blur fused
// with the 2 x 2 halving.

#include "datastorage/Geometry.h"

#include <functional>
#include <vector>

namespace Veltrin::DataStorage {
class DataChannel;
}

namespace Veltrin::Filters {

struct HalvingPair {
    DataStorage::DataChannel* destination;  // (w + 1) / 2 x (h + 1) / 2
    const DataStorage::DataChannel* source; // w x h
};

// Each destination becomes its source blurred as convolveChannelSeparable
// (kernel, rect, the source's rect) blurs it in place, then halved as
// downsampleChannel2x halves it, bit for bit. Float channels only. Bands of
// rows go straight from the blur to the halving on several threads: the
// blurred whole-size channel is never stored, nor its pages faulted in.
void blurAndHalveChannels(const std::vector<HalvingPair>& pairs, const std::vector<float>& kernel, const IRect& rect);

// The red, green and blue floats of a rectangle into three buffers, rows of
// its width; called from several threads at once.
using RgbRowsReader = std::function<void(const IRect& rect, float* const channels[3])>;
// As blurAndHalveChannels over the red, green and blue channels of a size
// image that read answers: each band's rows are read once for all three.
// Tiles of 64 x 64 elements alike are halved as a uniform tile of a channel.
void blurAndHalveRgbRows(const RgbRowsReader& read, ISize size, DataStorage::DataChannel* const destinations[3],
                         const std::vector<float>& kernel, const IRect& rect);

} // namespace Veltrin::Filters
