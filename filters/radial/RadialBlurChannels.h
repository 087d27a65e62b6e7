#pragma once
// Radial blur of one rectangle over a set of tiled channels of one sample
// type (the kernel instance follows the channels' type: 8-bit, 16-bit or
// float). Two paths: in memory (the read rectangle and the result held as
// interleaved float buffers) and tiled (the source read through tiles, the
// polar grid in separate rows, the result written in bands), taken for large
// rectangles or when the in-memory buffers cannot be had. On either path the
// polar grid is held sparse where whole it would dwarf the rectangle
// (RadialPolar).

#include "datastorage/DataChannel.h"
#include "filters/common/KernelSupport.h"
#include "filters/radial/RadialBlurKernel.h"

#include <cstdint>
#include <vector>

namespace Veltrin::Filters {

struct RadialChannelJob {
    std::vector<const DataStorage::DataChannel*> src; // in ascending ChannelId order
    std::vector<DataStorage::DataChannel*> dst;       // same order and count
    bool rgbLuma = false;  // the colour channels are exactly Red, Green, Blue (first three)
    double cx = 0, cy = 0; // centre in the channels' coordinates
    bool zoom = true;
    float dark = 0, light = 0; // already scaled to the channels' resolution
    // When >= 0, src[alphaIndex] is a varying alpha: the other channels are
    // blurred premultiplied by it and divided by its blur afterwards (0 where
    // that is 0), results rounded to nearest; a null dst entry is not wanted.
    int alphaIndex = -1;
};

// Rectangles of this many pixels or more take the tiled path at once.
constexpr std::int64_t kRadialTiledThreshold = std::int64_t(5) << 20;

enum class RadialPath { Auto, InMemory, Tiled };

// False when cancelled (the rectangle may then be partly written).
bool radialBlurChannelsRect(const RadialChannelJob& job, const IRect& rect, const KernelProgress& progress,
                            RadialPath path = RadialPath::Auto, RadialGridKind grid = RadialGridKind::Auto);

} // namespace Veltrin::Filters
