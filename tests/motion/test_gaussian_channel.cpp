/*
 * Checks the blur of a single channel stored in 64-sample tiles. One test compares it with
 * gaussianBlurChannelT run on a plain array, the others cover constant input, sigmas of zero or
 * less, and a cancel requested beforehand. Each test builds its own channels, so they can run in
 * any order.
 */
#include "FakeChannel.h"
#include "datastorage/DataChannel.h"
#include "filters/gaussian/StripBlurPass.h"

#include <gtest/gtest.h>

#include <random>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;

TEST(GaussianChannel, TiledChannelMatchesDenseChannel)
{
    const int w = 300, h = 200;
    MotionTest::FakeChannel<float> fake(w, h), fakeOut(w, h);
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    // Columns 0..63 and 192..299 hold only 0.3 and so fill whole tiles, while tiles between them
    // mix flat and random samples. Constant and textured tiles thus meet within one blur.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            fake.at(x, y) = (x > 100 && x < 180) ? d(rng) : 0.3f;
    DataChannel src(ISize{w, h}, kTypeFloat), dst(ISize{w, h}, kTypeFloat);
    setData(src, IRect(0, 0, w, h), fake.px.data(), unsigned(w * sizeof(float)));
    gaussianBlurChannel(src, dst, 5.0f, 3.0f, IRect(0, 0, w, h), IRect(0, 0, w, h), nullptr, true);
    gaussianBlurChannelT(fake, fakeOut, 5.0f, 3.0f, {0, 0, w, h}, {0, 0, w, h}, nullptr, true);
    std::vector<float> got(std::size_t(w) * h);
    getData(dst, IRect(0, 0, w, h), got.data(), unsigned(w * sizeof(float)));
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_FLOAT_EQ(got[i], fakeOut.px[i]) << i;
}

TEST(GaussianChannel, ConstantChannelKeepsSharedUniformTiles)
{
    DataChannel src(ISize{320, 256}, kTypeFloat), dst(ISize{320, 256}, kTypeFloat);
    const float v = 0.6f;
    src.fill(IRect(0, 0, 320, 256), &v);
    // The channel is exactly 5 by 4 tiles, and the blurred area covers all of them.
    gaussianBlurChannel(src, dst, 20.0f, 20.0f, IRect(0, 0, 320, 256), IRect(0, 0, 320, 256), nullptr, true);
    float u = 0;
    ASSERT_TRUE(dst.isUniform(&u));
    EXPECT_FLOAT_EQ(u, 0.6f);
    for (int n = 0; n < dst.tileCount(); ++n) {
        EXPECT_TRUE(dst.isTileUniform(n));
        EXPECT_EQ(dst.tileAt(n), dst.tileAt(0)); // one shared constant tile
    }
}

TEST(GaussianChannel, ZeroSigmasCopyAndCancelledProgressWritesNothing)
{
    DataChannel src(ISize{70, 70}, kTypeFloat), dst(ISize{70, 70}, kTypeFloat);
    std::vector<float> px(70 * 70);
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = float(i % 97) / 97.0f;
    setData(src, IRect(0, 0, 70, 70), px.data(), 70 * sizeof(float));
    // A sigma of 0 and one of -1 both mean no blur on that axis, so the area is copied exactly.
    gaussianBlurChannel(src, dst, 0.0f, -1.0f, IRect(10, 10, 30, 30), IRect(0, 0, 70, 70), nullptr, true);
    std::vector<float> got(70 * 70);
    getData(dst, IRect(0, 0, 70, 70), got.data(), 70 * sizeof(float));
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 70; ++x) {
            // The area is half open: column 10 is written, column 30 keeps the 0 of a fresh
            // channel.
            const bool in = x >= 10 && x < 30 && y >= 10 && y < 30;
            ASSERT_EQ(got[std::size_t(y) * 70 + x], in ? px[std::size_t(y) * 70 + x] : 0.0f);
        }
    ProgressData progress;
    progress.requestCancel();
    // The source is textured, so any blurred tile stored here would end the uniform state.
    DataChannel untouched(ISize{70, 70}, kTypeFloat);
    gaussianBlurChannel(src, untouched, 3.0f, 3.0f, IRect(0, 0, 70, 70), IRect(0, 0, 70, 70), &progress, true);
    EXPECT_TRUE(untouched.isUniform());
}
