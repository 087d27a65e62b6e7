/*
 * Keeps a float image as 64 x 64 tiles, each held either as one value with its uniform flag set or
 * as explicit samples. Writes that cover a whole tile replace its state outright, while partial
 * writes first spell out the uniform value so that the untouched samples stay right. While the
 * flag is set, the tile's storage may be absent or hold stale samples, so the flag must be tested
 * before samples are read.
 */
#include "filters/gaussian/GaussianTileGrid.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Veltrin::Filters {

// Tile counts round up: a width of 130 gives (130 + 63) / 64 = 3 tiles across. Each tile starts
// uniform at 0 without storage.
GaussianTileGrid::GaussianTileGrid(int width, int height)
    : w_(std::max(width, 0)), h_(std::max(height, 0)), ta_((w_ + 63) / 64), td_((h_ + 63) / 64)
{
    const std::size_t tiles = std::size_t(ta_) * std::size_t(td_);
    tiles_.resize(tiles);
    uniform_.assign(tiles, 1);
    value_.assign(tiles, 0.0f);
}

float* GaussianTileGrid::ensureTile(int n)
{
    auto& t = tiles_[std::size_t(n)];
    // The new samples are uninitialised; the caller must write them before they are read.
    if (!t)
        t.reset(new float[4096]);
    return t.get();
}

void GaussianTileGrid::materialize(int n)
{
    if (!uniform_[std::size_t(n)])
        return;
    // Allocating comes first: if it throws, the tile is still uniform and keeps its value.
    float* t = ensureTile(n);
    std::fill(t, t + 4096, value_[std::size_t(n)]);
    uniform_[std::size_t(n)] = 0;
}

void GaussianTileGrid::setTileValue(int n, float v)
{
    if (n < 0 || n >= int(uniform_.size()))
        return;
    // Storage the tile already has is kept for reuse, with its old samples now ignored.
    uniform_[std::size_t(n)] = 1;
    value_[std::size_t(n)] = v;
}

void GaussianTileGrid::fill(const KernelRect& r0, float v)
{
    const KernelRect r = r0.intersected({0, 0, w_, h_});
    if (r.empty())
        return;
    for (int ty = r.top / 64; ty * 64 < r.bottom; ++ty)
        for (int tx = r.left / 64; tx * 64 < r.right; ++tx) {
            const int n = ty * ta_ + tx;
            const KernelRect t{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64};
            const KernelRect part = t.intersected(r);
            // Comparing with the tile clipped to the image lets edge tiles count as whole: at
            // width 100, a part spanning 64 to 100 covers all of tile column 1.
            if (part == t.intersected({0, 0, w_, h_})) {
                setTileValue(n, v);
                continue;
            }
            materialize(n);
            for (int y = part.top; y < part.bottom; ++y)
                std::fill(tile(n) + (y & 63) * 64 + (part.left & 63),
                          tile(n) + (y & 63) * 64 + (part.left & 63) + part.width(), v);
        }
}

void GaussianTileGrid::getData(const KernelRect& r, float* buf, std::size_t stride) const
{
    // Unlike in fill, r is not clipped here, so it must lie inside the image.
    for (int ty = r.top / 64; ty * 64 < r.bottom; ++ty)
        for (int tx = r.left / 64; tx * 64 < r.right; ++tx) {
            const int n = ty * ta_ + tx;
            const KernelRect part = KernelRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64}.intersected(r);
            for (int y = part.top; y < part.bottom; ++y) {
                float* o = buf + std::size_t(y - r.top) * stride + (part.left - r.left);
                if (uniform_[std::size_t(n)])
                    std::fill(o, o + part.width(), value_[std::size_t(n)]);
                else
                    std::memcpy(o, tile(n) + (y & 63) * 64 + (part.left & 63),
                                std::size_t(part.width()) * sizeof(float));
            }
        }
}

void GaussianTileGrid::setData(const KernelRect& r, const float* buf, std::size_t stride)
{
    for (int ty = r.top / 64; ty * 64 < r.bottom; ++ty)
        for (int tx = r.left / 64; tx * 64 < r.right; ++tx) {
            const int n = ty * ta_ + tx;
            const KernelRect t{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64};
            const KernelRect part = t.intersected(r);
            if (part == t.intersected({0, 0, w_, h_})) {
                ensureTile(n);
                uniform_[std::size_t(n)] = 0; // fully overwritten: no need to spell out the old value
            } else
                materialize(n);
            for (int y = part.top; y < part.bottom; ++y)
                std::memcpy(tile(n) + (y & 63) * 64 + (part.left & 63),
                            buf + std::size_t(y - r.top) * stride + (part.left - r.left),
                            std::size_t(part.width()) * sizeof(float));
        }
}

} // namespace Veltrin::Filters
