// The band team: every item of every step runs exactly once, no step starts
// before the previous one ended, a stop between steps ends the run, and an
// exception of any member comes back on the calling thread.

#include "document/filters/gaussian/BandTeam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

using namespace Veltrin::Document::Filters;

TEST(BandTeam, StepsRunInOrderAndStopOrFailCleanly)
{
    for (int threads : {1, 3, 8}) {
        const int steps = 20, items = 37;
        std::vector<std::atomic<int>> seen(std::size_t(steps) * items);
        std::atomic<int> stepsEnded{0};
        std::atomic<bool> orderBroken{false};
        BandTeam team(threads, [&]() noexcept {
            ++stepsEnded;
            return false;
        });
        team.run([&](BandTeam::Member& m) {
            for (int s = 0; s < steps; ++s)
                if (!m.share(items, 2, [&](int i) {
                        if (stepsEnded.load() != s) orderBroken = true;
                        ++seen[std::size_t(s) * items + std::size_t(i)];
                    }))
                    return;
        });
        EXPECT_FALSE(orderBroken) << threads;
        for (auto& v : seen) EXPECT_EQ(v.load(), 1) << threads;

        // Stopping after the third step: no item of a later step runs.
        std::atomic<int> ran{0}, ended{0};
        BandTeam stopping(threads, [&]() noexcept { return ++ended == 3; });
        stopping.run([&](BandTeam::Member& m) {
            for (int s = 0; s < steps; ++s)
                if (!m.share(items, 1, [&](int) { ++ran; })) return;
        });
        EXPECT_EQ(ran.load(), 3 * items) << threads;

        // A failing item: the run ends and the exception reaches the caller.
        BandTeam failing(threads, []() noexcept { return false; });
        EXPECT_THROW(failing.run([&](BandTeam::Member& m) {
            for (int s = 0; s < steps; ++s)
                if (!m.share(items, 1, [&](int i) {
                        if (s == 5 && i == 7) throw std::runtime_error("item failed");
                    }))
                    return;
        }),
                     std::runtime_error);
    }
}
