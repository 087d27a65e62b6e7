/*
 * Tests a region kept as a list of disjoint, non-empty rectangles, and the free functions that cut
 * single rectangles. Worked cases with exact results come first. Then random operations run on a
 * region and on a plain bitmap side by side, and the two must agree after each step. The
 * generators have fixed seeds, so a failing round can be repeated.
 */
#include "datastorage/Region.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace Veltrin;

namespace {

// Checks the invariant (non-empty, disjoint) and returns the covered bitmap.
std::vector<int> coverage(const IRegion& r, int w, int h)
{
    // Counters instead of flags, so that a pixel covered by two rectangles shows up as 2.
    std::vector<int> m(std::size_t(w * h), 0);
    for (const IRect& q : r.rects()) {
        EXPECT_FALSE(q.isEmpty());
        for (int y = std::max(q.top, 0); y < std::min(q.bottom, h); ++y)
            for (int x = std::max(q.left, 0); x < std::min(q.right, w); ++x)
                ++m[std::size_t(y * w + x)];
    }
    for (int c : m)
        EXPECT_LE(c, 1) << "rectangles overlap";
    return m;
}

// The first set pixel starts the box by itself, so the result does not depend on how boundingBox
// treats an empty rectangle. With no pixel set, the default rectangle is returned.
IRect boundsOf(const std::vector<int>& m, int w, int h)
{
    IRect b;
    bool any = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (m[std::size_t(y * w + x)]) {
                b = any ? b.boundingBox(IRect{x, y, x + 1, y + 1}) : IRect{x, y, x + 1, y + 1};
                any = true;
            }
    return b;
}

} // namespace

TEST(Region, DocumentedExamples)
{
    IRegion r(IRect{0, 0, 10, 10});
    // The two share the whole edge x = 10, so they must merge into one rectangle.
    EXPECT_TRUE(r.add(IRect{10, 0, 20, 10}));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.rects()[0], (IRect{0, 0, 20, 10}));

    IRegion s(IRect{0, 0, 10, 10});
    s.add(IRect{5, 5, 15, 15});
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s.area(), 100 + 100 - 25);
    // Already covered, so add reports no change.
    EXPECT_FALSE(s.add(IRect{2, 2, 8, 8}));
    EXPECT_TRUE(s.add(IRect{-1, -1, 20, 20}));
    EXPECT_EQ(s.size(), 1u);

    IRegion b(IRect{0, 0, 10, 10});
    EXPECT_FALSE(b.add(IRect{5, 5, 5, 9}));
    b.add(IRect{20, 20, 30, 30});
    EXPECT_EQ(b.bounds(), (IRect{0, 0, 30, 30}));

    IRegion i(IRect{0, 0, 100, 100});
    i.intersect(IRect{50, 50, 150, 150});
    EXPECT_EQ(i.rects().at(0), (IRect{50, 50, 100, 100}));
    i.intersect(IRect{});
    EXPECT_TRUE(i.isEmpty());

    IRegion d(IRect{0, 0, 100, 100});
    EXPECT_TRUE(d.subtract(IRect{25, 25, 75, 75}));
    // The comparison includes the order: the full-width top strip, left, right, then the
    // full-width bottom strip.
    const std::vector<IRect> four = {{0, 0, 100, 25}, {0, 25, 25, 75}, {75, 25, 100, 75}, {0, 75, 100, 100}};
    EXPECT_EQ(d.rects(), four);

    IRect out[4];
    // An empty second rectangle gives 0 pieces, while a disjoint one gives the first rectangle
    // back whole.
    EXPECT_EQ(subtractRect(IRect{0, 0, 5, 5}, IRect{}, out), 0);
    EXPECT_EQ(subtractRect(IRect{0, 0, 5, 5}, IRect{6, 6, 9, 9}, out), 1);
    EXPECT_EQ(out[0], (IRect{0, 0, 5, 5}));

    IRegion g(IRect{10, 10, 70, 20});
    // Edges move outwards to multiples of 64: 70 becomes 128 and 20 becomes 64. With true, as
    // below, the bounds stay as they were.
    g.alignToGrid(64, false);
    EXPECT_EQ(g.rects().at(0), (IRect{0, 0, 128, 64}));
    IRegion gc(IRect{10, 10, 70, 20});
    gc.alignToGrid(64, true);
    EXPECT_EQ(gc.bounds(), (IRect{10, 10, 70, 20}));

    IRegion two(IRect{0, 0, 10, 10});
    two.add(IRect{14, 0, 24, 10});
    // Grown by 5, the boxes reach x = 15 and x = 9 and would overlap, so coverage also checks that
    // the result is disjoint again.
    const IRegion e = two.expanded(5, 5);
    const auto m = coverage(e, 40, 40);
    EXPECT_EQ(m[std::size_t(5 * 40 + 12)], 1); // the gap is covered
    IRegion adj(two);
    adj.adjust(5, 5, -5, -5);
    EXPECT_TRUE(adj.isEmpty()); // the box 10 high shrunk by 5 + 5 leaves nothing
    IRegion adj2(IRect{0, 0, 10, 30});
    adj2.add(IRect{14, 0, 24, 30});
    // The result is that of clipping to the shrunk bounding box, {0, 0, 24, 30} to {5, 5, 19, 25}:
    // the sides facing the gap stay at 10 and 14. Shrinking each box alone would leave no width.
    adj2.adjust(5, 5, -5, -5);
    EXPECT_EQ(adj2.rects(), (std::vector<IRect>{{5, 5, 10, 25}, {14, 5, 19, 25}}));
}

TEST(Region, RandomOperationsAgainstBitmap)
{
    constexpr int W = 48, H = 40;
    std::mt19937 rng(7);
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 60; ++round) {
        IRegion r;
        std::vector<int> model(W * H, 0);
        for (int step = 0; step < 30; ++step) {
            IRect q{rnd(-4, W), rnd(-4, H), 0, 0};
            // Sizes from -2 to 20 bring in empty and inverted rectangles too.
            q.right = q.left + rnd(-2, 20);
            q.bottom = q.top + rnd(-2, 20);
            // Only the clipped rectangle is ever added, since the bitmap cannot record pixels
            // outside it. Subtracting and intersecting add nothing, so they take q as it is.
            const IRect inside = q.intersected(IRect{0, 0, W, H});
            const int op = rnd(0, 9);
            auto apply = [&](int v, bool keepOnlyInside) {
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const bool in = q.contains(x, y);
                        int& c = model[std::size_t(y * W + x)];
                        if (keepOnlyInside)
                            c = in ? c : 0;
                        else if (in)
                            c = v;
                    }
            };
            if (op < 5) {
                r.add(inside);
                if (!inside.isEmpty())
                    apply(1, false);
            } else if (op < 8) {
                r.subtract(q);
                apply(0, false);
            } else if (op == 8) {
                r.intersect(q);
                apply(0, true);
            } else {
                IRegion other(inside);
                IRegion u(r);
                u.unite(other);
                r = u;
                if (!inside.isEmpty())
                    apply(1, false);
            }
            const auto m = coverage(r, W, H);
            ASSERT_EQ(m, model) << "round " << round << " step " << step;
            if (!r.isEmpty())
                ASSERT_EQ(r.bounds(), boundsOf(model, W, H));
            // The corners are drawn independently, so the probe may be inverted; the loops then do
            // not run and intersects must be false.
            const IRect probe{rnd(0, W), rnd(0, H), rnd(0, W), rnd(0, H)};
            bool any = false;
            for (int y = probe.top; y < probe.bottom; ++y)
                for (int x = probe.left; x < probe.right; ++x)
                    any = any || model[std::size_t(y * W + x)];
            ASSERT_EQ(r.intersects(probe), any);
        }
    }
}

TEST(Region, SplitRectAtTilesCoversExactly)
{
    std::vector<IRect> out;
    // The displacement of 32 puts a tile border where x + 32 = 64, hence the cut at x = 32.
    splitRectAtTiles(IRect{0, 0, 64, 64}, out, IRect{-1000, -1000, 1000, 1000}, IRect{-1000, -1000, 1000, 1000},
                     IPoint{32, 0});
    EXPECT_EQ(out, (std::vector<IRect>{{0, 0, 32, 64}, {32, 0, 64, 64}}));

    std::mt19937 rng(3);
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    constexpr int W = 300, H = 220;
    for (int round = 0; round < 200; ++round) {
        // The ranges for left and right meet at 150, those for top and bottom at 100, so r can be
        // empty but never inverted.
        const IRect r{rnd(0, 150), rnd(0, 100), rnd(150, W), rnd(100, H)};
        const IPoint o{rnd(-100, 100), rnd(-100, 100)};
        const IRect k{rnd(-10, 120), rnd(-10, 80), rnd(150, W + 10), rnd(100, H + 10)};
        const IRect q{rnd(-150, 100), rnd(-150, 60), rnd(150, 400), rnd(100, 300)}; // displaced coordinates
        out.clear();
        splitRectAtTiles(r, out, k, q, o);
        std::vector<int> m(std::size_t(W * H), 0);
        for (const IRect& p : out) {
            if (p.isEmpty())
                continue;
            // each piece inside one displaced tile
            EXPECT_EQ((p.left + o.x) >> 6, (p.right - 1 + o.x) >> 6);
            // The bottom is exclusive, so the last row counts: a displaced bottom of 64 ends in
            // row 63, still tile 0. The shift rounds down below zero as well: -1 >> 6 is -1, where
            // -1 / 64 would be 0.
            EXPECT_EQ((p.top + o.y) >> 6, (p.bottom - 1 + o.y) >> 6);
            for (int y = p.top; y < p.bottom; ++y)
                for (int x = p.left; x < p.right; ++x)
                    ++m[std::size_t(y * W + x)];
        }
        // k is in the coordinates of r, but q is in displaced ones and must be moved back first:
        // with o.x = 30, a q.left of 50 means x = 20.
        const IRect want = r.intersected(k).intersected(q.translated(-o.x, -o.y));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(m[std::size_t(y * W + x)], want.contains(x, y) ? 1 : 0) << round;
    }
}
