// Tiling and stitching of the neural deblur over plain buffers: the tile
// table, exact reassembly under an identity network, the cross-fade, how
// cancellation and network errors end a level, and several tiles going
// through the network at once.

#include "datastorage/ProgressData.h"
#include "filters/neural/DeblurGANTiling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <set>

using namespace Veltrin;
using namespace Veltrin::Filters;

namespace {

// Each level the 2 x 2 mean of the one above: enough pyramid for stitching.
std::vector<FloatImage> meanPyramid(FloatImage base, int levels)
{
    std::vector<FloatImage> p{std::move(base)};
    for (int i = 1; i < levels; ++i) {
        const FloatImage& up = p.back();
        FloatImage d(up.width / 2, up.height / 2);
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                for (int c = 0; c < 3; ++c) {
                    auto at = [&](int xx, int yy) {
                        return up.data[(static_cast<size_t>(yy) * up.width + xx) * 3 + c];
                    };
                    d.data[(static_cast<size_t>(y) * d.width + x) * 3 + c] =
                        0.25f *
                        (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1));
                }
        p.push_back(std::move(d));
    }
    return p;
}

FloatImage noise(int w, int h, unsigned seed)
{
    FloatImage img(w, h);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (float& v : img.data)
        v = u(rng);
    return img;
}

const DeblurTileNetwork identity = [](const DeblurTile& t, float* out) -> std::optional<std::string> {
    std::copy(t.fine, t.fine + static_cast<size_t>(t.width) * t.height * 3, out);
    return std::nullopt;
};

struct Recorder {
    std::vector<IRect> fine, coarse;
    std::vector<std::pair<int, int>> writes;
    DeblurLevelAccess access(ISize size)
    {
        return {size, [this](const IRect& r, float*) { coarse.push_back(r); },
                [this](const IRect& r, float*) { fine.push_back(r); },
                [this](int top, int rows, const float*) { writes.emplace_back(top, rows); }};
    }
};

// Each answer a fixed function of the tile's own inputs, beyond 0..1 in
// places, so that stitching, cross-fades and clipping all show; safe from
// several threads.
const DeblurTileNetwork mixing = [](const DeblurTile& t, float* out) -> std::optional<std::string> {
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const int cy = std::min(y / 2, t.coarseHeight - 1), cx = std::min(x / 2, t.coarseWidth - 1);
            for (int c = 0; c < 3; ++c) {
                const size_t i = (static_cast<size_t>(y) * t.width + x) * 3 + c;
                out[i] =
                    1.6f * t.fine[i] - 0.5f * t.coarse[(static_cast<size_t>(cy) * t.coarseWidth + cx) * 6 + c] - 0.1f;
            }
        }
    return std::nullopt;
};

// Counts the calls of a network and holds the first `held` of them until that
// many are inside at once. A loop that ran them one after another would
// keep the first waiting: after a generous time it goes on, and the most
// seen inside stays below `held`.
class Overlap {
public:
    explicit Overlap(int held) : held_(held) {}

    DeblurTileNetwork around(DeblurTileNetwork inner)
    {
        return [this, inner = std::move(inner)](const DeblurTile& t, float* out) {
            {
                std::unique_lock lock(mutex_);
                const bool hold = ++calls_ <= held_;
                mostInside_ = std::max(mostInside_, ++inside_);
                if (inside_ >= held_)
                    met_ = true;
                changed_.notify_all();
                if (hold)
                    changed_.wait_for(lock, std::chrono::seconds(30), [this] { return met_; });
            }
            std::optional<std::string> answer = inner(t, out);
            std::lock_guard lock(mutex_);
            --inside_;
            return answer;
        };
    }
    int calls() const { return calls_; }
    int mostInside() const { return mostInside_; }
    int inside() const { return inside_; } // read after the level returned

private:
    const int held_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int calls_ = 0, inside_ = 0, mostInside_ = 0;
    bool met_ = false;
};

// A level whose fine reads put the tile's corner into its first two floats,
// so a network can tell the tiles apart.
struct Marked {
    std::vector<std::pair<int, int>> writes;
    DeblurLevelAccess access(ISize size)
    {
        return {size, [](const IRect&, float*) {},
                [](const IRect& r, float* b) {
                    b[0] = static_cast<float>(r.left);
                    b[1] = static_cast<float>(r.top);
                },
                [this](int top, int rows, const float*) { writes.emplace_back(top, rows); }};
    }
};

// The tiles of a 1024 x 704 level in their order: 3 columns by 2 strips.
int tileIndex(const DeblurTile& t)
{
    const int column = t.fine[0] == 0.0f ? 0 : t.fine[0] == 480.0f ? 1 : 2;
    return column + (t.fine[1] == 0.0f ? 0 : 3);
}

} // namespace

TEST(DeblurTiling, TileStartsAndProgressTotal)
{
    EXPECT_EQ(deblurTileStarts(993), (std::vector<int>{0, 480, 481}));
    EXPECT_EQ(deblurTileStarts(1024), (std::vector<int>{0, 480, 512}));
    EXPECT_EQ(deblurTileStarts(704), (std::vector<int>{0, 192}));
    EXPECT_EQ(deblurTileStarts(512), (std::vector<int>{0}));
    EXPECT_EQ(deblurTileStarts(513), (std::vector<int>{0, 1}));
    EXPECT_EQ(deblurTileStarts(992), (std::vector<int>{0, 480}));
    EXPECT_EQ(deblurTileStarts(4), (std::vector<int>{0}));

    const ISize padded = deblurPaddedSize({1000, 700}, 5);
    EXPECT_EQ(padded.width, 1024);
    EXPECT_EQ(padded.height, 704);
    EXPECT_EQ(deblurTileCount(padded), 6);
    EXPECT_EQ(deblurProgressTotal(padded, 5), 9);
    EXPECT_EQ(deblurPaddedSize({64, 64}, 5).width, 64); // already a multiple stays

    const auto& w = deblurCrossFadeWeights();
    EXPECT_NEAR(w.front(), 0.0027f, 1e-4f);
    EXPECT_NEAR(w.back(), 0.9973f, 1e-4f);
}

TEST(DeblurTiling, LevelVisitsTheTableAndWritesEveryRowOnce)
{
    Recorder rec;
    DataStorage::BaseProgressData progress;
    ASSERT_TRUE(restoreDeblurLevel(rec.access({1024, 704}), identity, progress).ok());
    ASSERT_EQ(rec.fine.size(), 6u);
    const int lefts[] = {0, 480, 512, 0, 480, 512}, tops[] = {0, 0, 0, 192, 192, 192};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(rec.fine[i].left, lefts[i]) << i;
        EXPECT_EQ(rec.fine[i].top, tops[i]) << i;
        EXPECT_EQ(rec.fine[i].width(), 512);
        EXPECT_EQ(rec.fine[i].height(), 512);
        EXPECT_EQ(rec.coarse[i].left, lefts[i] / 2);
        EXPECT_EQ(rec.coarse[i].width(), 256);
    }
    EXPECT_EQ(rec.writes, (std::vector<std::pair<int, int>>{{0, 192}, {192, 512}}));
    EXPECT_EQ(progress.done.load(), 6);

    Recorder three;
    ASSERT_TRUE(restoreDeblurLevel(three.access({993, 1500}), identity, progress).ok());
    EXPECT_EQ(three.writes, (std::vector<std::pair<int, int>>{{0, 480}, {480, 480}, {960, 28}, {988, 512}}));
}

TEST(DeblurTiling, IdentityNetworkReassemblesTheLevelExactly)
{
    // 1000 x 700 padded for 5 levels; odd sizes cover uneven last tiles.
    for (ISize size : {ISize{1024, 704}, ISize{1056, 1000}, ISize{96, 64}}) {
        const auto pyramid = meanPyramid(noise(size.width, size.height, 7), 3);
        DataStorage::BaseProgressData progress;
        FloatImage restored;
        ASSERT_TRUE(restoreDeblurPyramid(pyramid, identity, progress, restored).ok());
        ASSERT_EQ(restored.width, size.width);
        ASSERT_EQ(restored.height, size.height);
        EXPECT_EQ(restored.data, pyramid[0].data) << size.width << " x " << size.height;
        EXPECT_EQ(progress.done.load(), deblurTileCount(size) + deblurTileCount({size.width / 2, size.height / 2}));
    }
}

TEST(DeblurTiling, NeighbouringTilesAreCrossFadedOverThirtyTwoPixels)
{
    // Every tile answers its own constant: the seam shows the weights.
    int index = 0;
    const DeblurTileNetwork constant = [&](const DeblurTile& t, float* out) -> std::optional<std::string> {
        const float v = 0.1f * static_cast<float>(++index);
        std::fill(out, out + static_cast<size_t>(t.width) * t.height * 3, v);
        return std::nullopt;
    };
    FloatImage out(992, 100);
    DeblurLevelAccess access{{992, 100},
                             [](const IRect&, float*) {},
                             [](const IRect&, float*) {},
                             [&](int top, int rows, const float* d) {
                                 std::copy(d, d + static_cast<size_t>(rows) * 992 * 3, &out.data[top * 992 * 3]);
                             }};
    DataStorage::BaseProgressData progress;
    ASSERT_TRUE(restoreDeblurLevel(access, constant, progress).ok());
    const auto& w = deblurCrossFadeWeights();
    auto at = [&](int x) { return out.data[(50 * 992 + x) * 3 + 1]; };
    EXPECT_FLOAT_EQ(at(479), 0.1f);
    for (int j = 0; j < 32; ++j)
        EXPECT_FLOAT_EQ(at(480 + j), 0.1f + (0.2f - 0.1f) * w[static_cast<size_t>(j)]) << j;
    EXPECT_FLOAT_EQ(at(512), 0.2f);
    EXPECT_FLOAT_EQ(at(991), 0.2f);
}

TEST(DeblurTiling, AnswersAreClippedToTheUnitRange)
{
    const DeblurTileNetwork wild = [](const DeblurTile& t, float* out) -> std::optional<std::string> {
        for (size_t i = 0; i < static_cast<size_t>(t.width) * t.height * 3; ++i)
            out[i] = (i % 2) ? 7.0f : -3.0f;
        return std::nullopt;
    };
    const auto pyramid = meanPyramid(noise(64, 64, 1), 2);
    DataStorage::BaseProgressData progress;
    FloatImage restored;
    ASSERT_TRUE(restoreDeblurPyramid(pyramid, wild, progress, restored).ok());
    EXPECT_EQ(restored.data[0], 0.0f);
    EXPECT_EQ(restored.data[1], 1.0f);
}

TEST(DeblurTiling, CancellationAndErrorsEndTheLevelWithoutWriting)
{
    {
        Recorder rec;
        DataStorage::BaseProgressData progress;
        progress.requestCancel();
        EXPECT_EQ(restoreDeblurLevel(rec.access({1024, 704}), identity, progress).kind, DeblurOutcome::Cancelled);
        EXPECT_TRUE(rec.fine.empty());
        EXPECT_TRUE(rec.writes.empty());
    }
    {
        Recorder rec;
        DataStorage::BaseProgressData progress;
        int calls = 0;
        const DeblurTileNetwork failing = [&](const DeblurTile&, float*) -> std::optional<std::string> {
            return ++calls == 2 ? std::optional<std::string>("AI module disabled") : std::nullopt;
        };
        const DeblurOutcome o = restoreDeblurLevel(rec.access({1024, 704}), failing, progress);
        EXPECT_EQ(o.kind, DeblurOutcome::Failed);
        EXPECT_EQ(o.error, "AI module disabled");
        EXPECT_TRUE(rec.writes.empty());
    }
    {
        DataStorage::BaseProgressData progress;
        FloatImage restored;
        EXPECT_FALSE(restoreDeblurPyramid(meanPyramid(noise(8, 8, 2), 1), identity, progress, restored).ok());
        EXPECT_TRUE(restored.data.empty());
    }
}

// The result does not depend on how many tiles go through the network at a
// time, and that many really do.
TEST(DeblurTiling, TilesAtOnceGiveTheResultOfOneAtATime)
{
    for (ISize size : {ISize{1024, 704}, ISize{1504, 1056}, ISize{96, 64}}) {
        const auto pyramid = meanPyramid(noise(size.width, size.height, 11), 3);
        DataStorage::BaseProgressData once;
        FloatImage expected;
        ASSERT_TRUE(restoreDeblurPyramid(pyramid, mixing, once, expected).ok());
        for (int atOnce : {2, 3, 4}) {
            DataStorage::BaseProgressData progress;
            FloatImage restored;
            ASSERT_TRUE(restoreDeblurPyramid(pyramid, mixing, progress, restored, atOnce).ok());
            EXPECT_EQ(restored.data, expected.data) << size.width << " x " << size.height << ", " << atOnce;
            EXPECT_EQ(progress.done.load(), once.done.load());
        }
    }
    for (int atOnce : {2, 3, 4}) {
        Overlap overlap(atOnce);
        Recorder rec;
        DataStorage::BaseProgressData progress;
        DeblurLevelBuffers buffers(1024, atOnce);
        ASSERT_TRUE(restoreDeblurLevel(rec.access({1024, 704}), overlap.around(identity), progress, buffers).ok());
        EXPECT_EQ(overlap.mostInside(), atOnce);
        EXPECT_EQ(overlap.calls(), 6);
        EXPECT_EQ(rec.writes, (std::vector<std::pair<int, int>>{{0, 192}, {192, 512}}));
    }
}

// A failing tile fails the level with its text, the first in the level's
// order when several fail; the tiles running beside it finish, later ones
// never start, and no strip left unfinished is written.
TEST(DeblurTiling, AFailingTileAmongSeveralEndsTheLevelWithItsError)
{
    const struct {
        int atOnce;
        std::set<int> failing;
        int calls; // tiles that reached the network
        const char* error;
        bool written; // the first strip was finished before the failure
    } cases[] = {
        {3, {1}, 3, "tile 1 failed", false}, {3, {2, 1}, 3, "tile 1 failed", false},
        {2, {3}, 4, "tile 3 failed", false}, {4, {0, 3}, 4, "tile 0 failed", false},
        {3, {4}, 6, "tile 4 failed", true},
    };
    for (const auto& c : cases) {
        Overlap overlap(c.atOnce);
        Marked level;
        DataStorage::BaseProgressData progress;
        DeblurLevelBuffers buffers(1024, c.atOnce);
        const DeblurTileNetwork failing = [&c](const DeblurTile& t, float* out) -> std::optional<std::string> {
            const int i = tileIndex(t);
            if (c.failing.count(i))
                return "tile " + std::to_string(i) + " failed";
            return identity(t, out);
        };
        const DeblurOutcome o =
            restoreDeblurLevel(level.access({1024, 704}), overlap.around(failing), progress, buffers);
        EXPECT_EQ(o.kind, DeblurOutcome::Failed) << c.error;
        EXPECT_EQ(o.error, c.error);
        EXPECT_EQ(overlap.calls(), c.calls) << c.error;
        EXPECT_EQ(overlap.mostInside(), c.atOnce) << c.error;
        EXPECT_EQ(overlap.inside(), 0) << c.error;
        EXPECT_EQ(level.writes.empty(), !c.written) << c.error;
    }
}

// Cancelling while several tiles run lets them finish and starts no more.
TEST(DeblurTiling, CancellingWhileSeveralRunStartsNoMoreTiles)
{
    for (int atOnce : {2, 3}) {
        Overlap overlap(atOnce);
        Marked level;
        DataStorage::BaseProgressData progress;
        DeblurLevelBuffers buffers(1024, atOnce);
        const DeblurTileNetwork cancelling = [&](const DeblurTile& t, float* out) -> std::optional<std::string> {
            if (tileIndex(t) == 0)
                progress.requestCancel();
            return identity(t, out);
        };
        const DeblurOutcome o =
            restoreDeblurLevel(level.access({1024, 704}), overlap.around(cancelling), progress, buffers);
        EXPECT_EQ(o.kind, DeblurOutcome::Cancelled) << atOnce;
        EXPECT_EQ(overlap.calls(), atOnce);
        EXPECT_EQ(overlap.mostInside(), atOnce);
        EXPECT_EQ(overlap.inside(), 0);
    }
}
