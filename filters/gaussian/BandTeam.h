#pragma once
// A few threads working through a sequence of steps together: in each step
// the items are handed out one chunk at a time to whichever member is free,
// and no member starts the next step before all have finished this one. A
// callback between steps (on one thread, all others waiting) may stop the
// team, e.g. on a cancel. The first exception of any member stops the team
// and is rethrown by run() on the calling thread; nothing escapes a thread.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace Veltrin::Filters {

class BandTeam {
public:
    // betweenSteps returns true to stop the team.
    BandTeam(int threads, std::function<bool()> betweenSteps);
    BandTeam(const BandTeam&) = delete;
    BandTeam& operator=(const BandTeam&) = delete;

    class Member {
    public:
        // Runs f(i) for the items [0, count) this member claims, chunk items
        // at a time, then waits for the others. False when the team stopped.
        template <class F>
        bool share(int count, int chunk, F&& f)
        {
            if (!team_.stopped_.load(std::memory_order_acquire)) {
                try {
                    for (;;) {
                        const int b = team_.next_.fetch_add(chunk, std::memory_order_relaxed);
                        if (b >= count)
                            break;
                        for (int i = b; i < count && i < b + chunk; ++i)
                            f(i);
                    }
                } catch (...) {
                    team_.fail(std::current_exception());
                }
            }
            team_.arriveAndWait();
            return !team_.stopped_.load(std::memory_order_acquire);
        }

        // Two kinds of items in one step. The `owned` items g(i) are cut into
        // one contiguous range per member, [startOf(m), startOf(m + 1)) for
        // member m (startOf(0) = 0, startOf(threads) = owned); each member
        // works through its own range first, so an item whose state carries
        // over from step to step stays with the same thread, in its cache.
        // Then the `shared` items f(i) as in share(); then what is left of
        // the other ranges, taken from their ends.
        template <class B, class G, class F>
        bool shareOwned(int owned, B&& startOf, G&& g, int shared, F&& f)
        {
            if (!team_.stopped_.load(std::memory_order_acquire)) {
                try {
                    const int n = team_.threads_;
                    const auto drain = [&](int m, bool fromEnd) {
                        const int b = std::clamp(int(startOf(m)), 0, owned);
                        const int len = std::clamp(int(startOf(m + 1)), b, owned) - b;
                        std::atomic<std::uint64_t>& claimed = team_.owned_[std::size_t(m)].claimed;
                        const std::uint64_t one = fromEnd ? std::uint64_t(1) << 32 : 1;
                        for (;;) {
                            const std::uint64_t was = claimed.fetch_add(one, std::memory_order_relaxed);
                            const int front = int(was & 0xffffffffu), back = int(was >> 32);
                            if (front + back >= len)
                                break;
                            g(fromEnd ? b + len - 1 - back : b + front);
                        }
                    };
                    drain(index_, false);
                    for (;;) {
                        const int i = team_.next_.fetch_add(1, std::memory_order_relaxed);
                        if (i >= shared)
                            break;
                        f(i);
                    }
                    for (int k = 1; k < n; ++k)
                        drain((index_ + k) % n, true);
                } catch (...) {
                    team_.fail(std::current_exception());
                }
            }
            team_.arriveAndWait();
            return !team_.stopped_.load(std::memory_order_acquire);
        }

    private:
        friend class BandTeam;
        Member(BandTeam& t, int index) : team_(t), index_(index) {}
        BandTeam& team_;
        int index_;
    };

    // Runs body on every member (the calling thread is one of them); all
    // members must make the same sequence of share() calls.
    void run(const std::function<void(Member&)>& body);

private:
    // A member that waits spins for a short while, then sleeps: a step
    // ends within tens of microseconds of most arrivals, sooner than a
    // sleeping thread wakes again, while on a shared machine a longer spin
    // would only burn time another thread needs.
    static constexpr std::chrono::microseconds kSpin{100};
    void arriveAndWait();
    void endStepLocked();                     // with stepMutex_ held: ends the step and wakes the others
    void waitPast(unsigned generation) const; // until the step of `generation` ended
    void drop();                              // a member that leaves (or never started): no longer waited for
    void stepEnd() noexcept;
    void fail(std::exception_ptr e);

    int threads_;
    std::function<bool()> betweenSteps_;
    std::atomic<int> next_{0};
    // Per member: items of its owned range claimed in this step, from its
    // front (low half, by the member) and from its end (high half, by others).
    struct alignas(64) OwnedCursor {
        std::atomic<std::uint64_t> claimed{0};
    };
    std::vector<OwnedCursor> owned_;
    std::atomic<bool> stopped_{false};
    std::mutex failureMutex_;
    std::exception_ptr failure_;
    std::mutex stepMutex_; // guards expected_ and arrived_
    int expected_ = 0, arrived_ = 0;
    alignas(64) std::atomic<unsigned> generation_{0}; // steps ended
};

} // namespace Veltrin::Filters
