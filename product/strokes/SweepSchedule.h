#pragma once
// The solver's sweeps as row items taken by readiness. An item is one row
// of tiles in one sweep; its tile tx may run once the row above (same sweep)
// and the row below (previous sweep; the row itself at the bottom) have done
// tx + 2 tiles, and, when the first sweep reuses a ring of weight rows, once
// the last sweep has left that tile of the row `ringRows` above. A thread
// keeps its row while the row's next tile is ready; when it is not, the
// thread takes the earliest other row whose next tile is (rows are kept in
// place r + 2 s, where both rows an item waits for come one place earlier),
// so that a thread held up on a loaded machine stalls only the rows that
// wait for its own, never the threads that could work elsewhere. The
// dependencies are those of one sequential sweep after another, whichever
// thread runs a tile, so the values do not depend on the schedule.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Veltrin {

class SweepSchedule {
public:
    // rows x sweeps items of tilesPerRow tiles; ringRows 0 for no ring, else
    // more than 2 (sweeps - 1), so that the ring only waits on earlier items.
    SweepSchedule(int rows, int sweeps, int tilesPerRow, int ringRows);

    // tile(sweep, row, tx) for every tile, on up to `threads` threads (0:
    // the kernels' count). A tile that returns false stops the walk, as does
    // an exception, which is rethrown here once every thread has stopped.
    void run(const std::function<bool(int, int, int)>& tile, int threads = 0);

private:
    struct alignas(64) Item {
        std::atomic<int> done{0};
        std::atomic<bool> claimed{false};
        int sweep = 0, row = 0;
    };

    int doneOf(int sweep, int row) const;
    bool ready(const Item& item) const;
    int claimReady(int except);
    void worker(const std::function<bool(int, int, int)>& tile);
    void changed();
    void waitForChange(unsigned seen);
    void stop();

    int rows_, sweeps_, tiles_, ringRows_, count_;
    std::unique_ptr<Item[]> items_; // in place order
    std::vector<int> index_;        // item of (sweep, row)
    std::atomic<int> low_{0};       // every item before it is finished
    std::atomic<unsigned> generation_{0};
    std::atomic<int> sleepers_{0};
    std::atomic<bool> stopped_{false};
};

} // namespace Veltrin
