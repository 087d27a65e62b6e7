#include "filters/neural/GaussianPyramidHalving.h"

#include "datastorage/DataChannel.h"
#include "filters/common/ParallelRows.h"
#include "filters/neural/GaussianPyramidKernel.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Veltrin::Filters {

using namespace DataStorage;

namespace {

// Source rows per band: an even count whose halves fill whole tile rows, so
// no two bands write the same destination tile.
constexpr int bandRows = 2 * kTileSide;

// The formulas of downsampleChannel2x for floats: sums left to right, then
// scaled; an odd last column or row halves a pair, the odd corner is copied.
void halveRows(float* out, const float* rows, int w, int h)
{
    const int w2 = w & ~1, h2 = h & ~1, ow = (w + 1) / 2;
    for (int y = 0; y < h2; y += 2) {
        const float* r0 = rows + std::size_t(y) * std::size_t(w);
        const float* r1 = r0 + w;
        float* o = out + std::size_t(y / 2) * std::size_t(ow);
        for (int x = 0; x < w2; x += 2)
            o[x / 2] = (r0[x] + r0[x + 1] + r1[x] + r1[x + 1]) * 0.25f;
        if (w & 1)
            o[w2 / 2] = (r0[w2] + r1[w2]) * 0.5f;
    }
    if (h & 1) {
        const float* r0 = rows + std::size_t(h2) * std::size_t(w);
        float* o = out + std::size_t(h2 / 2) * std::size_t(ow);
        for (int x = 0; x < w2; x += 2)
            o[x / 2] = (r0[x] + r0[x + 1]) * 0.5f;
        if (w & 1)
            o[w2 / 2] = r0[w2];
    }
}

struct Band {
    std::vector<float> rows, blur, half, rgb;
};

// Where one band of source rows [top, bottom) reads and blurs: as
// convolveChannelSeparable does for each of its bands, the same readable
// region and the same rows either side.
struct BandGeometry {
    int W, H, top, bottom;
    IRect out, readable;
    int bt, bb, lo, hi;
    bool blurs() const { return !out.isEmpty() && bt < bb; }

    BandGeometry(const IRect& bounds, const std::vector<float>& kernel, const IRect& rect, int bandTop)
        : W(bounds.width()), H(bounds.height()), top(bandTop), bottom(std::min(H, bandTop + bandRows))
    {
        out = kernel.empty() ? IRect{} : rect.intersected(bounds);
        const int g = (int(kernel.size()) + 1) / 2, Z = int(kernel.size()) / 2;
        readable = IRect(rect.left - g, rect.top - g, rect.right + g, rect.bottom + g).intersected(bounds);
        bt = std::max(top, out.top);
        bb = std::min(bottom, out.bottom);
        lo = std::max(readable.top, bt - Z);
        hi = std::min(readable.bottom, bb + Z);
    }
};

// Blurs and halves one band whose rows [top, bottom) are in buffers.rows and,
// when it blurs, the readable columns of rows [lo, hi) in buffers.blur; the
// halved rows are left in buffers.half.
void blurAndHalveRows(const BandGeometry& b, const std::vector<float>& kernel, Band& buffers)
{
    if (b.blurs()) {
        const int rw = b.readable.width();
        const ConvolveRect rel{b.out.left - b.readable.left, b.bt - b.lo, b.out.right - b.readable.left, b.bb - b.lo};
        convolveSeparableBuffer(buffers.blur.data(), buffers.blur.data(), rw, b.hi - b.lo, kernel, rel,
                                ConvolveRect{0, 0, rw, b.hi - b.lo});
        for (int y = b.bt; y < b.bb; ++y)
            std::copy_n(buffers.blur.data() + std::size_t(y - b.lo) * std::size_t(rw) + std::size_t(rel.left),
                        b.out.width(),
                        buffers.rows.data() + std::size_t(y - b.top) * std::size_t(b.W) + std::size_t(b.out.left));
    }
    const int ow = (b.W + 1) / 2, oh = (b.bottom - b.top + 1) / 2;
    buffers.half.resize(std::size_t(ow) * std::size_t(oh));
    halveRows(buffers.half.data(), buffers.rows.data(), b.W, b.bottom - b.top);
}

// The halving takes a uniform tile's value as it is; only tiles the blur
// left alone can be uniform. uniform(tile, value) tells whether one is.
template <class Uniform>
void fillUniformTiles(const BandGeometry& b, Band& buffers, Uniform uniform)
{
    const IRect bounds(0, 0, b.W, b.H);
    const int ow = (b.W + 1) / 2;
    for (int ty = b.top / kTileSide; ty * kTileSide < b.bottom; ++ty)
        for (int tx = 0; tx * kTileSide < b.W; ++tx) {
            const IRect t =
                IRect(tx * kTileSide, ty * kTileSide, (tx + 1) * kTileSide, (ty + 1) * kTileSide).intersected(bounds);
            float v;
            if (t.overlaps(b.out) || !uniform(t, v))
                continue;
            for (int y = t.top / 2; y < (t.bottom + 1) / 2; ++y)
                std::fill(buffers.half.data() + std::size_t(y - b.top / 2) * std::size_t(ow) +
                              std::size_t(t.left / 2),
                          buffers.half.data() + std::size_t(y - b.top / 2) * std::size_t(ow) +
                              std::size_t((t.right + 1) / 2),
                          v);
        }
}

void storeHalf(DataChannel& destination, const BandGeometry& b, const Band& buffers)
{
    const int ow = (b.W + 1) / 2, oh = (b.bottom - b.top + 1) / 2;
    setData(destination, IRect(0, b.top / 2, ow, b.top / 2 + oh), buffers.half.data(), unsigned(ow) * 4u);
}

void blurAndHalveBand(const HalvingPair& pair, const std::vector<float>& kernel, const IRect& rect, int top,
                      Band& buffers)
{
    const DataChannel& source = *pair.source;
    const IRect bounds = source.rect();
    const BandGeometry b(bounds, kernel, rect, top);
    const int W = b.W, bottom = b.bottom;
    buffers.rows.resize(std::size_t(W) * std::size_t(bottom - top));
    getData(source, IRect(0, top, W, bottom), buffers.rows.data(), unsigned(W) * 4u);
    if (b.blurs()) {
        const int rw = b.readable.width();
        buffers.blur.resize(std::size_t(rw) * std::size_t(b.hi - b.lo));
        getData(source, IRect(b.readable.left, b.lo, b.readable.right, b.hi), buffers.blur.data(), unsigned(rw) * 4u);
    }
    blurAndHalveRows(b, kernel, buffers);

    fillUniformTiles(b, buffers, [&](const IRect& t, float& v) {
        const DataChannel::TileReadOnly tile(&source, source.tileNumber(t.left / kTileSide, t.top / kTileSide));
        if (!tile.isUniform())
            return false;
        tile.value(&v);
        return true;
    });
    storeHalf(*pair.destination, b, buffers);
}

// One band of all three channels, their rows read once.
void blurAndHalveRgbBand(const RgbRowsReader& read, ISize size, DataChannel* const destinations[3],
                         const std::vector<float>& kernel, const IRect& rect, int top, Band& buffers)
{
    const BandGeometry b(IRect(0, 0, size.width, size.height), kernel, rect, top);
    const int first = b.blurs() ? std::min(top, b.lo) : top;
    const int last = b.blurs() ? std::max(b.bottom, b.hi) : b.bottom;
    const std::size_t W = std::size_t(b.W), plane = W * std::size_t(last - first);
    buffers.rgb.resize(plane * 3);
    float* const channels[3] = {buffers.rgb.data(), buffers.rgb.data() + plane, buffers.rgb.data() + 2 * plane};
    read(IRect(0, first, b.W, last), channels);
    for (int c = 0; c < 3; ++c) {
        const float* rows = channels[c];
        buffers.rows.assign(rows + std::size_t(top - first) * W, rows + std::size_t(b.bottom - first) * W);
        if (b.blurs()) {
            const int rw = b.readable.width();
            buffers.blur.resize(std::size_t(rw) * std::size_t(b.hi - b.lo));
            for (int y = b.lo; y < b.hi; ++y)
                std::copy_n(rows + std::size_t(y - first) * W + std::size_t(b.readable.left), rw,
                            buffers.blur.data() + std::size_t(y - b.lo) * std::size_t(rw));
        }
        blurAndHalveRows(b, kernel, buffers);
        // A tile the storage would hold as uniform: all its elements alike.
        fillUniformTiles(b, buffers, [&](const IRect& t, float& v) {
            const float* corner = buffers.rows.data() + std::size_t(t.top - top) * W + std::size_t(t.left);
            for (int y = t.top; y < t.bottom; ++y) {
                const float* row = buffers.rows.data() + std::size_t(y - top) * W;
                for (int x = t.left; x < t.right; ++x)
                    if (std::memcmp(row + x, corner, sizeof(float)) != 0)
                        return false;
            }
            v = *corner;
            return true;
        });
        storeHalf(*destinations[c], b, buffers);
    }
}

} // namespace

void blurAndHalveChannels(const std::vector<HalvingPair>& pairs, const std::vector<float>& kernel, const IRect& rect)
{
    if (pairs.empty())
        return;
    const int bands = (pairs.front().source->rect().height() + bandRows - 1) / bandRows;
    const std::int64_t items = std::int64_t(bands) * std::int64_t(pairs.size());
    // Bands are handed out one at a time to whichever thread is free: on
    // fewer cores than threads, fixed ranges would leave some cores idle.
    std::atomic<std::int64_t> next{0};
    parallelRanges(items, 1, [&](std::int64_t, std::int64_t) {
        Band buffers;
        for (std::int64_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < items;)
            blurAndHalveBand(pairs[std::size_t(k / bands)], kernel, rect, int(k % bands) * bandRows, buffers);
    });
}

} // namespace Veltrin::Filters

namespace Veltrin::Filters {

void blurAndHalveRgbRows(const RgbRowsReader& read, ISize size, DataChannel* const destinations[3],
                         const std::vector<float>& kernel, const IRect& rect)
{
    const int bands = (size.height + bandRows - 1) / bandRows;
    std::atomic<int> next{0};
    parallelRanges(bands, 1, [&](std::int64_t, std::int64_t) {
        Band buffers;
        for (int k; (k = next.fetch_add(1, std::memory_order_relaxed)) < bands;)
            blurAndHalveRgbBand(read, size, destinations, kernel, rect, k * bandRows, buffers);
    });
}

} // namespace Veltrin::Filters
