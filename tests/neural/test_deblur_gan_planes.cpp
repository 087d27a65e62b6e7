// The neural deblur over pixel planes with stand-in networks: padding, the
// pyramid walk, the format and Alpha of the result, and what a failure
// leaves behind.

#include "cmm/ProfileManager.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "filters/common/ReportingProgress.h"
#include "filters/common/WorkingPlanes.h"
#include "filters/neural/DeblurGAN.h"
#include "filters/neural/DeblurGANSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;

namespace {

constexpr ChannelSet rgba = channelBit(2) | channelBit(3) | channelBit(4) | channelBit(kChAlpha);

PixelPlane randomPlane(ChannelSet set, ChannelType type, ISize size, unsigned seed)
{
    PixelPlane plane(set, type, size);
    const PixelFormat format(set, type);
    std::vector<uint8_t> bytes(static_cast<size_t>(size.width) * size.height * format.pixelSize());
    std::mt19937 rng(seed);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(rng());
    tSetData(plane, plane.rect(), bytes.data(), 0, format);
    return plane;
}

std::vector<uint8_t> bytesOf(const PixelPlane& plane, const PixelFormat& format)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(plane.width()) * plane.height() * format.pixelSize());
    tGetData(plane, plane.rect(), bytes.data(), 0, format);
    return bytes;
}

const DeblurTileNetwork identity = [](const DeblurTile& t, float* out) -> std::optional<std::string> {
    std::copy(t.fine, t.fine + static_cast<size_t>(t.width) * t.height * 3, out);
    return std::nullopt;
};

} // namespace

TEST(DeblurGANPlanes, IdentityNetworkGivesBackTheSourceInItsFormat)
{
    const PixelPlane source = randomPlane(rgba, kTypeU8, {1000, 700}, 3);
    PixelPlane result;
    ProgressData progress;
    int tiles = 0, total = 0;
    const DeblurTileNetwork counting = [&](const DeblurTile& t, float* out) {
        ++tiles;
        total = progress.total;
        return identity(t, out);
    };
    ASSERT_TRUE(DeblurGAN_run(source.rect(), source, result, 5, &progress, 6.0f / 9.0f, counting));
    EXPECT_EQ(tiles, 9);
    EXPECT_EQ(total, 9);
    EXPECT_EQ(result.size(), source.size());
    EXPECT_EQ(result.pixelFormat(), source.pixelFormat());
    const PixelFormat format(rgba, kTypeU8);
    EXPECT_EQ(bytesOf(result, format), bytesOf(source, format));
}

// The padded margin repeats the edge: each row's last pixel to the right,
// then the last row (its margin included) downwards, as the finest tile shows.
TEST(DeblurGANPlanes, PaddingRepeatsTheEdgePixels)
{
    for (const ISize size : {ISize{100, 70}, ISize{104, 70}, ISize{100, 72}}) {
        const PixelPlane source = randomPlane(rgba, kTypeU8, size, 5);
        PixelPlane result;
        ProgressData progress;
        int checked = 0, wrong = 0;
        const DeblurTileNetwork check = [&](const DeblurTile& t, float* out) -> std::optional<std::string> {
            EXPECT_EQ(t.width, 104);
            EXPECT_EQ(t.height, 72);
            const auto at = [&](int x, int y) { return t.fine + (static_cast<size_t>(y) * t.width + x) * 3; };
            for (int y = 0; y < t.height; ++y)
                for (int x = 0; x < t.width; ++x) {
                    if (x < size.width && y < size.height)
                        continue;
                    const float* want = at(std::min(x, size.width - 1), std::min(y, size.height - 1));
                    wrong += !std::equal(want, want + 3, at(x, y));
                    ++checked;
                }
            return identity(t, out);
        };
        ASSERT_TRUE(DeblurGAN_run(source.rect(), source, result, 2, &progress, 6.0f / 9.0f, check));
        EXPECT_EQ(checked, 104 * 72 - size.width * size.height) << size.width << " x " << size.height;
        EXPECT_EQ(wrong, 0) << size.width << " x " << size.height;
    }
}

// The finest level goes into the source's format band by band as it is
// restored: the same bytes as restoring it whole in float RGB and converting
// that plane at once (an 8-bit RGBA image, and a CMYK one that converts
// through profiles).
TEST(DeblurGANPlanes, BandsOfTheFinestLevelConvertAsTheWholeLevel)
{
    const DeblurTileNetwork brighten = [](const DeblurTile& t, float* out) -> std::optional<std::string> {
        for (size_t i = 0; i < static_cast<size_t>(t.width) * t.height * 3; ++i)
            out[i] = t.fine[i] * 0.8f + 0.15f;
        return std::nullopt;
    };
    const ChannelSet cmyk = channelBit(5) | channelBit(6) | channelBit(7) | channelBit(8);
    ASSERT_TRUE(cManagerCMM_Profile::instance()); // starts the colour engine
    for (const ChannelSet set : {rgba, cmyk}) {
        const PixelPlane source = randomPlane(set, kTypeU8, {700, 530}, 9);
        PixelPlane streamed;
        ProgressData p1;
        ASSERT_TRUE(DeblurGAN_run(source.rect(), source, streamed, 4, &p1, 6.0f / 9.0f, brighten));

        // The same network input from a float RGB source, whose result is
        // the whole finest level in float RGB.
        PixelPlane floatSource(rgbFloatFormat(), source.size(), rgbWorkingProfile(source));
        floatSource.convertFrom(source, source.rect(), IPoint{0, 0});
        PixelPlane whole;
        ProgressData p2;
        ASSERT_TRUE(DeblurGAN_run(source.rect(), floatSource, whole, 4, &p2, 6.0f / 9.0f, brighten));
        PixelPlane expected(source.pixelFormat(), source.size(), source.profile());
        expected.convertFrom(whole, whole.rect(), IPoint{0, 0});
        if (const DataChannel* alpha = source.channel(kChAlpha))
            DataChannel::copyRect(*expected.writableChannel(kChAlpha), *alpha, source.rect(), {0, 0});

        const PixelFormat format(set, kTypeU8);
        EXPECT_EQ(bytesOf(streamed, format), bytesOf(expected, format)) << set;
    }
}

// The source reaches the network's float base in bands of rows converted on
// several threads: the same floats as one conversion of the whole image, on
// both sides of every band edge (RGB, and CMYK through profiles).
TEST(DeblurGANPlanes, BandedConversionToTheBaseMatchesTheWholeConversion)
{
    const ChannelSet cmyk = channelBit(5) | channelBit(6) | channelBit(7) | channelBit(8);
    ASSERT_TRUE(cManagerCMM_Profile::instance());
    const ISize size{300, 470};
    for (const ChannelSet set : {rgba, cmyk}) {
        const PixelPlane source = randomPlane(set, kTypeU8, size, 11);
        PixelPlane whole(rgbFloatFormat(), size, rgbWorkingProfile(source));
        whole.convertFrom(source, source.rect(), IPoint{0, 0});
        std::vector<float> expected(static_cast<size_t>(size.width) * size.height * 3);
        tGetData(whole, whole.rect(), expected.data(), 0, rgbFloatFormat());

        std::vector<float> seen;
        const DeblurTileNetwork record = [&](const DeblurTile& t, float* out) -> std::optional<std::string> {
            for (int y = 0; y < size.height; ++y) {
                const float* row = t.fine + static_cast<size_t>(y) * t.width * 3;
                seen.insert(seen.end(), row, row + size.width * 3);
            }
            return identity(t, out);
        };
        PixelPlane result;
        ProgressData progress;
        ASSERT_TRUE(DeblurGAN_run(source.rect(), source, result, 2, &progress, 6.0f / 9.0f, record));
        ASSERT_EQ(seen.size(), expected.size());
        EXPECT_TRUE(std::equal(seen.begin(), seen.end(), expected.begin(), [](float a, float b) {
            return std::memcmp(&a, &b, sizeof a) == 0;
        })) << set;
    }
}

TEST(DeblurGANPlanes, RestoredColourKeepsTheSourceAlpha)
{
    // A network that darkens: colour changes, Alpha must not.
    const DeblurTileNetwork half = [](const DeblurTile& t, float* out) -> std::optional<std::string> {
        for (size_t i = 0; i < static_cast<size_t>(t.width) * t.height * 3; ++i)
            out[i] = t.fine[i] * 0.5f;
        return std::nullopt;
    };
    const PixelPlane source = randomPlane(rgba, kTypeU16, {70, 45}, 4);
    PixelPlane result;
    ProgressData progress;
    ASSERT_TRUE(DeblurGAN_run(source.rect(), source, result, 2, &progress, 0.5f, half));
    const PixelFormat alpha(channelBit(kChAlpha), kTypeU16), red(channelBit(2), kTypeU16);
    EXPECT_EQ(bytesOf(result, alpha), bytesOf(source, alpha));
    const auto in = bytesOf(source, red), out = bytesOf(result, red);
    const uint16_t a = static_cast<uint16_t>(in[200] | in[201] << 8),
                   b = static_cast<uint16_t>(out[200] | out[201] << 8);
    EXPECT_NEAR(b, a / 2.0, 1.0);
}

TEST(DeblurGANPlanes, FailuresLeaveTheDestinationUntouched)
{
    const PixelPlane source = randomPlane(rgba, kTypeU8, {64, 64}, 5);
    const PixelPlane before = randomPlane(rgba, kTypeU8, {8, 8}, 6);
    const PixelFormat format(rgba, kTypeU8);
    {
        PixelPlane destination = before;
        ProgressData progress;
        const DeblurTileNetwork failing = [](const DeblurTile&, float*) -> std::optional<std::string> {
            return std::string("AI module disabled");
        };
        EXPECT_FALSE(DeblurGAN_run(source.rect(), source, destination, 3, &progress, 0.5f, failing));
        EXPECT_TRUE(progress.isCancelled()); // the whole job ends as cancelled
        EXPECT_EQ(bytesOf(destination, format), bytesOf(before, format));
        // A progress object whose owner tells of failures takes the text;
        // the run fails without being cancelled.
        ReportingProgress reporting;
        EXPECT_FALSE(DeblurGAN_run(source.rect(), source, destination, 3, &reporting, 0.5f, failing));
        EXPECT_FALSE(reporting.isCancelled());
        EXPECT_EQ(reporting.failureText(), "AI module disabled");
        EXPECT_EQ(bytesOf(destination, format), bytesOf(before, format));
    }
    {
        PixelPlane destination = before;
        ReportingProgress progress;
        progress.requestCancel();
        EXPECT_FALSE(DeblurGAN_run(source.rect(), source, destination, 3, &progress, 0.5f, identity));
        EXPECT_EQ(destination.size(), before.size());
        EXPECT_TRUE(progress.failureText().isEmpty()); // a cancel is no failure
    }
    for (int levels : {1, 0, -3, 40}) {
        PixelPlane destination = before;
        ProgressData progress;
        EXPECT_FALSE(DeblurGAN_run(source.rect(), source, destination, levels, &progress, 0.5f, identity)) << levels;
        EXPECT_EQ(destination.size(), before.size());
        EXPECT_FALSE(progress.isCancelled());
    }
    PixelPlane destination;
    EXPECT_THROW(DeblurGAN_run(source.rect(), source, destination, 3, nullptr, 0.5f, identity),
                 std::invalid_argument);
}

// The finest level read from the source, interleaved and as planes: each
// rectangle equals the same part of the whole source converted at once, the margin repeating the last
// column and row, wherever the rectangle lies.
TEST(DeblurGANPlanes, PaddedSourceReadsEqualWholeConversion)
{
    const ISize size{70, 45}, padded{128, 64};
    const PixelPlane source = randomPlane(kSetRGB, kTypeU8, size, 7);
    PixelPlane whole(rgbFloatFormat(), size, rgbWorkingProfile(source));
    whole.convertFrom(source, source.rect(), IPoint{0, 0});
    std::vector<float> all(static_cast<size_t>(size.width) * size.height * 3);
    tGetData(whole, whole.rect(), all.data(), 0, rgbFloatFormat());

    const PaddedFloatSource reader(source, padded);
    EXPECT_EQ(reader.size(), padded);
    const IRect rects[] = {
        {3, 5, 40, 30},    // inside
        {60, 2, 100, 20},  // across the right edge
        {10, 40, 50, 64},  // across the bottom edge
        {65, 40, 128, 64}, // across the corner
        {80, 10, 128, 30}, // in the right margin only
        {5, 50, 60, 64},   // in the bottom margin only
        {90, 50, 128, 64}, // in the corner's margin only
        {0, 0, 128, 64},   // everything
    };
    for (const IRect& r : rects) {
        SCOPED_TRACE(testing::Message() << r.left << "," << r.top << " - " << r.right << "," << r.bottom);
        const size_t n = static_cast<size_t>(r.width()) * r.height();
        std::vector<float> got(n * 3, -1.0f), planes(n * 3, -1.0f);
        reader.read(r, got.data());
        float* const channels[3] = {planes.data(), planes.data() + n, planes.data() + 2 * n};
        reader.readChannels(r, channels);
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(std::memcmp(&channels[c][i], &got[i * 3 + c], sizeof(float)), 0) << "channel " << c;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const float* want = &all[(static_cast<size_t>(std::min(y, size.height - 1)) * size.width +
                                          std::min(x, size.width - 1)) *
                                         3];
                const float* at = &got[(static_cast<size_t>(y - r.top) * r.width() + (x - r.left)) * 3];
                ASSERT_EQ(std::memcmp(at, want, 3 * sizeof(float)), 0) << "at " << x << "," << y;
            }
    }
}
