// A display pyramid's coarser levels rebuilt on several threads. A reader of
// a coarse level far from the base (a navigator's thumbnail of a fresh
// image) needs every finer level rebuilt under it; tile by tile on one thread
// that is the whole reduction, and the first writes into a level's new tiles
// fault its memory in. Here the tiles each level needs are found top down,
// then the levels are rebuilt finest first, each in runs of tiles of one
// tile row on the kernel threads. A tile's sources are disjoint from its
// neighbours' and the level below is complete before a level starts, so no
// two threads touch one tile, and every sample is reduced by the same code
// as tile by tile: the result is the same bit for bit. A tile whose sources
// are all one uniform value takes that value as a uniform tile, which needs
// no memory (an opaque Alpha channel needs none on any level).
#include "datastorage/DataPyramid.h"

#include "datastorage/LevelReduction.h"
#include "datastorage/ParallelItems.h"
#include "datastorage/ParallelRanges.h"
#include "datastorage/StreamWalk.h"

#include <algorithm>
#include <vector>

namespace Veltrin::DataStorage {

namespace {

// Below this many source samples in all, the threads' start costs more than
// they save (a partial update after a stroke stays on the calling thread).
constexpr long long kBandedSamples = 1LL << 18;
// The longest run of destination tiles one work item takes: short enough
// that a level of few tile rows still spreads over the threads.
constexpr int kRunTiles = 16;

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

// The runs of a stage's needed tiles, row by row, each at most kRunTiles long.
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
            while (col < across && col - start < kRunTiles && s.need[std::size_t(row * across + col)])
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

    // Finest first: each level's marks, the changed region of its source
    // (the part read, as a tile-by-tile rebuild takes it off) and count on
    // this thread, then its runs on the kernel threads.
    const bool box = !owner_->palette_ && owner_->averaging_ == 1;
    for (auto it = stages.rbegin(); it != stages.rend(); ++it) {
        const DataPyramidLevel& dst = *it->level;
        const DataPyramidLevel& src = levels[std::size_t(dst.levelIndex_ - 1)];
        const std::vector<Run> runs = runsOf(*it, dst.tilesAcross_, dst.tilesDown_);
        for (const Run& r : runs) {
            src.changed_.subtract({2 * r.c0 * 64, 2 * r.row * 64, std::min(2 * r.c1, src.tilesAcross_) * 64,
                                   std::min(2 * r.row + 2, src.tilesDown_) * 64});
            for (int col = r.c0; col < r.c1; ++col)
                dst.upToDate_[std::size_t(r.row * dst.tilesAcross_ + col)] |= 1u << unsigned(id);
        }
        if (runs.empty())
            continue;
        dst.rebuildCount_ += it->count;
        DataChannel* to = nullptr;
        const DataChannel* from = nullptr;
        {
            PyramidSpinGuard mine(dst.lock_);
            PyramidSpinGuard theirs(src.lock_);
            DataChannel::ptr_t& slot = dst.channels_[id];
            if (slot->refCount() > 1)
                slot = makeRef<DataChannel>(*slot);
            to = slot.get();
            from = src.channels_[id].get();
        }
        // The runs are short, the level's walk may not be: it decides.
        const long long bytes = (long long)it->count * 4 * 64 * 64 * from->elementSize() * 5 / 4;
        const HalvingStores stores = bytes >= kLongWalkBytes ? HalvingStores::Streamed : HalvingStores::Cached;
        forEachItemParallel(int(runs.size()), [&](int k) {
            const Run& r = runs[std::size_t(k)];
            // Tiles whose sources hold one value take it; the rest are
            // halved in runs between them.
            for (int c = r.c0; c < r.c1;) {
                int e = c;
                while (e < r.c1 && !halveUniformTile(*to, *from, e, r.row, !box))
                    ++e;
                if (e > c) {
                    const IRect D{c * 64, r.row * 64, std::min(e * 64, dst.size_.width),
                                  std::min(r.row * 64 + 64, dst.size_.height)};
                    const IRect S{2 * D.left, 2 * D.top, std::min(2 * D.right, src.size_.width),
                                  std::min(2 * D.bottom, src.size_.height)};
                    DataChannel* const pairTo[1] = {to};
                    const DataChannel* const pairFrom[1] = {from};
                    if (box)
                        downsampleChannels2x(pairTo, pairFrom, D, S, nullptr, stores);
                    else
                        downsampleChannel(*to, *from, D, S);
                }
                c = e + 1;
            }
        });
    }
    return true;
}

} // namespace Veltrin::DataStorage
