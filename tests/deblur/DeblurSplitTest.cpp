// The split of large rectangles and the border each part reads.
#include "filters/deblur/DeblurClassicCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace Veltrin::Filters;

TEST(DeblurSplit, ThresholdAndCellTable)
{
    // One row decides: 1228 x 1227 stays whole, 1228 x 1228 is split. An empty rectangle is not
    // split, however tall it is.
    EXPECT_FALSE(deblurShouldSplit(1228, 1227));
    EXPECT_TRUE(deblurShouldSplit(1228, 1228));
    EXPECT_FALSE(deblurShouldSplit(0, 5000));

    // One rectangle with the expected column widths from left to right, row heights from top to
    // bottom, and the number of cells, which is the product of the two counts.
    struct Case {
        int l, t, r, b;
        std::vector<int> widths, heights;
        int cells;
    };
    // In the third case the cuts lie on the aligned grid, not at offsets from the rectangle's own
    // corner. The first column ends at 1088, so it is 1088 - 10 = 1078 wide and the second 2058 -
    // 1088 = 970. Rows work alike: 704 - 20 = 684, then 1300 - 704 = 596.
    const Case cases[] = {
        {0, 0, 3000, 1300, {1024, 1024, 952}, {704, 596}, 6},
        {0, 0, 1228, 1228, {640, 588}, {640, 588}, 4},
        {10, 20, 2058, 1300, {1078, 970}, {684, 596}, 4}, // aligned outwards to 0..2112: pw 1088
        {0, 0, 6000, 4000, {1024, 1024, 1024, 1024, 1024, 880}, {1024, 1024, 1024, 928}, 24},
    };
    for (const auto& c : cases) {
        auto cells = deblurSplitCells(c.l, c.t, c.r, c.b);
        ASSERT_EQ(int(cells.size()), c.cells) << c.r << "x" << c.b;
        const int nx = int(c.widths.size());
        // Cells are expected row by row: with three columns, k = 4 is column 1 of row 1.
        for (std::size_t k = 0; k < cells.size(); ++k) {
            EXPECT_EQ(cells[k].right - cells[k].left, c.widths[k % nx]);
            EXPECT_EQ(cells[k].bottom - cells[k].top, c.heights[k / nx]);
        }
    }
}

TEST(DeblurSplit, EveryTileWrittenOnceAndBoundariesOnTiles)
{
    std::mt19937 rng(3);
    for (int iter = 0; iter < 60; ++iter) {
        const int l = int(rng() % 300), t = int(rng() % 300);
        // Widths run from 1228 to 4227 and heights from 1 to 3000, so flat strips are covered as
        // well as large blocks.
        const int r = l + 1228 + int(rng() % 3000), b = t + 1 + int(rng() % 3000);
        auto cells = deblurSplitCells(l, t, r, b);
        ASSERT_FALSE(cells.empty());
        // Pixel coverage: the cells tile the rectangle exactly.
        long long area = 0;
        int lastIndex = -1;
        for (const auto& c : cells) {
            // Indices must rise strictly, but they need not be consecutive.
            EXPECT_GT(c.index, lastIndex);
            lastIndex = c.index;
            area += (long long)(c.right - c.left) * (c.bottom - c.top);
            // A cell edge is either an edge of the rectangle or a multiple of 64, so two cells
            // never meet inside a tile.
            EXPECT_TRUE(c.left == l || c.left % 64 == 0);
            EXPECT_TRUE(c.top == t || c.top % 64 == 0);
            EXPECT_TRUE(c.right == r || c.right % 64 == 0);
            EXPECT_TRUE(c.bottom == b || c.bottom % 64 == 0);
            // The area sum alone could hide an overlap balanced by a gap, so every pair must also
            // be disjoint. Right and bottom are exclusive, so cells that share an edge pass.
            for (const auto& d : cells) {
                if (&d != &c) {
                    EXPECT_TRUE(c.right <= d.left || d.right <= c.left || c.bottom <= d.top || d.bottom <= c.top);
                }
            }
        }
        EXPECT_EQ(area, (long long)(r - l) * (b - t));
    }
}

namespace {

std::vector<float> testImage(int w, int h)
{
    // Edges and texture so that the detail boost has something to act on.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    std::vector<float> v(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                // The darkest possible value is 0.3 - 0.2 - 0.05 = 0.05 and the brightest 0.7 +
                // 0.2 + 0.05 = 0.95, so the input itself never needs clipping to 0..1.
                float s = ((x / 9 + y / 13) % 2 ? 0.7f : 0.3f) + 0.2f * std::sin(0.05f * (x + 2 * y + 7 * c));
                v[(std::size_t(y) * w + x) * 3 + c] = s + noise(rng);
            }
    return v;
}

// Runs the core over each cell with the given border and pastes the results.
std::vector<float> runSplit(const std::vector<float>& img, int w, int h, const LumidorParams& p, int cell, int border)
{
    std::vector<float> out(img.size());
    DeblurProgress none;
    for (int t = 0; t < h; t += cell)
        for (int l = 0; l < w; l += cell) {
            const int r = std::min(w, l + cell), b = std::min(h, t + cell);
            // The cell grown by the border, cut off at the image edges. With w = 300, cell = 128
            // and a border of 20, the middle column 128..256 reads 108..276, while the last column
            // 256..300 reads 236..300.
            const int el = std::max(0, l - border), et = std::max(0, t - border);
            const int er = std::min(w, r + border), eb = std::min(h, b + border);
            const int W = er - el, H = eb - et;
            std::vector<float> buf(std::size_t(W) * H * 3);
            for (int y = 0; y < H; ++y)
                std::copy_n(&img[(std::size_t(y + et) * w + el) * 3], W * 3, &buf[std::size_t(y) * W * 3]);
            // The core works in place on the grown buffer. Its results in the border are thrown
            // away, because the copy below takes only the cell itself, starting at (l - el, t -
            // et) within the buffer.
            EXPECT_TRUE(deblurClassicBuffer(buf, W, H, p, none));
            for (int y = t; y < b; ++y)
                std::copy_n(&buf[(std::size_t(y - et) * W + (l - el)) * 3], (r - l) * 3,
                            &out[(std::size_t(y) * w + l) * 3]);
        }
    return out;
}

float maxDiff(const std::vector<float>& a, const std::vector<float>& b)
{
    float m = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        m = std::max(m, std::abs(a[i] - b[i]));
    return m;
}

} // namespace

TEST(DeblurSplit, SplitRunEqualsUnsplitRun)
{
    const int w = 300, h = 230;
    const auto img = testImage(w, h);
    for (bool denoise : {true, false}) {
        LumidorParams p;
        p.DeNoise = denoise;
        p.Radius = 6;
        p.SigmaBlur = 2;
        p.DetFine = 35;
        p.DetCoarse = 45;
        std::vector<float> whole = img;
        DeblurProgress none;
        ASSERT_TRUE(deblurClassicBuffer(whole, w, h, p, none));
        // A 300 x 230 image in cells of 128 gives three columns and two rows, so there are inner
        // edges in both directions. With deblurReach as the border, a pixel next to such an edge
        // must come out as in the unsplit run, up to float rounding.
        const auto split = runSplit(img, w, h, p, 128, deblurReach(p));
        EXPECT_LT(maxDiff(whole, split), 1e-4f) << "denoise " << denoise;
        // The old border of 2 (Radius + ar) leaves visible seams.
        const auto narrow = runSplit(img, w, h, p, 128, 2 * (p.Radius + p.ar));
        EXPECT_GT(maxDiff(whole, narrow), 1e-3f);
    }
}

TEST(DeblurSplit, ResultClippedAndNonFiniteInputTolerated)
{
    const int w = 40, h = 30;
    auto img = testImage(w, h);
    // Index 100 is the second channel of pixel 33, and index 200 the third channel of pixel 66, so
    // the two bad values sit in different pixels and channels.
    img[100] = std::nanf("");
    img[200] = INFINITY;
    LumidorParams p;
    p.DetFine = 50;
    p.DetCoarse = 50;
    DeblurProgress none;
    ASSERT_TRUE(deblurClassicBuffer(img, w, h, p, none));
    for (float v : img) {
        // Both comparisons are false for NaN, so this also fails if a NaN survives or spreads to
        // its neighbours.
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
    }
}

TEST(DeblurSplit, StepsAndStagesPerPart)
{
    // Counts the calls the core makes by itself, with no bridge or driver involved, and keeps the
    // stage weights in the order they were announced.
    struct Counter : DeblurProgress {
        int steps = 0, filters = 0;
        std::vector<double> stages;
        void stage(double w) override { stages.push_back(w); }
        void step() override { ++steps; }
        void filterBegin() override { ++filters; }
    };
    for (bool denoise : {true, false}) {
        LumidorParams p;
        p.DeNoise = denoise;
        std::vector<float> img = testImage(20, 20);
        Counter c;
        ASSERT_TRUE(deblurClassicBuffer(img, 20, 20, p, c));
        // The driver adds one step for reading and one for writing.
        EXPECT_EQ(c.steps + 2, deblurStepsPerPart(p));
        // Denoising adds one more filter run, and each filter run has its own stage.
        EXPECT_EQ(c.filters, denoise ? 3 : 2);
        EXPECT_EQ(int(c.stages.size()), denoise ? 3 : 2);
        EXPECT_DOUBLE_EQ(c.stages.back(), 1.0 / deblurStageTotal(p));
    }
}

TEST(DeblurSplit, CancelReturnsFalse)
{
    // Allows n steps and then reports cancellation. The core has to ask cancelled() again after
    // the step that uses up the allowance, or the call would not return false.
    struct CancelAfter : DeblurProgress {
        int left;
        explicit CancelAfter(int n) : left(n) {}
        bool cancelled() override { return left <= 0; }
        void step() override { --left; }
    };
    // 0 cancels before any step is made. 60 still has to cancel, so a run with default parameters
    // must make at least that many steps.
    for (int n : {0, 1, 30, 60}) {
        std::vector<float> img = testImage(20, 20);
        CancelAfter c(n);
        EXPECT_FALSE(deblurClassicBuffer(img, 20, 20, LumidorParams{}, c)) << n;
    }
}
