#pragma once
// A few threads working through a sequence of steps together: in each step
// the items are handed out one chunk at a time to whichever member is free,
// and no member starts the next step before all have finished this one. A
// callback between steps (on one thread, all others waiting) may stop the
// team, e.g. on a cancel. The first exception of any member stops the team
// and is rethrown by run() on the calling thread; nothing escapes a thread.

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

namespace Veltrin::Document::Filters {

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
        template <class F> bool share(int count, int chunk, F&& f)
        {
            if (!team_.stopped_.load(std::memory_order_acquire)) {
                try {
                    for (;;) {
                        const int b = team_.next_.fetch_add(chunk, std::memory_order_relaxed);
                        if (b >= count) break;
                        for (int i = b; i < count && i < b + chunk; ++i) f(i);
                    }
                } catch (...) {
                    team_.fail(std::current_exception());
                }
            }
            team_.arriveAndWait();
            return !team_.stopped_.load(std::memory_order_acquire);
        }

    private:
        friend class BandTeam;
        explicit Member(BandTeam& t) : team_(t) {}
        BandTeam& team_;
    };

    // Runs body on every member (the calling thread is one of them); all
    // members must make the same sequence of share() calls.
    void run(const std::function<void(Member&)>& body);

private:
    // Waiting blocks at once rather than spinning: the steps are short and
    // the machine may be shared, so a spinning member would only burn time
    // another needs.
    void arriveAndWait();
    void drop(); // a member that leaves (or never started): no longer waited for
    void stepEnd() noexcept;
    void fail(std::exception_ptr e);

    int threads_;
    std::function<bool()> betweenSteps_;
    std::atomic<int> next_{0};
    std::atomic<bool> stopped_{false};
    std::mutex failureMutex_;
    std::exception_ptr failure_;
    std::mutex stepMutex_;
    std::condition_variable stepDone_;
    int expected_ = 0, arrived_ = 0;
    unsigned long generation_ = 0;
};

} // namespace Veltrin::Document::Filters
