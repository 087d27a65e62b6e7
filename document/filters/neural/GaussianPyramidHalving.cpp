#include "document/filters/neural/GaussianPyramidHalving.h"

#include "datastorage/DataChannel.h"
#include "document/filters/common/MotionParallel.h"
#include "document/filters/neural/GaussianPyramidKernel.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Veltrin::Document::Filters {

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
    std::vector<float> rows, blur, half;
};

void blurAndHalveBand(const HalvingPair& pair, const std::vector<float>& kernel, const IRect& rect, int top,
                      Band& buffers)
{
    const DataChannel& source = *pair.source;
    const IRect bounds = source.rect();
    const int W = bounds.width(), H = bounds.height();
    const int bottom = std::min(H, top + bandRows);
    buffers.rows.resize(std::size_t(W) * std::size_t(bottom - top));
    getData(source, IRect(0, top, W, bottom), buffers.rows.data(), unsigned(W) * 4u);

    // The blur reads and filters as convolveChannelSeparable does for each of
    // its bands: the same readable region and the same rows either side.
    const IRect out = kernel.empty() ? IRect{} : rect.intersected(bounds);
    const int g = (int(kernel.size()) + 1) / 2, Z = int(kernel.size()) / 2;
    const IRect readable =
        IRect(rect.left - g, rect.top - g, rect.right + g, rect.bottom + g).intersected(bounds);
    const int bt = std::max(top, out.top), bb = std::min(bottom, out.bottom);
    if (!out.isEmpty() && bt < bb) {
        const int rw = readable.width();
        const int lo = std::max(readable.top, bt - Z), hi = std::min(readable.bottom, bb + Z);
        buffers.blur.resize(std::size_t(rw) * std::size_t(hi - lo));
        getData(source, IRect(readable.left, lo, readable.right, hi), buffers.blur.data(), unsigned(rw) * 4u);
        const ConvolveRect rel{out.left - readable.left, bt - lo, out.right - readable.left, bb - lo};
        convolveSeparableBuffer(buffers.blur.data(), buffers.blur.data(), rw, hi - lo, kernel, rel,
                                ConvolveRect{0, 0, rw, hi - lo});
        for (int y = bt; y < bb; ++y)
            std::copy_n(buffers.blur.data() + std::size_t(y - lo) * std::size_t(rw) + std::size_t(rel.left),
                        out.width(), buffers.rows.data() + std::size_t(y - top) * std::size_t(W) + std::size_t(out.left));
    }

    const int ow = (W + 1) / 2, oh = (bottom - top + 1) / 2;
    buffers.half.resize(std::size_t(ow) * std::size_t(oh));
    halveRows(buffers.half.data(), buffers.rows.data(), W, bottom - top);
    // The halving takes a uniform tile's value as it is; only tiles the blur
    // left alone can be uniform.
    for (int ty = top / kTileSide; ty * kTileSide < bottom; ++ty)
        for (int tx = 0; tx * kTileSide < W; ++tx) {
            const IRect t = IRect(tx * kTileSide, ty * kTileSide, (tx + 1) * kTileSide, (ty + 1) * kTileSide)
                                .intersected(bounds);
            if (t.overlaps(out))
                continue;
            const DataChannel::TileReadOnly tile(&source, source.tileNumber(tx, ty));
            if (!tile.isUniform())
                continue;
            float v;
            tile.value(&v);
            for (int y = t.top / 2; y < (t.bottom + 1) / 2; ++y)
                std::fill(buffers.half.data() + std::size_t(y - top / 2) * std::size_t(ow) + std::size_t(t.left / 2),
                          buffers.half.data() + std::size_t(y - top / 2) * std::size_t(ow) + std::size_t((t.right + 1) / 2), v);
        }
    setData(*pair.destination, IRect(0, top / 2, ow, top / 2 + oh), buffers.half.data(), unsigned(ow) * 4u);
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

} // namespace Veltrin::Document::Filters
