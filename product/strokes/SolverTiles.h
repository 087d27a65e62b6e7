#pragma once
// Tile helpers shared by the solver's passes.
#include "datastorage/DataChannel.h"
#include "datastorage/ProgressData.h"

#include <algorithm>
#include <cstdint>

namespace Veltrin::SolverTiles {

constexpr int kSide = 64;
constexpr int kBordered = kSide + 2; // a tile with a one-element ring

inline bool cancelled(const DataStorage::BaseProgressData* p) { return p && p->isCancelled(); }
inline void step(DataStorage::BaseProgressData* p, int n = 1)
{
    if (p && n > 0)
        p->Step(n);
}

// The part of tile t that lies inside the channel: width and height.
inline ISize validSize(const DataStorage::DataChannel& c, IPoint t)
{
    return {std::min(kSide, c.width() - t.x * kSide), std::min(kSide, c.height() - t.y * kSide)};
}

// Whether the tile is uniform with the (8-bit) value.
inline bool tileIs(const DataStorage::DataChannel& c, int n, std::uint8_t v)
{
    if (!c.isTileUniform(n))
        return false;
    std::uint8_t value = 0;
    c.tileValue(n, &value);
    return value == v;
}

// Copies tile t of c with a one-element ring into buf (kBordered x
// kBordered, the tile's element (0, 0) at buf[kBordered + 1]): the ring from
// the four side neighbours (TileReadOnlyArray5) and the four diagonal ones;
// ring cells outside the channel get `outside`. Only the (w + 2) x (h + 2)
// corner of buf is written for a tile cut by the channel's edge.
template <class T>
void loadBordered(const DataStorage::DataChannel& c, IPoint t, T* buf, T outside)
{
    using DataStorage::DataChannel;
    using DataStorage::TileReadOnlyArray5;
    const ISize v = validSize(c, t);
    const int S = kBordered;
    TileReadOnlyArray5 a(c);
    a.switchTo(t);
    const T* centre = a[0].template ptr<T>();
    for (int y = 0; y < v.height; ++y)
        std::copy(centre + y * kSide, centre + y * kSide + v.width, buf + (y + 1) * S + 1);
    // Above and below.
    const T* up = a[1].template ptr<T>();
    const T* down = a[4].template ptr<T>();
    for (int x = 0; x < v.width; ++x) {
        buf[1 + x] = up ? up[(kSide - 1) * kSide + x] : outside;
        buf[(v.height + 1) * S + 1 + x] = down ? down[x] : outside;
    }
    // Left and right.
    const T* left = a[2].template ptr<T>();
    const T* right = a[3].template ptr<T>();
    for (int y = 0; y < v.height; ++y) {
        buf[(y + 1) * S] = left ? left[y * kSide + kSide - 1] : outside;
        buf[(y + 1) * S + v.width + 1] = right ? right[y * kSide] : outside;
    }
    a.clear();
    // The four corners, one element each.
    const int across = c.tilesAcross(), down_ = c.tilesDown();
    auto corner = [&](int dx, int dy, int ex, int ey) -> T {
        const int tx = t.x + dx, ty = t.y + dy;
        if (tx < 0 || ty < 0 || tx >= across || ty >= down_)
            return outside;
        DataChannel::TileReadOnly r(c, ty * across + tx);
        return r.template ptr<T>()[ey * kSide + ex];
    };
    buf[0] = corner(-1, -1, kSide - 1, kSide - 1);
    buf[v.width + 1] = corner(1, -1, 0, kSide - 1);
    buf[(v.height + 1) * S] = corner(-1, 1, kSide - 1, 0);
    buf[(v.height + 1) * S + v.width + 1] = corner(1, 1, 0, 0);
}

} // namespace Veltrin::SolverTiles
