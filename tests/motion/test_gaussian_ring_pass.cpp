// The last box pass of a line group stored straight as 8-bit samples gives
// what the float pass gives once its rows are rounded as result rows are:
// any column count, rows starting and ending off the eight-row blocks, and
// results below 0, above 255 and NaN.

#include "filters/gaussian/GaussianRingPass.h"
#include "filters/gaussian/StripBlurPassImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace Veltrin::Filters;

TEST(GaussianRingPass, ByteResultsMatchRoundedFloats)
{
    const int n = 45;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> value(-60.0f, 320.0f);
    const FastBlurAxis axis(3, 2.5f);
    for (int columns : {1, 3, 4, 5, 8, 9, 13, 16, 17, 31, 64}) {
        const int stride = (columns + 7) & ~7;
        std::vector<float> line(std::size_t(n) * stride);
        for (float& v : line)
            v = value(rng);
        line[std::size_t(7) * stride + columns / 2] = NAN; // that column's sums turn NaN from here on
        const RingRows ring{line.data(), n, n, stride};
        for (auto [i0, i1] : {std::pair{0, 1}, {0, 7}, {0, 8}, {0, 13}, {0, n}, {5, 12}, {9, 41}}) {
            SCOPED_TRACE(::testing::Message() << columns << " columns, rows " << i0 << ".." << i1);
            const int S = n + 2; // odd: the columns start at every alignment
            std::vector<float> accF(64, 0.0f);
            ringSeed(ring, accF.data(), axis, columns);
            // The running sums as they stand at row i0.
            if (i0 > 0) {
                std::vector<float> skip(std::size_t(64) * S);
                ringBoxPassTransposed(ring, skip.data(), S, 16, accF.data(), axis, 0, i0, columns);
            }
            std::vector<float> accB = accF;
            std::vector<float> floats(std::size_t(64) * S, 0.0f);
            std::vector<std::uint8_t> bytes(std::size_t(64) * S, 7), want(bytes.size(), 7);
            ringBoxPassTransposed(ring, floats.data(), S, 16, accF.data(), axis, i0, i1, columns);
            ringBoxPassTransposed(ring, bytes.data(), S, 16, accB.data(), axis, i0, i1, columns);
            for (int c = 0; c < columns; ++c)
                StripDetail::storeRow<std::uint8_t>(floats.data() + std::size_t(c) * S,
                                                    want.data() + std::size_t(c) * S, i1 - i0, true);
            for (int c = 0; c < columns; ++c)
                for (int i = 0; i < i1 - i0; ++i)
                    ASSERT_EQ(int(bytes[std::size_t(c) * S + i]), int(want[std::size_t(c) * S + i]))
                        << "column " << c << " row " << i0 + i;
        }
    }
}
