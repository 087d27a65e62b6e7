/*
 * Specialises StripChannelOps for DataChannel, so a template pass that knows only these static
 * functions can query, fill and copy its tiles. KernelRect values become IRect edge for edge on
 * the way through, and the calls forward to the channel.
 */
#pragma once
// How the generic strip blur reaches a tiled DataChannel.

#include "datastorage/DataChannel.h"
#include "document/filters/gaussian/StripBlurPassImpl.h"

namespace Veltrin::Document::Filters {

inline IRect toIRect(const KernelRect& r) { return IRect(r.left, r.top, r.right, r.bottom); }
inline KernelRect toKernelRect(const IRect& r) { return KernelRect{r.left, r.top, r.right, r.bottom}; }

template <> struct StripChannelOps<DataStorage::DataChannel> {
    using C = DataStorage::DataChannel;
    using FloatChannel = DataStorage::DataChannel;
    static int width(const C& c) { return c.width(); }
    static int height(const C& c) { return c.height(); }
    static int tilesAcross(const C& c) { return c.tilesAcross(); }
    // An invalid tile number counts as not uniform. tileValue does not check the number, so ask
    // here first.
    static bool isTileUniform(const C& c, int n) { return c.isValidTile(n) && c.isTileUniform(n); }
    static void tileValue(const C& c, int n, void* out) { c.tileValue(n, out); }
    static void setTileValue(C& c, int n, const void* v)
    {
        // Writes to an invalid tile number are dropped without a sign to the caller.
        if (c.isValidTile(n)) c.setTileValue(n, v);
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
    // The sample type is a constructor argument, so a float channel has the same C++ type.
    static FloatChannel makeFloat(int w, int h) { return C(ISize{w, h}, DataStorage::kTypeFloat); }
    static void copyRect(C& dst, const C& src, const KernelRect& r, int x, int y)
    {
        C::copyRect(dst, src, toIRect(r), IPoint{x, y});
    }
};

} // namespace Veltrin::Document::Filters
