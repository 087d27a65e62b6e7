// Lane operations of the vector kernels against the scalar reference over
// every input: both float conversions over all 2^32 bit patterns, narrowing,
// both rounded products and the 8-bit three-way product over every triple.

#include "LaneProbe.h"

#include "datastorage/simd/SampleMath.h"
#include "datastorage/simd/SimdLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace SimdTest;
using Veltrin::Simd::KernelRounding;

namespace {

// Runs check(block) for blocks 0 .. count - 1 on all cores; stops at the
// first block that reports a fault and returns its description.
template <class Check>
std::string forAllBlocks(uint32_t count, Check check)
{
    // Shared by the workers: each fetch hands out one block number, so a block is checked once and
    // a slow one does not hold up the others.
    std::atomic<uint32_t> next{0};
    std::atomic<bool> failed{false};
    std::string fault;
    std::mutex m;
    std::vector<std::thread> team;
    // hardware_concurrency() may return 0 when the count is unknown; the lower bound keeps one
    // worker, without which no block would be checked.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned t = 0; t < n; ++t)
        team.emplace_back([&] {
            // failed is tested first, so a worker claims no further block once it sees a fault.
            // Each worker overshoots count at most once, far from wrapping the counter.
            for (uint32_t b; !failed && (b = next++) < count;) {
                // Runs on several threads at once, so check must keep its buffers to itself and
                // report through its return value.
                std::string f = check(b);
                if (!f.empty()) {
                    // Several workers may fail together. The lock keeps their writes to fault
                    // apart, and the last one stays, which need not be the lowest block.
                    std::lock_guard lock(m);
                    failed = true;
                    fault = f;
                }
            }
        });
    // The workers hold references to the locals above, so they must end before the return; joining
    // also makes the unlocked read of fault valid.
    for (auto& t : team)
        t.join();
    return fault;
}

class LanesExhaustive : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (Veltrin::Simd::level() < 1)
            GTEST_SKIP() << "no SSSE3";
    }
};

// Splits the 32-bit pattern into a high half, the block number, and a low half, the index within
// the block: 65536 x 65536 patterns, infinities and NaNs included. Each block needs only 65536
// samples of memory.
template <class Out, uint32_t Max, class Convert>
std::string everyFloat(Convert convert)
{
    return forAllBlocks(65536, [&](uint32_t hi) -> std::string {
        std::vector<float> in(65536);
        std::vector<Out> out(65536);
        for (uint32_t lo = 0; lo < 65536; ++lo)
            in[lo] = std::bit_cast<float>(hi << 16 | lo);
        convert(in.data(), out.data(), 65536);
        // The fault text gives the pattern in decimal: 1065353216 is 0x3F800000, the float 1.0.
        for (uint32_t lo = 0; lo < 65536; ++lo)
            if (out[lo] != KernelRounding::toInt<Max>(in[lo]))
                return "pattern " + std::to_string(hi << 16 | lo) + " gives " + std::to_string(out[lo]);
        return {};
    });
}

} // namespace

TEST_F(LanesExhaustive, FloatToU8OverEveryPattern)
{
    const std::string fault = everyFloat<uint8_t, 255>(LaneProbe::floatToU8);
    EXPECT_EQ(fault, "");
}

TEST_F(LanesExhaustive, FloatToU16OverEveryPattern)
{
    const std::string fault = everyFloat<uint16_t, 65535>(LaneProbe::floatToU16);
    EXPECT_EQ(fault, "");
}

TEST_F(LanesExhaustive, NarrowingAndMulU8OverEveryInput)
{
    std::vector<uint16_t> x(65536);
    std::vector<uint8_t> a(65536), b(65536), out(65536);
    // One index serves both checks: as a whole it is a 16-bit sample, and its two bytes are a pair
    // of factors. 0x0203 gives x = 515, a = 2 and b = 3.
    for (uint32_t i = 0; i < 65536; ++i) {
        x[i] = uint16_t(i);
        a[i] = uint8_t(i >> 8);
        b[i] = uint8_t(i);
    }
    LaneProbe::narrowU16ToU8(x.data(), out.data(), 65536);
    // Division by 257 rounded to nearest: 129 gives 256 / 257 = 0 and 130 gives 257 / 257 = 1. The
    // sum is formed in 32 bits and cannot wrap at 65535.
    for (uint32_t i = 0; i < 65536; ++i)
        ASSERT_EQ(out[i], (i + 127) / 257) << i;
    LaneProbe::mulU8(a.data(), b.data(), out.data(), 65536);
    for (uint32_t i = 0; i < 65536; ++i)
        ASSERT_EQ(out[i], Veltrin::Simd::product<-1>(a[i], b[i])) << int(a[i]) << " x " << int(b[i]);
}

TEST_F(LanesExhaustive, MulU16OverEveryPair)
{
    // The block number is the first factor, held constant over the run while the second takes all
    // 65536 values. Both orders of each pair are thus covered.
    const std::string fault = forAllBlocks(65536, [](uint32_t a) -> std::string {
        std::vector<uint16_t> va(65536, uint16_t(a)), vb(65536), out(65536);
        for (uint32_t b = 0; b < 65536; ++b)
            vb[b] = uint16_t(b);
        LaneProbe::mulU16(va.data(), vb.data(), out.data(), 65536);
        for (uint32_t b = 0; b < 65536; ++b)
            if (out[b] != Veltrin::Simd::product<-2>(uint16_t(a), uint16_t(b)))
                return std::to_string(a) + " x " + std::to_string(b) + " gives " + std::to_string(out[b]);
        return {};
    });
    EXPECT_EQ(fault, "");
}

TEST_F(LanesExhaustive, ThreeWayProductU8OverEveryTriple)
{
    // Every a b c from 0 to 255^3 and so every dividend of the division by 65025.
    const std::string fault = forAllBlocks(256, [](uint32_t a) -> std::string {
        // The block fixes a, and the two bytes of the index give b and c: index 0x1234 means b =
        // 18 and c = 52. 256 blocks of 65536 make up all triples.
        std::vector<uint8_t> va(65536, uint8_t(a)), vb(65536), vc(65536), out(65536);
        for (uint32_t i = 0; i < 65536; ++i) {
            vb[i] = uint8_t(i >> 8);
            vc[i] = uint8_t(i);
        }
        LaneProbe::product3U8(va.data(), vb.data(), vc.data(), out.data(), 65536);
        for (uint32_t i = 0; i < 65536; ++i)
            if (out[i] != Veltrin::Simd::product3<-1>(uint8_t(a), vb[i], vc[i]))
                return std::to_string(a) + " x " + std::to_string(vb[i]) + " x " + std::to_string(vc[i]) + " gives " +
                       std::to_string(out[i]);
        return {};
    });
    EXPECT_EQ(fault, "");
}
