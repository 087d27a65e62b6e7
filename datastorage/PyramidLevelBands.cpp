// A display pyramid's coarser levels rebuilt on several threads. A reader of
// a coarse level far from the base (a navigator's thumbnail of a fresh
// image) needs every finer level rebuilt under it; tile by tile on one thread
// that is the whole reduction, and the first writes into a level's new tiles
// fault its memory in. Here the tiles each level needs are found top down,
// then rebuilt in subtrees on the kernel threads: a tile's sources are
// disjoint from its neighbours', so no two threads touch one tile, and every
// sample is reduced by the same code as tile by tile: the result is the same
// bit for bit. A tile whose sources are all one uniform value takes that
// value as a uniform tile, which needs no memory (an opaque Alpha channel
// needs none on any level).
#include "datastorage/DataPyramid.h"

#include "datastorage/LevelReduction.h"
#include "datastorage/ParallelItems.h"
#include "datastorage/ParallelRanges.h"

#include <algorithm>
#include <vector>

namespace Veltrin::DataStorage {

namespace {

// Below this many source samples in all, the threads' start costs more than
// they save (a partial update after a stroke stays on the calling thread).
constexpr long long kBandedSamples = 1LL << 18;

// One level's part of a rebuild: which of its tiles are stale and needed.
struct Stage {
    const DataPyramidLevel* level;
    std::vector<uint8_t> need;
    int count = 0;
};

// A run of needed tiles [c0, c1) of one tile row.
struct Run {
    int row, c0, c1;
};

// The runs of a stage's needed tiles, row by row.
std::vector<Run> runsOf(const Stage& s, int across, int down)
{
    std::vector<Run> runs;
    for (int row = 0; row < down; ++row)
        for (int col = 0; col < across;) {
            if (!s.need[std::size_t(row * across + col)]) {
                ++col;
                continue;
            }
            const int start = col;
            while (col < across && s.need[std::size_t(row * across + col)])
                ++col;
            runs.push_back({row, start, col});
        }
    return runs;
}

} // namespace

bool DataPyramidLevel::rebuildInBands(int c0, int r0, int c1, int r1, ChannelId id) const
{
    const int base = owner_->baseLevel_;
    if (levelIndex_ <= base || kernelThreadCount() < 2)
        return false;
    const auto& levels = owner_->levels_;
    auto stale = [id](const DataPyramidLevel& l, int col, int row) {
        return !((l.upToDate_[std::size_t(row * l.tilesAcross_ + col)] >> unsigned(id)) & 1u);
    };

    // Top down, nothing changed yet: the stale tiles asked for, then on each
    // finer level the stale ones among the sources of those needed above.
    std::vector<Stage> stages;
    stages.push_back({this, std::vector<uint8_t>(upToDate_.size(), 0)});
    for (int row = r0; row < r1; ++row)
        for (int col = c0; col < c1; ++col)
            if (stale(*this, col, row)) {
                stages.back().need[std::size_t(row * tilesAcross_ + col)] = 1;
                ++stages.back().count;
            }
    long long samples = 0;
    for (;;) {
        const Stage& above = stages.back();
        const DataPyramidLevel& src = levels[std::size_t(above.level->levelIndex_ - 1)];
        if (!above.level->channelRef(id) || !src.channelRef(id))
            return false;
        samples += (long long)above.count * 4 * 64 * 64;
        if (above.count == 0 || src.levelIndex_ == base)
            break;
        Stage next{&src, std::vector<uint8_t>(src.upToDate_.size(), 0)};
        const int across = above.level->tilesAcross_;
        for (std::size_t t = 0; t < above.need.size(); ++t) {
            if (!above.need[t])
                continue;
            const int col = int(t) % across, row = int(t) / across;
            for (int y = 2 * row; y < std::min(2 * row + 2, src.tilesDown_); ++y)
                for (int x = 2 * col; x < std::min(2 * col + 2, src.tilesAcross_); ++x) {
                    uint8_t& n = next.need[std::size_t(y * src.tilesAcross_ + x)];
                    if (!n && stale(src, x, y)) {
                        n = 1;
                        ++next.count;
                    }
                }
        }
        stages.push_back(std::move(next));
    }
    if (samples < kBandedSamples)
        return false;

    // Every level's marks, the changed region of its source (the part read,
    // as a tile-by-tile rebuild takes it off) and count, here on this thread.
    const bool box = !owner_->palette_ && owner_->averaging_ == 1;
    struct Pair {
        DataChannel* to;
        const DataChannel* from;
    };
    std::vector<Pair> pairs(stages.size());
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const DataPyramidLevel& dst = *stages[i].level;
        const DataPyramidLevel& src = levels[std::size_t(dst.levelIndex_ - 1)];
        for (const Run& r : runsOf(stages[i], dst.tilesAcross_, dst.tilesDown_)) {
            src.changed_.subtract({2 * r.c0 * 64, 2 * r.row * 64, std::min(2 * r.c1, src.tilesAcross_) * 64,
                                   std::min(2 * r.row + 2, src.tilesDown_) * 64});
            for (int col = r.c0; col < r.c1; ++col)
                dst.upToDate_[std::size_t(r.row * dst.tilesAcross_ + col)] |= 1u << unsigned(id);
        }
        dst.rebuildCount_ += stages[i].count;
        PyramidSpinGuard mine(dst.lock_);
        PyramidSpinGuard theirs(src.lock_);
        DataChannel::ptr_t& slot = dst.channels_[id];
        if (slot->refCount() > 1)
            slot = makeRef<DataChannel>(*slot);
        pairs[i] = {slot.get(), src.channels_[id].get()};
    }

    // The needed tiles of columns [c0, c1) of one row of stage i: those whose
    // sources hold one value take it, the runs between them are halved.
    auto reduceRow = [&](std::size_t i, int row, int c0, int c1) {
        const DataPyramidLevel& dst = *stages[i].level;
        const DataPyramidLevel& src = levels[std::size_t(dst.levelIndex_ - 1)];
        const Pair& p = pairs[i];
        const uint8_t* need = stages[i].need.data() + std::size_t(row) * std::size_t(dst.tilesAcross_);
        for (int c = c0; c < c1;) {
            if (!need[c] || halveUniformTile(*p.to, *p.from, c, row, !box)) {
                ++c;
                continue;
            }
            int e = c + 1;
            while (e < c1 && need[e] && !halveUniformTile(*p.to, *p.from, e, row, !box))
                ++e;
            const IRect D{c * 64, row * 64, std::min(e * 64, dst.size_.width),
                          std::min(row * 64 + 64, dst.size_.height)};
            const IRect S{2 * D.left, 2 * D.top, std::min(2 * D.right, src.size_.width),
                          std::min(2 * D.bottom, src.size_.height)};
            if (box)
                downsampleChannel2x(*p.to, *p.from, D, S);
            else
                downsampleChannel(*p.to, *p.from, D, S);
            c = e + 1;
        }
    };

    // The work items: the needed tiles of the coarsest level that has a few
    // for every thread, each with the needed tiles under it on every finer
    // level, finest first. Their sources are disjoint, so the items run side
    // by side, and what a level of an item writes is read back by its next
    // level while it is still in the caches. The few tiles above them follow
    // on this thread.
    const int threads = kernelThreadCount();
    std::size_t split = stages.size() - 1;
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (stages[i].count >= 2 * threads) {
            split = i;
            break;
        }
    std::vector<int> items;
    for (std::size_t t = 0; t < stages[split].need.size(); ++t)
        if (stages[split].need[t])
            items.push_back(int(t));
    const int splitLevel = stages[split].level->levelIndex_;
    const int splitAcross = stages[split].level->tilesAcross_;
    forEachItemParallel(int(items.size()), [&](int k) {
        const int col = items[std::size_t(k)] % splitAcross, row = items[std::size_t(k)] / splitAcross;
        for (std::size_t i = stages.size(); i-- > split;) {
            const DataPyramidLevel& l = *stages[i].level;
            const int shift = splitLevel - l.levelIndex_;
            const int y1 = std::min((row + 1) << shift, l.tilesDown_);
            const int x0 = col << shift, x1 = std::min((col + 1) << shift, l.tilesAcross_);
            for (int y = row << shift; y < y1; ++y)
                reduceRow(i, y, x0, x1);
        }
    });
    for (std::size_t i = split; i-- > 0;)
        for (int y = 0; y < stages[i].level->tilesDown_; ++y)
            reduceRow(i, y, 0, stages[i].level->tilesAcross_);
    return true;
}

} // namespace Veltrin::DataStorage
