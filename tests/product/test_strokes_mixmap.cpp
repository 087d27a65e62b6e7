// The mix map from strokes: the enclosed-region fill against a plain
// per-pixel flood fill, and calcStrokes over its cases with its log lines.
#include <gtest/gtest.h>

#include "StrokeFixtures.h"
#include "product/strokes/FillEncircled.h"
#include "product/strokes/MixmapBuild.h"

#include <deque>
#include <random>

using namespace StrokeTest;

namespace {

// The fill as the rule states it, pixel by pixel: each 4-connected region
// of index 0 takes colour c when every painted pixel next to it is c.
std::vector<std::uint8_t> floodFill(std::vector<std::uint8_t> m, int w, int h)
{
    // -1 marks a pixel not reached yet. A reached pixel holds the index of the pixel its region
    // started from, and it is labelled when queued, so no pixel enters the queue twice.
    std::vector<int> label(m.size(), -1);
    for (int start = 0; start < int(m.size()); ++start) {
        if (m[std::size_t(start)] != 0 || label[std::size_t(start)] >= 0)
            continue;
        std::vector<int> region;
        std::deque<int> queue{start};
        label[std::size_t(start)] = start;
        // Index 2 sets neither flag, so a region with nothing but index 2 and the map's border
        // around it stays 0.
        bool red = false, blue = false;
        while (!queue.empty()) {
            const int p = queue.front();
            queue.pop_front();
            region.push_back(p);
            const int x = p % w, y = p / w;
            const int nx[4] = {x, x - 1, x + 1, x}, ny[4] = {y - 1, y, y, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h)
                    continue;
                const int q = ny[k] * w + nx[k];
                const std::uint8_t v = m[std::size_t(q)];
                if (v == 0 && label[std::size_t(q)] < 0) {
                    label[std::size_t(q)] = start;
                    queue.push_back(q);
                }
                red |= v == 1;
                blue |= v == 3;
            }
        }
        // True when exactly one colour was met: red alone gives 1, blue alone gives 3, both or
        // neither leaves 0. Filling in place cannot mislead a later start, because two different
        // regions of 0 never share a side; joined pixels would have been one region.
        if (red != blue)
            for (int p : region)
                m[std::size_t(p)] = red ? 1 : 3;
    }
    return m;
}

// Random maps of indices 0 to 3: per tile uniform (each index), sparse or
// dense strokes, or closed rings.
DataChannel randomMap(std::mt19937& rng, int w, int h)
{
    DataChannel c(ISize{w, h}, kTypeU8);
    std::vector<std::uint8_t> v(std::size_t(w) * h);
    // Tiles are counted with the last one possibly cut: a width of 65 gives (65 + 63) / 64 = 2
    // tiles across.
    const int across = (w + 63) / 64;
    std::vector<int> kind(std::size_t(across * ((h + 63) / 64)));
    for (int& k : kind)
        k = int(rng() % 8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int k = kind[std::size_t((y / 64) * across + x / 64)];
            std::uint8_t i = 0;
            switch (k) {
            case 0:
            case 1:
            case 2:
            case 3: i = std::uint8_t(k); break; // uniform tiles
            // About one pixel in 40 is painted, and 1 + 2 * (0 or 1) yields red or blue, never
            // index 2.
            case 4: i = rng() % 40 == 0 ? std::uint8_t(1 + 2 * (rng() % 2)) : 0; break;
            case 5: i = std::uint8_t(rng() % 4); break;
            case 6: i = ((x % 16 == 0 || y % 16 == 0) ? std::uint8_t(1 + 2 * ((x / 32 + y / 32) % 2)) : 0); break;
            // Vertical lines of index 2 win where they cross the blue horizontal ones. A cell
            // between them touches 2 and 3, and since 2 does not count it is filled blue.
            default: i = (x % 23 == 0) ? 2 : (y % 19 == 0 ? 3 : 0); break;
            }
            v[std::size_t(y) * w + x] = i;
        }
    write(c, v);
    return c;
}

PixelPlane grayImage(int w, int h, const std::function<std::uint8_t(int, int)>& f)
{
    PixelPlane p(kSetGray, kTypeU8, ISize{w, h});
    *p.writableChannel(kChGray) = u8Channel(w, h, f);
    return p;
}

QString line(const char* text) { return QString::fromLatin1(text); }

} // namespace

TEST(FillEncircled, EqualsAPlainFloodFill)
{
    // A fixed seed makes each run draw the same maps, so a round named in a failure message can be
    // repeated.
    std::mt19937 rng(2024);
    for (int round = 0; round < 24; ++round) {
        const int w = 40 + int(rng() % 200), h = 30 + int(rng() % 170);
        DataChannel map = randomMap(rng, w, h);
        // The expected result is taken before the fill runs, since FillEncircled writes into the
        // map its context was given.
        const auto want = floodFill(read<std::uint8_t>(map), w, h);
        FillContext context(map, nullptr);
        // This has to be asked before the fill: a map with a single red dot is not uniform now but
        // is all red afterwards. For a uniform map the fill is expected to return false.
        const bool uniform = map.isUniform();
        EXPECT_EQ(FillEncircled(context), !uniform);
        if (!uniform) {
            ASSERT_EQ(read<std::uint8_t>(map), want) << "round " << round << ", " << w << " x " << h;
        }
    }
}

TEST(FillEncircled, CancelStopsAndReportsFalse)
{
    std::mt19937 rng(3);
    DataChannel map = randomMap(rng, 300, 200);
    CountingProgress progress(2);
    FillContext context(map, &progress);
    // False is also the answer for a uniform map, so this test says something about cancelling
    // only while the random map is a mixed one. The second call may find a partly filled map,
    // which does no harm because just the return value is checked.
    EXPECT_FALSE(FillEncircled(context));
    CountingProgress already(0);
    already.requestCancel();
    FillContext again(map, &already);
    EXPECT_FALSE(FillEncircled(again));
}

struct StrokeCase {
    const char* name;
    std::function<std::uint8_t(int, int)> strokes;
    float uniformMix;     // < 0: the map is solved, not uniform
    const char* filledBy; // "eStrokeRed", "eStrokeBlue" or none
    bool filled;          // FillEncircled ran
};

TEST(CalcStrokes, CasesAndTheirLogLines)
{
    const int W = 150, H = 110;
    // In the mix map 0 stands for red and 1 for blue. Without strokes the result is blue
    // throughout and the fill is not started; with one colour the fill runs and leaves nothing for
    // the solver.
    const StrokeCase cases[] = {
        {"no strokes", [](int, int) { return 0; }, 1.0f, "eStrokeBlue", false},
        {"only red", [](int x, int y) { return std::uint8_t(x == 30 && y > 20 && y < 40 ? 1 : 0); }, 0.0f,
         "eStrokeRed", true},
        {"only blue", [](int x, int y) { return std::uint8_t((x + y) % 37 == 0 ? 3 : 0); }, 1.0f, "eStrokeBlue",
         true},
        {"red ring, blue outside",
         [](int x, int y) {
             // The ring covers squared distances 400 to 499 from (50, 50), a closed band about two
             // pixels wide. Its inside meets red alone and is filled; the outside meets the ring
             // and the blue line at x = 130, so it is left for the solver.
             const int d = (x - 50) * (x - 50) + (y - 50) * (y - 50);
             return std::uint8_t(d >= 400 && d < 500 ? 1 : (x == 130 && y > 10 && y < 100) ? 3 : 0);
         },
         -1.0f, nullptr, true},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeEngine e;
        e.strokes(u8Channel(W, H, c.strokes));
        const PixelPlane image = grayImage(W, H, [](int x, int y) { return std::uint8_t((x * 3 + y) % 256); });
        LogCapture log;
        ASSERT_TRUE(calcStrokes(e.utils, image, e.utils.guide, e.utils.mixMap, nullptr));
        EXPECT_EQ(log.has(line("calcStrokes(): FillEncircled<> started\n")), c.filled);
        EXPECT_EQ(log.has(line("calcStrokes(): FillEncircled<> finished, ok\n")), c.filled);
        if (c.filledBy) {
            EXPECT_TRUE(
                log.has(QStringLiteral("calcStrokes(): mixmap filled by '%1'\n").arg(QLatin1String(c.filledBy))));
        }
        float v = -1.0f;
        const bool uniform = e.utils.mixMap.isUniform(&v);
        EXPECT_EQ(e.utils.mixMap.size(), (ISize{W, H}));
        if (c.uniformMix >= 0) {
            EXPECT_TRUE(uniform);
            EXPECT_EQ(v, c.uniformMix);
            continue;
        }
        EXPECT_FALSE(uniform);
        EXPECT_TRUE(log.has(line("calcStrokes(): convertToY<> maked\n")));
        EXPECT_TRUE(log.has(line("calcStrokes(): anisotropicBuildPyramidAndSolve<> started\n")));
        EXPECT_TRUE(log.has(line("calcStrokes(): anisotropicBuildPyramidAndSolve<> finished\n")));
        const auto mix = read<float>(e.utils.mixMap);
        // The ring's inside is filled red and fixed at 0; the blue stroke keeps 1.
        EXPECT_EQ(mix[std::size_t(50) * W + 50], 0.0f);
        // This pixel lies on the ring itself: 5 * 5 + 20 * 20 = 425.
        EXPECT_EQ(mix[std::size_t(30) * W + 45], 0.0f);
        EXPECT_EQ(mix[std::size_t(50) * W + 130], 1.0f);
        for (float m : mix) {
            ASSERT_GE(m, 0.0f);
            ASSERT_LE(m, 1.0f);
        }
        // A second run on the same image reuses the guide.
        LogCapture again;
        // The version goes back to -1, the value resetStrokes also leaves, while the guide stays
        // as it is.
        e.utils.mixMapVersion = -1;
        ASSERT_TRUE(calcStrokes(e.utils, image, e.utils.guide, e.utils.mixMap, nullptr));
        EXPECT_FALSE(again.has(line("calcStrokes(): convertToY<> maked\n")));
        EXPECT_EQ(read<float>(e.utils.mixMap), mix);
    }
}

TEST(CalcStrokes, BorderRegionsAndNeitherColour)
{
    // Left: a region against the border whose only painted neighbours are
    // blue is filled blue. Right: regions bounded by index 2 and the border
    // only are not filled.
    const int W = 160, H = 100;
    StrokeEngine e;
    // The blue column at 40 closes off the left part. The red column at 80 stops short of the top
    // and bottom, so columns 41 to 119 stay one region that meets both colours. Index 2 at column
    // 120 and along row 50 cuts the right part into two pockets.
    e.strokes(u8Channel(W, H, [](int x, int y) -> std::uint8_t {
        if (x == 40)
            return 3;
        if (x == 120 || (x > 120 && y == 50))
            return 2;
        if (x == 80 && y > 10 && y < 90)
            return 1;
        return 0;
    }));
    const PixelPlane image = grayImage(W, H, [](int x, int) { return std::uint8_t(x); });
    ASSERT_TRUE(calcStrokes(e.utils, image, e.utils.guide, e.utils.mixMap, nullptr));
    const auto mix = read<float>(e.utils.mixMap);
    // Column 10 belongs to the region left of the blue column, so it must be exactly 1 in each
    // row, not merely near it.
    for (int y = 0; y < H; ++y)
        EXPECT_EQ(mix[std::size_t(y) * W + 10], 1.0f) << y;
    // The index-2 pockets stay unfilled (index 0), the border region takes blue.
    DataChannel copy(*e.utils.strokeMap.channel(kChIndexed));
    FillContext context(copy, nullptr);
    ASSERT_TRUE(FillEncircled(context));
    const auto filled = read<std::uint8_t>(copy);
    // (140, 20) lies in the pocket above row 50 and (140, 80) in the one below it.
    EXPECT_EQ(filled[std::size_t(20) * W + 140], 0);
    EXPECT_EQ(filled[std::size_t(80) * W + 140], 0);
    EXPECT_EQ(filled[std::size_t(20) * W + 10], 3);
}

TEST(CalcStrokes, NoStrokeMapCancelAndMismatch)
{
    StrokeEngine e;
    const PixelPlane image = grayImage(80, 60, [](int x, int) { return std::uint8_t(x); });
    {
        LogCapture log;
        e.utils.resetStrokes(ISize{0, 0});
        EXPECT_TRUE(calcStrokes(e.utils, image, e.utils.guide, e.utils.mixMap, nullptr));
        EXPECT_TRUE(log.has(line("calcStrokes(): penMap is empty\n")));
        // Having no stroke map counts as success with an empty mix map, not as a failure.
        EXPECT_EQ(e.utils.mixMap.size(), (ISize{}));
    }
    // Cancelled in the fill: false, "cancel", and the mix map as it was.
    e.strokes(u8Channel(80, 60, [](int x, int y) { return std::uint8_t(x == 10 ? 1 : (x == 70 && y > 5) ? 3 : 0); }));
    // Neither a red nor a blue fill could produce 0.5, so finding it later proves that the mix map
    // was not written.
    const float half = 0.5f;
    e.utils.mixMap = DataChannel(ISize{80, 60}, kTypeFloat);
    e.utils.mixMap.fill(e.utils.mixMap.rect(), &half);
    {
        LogCapture log;
        CountingProgress progress(0);
        progress.requestCancel();
        ProgressScope outer(&progress);
        EXPECT_FALSE(calcStrokes(e.utils, image, e.utils.guide, e.utils.mixMap, &progress));
        EXPECT_TRUE(log.has(line("calcStrokes(): FillEncircled<> finished, cancel\n")));
        float v = 0;
        EXPECT_TRUE(e.utils.mixMap.isUniform(&v));
        EXPECT_EQ(v, 0.5f);
    }
    // Cancelled while the guide is made: the partial guide is not kept.
    {
        CountingProgress progress(3 + 1);
        EXPECT_FALSE(calcStrokes(e.utils, image, e.utils.guide, e.utils.mixMap, &progress));
        // The earlier calls in this test ended before a guide was made, so a guide of the image's
        // size here could only be the partial one.
        EXPECT_NE(e.utils.guide.size(), image.size());
    }
    // A stroke map of another size than the image is refused, not misread.
    const PixelPlane other = grayImage(50, 40, [](int, int) { return 9; });
    EXPECT_FALSE(calcStrokes(e.utils, other, e.utils.guide, e.utils.mixMap, nullptr));
}
