/*
 * Checks sample conversion between 8-bit, 16-bit, float and double elements, and plain copies of
 * user elements, at each SIMD level the processor offers. Level 0 runs without SIMD; higher levels
 * hand the leading multiple of sixteen samples to a row converter and leave the rest to scalar
 * formulas. The tests compare both with fixed formulas and with each other, so a result may depend
 * neither on the level nor on where a sample falls in a run. The rectangle tests add byte strides
 * between elements and rows, and check that bytes in between stay untouched.
 */
#include "datastorage/ConvertSamples.h"
#include "datastorage/simd/ConvertRow.h"
#include "datastorage/simd/SimdLevel.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

// Starts the output offset elements into the buffer to vary its alignment, and returns only the
// converted part. D and S must match dt and st in size, because ConvertSamples is told the types
// only by number.
template <class D, class S>
std::vector<D> convert(const std::vector<S>& src, ChannelType dt, ChannelType st, std::size_t offset = 0)
{
    std::vector<D> dst(src.size() + offset);
    EXPECT_TRUE(ConvertSamples(dst.data() + offset, src.data(), dt, st, int(src.size())));
    return std::vector<D>(dst.begin() + std::ptrdiff_t(offset), dst.end());
}

std::vector<uint16_t> all16()
{
    std::vector<uint16_t> v(65536);
    for (int i = 0; i < 65536; ++i)
        v[std::size_t(i)] = uint16_t(i);
    return v;
}
std::vector<uint8_t> all8()
{
    std::vector<uint8_t> v(256);
    for (int i = 0; i < 256; ++i)
        v[std::size_t(i)] = uint8_t(i);
    return v;
}

} // namespace

// Outside the anonymous namespace: the test classes derived from it have
// external linkage.
class ConvertAtLevel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so no override is set for a level the processor lacks,
        // and the test body does not run.
        if (Simd::detectLevel() < GetParam())
            GTEST_SKIP() << "SIMD level " << Simd::detectLevel();
        override_ = std::make_unique<Simd::ScopedLevelOverride>(GetParam());
    }
    // Held by pointer because it is created in SetUp, once the level is known to exist. It dies
    // with the fixture, so the next test does not inherit the lowered level.
    std::unique_ptr<Simd::ScopedLevelOverride> override_;
};

TEST(SimdLevel, DetectedLevelIsStableAndOverrideOnlyLowers)
{
    const int l = Simd::level();
    EXPECT_EQ(l, Simd::detectLevel());
    {
        Simd::ScopedLevelOverride o(0);
        EXPECT_EQ(Simd::level(), 0);
    }
    {
        // A request above the detected level changes nothing, so an override cannot switch on
        // instructions the processor lacks.
        Simd::ScopedLevelOverride o(5);
        EXPECT_EQ(Simd::level(), l);
    }
}

TEST_P(ConvertAtLevel, Exhaustive8And16Bit)
{
    const auto u8 = all8();
    const auto u16 = all16();
    // Misaligned destinations too, so both the aligned and unaligned SIMD paths run.
    for (std::size_t off : {0u, 1u}) {
        const auto to8 = convert<uint8_t>(u16, -1, -2, off);
        // The division fixes where each step falls: 129 gives 256 / 257 = 0, 130 gives 257 / 257 =
        // 1, and 65535 gives 255. A multiple 257 * k always comes back as k.
        for (int x = 0; x < 65536; ++x)
            ASSERT_EQ(to8[std::size_t(x)], (x + 127) / 257) << x;
        const auto to16 = convert<uint16_t>(u8, -2, -1, off);
        const auto f8 = convert<float>(u8, -3, -1, off);
        const auto d8 = convert<double>(u8, -4, -1, off);
        for (int x = 0; x < 256; ++x) {
            ASSERT_EQ(to16[std::size_t(x)], x * 257);
            // Exact equality needs the same arithmetic as the converter, a multiplication by the
            // rounded reciprocal. Dividing by 255 could differ in the last bit.
            ASSERT_EQ(f8[std::size_t(x)], float(x) * (1.0f / 255.0f));
            ASSERT_EQ(d8[std::size_t(x)], double(x) * (1.0 / 255.0));
        }
        const auto f16 = convert<float>(u16, -3, -2, off);
        for (int x = 0; x < 65536; ++x)
            ASSERT_EQ(f16[std::size_t(x)], float(x) * (1.0f / 65535.0f));
        // Round trips give every value back.
        EXPECT_EQ(convert<uint8_t>(to16, -1, -2, off), u8);
        EXPECT_EQ(convert<uint8_t>(f8, -1, -3, off), u8);
        EXPECT_EQ(convert<uint8_t>(d8, -1, -4, off), u8);
        EXPECT_EQ(convert<uint16_t>(f16, -2, -3, off), u16);
        EXPECT_EQ(convert<uint16_t>(convert<double>(u16, -4, -2), -2, -4, off), u16);
    }
    // The reciprocal is rounded, so that full scale still becomes exactly 1 is worth a check of
    // its own.
    EXPECT_EQ(convert<float>(std::vector<uint8_t>{255}, -3, -1)[0], 1.0f);
    EXPECT_EQ(convert<float>(std::vector<uint16_t>{65535}, -3, -2)[0], 1.0f);
}

TEST_P(ConvertAtLevel, FloatToIntegerDocumentedValuesAndSaturation)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 37 samples: 32 through the row converter at level 1, 5 through the formula.
    std::vector<float> in = {0.5f, 0.25f, 0.998f, 1.0f, 0.0f, 1.01f, -0.01f, 7.0f, -3.0f, nan, inf, -inf, 1e30f};
    // Values are scaled, rounded and clamped: 0.5 * 255 = 127.5 gives 128, 0.25 * 255 = 63.75
    // gives 64, and 0.998 * 255 = 254.49 gives 254. NaN and everything below zero give 0;
    // everything above one gives the maximum.
    const std::vector<int> want8 = {128, 64, 254, 255, 0, 255, 0, 255, 0, 0, 255, 0, 255};
    const std::vector<int> want16 = {32768, 16384, 65404, 65535, 0, 65535, 0, 65535, 0, 0, 65535, 0, 65535};
    std::vector<float> run;
    // The 13 inputs repeat, so they fall at different places in the SIMD blocks. Samples 32 to 36
    // are inputs 6 to 10, which puts -0.01, 7, -3, NaN and infinity through the formula as well.
    for (int i = 0; i < 37; ++i)
        run.push_back(in[std::size_t(i) % in.size()]);
    const auto r8 = convert<uint8_t>(run, -1, -3);
    const auto r16 = convert<uint16_t>(run, -2, -3);
    std::vector<double> runD(run.begin(), run.end());
    const auto d8 = convert<uint8_t>(runD, -1, -4);
    const auto d16 = convert<uint16_t>(runD, -2, -4);
    for (std::size_t i = 0; i < run.size(); ++i) {
        EXPECT_EQ(r8[i], want8[i % in.size()]) << i;
        EXPECT_EQ(r16[i], want16[i % in.size()]) << i;
        EXPECT_EQ(d8[i], want8[i % in.size()]) << i;
        EXPECT_EQ(d16[i], want16[i % in.size()]) << i;
    }
}

// Float bit patterns across the whole 32-bit range (every 997th, so every
// exponent, sign, NaN payload and denormal band), in runs of 4096 that the
// row converter takes whole, against the scalar formulas.
TEST_P(ConvertAtLevel, FloatBitPatternsFollowTheFormula)
{
    std::vector<float> f(4096);
    std::vector<uint8_t> d8(4096);
    std::vector<uint16_t> d16(4096);
    // Must be wider than 32 bits, or the counter would wrap before reaching the limit and the loop
    // would never end. The last run may pass the limit; its patterns then wrap to low ones, which
    // are just as valid.
    uint64_t bits = 0;
    while (bits < (uint64_t(1) << 32)) {
        for (float& x : f) {
            const uint32_t b = uint32_t(bits);
            std::memcpy(&x, &b, sizeof x);
            bits += 997;
        }
        ASSERT_TRUE(ConvertSamples(d8.data(), f.data(), -1, -3, 4096));
        ASSERT_TRUE(ConvertSamples(d16.data(), f.data(), -2, -3, 4096));
        for (std::size_t i = 0; i < f.size(); ++i) {
            ASSERT_EQ(d8[i], Simd::Scalar::fToU8(f[i])) << f[i];
            ASSERT_EQ(d16[i], Simd::Scalar::fToU16(f[i])) << f[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ConvertAtLevel, ::testing::Values(0, 1, 2));

TEST(ConvertSamples, SimdEqualsScalarOnOddRuns)
{
    if (Simd::detectLevel() < 1)
        GTEST_SKIP() << "no SIMD on this processor";
    // Floats across and beyond 0..1, including exact halves of the scale.
    std::vector<float> f;
    // Runs from about -0.005 to 1.007, so both ends of the clamp are crossed in small steps.
    for (int i = -300; i < 66000; ++i)
        f.push_back(float(i) / 65535.0f);
    for (int i = 0; i < 600; ++i)
        f.push_back((float(i) + 0.5f) / 255.0f);
    const auto u16 = all16();
    const auto u8 = all8();
    // The counts lie around multiples of sixteen: 15 leaves everything to the formula, 16 leaves
    // nothing, 17 leaves one sample and 37 leaves five.
    for (int count : {1, 15, 16, 17, 37, 255, 1001}) {
        for (std::size_t start : {0u, 3u, 1000u}) {
            // dummyDst only carries the destination type into the lambda; its value is not used.
            auto run = [&](auto& vec, auto dummyDst, ChannelType dt, ChannelType st) {
                using D = decltype(dummyDst);
                using S = typename std::decay_t<decltype(vec)>::value_type;
                // Start and length are limited to the vector. For the 256 8-bit values, start 1000
                // becomes 232 and at most 24 samples are left, so longer counts are cut there.
                std::vector<S> src(vec.begin() + std::ptrdiff_t(start % vec.size()),
                                   vec.begin() +
                                       std::ptrdiff_t(std::min(vec.size(), start % vec.size() + std::size_t(count))));
                std::vector<D> b;
                {
                    // The inner block ends this override before the loop sets its own levels.
                    Simd::ScopedLevelOverride o(0);
                    b = convert<D>(src, dt, st, 1);
                }
                for (int level = 1; level <= Simd::detectLevel(); ++level) {
                    Simd::ScopedLevelOverride o(level);
                    EXPECT_EQ(convert<D>(src, dt, st, 1), b)
                        << dt << " " << st << " count " << count << " level " << level;
                }
            };
            run(f, uint8_t{}, -1, -3);
            run(f, uint16_t{}, -2, -3);
            run(u16, uint8_t{}, -1, -2);
            run(u16, float{}, -3, -2);
            run(u8, uint16_t{}, -2, -1);
            run(u8, float{}, -3, -1);
        }
    }
}

TEST(ConvertSamples, RowConverterReportsLeadingMultipleOf16)
{
    std::vector<uint8_t> s(40, 9);
    std::vector<uint16_t> d(40, 0);
    // The return value tells the caller how many samples are done; it must convert the rest
    // itself. Of 37 samples 32 are written, so d[32] is still zero. Fewer than sixteen, or a
    // negative count, writes nothing.
    EXPECT_EQ((Simd::convertRow<-2, -1>(15, d.data(), s.data())), 0);
    EXPECT_EQ((Simd::convertRow<-2, -1>(37, d.data(), s.data())), 32);
    EXPECT_EQ(d[31], 9 * 257);
    EXPECT_EQ(d[32], 0);
    EXPECT_EQ((Simd::convertRow<-2, -1>(-5, d.data(), s.data())), 0);
}

TEST(ConvertSamples, RectanglesRunsAndStrides)
{
    constexpr int W = 21, H = 5;
    std::vector<uint8_t> src(W * H);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = uint8_t(i * 7);
    // Contiguous rows: one run.
    std::vector<float> dense(W * H);
    // The strides are in bytes, in the order destination element, source element, destination row,
    // source row.
    ASSERT_TRUE(ConvertSamplesRect(dense.data(), src.data(), -3, -1, W, H, 4, 1, W * 4, W));
    // Wider destination rows: same samples, bytes between rows untouched.
    constexpr int pitch = W + 3;
    std::vector<float> wide(pitch * H, -7.0f);
    ASSERT_TRUE(ConvertSamplesRect(wide.data(), src.data(), -3, -1, W, H, 4, 1, pitch * 4, W));
    // Interleaved destination: every second float.
    std::vector<float> inter(2 * W * H, -7.0f);
    // An element stride of 8 with 4-byte floats leaves a gap of one float after each sample, which
    // must keep its -7.
    ASSERT_TRUE(ConvertSamplesRect(inter.data(), src.data(), -3, -1, W, H, 8, 1, 8 * W, W));
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const float want = float(src[std::size_t(y * W + x)]) * (1.0f / 255.0f);
            EXPECT_EQ(dense[std::size_t(y * W + x)], want);
            EXPECT_EQ(wide[std::size_t(y * pitch + x)], want);
            EXPECT_EQ(inter[std::size_t(2 * (y * W + x))], want);
            EXPECT_EQ(inter[std::size_t(2 * (y * W + x) + 1)], -7.0f);
        }
        for (int x = W; x < pitch; ++x)
            EXPECT_EQ(wide[std::size_t(y * pitch + x)], -7.0f);
    }
    // User elements of 3 bytes copy 3 bytes per element at the strides.
    const uint8_t u[6] = {1, 2, 3, 4, 5, 6};
    uint8_t out[8] = {};
    // Each 3-byte element is written at a stride of 4, so bytes 3 and 7 are gaps and stay zero.
    ASSERT_TRUE(ConvertSamplesRect(out, u, 3, 3, 2, 1, 4, 3, 8, 6));
    const std::vector<uint8_t> want = {1, 2, 3, 0, 4, 5, 6, 0};
    EXPECT_EQ(std::vector<uint8_t>(out, out + 8), want);
}

// Same-type copies between interleaved layouts, for every element size: each
// element lands at its strides whole, the bytes between stay as they were.
TEST(ConvertSamples, StridedCopiesOfEachElementSize)
{
    constexpr int W = 7, H = 3;
    for (const ChannelType type :
         {ChannelType(-1), ChannelType(-2), ChannelType(-3), ChannelType(-4), ChannelType(12)}) {
        const int size = elementSizeOf(type);
        // The odd additions make rows start at odd addresses for the wider types. For size 2 the
        // source row is 7 * 6 + 5 = 47 bytes and the destination row 7 * 4 + 3 = 31, so elements
        // cannot be assumed to be aligned.
        const int sES = 3 * size, dES = 2 * size, sRS = W * sES + 5, dRS = W * dES + 3;
        std::vector<uint8_t> src(std::size_t(sRS) * H), dst(std::size_t(dRS) * H, 0xEE);
        for (std::size_t i = 0; i < src.size(); ++i)
            src[i] = uint8_t(i * 13 + 1);
        ASSERT_TRUE(ConvertSamplesRect(dst.data(), src.data(), type, type, W, H, dES, sES, dRS, sRS)) << type;
        for (int y = 0; y < H; ++y)
            for (int b = 0; b < dRS; ++b) {
                // Splits a byte position into element and byte within its stride. k >= size is the
                // gap after an element, and x >= W is the three extra bytes at the end of a row.
                const int x = b / dES, k = b % dES;
                const uint8_t want = x < W && k < size ? src[std::size_t(y * sRS + x * sES + k)] : uint8_t(0xEE);
                ASSERT_EQ(dst[std::size_t(y * dRS + b)], want) << "type " << type << ", row " << y << ", byte " << b;
            }
    }
}

// One 8-bit channel out of four-sample pixels (the planes' interleaved
// store): every width around the sixteen-sample steps and the last step
// over a row's last sixteen pixels, every channel offset, from a buffer
// that ends with the last pixel of the last row.
TEST(ConvertSamples, ChannelOutOfFourSamplePixels)
{
    constexpr int H = 3;
    for (const int W : {1, 15, 16, 17, 18, 31, 32, 33, 47, 48, 49, 64}) {
        // Odd widths get one spare pixel between rows, so both contiguous and padded source rows
        // are covered.
        const int sRS = 4 * W + (W % 2) * 4, dRS = 64;
        for (int offset = 0; offset < 4; ++offset) {
            // The last row has no padding. At offset 3 its last sample is the very last byte of
            // the buffer, so loading a full 64-byte block for the final sixteen pixels from there
            // would run three bytes past the end.
            std::vector<uint8_t> src(std::size_t(sRS) * (H - 1) + std::size_t(4 * W));
            for (std::size_t i = 0; i < src.size(); ++i)
                src[i] = uint8_t(i * 29 + 3);
            std::vector<uint8_t> dst(std::size_t(dRS) * H, 0xEE);
            ASSERT_TRUE(ConvertSamplesRect(dst.data(), src.data() + offset, -1, -1, W, H, 1, 4, dRS, sRS));
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < dRS; ++x) {
                    const uint8_t want = x < W ? src[std::size_t(y * sRS + 4 * x + offset)] : uint8_t(0xEE);
                    ASSERT_EQ(dst[std::size_t(y * dRS + x)], want)
                        << W << " wide, offset " << offset << ", row " << y << ", x " << x;
                }
        }
    }
}

TEST(ConvertSamples, RefusedPairsAndEmptyRuns)
{
    uint8_t d[16] = {42};
    const uint8_t s[16] = {};
    // User elements convert to no other type, not even to a user type of another size, and a
    // refusal must leave the destination alone.
    EXPECT_FALSE(ConvertSamples(d, s, 5, -4, 1));
    EXPECT_FALSE(ConvertSamples(d, s, 4, 3, 1));
    EXPECT_FALSE(ConvertSamplesRect(d, s, -1, 0, 1, 1, 1, 1, 1, 1));
    EXPECT_EQ(d[0], 42);
    // An empty run of a convertible pair counts as success, and nothing may be written for it.
    EXPECT_TRUE(ConvertSamples(d, s, -1, -3, 0));
    EXPECT_TRUE(ConvertSamplesRect(d, s, -1, -3, 0, 4, 1, 4, 1, 4));
    EXPECT_EQ(d[0], 42);
    EXPECT_TRUE(ConvertSamples(d, s, 3, 3, 2));
}
