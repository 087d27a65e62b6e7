/*
 * Checks the halving and the nearest-element resampling of tiled channels, element by element,
 * against plain formulas written out here. Test data is built as flat row-major vectors, loaded
 * into channels, run through the function under test and dumped back to vectors, so the
 * comparisons need no knowledge of tiles. The halving checks repeat each case at the SIMD levels
 * up to the detected one, and some resampling checks also cap the gather path. Both settings are
 * scoped objects that must stay alive across the call they are meant to affect. Random data comes
 * from generators with fixed seeds, so a failure repeats on the next run.
 */
#include "datastorage/LevelReduction.h"
#include "datastorage/ResampleGather.h"
#include "datastorage/ProgressData.h"
#include "datastorage/simd/SimdLevel.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

// T has to be the element type of the channel: it sets both the buffer size and the row stride in
// bytes, and nothing here compares it with the channel's own type.
template <class T>
std::vector<T> dump(const DataChannel& c)
{
    std::vector<T> b(std::size_t(c.width()) * c.height());
    getData(c, c.rect(), b.data(), unsigned(c.width() * sizeof(T)));
    return b;
}
// The vector must hold width * height elements in row order; its size is not checked.
template <class T>
void load(DataChannel& c, const std::vector<T>& b)
{
    setData(c, c.rect(), b.data(), unsigned(c.width() * sizeof(T)));
}

// Straightforward reference of the 2 x 2 box halving.
template <class T>
T refBox(const std::vector<T>& s, int w, const IRect& sr, int dx, int dy)
{
    // Source coordinates are twice the destination's, so sr must start at even offsets. The
    // partner tests use the edge of sr, not of the channel: with sr.right = 131, dx = 65 gives x =
    // 130, which has no right neighbour and is averaged with the sample below it or taken alone. w
    // is the row length of the whole source.
    const int x = 2 * dx, y = 2 * dy;
    const bool hasR = x + 1 < sr.right, hasB = y + 1 < sr.bottom;
    auto v = [&](int xx, int yy) { return s[std::size_t(yy) * w + xx]; };
    if constexpr (std::is_integral_v<T>) {
        // Half is added before the shift so that results round to nearest. The sum is formed as
        // unsigned because four 16-bit samples do not fit in 16 bits.
        if (hasR && hasB)
            return T((unsigned(v(x, y)) + v(x + 1, y) + v(x, y + 1) + v(x + 1, y + 1) + 2) >> 2);
        if (hasB)
            return T((unsigned(v(x, y)) + v(x, y + 1) + 1) >> 1);
        if (hasR)
            return T((unsigned(v(x, y)) + v(x + 1, y) + 1) >> 1);
        return v(x, y);
    } else {
        // The callers compare with exact equality, and floating-point sums depend on their order.
        // The code under test has to give the same value as this left-to-right sum, so a change of
        // order here can make the tests fail.
        if (hasR && hasB)
            return (v(x, y) + v(x + 1, y) + v(x, y + 1) + v(x + 1, y + 1)) * T(0.25);
        if (hasB)
            return (v(x, y) + v(x, y + 1)) * T(0.5);
        if (hasR)
            return (v(x, y) + v(x + 1, y)) * T(0.5);
        return v(x, y);
    }
}

// size is the whole source channel and src the part of it to halve. The left and top of src must
// be even; its right and bottom may be odd.
struct HalvingCase {
    ISize size;
    IRect src;
};

// Rounds the far edges up, so an odd last column or row still gets a destination element: {6, 2,
// 197, 69} becomes {3, 1, 99, 35}.
IRect halfOf(const IRect& r) { return {r.left / 2, r.top / 2, (r.right + 1) / 2, (r.bottom + 1) / 2}; }

template <class T>
std::vector<T> randomSamples(ISize size, std::mt19937& rng)
{
    std::vector<T> s(std::size_t(size.width) * size.height);
    // Integers are cut down to the width of T, so 8-bit samples keep the low byte. Floating
    // samples are one of 1000 steps from 0 to 1, both ends included.
    for (auto& v : s)
        v = std::is_integral_v<T> ? T(rng() % 65536) : T(float(rng() % 1000) / 999.0f);
    return s;
}

template <class T>
void checkHalving(ChannelType type, std::mt19937& rng)
{
    // Whole channels, and rectangles that start inside a tile (even offsets,
    // so row pairs start at every alignment the vector loops can meet).
    const HalvingCase cases[] = {{{131, 77}, {0, 0, 131, 77}}, {{1, 1}, {0, 0, 1, 1}},
                                 {{64, 65}, {0, 0, 64, 65}},   {{113, 9}, {0, 0, 113, 9}},
                                 {{200, 70}, {6, 2, 197, 69}}, {{150, 40}, {34, 0, 150, 33}}};
    for (const HalvingCase& c : cases) {
        DataChannel src(c.size, type);
        load(src, randomSamples<T>(c.size, rng));
        const uint8_t seven[8] = {7, 0, 0, 0, 0, 0, 0, 0};
        // The pattern is given as bytes, wide enough for the largest element type. On a
        // little-endian machine it reads as 7 for integers and as a tiny subnormal number for
        // floating types. Channels of 64 columns or fewer have no element in this rectangle.
        src.fill(IRect{64, 0, 128, 64}, seven); // a uniform tile partly covered below
        // Read back after the fill, so that the reference sees the uniform tile as well.
        const std::vector<T> s = dump<T>(src);
        const IRect& sr = c.src;
        const IRect dr = halfOf(sr);
        for (int level = 0; level <= Simd::detectLevel(); ++level) {
            const Simd::ScopedLevelOverride forced(level);
            // A new destination for each level, so a result left by the previous level cannot pass
            // for this one. It reaches just to the far edges of dr, which is why its row length
            // below is dr.right.
            DataChannel dst(ISize{dr.right, dr.bottom}, type);
            ASSERT_TRUE(downsampleChannel2x(dst, src, dr, sr));
            const auto d = dump<T>(dst);
            for (int y = dr.top; y < dr.bottom; ++y)
                for (int x = dr.left; x < dr.right; ++x)
                    ASSERT_EQ(d[std::size_t(y) * dr.right + x], refBox<T>(s, c.size.width, sr, x, y))
                        << x << "," << y << " level " << level;
        }
    }
}

// Several channels halved in one walk: every channel as the reference, with
// uniform tiles at positions where the other channels are not uniform (and
// one position uniform in all), at every SIMD level, with cached and with
// streamed stores (whole tiles side by side, a whole tile left over at a
// row's end, walks that start at an odd tile column).
template <class T>
void checkHalvingTogether(ChannelType type, std::mt19937& rng)
{
    const HalvingCase cases[] = {{{131, 77}, {0, 0, 131, 77}},    {{1, 1}, {0, 0, 1, 1}},
                                 {{64, 65}, {0, 0, 64, 65}},      {{256, 128}, {0, 0, 256, 128}},
                                 {{300, 200}, {2, 62, 299, 197}}, {{200, 130}, {64, 0, 200, 129}},
                                 {{448, 192}, {0, 64, 448, 192}}, {{400, 128}, {64, 0, 384, 128}}};
    for (const HalvingCase& c : cases) {
        const IRect& sr = c.src;
        const IRect dr = halfOf(sr);
        for (int n = 1; n <= 4; ++n) {
            std::vector<DataChannel> src;
            std::vector<std::vector<T>> s;
            for (int k = 0; k < n; ++k) {
                src.emplace_back(c.size, type);
                load(src.back(), randomSamples<T>(c.size, rng));
                // The value differs by channel, so samples taken from the wrong channel show up
                // even where both are uniform.
                const uint8_t value[8] = {uint8_t(7 + k), 0, 0, 0, 0, 0, 0, 0};
                // Channels 0, 1 and 2 get their uniform tile in columns 0, 1 and 2 of the first
                // tile row, and channel 3 shares column 0 with channel 0. The next fill makes the
                // tile at (64, 64) uniform in all of them.
                src.back().fill(IRect{64 * (k % 3), 0, 64 * (k % 3) + 64, 64}, value);
                src.back().fill(IRect{64, 64, 128, 128}, value);
                s.push_back(dump<T>(src.back()));
            }
            for (int level = 0; level <= Simd::detectLevel(); ++level)
                for (const HalvingStores stores : {HalvingStores::Cached, HalvingStores::Streamed}) {
                    SCOPED_TRACE(testing::Message() << "type " << type << " size " << c.size.width << "x"
                                                    << c.size.height << " channels " << n << " level " << level
                                                    << (stores == HalvingStores::Streamed ? " streamed" : ""));
                    const Simd::ScopedLevelOverride forced(level);
                    std::vector<DataChannel> dst;
                    std::vector<DataChannel*> to;
                    std::vector<const DataChannel*> from;
                    for (int k = 0; k < n; ++k)
                        dst.emplace_back(ISize{dr.right, dr.bottom}, type);
                    // Pointers are taken in a second loop, once dst has its final size. Growing
                    // the vector can move its elements and would leave earlier pointers dangling.
                    for (int k = 0; k < n; ++k) {
                        to.push_back(&dst[std::size_t(k)]);
                        from.push_back(&src[std::size_t(k)]);
                    }
                    ASSERT_TRUE(downsampleChannels2x(to, from, dr, sr, nullptr, stores));
                    for (int k = 0; k < n; ++k) {
                        const auto d = dump<T>(dst[std::size_t(k)]);
                        for (int y = dr.top; y < dr.bottom; ++y)
                            for (int x = dr.left; x < dr.right; ++x)
                                ASSERT_EQ(d[std::size_t(y) * dr.right + x],
                                          refBox<T>(s[std::size_t(k)], c.size.width, sr, x, y))
                                    << "channel " << k << " at " << x << "," << y;
                    }
                }
        }
    }
}

} // namespace

TEST(LevelReduction, HalvingChannelsTogetherMatchesReference)
{
    // One generator runs through all four types, so changing or reordering a call also changes the
    // samples of those after it.
    std::mt19937 rng(21);
    checkHalvingTogether<uint8_t>(kTypeU8, rng);
    checkHalvingTogether<uint16_t>(kTypeU16, rng);
    checkHalvingTogether<float>(kTypeFloat, rng);
    checkHalvingTogether<double>(kTypeDouble, rng);
}

// A destination whose tiles another channel shares: the halving writes its
// own copies, which keep every element it does not write, and the sharer
// sees none of it; cached and streamed, at every SIMD level.
TEST(LevelReduction, HalvingIntoSharedTilesKeepsTheirOtherElements)
{
    std::mt19937 rng(5);
    const ISize ss{300, 150}, ds{200, 100};
    // The destination rectangle is {1, 3, 145, 71} in a 200 x 100 channel. It begins and ends
    // inside tiles, so tiles that are written also hold elements that must keep their old value.
    const IRect sr{2, 6, 290, 142}, dr = halfOf(sr);
    DataChannel src(ss, kTypeU8);
    const auto s = randomSamples<uint8_t>(ss, rng);
    load(src, s);
    const auto before = randomSamples<uint8_t>(ds, rng);
    for (int level = 0; level <= Simd::detectLevel(); ++level)
        for (const HalvingStores stores : {HalvingStores::Cached, HalvingStores::Streamed}) {
            SCOPED_TRACE(testing::Message()
                         << "level " << level << (stores == HalvingStores::Streamed ? " streamed" : ""));
            const Simd::ScopedLevelOverride forced(level);
            DataChannel dst(ds, kTypeU8);
            load(dst, before);
            // This copy has to be made after the load and before the halving, since it is what
            // makes the tiles of dst shared during the call.
            const DataChannel sharer(dst);
            DataChannel* to[] = {&dst};
            const DataChannel* from[] = {&src};
            ASSERT_TRUE(downsampleChannels2x(to, from, dr, sr, nullptr, stores));
            const auto d = dump<uint8_t>(dst);
            for (int y = 0; y < ds.height; ++y)
                for (int x = 0; x < ds.width; ++x) {
                    const std::size_t i = std::size_t(y) * ds.width + x;
                    // Covers the whole destination: inside dr the halved value, outside it the
                    // sample loaded before the call.
                    ASSERT_EQ(d[i], dr.contains(x, y) ? refBox<uint8_t>(s, ss.width, sr, x, y) : before[i])
                        << x << "," << y;
                }
            EXPECT_EQ(dump<uint8_t>(sharer), before);
        }
}

// Pairs of several types, a refused pair among accepted ones, and cancel.
TEST(LevelReduction, HalvingChannelsTogetherMixedTypesRefusalAndCancel)
{
    const ISize size{150, 90};
    const IRect sr{0, 0, 150, 90}, dr{0, 0, 75, 45};
    DataChannel s8(size, kTypeU8), sf(size, kTypeFloat);
    std::vector<uint8_t> v8(std::size_t(size.width) * size.height);
    std::vector<float> vf(v8.size());
    for (std::size_t i = 0; i < v8.size(); ++i) {
        v8[i] = uint8_t(i * 37 % 251);
        vf[i] = float(i % 97) / 96.0f;
    }
    load(s8, v8);
    load(sf, vf);
    DataChannel d8(ISize{75, 45}, kTypeU8), df(ISize{75, 45}, kTypeFloat);
    {
        DataChannel* to[] = {&d8, &df};
        const DataChannel* from[] = {&s8, &sf};
        ASSERT_TRUE(downsampleChannels2x(to, from, dr, sr));
        const auto o8 = dump<uint8_t>(d8);
        const auto of = dump<float>(df);
        for (int y = 0; y < 45; ++y)
            for (int x = 0; x < 75; ++x) {
                ASSERT_EQ(o8[std::size_t(y) * 75 + x], refBox<uint8_t>(v8, size.width, sr, x, y)) << x << "," << y;
                ASSERT_EQ(of[std::size_t(y) * 75 + x], refBox<float>(vf, size.width, sr, x, y)) << x << "," << y;
            }
    }
    // A destination too small for the second pair: nothing is written to the first.
    DataChannel fresh(ISize{75, 45}, kTypeU8), small(ISize{40, 45}, kTypeU8);
    {
        // The accepted pair comes first on purpose. If pairs were checked one at a time while
        // halving, fresh would already hold samples when the second pair is refused.
        DataChannel* to[] = {&fresh, &small};
        const DataChannel* from[] = {&s8, &s8};
        EXPECT_FALSE(downsampleChannels2x(to, from, dr, sr));
        EXPECT_TRUE(fresh.isUniform());
    }
    // Cancel is requested before the call, once for a list of mixed types and once for two pairs
    // of the same type. The return value alone is checked, not what the destinations hold
    // afterwards.
    DataChannel* to[] = {&d8, &df};
    const DataChannel* from[] = {&s8, &sf};
    ProgressData progress;
    progress.requestCancel();
    EXPECT_FALSE(downsampleChannels2x(to, from, dr, sr, &progress));
    ProgressData sameType;
    sameType.requestCancel();
    const DataChannel* both8[] = {&s8, &s8};
    DataChannel e0(ISize{75, 45}, kTypeU8), e1(ISize{75, 45}, kTypeU8);
    DataChannel* to8[] = {&e0, &e1};
    EXPECT_FALSE(downsampleChannels2x(to8, both8, dr, sr, &sameType));
}

TEST(LevelReduction, HalvingMatchesReferenceWithOddEdges)
{
    std::mt19937 rng(9);
    // Type code and template argument must change together: -1 goes with 8-bit, -2 with 16-bit, -3
    // with float and -4 with double elements.
    checkHalving<uint8_t>(-1, rng);
    checkHalving<uint16_t>(-2, rng);
    checkHalving<float>(-3, rng);
    checkHalving<double>(-4, rng);
}

TEST(LevelReduction, DocumentedValuesAndPicking)
{
    DataChannel s8(ISize{3, 3}, -1);
    // Rows are 1 2 9, 2 2 8 and 4 6 5. The odd size gives one full block, one with no right
    // neighbour, one with no lower neighbour and a lone corner, so a single call covers all four
    // cases.
    load<uint8_t>(s8, {1, 2, 9, 2, 2, 8, 4, 6, 5});
    DataChannel d8(ISize{2, 2}, -1);
    ASSERT_TRUE(downsampleChannel2x(d8, s8, IRect{0, 0, 2, 2}, IRect{0, 0, 3, 3}));
    EXPECT_EQ(dump<uint8_t>(d8), (std::vector<uint8_t>{2, 9, 5, 5})); // (7+2)>>2, (9+8+1)>>1, (4+6+1)>>1, corner
    // Picking returns a sample that exists in the source: 8 out of 9 and 8, and 6 out of 4 and 6,
    // where averaging gave 9 and 5. In the full block the 2 occurs three times, so this result
    // rules out just the top-left 1.
    ASSERT_TRUE(downsampleChannel(d8, s8, IRect{0, 0, 2, 2}, IRect{0, 0, 3, 3}));
    EXPECT_EQ(dump<uint8_t>(d8), (std::vector<uint8_t>{2, 8, 6, 5})); // top right, lower, right, corner
    DataChannel s16(ISize{2, 2}, -2), d16(ISize{1, 1}, -2);
    // The sum with rounding is 262141, far above 16 bits, and shifted right by two it gives 65535.
    // Sums kept in 16 bits would wrap.
    load<uint16_t>(s16, {65535, 65535, 65535, 65534});
    ASSERT_TRUE(downsampleChannel2x(d16, s16, IRect{0, 0, 1, 1}, IRect{0, 0, 2, 2}));
    EXPECT_EQ(dump<uint16_t>(d16)[0], 65535);
}

TEST(LevelReduction, RefusalsAndCancel)
{
    DataChannel src(ISize{256, 256}, -1), dst(ISize{128, 128}, -1);
    const uint8_t v = 3;
    dst.fill(dst.rect(), &v);
    // A source 256 wide halves to 128 columns, so a destination of 127 is refused. The next call
    // has matching rectangles but a channel type that halving does not accept.
    EXPECT_FALSE(downsampleChannel2x(dst, src, IRect{0, 0, 127, 128}, IRect{0, 0, 256, 256}));
    DataChannel user(ISize{256, 256}, 1), userDst(ISize{128, 128}, 1);
    EXPECT_FALSE(downsampleChannel2x(userDst, user, IRect{0, 0, 128, 128}, IRect{0, 0, 256, 256}));
    // dst was filled with 3 and must still be uniform after the refusal, which shows that no other
    // value was written to part of it.
    EXPECT_TRUE(dst.isUniform());
    ProgressData progress;
    progress.requestCancel();
    // The cancel takes effect after one tile. A 64 x 64 source tile yields 32 x 32 destination
    // elements, so that corner becomes 0 from the unwritten source while the columns from 32 on
    // keep the 3.
    EXPECT_FALSE(downsampleChannel2x(dst, src, IRect{0, 0, 128, 128}, IRect{0, 0, 256, 256}, &progress));
    EXPECT_FALSE(dst.isUniform()); // the first tile was processed
    uint8_t out = 0;
    EXPECT_TRUE(dst.isUniform(IRect{0, 0, 32, 32}, &out));
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(dst.isUniform(IRect{32, 0, 128, 128}, &out));
    EXPECT_EQ(out, 3);
}

TEST(LevelReduction, ResampleAgainstNearestFormula)
{
    std::mt19937 rng(4);
    for (int round = 0; round < 30; ++round) {
        const ISize ss{int(rng() % 150) + 1, int(rng() % 150) + 1};
        const ISize ds{int(rng() % 150) + 1, int(rng() % 150) + 1};
        DataChannel src(ss, -2), dst(ds, -2);
        std::vector<uint16_t> s(std::size_t(ss.width) * ss.height);
        // Source samples start at 1, which leaves 0 to mean that a destination element was not
        // written.
        for (auto& v : s)
            v = uint16_t(rng() % 60000 + 1);
        load(src, s);
        // Each edge is shifted by -20 to 19, so rectangles can reach past the channel or start
        // inside it. For small channels they can come out empty, and those rounds are skipped.
        const IRect sr{int(rng() % 40) - 20, int(rng() % 40) - 20, ss.width + int(rng() % 40) - 20,
                       ss.height + int(rng() % 40) - 20};
        const IRect dr{int(rng() % 40) - 20, int(rng() % 40) - 20, ds.width + int(rng() % 40) - 20,
                       ds.height + int(rng() % 40) - 20};
        if (sr.isEmpty() || dr.isEmpty())
            continue;
        ASSERT_TRUE(resampleChannel(dst, src, dr, sr));
        const auto d = dump<uint16_t>(dst);
        // The scale and the positions below are computed in single precision. Near a boundary
        // between two source elements, double precision could choose the other one and the
        // comparison would fail.
        const float fx = float(sr.width()) / float(dr.width()), fy = float(sr.height()) / float(dr.height());
        for (int y = 0; y < ds.height; ++y)
            for (int x = 0; x < ds.width; ++x) {
                uint16_t want = 0;
                if (dr.contains(x, y)) {
                    const int sx = sr.left + int(std::floor((float(x - dr.left) + 0.5f) * fx));
                    const int sy = sr.top + int(std::floor((float(y - dr.top) + 0.5f) * fy));
                    if (sx >= 0 && sy >= 0 && sx < ss.width && sy < ss.height && sr.contains(sx, sy))
                        want = s[std::size_t(sy) * ss.width + sx];
                }
                ASSERT_EQ(d[std::size_t(y) * ds.width + x], want) << round << ": " << x << "," << y;
            }
    }
    // Halving the width gives a scale of 2, and sampling at element centres picks floor((x + 0.5)
    // * 2), which is 1, 3, 5 and 7 rather than the even columns.
    DataChannel a(ISize{8, 1}, -1), b(ISize{4, 1}, -1);
    load<uint8_t>(a, {0, 1, 2, 3, 4, 5, 6, 7});
    ASSERT_TRUE(resampleChannel(b, a, b.rect(), a.rect()));
    EXPECT_EQ(dump<uint8_t>(b), (std::vector<uint8_t>{1, 3, 5, 7}));
}

// Enlarging repeats source rows; destination columns that map outside the
// source channel keep their previous value on every row, for each element size.
template <class T>
void checkEnlargeKeepsUnmapped(ChannelType type)
{
    const ISize ss{50, 40}, ds{130, 150};
    DataChannel src(ss, type), dst(ds, type);
    std::vector<T> s(std::size_t(ss.width) * ss.height);
    // Source samples run from 1 to 250 and the previous content from 251 to 253, so a kept element
    // cannot be mistaken for a copied one, and both ranges fit in 8 bits.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = T(i % 250 + 1);
    load(src, s);
    // Previous content differs from row to row, so a copied row would show.
    std::vector<T> before(std::size_t(ds.width) * ds.height);
    for (std::size_t i = 0; i < before.size(); ++i)
        before[i] = T(251 + i / std::size_t(ds.width) % 3);
    load(dst, before);
    // 55 source columns spread over 125 destination columns, a scale of 0.44. Column 25 maps to
    // -10 + floor(9.9) = -1 and keeps its value; column 26 maps to 0 and is the first one written.
    // Columns 0 to 2, 128 and 129 lie outside dr and are kept too.
    const IRect sr{-10, 5, 45, 40}, dr{3, -4, 128, 150};
    ASSERT_TRUE(resampleChannel(dst, src, dr, sr));
    const auto d = dump<T>(dst);
    const float fx = float(sr.width()) / float(dr.width()), fy = float(sr.height()) / float(dr.height());
    for (int y = 0; y < ds.height; ++y)
        for (int x = 0; x < ds.width; ++x) {
            T want = before[std::size_t(y) * ds.width + x];
            const int sx = sr.left + int(std::floor((float(x - dr.left) + 0.5f) * fx));
            const int sy = sr.top + int(std::floor((float(y - dr.top) + 0.5f) * fy));
            if (dr.contains(x, y) && src.rect().contains(sx, sy))
                want = s[std::size_t(sy) * ss.width + sx];
            ASSERT_EQ(d[std::size_t(y) * ds.width + x], want) << type << ": " << x << "," << y;
        }
}

TEST(LevelReduction, ResampleEnlargeKeepsUnmappedColumns)
{
    checkEnlargeKeepsUnmapped<uint8_t>(kTypeU8);
    {
        const Simd::ScopedLevelOverride scalar(0); // the 8-bit path without byte shuffles
        checkEnlargeKeepsUnmapped<uint8_t>(kTypeU8);
    }
    checkEnlargeKeepsUnmapped<uint16_t>(kTypeU16);
    checkEnlargeKeepsUnmapped<float>(kTypeFloat);
    checkEnlargeKeepsUnmapped<double>(kTypeDouble);
}

// The 8-bit gathers (plain, SSSE3 shuffles, AVX-512 permutes where present)
// write the same elements and leave the same ones alone, for scales that need
// one to many source tiles per destination tile, rectangles partly outside and
// destination tiles entered mid-row.
TEST(LevelReduction, ResampleGatherPathsAgreeOn8Bit)
{
    std::mt19937 rng(11);
    // Pairs of source and destination width; heights are about two thirds of them. 400 to 61 steps
    // over more than six source columns for each destination column, while 90 to 260 repeats each
    // source column about three times.
    const int ratios[][2] = {{300, 225}, {257, 256}, {131, 200}, {400, 61},
                             {200, 45},  {90, 260},  {77, 77},   {270, 100}};
    for (int round = 0; round < 32; ++round) {
        const auto& q = ratios[round % 8];
        const ISize ss{q[0] + int(rng() % 9), q[0] * 2 / 3 + int(rng() % 9)};
        const ISize ds{q[1] + int(rng() % 9), q[1] * 2 / 3 + int(rng() % 9)};
        DataChannel src(ss, -1);
        std::vector<uint8_t> s(std::size_t(ss.width) * ss.height), before(std::size_t(ds.width) * ds.height);
        for (auto& v : s)
            v = uint8_t(rng() % 255 + 1);
        for (auto& v : before)
            v = uint8_t(rng());
        load(src, s);
        const int m = round % 2 ? 20 : 0; // every other round: rectangles reaching outside
        const IRect sr{int(rng() % 41) - m, int(rng() % 41) - m, ss.width + int(rng() % 41) - m,
                       ss.height + int(rng() % 41) - m};
        const IRect dr{int(rng() % 41) - m + 3, int(rng() % 41) - m, ds.width + int(rng() % 41) - m,
                       ds.height + int(rng() % 41) - m};
        if (sr.isEmpty() || dr.isEmpty())
            continue;
        std::vector<uint8_t> results[3];
        for (int level = 0; level < 3; ++level) {
            // Level 0 forces the SIMD level to 0 as well; levels 1 and 2 pass -1 here and differ
            // in the gather cap set next.
            const Simd::ScopedLevelOverride simd(level == 0 ? 0 : -1);
            const DataStorage::Detail::ScopedGatherLevelCap cap(level);
            DataChannel dst(ds, -1);
            // Each path starts from the same previous content, so an element it should have left
            // alone can be checked as well.
            load(dst, before);
            ASSERT_TRUE(resampleChannel(dst, src, dr, sr));
            results[level] = dump<uint8_t>(dst);
        }
        const float fx = float(sr.width()) / float(dr.width()), fy = float(sr.height()) / float(dr.height());
        for (int y = 0; y < ds.height; ++y)
            for (int x = 0; x < ds.width; ++x) {
                uint8_t want = before[std::size_t(y) * ds.width + x];
                const int sx = sr.left + int(std::floor((float(x - dr.left) + 0.5f) * fx));
                const int sy = sr.top + int(std::floor((float(y - dr.top) + 0.5f) * fy));
                if (dr.contains(x, y) && sr.contains(sx, sy) && src.rect().contains(sx, sy))
                    want = s[std::size_t(sy) * ss.width + sx];
                // Each path is compared with the formula, not with the other paths, so an error
                // common to all three is found too.
                for (int level = 0; level < 3; ++level)
                    ASSERT_EQ(results[level][std::size_t(y) * ds.width + x], want)
                        << "round " << round << " level " << level << ": " << x << "," << y;
            }
    }
}

TEST(LevelReduction, ResampleTileWhoseColumnsAllMapOutsideIsLeftAlone)
{
    // Scale 10 from a source rectangle starting at -639: the first destination
    // tile's source rectangle, rounded outward, ends at column 1, yet its
    // last column samples column -4; the second tile samples real columns.
    DataChannel src(ISize{700, 64}, -1);
    std::vector<uint8_t> s(std::size_t(700) * 64);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = uint8_t(i % 251 + 1);
    load(src, s);
    const IRect sr{-639, 0, 641, 64}, dr{0, 0, 128, 64};
    for (int level = 0; level < 3; ++level) {
        const Simd::ScopedLevelOverride simd(level == 0 ? 0 : -1);
        const DataStorage::Detail::ScopedGatherLevelCap cap(level);
        DataChannel dst(ISize{128, 64}, -1);
        ASSERT_TRUE(resampleChannel(dst, src, dr, sr));
        const auto d = dump<uint8_t>(dst);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x) {
                // Column 63 samples -639 + 635 = -4, so the whole first tile lies outside, and
                // column 64 samples 645 - 639 = 6. The last column samples 636, below the width of
                // 700, so no upper bound is needed. Source samples are at least 1, so 0 means not
                // written.
                const int sx = -639 + int(std::floor((float(x) + 0.5f) * 10.0f));
                const uint8_t want = sx >= 0 ? s[std::size_t(y) * 700 + sx] : 0;
                ASSERT_EQ(d[std::size_t(y) * 128 + x], want) << "level " << level << ": " << x << "," << y;
            }
    }
}

TEST(LevelReduction, ResampleLargeSizesUse64BitArithmetic)
{
    // 60000 elements wide: (x - left) * srcW exceeds 32 bits.
    DataChannel src(ISize{60000, 1}, -1), dst(ISize{30000, 1}, -1);
    // Writes one element straight into its tile: column 59999 is offset 31 of tile column 937. The
    // accessor is a temporary and is gone at the end of this statement, before the channel is
    // resampled.
    DataChannel::TileReadWrite(src, src.tileNumber(59999 / 64, 0), 0).data()[59999 % 64] = 200;
    ASSERT_TRUE(resampleChannel(dst, src, dst.rect(), src.rect()));
    DataChannel::TileReadOnly r(dst, dst.tileNumber(29999 / 64, 0));
    // At a scale of 2, column 29999 samples floor(29999.5 * 2) = 59999, the one element that was
    // set. A position that came out wrong would miss the 200.
    EXPECT_EQ(r.data()[29999 % 64], 200);
}
