#pragma once
// A float image stored tile by tile (64 x 64 floats per tile) with a
// uniform flag per tile: the transposed intermediate of the plane Gaussian
// blur. Tiles set as uniform are never touched in memory, and a tile written
// in part first takes its uniform value, so it reads as a tiled channel would
// while costing no tile allocations or copy-on-write.

#include "filters/common/KernelSupport.h"
#include "filters/gaussian/StripBlurPassImpl.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltrin::Filters {

class GaussianTileGrid {
public:
    GaussianTileGrid(int width, int height); // throws std::bad_alloc

    int width() const { return w_; }
    int height() const { return h_; }
    int tilesAcross() const { return ta_; }
    bool isTileUniform(int n) const { return n >= 0 && n < int(uniform_.size()) && uniform_[std::size_t(n)]; }
    float tileValue(int n) const { return value_[std::size_t(n)]; }
    void setTileValue(int n, float v);
    void fill(const KernelRect& r, float v);
    void getData(const KernelRect& r, float* buf, std::size_t strideFloats) const;
    void setData(const KernelRect& r, const float* buf, std::size_t strideFloats);
    // Storage of tile n for a writer that fills all of it (64 x 64 floats,
    // row-major); the tile counts as computed from then on.
    float* directTile(int n)
    {
        float* t = ensureTile(n);
        uniform_[std::size_t(n)] = 0;
        return t;
    }
    int tilesDown() const { return td_; }

private:
    float* tile(int n) const { return tiles_[std::size_t(n)].get(); }
    float* ensureTile(int n); // storage of a tile, allocated on first use
    void materialize(int n);  // a uniform tile becomes explicit samples
    int w_, h_, ta_, td_;
    // One allocation per tile: freed tiles return to the allocator's free
    // lists, so the next blur reuses them without fresh pages.
    std::vector<std::unique_ptr<float[]>> tiles_;
    std::vector<std::uint8_t> uniform_;
    std::vector<float> value_;
};

template <>
struct StripChannelOps<GaussianTileGrid> {
    using C = GaussianTileGrid;
    static int width(const C& c) { return c.width(); }
    static int height(const C& c) { return c.height(); }
    static int tilesAcross(const C& c) { return c.tilesAcross(); }
    static bool isTileUniform(const C& c, int n) { return c.isTileUniform(n); }
    static void tileValue(const C& c, int n, void* out) { *static_cast<float*>(out) = c.tileValue(n); }
    static void setTileValue(C& c, int n, const void* v) { c.setTileValue(n, *static_cast<const float*>(v)); }
    static void fill(C& c, const KernelRect& r, const void* v) { c.fill(r, *static_cast<const float*>(v)); }
    static void getData(const C& c, const KernelRect& r, void* buf, unsigned stride)
    {
        c.getData(r, static_cast<float*>(buf), stride / sizeof(float));
    }
    static void setData(C& c, const KernelRect& r, const void* buf, unsigned stride)
    {
        c.setData(r, static_cast<const float*>(buf), stride / sizeof(float));
    }
    static int tilesDown(const C& c) { return c.tilesDown(); }
    static float* directTile(C& c, int n) { return c.directTile(n); }
};

} // namespace Veltrin::Filters
