/*
 * Checks the path from a thresholded channel to closed contours: maskOutlineEdges collects
 * boundary edges, linkOutlineEdges joins them into a vertex list, and simplifyOutline thins that
 * list. A contour in the list is a marker vertex, whose y is the index where the next contour
 * begins, followed by its points. Small shapes are compared with exact coordinates, while random
 * masks are checked for closure, for coverage against a brute-force model, and for equality with
 * the one-call maskOutlineContours. The generators have fixed seeds, so a failing round comes back
 * on every run.
 */
#include "datastorage/MaskOutline.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {
void set(DataChannel& c, int x, int y, uint8_t v)
{
    // Tiles are 64 by 64, so x / 64 and y / 64 pick the tile and the remainders pick the value
    // inside it. Element (70, 5) is in tile column 1 at index 5 * 64 + 6 = 326.
    DataChannel::TileReadWrite w(c, c.tileNumber(x / 64, y / 64), 0);
    w.data()[(y % 64) * 64 + x % 64] = v;
}
// Copies one contour's points without their flags. The default from of 1 steps over the first
// marker. For a later contour, pass its marker's index plus one, because starting on a marker
// returns an empty list.
std::vector<std::pair<int, int>> points(const std::vector<OutlineVertex>& v, std::size_t from = 1)
{
    std::vector<std::pair<int, int>> p;
    for (std::size_t i = from; i < v.size() && v[i].x != kOutlineMarkerX; ++i)
        p.emplace_back(v[i].x, v[i].y);
    return p;
}
// Every contour ends where it started.
void expectClosed(const std::vector<OutlineVertex>& v)
{
    std::size_t m = 0;
    while (m < v.size()) {
        ASSERT_EQ(v[m].x, kOutlineMarkerX);
        // The marker's y leads to the next marker, or to v.size() after the last contour.
        const std::size_t next = std::size_t(v[m].y);
        // Each contour needs at least one vertex, and this also guarantees that the loop moves
        // forward. A failed ASSERT leaves only this helper, so the calling test goes on.
        ASSERT_GT(next, m + 1);
        EXPECT_EQ(v[m + 1].x, v[next - 1].x);
        EXPECT_EQ(v[m + 1].y, v[next - 1].y);
        m = next;
    }
}
} // namespace

TEST(MaskOutline, SingleElementAndBlock)
{
    DataChannel c(ISize{16, 16}, -1);
    set(c, 5, 5, 200);
    std::vector<OutlineEdge> e;
    maskOutlineEdges(c, c.rect(), 127, e);
    ASSERT_EQ(e.size(), 4u);
    // Columns are x1, y1, x2, y2, flags. Bit 2 marks an edge running along x. Bit 1 is set when
    // the inside lies on the lower-coordinate side: the right edge at x = 6 has its inside at
    // column 5 and gets 1, and the bottom edge at y = 6 gets 2 + 1 = 3. The expected order is top,
    // left, right, bottom.
    const int want[4][5] = {{5, 5, 6, 5, 2}, {5, 5, 5, 6, 0}, {6, 5, 6, 6, 1}, {5, 6, 6, 6, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e[std::size_t(i)].x1, want[i][0]);
        EXPECT_EQ(e[std::size_t(i)].y1, want[i][1]);
        EXPECT_EQ(e[std::size_t(i)].x2, want[i][2]);
        EXPECT_EQ(e[std::size_t(i)].y2, want[i][3]);
        EXPECT_EQ(e[std::size_t(i)].flags, uint32_t(want[i][4]));
    }
    std::vector<OutlineVertex> v;
    EXPECT_EQ(linkOutlineEdges(e, v), 1);
    // One marker, four corners and the repeated start make six entries, so the marker's y is 6,
    // the end of the list.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].y, 6);
    // Vertices hold coordinates of inside elements, not of edge corners. All four corners of a
    // one-element shape therefore fall on (5, 5).
    for (std::size_t i = 1; i < 6; ++i)
        EXPECT_EQ(std::make_pair(v[i].x, v[i].y), std::make_pair(5, 5));

    DataChannel b(ISize{16, 16}, -1);
    for (int y = 5; y <= 6; ++y)
        for (int x = 5; x <= 6; ++x)
            set(b, x, y, 128);
    maskOutlineEdges(b, b.rect(), 127, e);
    // Straight runs are merged: the block has eight unit boundaries but only four edges, each two
    // units long.
    EXPECT_EQ(e.size(), 4u);
    linkOutlineEdges(e, v);
    EXPECT_EQ(points(v), (std::vector<std::pair<int, int>>{{5, 5}, {6, 5}, {6, 6}, {5, 6}, {5, 5}}));
    // A vertex carries the flags of the edge that leaves it: top 2, right 1, bottom 3, left 0. The
    // closing vertex has no edge after it and holds 0.
    const uint32_t flags[5] = {2, 1, 3, 0, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(v[std::size_t(i + 1)].flags, flags[i]);
    set(b, 5, 5, 127); // the threshold itself is outside
    // No 8-bit sample is above 255, so nothing is inside. The call must also clear the four edges
    // left in e, and the link step the old vertices in v.
    maskOutlineEdges(b, b.rect(), 255, e);
    EXPECT_TRUE(e.empty());
    EXPECT_EQ(linkOutlineEdges(e, v), 0);
    EXPECT_TRUE(v.empty());
}

TEST(MaskOutline, CornersRectanglesAndStaircase)
{
    DataChannel c(ISize{16, 16}, -1);
    set(c, 5, 5, 255);
    set(c, 6, 6, 255);
    std::vector<OutlineEdge> e;
    std::vector<OutlineVertex> v;
    maskOutlineEdges(c, c.rect(), 127, e);
    // Elements that touch only at a corner are not joined, so each one gets its own contour.
    EXPECT_EQ(linkOutlineEdges(e, v), 2);

    DataChannel r(ISize{16, 16}, -1);
    const uint8_t full = 255;
    // Rectangles exclude their right and bottom limits, so this fills columns 2 to 11 and rows 3
    // to 8. Those last columns and rows are the ones that appear in box.
    r.fill(IRect{2, 3, 12, 9}, &full);
    maskOutlineEdges(r, r.rect(), 127, e);
    EXPECT_EQ(linkOutlineEdges(e, v), 1);
    const std::vector<std::pair<int, int>> box = {{2, 3}, {11, 3}, {11, 8}, {2, 8}, {2, 3}};
    EXPECT_EQ(points(v), box);
    std::vector<OutlineVertex> thin;
    EXPECT_EQ(simplifyOutline(thin, v, 0), 1);
    EXPECT_EQ(points(thin), box);

    DataChannel s(ISize{32, 32}, -1);
    // Row y is filled from column 4 through column y, which gives a triangle with one element in
    // row 4 and sixteen in row 19.
    for (int y = 4; y <= 19; ++y)
        s.fill(IRect{4, y, y + 1, y + 1}, &full);
    maskOutlineEdges(s, s.rect(), 127, e);
    EXPECT_EQ(linkOutlineEdges(e, v), 1);
    const auto p = points(v);
    // Sixteen top edges and sixteen right edges form the stairs, and one bottom and one left edge
    // complete the shape. That makes 34 corners plus the repeated start.
    ASSERT_EQ(p.size(), 35u);
    EXPECT_EQ(p[0], std::make_pair(4, 4));
    EXPECT_EQ(p[1], std::make_pair(4, 4));
    // A vertex takes its x from the inside column of the vertical edge and its y from the inside
    // row of the horizontal edge. At the first inner corner, the right edge of row 4 gives column
    // 4 and the top edge of row 5 gives row 5.
    EXPECT_EQ(p[2], std::make_pair(4, 5));
    EXPECT_EQ(p[33], std::make_pair(4, 19));
    EXPECT_EQ(p[34], std::make_pair(4, 4));
    thin.clear();
    simplifyOutline(thin, v, 0);
    // The points of the form (k, k + 1) disappear, and the kept points on the diagonal are 8, 4, 2
    // and 1 apart. The list is an exact expectation, so choosing other points on the same diagonal
    // would fail here too.
    EXPECT_EQ(points(thin), (std::vector<std::pair<int, int>>{
                                {4, 4}, {12, 12}, {16, 16}, {18, 18}, {19, 19}, {19, 19}, {4, 19}, {4, 4}}));
}

TEST(MaskOutline, HoleContourClosesThroughRingCentres)
{
    // A 3 x 3 ring: the hole's contour starts on an edge that moves across y
    // and ends on one that moves across x; both ends must meet.
    DataChannel c(ISize{16, 16}, -1);
    const uint8_t full = 255, zero = 0;
    c.fill(IRect{4, 4, 7, 7}, &full);
    c.fill(IRect{5, 5, 6, 6}, &zero);
    std::vector<OutlineEdge> e;
    std::vector<OutlineVertex> v;
    maskOutlineEdges(c, c.rect(), 127, e);
    ASSERT_EQ(linkOutlineEdges(e, v), 2);
    const std::vector<std::pair<int, int>> ring = {{4, 4}, {6, 4}, {6, 6}, {4, 6}, {4, 4}};
    EXPECT_EQ(points(v), ring);
    // v[0].y is the index of the second marker, so adding one reaches the hole's first point. The
    // hole around (5, 5) is traced through the ring elements beside it, columns 4 and 6 and rows 4
    // and 6, which gives the same points as the outer contour.
    EXPECT_EQ(points(v, std::size_t(v[0].y) + 1), ring);
}

TEST(MaskOutline, BorderClippingAndRandomMasksAreClosed)
{
    DataChannel c(ISize{40, 40}, -1);
    const uint8_t full = 255;
    c.fill(IRect{0, 0, 40, 40}, &full);
    std::vector<OutlineEdge> e;
    maskOutlineEdges(c, IRect{10, 10, 20, 20}, 127, e);
    EXPECT_TRUE(e.empty()); // inside continues beyond the rectangle: no border edges
    maskOutlineEdges(c, IRect{}, 127, e);
    EXPECT_TRUE(e.empty());

    std::mt19937 rng(2);
    for (int round = 0; round < 20; ++round) {
        // Sides run from 1 to 150, so a mask may be smaller than one tile or reach into a third
        // one.
        DataChannel m(ISize{int(rng() % 150) + 1, int(rng() % 150) + 1}, -1);
        for (int k = 0; k < 30; ++k) {
            const int x = int(rng() % unsigned(m.width())), y = int(rng() % unsigned(m.height()));
            const uint8_t v = uint8_t(rng() % 2 ? 255 : 0);
            // Widths and heights run from 0 to 19, so some rectangles are empty and others pass
            // the right or bottom side of the channel. They are handed to fill unclipped.
            m.fill(IRect{x, y, x + int(rng() % 20), y + int(rng() % 20)}, &v);
        }
        std::vector<OutlineVertex> v, thin;
        maskOutlineEdges(m, m.rect(), 127, e);
        const int n = linkOutlineEdges(e, v);
        expectClosed(v);
        // Simplifying may drop points but never a contour, so the count must stay n.
        EXPECT_EQ(simplifyOutline(thin, v, n), n);
        expectClosed(thin);
    }
}

// The edges cover every unit boundary between an inside and an outside
// element (beyond the channel is outside) exactly once and nothing else,
// each with the side of its inside: rows of noise, long runs and single
// changes at every place within and across the sixteen-element steps of the
// row scan, with samples either side of the threshold.
TEST(MaskOutline, EdgesCoverEveryBoundaryOnceWithItsInsideSide)
{
    std::mt19937 rng(11);
    const uint8_t samples[] = {0, 127, 128, 255};
    for (int width : {1, 15, 16, 17, 31, 33, 48, 70, 131}) {
        const int height = 12;
        std::vector<uint8_t> m(std::size_t(width * height));
        for (int y = 0; y < height; ++y) {
            const int kind = y % 4; // noise, long runs, one change, uniform
            // A value equal to width never matches x, so such a row has no change at all.
            const int at = int(rng() % unsigned(width + 1));
            bool in = rng() % 2;
            for (int x = 0; x < width; ++x) {
                if (kind == 0 || (kind == 1 && rng() % 23 == 0) || (kind == 2 && x == at))
                    in = kind == 0 ? rng() % 2 : !in;
                // Outside picks 0 or 127 and inside picks 128 or 255, which puts samples directly
                // on both sides of the threshold 127.
                m[std::size_t(y * width + x)] = samples[(in ? 2 : 0) + rng() % 2];
            }
        }
        DataChannel c(ISize{width, height}, -1);
        setData(c, c.rect(), m.data(), unsigned(width));
        const auto inside = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < width && y < height && m[std::size_t(y * width + x)] > 127;
        };
        std::vector<OutlineEdge> e;
        maskOutlineEdges(c, c.rect(), 127, e);
        // Unit segments covered: vertical ones left of element (x, y),
        // horizontal ones above it.
        std::vector<int> vertical(std::size_t((width + 1) * height)), horizontal(std::size_t(width * (height + 1)));
        for (const OutlineEdge& g : e) {
            // An edge without length covers no unit and has equal x and equal y, so the direction
            // check below would say nothing about it.
            if (g.x1 == g.x2 && g.y1 == g.y2)
                continue;
            const bool across = g.flags & 2u;
            ASSERT_EQ(across, g.y1 == g.y2) << width;
            // Only one of the two loops runs for an edge, since the other has equal limits. An
            // edge with its ends swapped would count nothing and fail the coverage check at the
            // end.
            for (int y = g.y1; y < g.y2; ++y) {
                ++vertical[std::size_t(y * (width + 1) + g.x1)];
                EXPECT_EQ(bool(g.flags & 1u), inside(g.x1 - 1, y)) << width << " at " << g.x1 << ", " << y;
            }
            for (int x = g.x1; x < g.x2; ++x) {
                ++horizontal[std::size_t(g.y1 * width + x)];
                EXPECT_EQ(bool(g.flags & 1u), inside(x, g.y1 - 1)) << width << " at " << x << ", " << g.y1;
            }
        }
        for (int y = 0; y <= height; ++y)
            for (int x = 0; x <= width; ++x) {
                if (y < height) {
                    // The counters must be exactly 1 or 0, so a missing edge, a doubled one and a
                    // stray one all fail.
                    ASSERT_EQ(vertical[std::size_t(y * (width + 1) + x)], inside(x - 1, y) != inside(x, y) ? 1 : 0)
                        << width << ": vertical at " << x << ", " << y;
                }
                if (x < width) {
                    ASSERT_EQ(horizontal[std::size_t(y * width + x)], inside(x, y - 1) != inside(x, y) ? 1 : 0)
                        << width << ": horizontal at " << x << ", " << y;
                }
            }
    }
}

// Tracing the whole channel in one call gives the edges and contours of the
// two steps, vertex for vertex: blobs with holes, noise (many points where
// four edges meet, inside elements touching at a corner only), checkerboards,
// lines one element wide, masks over the channel's sides, and the uniform
// and empty cases.
TEST(MaskOutline, WholeChannelTraceEqualsEdgesThenLink)
{
    std::mt19937 rng(5);
    const auto expectSame = [](const DataChannel& c, const char* what) {
        std::vector<OutlineEdge> e1, e2;
        std::vector<OutlineVertex> v1, v2;
        maskOutlineEdges(c, c.rect(), 127, e1);
        const int n1 = linkOutlineEdges(e1, v1);
        const int n2 = maskOutlineContours(c, 127, e2, v2);
        ASSERT_EQ(n1, n2) << what;
        ASSERT_EQ(e1.size(), e2.size()) << what;
        for (std::size_t i = 0; i < e1.size(); ++i)
            ASSERT_TRUE(e1[i].x1 == e2[i].x1 && e1[i].y1 == e2[i].y1 && e1[i].x2 == e2[i].x2 &&
                        e1[i].y2 == e2[i].y2 && e1[i].flags == e2[i].flags)
                << what << ": edge " << i;
        ASSERT_EQ(v1.size(), v2.size()) << what;
        for (std::size_t i = 0; i < v1.size(); ++i)
            ASSERT_TRUE(v1[i].x == v2[i].x && v1[i].y == v2[i].y && v1[i].flags == v2[i].flags)
                << what << ": vertex " << i;
    };
    // Builds a channel with 200 inside and 100 outside. The predicate is called once per element
    // in row order, which lets the noise case draw from the generator in a repeatable sequence.
    const auto mask = [](int w, int h, const auto& inside) {
        DataChannel c(ISize{w, h}, -1);
        std::vector<uint8_t> m(std::size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                m[std::size_t(y * w + x)] = inside(x, y) ? 200 : 100;
        setData(c, c.rect(), m.data(), unsigned(w));
        return c;
    };
    for (int round = 0; round < 12; ++round) {
        const int w = 1 + int(rng() % 140), h = 1 + int(rng() % 140);
        const unsigned percent = 10 + rng() % 80;
        expectSame(mask(w, h, [&](int, int) { return rng() % 100 < percent; }), "noise");
        DataChannel blobs(ISize{w, h}, -1);
        for (int k = 0; k < 25; ++k) {
            const int x = int(rng() % unsigned(w)) - 3, y = int(rng() % unsigned(h)) - 3;
            // Every fourth rectangle writes 0 and cuts into the earlier ones, which is how holes
            // arise.
            const uint8_t v = uint8_t(k % 4 == 3 ? 0 : 255);
            // Start positions go down to -3, so the rectangle is clipped to the channel before the
            // fill and some blobs lie against its left and top sides.
            blobs.fill(IRect{x, y, x + 1 + int(rng() % 30), y + 1 + int(rng() % 30)}.intersected(blobs.rect()), &v);
        }
        expectSame(blobs, "blobs");
    }
    for (const ISize size : {ISize{1, 1}, ISize{9, 7}, ISize{64, 65}, ISize{130, 3}}) {
        // No two inside elements share a side here, and four edges meet at every inner grid point.
        expectSame(mask(size.width, size.height, [](int x, int y) { return (x + y) % 2 == 0; }), "checkerboard");
        expectSame(mask(size.width, size.height, [](int x, int y) { return x % 3 == 0 || y % 4 == 1; }), "lines");
        expectSame(mask(size.width, size.height, [](int, int) { return true; }), "full");
        expectSame(mask(size.width, size.height, [](int, int) { return false; }), "empty");
    }
}
