#include "filters/neural/GaussianPyramidChannel.h"

#include "datastorage/DataChannel.h"
#include "filters/common/ParallelRows.h"
#include "filters/neural/GaussianPyramidKernel.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Veltrin::Filters {

using namespace DataStorage;

void convolveChannelSeparable(DataChannel& destination, const DataChannel& source, const std::vector<float>& kernel,
                              const IRect& rect, const IRect& bounds)
{
    const IRect out = rect.intersected(bounds).intersected(source.rect()).intersected(destination.rect());
    if (out.isEmpty() || kernel.empty())
        return;
    const int g = (int(kernel.size()) + 1) / 2;
    const IRect readable = IRect(rect.left - g, rect.top - g, rect.right + g, rect.bottom + g)
                               .intersected(bounds)
                               .intersected(source.rect());
    // Read through a sharing copy: the writes below leave its tiles as they
    // are even when destination is source.
    const DataChannel src = source.type() == kTypeFloat ? DataChannel(source) : DataChannel(source, kTypeFloat);
    const int rw = readable.width();
    const int Z = int(kernel.size()) / 2;
    // Bands of output rows, each read with the rows its taps reach, blurred
    // and stored on its own: no buffer of the whole channel to fault in, and
    // the bands run on several threads. Each band's rows are blurred as the
    // whole would be: its rows reach past the band only where the readable
    // region does.
    constexpr int band = 64;
    const int bands = (out.height() + band - 1) / band;
    std::mutex store;
    parallelRanges(bands, 1, [&](std::int64_t begin, std::int64_t end) {
        std::vector<float> buf;
        for (int b = int(begin); b < int(end); ++b) {
            const int top = out.top + b * band, bottom = std::min(out.bottom, top + band);
            const int lo = std::max(readable.top, top - Z), hi = std::min(readable.bottom, bottom + Z);
            buf.resize(std::size_t(rw) * std::size_t(hi - lo));
            getData(src, IRect(readable.left, lo, readable.right, hi), buf.data(), unsigned(rw) * 4u);
            const ConvolveRect rel{out.left - readable.left, top - lo, out.right - readable.left, bottom - lo};
            convolveSeparableBuffer(buf.data(), buf.data(), rw, hi - lo, kernel, rel,
                                    ConvolveRect{0, 0, rw, hi - lo});
            const float* first = buf.data() + std::size_t(rel.top) * std::size_t(rw) + std::size_t(rel.left);
            const IRect written(out.left, top, out.right, bottom);
            std::lock_guard lock(store);
            if (destination.type() == kTypeFloat) {
                setData(destination, written, first, unsigned(rw) * 4u);
                continue;
            }
            DataChannel tmp(ISize{written.width(), written.height()}, kTypeFloat);
            setData(tmp, tmp.rect(), first, unsigned(rw) * 4u);
            DataChannel::copyRect(destination, tmp, tmp.rect(), IPoint{written.left, written.top});
        }
    });
}

} // namespace Veltrin::Filters
