/*
 * Checks how steps of work become one progress fraction, on a ProgressData alone and through
 * nested ProgressScope objects. Outside simple mode the fraction is scopeOffset + scopeScale x
 * min(1, scopeDone + stageWeight x done / total), so setTotal has to come before the steps it
 * counts. nextStage moves the finished part of the current stage into scopeDone. A scope maps its
 * own 0..1 onto the parent's current stage and restores the parent's fields when it is destroyed,
 * so nested scopes must end in reverse order of their creation.
 */
#include "datastorage/ProgressData.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Veltrin::DataStorage;

namespace {
struct Rect {
    int left, top, right, bottom;
};
}

TEST(ProgressData, StepsFillTheFraction)
{
    ProgressData p;
    p.Step();
    // Without a total there is nothing to divide by, and the fraction stays 0. This early step
    // does not count towards the four set next, as the first of those gives 0.25.
    EXPECT_EQ(p.fraction.load(), 0.0);
    p.setTotal(4);
    const double expected[] = {0.25, 0.5, 0.75, 1.0};
    for (double e : expected) {
        p.Step();
        EXPECT_DOUBLE_EQ(p.fraction.load(), e);
    }
}

TEST(ProgressData, StageContributionIsCapped)
{
    ProgressData p;
    p.scopeDone = 0.5;
    p.stageWeight = 0.25;
    p.scopeScale = 0.5;
    p.scopeOffset = 0.2;
    p.setTotal(10);
    p.Step(10);
    EXPECT_DOUBLE_EQ(p.fraction.load(), 0.575);
    p.Step(20);
    // 30 of 10 steps would add 0.25 x 3 = 0.75 to the 0.5 already done; the sum stops at 1, which
    // gives 0.2 + 0.5 x 1 = 0.7.
    EXPECT_DOUBLE_EQ(p.fraction.load(), 0.7);
}

TEST(ProgressData, SimpleModeIsPlainRatioAndIgnoresReset)
{
    ProgressData p(true);
    p.setTotal(10);
    p.Step(15);
    EXPECT_DOUBLE_EQ(p.fraction.load(), 1.5);
    p.requestCancel();
    p.reset();
    EXPECT_TRUE(p.isCancelled());
    EXPECT_EQ(p.done.load(), 15);
}

TEST(ProgressData, ResetKeepsDisplayFields)
{
    ProgressData p;
    p.displayBase = 5;
    p.displaySpan = 1000;
    p.busy = true;
    p.setTotal(2);
    p.Step();
    p.requestCancel();
    {
        ProgressScope s(&p);
        // Resets while the scope is alive, which empties savedScopes; the scope's destructor then
        // has to cope with finding nothing to restore.
        p.reset();
    }
    EXPECT_EQ(p.total, 0);
    EXPECT_EQ(p.done.load(), 0);
    EXPECT_FALSE(p.isCancelled());
    EXPECT_EQ(p.fraction.load(), 0.0);
    EXPECT_TRUE(p.savedScopes.empty());
    EXPECT_EQ(p.displayBase, 5);
    EXPECT_EQ(p.displaySpan, 1000);
    EXPECT_TRUE(p.busy);
    p.fraction = 0.4567;
    EXPECT_EQ(p.displayValue(), 5 + 457);
}

TEST(ProgressData, StepsFromManyThreadsAreAllCounted)
{
    ProgressData p;
    p.setTotal(8000);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
                p.Step();
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(p.done.load(), 8000);
    // The last fraction stored may come from a thread that saw an older count. Adding 0 steps
    // computes it again from the final one.
    p.Step(0);
    EXPECT_DOUBLE_EQ(p.fraction.load(), 1.0);
}

TEST(ProgressScope, NullAndSimpleModeAreNoOps)
{
    {
        ProgressScope s(nullptr);
        BaseProgressData::nextStage(nullptr, 0.5);
    }
    {
        ProgressScope s(nullptr, Rect{0, 0, 100, 100});
    }

    ProgressData p(true);
    p.stageWeight = 0.3;
    {
        ProgressScope s(&p, Rect{0, 0, 65, 64});
        EXPECT_EQ(p.total, 2);
        EXPECT_EQ(p.done.load(), 0);
        EXPECT_TRUE(p.savedScopes.empty());
        p.nextStage(0.9);
        EXPECT_EQ(p.stageWeight, 0.3);
    }
    EXPECT_EQ(p.scopeDone, 0.0);
}

TEST(ProgressScope, TileCounts)
{
    struct Case {
        // Tiles are counted on a 64 grid fixed at 0, not by size: a 2 x 2 rectangle at 63 touches
        // four. -1..1 spans two, so negative coordinates must round down, and an empty rectangle
        // still counts as one.
        Rect r;
        int tiles;
    } cases[] = {
        {{0, 0, 1, 1}, 1},     {{0, 0, 64, 64}, 1}, {{0, 0, 65, 64}, 2},           {{64, 0, 64, 10}, 1},
        {{63, 63, 65, 65}, 4}, {{-1, 0, 1, 1}, 2},  {{0, 0, 6000, 4000}, 94 * 63},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressScope::tileCount(c.r.left, c.r.top, c.r.right, c.r.bottom), c.tiles)
            << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
}

TEST(ProgressScope, NextStageIsClippedToTheRange)
{
    ProgressData p;
    p.scopeDone = 0.5;
    p.nextStage(0.8);
    EXPECT_DOUBLE_EQ(p.stageWeight, 0.5);
}

TEST(ProgressScope, TopLevelScopeStartsOver)
{
    ProgressData p;
    for (int round = 0; round < 2; ++round) {
        ProgressScope s(&p, Rect{0, 0, 128, 64});
        EXPECT_EQ(p.total, 2);
        EXPECT_DOUBLE_EQ(p.scopeOffset, 0.0);
        p.Step();
        EXPECT_DOUBLE_EQ(p.fraction.load(), 0.5);
        p.Step();
        EXPECT_DOUBLE_EQ(p.fraction.load(), 1.0);
    }
    EXPECT_EQ(p.scopeDone, 0.0);
    EXPECT_EQ(p.stageWeight, 1.0);
}

TEST(ProgressScope, NestedScopeFillsTheParentStage)
{
    ProgressData p;
    p.setTotal(2);
    p.nextStage(0.5);
    p.Step(2); // first stage (0.5) complete
    EXPECT_DOUBLE_EQ(p.fraction.load(), 0.5);
    p.nextStage(0.25);
    EXPECT_DOUBLE_EQ(p.scopeDone, 0.5);
    {
        ProgressScope s(&p);
        EXPECT_DOUBLE_EQ(p.scopeScale, 0.25);
        EXPECT_DOUBLE_EQ(p.scopeOffset, 0.5);
        p.setTotal(4);
        p.Step(2);
        EXPECT_DOUBLE_EQ(p.fraction.load(), 0.5 + 0.125);
        p.nextStage(0.5);
        {
            ProgressScope inner(&p);
            // The parent scope has scale 0.25 and its stage weight 0.5, so this one covers 0.125,
            // starting at 0.5 + 0.25 x 0.5 = 0.625 and ending at 0.75.
            EXPECT_DOUBLE_EQ(p.scopeScale, 0.125);
            p.setTotal(1);
            p.Step();
            EXPECT_DOUBLE_EQ(p.fraction.load(), 0.75);
        }
        EXPECT_DOUBLE_EQ(p.scopeDone, 1.0); // not reset: the stage weight was 0.5
    }
    EXPECT_DOUBLE_EQ(p.scopeDone, 0.75);
    EXPECT_DOUBLE_EQ(p.scopeScale, 1.0);
    EXPECT_EQ(p.total, 2);
    EXPECT_EQ(p.done.load(), 0);
    p.nextStage(0.25);
    p.Step(2);
    EXPECT_DOUBLE_EQ(p.fraction.load(), 1.0);
}

TEST(ProgressScope, ScopeOnBaseObjectOnlyCounts)
{
    BaseProgressData b;
    {
        ProgressScope s(&b, Rect{0, 0, 200, 10});
        EXPECT_EQ(b.total, 4);
        b.Step(3);
        b.nextStage(0.5);
    }
    EXPECT_EQ(b.done.load(), 3);
}
