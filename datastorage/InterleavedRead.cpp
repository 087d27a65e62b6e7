/*
 * Copies channel samples into a pixel buffer one channel at a time, converting them to the type
 * the format pair asks for. A channel's tiles are visited through one read cursor: a uniform tile
 * is converted once and spread by fillPiece, while other tiles go through ConvertSamplesRect.
 * Addresses count from the unclipped rectangle, so clipping does not shift pixels.
 */
#include "datastorage/InterleavedRead.h"

#include "datastorage/ConvertSamples.h"

#include <cstring>

namespace Veltrin::DataStorage {

namespace {

void fillPiece(uint8_t* first, const void* value, int es, int ps, unsigned stride, int w, int h)
{
    // Each step writes es bytes but advances by ps, so the bytes of the other channels in a pixel
    // are kept.
    for (int y = 0; y < h; ++y) {
        uint8_t* p = first + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < w; ++x, p += ps)
            std::memcpy(p, value, std::size_t(es));
    }
}

} // namespace

void readInterleaved(const IRect& r, const IRect& bounds, void* buffer, unsigned stride, const PixelFormat& format,
                     const std::function<DataChannel::ptr_t(ChannelId, const IRect&)>& channelOf)
{
    const IRect C = r.intersected(bounds);
    if (C.isEmpty())
        return;
    const int ps = format.pixelSize();
    // Packed rows follow r, not the clipped C: 100 pixels of 4 bytes give a stride of 400 even if
    // only 60 columns are filled.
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
        const DataChannel::ptr_t ch = channelOf(id, C);
        if (!ch) {
            const uint8_t max8 = 255;
            alignas(16) uint8_t v[8];
            // If the conversion of the opaque value returns false, the alpha bytes stay untouched.
            if (id == kChAlpha && ConvertSamples(v, &max8, type, kTypeU8, 1))
                fillPiece(at(C.left, C.top, offset), v, es, ps, stride, C.width(), C.height());
            continue;
        }
        // Declared after ch, so the cursor is destroyed before the channel pointer it was made
        // from.
        DataChannel::TileReadOnly cur(ch.get(), -1);
        forEachTilePiece(C, ch->tilesAcross(), [&](int n, const IRect& p) {
            cur.switchTo(n);
            if (cur.isUniform()) {
                alignas(16) uint8_t v[256], c[256];
                cur.value(v);
                if (ConvertSamples(c, v, type, ch->type(), 1))
                    fillPiece(at(p.left, p.top, offset), c, es, ps, stride, p.width(), p.height());
                return;
            }
            // A piece starting at column 70, row 130 lies at column 6, row 2 of its tile, which is
            // element 2 * 64 + 6 = 134.
            const uint8_t* in = cur.data() + (std::size_t(p.top & 63) * 64 + (p.left & 63)) * ch->elementSize();
            ConvertSamplesRect(at(p.left, p.top, offset), in, type, ch->type(), p.width(), p.height(), ps,
                               ch->elementSize(), int(stride), 64 * ch->elementSize());
        });
    }
}

} // namespace Veltrin::DataStorage
