#include "filters/deblur/DarkLightChannel.h"

#include "datastorage/DataChannel.h"
#include "datastorage/ProgressData.h"

#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Veltrin::Filters {

using namespace DataStorage;

namespace {

bool isCancelled(BaseProgressData* progress) { return progress && progress->isCancelled(); }

template <class T>
bool blendTiles(const IRect& rect, const DataChannel& src, const DataChannel& sharp, DataChannel& dst,
                DarkLightAmounts a, BaseProgressData* progress)
{
    ProgressScope scope(progress, rect);
    const IRect r = rect.intersected(dst.rect()).intersected(src.rect()).intersected(sharp.rect());
    if (r.isEmpty())
        return !isCancelled(progress);
    // A tile-sharing copy: when dst is the sharpened channel, the tiles read
    // below stay as they were while dst's tiles are rewritten.
    const DataChannel sharpSnapshot = sharp;
    // Rows of tiles in parallel: reading and blending run side by side, the
    // writes into dst and the progress steps one at a time.
    std::vector<int> rows;
    for (int ty = r.top >> 6; ty < (r.bottom + 63) >> 6; ++ty)
        rows.push_back(ty);
    std::mutex writes;
    std::atomic<bool> stopped{false};
    auto blendRow = [&](int ty) {
        std::vector<T> o(64 * 64), s(64 * 64);
        for (int tx = r.left >> 6; tx < (r.right + 63) >> 6 && !stopped; ++tx) {
            const IRect piece = IRect(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64).intersected(r);
            const unsigned stride = unsigned(piece.width()) * unsigned(sizeof(T));
            getData(src, piece, o.data(), stride);
            getData(sharpSnapshot, piece, s.data(), stride);
            blendDarkLightRun(o.data(), s.data(), s.data(), piece.width() * piece.height(), a);
            const std::lock_guard<std::mutex> lock(writes);
            if (progress)
                progress->Step();
            setData(dst, piece, s.data(), stride);
            if (isCancelled(progress))
                stopped = true;
        }
    };
    QtConcurrent::blockingMap(rows, blendRow);
    return !stopped && !isCancelled(progress);
}

} // namespace

bool blendDarkLightChannel(const IRect& rect, const DataChannel& src, const DataChannel& sharp, DataChannel& dst,
                           DarkLightAmounts a, BaseProgressData* progress)
{
    // The kernels read and write raw elements of the source's type: bring the
    // other two to it first (converting copies share uniform tiles).
    if (sharp.type() != src.type())
        return blendDarkLightChannel(rect, src, DataChannel(sharp, src.type()), dst, a, progress);
    if (dst.type() != src.type()) {
        DataChannel work(dst, src.type());
        const bool ok = blendDarkLightChannel(rect, src, sharp, work, a, progress);
        const IRect r = rect.intersected(work.rect());
        if (!r.isEmpty())
            DataChannel::copyRect(dst, work, r, IPoint{r.left, r.top});
        return ok;
    }
    switch (src.type()) {
    case kTypeU8: return blendTiles<std::uint8_t>(rect, src, sharp, dst, a, progress);
    case kTypeU16: return blendTiles<std::uint16_t>(rect, src, sharp, dst, a, progress);
    case kTypeFloat: return blendTiles<float>(rect, src, sharp, dst, a, progress);
    case kTypeDouble: return blendTiles<double>(rect, src, sharp, dst, a, progress);
    default: return !isCancelled(progress);
    }
}

} // namespace Veltrin::Filters
