// Sample conversions between the host's encodings and the engine's types.
#include <gtest/gtest.h>

#include "glue/HostImageAdapter.h"

#include <cmath>
#include <limits>

using namespace Veltrin::Glue;
using namespace Veltrin::DataStorage;

namespace {

// Checks single values and one short row passed through the conversions between host samples and
// engine channels. The two helpers convert one sample each way, and the tests call them with
// limits, midpoints and malformed input. The sample and channel tags must agree with the template
// types by hand, because the conversion gets only pointers, tags and a count. The round trip test
// depends on both directions together, so a change of rounding in one can break it.
template <class Out, class In>
Out fromHost(In s, HostSample ht, ChannelType et)
{
    Out v{};
    convertFromHost(&s, ht, &v, et, 1);
    return v;
}
// The opposite direction of fromHost, with the engine's channel type first and the host's sample
// type second, as convertToHost takes them.
template <class Out, class In>
Out toHost(In v, ChannelType et, HostSample ht)
{
    Out s{};
    convertToHost(&v, et, &s, ht, 1);
    return s;
}

// Host 16-bit white is 32768 and engine white is 65535. The midpoint 16384 scales to 32767.5 and
// must give 32767, while an 8-bit 1 is worth about 128.502 and must give 128, so not every case
// rounds up at the half.
TEST(SampleConversion, Host16BitScale)
{
    EXPECT_EQ((fromHost<std::uint16_t, std::uint16_t>(32768, HostSample::U16, kTypeU16)), 65535);
    EXPECT_EQ((fromHost<float, std::uint16_t>(32768, HostSample::U16, kTypeFloat)), 1.0f);
    EXPECT_EQ((fromHost<std::uint16_t, std::uint16_t>(16384, HostSample::U16, kTypeU16)), 32767);
    EXPECT_EQ((fromHost<std::uint16_t, std::uint16_t>(40000, HostSample::U16, kTypeU16)), 65535); // malformed
    EXPECT_EQ((toHost<std::uint16_t, std::uint16_t>(65535, kTypeU16, HostSample::U16)), 32768);
    EXPECT_EQ((toHost<std::uint16_t, std::uint16_t>(32767, kTypeU16, HostSample::U16)), 16384); // nearest of 16383.75
    EXPECT_EQ((toHost<std::uint16_t, std::uint8_t>(255, kTypeU8, HostSample::U16)), 32768);
    EXPECT_EQ((toHost<std::uint16_t, std::uint8_t>(1, kTypeU8, HostSample::U16)), 128);
}

// Rounding down on the way in loses less than one engine step, which is about half a host step, so
// rounding to nearest on the way out restores the value: 16384 gives 32767, then 16383.75, then
// 16384. Truncating there would give 16383.
TEST(SampleConversion, Host16BitRoundTripIsExact)
{
    for (std::uint32_t s = 0; s <= 32768; ++s) {
        const auto v = fromHost<std::uint16_t, std::uint16_t>(std::uint16_t(s), HostSample::U16, kTypeU16);
        ASSERT_EQ((toHost<std::uint16_t, std::uint16_t>(v, kTypeU16, HostSample::U16)), s) << s;
    }
}

// A NaN fails every ordered comparison and has no defined integer conversion, so it needs its own
// rule besides the clamp. For floats the limit is 65504, the largest finite half float, and not
// 1.0.
TEST(SampleConversion, FloatsSaturateAndNaNIsZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ((toHost<std::uint16_t, float>(1.5f, kTypeFloat, HostSample::U16)), 32768);
    EXPECT_EQ((toHost<std::uint16_t, float>(-0.25f, kTypeFloat, HostSample::U16)), 0);
    EXPECT_EQ((toHost<std::uint16_t, float>(nan, kTypeFloat, HostSample::U16)), 0);
    EXPECT_EQ((toHost<std::uint8_t, float>(2.0f, kTypeFloat, HostSample::U8)), 255);
    EXPECT_EQ((toHost<std::uint8_t, float>(-1.0f, kTypeFloat, HostSample::U8)), 0);
    EXPECT_EQ((fromHost<std::uint16_t, float>(1e30f, HostSample::Float, kTypeU16)), 65535);
    EXPECT_EQ((fromHost<std::uint8_t, float>(nan, HostSample::Float, kTypeU8)), 0);
    EXPECT_EQ((fromHost<std::uint8_t, float>(0.5f, HostSample::Float, kTypeU8)), 128);
    // Floats stay floats, a NaN as 0 and the rest within the half float's range.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ((fromHost<float, float>(1.5f, HostSample::Float, kTypeFloat)), 1.5f);
    EXPECT_EQ((fromHost<float, float>(nan, HostSample::Float, kTypeFloat)), 0.0f);
    EXPECT_EQ((fromHost<float, float>(inf, HostSample::Float, kTypeFloat)), 65504.0f);
    EXPECT_EQ((fromHost<float, float>(-3e38f, HostSample::Float, kTypeFloat)), -65504.0f);
    // One rule for every sample of a row, whatever its position.
    float row[40];
    std::uint8_t out[40];
    for (int i = 0; i < 40; ++i)
        row[i] = i % 2 ? 1.7f : -3.0f;
    convertFromHost(row, HostSample::Float, out, kTypeU8, 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(out[i], i % 2 ? 255 : 0) << i;
}

// Each inversion uses the maximum of its own encoding. For host U16 that is 32768, so 0 becomes
// 32768; inverting over 65535 would leave the host's range.
TEST(SampleConversion, CmykInversion)
{
    std::uint8_t v = fromHost<std::uint8_t, std::uint8_t>(255, HostSample::U8, kTypeU8);
    invertSamples(&v, kTypeU8, 1);
    EXPECT_EQ(v, 0);
    std::uint16_t s = toHost<std::uint16_t, std::uint16_t>(0, kTypeU16, HostSample::U16);
    invertHostSamples(&s, HostSample::U16, 1);
    EXPECT_EQ(s, 32768);
}

} // namespace
