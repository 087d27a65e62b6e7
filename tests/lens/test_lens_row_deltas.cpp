// The direct path's lane sums against plain sums: the row differences at the
// extremes of the sample range and across the 16-bit accumulation limit, and
// the runs of samples at every length around the lane width.
#include "filters/lens/LensRowDeltaSum.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

using namespace Veltrin::Filters;

namespace {

// Each extreme fill gives all the row differences one sign, so a column's sum reaches plus or
// minus rows times the largest sample: 128 rows of 8-bit samples give 32640.
enum class Fill { Random, EnterMaxLeaveZero, EnterZeroLeaveMax };

struct Case {
    int rows, len;
    Fill fill;
};

template <class S>
void checkAgainstPlainSum(const Case& c)
{
    constexpr int kStride = 97; // odd: unaligned loads
    constexpr S kMax = std::numeric_limits<S>::max();
    const int height = 2 * c.rows + 1;
    std::vector<S> samples(std::size_t(height) * kStride + c.len + 8);
    std::mt19937 rng(unsigned(c.rows * 131 + c.len));
    std::uniform_int_distribution<int> any(0, kMax);
    std::vector<std::ptrdiff_t> in(c.rows), out(c.rows);
    for (int r = 0; r < c.rows; ++r) {
        // Entering samples on even lines, leaving ones on odd lines, with
        // varying horizontal offsets as a disk kernel's rows have.
        in[r] = std::ptrdiff_t(2 * r) * kStride + (r % 5);
        out[r] = std::ptrdiff_t(2 * r + 1) * kStride + (r % 3);
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const bool enterLine = (i / kStride) % 2 == 0;
        switch (c.fill) {
        case Fill::Random: samples[i] = S(any(rng)); break;
        case Fill::EnterMaxLeaveZero: samples[i] = enterLine ? kMax : S(0); break;
        case Fill::EnterZeroLeaveMax: samples[i] = enterLine ? S(0) : kMax; break;
        }
    }
    // The value fills the whole span as well as the element behind it, so the call with 0 rows
    // passes only if it writes zeros and does not leave the output untouched.
    const std::int32_t guard = 0x5a5a5a5a;
    std::vector<std::int32_t> delta(std::size_t(c.len) + 1, guard);
    sumLensRowDeltas(samples.data(), in.data(), out.data(), c.rows, c.len, delta.data());
    for (int j = 0; j < c.len; ++j) {
        long long expected = 0;
        for (int r = 0; r < c.rows; ++r)
            expected += (long long)samples[in[r] + j] - (long long)samples[out[r] + j];
        ASSERT_EQ(delta[j], expected) << "rows " << c.rows << " len " << c.len << " column " << j;
    }
    EXPECT_EQ(delta[c.len], guard) << "wrote past the span";
}

// With 8-bit samples 128 rows still fit a signed 16-bit sum (128 * 255 = 32640) while 129 do not
// (32895 against 32767). Lengths such as 15, 33 and 37 leave a tail beside full lanes of 16.
const Case kCases[] = {
    {0, 20, Fill::Random},
    {1, 1, Fill::Random},
    {51, 16, Fill::Random},
    {51, 37, Fill::Random},
    {7, 15, Fill::Random},
    {128, 48, Fill::EnterMaxLeaveZero},
    {128, 48, Fill::EnterZeroLeaveMax},
    {129, 33, Fill::EnterMaxLeaveZero},
    {300, 40, Fill::EnterZeroLeaveMax},
    {300, 40, Fill::Random},
};

TEST(LensRowDeltaSum, EightBitMatchesPlainSum)
{
    for (const Case& c : kCases)
        checkAgainstPlainSum<unsigned char>(c);
}

TEST(LensRowDeltaSum, SixteenBitMatchesPlainSum)
{
    for (const Case& c : kCases)
        checkAgainstPlainSum<unsigned short>(c);
}

template <class S>
void checkRunsAgainstPlainSum()
{
    constexpr S kMax = std::numeric_limits<S>::max();
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> any(0, kMax);
    for (const bool extreme : {false, true}) {
        std::vector<S> samples(300);
        for (S& s : samples)
            s = extreme ? kMax : S(any(rng));
        // Offset 3 moves the start off the vector's own alignment, and the longest read ends at 3
        // + 257 = 260 of 300 samples. With 8-bit maxima, 257 samples sum to exactly 65535, the top
        // of an unsigned 16-bit lane.
        for (const int offset : {0, 3})
            for (const int n : {0, 1, 15, 16, 17, 31, 32, 33, 51, 101, 257}) {
                std::uint64_t expected = 0;
                for (int i = 0; i < n; ++i)
                    expected += samples[std::size_t(offset + i)];
                ASSERT_EQ(sumLensRun(samples.data() + offset, n), expected) << "offset " << offset << " n " << n;
            }
    }
}

TEST(LensRowDeltaSum, RunsMatchPlainSum)
{
    checkRunsAgainstPlainSum<unsigned char>();
    checkRunsAgainstPlainSum<unsigned short>();
}

} // namespace
