/*
 * Blurs a rectangle of one channel by way of a float buffer. convolveChannelSeparable reads the
 * rectangle with the margin the kernel needs, has convolveSeparableBuffer filter it in place, and
 * writes back the rectangle alone, through a float channel when the destination holds another
 * type.
 */
#include "document/filters/neural/GaussianPyramidChannel.h"

#include "datastorage/DataChannel.h"
#include "document/filters/neural/GaussianPyramidKernel.h"

#include <vector>

namespace Veltrin::Document::Filters {

using namespace DataStorage;

void convolveChannelSeparable(DataChannel& destination, const DataChannel& source, const std::vector<float>& kernel,
                              const IRect& rect, const IRect& bounds)
{
    const IRect out = rect.intersected(bounds).intersected(source.rect()).intersected(destination.rect());
    if (out.isEmpty() || kernel.empty())
        return;
    // Half the kernel, rounded up: 9 taps give 5, one more than the 4 the filter reaches to each
    // side, so the margin is cut short only by bounds or the source.
    const int g = (int(kernel.size()) + 1) / 2;
    const IRect readable = IRect(rect.left - g, rect.top - g, rect.right + g, rect.bottom + g)
                               .intersected(bounds)
                               .intersected(source.rect());
    const int rw = readable.width(), rh = readable.height();
    std::vector<float> buf(std::size_t(rw) * std::size_t(rh));
    if (source.type() == kTypeFloat) {
        getData(source, readable, buf.data(), unsigned(rw) * 4u);
    } else {
        const DataChannel asFloat(source, kTypeFloat);
        getData(asFloat, readable, buf.data(), unsigned(rw) * 4u);
    }
    const ConvolveRect rel{out.left - readable.left, out.top - readable.top, out.right - readable.left,
                           out.bottom - readable.top};
    convolveSeparableBuffer(buf.data(), buf.data(), rw, rh, kernel, rel, ConvolveRect{0, 0, rw, rh});
    // The result sits inside the wider buffer, so it is read from its first pixel with the
    // buffer's full row length as stride.
    const float* first = buf.data() + std::size_t(rel.top) * std::size_t(rw) + std::size_t(rel.left);
    if (destination.type() == kTypeFloat) {
        setData(destination, out, first, unsigned(rw) * 4u);
        return;
    }
    DataChannel tmp(ISize{out.width(), out.height()}, kTypeFloat);
    setData(tmp, tmp.rect(), first, unsigned(rw) * 4u);
    DataChannel::copyRect(destination, tmp, tmp.rect(), IPoint{out.left, out.top});
}

} // namespace Veltrin::Document::Filters
