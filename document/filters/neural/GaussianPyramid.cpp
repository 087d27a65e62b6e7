/*
 * Builds a stack of image planes, each half the size of the one before, with a blur ahead of each
 * halving. buildGaussianPyramid makes one kernel for the whole stack and carries a working plane
 * from level to level, blurring it in place through convolvePlaneSeparable and then reducing it
 * into the next level. Level 0 is the base itself, unblurred.
 */
#include "document/filters/neural/GaussianPyramid.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneReduction.h"
#include "document/filters/neural/GaussianPyramidChannel.h"

#include <algorithm>
#include <vector>

namespace Veltrin::Document::Filters {

using namespace DataStorage;

void convolvePlaneSeparable(PixelPlane& destination, const PixelPlane& source, const std::vector<float>& kernel,
                            const IRect& rect, ChannelSet channels, const IRect& bounds)
{
    for (ChannelId id = 0; id < kMaxChannelSlots; ++id) {
        // A slot missing from either plane is skipped rather than created.
        if (!(channels & channelBit(id)) || !source.hasChannel(id) || !destination.hasChannel(id))
            continue;
        // Hold the source channel across the write: when destination is the
        // source plane, writableChannel may put a private copy in its slot.
        const DataChannel src = *source.channel(id);
        if (DataChannel* dst = destination.writableChannel(id))
            convolveChannelSeparable(*dst, src, kernel, rect, bounds);
    }
}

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
    PixelPlane current = base;
    ISize size = base.size();
    // The image's extent is halved alongside the plane's size, because the two may differ and the
    // blur rectangle follows the image.
    ISize c = imageSize;
    for (int i = 1; i < count; ++i) {
        // Halves round up, so a side of at least 1 never reaches 0: 5 by 3 gives 3 by 2, then 2 by
        // 1.
        size = ISize{(size.width + 1) / 2, (size.height + 1) / 2};
        levels[std::size_t(i)] = PixelPlane(format, size, {});
        // The image's own extent, one column and one row short of it (at least 1).
        const IRect blurRect(0, 0, std::max(1, c.width - 1), std::max(1, c.height - 1));
        convolvePlaneSeparable(current, current, kernel, blurRect, 0x7FFFFFFFu, current.rect());
        mergePlaneWithAlpha(levels[std::size_t(i)], levels[std::size_t(i)].rect(), current, current.rect(), false,
                          nullptr);
        current = levels[std::size_t(i)];
        c = ISize{(c.width + 1) / 2, (c.height + 1) / 2};
    }
    levels[0] = base;
}

} // namespace Veltrin::Document::Filters
