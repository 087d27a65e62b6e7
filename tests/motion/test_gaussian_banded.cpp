// The banded form of the plane blur gives exactly what the two strip passes
// through a whole intermediate give: every sample type, with and without
// alpha weighting, in place and into another channel, areas that start and
// end inside tiles, odd sizes whose last band and strip are partial.

#include "datastorage/DataChannel.h"
#include "datastorage/ProgressData.h"
#include "filters/gaussian/GaussianBlurImpl.h"
#include "filters/gaussian/GaussianTileGrid.h"
#include "filters/gaussian/StripBlurChannelOps.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;

namespace {

struct BandCase {
    int w, h;
    float sx, sy;
    KernelRect area; // empty: the whole channel
    bool alpha;
    bool clamp;
};

template <class T>
T randomSample(std::mt19937& rng)
{
    if constexpr (std::is_floating_point_v<T>)
        return T(std::uniform_real_distribution<double>(-0.1, 1.1)(rng));
    else
        return T(std::uniform_int_distribution<int>(0, int(std::numeric_limits<T>::max()))(rng));
}

template <class T>
DataChannel randomChannel(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<T> px(std::size_t(w) * h);
    for (T& v : px)
        v = randomSample<T>(rng);
    DataChannel c(ISize{w, h}, SampleTypeOf<T>::value);
    setData(c, IRect(0, 0, w, h), px.data(), unsigned(w * sizeof(T)));
    return c;
}

template <class T>
std::vector<T> pixels(const DataChannel& c)
{
    std::vector<T> px(std::size_t(c.width()) * c.height());
    getData(c, IRect(0, 0, c.width(), c.height()), px.data(), unsigned(c.width() * sizeof(T)));
    return px;
}

template <class T>
void checkCase(const BandCase& bc)
{
    SCOPED_TRACE(::testing::Message() << bc.w << "x" << bc.h << " sigma " << bc.sx << "," << bc.sy << " alpha "
                                      << bc.alpha << " type " << sizeof(T));
    const KernelRect bounds{0, 0, bc.w, bc.h};
    const KernelRect write = bc.area.empty() ? bounds : bc.area.intersected(bounds);
    const FastBlurParams params(3, bc.sx, bc.sy);
    const KernelRect read = GaussianDetail::readRectFor(write, params, bounds);
    const KernelRect aligned = GaussianDetail::alignedTo64(read, bounds);
    const KernelRect tiles = StripDetail::tileRectOf(read);

    const DataChannel src = randomChannel<T>(bc.w, bc.h, 7);
    const DataChannel alpha = randomChannel<T>(bc.w, bc.h, 8);
    DataChannel divisor = randomChannel<float>(bc.w, bc.h, 9);
    const float zero = 0.0f;
    divisor.fill(IRect(0, 0, std::min(bc.w, 5), std::min(bc.h, 5)), &zero); // transparent corner: no division
    const DataChannel* a = bc.alpha ? &alpha : nullptr;
    const DataChannel* d = bc.alpha ? &divisor : nullptr;

    auto buffers = [&] { return FastBlurBuffers<T>(bc.w, bc.h, tiles.left, tiles.top, tiles.right, tiles.bottom); };
    DataChannel viaStrips = randomChannel<T>(bc.w, bc.h, 10);
    {
        GaussianTileGrid inter(aligned.height(), aligned.width());
        auto buf = buffers();
        blurChannelStripHalves<T, T>(src, viaStrips, a, d, inter, params, buf, write, bounds, nullptr, bc.clamp);
    }
    const auto expected = pixels<T>(viaStrips);
    // Inside the area the blur; outside it what the destination held.
    auto blended = [&](const std::vector<T>& outside) {
        auto want = outside;
        for (int y = write.top; y < write.bottom; ++y)
            for (int x = write.left; x < write.right; ++x)
                want[std::size_t(y) * bc.w + x] = expected[std::size_t(y) * bc.w + x];
        return want;
    };
    // One thread stores each band as soon as it is done, several a step
    // later into alternating buffers, many in runs of tiles: all orders must
    // give the same samples.
    for (int threads : {1, 2, 3, 9}) {
        SCOPED_TRACE(::testing::Message() << threads << " thread(s)");
        DataChannel banded = randomChannel<T>(bc.w, bc.h, 10);
        ASSERT_TRUE((blurChannelBanded<T, T>(src, banded, a, d, params, read, aligned, write, bounds, nullptr,
                                             bc.clamp, threads)));
        EXPECT_EQ(pixels<T>(banded), expected);

        // In place: the source is overwritten band by band while later bands still read it.
        DataChannel inPlace = src;
        ASSERT_TRUE((blurChannelBanded<T, T>(inPlace, inPlace, a, d, params, read, aligned, write, bounds, nullptr,
                                             bc.clamp, threads)));
        EXPECT_EQ(pixels<T>(inPlace), blended(pixels<T>(src)));
    }

    // Two channels in step on one team, with fewer and more threads than
    // channels: each comes out as it would alone.
    const DataChannel src2 = randomChannel<T>(bc.w, bc.h, 11);
    DataChannel viaStrips2 = randomChannel<T>(bc.w, bc.h, 12);
    {
        GaussianTileGrid inter(aligned.height(), aligned.width());
        auto buf = buffers();
        blurChannelStripHalves<T, T>(src2, viaStrips2, a, d, inter, params, buf, write, bounds, nullptr, bc.clamp);
    }
    for (int threads : {1, 3, 5}) {
        SCOPED_TRACE(::testing::Message() << "two channels, " << threads << " thread(s)");
        DataChannel out = randomChannel<T>(bc.w, bc.h, 10), out2 = randomChannel<T>(bc.w, bc.h, 12);
        const DataChannel* const sources[] = {&src, &src2};
        DataChannel* const targets[] = {&out, &out2};
        ASSERT_TRUE((blurChannelsBanded<T, T>(std::span<const DataChannel* const>(sources),
                                              std::span<DataChannel* const>(targets), a, d, params, read, aligned,
                                              write, bounds, nullptr, bc.clamp, threads)));
        EXPECT_EQ(pixels<T>(out), expected);
        EXPECT_EQ(pixels<T>(out2), pixels<T>(viaStrips2));
    }
}

const BandCase kCases[] = {
    {300, 200, 3.0f, 3.0f, {}, false, true},                 // several bands and strips, partial last ones
    {201, 131, 10.0f, 10.0f, {}, true, true},                // radius beyond a band's margin, alpha weighting
    {130, 257, 0.7f, 25.0f, {}, false, false},               // tiny x radius, large y radius: ring wraps often
    {67, 65, 1.5f, 1.5f, {}, true, false},                   // one row and column past a tile
    {64, 1, 4.0f, 4.0f, {}, false, true},                    // a single row
    {1, 70, 4.0f, 2.0f, {}, true, true},                     // a single column
    {260, 300, 6.0f, 2.5f, {70, 90, 190, 211}, false, true}, // area inside: bands before and after it
    {260, 300, 2.0f, 8.0f, {0, 200, 260, 300}, true, true},  // area at the bottom only
    {600, 130, 5.0f, 3.0f, {}, false, true},                 // wide: many threads store in runs of tiles
    {100, 330, 2.0f, 40.0f, {}, true, true}, // y radius beyond a band: strips keep more rows than it has
};

} // namespace

TEST(GaussianBanded, MatchesStripPassesExactly)
{
    for (const BandCase& bc : kCases) {
        checkCase<std::uint8_t>(bc);
        checkCase<std::uint16_t>(bc);
        checkCase<float>(bc);
        checkCase<double>(bc);
    }
}

TEST(GaussianBanded, DeclinesWhereStripsShortCut)
{
    DataChannel src = randomChannel<std::uint8_t>(200, 200, 3);
    const std::uint8_t v = 9;
    src.fill(IRect(64, 64, 128, 128), &v); // one uniform tile
    DataChannel dst(ISize{200, 200}, kTypeU8);
    const KernelRect all{0, 0, 200, 200};
    const FastBlurParams blurBoth(3, 3.0f, 3.0f), onlyX(3, 3.0f, 0.0f);
    const DataChannel* none = nullptr;
    const KernelRect read = GaussianDetail::readRectFor(all, blurBoth, all);
    EXPECT_FALSE((blurChannelBanded<std::uint8_t, std::uint8_t>(src, dst, none, none, blurBoth, read, all, all, all,
                                                                nullptr, true)));
    const DataChannel textured = randomChannel<std::uint8_t>(200, 200, 4);
    EXPECT_FALSE((blurChannelBanded<std::uint8_t, std::uint8_t>(textured, dst, none, none, onlyX, read, all, all, all,
                                                                nullptr, true)));
    EXPECT_TRUE((blurChannelBanded<std::uint8_t, std::uint8_t>(textured, dst, none, none, blurBoth, read, all, all,
                                                               all, nullptr, true)));
}

// With several threads the team checks the tiles in its first step: a flat
// tile in any row of any channel declines them all, with the targets and
// the progress as they were.
TEST(GaussianBanded, DeclinesOnAnyFlatTileTouchingNothing)
{
    const int w = 200, h = 256;
    const KernelRect all{0, 0, w, h};
    const FastBlurParams params(3, 3.0f, 3.0f);
    const KernelRect read = GaussianDetail::readRectFor(all, params, all);
    const IRect flatTiles[] = {IRect(0, 0, 64, 64), IRect(128, 64, 192, 128), IRect(64, 192, 128, 256)};
    const DataChannel* none = nullptr;
    for (int threads : {1, 3, 8})
        for (const IRect& flat : flatTiles) {
            SCOPED_TRACE(::testing::Message()
                         << threads << " thread(s), flat tile at " << flat.left << "," << flat.top);
            const DataChannel first = randomChannel<std::uint8_t>(w, h, 5);
            DataChannel second = randomChannel<std::uint8_t>(w, h, 6);
            const std::uint8_t v = 9;
            second.fill(flat, &v);
            DataChannel out = randomChannel<std::uint8_t>(w, h, 7), out2 = randomChannel<std::uint8_t>(w, h, 8);
            const auto before = pixels<std::uint8_t>(out), before2 = pixels<std::uint8_t>(out2);
            const DataChannel* const sources[] = {&first, &second};
            DataChannel* const targets[] = {&out, &out2};
            ProgressData progress, fresh;
            for (ProgressData* p : {&progress, &fresh})
                p->nextStage(0.5);
            EXPECT_FALSE((blurChannelsBanded<std::uint8_t, std::uint8_t>(
                std::span<const DataChannel* const>(sources), std::span<DataChannel* const>(targets), none, none,
                params, read, all, all, all, &progress, true, threads)));
            EXPECT_EQ(pixels<std::uint8_t>(out), before);
            EXPECT_EQ(pixels<std::uint8_t>(out2), before2);
            for (ProgressData* p : {&progress, &fresh}) {
                p->setTotal(4);
                p->Step();
            }
            EXPECT_EQ(progress.fraction.load(), fresh.fraction.load());
        }
}
