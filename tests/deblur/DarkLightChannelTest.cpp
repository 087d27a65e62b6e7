// The darken / lighten blend of channels: every sample type, in place, only
// inside the rectangle, honest about cancellation.
#include "datastorage/DataChannel.h"
#include "datastorage/ProgressData.h"
#include "filters/deblur/DarkLightChannel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;

namespace {

template <class T>
DataChannel channelOf(ISize size, ChannelType type, T (*f)(int x, int y))
{
    DataChannel c(size, type);
    std::vector<T> v(std::size_t(size.width) * size.height);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            v[std::size_t(y) * size.width + x] = f(x, y);
    setData(c, IRect(0, 0, size.width, size.height), v.data(), unsigned(size.width * sizeof(T)));
    return c;
}

template <class T>
std::vector<T> pixels(const DataChannel& c)
{
    std::vector<T> v(std::size_t(c.width()) * c.height());
    getData(c, c.rect(), v.data(), unsigned(c.width() * sizeof(T)));
    return v;
}

template <class T>
void checkType(ChannelType type, double scale)
{
    const ISize size{130, 70};
    auto src = channelOf<T>(size, type, [](int x, int y) { return T((x * 7 + y) % 200); });
    auto sharp = channelOf<T>(size, type, [](int x, int y) { return T((x * 13 + y * 3) % 250); });
    if constexpr (std::is_floating_point_v<T>) {
        src = channelOf<T>(size, type, [](int x, int y) { return T((x * 7 + y) % 200) / T(255); });
        sharp = channelOf<T>(size, type, [](int x, int y) { return T((x * 13 + y * 3) % 250) / T(255); });
    }
    const auto before = pixels<T>(sharp);
    const auto o = pixels<T>(src);
    const IRect rect(3, 5, 100, 66);
    const auto a = DarkLightAmounts::fromPercent(80, 21);
    ProgressData progress;
    // In place: the destination is the sharpened channel.
    ASSERT_TRUE(blendDarkLightChannel(rect, src, sharp, sharp, a, &progress));
    const auto after = pixels<T>(sharp);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const std::size_t i = std::size_t(y) * size.width + x;
            if (!rect.contains(x, y)) {
                ASSERT_EQ(after[i], before[i]);
                continue;
            }
            const double ov = double(o[i]) * scale, rv = double(before[i]) * scale;
            const double v = (rv - ov) * (rv < ov ? 0.8 : 0.21) + ov;
            ASSERT_NEAR(double(after[i]) * scale, v, std::is_integral_v<T> ? 0.5 + 1e-4 : 1e-6) << x << "," << y;
        }
    EXPECT_EQ(progress.done.load(), 0); // the tile scope closed
}

} // namespace

TEST(DarkLightChannel, EveryTypeInPlaceWithinRect)
{
    checkType<std::uint8_t>(kTypeU8, 1.0);
    checkType<std::uint16_t>(kTypeU16, 1.0);
    checkType<float>(kTypeFloat, 1.0);
    checkType<double>(kTypeDouble, 1.0);
}

TEST(DarkLightChannel, SeparateDestinationLeavesSharpenedAlone)
{
    const ISize size{64, 64};
    auto src = channelOf<std::uint8_t>(size, kTypeU8, [](int, int) { return std::uint8_t(100); });
    auto sharp = channelOf<std::uint8_t>(size, kTypeU8, [](int x, int) { return std::uint8_t(x < 32 ? 61 : 140); });
    DataChannel dst(size, kTypeU8);
    ASSERT_TRUE(
        blendDarkLightChannel(IRect(0, 0, 64, 64), src, sharp, dst, DarkLightAmounts::fromPercent(50, 0), nullptr));
    const auto d = pixels<std::uint8_t>(dst);
    EXPECT_EQ(d[0], 81);   // 80.5 rounds half up
    EXPECT_EQ(d[40], 100); // lightening dropped
    EXPECT_EQ(pixels<std::uint8_t>(sharp)[0], 61);
}

TEST(DarkLightChannel, CancelAfterFirstTileReportsFalse)
{
    const ISize size{256, 64};
    auto src = channelOf<std::uint8_t>(size, kTypeU8, [](int, int) { return std::uint8_t(200); });
    auto sharp = channelOf<std::uint8_t>(size, kTypeU8, [](int, int) { return std::uint8_t(0); });
    ProgressData progress;
    progress.requestCancel();
    DataChannel dst = sharp;
    EXPECT_FALSE(blendDarkLightChannel(IRect(0, 0, 256, 64), src, sharp, dst, DarkLightAmounts::fromPercent(50, 50),
                                       &progress));
    const auto d = pixels<std::uint8_t>(dst);
    EXPECT_EQ(d[0], 100); // the first tile was blended
    EXPECT_EQ(d[100], 0); // the rest was not
}

TEST(DarkLightChannel, MixedTypesAreConverted)
{
    const ISize size{70, 66};
    auto src = channelOf<std::uint8_t>(size, kTypeU8, [](int x, int) { return std::uint8_t(100 + x % 2); });
    auto sharp = channelOf<float>(size, kTypeFloat, [](int x, int) { return float(61 + x % 2) / 255.0f; });
    DataChannel dst(size, kTypeU16);
    ASSERT_TRUE(
        blendDarkLightChannel(IRect(0, 0, 70, 66), src, sharp, dst, DarkLightAmounts::fromPercent(50, 0), nullptr));
    const auto d = pixels<std::uint16_t>(dst);
    EXPECT_EQ(d[0], 81 * 257); // (61 - 100) / 2 + 100 = 80.5, rounded up
    EXPECT_EQ(d[1], 82 * 257);
    EXPECT_EQ(d[70 * 66 - 1], 82 * 257);
}
