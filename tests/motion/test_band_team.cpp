// The band team: every item of every step runs exactly once, no step starts
// before the previous one ended, a stop between steps ends the run, and an
// exception of any member comes back on the calling thread; with owned
// ranges too, whatever their sizes (empty, all on one member, uneven);
// and members that wait longer than they spin sleep and wake again.

#include "filters/gaussian/BandTeam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Veltrin::Filters;

namespace {

// Counts the steps ended and notes an item that runs outside its step.
struct StepWatch {
    std::atomic<int> ended{0};
    std::atomic<bool> orderBroken{false};
    std::function<bool()> betweenSteps()
    {
        return [this]() noexcept {
            ++ended;
            return false;
        };
    }
    void itemOf(int step)
    {
        if (ended.load() != step)
            orderBroken = true;
    }
};

} // namespace

TEST(BandTeam, StepsRunInOrderAndStopOrFailCleanly)
{
    for (int threads : {1, 3, 8}) {
        const int steps = 20, items = 37;
        std::vector<std::atomic<int>> seen(std::size_t(steps) * items);
        StepWatch watch;
        BandTeam team(threads, watch.betweenSteps());
        team.run([&](BandTeam::Member& m) {
            for (int s = 0; s < steps; ++s)
                if (!m.share(items, 2, [&](int i) {
                        watch.itemOf(s);
                        ++seen[std::size_t(s) * items + std::size_t(i)];
                    }))
                    return;
        });
        EXPECT_FALSE(watch.orderBroken) << threads;
        for (auto& v : seen)
            EXPECT_EQ(v.load(), 1) << threads;

        // Stopping after the third step: no item of a later step runs.
        std::atomic<int> ran{0}, ended{0};
        BandTeam stopping(threads, [&]() noexcept { return ++ended == 3; });
        stopping.run([&](BandTeam::Member& m) {
            for (int s = 0; s < steps; ++s)
                if (!m.share(items, 1, [&](int) { ++ran; }))
                    return;
        });
        EXPECT_EQ(ran.load(), 3 * items) << threads;

        // A failing item: the run ends and the exception reaches the caller.
        BandTeam failing(threads, []() noexcept { return false; });
        EXPECT_THROW(failing.run([&](BandTeam::Member& m) {
            for (int s = 0; s < steps; ++s)
                if (!m.share(items, 1, [&](int i) {
                        if (s == 5 && i == 7)
                            throw std::runtime_error("item failed");
                    }))
                    return;
        }),
                     std::runtime_error);
    }
}

TEST(BandTeam, OwnedRangesRunEveryItemOnceWhateverTheirSizes)
{
    struct Split {
        const char* name;
        int (*startOf)(int member, int threads, int owned);
    };
    const Split splits[] = {
        {"even", [](int m, int n, int owned) { return owned * m / n; }},
        {"all on the last member", [](int m, int n, int owned) { return m < n ? 0 : owned; }},
        {"front-heavy", [](int m, int n, int owned) { return m == 0 ? 0 : owned - (owned / 2) * (n - m) / n; }},
    };
    for (int threads : {1, 2, 3, 8})
        for (const Split& split : splits) {
            SCOPED_TRACE(::testing::Message() << threads << " thread(s), " << split.name);
            const int steps = 12, owned = 29, shared = 11;
            std::vector<std::atomic<int>> seenOwned(std::size_t(steps) * owned),
                seenShared(std::size_t(steps) * shared);
            StepWatch watch;
            BandTeam team(threads, watch.betweenSteps());
            team.run([&](BandTeam::Member& m) {
                for (int s = 0; s < steps; ++s) {
                    const int n = s % 4 == 3 ? 0 : owned; // some steps without owned items
                    const bool go = m.shareOwned(
                        n, [&](int t) { return split.startOf(t, threads, n); },
                        [&](int i) {
                            watch.itemOf(s);
                            ++seenOwned[std::size_t(s) * owned + std::size_t(i)];
                        },
                        shared,
                        [&](int i) {
                            watch.itemOf(s);
                            ++seenShared[std::size_t(s) * shared + std::size_t(i)];
                        });
                    if (!go)
                        return;
                }
            });
            EXPECT_FALSE(watch.orderBroken);
            for (int s = 0; s < steps; ++s) {
                for (int i = 0; i < owned; ++i)
                    EXPECT_EQ(seenOwned[std::size_t(s) * owned + std::size_t(i)].load(), s % 4 == 3 ? 0 : 1)
                        << "step " << s << " owned item " << i;
                for (int i = 0; i < shared; ++i)
                    EXPECT_EQ(seenShared[std::size_t(s) * shared + std::size_t(i)].load(), 1)
                        << "step " << s << " shared item " << i;
            }
        }

    // A failing owned item ends the run and reaches the caller.
    for (int threads : {1, 4}) {
        BandTeam failing(threads, []() noexcept { return false; });
        EXPECT_THROW(failing.run([&](BandTeam::Member& m) {
            for (int s = 0; s < 8; ++s)
                if (!m.shareOwned(
                        16, [&](int t) { return 16 * t / threads; },
                        [&](int i) {
                            if (s == 2 && i == 9)
                                throw std::runtime_error("owned item failed");
                        },
                        3, [](int) {}))
                    return;
        }),
                     std::runtime_error);
    }
}

TEST(BandTeam, MembersThatSleepThroughALongStepWakeForTheNext)
{
    // One item per step holds its member far past the others' spin, so
    // they go to sleep; in every step the slow item falls to another member.
    for (int threads : {2, 8}) {
        const int steps = 6, items = 2 * threads;
        std::vector<std::atomic<int>> seen(std::size_t(steps) * items);
        StepWatch watch;
        BandTeam team(threads, watch.betweenSteps());
        team.run([&](BandTeam::Member& m) {
            for (int s = 0; s < steps; ++s)
                if (!m.share(items, 1, [&](int i) {
                        if (i == s % items)
                            std::this_thread::sleep_for(std::chrono::milliseconds(3));
                        watch.itemOf(s);
                        ++seen[std::size_t(s) * items + std::size_t(i)];
                    }))
                    return;
        });
        EXPECT_FALSE(watch.orderBroken) << threads;
        EXPECT_EQ(watch.ended.load(), steps) << threads;
        for (auto& v : seen)
            EXPECT_EQ(v.load(), 1) << threads;
    }
}
