#include "filters/neural/GaussianPyramid.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneReduction.h"
#include "filters/neural/GaussianPyramidChannel.h"
#include "filters/neural/GaussianPyramidHalving.h"

#include <algorithm>
#include <vector>

namespace Veltrin::Filters {

using namespace DataStorage;

void convolvePlaneSeparable(PixelPlane& destination, const PixelPlane& source, const std::vector<float>& kernel,
                            const IRect& rect, ChannelSet channels, const IRect& bounds)
{
    for (ChannelId id = 0; id < kMaxChannelSlots; ++id) {
        if (!(channels & channelBit(id)) || !source.hasChannel(id) || !destination.hasChannel(id))
            continue;
        // Hold the source channel across the write: when destination is the
        // source plane, writableChannel may put a private copy in its slot.
        const DataChannel src = *source.channel(id);
        if (DataChannel* dst = destination.writableChannel(id))
            convolveChannelSeparable(*dst, src, kernel, rect, bounds);
    }
}

namespace {

// The halving's colour channels (of one format in both planes, as it
// requires) blurred and halved in one pass when all are float; false leaves
// the planes to the two steps.
bool blurAndHalveFloat(PixelPlane& destination, const PixelPlane& source, const std::vector<float>& kernel,
                       const IRect& rect)
{
    const ChannelSet halved = destination.channelSet(0x7FFFFFFE) & source.channelSet(0x7FFFFFFE);
    if (halved == 0 || destination.pixelFormat(kSetColor) != source.pixelFormat(kSetColor))
        return false;
    std::vector<ChannelId> ids;
    for (ChannelId id = 0; id < kMaxChannelSlots; ++id)
        if (halved & channelBit(id)) {
            if (source.channel(id)->type() != kTypeFloat || destination.channel(id)->type() != kTypeFloat)
                return false;
            ids.push_back(id);
        }
    std::vector<HalvingPair> pairs;
    for (ChannelId id : ids)
        pairs.push_back({destination.writableChannel(id), source.channel(id)});
    blurAndHalveChannels(pairs, kernel, rect);
    return true;
}

} // namespace

namespace {

// Levels first + 1 to levels.size() - 1, each from the one before; c the
// image's own extent at level first.
void buildCoarserLevels(std::vector<PixelPlane>& levels, int first, ISize c, const std::vector<float>& kernel,
                        const PixelFormat& format)
{
    PixelPlane current = levels[std::size_t(first)];
    ISize size = current.size();
    for (int i = first + 1; i < int(levels.size()); ++i) {
        size = ISize{(size.width + 1) / 2, (size.height + 1) / 2};
        levels[std::size_t(i)] = PixelPlane(format, size, {});
        // The image's own extent, one column and one row short of it (at least 1).
        const IRect blurRect(0, 0, std::max(1, c.width - 1), std::max(1, c.height - 1));
        if (!blurAndHalveFloat(levels[std::size_t(i)], current, kernel, blurRect)) {
            convolvePlaneSeparable(current, current, kernel, blurRect, 0x7FFFFFFFu, current.rect());
            mergePlaneWithAlpha(levels[std::size_t(i)], levels[std::size_t(i)].rect(), current, current.rect(), false,
                                nullptr);
        }
        current = levels[std::size_t(i)];
        c = ISize{(c.width + 1) / 2, (c.height + 1) / 2};
    }
}

} // namespace

void buildGaussianPyramid(std::vector<PixelPlane>& levels, const PixelPlane& base, ISize imageSize, int count,
                          float sigma, const PixelFormat& format)
{
    if (count < 1) {
        levels.clear();
        return;
    }
    levels.resize(std::size_t(count));
    std::vector<float> kernel;
    gaussianKernel1D(kernel, 255, sigma);
    levels[0] = base;
    buildCoarserLevels(levels, 0, imageSize, kernel, format);
}

void buildGaussianPyramid(std::vector<PixelPlane>& levels, const RgbRowsReader& base, ISize baseSize, ISize imageSize,
                          int count, float sigma)
{
    levels.clear();
    if (count < 1)
        return;
    levels.resize(std::size_t(count));
    if (count < 2)
        return;
    std::vector<float> kernel;
    gaussianKernel1D(kernel, 255, sigma);
    const PixelFormat format(ChannelSet(kSetRGB), kTypeFloat);
    PixelPlane& first = levels[1];
    first = PixelPlane(format, ISize{(baseSize.width + 1) / 2, (baseSize.height + 1) / 2}, {});
    DataChannel* const channels[3] = {first.writableChannel(kChRed), first.writableChannel(kChGreen),
                                      first.writableChannel(kChBlue)};
    blurAndHalveRgbRows(base, baseSize, channels, kernel,
                        IRect(0, 0, std::max(1, imageSize.width - 1), std::max(1, imageSize.height - 1)));
    buildCoarserLevels(levels, 1, ISize{(imageSize.width + 1) / 2, (imageSize.height + 1) / 2}, kernel, format);
}

} // namespace Veltrin::Filters
