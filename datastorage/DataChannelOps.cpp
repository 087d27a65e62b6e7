// Operations of DataChannel over rectangles, regions and whole channels:
// uniformity queries, fills, rectangle copies, packed-buffer transfers and
// change detection. Whole covered tiles are handled by reference.
#include "datastorage/DataChannel.h"

#include "datastorage/ConstantTileCache.h"
#include "datastorage/ConvertSamples.h"
#include "datastorage/FillElements.h"

#include <cstring>
#include <stdexcept>

namespace Veltrin::DataStorage {

namespace {

// Whether every element of r (within one tile's data) equals value.
bool blockEquals(const uint8_t* tileData, int es, const IRect& r, const uint8_t* value)
{
    // Coordinates are the channel's; & 63 turns them into positions in the tile, whose rows lie 64
    // elements apart. Row 130, for instance, is row 2 of its tile.
    for (int y = r.top; y < r.bottom; ++y) {
        const uint8_t* row = tileData + (std::size_t(y & 63) * 64 + std::size_t(r.left & 63)) * es;
        const int w = r.width();
        switch (es) {
        case 1:
            for (int x = 0; x < w; ++x)
                if (row[x] != value[0])
                    return false;
            break;
        default:
            // Wider elements are compared as bytes, so two encodings of an equal float, such as
            // 0.0 and -0.0, count as different.
            for (int x = 0; x < w; ++x)
                if (std::memcmp(row + std::size_t(x) * es, value, std::size_t(es)) != 0)
                    return false;
        }
    }
    return true;
}

// Callers clip r to the channel first: division rounds toward zero, so a left of -10 would give
// column 0 rather than -1.
IRect tileGridRange(const IRect& r)
{
    // Columns left/64 .. (right+63)/64, rows likewise, at least one each.
    const int c0 = r.left / 64, r0 = r.top / 64;
    // The ends are exclusive: left 60 and right 130 give c0 = 0 and c1 = 193 / 64 = 3, so columns
    // 0, 1 and 2.
    const int c1 = std::max((r.right + 63) / 64, c0 + 1), r1 = std::max((r.bottom + 63) / 64, r0 + 1);
    return {c0, r0, c1, r1};
}

} // namespace

// Carries one reference element, have, from tile to tile. The first tile looked at supplies it,
// and each later tile must match it or the search stops.
bool DataChannel::isUniform(const IRect& rect, void* value) const
{
    const IRect R = rect.intersected(this->rect());
    if (R.isEmpty() || tiles_.empty())
        return false; // nothing to look at: no value to report
    const IRect g = tileGridRange(R);
    alignas(16) uint8_t have[256];
    bool known = false;
    for (int ty = g.top; ty < g.bottom; ++ty) {
        for (int tx = g.left; tx < g.right; ++tx) {
            const int n = tileNumber(tx, ty);
            TileReadOnly cur(this, n); // settles under the lock
            if (cur.isUniform()) {
                alignas(16) uint8_t v[256];
                cur.value(v);
                // The reference may come from a uniform tile or from the first element of a partly
                // covered one; both are compared the same way.
                if (known && std::memcmp(v, have, std::size_t(elementSize_)) != 0)
                    return false;
                std::memcpy(have, v, std::size_t(elementSize_));
                known = true;
                continue;
            }
            const IRect tr = tileRect(n);
            // A Varied tile is taken to hold two values. Edge tiles are read:
            // after a shrink their inside may be uniform while the part beyond
            // the edge made them Varied.
            if (R.contains(tr) && tr.width() == 64 && tr.height() == 64)
                return false;
            const IRect part = R.intersected(tr);
            if (!known) {
                // With no reference yet, the first covered element becomes it, and blockEquals
                // then checks the rest of the part against it.
                std::memcpy(have, cur.data() + (std::size_t(part.top & 63) * 64 + (part.left & 63)) * elementSize_,
                            std::size_t(elementSize_));
                known = true;
            }
            if (!blockEquals(cur.data(), elementSize_, part, have))
                return false;
        }
    }
    // Written only on success, so a caller's buffer is left alone when the answer is false. A null
    // value asks for the answer alone.
    if (value)
        std::memcpy(value, have, std::size_t(elementSize_));
    return true;
}

// True only if each rectangle is uniform by itself and all hold the same element. A rectangle
// wholly outside the channel makes the result false, since the rectangle query reports false when
// nothing is left after clipping.
bool DataChannel::isUniform(const IRegion& region, void* value) const
{
    if (region.isEmpty())
        return false;
    alignas(16) uint8_t first[256], v[256];
    const auto& rects = region.rects();
    if (!isUniform(rects[0], first))
        return false;
    for (std::size_t i = 1; i < rects.size(); ++i)
        if (!isUniform(rects[i], v) || std::memcmp(v, first, std::size_t(elementSize_)) != 0)
            return false;
    if (value)
        std::memcpy(value, first, std::size_t(elementSize_));
    return true;
}

bool DataChannel::isUniform(void* value) const { return isUniform(rect(), value); }

// Whole tiles are set by value and partly covered ones are written element by element. A null
// value fills with zeroElement().
void DataChannel::fill(const IRect& rect, const void* value)
{
    if (rect.isEmpty())
        return;
    const IRect R = rect.intersected(this->rect());
    if (R.isEmpty())
        return;
    const auto* val = static_cast<const uint8_t*>(value ? value : zeroElement());
    const IRect g = tileGridRange(R);
    for (int ty = g.top; ty < g.bottom; ++ty) {
        for (int tx = g.left; tx < g.right; ++tx) {
            const int n = tileNumber(tx, ty);
            // A tile that already holds the value uniformly is skipped, so it is neither replaced
            // nor pinned for writing.
            if (isTileUniform(n)) {
                alignas(16) uint8_t v[256];
                tileValue(n, v);
                if (std::memcmp(v, val, std::size_t(elementSize_)) == 0)
                    continue;
            }
            const int left = tx * 64, top = ty * 64;
            // A last column or row counts as fully covered once R reaches the channel's edge. With
            // width 100, a fill up to 100 compares against 64..100 and sets the whole tile; a fill
            // up to 90 compares against 64..128 and writes elements instead.
            const IRect tr{left, top, tx == tilesAcross_ - 1 && R.right >= size_.width ? size_.width : left + 64,
                           ty == tilesDown_ - 1 && R.bottom >= size_.height ? size_.height : top + 64};
            if (R.contains(tr)) {
                setTileValue(n, val);
                continue;
            }
            const IRect part = R.intersected(tr);
            TileReadWrite w(this, n, 0);
            fillElementRect(w.data() + (std::size_t(part.top & 63) * 64 + (part.left & 63)) * elementSize_, val,
                            elementSize_, part.width(), part.height(), 64L * elementSize_);
        }
    }
}

void DataChannel::fillRectMax(const IRect& r)
{
    alignas(16) uint8_t v[8];
    if (!typeMaxValue(type_, v))
        throw std::logic_error("fillRectMax() for user channel type called");
    fill(r, v);
}

void DataChannel::copyRect(DataChannel& dst, const DataChannel& src, const IRect& srcRect, IPoint dstPos)
{
    if (srcRect.isEmpty())
        return;
    // Checked before any clipping or copying, so a refused type pair leaves dst untouched.
    if (!canConvertSamples(dst.type_, src.type_)) {
        ConvertSamples(nullptr, nullptr, dst.type_, src.type_, 0); // logs the refusal once
        return;
    }
    if (&dst == &src) {
        // Read from a snapshot: writes then copy the shared tiles first, so
        // overlapping copies within one channel read the old elements.
        const DataChannel snapshot(src);
        // The snapshot is a different object from dst, so this call passes the test above and
        // recurses only once.
        copyRect(dst, snapshot, srcRect, dstPos);
        return;
    }
    IRect S = srcRect.intersected(src.rect());
    if (S.isEmpty())
        return;
    // Clipping the source's left or top moves the destination by the same amount: srcRect.left -10
    // with dstPos.x 5 gives S.left 0 and P.x 15.
    IPoint P{dstPos.x + (S.left - srcRect.left), dstPos.y + (S.top - srcRect.top)};
    const IRect D0{P.x, P.y, P.x + S.width(), P.y + S.height()};
    const IRect D = D0.intersected(dst.rect());
    if (D.isEmpty())
        return;
    // Trims the source by what the destination lost, keeping both the same size. If D0 spans
    // 80..144 and dst is 100 wide, S.right drops by 44.
    S = IRect{S.left + (D.left - D0.left), S.top + (D.top - D0.top), S.right - (D0.right - D.right),
              S.bottom - (D0.bottom - D.bottom)};
    const IPoint o{D.left - S.left, D.top - S.top}; // destination = source + o
    copyClippedRect(dst, src, D, o);
}

void DataChannel::copyRegion(DataChannel& dst, const DataChannel& src, const IRegion& region, IPoint offset)
{
    for (const IRect& r : region.rects())
        copyRect(dst, src, r, IPoint{r.left + offset.x, r.top + offset.y});
}

// Compares tile pointers, not elements, so separate tiles with equal contents are reported as
// changed. Results are added to what region already holds.
void DataChannel::addChangedTiles(const DataChannel& a, const DataChannel& b, IRegion& region)
{
    if (&a == &b)
        return;
    const IRect all = a.rect();
    if (!(a.size_ == b.size_)) {
        region.add(all);
        return;
    }
    if (region.size() == 1 && region.bounds() == all)
        return;
    {
        Lock la(a);
        Lock lb(b);
        for (int n = 0; n < a.tileCount(); ++n) {
            std::size_t leafEnd = 0;
            // leafEnd is where the shared block ends; one is subtracted because the loop
            // increments n. A leafEnd of 128 resumes at tile 128.
            if (TileTable::sameLeaf(a.tiles_, b.tiles_, std::size_t(n), leafEnd)) {
                n = int(leafEnd) - 1; // one shared block: the same tiles
                continue;
            }
            // Both sides are settled under the two locks before their pointers are compared.
            a.settleLocked(n);
            b.settleLocked(n);
            if (a.tiles_[std::size_t(n)].get() != b.tiles_[std::size_t(n)].get()) {
                const int tx = n % a.tilesAcross_, ty = n / a.tilesAcross_;
                region.add(IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64});
            }
        }
    }
    // Tiles were added as full 64 x 64 squares; this cuts those at the edge, so 64..128 becomes
    // 64..100 in a channel 100 wide.
    region.intersect(all);
}

namespace {

// Walks the tiles of r (already clipped) and calls f(cursorTile, rowInTile...)
template <class Cursor, class Channel, class Copy>
void forEachTileRow(Channel& ch, const IRect& r, Copy copy)
{
    const IRect g = tileGridRange(r);
    // One cursor serves the whole walk, starting on no tile and moved by switchTo.
    Cursor cur(&ch, -1);
    for (int ty = g.top; ty < g.bottom; ++ty) {
        for (int tx = g.left; tx < g.right; ++tx) {
            cur.switchTo(ty * ch.tilesAcross() + tx);
            const int x0 = std::max(r.left, tx * 64), x1 = std::min(r.right, tx * 64 + 64);
            const int y0 = std::max(r.top, ty * 64), y1 = std::min(r.bottom, ty * 64 + 64);
            // copy runs once per row of each tile, with at most 64 elements, which are contiguous
            // there.
            for (int y = y0; y < y1; ++y)
                copy(cur.data() + (std::size_t(y & 63) * 64 + (x0 & 63)) * ch.elementSize(), x0, y, x1 - x0);
        }
    }
}

} // namespace

void getData(const DataChannel& channel, const IRect& rect, void* buffer, unsigned stride)
{
    const IRect r = rect.intersected(channel.rect());
    if (r.isEmpty())
        return;
    const int es = channel.elementSize();
    auto* buf = static_cast<uint8_t*>(buffer);
    forEachTileRow<DataChannel::TileReadOnly>(channel, r, [&](const uint8_t* tile, int x, int y, int n) {
        // Offsets count from the requested rect, not the clipped one, and stride is in bytes. With
        // rect.left -2 and 4-byte elements, column 0 lands at byte 8, and buffer bytes for
        // elements outside the channel stay unwritten.
        std::memcpy(buf + std::size_t(y - rect.top) * stride + std::size_t(x - rect.left) * es, tile,
                    std::size_t(n) * es);
    });
}

// The reverse of getData with the same buffer layout: elements that fall outside the channel are
// skipped.
void setData(DataChannel& channel, const IRect& rect, const void* buffer, unsigned stride)
{
    const IRect r = rect.intersected(channel.rect());
    if (r.isEmpty())
        return;
    const int es = channel.elementSize();
    const auto* buf = static_cast<const uint8_t*>(buffer);
    const IRect g = tileGridRange(r);
    DataChannel::TileReadWrite cur(&channel, -1, 1);
    for (int ty = g.top; ty < g.bottom; ++ty) {
        for (int tx = g.left; tx < g.right; ++tx) {
            cur.switchTo(ty * channel.tilesAcross() + tx);
            const int x0 = std::max(r.left, tx * 64), x1 = std::min(r.right, tx * 64 + 64);
            const int y0 = std::max(r.top, ty * 64), y1 = std::min(r.bottom, ty * 64 + 64);
            for (int y = y0; y < y1; ++y)
                std::memcpy(cur.data() + (std::size_t(y & 63) * 64 + (x0 & 63)) * es,
                            buf + std::size_t(y - rect.top) * stride + std::size_t(x0 - rect.left) * es,
                            std::size_t(x1 - x0) * es);
        }
    }
}

} // namespace Veltrin::DataStorage
