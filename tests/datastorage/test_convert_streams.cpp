// Long runs converted as concurrent streams (with streaming stores where the
// pair has them) give exactly the samples of one pass: every pair, every SIMD
// level, around the walk's bounds, misaligned and in place.
#include "datastorage/ConvertSamples.h"
#include "datastorage/StreamWalk.h"
#include "datastorage/simd/SimdLevel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

constexpr ChannelType kTypes[] = {-1, -2, -3, -4};
constexpr std::size_t kGuard = 64; // bytes checked untouched on both sides

// Distinct samples per position (so a misplaced piece shows), for floats
// also out of range, halves of the scale and NaN.
std::vector<uint8_t> sourceOf(ChannelType type, std::size_t count, std::size_t offset)
{
    const std::size_t size = std::size_t(elementSizeOf(type));
    std::vector<uint8_t> bytes(offset + count * size + kGuard);
    std::mt19937 rng(unsigned(count * 7 + std::size_t(-type)));
    for (std::size_t i = 0; i < count; ++i) {
        uint8_t* at = bytes.data() + offset + i * size;
        const uint32_t r = rng();
        if (type == -1 || type == -2) {
            std::memcpy(at, &r, size);
        } else {
            double v = double(r % 70000) / 65535.0 - 0.03;
            if (r % 97 == 0)
                v = std::numeric_limits<double>::quiet_NaN();
            if (r % 89 == 0)
                v = (double(r % 255) + 0.5) / 255.0;
            if (type == -3) {
                const float f = float(v);
                std::memcpy(at, &f, size);
            } else {
                std::memcpy(at, &v, size);
            }
        }
    }
    return bytes;
}

// Today's one pass: pieces shorter than the walk's threshold, of a length
// that is no multiple of 16, so the formula tails run inside the run too.
void convertInShortPieces(uint8_t* dst, const uint8_t* src, ChannelType dt, ChannelType st, int count)
{
    constexpr int kPiece = 1003;
    static_assert(kPiece < convertStreamWalk(1, 8).minCount);
    for (int i = 0; i < count; i += kPiece)
        ASSERT_TRUE(ConvertSamples(dst + std::size_t(i) * std::size_t(elementSizeOf(dt)),
                                   src + std::size_t(i) * std::size_t(elementSizeOf(st)), dt, st,
                                   std::min(kPiece, count - i)));
}

// Around the threshold and the walk's blocks: the remainder after the
// streams is empty, one sample, an odd tail, or a whole block short of one.
std::vector<int> runLengths(const StreamWalk& walk)
{
    const int t = walk.minCount;
    const int block = walk.streams * walk.chunk;
    const int m = (t + block - 1) / block * block; // first whole block multiple at or over t
    return {t - 1, t, t + 17, m, m + 1, m + block - 1};
}

} // namespace

TEST(ConvertStreams, LongRunsEqualOnePassForEveryPairLevelAndAlignment)
{
    for (ChannelType st : kTypes) {
        int longest = 0;
        for (ChannelType dt : kTypes)
            for (int count : runLengths(convertStreamWalk(elementSizeOf(dt), elementSizeOf(st))))
                longest = std::max(longest, count);
        const auto src = sourceOf(st, std::size_t(longest), 4);
        for (ChannelType dt : kTypes) {
            if (st == dt)
                continue;
            const std::size_t dSize = std::size_t(elementSizeOf(dt));
            for (int count : runLengths(convertStreamWalk(elementSizeOf(dt), elementSizeOf(st)))) {
                const std::size_t bytes = 3 + kGuard + std::size_t(count) * dSize + kGuard;
                std::vector<uint8_t> got(bytes), want(bytes);
                for (int level = 0; level <= Simd::detectLevel() && level <= 2; ++level) {
                    Simd::ScopedLevelOverride o(level);
                    // Offsets 4 and 16 put an output 32-byte aligned, or
                    // not, with elements aligned (a streaming walk's head).
                    for (std::size_t offset : {std::size_t(0), std::size_t(3), std::size_t(4), std::size_t(16)}) {
                        std::fill(got.begin(), got.end(), uint8_t(0xA5));
                        std::fill(want.begin(), want.end(), uint8_t(0xA5));
                        const uint8_t* in = src.data() + 1 + offset;
                        ASSERT_TRUE(ConvertSamples(got.data() + offset + kGuard, in, dt, st, count));
                        convertInShortPieces(want.data() + offset + kGuard, in, dt, st, count);
                        ASSERT_TRUE(got == want) << "dst " << dt << " src " << st << " count " << count << " offset "
                                                 << offset << " level " << level;
                    }
                }
            }
        }
    }
}

// In place (and overlapping), a walk out of order would overwrite source
// samples it has not read yet: such calls keep the one pass.
TEST(ConvertStreams, NarrowingInPlaceEqualsOutOfPlace)
{
    struct Case {
        ChannelType dt, st;
        std::size_t shift; // destination starts this many bytes after the source
    };
    const Case cases[] = {{-1, -3, 0}, {-2, -3, 0}, {-1, -2, 0}, {-3, -4, 0},
                          {-1, -4, 0}, {-2, -4, 0}, {-1, -3, 1}, {-3, -4, 4}};
    for (int level = 0; level <= Simd::detectLevel() && level <= 2; ++level) {
        Simd::ScopedLevelOverride o(level);
        for (const Case& c : cases) {
            const int count = convertStreamWalk(elementSizeOf(c.dt), elementSizeOf(c.st)).minCount + 21;
            const auto src = sourceOf(c.st, std::size_t(count), 0);
            std::vector<uint8_t> want(std::size_t(count) * std::size_t(elementSizeOf(c.dt)));
            ASSERT_TRUE(ConvertSamples(want.data(), src.data(), c.dt, c.st, count));
            auto buffer = src;
            ASSERT_TRUE(ConvertSamples(buffer.data() + c.shift, buffer.data(), c.dt, c.st, count));
            ASSERT_EQ(0, std::memcmp(buffer.data() + c.shift, want.data(), want.size()))
                << "dst " << c.dt << " src " << c.st << " shift " << c.shift << " level " << level;
        }
    }
}

TEST(ConvertStreams, WalkCoversTheLeadingBlocksOnceInStreamOrder)
{
    const StreamWalk walk{3, 8, 50};
    struct Case {
        std::ptrdiff_t total, covered;
    };
    // 3 sub-ranges of whole chunks of 8: the rest (under 24) is the caller's.
    const Case cases[] = {{49, 0}, {50, 48}, {71, 48}, {72, 72}, {100, 96}, {1000, 984}};
    for (const Case& c : cases) {
        std::vector<int> seen(std::size_t(c.total), 0);
        std::vector<std::ptrdiff_t> starts;
        const std::ptrdiff_t covered = walkStreams(walk, c.total, [&](std::ptrdiff_t i, std::ptrdiff_t n) {
            EXPECT_EQ(n, 8);
            starts.push_back(i);
            for (std::ptrdiff_t k = i; k < i + n; ++k)
                ++seen[std::size_t(k)];
        });
        ASSERT_EQ(covered, c.covered) << c.total;
        for (std::ptrdiff_t k = 0; k < c.total; ++k)
            ASSERT_EQ(seen[std::size_t(k)], k < covered ? 1 : 0) << c.total << " at " << k;
        // Each visit round moves every sub-range one chunk on.
        const std::ptrdiff_t part = covered / 3;
        for (std::size_t v = 0; v < starts.size(); ++v)
            ASSERT_EQ(starts[v], std::ptrdiff_t(v % 3) * part + std::ptrdiff_t(v / 3) * 8) << c.total;
    }
}

TEST(ConvertStreams, OverlapIsAnySharedByte)
{
    alignas(16) uint8_t b[64] = {};
    EXPECT_FALSE(bytesOverlap(b, 16, b + 16, 16)); // adjacent
    EXPECT_FALSE(bytesOverlap(b + 16, 16, b, 16));
    EXPECT_TRUE(bytesOverlap(b, 17, b + 16, 16));
    EXPECT_TRUE(bytesOverlap(b + 16, 16, b, 17));
    EXPECT_TRUE(bytesOverlap(b, 8, b, 64));     // in place
    EXPECT_TRUE(bytesOverlap(b + 8, 4, b, 64)); // inside
}
