// The workspace's busy-state stack: effective state and pops, as a table.
#include "document/workspace/BusyStack.h"

#include <gtest/gtest.h>

using Veltrin::Document::BusyStack;

namespace {

BusyStack stackOf(std::initializer_list<int> entries)
{
    BusyStack s;
    for (int e : entries)
        s.Push(e);
    return s;
}

TEST(BusyStack, EffectiveStateAndPops)
{
    struct Case {
        std::vector<int> before;
        int pop; // -1: no pop
        std::vector<int> after;
        int effective;
    };
    const Case cases[] = {
        {{}, -1, {}, 0},
        {{6, 5, 10}, -1, {6, 5, 10}, 5},     // odd dominates what follows
        {{6, 10}, -1, {6, 10}, 10},          // else the top
        {{9, 5}, -1, {9, 5}, 9},             // the first odd from the bottom
        {{6, 10, 6}, 6, {6, 10}, 10},        // equal to the top
        {{6, 10}, 7, {6}, 6},                // none equal: the top goes
        {{6, 10, 18}, 6, {10, 18}, 18},      // the nearest to the top, others shift down
        {{5, 18, 5, 18}, 5, {5, 18, 18}, 5}, // nearest to the top of two
        {{6, 10}, 0, {6}, 6},                // 0: the top
        {{}, 0, {}, 0},                      // empty: nothing
    };
    for (const Case& c : cases) {
        BusyStack s;
        for (int e : c.before)
            s.Push(e);
        if (c.pop >= 0)
            s.Pop(c.pop);
        EXPECT_EQ(s.Entries(), c.after) << c.pop;
        EXPECT_EQ(s.Effective(), c.effective) << c.pop;
    }
    BusyStack s = stackOf({9, 5, 9});
    EXPECT_TRUE(s.RemoveNearestTop(9));
    EXPECT_EQ(s.Entries(), (std::vector<int>{9, 5}));
    EXPECT_FALSE(s.RemoveNearestTop(6));
}

} // namespace
