// Copies between planes, fills with one pixel and interleaved pixel access,
// all channel by channel through the channel operations (whole aligned tiles
// are shared, whole covered tiles become constant tiles).
#include "datastorage/ConvertSamples.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/InterleavedRead.h"
#include "datastorage/FillElements.h"
#include "datastorage/PixelPlane.h"

#include <emmintrin.h>

#include <cstring>
#include <vector>

namespace Veltrin::DataStorage {

namespace {

// Whether the region is exactly one rectangle equal to r.
bool isSingleRect(const IRegion& region, const IRect& r) { return region.size() == 1 && region.rects()[0] == r; }

// The byte lanes (bit b: byte b of a pixel) in which some pixel of a w x h
// area differs from the first pixel; ps is at most 64.
uint64_t varyingLanes(const uint8_t* p, int w, int h, int ps, int stride)
{
    // Four-byte pixels take a short cut: each pixel is XORed with the first one and the results
    // are ORed together, so a bit ends up set only if some pixel differs from the first in that
    // bit.
    if (ps == 4) {
        uint32_t first, diff = 0;
        std::memcpy(&first, p, 4);
        const __m128i firsts = _mm_set1_epi32(int(first));
        __m128i diffs = _mm_setzero_si128();
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = p + std::ptrdiff_t(y) * stride;
            int x = 0;
            // The loads are unaligned because a row may start at any address the caller's buffer
            // and stride give.
            for (; x + 4 <= w; x += 4)
                diffs = _mm_or_si128(
                    diffs, _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x)), firsts));
            // The last w % 4 pixels of a row are compared one by one, so nothing beyond the row's
            // w pixels is read.
            for (; x < w; ++x) {
                uint32_t v;
                std::memcpy(&v, row + 4 * x, 4);
                diff |= v ^ first;
            }
        }
        alignas(16) uint32_t lanes4[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes4), diffs);
        // Each of the four lanes holds a whole pixel, so ORing them keeps every byte at its place
        // within the pixel.
        diff |= lanes4[0] | lanes4[1] | lanes4[2] | lanes4[3];
        uint64_t lanes = 0;
        // Byte b of a pixel sits in bits 8b to 8b+7. If only the third byte ever changes, say diff
        // = 0x00050000, bit 2 is set and the result is 4.
        for (int b = 0; b < 4; ++b)
            if ((diff >> (8 * b)) & 0xFF)
                lanes |= uint64_t(1) << b;
        return lanes;
    }
    // Other pixel sizes are compared byte by byte. Each byte needs its own bit in the 64-bit
    // result, hence the limit on ps.
    uint64_t lanes = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* q = p + std::ptrdiff_t(y) * stride + std::ptrdiff_t(x) * ps;
            for (int b = 0; b < ps; ++b)
                if (q[b] != p[b])
                    lanes |= uint64_t(1) << b;
        }
    return lanes;
}

} // namespace

// Assigning the whole plane is a valid copy only if it neither adds nor drops a channel, so set
// must equal the channel sets of both planes (slot 0 is masked out). Profiles are compared by
// pointer: equal profiles held in two objects fail the test and the copy then goes channel by
// channel. Palettes are compared by presence alone.
bool PixelPlane::canShareWhole(const PixelPlane& src, ChannelSet set) const
{
    return src.size_ == size_ && src.channelType_ != 0 && src.channelType_ == channelType_ &&
           src.profile_.get() == profile_.get() && bool(src.palette_) == bool(palette_) &&
           set == src.channelSet(0x7FFFFFFE) && set == channelSet(0x7FFFFFFE);
}

// Clips the target to this plane and moves the source corner by the same amount, so that pixels
// keep their partners. With srcRect {0,0,100,100}, dstPos {-10,0} and a 50 x 50 plane, D is
// {0,0,50,50} and S is {10,0,60,50}. Channels that either plane lacks are skipped; none are
// created.
void PixelPlane::copyRectChannels(const PixelPlane& src, ChannelSet set, const IRect& srcRect, IPoint dstPos)
{
    if (srcRect.isEmpty())
        return;
    const IRect D =
        IRect{dstPos.x, dstPos.y, dstPos.x + srcRect.width(), dstPos.y + srcRect.height()}.intersected(rect());
    if (D.isEmpty())
        return;
    const IRect S{srcRect.left + D.left - dstPos.x, srcRect.top + D.top - dstPos.y, srcRect.left + D.right - dstPos.x,
                  srcRect.top + D.bottom - dstPos.y};
    for (int id = 0; id < kMaxChannelSlots; ++id) {
        if (!(set & channelBit(id)))
            continue;
        // The reference held here keeps the source channel alive while writableChannel may detach
        // this plane's own, which matters when src is this plane.
        const DataChannel::ptr_t from = src.channelRef(id);
        if (!from || !hasChannel(id))
            continue;
        DataChannel::copyRect(*writableChannel(id), *from, S, IPoint{D.left, D.top});
    }
}

void PixelPlane::copyFrom(const PixelPlane& src, ChannelSet set, const IRect& srcRect, IPoint dstPos)
{
    // Copying a plane onto itself in place changes nothing, so no channel is detached for it.
    if (&src == this && srcRect == rect() && dstPos == IPoint{0, 0})
        return;
    // A copy of everything to the same place becomes a plane assignment; every other case is
    // clipped and copied per channel.
    if (srcRect == src.rect() && dstPos == IPoint{0, 0} && canShareWhole(src, set)) {
        *this = src;
        return;
    }
    copyRectChannels(src, set, srcRect, dstPos);
}

// ---- pyramid sources ----

PixelPlane::PixelPlane(const DataPyramidLevel& level) : size_(level.size()), channelType_(level.channelType(0))
{
    // Palette and profile are read only from a level that has an owner; otherwise both members
    // keep their default state.
    if (level.owner()) {
        palette_ = level.palette();
        profile_ = level.profile();
    }
    for (int id = 1; id < DataPyramidLevel::kSlots; ++id) {
        if (!level.hasChannel(id))
            continue;
        // The whole level is brought up to date before the reference is taken, because the plane
        // then uses the channel directly and no longer asks the level for it.
        level.update(level.rect(), id);
        channels_[id] = level.channelRef(id);
        ++channelCount_;
    }
}

PixelPlane::PixelPlane(const DataPyramid& pyramid)
{
    // A pyramid without levels leaves the plane as default-constructed.
    if (pyramid.levelCount() > 0) {
        PixelPlane p(pyramid.level(pyramid.baseLevel()));
        swap(p);
    }
}

PixelPlane& PixelPlane::operator=(const DataPyramidLevel& level)
{
    // The new plane is built completely before the swap, so an exception while the level is being
    // updated leaves this plane as it was.
    PixelPlane p(level);
    swap(p);
    return *this;
}

// The same test as for two planes, with the level's channel set read through the pyramid's id
// mask. A level whose type is 0 is never shared.
bool PixelPlane::canShareWhole(const DataPyramidLevel& src, ChannelSet set) const
{
    const ChannelType type = src.channelType(0);
    return src.size() == size_ && type != 0 && type == channelType_ && src.profile().get() == profile_.get() &&
           bool(src.palette()) == bool(palette_) && set == src.channelSet(DataPyramid::kIdMask) &&
           set == channelSet(0x7FFFFFFE);
}

// Reads the pyramid's base level only. The whole-level case goes through the assignment above,
// which updates every channel of the level; otherwise just the clipped part is requested.
void PixelPlane::copyFrom(const DataPyramid& src, ChannelSet set, const IRect& srcRect, IPoint dstPos)
{
    if (src.levelCount() == 0 || srcRect.isEmpty())
        return;
    const DataPyramidLevel& level = src.level(src.baseLevel());
    if (srcRect == level.rect() && dstPos == IPoint{0, 0} && canShareWhole(level, set)) {
        *this = level;
        return;
    }
    const IRect D =
        IRect{dstPos.x, dstPos.y, dstPos.x + srcRect.width(), dstPos.y + srcRect.height()}.intersected(rect());
    if (D.isEmpty())
        return;
    const IRect S{srcRect.left + D.left - dstPos.x, srcRect.top + D.top - dstPos.y, srcRect.left + D.right - dstPos.x,
                  srcRect.top + D.bottom - dstPos.y};
    for (int id = 1; id < DataPyramidLevel::kSlots; ++id) {
        if (!(set & channelBit(id)) || !hasChannel(id))
            continue;
        // The level is asked for the channel with the rectangle S, so the request covers no more
        // than the copy will read. A null answer skips the channel.
        if (const DataChannel* from = level.channel(S, id))
            DataChannel::copyRect(*writableChannel(id), *from, S, IPoint{D.left, D.top});
    }
}

// The region is in source coordinates and offset leads from there to this plane: a rectangle
// {0,0,10,10} with offset {5,5} is written to {5,5,15,15}.
void PixelPlane::copyRegionFrom(const DataPyramidLevel& src, ChannelSet set, const IRegion& region, IPoint offset)
{
    if (offset == IPoint{0, 0} && isSingleRect(region, src.rect()) && canShareWhole(src, set)) {
        *this = src;
        return;
    }
    const IRect bounds = region.bounds().translated(offset.x, offset.y).intersected(rect());
    if (bounds.isEmpty())
        return;
    // The bounds of all pieces are mapped back to the source, so one request per channel serves
    // every rectangle in the loop below.
    const IRect srcBounds = bounds.translated(-offset.x, -offset.y).intersected(src.rect());
    for (int id = 1; id < DataPyramidLevel::kSlots; ++id) {
        if (!(set & channelBit(id)) || !hasChannel(id) || !src.hasChannel(id))
            continue;
        const DataChannel* from = src.channel(srcBounds, id);
        if (!from)
            continue;
        DataChannel* to = writableChannel(id);
        for (const IRect& r : region.rects()) {
            const IRect D = r.translated(offset.x, offset.y).intersected(rect());
            if (!D.isEmpty())
                DataChannel::copyRect(*to, *from, D.translated(-offset.x, -offset.y), IPoint{D.left, D.top});
        }
    }
}

// The id selects the target channel only; src is a bare channel and may come from any slot.
void PixelPlane::copyChannelFrom(const DataChannel& src, ChannelId id, const IRect& srcRect, IPoint dstPos)
{
    if (srcRect.isEmpty() || !hasChannel(id))
        return;
    const IRect D =
        IRect{dstPos.x, dstPos.y, dstPos.x + srcRect.width(), dstPos.y + srcRect.height()}.intersected(rect());
    if (D.isEmpty())
        return;
    const IRect S{srcRect.left + D.left - dstPos.x, srcRect.top + D.top - dstPos.y, srcRect.left + D.right - dstPos.x,
                  srcRect.top + D.bottom - dstPos.y};
    DataChannel::copyRect(*writableChannel(id), src, S, IPoint{D.left, D.top});
}

// As in the level version, the region lies in source coordinates and is clipped against this plane
// after the offset is added.
void PixelPlane::copyRegionFrom(const PixelPlane& src, ChannelSet set, const IRegion& region, IPoint offset)
{
    if (offset == IPoint{0, 0} && isSingleRect(region, src.rect()) && canShareWhole(src, set)) {
        *this = src;
        return;
    }
    // Testing the bounds first avoids calling writableChannel, and so a possible detach, when
    // nothing can land in this plane.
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

// With the region as first argument it is in destination coordinates, and the source lies at
// region minus offset: {64,0,128,64} with offset {64,0} reads {0,0,64,64}. Swapping this overload
// for the one with the source first therefore changes which side the region describes. The pieces
// are clipped against the source here.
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

// Single-channel form with the same destination-based region. The source channel's own rectangle
// does the clipping, and id names the channel written.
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

// The target is passed in as a channel, so the caller must already have made it writable. Clipping
// uses the rectangle of the source channel, and a missing source channel leaves dst untouched.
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

// Each channel has its own dirty region, so channels are copied one at a time with a set of one
// bit. The regions are in this plane's coordinates, as the region-first overload expects.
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

// The regions differ per channel, so the pixel is split and each element is filled separately. If
// an id occurs twice in the format, only its first entry counts; id 0 is skipped.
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
        // The one-channel format has its element at the start, so the pointer is moved to that
        // element. A null pixel stays null and fills with zeros.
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
        // The buffer starts zeroed, which is the value used when pixel is null.
        alignas(16) uint8_t value[256] = {};
        if (pixel) {
            // Offset and type are both looked up by id, so they describe the same entry of the
            // format.
            const auto* element = static_cast<const uint8_t*>(pixel) + format.offsetOf(pair.id);
            const ChannelType from = format.pair(format.indexOf(pair.id)).type;
            // A sample type that cannot be converted leaves this channel's samples alone and goes
            // on with the next one.
            if (!ConvertSamples(value, element, c->type(), from, 1))
                continue;
        }
        // The value was converted once to the channel's type and serves all rectangles; each is
        // clipped to the plane before filling.
        for (const IRect& q : region.rects()) {
            const IRect clipped = q.intersected(rect());
            if (!clipped.isEmpty())
                c->fill(clipped, value);
        }
    }
}

// The callback ignores the rectangle it is given: unlike a pyramid level, a plane has no update to
// run before a channel is read.
template <>
void tGetData<PixelPlane>(const PixelPlane& plane, const IRect& r, void* buffer, unsigned stride,
                          const PixelFormat& format)
{
    readInterleaved(r, plane.rect(), buffer, stride, format,
                    [&](ChannelId id, const IRect&) { return plane.channelRef(id); });
}

// Works in two passes. The first notes, for each wholly covered tile, which bytes of the pixel
// vary. The second goes through the channels and writes each tile either as one value or sample by
// sample.
template <>
void tSetData<PixelPlane>(PixelPlane& plane, const IRect& r, const void* buffer, unsigned stride,
                          const PixelFormat& format)
{
    const IRect C = r.intersected(plane.rect());
    if (C.isEmpty())
        return;
    const int ps = format.pixelSize();
    // Packed rows have the width of r, not of the clipped C, because the buffer describes all of
    // r. With r 100 pixels wide and 4-byte pixels the stride is 400, even if only 60 columns lie
    // in the plane.
    if (stride == 0)
        stride = unsigned(r.width() * ps);
    const auto* buf = static_cast<const uint8_t*>(buffer);
    // Buffer positions count from r's corner, so a piece clipped at the left or top starts further
    // inside the buffer.
    auto source = [&](const IRect& p) {
        return buf + std::ptrdiff_t(p.top - r.top) * stride + std::ptrdiff_t(p.left - r.left) * ps;
    };
    // A channel whose samples are all alike over a piece that covers its
    // whole tile gets a constant tile at once: no tile is made private,
    // written and checked again (inside a painted shape the alpha stays
    // constant even where the colour changes).
    struct WholeTile {
        int n;
        uint64_t varying;
    };
    std::vector<WholeTile> whole;
    // Larger pixels do not fit the 64-bit lane mask; the list then stays empty and every tile is
    // written sample by sample.
    if (ps <= 64) {
        const int across = (plane.width() + 63) >> 6;
        forEachTilePiece(C, across, [&](int n, const IRect& p) {
            // The tile is clipped to the plane, so a narrow edge tile also counts as whole. In a
            // plane 100 pixels wide the second tile spans 64 to 100, and a piece of those 36
            // columns covers it.
            const IRect tile =
                IRect{p.left & ~63, p.top & ~63, (p.left & ~63) + 64, (p.top & ~63) + 64}.intersected(plane.rect());
            if (p == tile)
                whole.push_back({n, varyingLanes(source(p), p.width(), p.height(), ps, int(stride))});
        });
    }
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
        const int size = elementSizeOf(type);
        // Selects the bytes of this channel's element: size 2 at offset 4 gives 3 << 4 = 0x30. A
        // size of 64 is handled apart because shifting a 64-bit value by 64 is undefined.
        const uint64_t lanes = size >= 64 ? ~uint64_t(0) : ((uint64_t(1) << size) - 1) << offset;
        // Both walks visit the pieces of C in the same order, so one iterator stays in step with
        // the list. It moves on whenever the tile number matches, whether or not the tile turns
        // out constant.
        auto next = whole.begin();
        forEachTilePiece(C, ch->tilesAcross(), [&](int n, const IRect& p) {
            const uint8_t* in = source(p) + offset;
            if (next != whole.end() && next->n == n && !((next++)->varying & lanes)) {
                alignas(16) uint8_t value[256];
                ConvertSamples(value, in, ch->type(), type, 1);
                ch->setTileValue(n, value);
                return;
            }
            // Only tiles that need single samples are opened here; constant ones have already
            // returned.
            cur.switchTo(n);
            // Tile rows are 64 elements apart even where the piece is narrower. A piece starting
            // at (70, 3) begins at element 3 * 64 + 6 = 198 of its tile.
            uint8_t* out = cur.data() + (std::size_t(p.top & 63) * 64 + (p.left & 63)) * ch->elementSize();
            ConvertSamplesRect(out, in, ch->type(), type, p.width(), p.height(), ch->elementSize(), ps,
                               64 * ch->elementSize(), int(stride));
        });
    }
}

} // namespace Veltrin::DataStorage
