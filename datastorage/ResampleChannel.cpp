// Nearest-neighbour resampling of a channel rectangle onto another rectangle.
#include "datastorage/LevelReduction.h"

#include "datastorage/FillElements.h"
#include "datastorage/ResampleGather.h"
#include "datastorage/ProgressData.h"

#include <algorithm>
#include <cstring>
#include <emmintrin.h>
#include <memory>
#include <vector>

namespace Veltrin::DataStorage {

namespace {

// out[i] = row[index[i]] for i in [0, n): one row run within one source tile.
template <class T>
void gatherRun(uint8_t* __restrict out, const uint8_t* __restrict row, const uint8_t* __restrict index, int n)
{
    auto* __restrict o = reinterpret_cast<T*>(out);
    auto* __restrict r = reinterpret_cast<const T*>(row);
    int i = 0;
    // Loads before stores, four at a time, keep the gathers independent.
    for (; i + 4 <= n; i += 4) {
        const T a = r[index[i]], b = r[index[i + 1]], c = r[index[i + 2]], d = r[index[i + 3]];
        o[i] = a;
        o[i + 1] = b;
        o[i + 2] = c;
        o[i + 3] = d;
    }
    for (; i < n; ++i)
        o[i] = r[index[i]];
}

// gatherRun for four rows at once (outs[r][i] = rows[r][index[i]]): each
// index is loaded once for the four.
template <class T>
void gatherRun4(uint8_t* const* outs, const uint8_t* const* rows, const uint8_t* __restrict index, int n)
{
    auto* __restrict o0 = reinterpret_cast<T*>(outs[0]);
    auto* __restrict o1 = reinterpret_cast<T*>(outs[1]);
    auto* __restrict o2 = reinterpret_cast<T*>(outs[2]);
    auto* __restrict o3 = reinterpret_cast<T*>(outs[3]);
    const T* __restrict r0 = reinterpret_cast<const T*>(rows[0]);
    const T* __restrict r1 = reinterpret_cast<const T*>(rows[1]);
    const T* __restrict r2 = reinterpret_cast<const T*>(rows[2]);
    const T* __restrict r3 = reinterpret_cast<const T*>(rows[3]);
    int i = 0;
    // Four columns at a time, each row's loads before its stores, as gatherRun.
    for (; i + 4 <= n; i += 4) {
        const int k0 = index[i], k1 = index[i + 1], k2 = index[i + 2], k3 = index[i + 3];
        auto row = [&](T* __restrict o, const T* __restrict r) {
            const T a = r[k0], b = r[k1], c = r[k2], d = r[k3];
            o[i] = a;
            o[i + 1] = b;
            o[i + 2] = c;
            o[i + 3] = d;
        };
        row(o0, r0);
        row(o1, r1);
        row(o2, r2);
        row(o3, r3);
    }
    for (; i < n; ++i) {
        const int k = index[i];
        o0[i] = r0[k];
        o1[i] = r1[k];
        o2[i] = r2[k];
        o3[i] = r3[k];
    }
}

// The plain gathers of one element size: a row, and four rows at once.
struct PlainGathers {
    void (*one)(uint8_t*, const uint8_t*, const uint8_t*, int);
    void (*four)(uint8_t* const*, const uint8_t* const*, const uint8_t*, int);
};

template <class T>
constexpr PlainGathers kPlainGathers{gatherRun<T>, gatherRun4<T>};

const PlainGathers& plainGathersFor(int es)
{
    switch (es) {
    case 1: return kPlainGathers<uint8_t>;
    case 2: return kPlainGathers<uint16_t>;
    case 4: return kPlainGathers<uint32_t>;
    default: return kPlainGathers<uint64_t>;
    }
}

constexpr int kMaxSteps = 32;
// Source rows read ahead of their use.
constexpr int kAhead = 4;

// How one destination tile column of D reads the source: runs of consecutive
// entries within one source tile column, with their in-tile columns. The
// column map depends only on the tile column, so every tile row shares it.
struct ColumnPlan {
    struct Segment {
        int from, to, column;
    };
    Segment segs[64];
    uint8_t index[64];
    int segCount = 0;
    // The written columns form one byte range (the mapping is monotonic).
    std::size_t runStart = 0, runBytes = 0;
    // 8-bit rows by byte shuffles where the processor has them: steps per
    // output group, -1 for none.
    int perGroup = -1;
    Detail::ShuffleStep steps[kMaxSteps];
    // Or with AVX-512 permutes (up to four runs).
    bool permute = false;
    Detail::PermutePlan permutes;
};

void buildPlan(ColumnPlan& plan, const int* mx, int pw, const IRect& S, int es)
{
    for (int i = 0; i < pw;) {
        const int sx = mx[i];
        if (sx < S.left || sx >= S.right) {
            ++i;
            continue;
        }
        int j = i;
        for (; j < pw && mx[j] >= S.left && mx[j] < S.right && mx[j] >> 6 == sx >> 6; ++j)
            plan.index[j] = uint8_t(mx[j] & 63);
        plan.segs[plan.segCount++] = {i, j, sx >> 6};
        i = j;
    }
    const int n = plan.segCount;
    if (n) {
        plan.runStart = std::size_t(plan.segs[0].from) * es;
        plan.runBytes = std::size_t(plan.segs[n - 1].to) * es - plan.runStart;
    }
    const int level = es == 1 && n >= 1 && n <= 8 ? Detail::gatherLevel() : 0;
    if (level >= 1) {
        int from[8], to[8];
        for (int k = 0; k < n; ++k) {
            from[k] = plan.segs[k].from;
            to[k] = plan.segs[k].to;
        }
        plan.permute = level >= 2 && Detail::buildPermutePlan(plan.permutes, from, to, n, plan.index);
        if (!plan.permute)
            plan.perGroup = Detail::buildShuffleSteps(plan.steps, kMaxSteps, from, to, n, plan.index);
    }
}

// Writes the part P of one destination tile (out: its row 0 at P.left) from
// the source rows mapY gives, by the tile column's plan.
void gatherTile(uint8_t* out, const ColumnPlan& plan, const IRect& P, const IRect& D, const IRect& S, const int* mapY,
                const DataChannel& src, DataChannel::TileReadOnly* readers, int es)
{
    const int segCount = plan.segCount;
    if (segCount == 0)
        return; // src4P rounds outward: it may meet the source while no column of P does
    const PlainGathers& plain = plainGathersFor(es);
    const uint8_t* tiles[64];
    // Rows are gathered in batches that share the source tile row; rows
    // repeating the row above are copied once all are gathered.
    Detail::RowBatch batch;
    int copies[64][2], copyCount = 0;
    auto flush = [&] {
        if (plan.permute)
            Detail::gatherRowsVbmi(out, batch, plan.permutes, tiles);
        else if (plan.perGroup >= 0)
            Detail::gatherRowsSsse3(out, batch, plan.steps, plan.perGroup, tiles, plan.runStart, plan.runBytes);
        else {
            // Four rows a call share the loads of the indices.
            int i = 0;
            for (; i + 4 <= batch.count; i += 4)
                for (int k = 0; k < segCount; ++k) {
                    const ColumnPlan::Segment& g = plan.segs[k];
                    uint8_t* outs[4];
                    const uint8_t* rows[4];
                    for (int r = 0; r < 4; ++r) {
                        outs[r] = out + (std::size_t(batch.outRows[i + r]) * 64 + g.from) * es;
                        rows[r] = tiles[k] + batch.srcOffsets[i + r];
                    }
                    plain.four(outs, rows, plan.index + g.from, g.to - g.from);
                }
            for (; i < batch.count; ++i)
                for (int k = 0; k < segCount; ++k) {
                    const ColumnPlan::Segment& g = plan.segs[k];
                    plain.one(out + (std::size_t(batch.outRows[i]) * 64 + g.from) * es,
                              tiles[k] + batch.srcOffsets[i], plan.index + g.from, g.to - g.from);
                }
        }
        batch.count = 0;
    };
    int tileRow = -1, lastSy = -1, lastRow = -1;
    for (int y = P.top; y < P.bottom; ++y) {
        const int sy = mapY[y - D.top];
        if (sy < S.top || sy >= S.bottom)
            continue;
        if (sy == lastSy) {
            copies[copyCount][0] = y & 63;
            copies[copyCount++][1] = lastRow;
            continue;
        }
        if (sy >> 6 != tileRow) {
            if (batch.count)
                flush();
            tileRow = sy >> 6;
            for (int k = 0; k < segCount; ++k) {
                readers[k].switchTo(src.tileNumber(plan.segs[k].column, tileRow));
                tiles[k] = readers[k].data();
            }
        }
        const std::size_t rowOffset = std::size_t(sy & 63) * 64 * es;
        // Read a few source rows ahead: the tiles are scattered, so the
        // hardware prefetcher does not follow these strided rows.
        if ((sy & 63) + kAhead < 64)
            for (int k = 0; k < segCount; ++k)
                for (int b = 0; b < 64 * es; b += 64)
                    _mm_prefetch(reinterpret_cast<const char*>(tiles[k] + rowOffset + kAhead * 64 * es + b),
                                 _MM_HINT_T0);
        batch.outRows[batch.count] = uint8_t(y & 63);
        batch.srcOffsets[batch.count++] = uint16_t(rowOffset);
        lastSy = sy;
        lastRow = y & 63;
    }
    if (batch.count)
        flush();
    for (int i = 0; i < copyCount; ++i)
        copyBytesShort(out + std::size_t(copies[i][0]) * 64 * es + plan.runStart,
                       out + std::size_t(copies[i][1]) * 64 * es + plan.runStart, plan.runBytes);
}

} // namespace

namespace Detail {

int buildShuffleSteps(ShuffleStep* steps, int maxSteps, const int* from, const int* to, int runs,
                      const uint8_t* index)
{
    // At most one step per (group, run, chunk): 4 x 8 x 4.
    ShuffleStep found[128];
    int count = 0;
    for (int k = 0; k < runs; ++k) {
        const int first = count; // steps of earlier runs never match this run
        for (int i = from[k]; i < to[k]; ++i) {
            const int group = i >> 4, chunk = index[i] >> 4;
            int s = first;
            while (s < count && !(found[s].group == group && found[s].chunk == chunk))
                ++s;
            if (s == count) {
                ShuffleStep& st = found[count++];
                std::memset(st.control, 0x80, sizeof st.control);
                st.run = uint8_t(k);
                st.chunk = uint8_t(chunk);
                st.group = uint8_t(group);
            }
            found[s].control[i & 15] = uint8_t(index[i] & 15);
        }
    }
    int perGroup = 1;
    for (int g = 0; g < 4; ++g)
        perGroup = std::max<int>(
            perGroup, int(std::count_if(found, found + count, [g](const ShuffleStep& st) { return st.group == g; })));
    if (4 * perGroup > maxSteps)
        return -1;
    // Padding reads the first run's first chunk and selects nothing from it.
    for (int s = 0; s < 4 * perGroup; ++s) {
        std::memset(steps[s].control, 0x80, sizeof steps[s].control);
        steps[s].run = steps[s].chunk = 0;
        steps[s].group = uint8_t(s / perGroup);
    }
    int filled[4] = {};
    for (int s = 0; s < count; ++s) {
        const int g = found[s].group;
        steps[g * perGroup + filled[g]++] = found[s];
    }
    return perGroup;
}

} // namespace Detail

bool resampleChannel(DataChannel& dst, const DataChannel& src, const IRect& dstRect, const IRect& srcRect,
                     BaseProgressData* progress)
{
    const ChannelType type = src.type();
    if (!isNumericType(type) || dst.type() != type)
        return false;
    const IRect D = dstRect.intersected(dst.rect());
    const IRect S = srcRect.intersected(src.rect());
    if (D.isEmpty() || S.isEmpty() || dstRect.isEmpty() || srcRect.isEmpty())
        return true;
    // 64-bit products: widths times offsets overflow 32 bits above ~46000 pixels.
    const int64_t srcW = srcRect.width(), srcH = srcRect.height();
    const int64_t dstW = dstRect.width(), dstH = dstRect.height();
    const float fx = float(srcW) / float(dstW), fy = float(srcH) / float(dstH);
    auto R = [](float v) { return int(v < 0 ? v - 0.5f : v + 0.5f); };

    ProgressScope scope(progress);
    if (progress) {
        progress->setTotal(int(std::min<int64_t>(int64_t(D.width()) * D.height(), 0x7FFFFFFF)));
    }
    const int es = src.elementSize();
    // Source column and row of every destination column and row of D, once per call.
    std::vector<int> mapX(std::size_t(D.width())), mapY(std::size_t(D.height()));
    for (int x = D.left; x < D.right; ++x)
        mapX[std::size_t(x - D.left)] = srcRect.left + R((float(x - dstRect.left) + 0.5f) * fx - 0.5f);
    for (int y = D.top; y < D.bottom; ++y)
        mapY[std::size_t(y - D.top)] = srcRect.top + R((float(y - dstRect.top) + 0.5f) * fy - 0.5f);
    // One plan per destination tile column, built when first needed.
    const int tx0 = D.left >> 6, tx1 = (D.right + 63) >> 6;
    std::vector<std::unique_ptr<ColumnPlan>> plans(std::size_t(tx1 - tx0));
    DataChannel::TileReadWrite w(&dst, -1, 1);
    // One read cursor per run of a destination tile row, so that the runs'
    // tile pointers stay valid while the source tile row does not change.
    DataChannel::TileReadOnly readers[64];
    for (auto& r : readers)
        r.reset(&src);
    for (int ty = D.top >> 6; ty < (D.bottom + 63) >> 6; ++ty) {
        for (int tx = tx0; tx < tx1; ++tx) {
            const IRect P = D.intersected(IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64});
            if (P.isEmpty())
                continue;
            const IRect src4P{int((P.left - dstRect.left) * srcW / dstW + srcRect.left),
                              int((P.top - dstRect.top) * srcH / dstH + srcRect.top),
                              int(((P.right - dstRect.left) * srcW + dstW - 1) / dstW + srcRect.left),
                              int(((P.bottom - dstRect.top) * srcH + dstH - 1) / dstH + srcRect.top)};
            if (src4P.overlaps(src.rect())) {
                uint8_t v[8];
                if (src.rect().contains(src4P) && src.isUniform(src4P, v)) {
                    w.release();
                    w.switchTo(-1);
                    dst.fill(P, v);
                } else {
                    w.switchTo(dst.tileNumber(tx, ty));
                    if (!w.data()) {
                        w.switchTo(-1);
                        w.switchTo(dst.tileNumber(tx, ty));
                    }
                    auto& slot = plans[std::size_t(tx - tx0)];
                    if (!slot) {
                        slot = std::make_unique<ColumnPlan>();
                        buildPlan(*slot, mapX.data() + (P.left - D.left), P.width(), S, es);
                    }
                    gatherTile(w.data() + std::size_t(P.left & 63) * es, *slot, P, D, S, mapY.data(), src, readers,
                               es);
                }
            }
            if (progress) {
                if (progress->isCancelled())
                    return false;
                progress->Step(P.width() * P.height());
            }
        }
    }
    return true;
}

} // namespace Veltrin::DataStorage
