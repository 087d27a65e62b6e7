// The element copy behind DataChannel::copyRect: destination tiles are
// written one at a time, each row of a destination tile gathered from at most
// two source tiles in two runs. Source tiles are pinned once per tile column
// and read ahead (software prefetch), since the hardware prefetcher does not
// follow the short strided runs through scattered tiles.
#include "datastorage/DataChannel.h"

#include "datastorage/ConvertSamples.h"
#include "datastorage/FillElements.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <emmintrin.h>

namespace Veltrin::DataStorage {

namespace {

// The pinned source tiles of one tile column: tile rows rowA and rowA + 1.
struct SourceColumn {
    int column = -1;
    DataChannel::TileReadOnly tiles[2];
    bool uniform[2] = {false, false};
    alignas(16) uint8_t value[2][256]; // a uniform tile's value, converted to the destination type
};

// The source tiles of one row of destination tiles, pinned together before
// any element is copied: a pin is an atomic update, which waits for every
// pending store, so pins interleaved with the copies would stall them.
class SourceColumns {
public:
    SourceColumns(const DataChannel& src, ChannelType dstType)
        : src_(src), dstType_(dstType), cols_(std::size_t(src.tilesAcross()) + 1)
    {
        for (auto& c : cols_)
            for (auto& t : c.tiles)
                t.reset(&src);
    }

    void pinRow(int firstColumn, int lastColumn, int rowA, int rowB)
    {
        first_ = firstColumn;
        for (int column = firstColumn; column <= lastColumn; ++column) {
            SourceColumn& c = cols_[std::size_t(column - firstColumn)];
            c.column = column;
            for (int k = 0; k < 2; ++k) {
                if (k && rowB == rowA) {
                    c.tiles[1].switchTo(-1);
                    break;
                }
                c.tiles[k].switchTo(src_.tileNumber(column, k ? rowB : rowA));
                c.uniform[k] = c.tiles[k].isUniform();
                if (c.uniform[k]) {
                    alignas(16) uint8_t v[256];
                    c.tiles[k].value(v);
                    if (dstType_ == src_.type())
                        std::memcpy(c.value[k], v, std::size_t(src_.elementSize()));
                    else
                        ConvertSamples(c.value[k], v, dstType_, src_.type(), 1);
                }
            }
        }
        last_ = lastColumn;
    }

    void unpinRow()
    {
        for (int column = first_; column <= last_; ++column)
            for (auto& t : cols_[std::size_t(column - first_)].tiles)
                t.switchTo(-1);
    }

    const SourceColumn& get(int column) const { return cols_[std::size_t(column - first_)]; }

private:
    const DataChannel& src_;
    ChannelType dstType_;
    std::vector<SourceColumn> cols_;
    int first_ = 0, last_ = -1;
};

// Prefetches bytes [x0, x1) of rows [y0, y1) of a tile (rows 64 elements apart).
// Always inlined: GCC drops calls to a function that only prefetches.
[[gnu::always_inline]] inline void prefetchRows(const uint8_t* data, int es, int x0, int x1, int y0, int y1)
{
    const std::size_t rowBytes = std::size_t(64) * es;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = data + std::size_t(y) * rowBytes;
        for (std::size_t b = std::size_t(x0) * es; b < std::size_t(x1) * es; b += 64)
            _mm_prefetch(reinterpret_cast<const char*>(row + b), _MM_HINT_T0);
    }
}

// Copies bytes (a multiple of 16) to a 16-byte aligned destination with
// non-temporal stores.
inline void streamBytes(uint8_t* dst, const uint8_t* src, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; i += 16)
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
}

} // namespace

void copyClippedRect(DataChannel& dst, const DataChannel& src, const IRect& D, IPoint o)
{
    const int des = dst.elementSize(), ses = src.elementSize();
    const bool sameType = dst.type() == src.type();
    SourceColumns columns(src, dst.type());
    const int tx0 = D.left >> 6, tx1 = (D.right + 63) >> 6;
    const int ty0 = D.top >> 6, ty1 = (D.bottom + 63) >> 6;
    // Large copies write whole destination tiles with streaming stores, as
    // memcpy does above the cache size: no reads of lines about to be overwritten.
    const bool stream = int64_t(D.width()) * D.height() * des >= (int64_t(8) << 20);
    std::vector<DataChannel::TileReadWrite> writers(std::size_t(tx1 - tx0), DataChannel::TileReadWrite(&dst, -1, 0));
    for (int ty = ty0; ty < ty1; ++ty) {
        // Source rows of this row of destination tiles: [sy0, sy1), split at ys.
        const int dy0 = std::max(D.top, ty * 64), dy1 = std::min(D.bottom, ty * 64 + 64);
        const int sy0 = dy0 - o.y, sy1 = dy1 - o.y;
        const int ra = sy0 >> 6, rb = (sy1 - 1) >> 6;
        const int ys = std::min(sy1, (ra + 1) * 64);
        // Whole aligned tiles are shared; every other destination tile is
        // pinned for writing, all before the first element is copied.
        for (int tx = tx0; tx < tx1; ++tx) {
            const int dx0 = std::max(D.left, tx * 64), dx1 = std::min(D.right, tx * 64 + 64);
            const int sx0 = dx0 - o.x, sx1 = dx1 - o.x;
            const int dn = dst.tileNumber(tx, ty);
            if (sameType && (sx0 & 63) == 0 && sx1 - sx0 == 64 && (sy0 & 63) == 0 && sy1 - sy0 == 64) {
                dst.shareTile(dn, src, src.tileNumber(sx0 >> 6, ra)); // aligned whole tile: shared, not copied
                continue;
            }
            if (dx1 - dx0 == 64 && dy1 - dy0 == 64)
                writers[std::size_t(tx - tx0)].switchToOverwrite(dn);
            else
                writers[std::size_t(tx - tx0)].switchTo(dn);
        }
        columns.pinRow((D.left - o.x) >> 6, (D.right - 1 - o.x) >> 6, ra, rb);
        for (int tx = tx0; tx < tx1; ++tx) {
            DataChannel::TileReadWrite& w = writers[std::size_t(tx - tx0)];
            if (!w.data())
                continue; // shared
            const int dx0 = std::max(D.left, tx * 64), dx1 = std::min(D.right, tx * 64 + 64);
            const int sx0 = dx0 - o.x, sx1 = dx1 - o.x;
            const int ca = sx0 >> 6, cb = (sx1 - 1) >> 6;
            const int xs = std::min(sx1, (ca + 1) * 64);
            const SourceColumn& left = columns.get(ca);
            const SourceColumn& right = columns.get(cb);
            // Read ahead the new source column of the next destination tile.
            if (tx + 1 < tx1) {
                const int nx1 = std::min(D.right, tx * 64 + 128) - o.x;
                const int nb = (nx1 - 1) >> 6;
                if (nb > cb) {
                    const SourceColumn& next = columns.get(nb);
                    const int x0 = std::max(sx1, nb * 64) & 63, x1 = ((nx1 - 1) & 63) + 1;
                    for (int k = 0; k <= rb - ra; ++k)
                        if (!next.uniform[k])
                            prefetchRows(next.tiles[k].data(), ses, x0, x1, (k ? ys : sy0) & 63,
                                         (((k ? sy1 : ys) - 1) & 63) + 1);
                }
            }
            uint8_t* tileOut = w.data();
            const int wl = xs - sx0, wr = sx1 - xs;
            for (int k = 0; k <= rb - ra; ++k) {
                const int yA = k ? ys : sy0, yB = k ? sy1 : ys;
                const bool uL = left.uniform[k], uR = wr > 0 && right.uniform[k];
                const uint8_t* inL = left.tiles[k].data() + (std::size_t(yA & 63) * 64 + (sx0 & 63)) * ses;
                const uint8_t* inR = wr > 0 ? right.tiles[k].data() + std::size_t(yA & 63) * 64 * ses : nullptr;
                uint8_t* out = tileOut + (std::size_t((yA + o.y) & 63) * 64 + (dx0 & 63)) * des;
                const int h = yB - yA;
                if (sameType) {
                    const std::size_t bl = std::size_t(wl) * des, br = std::size_t(wr) * des;
                    const std::size_t inStride = std::size_t(64) * ses, outStride = std::size_t(64) * des;
                    // inR is null when the source columns lie in one tile (br == 0):
                    // it is neither read nor advanced then.
                    if (!uL && !uR && stream && (bl | br) % 16 == 0 && dx1 - dx0 == 64 && dy1 - dy0 == 64) {
                        for (int y = 0; y < h; ++y, out += outStride, inL += inStride) {
                            streamBytes(out, inL, bl);
                            if (br) {
                                streamBytes(out + bl, inR, br);
                                inR += inStride;
                            }
                        }
                        continue;
                    }
                    if (!uL && !uR) {
                        for (int y = 0; y < h; ++y, out += outStride, inL += inStride) {
                            copyBytesShort(out, inL, bl);
                            if (br) {
                                copyBytesShort(out + bl, inR, br);
                                inR += inStride;
                            }
                        }
                        continue;
                    }
                    for (int y = 0; y < h; ++y, out += outStride, inL += inStride) {
                        if (uL)
                            fillElementRun(out, left.value[k], des, wl);
                        else
                            copyBytesShort(out, inL, bl);
                        if (wr > 0) {
                            if (uR)
                                fillElementRun(out + bl, right.value[k], des, wr);
                            else
                                copyBytesShort(out + bl, inR, br);
                            inR += inStride;
                        }
                    }
                    continue;
                }
                if (uL)
                    fillElementRect(out, left.value[k], des, wl, h, 64L * des);
                else
                    ConvertSamplesRect(out, inL, dst.type(), src.type(), wl, h, des, ses, 64 * des, 64 * ses);
                if (wr > 0) {
                    uint8_t* outR = out + std::size_t(wl) * des;
                    if (uR)
                        fillElementRect(outR, right.value[k], des, wr, h, 64L * des);
                    else
                        ConvertSamplesRect(outR, inR, dst.type(), src.type(), wr, h, des, ses, 64 * des, 64 * ses);
                }
            }
        }
        if (stream)
            _mm_sfence(); // streamed stores are visible before the tiles are let go
        for (auto& w : writers)
            w.release();
        columns.unpinRow();
    }
}

} // namespace Veltrin::DataStorage
