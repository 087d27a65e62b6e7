/*
 * Composites whole tiles in one walk over all channels of a pixel, as a faster way beside the
 * per-channel passes. The factory returns null when the channels, offsets or opacity do not suit
 * the walk, and the call operator returns false for a single tile that the passes must handle. Two
 * sets of read pins alternate between calls: one serves the current tile while the other already
 * holds the next tile of the row. This state makes an object unfit for concurrent calls, and it
 * pays off when tiles are visited from left to right.
 */
#include "document/blend/NormalPixelTiles.h"

#include "datastorage/simd/SimdLevel.h"

namespace Veltrin::Document::Detail {

using namespace DataStorage;

namespace {

constexpr int kTile = 64;

bool ofType(const DataChannel* c, ChannelType type) { return c && c->type() == type; }

} // namespace

std::unique_ptr<NormalPixelTiles> NormalPixelTiles::make(const Channels& c, const IPoint& layerOffset,
                                                         const IPoint& alphaOffset, float opacity, bool sameOpacity)
{
    // The range test is written in the negative so that a NaN opacity is refused too.
    if (Simd::level() < 2 || !sameOpacity || !(opacity >= 1e-30f && opacity <= 1.0f))
        return nullptr;
    // Offsets must be whole tiles, so that one layer tile lies under one output tile: 128 passes,
    // 100 does not.
    if (c.colours < 1 || c.colours > 4 || layerOffset.x % kTile || layerOffset.y % kTile || alphaOffset.x % kTile ||
        alphaOffset.y % kTile)
        return nullptr;
    // The fallback type merely avoids a null access; a missing backdrop alpha is refused two
    // checks further on.
    const ChannelType type = c.a1 ? c.a1->type() : kTypeU8;
    if (type != kTypeU8 && type != kTypeU16 && type != kTypeFloat)
        return nullptr;
    if (!ofType(c.a1, type) || !ofType(c.a2, type) || (c.outAlpha && !ofType(c.outAlpha, type)))
        return nullptr;
    const DataChannel* outs[5] = {c.outAlpha};
    for (int k = 0; k < c.colours; ++k) {
        if (!ofType(c.out[k], type) || !ofType(c.x1[k], type) || !ofType(c.x2[k], type))
            return nullptr;
        outs[k + 1] = c.out[k];
    }
    // The passes read each output only where they write it, and only as the
    // backdrop of its own channel; the walk reads all inputs of a pixel
    // before it writes any.
    for (const DataChannel* o : outs) {
        if (!o)
            continue;
        // An output red may also be the backdrop's red, but not its green or a layer channel.
        if (o == c.a2 || (o == c.a1 && o != c.outAlpha))
            return nullptr;
        for (int k = 0; k < c.colours; ++k)
            if (o == c.x2[k] || (o == c.x1[k] && o != c.out[k]))
                return nullptr;
    }
    return std::unique_ptr<NormalPixelTiles>(new NormalPixelTiles(c, layerOffset, alphaOffset, opacity));
}

NormalPixelTiles::NormalPixelTiles(const Channels& c, const IPoint& layerOffset, const IPoint& alphaOffset,
                                   float opacity)
    : ch_(c), layerTiles_{layerOffset.x / kTile, layerOffset.y / kTile}, alphaTiles_{alphaOffset.x / kTile,
                                                                                     alphaOffset.y / kTile},
      opacity_(opacity), walk_(Simd::Avx512::available() ? Simd::Avx512::normalPixels : Simd::Avx2::normalPixels),
      type_(c.a1->type())
{
    // Order of the pins for n colours: backdrop colours, backdrop alpha, layer colours, layer
    // alpha. With n = 3 these are 0 to 2, 3, 4 to 6, and 7; the other methods rely on it.
    const int n = ch_.colours;
    for (auto& set : read_) {
        for (int k = 0; k < n; ++k) {
            set[k].reset(ch_.x1[k]);
            set[n + 1 + k].reset(ch_.x2[k]);
        }
        set[n].reset(ch_.a1);
        set[2 * n + 1].reset(ch_.a2);
    }
}

IPoint NormalPixelTiles::tilesOffset(int k) const
{
    const int n = ch_.colours;
    return k <= n ? IPoint{0, 0} : k == 2 * n + 1 ? alphaTiles_ : layerTiles_;
}

void NormalPixelTiles::pinInputs(int s, int tx, int ty)
{
    for (int k = 0; k < 2 * ch_.colours + 2; ++k) {
        const IPoint d = tilesOffset(k);
        read_[s][k].switchTo(read_[s][k].channel()->tileNumber(tx - d.x, ty - d.y));
    }
}

// Runs before a tile is handed back, so that pins left here do not force the passes to copy tiles
// they write.
void NormalPixelTiles::unpinInputs()
{
    for (auto& set : read_)
        for (DataChannel::TileReadOnly& r : set)
            r.switchTo(-1);
    ahead_ = {-1, -1};
}

// Returns true when the tile is finished. On false nothing has been written and the pins are gone.
bool NormalPixelTiles::operator()(int tx, int ty, const IRect& rect)
{
    const IRect tile{tx * kTile, ty * kTile, tx * kTile + kTile, ty * kTile + kTile};
    if (rect.intersected(tile) != tile) {
        unpinInputs();
        return false;
    }
    const int n = ch_.colours;
    // If the previous call looked ahead to this tile, the current set already holds its inputs.
    if (ahead_ != IPoint{tx, ty})
        pinInputs(current_, tx, ty);
    ahead_ = {-1, -1};
    DataChannel::TileReadOnly* read = read_[current_];
    for (int k = 0; k < 2 * n + 2; ++k)
        if (read[k].isUniform()) {
            unpinInputs();
            return false; // a uniform tile: the passes classify it
        }

    // The next tile of the row: pin its inputs, which the walk fetches
    // while it computes this one.
    const int next = current_ ^ 1;
    Simd::Avx2::NormalPixels p;
    // Looks ahead only to a whole tile. With a right edge of 200, the tile ending at 128 pins the
    // one up to 192, which itself pins nothing further.
    if (tile.right + kTile <= rect.right) {
        pinInputs(next, tx + 1, ty);
        for (int k = 0; k < 2 * n + 2; ++k)
            p.ahead[k] = read_[next][k].data();
        p.aheadCount = 2 * n + 2;
        ahead_ = {tx + 1, ty};
    }

    {
        // Write pins as the passes take them: the reads of an output at the
        // places written need no private copy; any other holder or reader
        // does (the next tile's pins are on other tiles).
        DataChannel::TileReadWrite write[5];
        // Tells the channel about the one read pin held on the same tile, which would otherwise
        // count as a foreign reader and cause a copy.
        auto pinWrite = [&](DataChannel::TileReadWrite& w, DataChannel* out, const DataChannel::TileReadOnly& own) {
            const int no = out->tileNumber(tx, ty);
            const bool reads = own.channel() == out && own.tileNum() == no;
            w.reset(out);
            w.switchToInPlace(no, reads ? own.tile() : nullptr, reads ? 1 : 0);
            return w.data();
        };
        p.mode = ch_.mode;
        p.type = type_;
        p.colours = n;
        for (int k = 0; k < n; ++k) {
            p.x1[k] = read[k].data();
            p.x2[k] = read[n + 1 + k].data();
        }
        p.a1 = read[n].data();
        p.a2 = read[2 * n + 1].data();
        for (int k = 0; k < n; ++k)
            p.out[k] = pinWrite(write[k], ch_.out[k], read[k]);
        if (ch_.outAlpha)
            p.outAlpha = pinWrite(write[4], ch_.outAlpha, read[n]);
        walk_(p, kTile * kTile, opacity_);
    }
    // The write pins ended with the block above; now the reads are released and the sets change
    // places.
    for (int k = 0; k < 2 * n + 2; ++k)
        read[k].switchTo(-1);
    current_ = next;
    return true;
}

} // namespace Veltrin::Document::Detail
