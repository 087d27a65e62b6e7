// A window beyond 2^31 elements: a 46400 x 46400 channel (shared uniform
// tiles, one varied tile so that no uniform shortcut applies) shrunk to 4 x 4.
// The window is reduced as it is read, with 64-bit counts: the result is the
// interpolation of the exact block means.
#include "ResampleCases.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace ResampleTest;
using namespace Veltrin::Document;

TEST(ResampleHuge, WindowBeyond32Bits)
{
    const int N = 46400, k = N / 4; // blocks of 11600 x 11600
    DataChannel src(ISize{N, N}, kTypeU8);
    const uint8_t hundred = 100, twoHundred = 200;
    src.fill(src.rect(), &hundred);
    src.fill(IRect(0, 0, 5760, 5760), &twoHundred); // a quarter-ish of block (0, 0), whole tiles
    {
        DataChannel::TileReadWrite t(src, src.tileNumber(300, 400), 0);
        t.ptr<uint8_t>()[100] = 255; // one varied tile inside block (1, 2)
    }
    const int64_t area = int64_t(k) * k;
    const double block00 = std::floor((200.0 * 5760 * 5760 + 100.0 * (area - int64_t(5760) * 5760)) / area);
    const double block12 = std::floor((100.0 * area + 155) / area);
    EXPECT_EQ(block00, 124);
    EXPECT_EQ(block12, 100);

    const Matrix3x3 m = Matrix3x3::Scaling(k, k);
    DataChannel dst(ISize{4, 4}, kTypeU8);
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(ResampleChannelBilinear<uint8_t>(src, dst, src.rect(), dst.rect(), m, nullptr, 0));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    RecordProperty("seconds", std::to_string(seconds));
    // Pixel (0, 0) samples blocks 0 and 1 at fraction (5800 - 0.5) / 11600.
    const double f = (k / 2.0 - 0.5) / k;
    const Grid out = fromChannel(dst);
    const double want00 = (1 - f) * (1 - f) * block00 + (1 - (1 - f) * (1 - f)) * 100;
    EXPECT_NEAR(out.at(0, 0), want00, 1.0);
    EXPECT_EQ(out.at(3, 3), 100);
    EXPECT_EQ(out.at(2, 1), 100);
}
