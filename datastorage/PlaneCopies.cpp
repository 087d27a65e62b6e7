// Copies between planes, fills with one pixel and interleaved pixel access,
// all channel by channel through the channel operations (whole aligned tiles
// are shared, whole covered tiles become constant tiles).
#include "datastorage/ConvertSamples.h"
#include "datastorage/FillElements.h"
#include "datastorage/PixelPlane.h"

#include <cstring>

namespace Veltrin::DataStorage {

namespace {

// Whether the region is exactly one rectangle equal to r.
bool isSingleRect(const IRegion& region, const IRect& r)
{
    return region.size() == 1 && region.rects()[0] == r;
}

} // namespace

bool PixelPlane::canShareWhole(const PixelPlane& src, ChannelSet set) const
{
    return src.size_ == size_ && src.channelType_ != 0 && src.channelType_ == channelType_ &&
           src.profile_.get() == profile_.get() && bool(src.palette_) == bool(palette_) &&
           set == src.channelSet(0x7FFFFFFE) && set == channelSet(0x7FFFFFFE);
}

void PixelPlane::copyRectChannels(const PixelPlane& src, ChannelSet set, const IRect& srcRect, IPoint dstPos)
{
    if (srcRect.isEmpty())
        return;
    const IRect D = IRect{dstPos.x, dstPos.y, dstPos.x + srcRect.width(), dstPos.y + srcRect.height()}.intersected(rect());
    if (D.isEmpty())
        return;
    const IRect S{srcRect.left + D.left - dstPos.x, srcRect.top + D.top - dstPos.y, srcRect.left + D.right - dstPos.x,
                  srcRect.top + D.bottom - dstPos.y};
    for (int id = 0; id < kMaxChannelSlots; ++id) {
        if (!(set & channelBit(id)))
            continue;
        const DataChannel::ptr_t from = src.channelRef(id);
        if (!from || !hasChannel(id))
            continue;
        DataChannel::copyRect(*writableChannel(id), *from, S, IPoint{D.left, D.top});
    }
}

void PixelPlane::copyFrom(const PixelPlane& src, ChannelSet set, const IRect& srcRect, IPoint dstPos)
{
    if (&src == this && srcRect == rect() && dstPos == IPoint{0, 0})
        return;
    if (srcRect == src.rect() && dstPos == IPoint{0, 0} && canShareWhole(src, set)) {
        *this = src;
        return;
    }
    copyRectChannels(src, set, srcRect, dstPos);
}

void PixelPlane::copyChannelFrom(const DataChannel& src, ChannelId id, const IRect& srcRect, IPoint dstPos)
{
    if (srcRect.isEmpty() || !hasChannel(id))
        return;
    const IRect D = IRect{dstPos.x, dstPos.y, dstPos.x + srcRect.width(), dstPos.y + srcRect.height()}.intersected(rect());
    if (D.isEmpty())
        return;
    const IRect S{srcRect.left + D.left - dstPos.x, srcRect.top + D.top - dstPos.y, srcRect.left + D.right - dstPos.x,
                  srcRect.top + D.bottom - dstPos.y};
    DataChannel::copyRect(*writableChannel(id), src, S, IPoint{D.left, D.top});
}

void PixelPlane::copyRegionFrom(const PixelPlane& src, ChannelSet set, const IRegion& region, IPoint offset)
{
    if (offset == IPoint{0, 0} && isSingleRect(region, src.rect()) && canShareWhole(src, set)) {
        *this = src;
        return;
    }
    if (region.bounds().translated(offset.x, offset.y).intersected(rect()).isEmpty())
        return;
    for (int id = 0; id < kMaxChannelSlots; ++id) {
        if (!(set & channelBit(id)))
            continue;
        const DataChannel::ptr_t from = src.channelRef(id);
        if (!from || !hasChannel(id))
            continue;
        DataChannel* to = writableChannel(id);
        for (const IRect& r : region.rects()) {
            const IRect D = r.translated(offset.x, offset.y).intersected(rect());
            if (D.isEmpty())
                continue;
            DataChannel::copyRect(*to, *from, D.translated(-offset.x, -offset.y), IPoint{D.left, D.top});
        }
    }
}

void PixelPlane::copyRegionFrom(const IRegion& region, const PixelPlane& src, ChannelSet set, IPoint offset)
{
    if (region.bounds().translated(-offset.x, -offset.y).intersected(src.rect()).isEmpty())
        return;
    for (int id = 0; id < kMaxChannelSlots; ++id) {
        if (!(set & channelBit(id)))
            continue;
        const DataChannel::ptr_t from = src.channelRef(id);
        if (from && hasChannel(id))
            copyChannelRegionTo(*writableChannel(id), region, src, id, offset);
    }
}

void PixelPlane::copyRegionFrom(const IRegion& region, const DataChannel& src, ChannelId id, IPoint offset)
{
    if (!hasChannel(id) || region.bounds().translated(-offset.x, -offset.y).intersected(src.rect()).isEmpty())
        return;
    DataChannel* to = writableChannel(id);
    for (const IRect& r : region.rects()) {
        const IRect S = r.translated(-offset.x, -offset.y).intersected(src.rect());
        if (!S.isEmpty())
            DataChannel::copyRect(*to, src, S, IPoint{S.left + offset.x, S.top + offset.y});
    }
}

void PixelPlane::copyChannelRegionTo(DataChannel& dst, const IRegion& region, const PixelPlane& src, ChannelId id,
                                     IPoint offset)
{
    const DataChannel::ptr_t from = src.channelRef(id);
    if (!from || region.bounds().translated(-offset.x, -offset.y).intersected(from->rect()).isEmpty())
        return;
    for (const IRect& r : region.rects()) {
        const IRect S = r.translated(-offset.x, -offset.y).intersected(from->rect());
        if (!S.isEmpty())
            DataChannel::copyRect(dst, *from, S, IPoint{S.left + offset.x, S.top + offset.y});
    }
}

void PixelPlane::copyDirtyFrom(const ChannelDirtyRegions& dirty, const PixelPlane& src, IPoint offset)
{
    if (dirty.flags() == 0)
        return;
    for (int id = 0; id < kMaxChannelSlots; ++id) {
        if (!(dirty.flags() & channelBit(id)) || !hasChannel(id) || !src.hasChannel(id))
            continue;
        const IRegion& region = dirty.region(id);
        if (!region.isEmpty())
            copyRegionFrom(region, src, channelBit(id), offset);
    }
}

void PixelPlane::fillRegion(const ChannelDirtyRegions& dirty, const void* pixel, const PixelFormat& format)
{
    if (dirty.flags() == 0)
        return;
    for (int i = 0; i < format.count(); ++i) {
        const ChannelId id = format.pair(i).id;
        if (id == 0 || format.indexOf(id) != i)
            continue;
        const IRegion& region = dirty.region(id);
        if (region.isEmpty())
            continue;
        // A format of just this pair: fill() converts and fills per rectangle.
        PixelFormat one;
        one.append(id, format.pair(i).type);
        const void* element = pixel ? static_cast<const uint8_t*>(pixel) + format.offset(i) : nullptr;
        fill(region, element, one);
    }
}

void PixelPlane::fill(const IRect& r, const void* pixel, const PixelFormat& format)
{
    if (r.isEmpty())
        return;
    fill(IRegion(r), pixel, format);
}

void PixelPlane::fill(const IRegion& region, const void* pixel, const PixelFormat& format)
{
    if (region.isEmpty())
        return;
    for (int i = 0; i < format.count(); ++i) {
        const ChannelPair& pair = format.pair(i);
        if (pair.id == 0 || !hasChannel(pair.id))
            continue;
        DataChannel* c = writableChannel(pair.id);
        uint8_t value[256] = {};
        if (pixel) {
            const auto* element = static_cast<const uint8_t*>(pixel) + format.offsetOf(pair.id);
            const ChannelType from = format.pair(format.indexOf(pair.id)).type;
            if (!ConvertSamples(value, element, c->type(), from, 1))
                continue;
        }
        for (const IRect& q : region.rects()) {
            const IRect clipped = q.intersected(rect());
            if (!clipped.isEmpty())
                c->fill(clipped, value);
        }
    }
}

namespace {

// Per tile piece of the clipped rectangle: calls f(tileNumber, piece).
template <class F>
void forEachTilePiece(const IRect& C, int tilesAcross, F f)
{
    for (int ty = C.top >> 6; ty < (C.bottom + 63) >> 6; ++ty)
        for (int tx = C.left >> 6; tx < (C.right + 63) >> 6; ++tx)
            f(ty * tilesAcross + tx, C.intersected(IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64}));
}

} // namespace

template <>
void tGetData<PixelPlane>(const PixelPlane& plane, const IRect& r, void* buffer, unsigned stride,
                          const PixelFormat& format)
{
    const IRect C = r.intersected(plane.rect());
    if (C.isEmpty())
        return;
    const int ps = format.pixelSize();
    if (stride == 0)
        stride = unsigned(r.width() * ps);
    auto* buf = static_cast<uint8_t*>(buffer);
    auto at = [&](int x, int y, int offset) {
        return buf + std::ptrdiff_t(y - r.top) * stride + std::ptrdiff_t(x - r.left) * ps + offset;
    };
    for (int i = 0; i < format.count(); ++i) {
        const ChannelId id = format.pair(i).id;
        if (id == 0 || format.indexOf(id) != i)
            continue; // fillers, and repeats of an id (its first pair is used)
        const ChannelType type = format.pair(i).type;
        const int offset = format.offset(i);
        const int es = elementSizeOf(type);
        const DataChannel::ptr_t ch = plane.channelRef(id);
        if (!ch) {
            if (id != kChAlpha)
                continue;
            const uint8_t max8 = 255;
            uint8_t v[8];
            if (!ConvertSamples(v, &max8, type, kTypeU8, 1))
                continue;
            for (int y = C.top; y < C.bottom; ++y)
                for (int x = C.left; x < C.right; ++x)
                    std::memcpy(at(x, y, offset), v, std::size_t(es));
            continue;
        }
        DataChannel::TileReadOnly cur(ch.get(), -1);
        forEachTilePiece(C, ch->tilesAcross(), [&](int n, const IRect& p) {
            cur.switchTo(n);
            if (cur.isUniform()) {
                uint8_t v[256], c[256];
                cur.value(v);
                if (!ConvertSamples(c, v, type, ch->type(), 1))
                    return;
                for (int y = p.top; y < p.bottom; ++y)
                    for (int x = p.left; x < p.right; ++x)
                        std::memcpy(at(x, y, offset), c, std::size_t(es));
                return;
            }
            const uint8_t* in = cur.data() + (std::size_t(p.top & 63) * 64 + (p.left & 63)) * ch->elementSize();
            ConvertSamplesRect(at(p.left, p.top, offset), in, type, ch->type(), p.width(), p.height(), ps,
                               ch->elementSize(), int(stride), 64 * ch->elementSize());
        });
    }
}

template <>
void tSetData<PixelPlane>(PixelPlane& plane, const IRect& r, const void* buffer, unsigned stride,
                          const PixelFormat& format)
{
    const IRect C = r.intersected(plane.rect());
    if (C.isEmpty())
        return;
    const int ps = format.pixelSize();
    if (stride == 0)
        stride = unsigned(r.width() * ps);
    const auto* buf = static_cast<const uint8_t*>(buffer);
    for (int i = 0; i < format.count(); ++i) {
        const ChannelId id = format.pair(i).id;
        if (id == 0 || format.indexOf(id) != i || !plane.hasChannel(id))
            continue;
        const ChannelType type = format.pair(i).type;
        const int offset = format.offset(i);
        DataChannel* ch = plane.writableChannel(id);
        if (!canConvertSamples(ch->type(), type))
            continue;
        DataChannel::TileReadWrite cur(ch, -1, 1);
        forEachTilePiece(C, ch->tilesAcross(), [&](int n, const IRect& p) {
            cur.switchTo(n);
            uint8_t* out = cur.data() + (std::size_t(p.top & 63) * 64 + (p.left & 63)) * ch->elementSize();
            const uint8_t* in = buf + std::ptrdiff_t(p.top - r.top) * stride + std::ptrdiff_t(p.left - r.left) * ps + offset;
            ConvertSamplesRect(out, in, ch->type(), type, p.width(), p.height(), ch->elementSize(), ps,
                               64 * ch->elementSize(), int(stride));
        });
    }
}

} // namespace Veltrin::DataStorage
