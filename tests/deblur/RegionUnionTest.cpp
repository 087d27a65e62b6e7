// Adding rectangles to a region: kept disjoint, whole shared edges merged.
#include "datastorage/Region.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using Veltrin::IRect;
using Veltrin::IRegion;

namespace {

IRegion regionOf(std::initializer_list<IRect> rects)
{
    IRegion r;
    for (const auto& x : rects)
        r.add(x);
    return r;
}

// Areas are simply added, so a spot covered by two rectangles counts twice. The sum equals the
// covered area only while the rectangles are disjoint. The cast makes the multiplication run in
// long long.
long long coveredArea(const IRegion& r)
{
    long long a = 0;
    for (const auto& x : r.rects())
        a += (long long)x.width() * x.height();
    return a;
}

} // namespace

TEST(RegionUnion, AddTable)
{
    struct Case {
        std::vector<IRect> before;
        IRect added;
        bool grew;
        std::vector<IRect> after;
    };
    // In the corner overlap the old rectangle stays whole and the new one is cut into the two
    // pieces outside it: 100 + 25 + 50 = 175, which is 100 + 100 less the shared 25. An edge
    // shared only in part, as with {10, 0, 20, 5}, is not merged. Filling the gap in the last case
    // merges on both sides.
    const Case cases[] = {
        {{}, {0, 0, 0, 5}, false, {}},
        {{}, {0, 0, 10, 10}, true, {{0, 0, 10, 10}}},
        {{{0, 0, 10, 10}}, {2, 2, 5, 5}, false, {{0, 0, 10, 10}}},
        {{{5, 5, 10, 10}}, {0, 0, 20, 20}, true, {{0, 0, 20, 20}}},
        {{{0, 0, 10, 10}}, {10, 0, 20, 10}, true, {{0, 0, 20, 10}}},
        {{{0, 0, 10, 10}}, {0, 10, 10, 20}, true, {{0, 0, 10, 20}}},
        {{{0, 0, 10, 10}}, {5, 5, 15, 15}, true, {{0, 0, 10, 10}, {10, 5, 15, 10}, {5, 10, 15, 15}}},
        {{{0, 0, 10, 10}}, {10, 0, 20, 5}, true, {{0, 0, 10, 10}, {10, 0, 20, 5}}},
        {{{0, 0, 10, 10}, {20, 0, 30, 10}}, {10, 0, 20, 10}, true, {{0, 0, 30, 10}}},
    };
    for (const auto& c : cases) {
        IRegion r;
        for (const auto& x : c.before)
            r.add(x);
        EXPECT_EQ(r.add(c.added), c.grew);
        // The lists are compared element by element, so the table also fixes the order in which
        // rectangles are stored.
        EXPECT_EQ(r.rects(), c.after);
    }
}

TEST(RegionUnion, BoundsFollowAdds)
{
    IRegion r;
    r.add({0, 0, 10, 10});
    EXPECT_EQ(r.bounds(), IRect(0, 0, 10, 10));
    r.add({2, 2, 5, 5}); // unchanged region, bounds still right
    EXPECT_EQ(r.bounds(), IRect(0, 0, 10, 10));
    // This rectangle is apart from the first one, and the bounds span the gap between them as
    // well.
    r.add({-5, 20, 0, 30});
    EXPECT_EQ(r.bounds(), IRect(-5, 0, 10, 30));
}

TEST(RegionUnion, RandomAddsMatchBitmapAndStayDisjoint)
{
    std::mt19937 rng(9);
    for (int iter = 0; iter < 200; ++iter) {
        IRegion r;
        std::vector<char> bitmap(40 * 40, 0);
        for (int k = 0; k < 8; ++k) {
            const int l = int(rng() % 40), t = int(rng() % 40);
            // Widths and heights run from 0 to 11, so some rectangles are empty and must not grow
            // the region. Others pass the edge at 40 and are clipped first, which keeps the bitmap
            // index in range.
            const IRect x(l, t, l + int(rng() % 12), t + int(rng() % 12));
            const IRect clipped = x.intersected({0, 0, 40, 40});
            bool grows = false;
            for (int y = clipped.top; y < clipped.bottom; ++y)
                for (int xx = clipped.left; xx < clipped.right; ++xx)
                    if (!bitmap[y * 40 + xx]) {
                        grows = true;
                        bitmap[y * 40 + xx] = 1;
                    }
            // The return value has to be exact: true only if at least one cell was not covered
            // before.
            EXPECT_EQ(r.add(clipped), grows);
        }
        long long count = 0;
        for (char b : bitmap)
            count += b;
        // An overlap would add to the area without adding to the bitmap, and an uncovered cell
        // would do the reverse. The loop below then checks that no rectangle reaches outside the
        // cells that were added.
        EXPECT_EQ(coveredArea(r), count);
        for (const auto& a : r.rects()) {
            EXPECT_FALSE(a.isEmpty());
            for (int y = a.top; y < a.bottom; ++y)
                for (int x = a.left; x < a.right; ++x)
                    EXPECT_TRUE(bitmap[y * 40 + x]);
        }
    }
    (void)regionOf;
}
