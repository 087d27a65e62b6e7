#include "product/strokes/SweepSchedule.h"
#include "product/strokes/TileParallel.h"

#include <algorithm>

namespace Veltrin {

namespace {

// Items looked at past the first unfinished one: enough places for every
// thread, few enough that a scan stays cheap and the threads stay near the
// front, where the weights were just used.
constexpr int kWindow = 128;
// Pauses of a thread that found nothing ready before it sleeps.
constexpr int kSpin = 2000;

} // namespace

SweepSchedule::SweepSchedule(int rows, int sweeps, int tilesPerRow, int ringRows)
    : rows_(rows), sweeps_(sweeps), tiles_(tilesPerRow), ringRows_(ringRows), count_(rows * sweeps),
      items_(new Item[std::size_t(std::max(0, rows * sweeps))]), index_(std::size_t(std::max(0, rows * sweeps)))
{
    int i = 0;
    for (int k = 0; k < rows + 2 * (sweeps - 1); ++k)
        for (int s = std::max(0, (k - rows + 2) / 2); s <= std::min(sweeps - 1, k / 2); ++s) {
            items_[std::size_t(i)].sweep = s;
            items_[std::size_t(i)].row = k - 2 * s;
            index_[std::size_t(s * rows + k - 2 * s)] = i++;
        }
}

int SweepSchedule::doneOf(int sweep, int row) const
{
    return items_[std::size_t(index_[std::size_t(sweep * rows_ + row)])].done.load(std::memory_order_acquire);
}

bool SweepSchedule::ready(const Item& item) const
{
    const int tx = item.done.load(std::memory_order_acquire);
    if (tx >= tiles_)
        return false;
    const int ahead = std::min(tx + 2, tiles_);
    const int s = item.sweep, r = item.row;
    if (r > 0 && doneOf(s, r - 1) < ahead)
        return false;
    if (s > 0 && doneOf(s - 1, std::min(r + 1, rows_ - 1)) < ahead)
        return false;
    // The last sweep at a tile has every earlier sweep behind it there.
    return !(ringRows_ > 0 && s == 0 && r >= ringRows_ && doneOf(sweeps_ - 1, r - ringRows_) <= tx);
}

int SweepSchedule::claimReady(int except)
{
    int low = low_.load(std::memory_order_acquire);
    while (low < count_ && items_[std::size_t(low)].done.load(std::memory_order_acquire) == tiles_)
        if (low_.compare_exchange_weak(low, low + 1, std::memory_order_acq_rel))
            ++low;
    for (int i = low; i < std::min(count_, low + kWindow); ++i) {
        Item& item = items_[std::size_t(i)];
        if (i == except || item.claimed.load(std::memory_order_relaxed) || !ready(item))
            continue;
        bool expected = false;
        if (!item.claimed.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
            continue;
        if (ready(item))
            return i;
        item.claimed.store(false, std::memory_order_release);
        changed();
    }
    return -1;
}

void SweepSchedule::changed()
{
    generation_.fetch_add(1, std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_seq_cst) > 0)
        generation_.notify_all();
}

void SweepSchedule::waitForChange(unsigned seen)
{
    for (int spin = 0; spin < kSpin; ++spin) {
        if (generation_.load(std::memory_order_acquire) != seen || stopped_.load(std::memory_order_acquire))
            return;
        __builtin_ia32_pause();
    }
    sleepers_.fetch_add(1, std::memory_order_seq_cst);
    while (generation_.load(std::memory_order_seq_cst) == seen && !stopped_.load(std::memory_order_acquire))
        generation_.wait(seen, std::memory_order_acquire);
    sleepers_.fetch_sub(1, std::memory_order_seq_cst);
}

void SweepSchedule::stop()
{
    stopped_.store(true, std::memory_order_seq_cst);
    changed();
}

void SweepSchedule::worker(const std::function<bool(int, int, int)>& tile)
{
    int mine = -1;
    while (!stopped_.load(std::memory_order_acquire)) {
        // Read before any item is looked at, the held one included: a row
        // that becomes ready after its look wakes the wait below. (Read
        // after it, the thread could sleep on a row that is ready and that
        // no other thread may take.)
        const unsigned seen = generation_.load(std::memory_order_seq_cst);
        if (mine >= 0 && ready(items_[std::size_t(mine)])) {
            Item& item = items_[std::size_t(mine)];
            const int tx = item.done.load(std::memory_order_relaxed);
            if (!tile(item.sweep, item.row, tx)) {
                stop();
                return;
            }
            item.done.store(tx + 1, std::memory_order_release);
            if (tx + 1 == tiles_)
                mine = -1;
            changed();
            continue;
        }
        const int found = claimReady(mine);
        if (found >= 0) {
            if (mine >= 0) {
                items_[std::size_t(mine)].claimed.store(false, std::memory_order_release);
                changed();
            }
            mine = found;
            continue;
        }
        if (low_.load(std::memory_order_acquire) == count_)
            return;
        waitForChange(seen);
    }
}

void SweepSchedule::run(const std::function<bool(int, int, int)>& tile, int threads)
{
    if (count_ <= 0 || tiles_ <= 0)
        return;
    if (threads <= 0)
        threads = tileThreadCount();
    forEachItemParallel(std::min(threads, count_), [&](int) {
        try {
            worker(tile);
        } catch (...) {
            stop();
            throw;
        }
    });
}

} // namespace Veltrin
