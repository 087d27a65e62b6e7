// Tables of the lens-blur computation: radii, levels, tiles and jobs.
#include "filters/lens/LensBlurCompute.h"

#include <gtest/gtest.h>

using namespace Veltrin::Filters;

namespace {

// Only the first count entries of radii are levels. Copying just those makes each comparison below
// check the count as well as the values.
std::vector<float> head(const LensFftLevels& l)
{
    return std::vector<float>(l.radii.begin(), l.radii.begin() + l.count);
}

TEST(LensBlurTables, FftRadiusTable)
{
    EXPECT_EQ(head(lensFftLevels(15)), (std::vector<float>{0, 1, 2, 5, 7, 10, 15}));
    // The last level is the requested radius itself: 12 keeps the steps up to 10 and then ends at
    // 12 where 15 ended at 15.
    EXPECT_EQ(head(lensFftLevels(12)), (std::vector<float>{0, 1, 2, 5, 7, 10, 12}));
    EXPECT_EQ(head(lensFftLevels(1)), (std::vector<float>{0, 1}));
    const LensFftLevels big = lensFftLevels(150);
    EXPECT_EQ(big.count, 19);
    EXPECT_EQ(big.radii[18], 150);
    EXPECT_EQ(big.radii[17], 90);
}

TEST(LensBlurTables, EffectiveRadiusAndDirectRadii)
{
    LensBlurParams p;
    // Each level halves the radius and drops the fraction: 15 at level 2 gives 3. The result never
    // falls below 1, so 100 at level 7 (100 / 128) and at level 99 both give 1.
    EXPECT_EQ(lensEffectiveRadius(p, 2), 3);
    EXPECT_EQ(head(lensFftLevels(3)), (std::vector<float>{0, 1, 2, 3}));
    p.Radius = 100;
    EXPECT_EQ(lensEffectiveRadius(p, 7), 1);
    EXPECT_EQ(lensEffectiveRadius(p, 99), 1);
    EXPECT_EQ(lensDirectRadii(1), (std::vector<float>{0, 1}));
    const std::vector<float> r30 = lensDirectRadii(30);
    // Twenty equal steps from 0 to the radius make 21 entries; for 30 the step is 30 / 20 = 1.5.
    ASSERT_EQ(r30.size(), 21u);
    EXPECT_FLOAT_EQ(r30[1], 1.5f);
    EXPECT_FLOAT_EQ(r30[20], 30.0f);
}

TEST(LensBlurTables, PathChoice)
{
    LensBlurParams p;
    EXPECT_TRUE(lensUsesDirectPath(p));
    p.Flags = 1;
    p.Vertices = 6;
    p.Curvature = -20;
    EXPECT_FALSE(lensUsesDirectPath(p));
    p.Curvature = 20;
    EXPECT_TRUE(lensUsesDirectPath(p));
    p.Creamy = -1;
    EXPECT_FALSE(lensUsesDirectPath(p));
    p.Creamy = 0;
    p.Vertices = 0; // flag without vertices: the disk, never a broken polygon
    p.Curvature = -20;
    EXPECT_TRUE(lensUsesDirectPath(p));
}

TEST(LensBlurTables, FirstFftLevel)
{
    struct {
        int count, e;
        float k;
        // With k at 0 the result is count - e, held between 1 and count - 1: 7 - 2 = 5, 7 - 10
        // gives 1, 7 - 0 gives 6. A negative k can raise it: for e = 4 it stays 3 at -0.5 but
        // becomes 5 at -0.7.
        int expected;
    } cases[] = {{7, 2, 0, 5},     {7, 10, 0, 1},    {7, 0, 0, 6},     {7, -3, 0, 6},
                 {7, 5, -1.0f, 6}, {7, 4, -0.7f, 5}, {7, 4, -0.5f, 3}, {2, 0, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(lensFirstFftLevel(c.count, c.e, c.k), c.expected) << c.count << " " << c.e << " " << c.k;
}

TEST(LensBlurTables, FftTile)
{
    EXPECT_EQ(lensFftTile(31), 960);
    EXPECT_EQ(lensFftTile(201), 576);
    EXPECT_EQ(lensFftTile(1), 960);
}

TEST(LensBlurTables, JobsFollowTheStorageTiles)
{
    const std::deque<LensRect> jobs = lensMakeJobs({{100, 0, 700, 100}}, 512);
    ASSERT_EQ(jobs.size(), 2u);
    // The cut is at 576, not at 100 + 512 = 612, because the job grid starts at 64, the multiple
    // of 64 below the left edge.
    EXPECT_EQ(jobs[0], (LensRect{100, 0, 576, 100}));
    EXPECT_EQ(jobs[1], (LensRect{576, 0, 700, 100}));
    EXPECT_EQ(lensJobProgressTotal(jobs), 2 * (3 * 3 + 3));

    // The second rectangle has no width and adds no job. The first gives three columns by two
    // rows, listed row by row, so index 3 opens the second row.
    const std::deque<LensRect> grid = lensMakeJobs({{0, 0, 1100, 600}, {5, 5, 5, 9}}, 512);
    ASSERT_EQ(grid.size(), 6u);
    EXPECT_EQ(grid[3], (LensRect{0, 512, 512, 600}));
    EXPECT_EQ(grid[5], (LensRect{1024, 512, 1100, 600}));
}

} // namespace
