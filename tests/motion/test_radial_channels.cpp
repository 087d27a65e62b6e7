/*
 * Runs the radial blur on small channels and checks that the path taken and the way the grid is
 * stored do not change the picture beyond a stated tolerance. Channels are filled with setData, a
 * RadialChannelJob points at sources and destinations, radialBlurChannelsRect does the work, and
 * getData reads whole channels back. The job holds plain addresses of vector elements, so the
 * vectors must have all their channels before it is built. The two paths may differ by one step,
 * while the two grid kinds must match exactly.
 */
#include "datastorage/DataChannel.h"
#include "filters/radial/RadialBlurChannels.h"

#include <gtest/gtest.h>

#include <random>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;

namespace {

std::vector<DataChannel> noiseChannels(int w, int h, ChannelType type, unsigned seed)
{
    std::vector<DataChannel> cs;
    std::mt19937 rng(seed);
    for (int c = 0; c < 3; ++c) {
        cs.emplace_back(ISize{w, h}, type);
        std::vector<std::uint8_t> px(std::size_t(w) * h);
        for (auto& p : px)
            p = std::uint8_t(rng() & 255);
        // The last argument is the row step in bytes. It equals w because the noise has one byte
        // per sample, so the type passed in has to be an 8-bit one.
        setData(cs.back(), IRect(0, 0, w, h), px.data(), unsigned(w));
    }
    return cs;
}

std::vector<std::uint8_t> pixels(const DataChannel& c)
{
    std::vector<std::uint8_t> px(std::size_t(c.width()) * c.height());
    getData(c, c.rect(), px.data(), unsigned(c.width()));
    return px;
}

} // namespace

TEST(RadialChannels, InMemoryAndTiledPathsAgree)
{
    const int w = 150, h = 110;
    std::vector<DataChannel> src = noiseChannels(w, h, kTypeU8, 11);
    for (bool zoom : {true, false}) {
        std::vector<DataChannel> a, b;
        for (int c = 0; c < 3; ++c)
            a.emplace_back(ISize{w, h}, kTypeU8), b.emplace_back(ISize{w, h}, kTypeU8);
        RadialChannelJob ja{{&src[0], &src[1], &src[2]}, {&a[0], &a[1], &a[2]}, true, 60.0, 50.0, zoom, 40.0f, 15.0f};
        // The copy shares sources and parameters, and only the destinations are replaced, so the
        // two runs differ in nothing but the path.
        RadialChannelJob jb = ja;
        jb.dst = {&b[0], &b[1], &b[2]};
        const IRect rect(20, 10, 130, 100); // away from the plane border, where the two rules differ
        ASSERT_TRUE(radialBlurChannelsRect(ja, rect, {}, RadialPath::InMemory));
        ASSERT_TRUE(radialBlurChannelsRect(jb, rect, {}, RadialPath::Tiled));
        for (int c = 0; c < 3; ++c) {
            const auto pa = pixels(a[std::size_t(c)]), pb = pixels(b[std::size_t(c)]);
            int maxDiff = 0;
            // The whole channel is scanned, so pixels changed outside the rectangle by one path
            // alone would count too.
            for (std::size_t i = 0; i < pa.size(); ++i)
                maxDiff = std::max(maxDiff, std::abs(int(pa[i]) - int(pb[i])));
            EXPECT_LE(maxDiff, 1) << zoom << " channel " << c; // truncation may differ by one step
        }
    }
}

TEST(RadialChannels, UniformEightBitStaysUniformAndCancelReturnsFalse)
{
    DataChannel src(ISize{90, 70}, kTypeU8), dst(ISize{90, 70}, kTypeU8);
    const std::uint8_t v = 200;
    src.fill(src.rect(), &v);
    RadialChannelJob job{{&src}, {&dst}, false, 10.0, 20.0, false, 80.0f, 80.0f};
    ASSERT_TRUE(radialBlurChannelsRect(job, src.rect(), {}));
    for (std::uint8_t p : pixels(dst))
        ASSERT_GE(p, 199); // truncation may lower by one step
    KernelProgress cancel;
    cancel.cancelled = [] { return true; };
    // The same job has just succeeded, so the false result here comes from the cancellation and
    // not from its parameters.
    EXPECT_FALSE(radialBlurChannelsRect(job, src.rect(), cancel));
}

// Both paths give the same pixels with the grid held whole or sparse, also
// blurring 16-bit colours premultiplied by a varying alpha.
TEST(RadialChannels, SparseGridGivesTheSamePixelsOnBothPaths)
{
    const int w = 130, h = 90;
    // Three noisy colours and a varying alpha.
    std::vector<DataChannel> src;
    std::mt19937 rng(5);
    for (int c = 0; c < 4; ++c) {
        src.emplace_back(ISize{w, h}, kTypeU16);
        std::vector<std::uint16_t> px(std::size_t(w) * h);
        for (auto& p : px)
            p = std::uint16_t(rng() & 0xFFFF);
        // Two bytes per sample make the row step w * 2.
        setData(src.back(), src.back().rect(), px.data(), unsigned(w * 2));
    }
    auto pixels16 = [](const DataChannel& c) {
        std::vector<std::uint16_t> px(std::size_t(c.width()) * c.height());
        getData(c, c.rect(), px.data(), unsigned(c.width() * 2));
        return px;
    };
    for (RadialPath path : {RadialPath::InMemory, RadialPath::Tiled})
        for (bool zoom : {true, false}) {
            // Index 0 holds the pixels made with the whole grid and index 1 those made with the
            // sparse one.
            std::vector<std::vector<std::uint16_t>> results[2];
            for (int kind = 0; kind < 2; ++kind) {
                // New destinations for each grid kind keep pixels of the first run from hiding
                // ones the second run failed to write.
                std::vector<DataChannel> dst;
                for (int c = 0; c < 4; ++c)
                    dst.emplace_back(ISize{w, h}, kTypeU16);
                RadialChannelJob job{{&src[0], &src[1], &src[2], &src[3]},
                                     {&dst[0], &dst[1], &dst[2], &dst[3]},
                                     true,
                                     90.0,
                                     -20.0,
                                     zoom,
                                     60.0f,
                                     25.0f,
                                     3};
                ASSERT_TRUE(radialBlurChannelsRect(job, IRect(5, 0, 125, 88), {}, path,
                                                   kind ? RadialGridKind::Sparse : RadialGridKind::Whole));
                for (const DataChannel& d : dst)
                    results[kind].push_back(pixels16(d));
            }
            // Equality is exact between grid kinds on the same path; the two paths are not
            // compared with each other here.
            EXPECT_EQ(results[0], results[1]) << "zoom " << zoom << " tiled " << (path == RadialPath::Tiled);
        }
}
