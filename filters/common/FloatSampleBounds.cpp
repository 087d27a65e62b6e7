#include "filters/common/FloatSampleBounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Veltrin::Document::Filters {

using namespace DataStorage;

float boundedFloatSample(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, -kFloatSampleLimit, kFloatSampleLimit);
}

std::int64_t boundFloatSamples(PixelPlane& plane)
{
    PixelFormat format;
    for (ChannelId id = 1; id < kMaxChannelSlots; ++id)
        if (plane.hasChannel(id) && plane.channelTypeOf(id) == kTypeFloat)
            format.append(id, kTypeFloat);
    if (format.count() == 0 || plane.size().isEmpty())
        return 0;
    // Tile by tile: a plane of any size needs a buffer of one tile.
    constexpr int kTile = 64;
    std::vector<float> tile(std::size_t(kTile) * kTile * std::size_t(format.count()));
    std::int64_t changed = 0;
    for (int top = 0; top < plane.height(); top += kTile)
        for (int left = 0; left < plane.width(); left += kTile) {
            const IRect r{left, top, std::min(plane.width(), left + kTile), std::min(plane.height(), top + kTile)};
            tGetData(plane, r, tile.data(), 0, format);
            std::int64_t here = 0;
            const std::size_t n = std::size_t(r.width()) * std::size_t(r.height()) * std::size_t(format.count());
            for (std::size_t i = 0; i < n; ++i) {
                const float b = boundedFloatSample(tile[i]);
                if (!(b == tile[i])) {
                    tile[i] = b;
                    ++here;
                }
            }
            if (here > 0)
                tSetData(plane, r, tile.data(), 0, format);
            changed += here;
        }
    return changed;
}

} // namespace Veltrin::Document::Filters
