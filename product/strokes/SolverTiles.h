#pragma once
// Tile helpers shared by the solver's passes. A pass pins every tile of the
// channels it touches once, up front, and its workers then use plain element
// pointers: no channel lock is taken per tile or per neighbour while the
// threads work.
#include "product/strokes/Cancel.h"

#include "datastorage/DataChannel.h"
#include "datastorage/ProgressData.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace Veltrin::SolverTiles {

constexpr int kSide = 64;
constexpr int kBordered = kSide + 2; // a tile with a one-element ring

inline void step(DataStorage::BaseProgressData* p, int n = 1)
{
    if (p && n > 0)
        p->Step(n);
}

// The part of tile t that lies inside a channel of that size.
inline ISize validSize(ISize size, IPoint t)
{
    return {std::min(kSide, size.width - t.x * kSide), std::min(kSide, size.height - t.y * kSide)};
}

class PinnedTiles {
public:
    enum Mode { None, Read, Write, Overwrite };

    // Every tile pinned for reading.
    explicit PinnedTiles(const DataStorage::DataChannel& channel);
    // Per tile: not pinned, read, write (elements kept) or overwrite (the
    // caller writes every element).
    PinnedTiles(DataStorage::DataChannel& channel, const std::function<Mode(int)>& mode);
    ~PinnedTiles() = default;
    PinnedTiles(const PinnedTiles&) = delete;
    PinnedTiles& operator=(const PinnedTiles&) = delete;

    ISize size() const { return size_; }
    int tilesAcross() const { return across_; }
    int tilesDown() const { return down_; }
    int tileCount() const { return across_ * down_; }
    int tileAt(int tx, int ty) const { return ty * across_ + tx; }

    template <class T>
    const T* at(int n) const
    {
        return reinterpret_cast<const T*>(data_[std::size_t(n)]);
    }
    template <class T>
    T* writable(int n) const
    {
        return writable_[std::size_t(n)] ? reinterpret_cast<T*>(data_[std::size_t(n)]) : nullptr;
    }
    // A read-pinned tile that was uniform with this 8-bit value when pinned.
    bool uniformWith(int n, std::uint8_t v) const { return uniform_[std::size_t(n)] && value_[std::size_t(n)] == v; }

private:
    void init(const DataStorage::DataChannel& channel);
    void pinRead(const DataStorage::DataChannel& channel, int n);

    ISize size_;
    int across_ = 0, down_ = 0;
    std::vector<DataStorage::DataChannel::TileReadOnly> readers_;
    std::vector<DataStorage::DataChannel::TileReadWrite> writers_;
    std::vector<std::uint8_t*> data_;
    std::vector<std::uint8_t> writable_, uniform_, value_;
};

// Write mode for a pass that writes every element inside the channel:
// overwrite, except for tiles cut by the channel's edge, whose elements
// beyond it are kept.
inline PinnedTiles::Mode fullWrite(const DataStorage::DataChannel& c, int n)
{
    const int tx = n % c.tilesAcross(), ty = n / c.tilesAcross();
    const bool cut = (tx + 1) * kSide > c.width() || (ty + 1) * kSide > c.height();
    return cut ? PinnedTiles::Write : PinnedTiles::Overwrite;
}

// Copies rectangle r (clipped to the channel) into buf (row j at buf +
// j * stride elements, r's corner at buf[0]); parts outside stay untouched.
template <class T>
void copyOut(const PinnedTiles& p, const IRect& r, T* buf, int stride)
{
    const IRect c = r.intersected(IRect(0, 0, p.size().width, p.size().height));
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right;) {
            const int tx = x >> 6, end = std::min(c.right, (tx + 1) * kSide);
            const T* src = p.at<T>(p.tileAt(tx, y >> 6));
            if (src)
                std::memcpy(buf + std::size_t(y - r.top) * stride + (x - r.left), src + (y & 63) * kSide + (x & 63),
                            std::size_t(end - x) * sizeof(T));
            x = end;
        }
}

// Tile t with a one-element ring into buf (kBordered x kBordered, the tile's
// element (0, 0) at buf[kBordered + 1]); ring cells outside the channel get
// `outside`. Only the (w + 2) x (h + 2) corner is written for a tile cut by
// the channel's edge.
template <class T>
void loadBordered(const PinnedTiles& p, IPoint t, T* buf, T outside)
{
    const ISize v = validSize(p.size(), t);
    const int x0 = t.x * kSide - 1, y0 = t.y * kSide - 1;
    const IRect ring(x0, y0, x0 + v.width + 2, y0 + v.height + 2);
    const IRect inside = ring.intersected(IRect(0, 0, p.size().width, p.size().height));
    if (inside != ring)
        for (int y = 0; y < v.height + 2; ++y)
            for (int x = 0; x < v.width + 2; ++x)
                if (!inside.contains(x0 + x, y0 + y))
                    buf[y * kBordered + x] = outside;
    copyOut(p, ring, buf, kBordered);
}

} // namespace Veltrin::SolverTiles
