// The luminance guide: one table of colour models, sample types and values.
#include <gtest/gtest.h>

#include "StrokeFixtures.h"
#include "product/strokes/LumaGuide.h"

#include <cmath>
#include <limits>

using namespace StrokeTest;

namespace {

// A plane of one pixel value per channel (in the plane's own type).
template <class T>
PixelPlane planeOf(ChannelSet set, ChannelType type, std::initializer_list<T> samples, int w = 3, int h = 2)
{
    PixelPlane p(set, type, ISize{w, h});
    auto it = samples.begin();
    // Samples are handed out in ascending channel id, so a list must follow that order and hold at
    // least one value for each channel in the set; a shorter list would be read past its end.
    for (ChannelId id = 1; id < 13; ++id) {
        if (!(set & channelBit(id)))
            continue;
        const T v = *it++;
        // T and type are given separately, so the caller must keep them in step, such as
        // std::uint16_t with kTypeU16.
        p.writableChannel(id)->fill(p.rect(), &v);
    }
    return p;
}

// Every pixel of the plane is alike, so the first guide value stands for the whole result.
std::uint8_t guideOf(const PixelPlane& p)
{
    DataChannel g(p.size(), kTypeU8);
    // Rows that expect 0 need a non-zero start: a conversion that wrote nothing would leave 77,
    // which no row expects.
    const std::uint8_t before = 77;
    g.fill(g.rect(), &before);
    // An ASSERT macro can't be used here, because the function returns a value.
    EXPECT_TRUE(convertToYByType(p, g, p.rect(), nullptr));
    return read<std::uint8_t>(g)[0];
}

} // namespace

TEST(LumaGuide, ModelsTypesAndValues)
{
    using u8 = std::uint8_t;
    using u16 = std::uint16_t;
    // PixelPlane carries its sample type at run time, so rows of different types fit in one table.
    struct Row {
        const char* what;
        PixelPlane plane;
        int expected;
    };
    // The weighted rows agree with luma weights 0.299, 0.587 and 0.114: 2.99 + 117.4 + 3.42 =
    // 123.81 gives 124, and 0.363 * 255 = 92.57 gives 93. Full cyan leaves 0.701 * 255, so 179.
    // For 16-bit gray, 65534 / 257 is just under 255 and must not be cut to 254. The float 2.0
    // gives 510, whose low byte is 254.
    const Row rows[] = {
        {"white u8 RGB", planeOf<u8>(kSetRGB, kTypeU8, {255, 255, 255}), 255},
        {"white u16 RGB", planeOf<u16>(kSetRGB, kTypeU16, {65535, 65535, 65535}), 255},
        {"white float RGB", planeOf<float>(kSetRGB, kTypeFloat, {1.0f, 1.0f, 1.0f}), 255},
        {"white double RGB", planeOf<double>(kSetRGB, kTypeDouble, {1.0, 1.0, 1.0}), 255},
        {"u8 RGB weights", planeOf<u8>(kSetRGB, kTypeU8, {10, 200, 30}), 124},
        {"double RGB weights", planeOf<double>(kSetRGB, kTypeDouble, {0.2, 0.4, 0.6}), 93},
        {"u16 gray 128", planeOf<u16>(kSetGray, kTypeU16, {128}), 0},
        {"u16 gray 257", planeOf<u16>(kSetGray, kTypeU16, {257}), 1},
        {"u16 gray 32896", planeOf<u16>(kSetGray, kTypeU16, {32896}), 128},
        {"u16 gray 65534", planeOf<u16>(kSetGray, kTypeU16, {65534}), 255},
        {"u8 gray", planeOf<u8>(kSetGray, kTypeU8, {93}), 93},
        {"u8 CMYK full black", planeOf<u8>(kSetCMYK, kTypeU8, {0, 0, 0, 255}), 0},
        {"u8 CMYK black with inks", planeOf<u8>(kSetCMYK, kTypeU8, {200, 10, 90, 255}), 0},
        {"u8 CMYK no ink", planeOf<u8>(kSetCMYK, kTypeU8, {0, 0, 0, 0}), 255},
        {"float CMYK no ink", planeOf<float>(kSetCMYK, kTypeFloat, {0, 0, 0, 0}), 255},
        {"double CMYK no ink", planeOf<double>(kSetCMYK, kTypeDouble, {0, 0, 0, 0}), 255},
        {"u8 CMYK cyan", planeOf<u8>(kSetCMYK, kTypeU8, {255, 0, 0, 0}), 179},
        {"u8 Lab: L", planeOf<u8>(kSetLab, kTypeU8, {140, 3, 250}), 140},
        // Out-of-range floats: no clamping, the low byte of the rounded value.
        {"float above 1", planeOf<float>(kSetGray, kTypeFloat, {2.0f}), 254},
        {"float NaN", planeOf<float>(kSetGray, kTypeFloat, {std::numeric_limits<float>::quiet_NaN()}), 0},
        {"float huge", planeOf<float>(kSetGray, kTypeFloat, {1e30f}), 255},
    };
    for (const Row& r : rows)
        EXPECT_EQ(int(guideOf(r.plane)), r.expected) << r.what;
}

TEST(LumaGuide, UnknownModelsAndPartialRectangles)
{
    // Indexed planes and sets of no known model leave the guide untouched.
    for (ChannelSet set : {ChannelSet(kSetIndexed), ChannelSet(channelBit(kChRed) | channelBit(kChGreen))}) {
        PixelPlane p(set, kTypeU8, ISize{70, 10});
        DataChannel g(p.size(), kTypeU8);
        EXPECT_TRUE(convertToYByType(p, g, p.rect(), nullptr));
        // Starts at 1 so that the 0 checked below has to come from isUniform.
        std::uint8_t v = 1;
        EXPECT_TRUE(g.isUniform(&v));
        EXPECT_EQ(v, 0);
    }
    // A rectangle off the tile grid converts only the pixels inside it.
    PixelPlane p(kSetGray, kTypeU8, ISize{150, 90});
    *p.writableChannel(kChGray) = u8Channel(150, 90, [](int x, int y) { return std::uint8_t(1 + (x + y) % 200); });
    DataChannel g(p.size(), kTypeU8);
    CountingProgress progress;
    // Right and bottom are exclusive: columns 30 to 99 and rows 20 to 69 are converted.
    convertToY<std::uint8_t>(p, g, IRect(30, 20, 100, 70), &progress);
    EXPECT_EQ(progress.steps.load(), 4); // tiles (0..1) x (0..1)
    const auto out = read<std::uint8_t>(g);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 150; ++x) {
            const bool inside = x >= 30 && x < 100 && y >= 20 && y < 70;
            // Source values run from 1 to 200, so a 0 can only mean an unwritten pixel: (30, 20)
            // becomes 51 while (29, 20) stays 0.
            ASSERT_EQ(int(out[std::size_t(y) * 150 + x]), inside ? 1 + (x + y) % 200 : 0) << x << ", " << y;
        }
    // Types the guide does not know compute nothing.
    PixelPlane user(channelBit(kChGray), 3, ISize{4, 4});
    // An unknown sample type returns false, whereas an unknown colour model above returns true.
    EXPECT_FALSE(convertToYByType(user, g, user.rect(), nullptr));
}
