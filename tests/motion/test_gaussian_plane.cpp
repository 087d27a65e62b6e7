#include "PlaneFixture.h"
#include "filters/gaussian/GaussianBlurPlane.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <map>

using namespace MotionTest;
using namespace Veltrin::Filters;

TEST(GaussianBlurPlane, ImpulseVarianceInPlaceAndUniformTiles)
{
    PixelPlane p(kSetGray | channelBit(kChAlpha), kTypeFloat, ISize{256, 256});
    fillChannel<float>(p, kChGray, IRect(128, 128, 129, 129), 1.0f);
    fillChannel<float>(p, kChAlpha, p.rect(), 1.0f); // uniform: no weighting
    PixelPlane copy(p.channelSet(), kTypeFloat, p.size());
    ASSERT_TRUE(
        gaussianBlurPlaneAnyType(p, copy, 4.0f, 4.0f, p.rect(), p.channelSet(), p.rect(), nullptr, false, true));
    ASSERT_TRUE(gaussianBlurPlaneAnyType(p, p, 4.0f, 4.0f, p.rect(), p.channelSet(), p.rect(), nullptr, false, true));
    const auto a = channelPixels<float>(p, kChGray), b = channelPixels<float>(copy, kChGray);
    EXPECT_EQ(a, b);
    double m = 0, v = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const double s = a[std::size_t(y) * 256 + x];
            if (std::abs(x - 128) > 40 || std::abs(y - 128) > 40)
                continue;
            m += s;
            v += s * (x - 128) * (x - 128);
        }
    EXPECT_NEAR(m, 1.0, 1e-4);
    EXPECT_NEAR(v / m, 16.0, 0.3);
    // The copy received the (uniform) alpha unchanged.
    float alpha = 0;
    EXPECT_TRUE(copy.channel(kChAlpha)->isUniform(&alpha));
    EXPECT_EQ(alpha, 1.0f);
    // Far tiles of the in-place result stayed shared constant tiles.
    EXPECT_TRUE(p.channel(kChGray)->isTileUniform(0));
}

TEST(GaussianBlurPlane, ConstantPlaneAtTheEdgeStaysConstant)
{
    PixelPlane p(kSetRGB, kTypeU8, ISize{200, 130});
    for (ChannelId id : {kChRed, kChGreen, kChBlue})
        fillChannel<std::uint8_t>(p, id, p.rect(), std::uint8_t(40 * id));
    ASSERT_TRUE(
        gaussianBlurPlaneAnyType(p, p, 9.0f, 3.0f, IRect(100, 0, 200, 130), kSetRGB, p.rect(), nullptr, true, true));
    for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
        std::uint8_t v = 0;
        EXPECT_TRUE(p.channel(id)->isUniform(&v));
        EXPECT_EQ(v, 40 * id);
    }
}

TEST(GaussianBlurPlane, BadArgumentsFailWithoutThrowing)
{
    PixelPlane p(kSetGray, kTypeU8, ISize{100, 100});
    ComputeError error;
    EXPECT_FALSE(gaussianBlurPlaneAnyType(p, p, 2.0f, 2.0f, p.rect(), kSetGray, IRect(10, 0, 100, 100), nullptr, true,
                                          true, &error));
    EXPECT_FALSE(error.text.empty());
    PixelPlane other(kSetGray, kTypeU8, ISize{50, 50});
    EXPECT_FALSE(
        gaussianBlurPlaneAnyType(p, other, 2.0f, 2.0f, p.rect(), kSetGray, p.rect(), nullptr, true, true, &error));
}

#include "FakeChannel.h"

// The plane blur (tile-grid intermediate written in place) gives the same
// samples as the channel blur through a plain intermediate, for sizes that
// end anywhere within a tile and within a group of four rows.
TEST(GaussianBlurPlane, MatchesChannelBlurForOddSizes)
{
    for (auto [w, h] : {std::pair{131, 70}, std::pair{66, 129}, std::pair{200, 3}}) {
        PixelPlane p(kSetGray, kTypeFloat, ISize{w, h});
        MotionTest::FakeChannel<float> fake(w, h), fakeOut(w, h);
        std::mt19937 rng(unsigned(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                fake.at(x, y) = x < w / 2 ? 0.5f : float(rng() % 1000) / 1000.0f;
        setChannel(p, kChGray, fake.px);
        PixelPlane out(kSetGray, kTypeFloat, ISize{w, h});
        ASSERT_TRUE(gaussianBlurPlaneAnyType(p, out, 2.5f, 6.0f, p.rect(), kSetGray, p.rect(), nullptr, true, true));
        gaussianBlurChannelT(fake, fakeOut, 2.5f, 6.0f, {0, 0, w, h}, {0, 0, w, h}, nullptr, true);
        const auto got = channelPixels<float>(out, kChGray);
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_FLOAT_EQ(got[i], fakeOut.px[i]) << w << "x" << h << " " << i;
    }
}

// Textured channels go banded, side by side when threads allow: the result
// must not depend on the thread count, in place or not, with or without a
// varying alpha, and a channel with a flat tile (strip passes) may sit beside
// them; three textured channels share fewer threads in waves.
TEST(GaussianBlurPlane, ThreadCountAndInPlaceGiveTheSameResult)
{
    const int w = 203, h = 150;
    const int savedThreads = QThreadPool::globalInstance()->maxThreadCount();
    struct Variant {
        bool alpha, flatTile;
    };
    for (const Variant variant : {Variant{false, true}, Variant{true, true}, Variant{false, false}}) {
        const bool alpha = variant.alpha;
        SCOPED_TRACE(::testing::Message() << "alpha " << alpha << ", flat tile " << variant.flatTile);
        const ChannelSet set = kSetRGB | (alpha ? channelBit(kChAlpha) : 0);
        PixelPlane src(set, kTypeU8, ISize{w, h});
        for (ChannelId id : {kChRed, kChGreen, kChBlue})
            setChannel(src, id, noise8(w, h, unsigned(id) + 1));
        if (variant.flatTile)
            fillChannel<std::uint8_t>(src, kChBlue, IRect(64, 64, 128, 128), 77); // one flat tile
        if (alpha)
            setChannel(src, kChAlpha, noise8(w, h, 9));
        std::map<ChannelId, std::vector<std::uint8_t>> single; // results with one thread
        // 2: channels in two waves, the last on both threads; 4: of three channels
        // one on two threads; 7: three per channel beside a flat-tile channel, else two.
        for (int threads : {1, 2, 4, 7}) {
            QThreadPool::globalInstance()->setMaxThreadCount(threads);
            PixelPlane copy(set, kTypeU8, src.size());
            PixelPlane inPlace(src);
            ASSERT_TRUE(
                gaussianBlurPlaneAnyType(src, copy, 6.0f, 3.5f, src.rect(), set, src.rect(), nullptr, true, true));
            ASSERT_TRUE(gaussianBlurPlaneAnyType(inPlace, inPlace, 6.0f, 3.5f, src.rect(), set, src.rect(), nullptr,
                                                 true, true));
            for (ChannelId id = 0; id < kMaxChannelSlots; ++id) {
                if (!(set & channelBit(id)))
                    continue;
                const auto a = channelPixels<std::uint8_t>(copy, id);
                EXPECT_EQ(a, channelPixels<std::uint8_t>(inPlace, id)) << "channel " << id << " threads " << threads;
                if (threads == 1)
                    single[id] = a;
                else
                    EXPECT_EQ(a, single[id]) << "channel " << id;
            }
        }
        // A cancel before the start leaves the destination as it was.
        QThreadPool::globalInstance()->setMaxThreadCount(4);
        PixelPlane untouched(set, kTypeU8, src.size());
        ProgressData progress;
        progress.requestCancel();
        EXPECT_FALSE(
            gaussianBlurPlaneAnyType(src, untouched, 6.0f, 3.5f, src.rect(), set, src.rect(), &progress, true, true));
        EXPECT_TRUE(untouched.channel(kChRed)->isUniform());
    }
    QThreadPool::globalInstance()->setMaxThreadCount(savedThreads);
}
