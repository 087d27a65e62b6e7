#pragma once
// How the generic strip blur reaches a tiled DataChannel.

#include "datastorage/DataChannel.h"
#include "filters/gaussian/StripBlurPassImpl.h"

namespace Veltrin::Filters {

inline IRect toIRect(const KernelRect& r) { return IRect(r.left, r.top, r.right, r.bottom); }
inline KernelRect toKernelRect(const IRect& r) { return KernelRect{r.left, r.top, r.right, r.bottom}; }

template <>
struct StripChannelOps<DataStorage::DataChannel> {
    using C = DataStorage::DataChannel;
    using FloatChannel = DataStorage::DataChannel;
    static int width(const C& c) { return c.width(); }
    static int height(const C& c) { return c.height(); }
    static int tilesAcross(const C& c) { return c.tilesAcross(); }
    static bool isTileUniform(const C& c, int n) { return c.isValidTile(n) && c.isTileUniform(n); }
    static void tileValue(const C& c, int n, void* out) { c.tileValue(n, out); }
    static void setTileValue(C& c, int n, const void* v)
    {
        if (c.isValidTile(n))
            c.setTileValue(n, v);
    }
    static void fill(C& c, const KernelRect& r, const void* v) { c.fill(toIRect(r), v); }
    static void getData(const C& c, const KernelRect& r, void* buf, unsigned stride)
    {
        DataStorage::getData(c, toIRect(r), buf, stride);
    }
    static void setData(C& c, const KernelRect& r, const void* buf, unsigned stride)
    {
        DataStorage::setData(c, toIRect(r), buf, stride);
    }
    // Starts loading the elements of rectangle r into the cache (a hint only):
    // a strip's source rows are read from memory a strip ahead of their turn.
    static void prefetch(const C& c, const KernelRect& r)
    {
        const IRect in = toIRect(r).intersected(c.rect());
        if (in.isEmpty())
            return;
        const int es = c.elementSize();
        for (int ty = in.top >> 6; ty <= (in.bottom - 1) >> 6; ++ty)
            for (int tx = in.left >> 6; tx <= (in.right - 1) >> 6; ++tx) {
                const void* record = nullptr;
                c.tilesForPrefetch(c.tileNumber(tx, ty), 1, &record);
                const auto* d = DataStorage::DataChannelTile::elementsForPrefetch(
                    static_cast<const DataStorage::DataChannelTile*>(record), es);
                if (!d)
                    continue;
                const int x0 = std::max(in.left, tx * 64) & 63,
                          x1 = ((std::min(in.right, tx * 64 + 64) - 1) & 63) + 1;
                for (int y = std::max(in.top, ty * 64); y < std::min(in.bottom, ty * 64 + 64); ++y)
                    for (int b = x0 * es; b < x1 * es; b += 64)
                        __builtin_prefetch(d + (y & 63) * 64 * es + b, 0, 3);
            }
    }
    // Starts loading the records of tiles [first, first + count) (a hint
    // only): a walk over many tiles' states waits on each record otherwise,
    // every one a page of its own.
    static void prefetchTileRecords(const C& c, int first, int count)
    {
        first = std::max(first, 0);
        count = std::min(count, c.tileCount() - first);
        const void* records[32];
        for (int at = 0; at < count; at += 32) {
            const int n = std::min(32, count - at);
            c.tilesForPrefetch(first + at, n, records);
            for (int k = 0; k < n; ++k)
                __builtin_prefetch(records[k], 0, 3);
        }
    }
    static FloatChannel makeFloat(int w, int h) { return C(ISize{w, h}, DataStorage::kTypeFloat); }
    static void copyRect(C& dst, const C& src, const KernelRect& r, int x, int y)
    {
        C::copyRect(dst, src, toIRect(r), IPoint{x, y});
    }
};

} // namespace Veltrin::Filters
