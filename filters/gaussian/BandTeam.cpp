/*
 * Takes a group of threads through steps that each end at a shared barrier. Members claim items in
 * share() or shareOwned(), then meet in arriveAndWait(), where the last arrival runs stepEnd() and
 * advances generation_ to release the others. A member that leaves calls drop(), so the barrier no
 * longer counts it. The first failure is kept until run() has joined its helpers.
 */
#include "filters/gaussian/BandTeam.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace Veltrin::Filters {

BandTeam::BandTeam(int threads, std::function<bool()> betweenSteps)
    : threads_(std::max(1, threads)), betweenSteps_(std::move(betweenSteps)), owned_(std::size_t(threads_)),
      expected_(threads_)
{}

void BandTeam::stepEnd() noexcept
{
    // Relaxed order is enough, because the release increment of generation_ that follows makes the
    // rewound cursors visible to the waiting members.
    next_.store(0, std::memory_order_relaxed);
    for (OwnedCursor& c : owned_)
        c.claimed.store(0, std::memory_order_relaxed);
    if (stopped_.load(std::memory_order_relaxed))
        return;
    try {
        if (betweenSteps_ && betweenSteps_())
            stopped_.store(true, std::memory_order_release);
    } catch (...) {
        fail(std::current_exception());
    }
}

void BandTeam::arriveAndWait()
{
    unsigned g;
    {
        std::lock_guard<std::mutex> lock(stepMutex_);
        if (++arrived_ >= expected_) {
            endStepLocked();
            return;
        }
        // Read under the lock, before this step can end; read later, it could already be the next
        // number, and the member would wait for the wrong step.
        g = generation_.load(std::memory_order_relaxed);
    }
    waitPast(g);
}

void BandTeam::endStepLocked()
{
    arrived_ = 0;
    stepEnd();
    // Must follow stepEnd(): a released member claims items at once, and cursors not yet rewound
    // would leave it none.
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
}

void BandTeam::waitPast(unsigned g) const
{
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (generation_.load(std::memory_order_acquire) != g)
                return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        if (std::chrono::steady_clock::now() >= until)
            break;
    }
    for (;;) {
        generation_.wait(g, std::memory_order_acquire);
        if (generation_.load(std::memory_order_acquire) != g)
            return;
    }
}

void BandTeam::drop()
{
    std::lock_guard<std::mutex> lock(stepMutex_);
    --expected_;
    // With three expected and two waiting, the leaver lowers expected_ to two and has to end the
    // step itself, as no further arrival will.
    if (expected_ > 0 && arrived_ >= expected_)
        endStepLocked(); // the others were waiting only for this one
}

void BandTeam::fail(std::exception_ptr e)
{
    {
        std::lock_guard<std::mutex> lock(failureMutex_);
        if (!failure_)
            failure_ = e;
    }
    stopped_.store(true, std::memory_order_release);
}

// Good for one run per team: the drops take expected_ down to 0 and nothing restores it.
void BandTeam::run(const std::function<void(Member&)>& body)
{
    auto member = [this, &body](int index) {
        Member m(*this, index);
        try {
            body(m);
        } catch (...) {
            // Only before its first step can a member fail outside share();
            // it then leaves, and the others stop at their next step.
            fail(std::current_exception());
            drop();
            return;
        }
        drop(); // finished: later steps no longer wait for it
    };
    std::vector<std::thread> helpers;
    helpers.reserve(std::size_t(threads_ - 1));
    for (int t = 1; t < threads_; ++t) {
        try {
            helpers.emplace_back(member, t);
        } catch (...) {
            // Its owned range is still worked through, since the other members drain it in
            // shareOwned().
            drop(); // a thread that could not start is not waited for
        }
    }
    member(0);
    for (std::thread& h : helpers)
        h.join();
    if (failure_)
        std::rethrow_exception(failure_);
}

} // namespace Veltrin::Filters
