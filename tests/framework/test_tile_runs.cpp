// Runs of whole tiles handed to a processor's ProcessTiles: the driver takes
// them only where every input of a whole tile varies, or where the processor
// takes the tile's uniform inputs as one kind of block (aligned inputs, no
// progress, no input that is the output), and the batched kernels give the
// per-tile results bit for bit.

#include "datastorage/DataProcessing_alpha_blend.h"
#include "datastorage/DataProcessing_difference.h"
#include "datastorage/DataProcessing_divide.h"
#include "datastorage/DataProcessing_multiply.h"
#include "datastorage/DataProcessing_plus.h"
#include "datastorage/DataProcessing_subtract.h"
#include "datastorage/DataProcessing_invert.h"
#include "datastorage/DataProcessing_invert_mul.h"
#include "datastorage/DataProcessing_mul.h"
#include "datastorage/DataProcessing_mul3.h"
#include "datastorage/ProgressData.h"
#include "datastorage/RunProcessing.h"
#include "datastorage/simd/SimdLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

// 11 whole tiles and a partial one across, three whole and a partial one down.
constexpr int kW = 64 * 11 + 48, kH = 64 * 3 + 40;

std::vector<uint8_t> pattern(int seed)
{
    std::vector<uint8_t> v(std::size_t(kW) * kH);
    uint32_t s = 0x9E3779B9u * uint32_t(seed + 1);
    for (auto& b : v) {
        s = s * 1664525u + 1013904223u;
        b = uint8_t(s >> 24);
    }
    return v;
}

// Varied elements, with the listed tiles made uniform (value 7 * seed).
DataChannel plane(int seed, const std::vector<int>& uniformTiles = {})
{
    DataChannel c(ISize{kW, kH}, -1);
    const auto v = pattern(seed);
    setData(c, c.rect(), v.data(), kW);
    const uint8_t value = uint8_t(7 * seed);
    for (int n : uniformTiles)
        c.setTileValue(n, &value);
    return c;
}

std::vector<uint8_t> elementsOf(const DataChannel& c)
{
    std::vector<uint8_t> v(std::size_t(c.width()) * c.height());
    getData(c, c.rect(), v.data(), unsigned(c.width()));
    return v;
}

void run(BaseDataProcessing& p, DataChannel& out, const IRegion& region, const std::vector<DataChannel*>& in,
         BaseProgressData* progress = nullptr)
{
    OutputRecord rec{&out, region};
    std::vector<InputRecord> r;
    for (DataChannel* c : in)
        r.push_back(InputRecord{c, {0, 0}});
    switch (r.size()) {
    case 1: return RunProcessing(p, rec, r[0], progress);
    case 2: return RunProcessing(p, rec, r[0], r[1], progress);
    default: return RunProcessing(p, rec, r[0], r[1], r[2], progress);
    }
}

struct Set {
    const char* name;
    std::function<DataProcessingRef()> make;
    int inputs;
};

const Set kSets[] = {
    {"invert", [] { return MakeDataProcessing_invert(-1, -1); }, 1},
    {"mul", [] { return MakeDataProcessing_mul(-1, -1, -1); }, 2},
    {"invert_mul", [] { return MakeDataProcessing_invert_mul(-1, -1, -1); }, 2},
    {"mul3", [] { return MakeDataProcessing_mul3(-1, -1, -1, -1); }, 3},
};

IRegion regionOf(std::initializer_list<IRect> rects)
{
    IRegion r;
    for (const IRect& k : rects)
        r.add(k);
    return r;
}

// The plane at the top level (runs of tiles) against level 1 (one tile per
// call), on the same inputs and the same starting output.
TEST(TileRuns, BatchedEqualsPerTileBitForBit)
{
    if (Simd::level() < 2)
        GTEST_SKIP() << "no AVX2";
    struct Case {
        const char* name;
        IRegion region;
        bool inPlace;        // output is input 1
        bool outSharesInput; // output starts as a copy of input 1 (shared tiles)
    };
    const Case cases[] = {
        {"whole plane", IRegion(IRect{0, 0, kW, kH}), false, false},
        {"off-grid rectangle", IRegion(IRect{70, 5, 690, 200}), false, false},
        {"several rectangles", regionOf({{0, 0, 64 * 9, 64}, {64, 64, 64 * 11, 192}, {3, 192, 500, 231}}), false,
         false},
        {"output sharing an input's tiles", IRegion(IRect{0, 0, kW, kH}), false, true},
        {"in place", IRegion(IRect{0, 0, kW, kH}), true, false},
    };
    // Uniform tiles break the runs: one early in band 0, two together in
    // band 1 of input 1, one of the last input in band 2.
    const std::vector<int> uniform1 = {2, 12 + 5, 12 + 6}, uniformLast = {24 + 9};
    for (const Set& set : kSets)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(set.name) + ": " + c.name);
            auto result = [&](int level) {
                Simd::ScopedLevelOverride l(level);
                std::vector<DataChannel> in;
                for (int i = 0; i < set.inputs; ++i)
                    in.push_back(plane(i + 1, i == 0                ? uniform1
                                              : i == set.inputs - 1 ? uniformLast
                                                                    : std::vector<int>{}));
                DataChannel out = c.outSharesInput ? DataChannel(in[0]) : plane(9);
                std::vector<DataChannel*> args;
                for (auto& ch : in)
                    args.push_back(&ch);
                DataChannel& target = c.inPlace ? in[0] : out;
                auto p = set.make();
                run(*p, target, c.region, args);
                std::vector<uint8_t> all = elementsOf(target);
                // An input that is not the target stays as it was.
                const auto before = plane(1, uniform1);
                if (!c.inPlace) {
                    EXPECT_EQ(elementsOf(in[0]), elementsOf(before));
                }
                return all;
            };
            const auto perTile = result(1);
            EXPECT_EQ(result(2), perTile);
        }
}

// Alpha blend records the kind and length of every batch it is handed.
class CountingAlphaBlend : public DataProcessing_alpha_blend<-1, -1, -1> {
public:
    void ProcessTiles(const TileBlock* blocks, int count, int inputs) override
    {
        for (int j = 0; j < count; ++j)
            EXPECT_EQ(blocks[j].kind, blocks[0].kind);
        batches.push_back({blocks[0].kind, count});
        DataProcessing_alpha_blend<-1, -1, -1>::ProcessTiles(blocks, count, inputs);
    }
    std::vector<std::pair<int, int>> batches;
};

// The backdrop alpha uniformly 0 in runs of tiles (the source alpha scaled
// there), uniform at other values and varied elsewhere; the source alpha
// uniform in a few tiles. Only runs of one kind are batched, and the plane
// at level 2 equals the one tile per call of level 1.
TEST(TileRuns, AlphaScaleTilesBatchedByKind)
{
    if (Simd::level() < 2)
        GTEST_SKIP() << "no AVX2";
    // Band 0: tiles 0-4 zero, 5 varied, 6-7 zero, 8 uniform 90, 9-10 zero;
    // band 1: all zero; band 2 varied. The source is uniform in tiles 12 + 4
    // and 24 + 3, which stand alone.
    std::vector<int> zeroTiles = {0, 1, 2, 3, 4, 6, 7, 9, 10};
    for (int k = 0; k < 11; ++k)
        zeroTiles.push_back(12 + k);
    const uint8_t zero = 0, ninety = 90;
    auto result = [&](int level, float opacity, std::vector<std::pair<int, int>>* batches) {
        Simd::ScopedLevelOverride l(level);
        DataChannel a1 = plane(1), a2 = plane(2, {12 + 4, 24 + 3}), out = plane(9);
        for (int n : zeroTiles)
            a1.setTileValue(n, &zero);
        a1.setTileValue(8, &ninety);
        CountingAlphaBlend p;
        p.SetParameter(opacity);
        run(p, out, IRegion(IRect{0, 0, kW, kH}), {&a1, &a2});
        if (batches)
            *batches = p.batches;
        return elementsOf(out);
    };
    for (float opacity : {0.6f, 0.25f, 1.0f}) {
        SCOPED_TRACE(opacity);
        std::vector<std::pair<int, int>> batches;
        const auto perTile = result(1, opacity, nullptr);
        EXPECT_EQ(result(2, opacity, &batches), perTile);
        if (opacity == 1.0f) {
            // Every tile is classified at full opacity: no batches.
            EXPECT_TRUE(batches.empty());
            continue;
        }
        const int k = CountingAlphaBlend::kScaledSourceTiles;
        const std::vector<std::pair<int, int>> want = {{k, 5}, {k, 2}, {k, 2}, {k, 4}, {k, 6}, {0, 3}, {0, 7}};
        EXPECT_EQ(batches, want);
    }
}

// A family recording the kind and length of every batch it is handed, and
// whether it may stream the batch's output.
template <class Family>
class CountingBatches : public Family {
public:
    void ProcessTiles(const TileBlock* blocks, int count, int inputs) override
    {
        for (int j = 0; j < count; ++j) {
            EXPECT_EQ(blocks[j].kind, blocks[0].kind);
            EXPECT_EQ(blocks[j].streaming, blocks[0].streaming);
        }
        batches.push_back({blocks[0].kind, count});
        streamed.push_back(blocks[0].streaming);
        Family::ProcessTiles(blocks, count, inputs);
    }
    std::vector<std::pair<int, int>> batches;
    std::vector<bool> streamed; // per call
};

// Opaque tiles at full opacity (both alphas uniformly full, both colours
// varied) batched as their own kind by the modes with an opaque byte form,
// in the run walk at level 2; the plane equals level 1's one tile per call,
// inverted or not. Multiply has no opaque form, and partial opacity no
// opaque tiles: neither batches.
TEST(TileRuns, OpaqueBlendTilesBatchedByKind)
{
    if (Simd::level() < 2)
        GTEST_SKIP() << "no AVX2";
    // Band 0: both alphas full but the backdrop's tile 5; band 1: both full
    // but the source's tile 12 + 7, and the backdrop colour uniform in tile
    // 12 + 2; band 2 varied.
    std::vector<int> full1, full2;
    for (int k = 0; k < 11; ++k) {
        if (k != 5)
            full1.push_back(k);
        full2.push_back(k);
        full1.push_back(12 + k);
        if (k != 7)
            full2.push_back(12 + k);
    }
    const uint8_t opaque = 255;
    auto result = [&](auto family, int level, float opacity, bool inverted,
                      std::vector<std::pair<int, int>>* batches) {
        Simd::ScopedLevelOverride l(level);
        DataChannel x1 = plane(1, {12 + 2}), a1 = plane(3), x2 = plane(2), a2 = plane(4), out = plane(9);
        for (int n : full1)
            a1.setTileValue(n, &opaque);
        for (int n : full2)
            a2.setTileValue(n, &opaque);
        CountingBatches<decltype(family)> p;
        p.SetParameter(opacity);
        p.inverted = inverted;
        OutputRecord rec{&out, IRegion(IRect{0, 0, kW, kH})};
        RunProcessing(p, rec, InputRecord{&x1, {0, 0}}, InputRecord{&a1, {0, 0}}, InputRecord{&x2, {0, 0}},
                      InputRecord{&a2, {0, 0}});
        if (batches)
            *batches = p.batches;
        return elementsOf(out);
    };
    const int k = 1;
    const std::vector<std::pair<int, int>> opaqueRuns = {{k, 5}, {k, 5}, {k, 2}, {k, 4}, {k, 3}, {0, 11}};
    auto check = [&](auto family, const char* name, bool opaqueForm) {
        for (float opacity : {1.0f, 0.5f})
            for (bool inverted : {false, true}) {
                SCOPED_TRACE(std::string(name) + " opacity " + std::to_string(opacity) +
                             (inverted ? " inverted" : ""));
                std::vector<std::pair<int, int>> batches;
                const auto perTile = result(family, 1, opacity, inverted, nullptr);
                EXPECT_EQ(result(family, 2, opacity, inverted, &batches), perTile);
                if (opaqueForm && opacity == 1.0f) {
                    EXPECT_EQ(batches, opaqueRuns);
                } else {
                    EXPECT_TRUE(batches.empty());
                }
            }
    };
    check(DataProcessing_subtract<-1, -1, -1, -1, -1>{}, "subtract", true);
    check(DataProcessing_difference<-1, -1, -1, -1, -1>{}, "difference", true);
    check(DataProcessing_plus<-1, -1, -1, -1, -1>{}, "plus", true);
    check(DataProcessing_divide<-1, -1, -1, -1, -1>{}, "divide", true);
    check(DataProcessing_multiply<-1, -1, -1, -1, -1>{}, "multiply", false);
}

// A walk that moves more than the caches hold has its batches' outputs
// written with streaming stores, a short one not. Either way the plane equals
// level 1's one tile per call, and a streamed tile whose result is uniform
// (varied inputs whose products are all 0) is found uniform when let go of:
// the release rule reads what the kernel streamed.
TEST(TileRuns, LongWalksStreamTheirOutput)
{
    if (Simd::level() < 2)
        GTEST_SKIP() << "no AVX2";
    // 40 x 36 whole tiles: the multiply moves 3 bytes a pixel, 17.7 MB.
    constexpr int w = 64 * 40, h = 64 * 36, zeroTile = 40 + 5;
    // In the zero tile one input is 0 on even columns (the other multiply
    // input on odd ones, the other subtract input equal to it).
    auto big = [&](int seed, bool evenZero) {
        std::vector<uint8_t> v(std::size_t(w) * h);
        uint32_t s = 0x9E3779B9u * uint32_t(seed);
        for (auto& b : v) {
            s = s * 1664525u + 1013904223u;
            b = uint8_t(s >> 24);
        }
        for (int y = 64; y < 128; ++y)
            for (int x = 5 * 64; x < 6 * 64; ++x)
                v[std::size_t(y) * w + std::size_t(x)] = (x % 2 == 0) == evenZero ? 0 : uint8_t(100 + x % 7);
        DataChannel c(ISize{w, h}, -1);
        setData(c, c.rect(), v.data(), unsigned(w));
        return c;
    };
    const DataChannel a = big(1, true), b = big(2, false), c = big(3, true);
    for (const DataChannel* ch : {&a, &b, &c})
        ASSERT_FALSE(ch->isTileUniform(zeroTile));
    const uint8_t opaque = 255;
    DataChannel full(ISize{w, h}, -1);
    full.fill(full.rect(), &opaque);
    struct Case {
        const char* name;
        IRect rect;
        bool streams;
    };
    const Case cases[] = {{"whole plane", {0, 0, w, h}, true}, {"a short walk", {0, 0, 64 * 20, 64 * 4}, false}};
    auto check = [&](auto family, const char* name, const std::vector<const DataChannel*>& in) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(name) + ": " + k.name);
            auto result = [&](int level, std::vector<bool>* streamed) {
                Simd::ScopedLevelOverride l(level);
                DataChannel out(ISize{w, h}, -1);
                CountingBatches<decltype(family)> p;
                OutputRecord rec{&out, IRegion(k.rect)};
                std::vector<InputRecord> r;
                for (const DataChannel* ch : in)
                    r.push_back(InputRecord{ch, {0, 0}});
                if (r.size() == 2)
                    RunProcessing(p, rec, r[0], r[1]);
                else
                    RunProcessing(p, rec, r[0], r[1], r[2], r[3]);
                if (streamed)
                    *streamed = p.streamed;
                EXPECT_TRUE(out.isTileUniform(zeroTile));
                return elementsOf(out);
            };
            std::vector<bool> streamed;
            const auto perTile = result(1, nullptr);
            EXPECT_EQ(result(2, &streamed), perTile);
            ASSERT_FALSE(streamed.empty());
            EXPECT_EQ(std::count(streamed.begin(), streamed.end(), k.streams), std::ptrdiff_t(streamed.size()));
        }
    };
    check(DataProcessing_mul<-1, -1, -1>{}, "multiply", {&a, &b});
    check(DataProcessing_subtract<-1, -1, -1, -1, -1>{}, "subtract opaque", {&a, &full, &c, &full});
}

// ProcessTiles of the byte sets (their run walk at level 2, with ordinary or
// streaming stores; the default entry below) against Process on each block,
// for run lengths up to a whole run of pins, odd and even (the walk pairs
// block i with block i + count / 2), blocks in place among them.
TEST(TileRuns, ProcessTilesEqualsProcessPerBlock)
{
    // Aligned as tile elements are, as streaming stores need.
    struct alignas(64) Elements {
        uint8_t v[4096];
        bool operator==(const Elements& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
    };
    constexpr int kBlocks = 33;
    std::vector<Elements> in(3 * kBlocks);
    for (std::size_t k = 0; k < in.size(); ++k)
        for (std::size_t i = 0; i < 4096; ++i)
            in[k].v[i] = uint8_t((i * 131 + k * 57 + (i >> 7)) ^ (k << 3));
    for (const Set& set : kSets)
        for (int level : {1, 2})
            for (bool streaming : {false, true})
                for (int count : {1, 2, 3, 4, 5, 8, 9, 17, 32, 33}) {
                    if (level > Simd::level())
                        continue;
                    SCOPED_TRACE(std::string(set.name) + " level " + std::to_string(level) + " count " +
                                 std::to_string(count) + (streaming ? " streaming" : ""));
                    Simd::ScopedLevelOverride l(level);
                    auto p = set.make();
                    const std::size_t n = std::size_t(count);
                    std::vector<Elements> got(n), want(n), inPlaceCopy(n);
                    std::vector<TileBlock> blocks(n);
                    for (int j = 0; j < count; ++j) {
                        TileBlock& b = blocks[std::size_t(j)];
                        for (int i = 0; i < set.inputs; ++i) {
                            b.in[i] = in[std::size_t(i * kBlocks + j)].v;
                            b.next[i] = j + 1 < count ? in[std::size_t(i * kBlocks + j + 1)].v : b.in[i];
                        }
                        b.tile = j;
                        b.streaming = streaming;
                        b.out = got[std::size_t(j)].v;
                        b.nextOut = b.out;
                        // Hints only: a stale record to fetch changes nothing.
                        for (const void*& r : b.records)
                            r = j + 1 < count ? in[std::size_t(j + 1)].v : nullptr;
                        if (j % 3 == 1) {
                            // In place: out is this block's own first input.
                            inPlaceCopy[std::size_t(j)] = in[std::size_t(j)];
                            b.out = inPlaceCopy[std::size_t(j)].v;
                            b.in[0] = b.out;
                            b.nextOut = b.out;
                        }
                    }
                    // Expected first, from the untouched inputs.
                    const ISize whole{4096, 1};
                    for (int j = 0; j < count; ++j) {
                        const uint8_t* a = in[std::size_t(j)].v;
                        const uint8_t* b = in[std::size_t(kBlocks + j)].v;
                        const uint8_t* c = in[std::size_t(2 * kBlocks + j)].v;
                        void* o = want[std::size_t(j)].v;
                        switch (set.inputs) {
                        case 1: p->Process(o, a, whole, j); break;
                        case 2: p->Process(o, a, b, whole, j); break;
                        default: p->Process(o, a, b, c, whole, j); break;
                        }
                    }
                    p->ProcessTiles(blocks.data(), count, set.inputs);
                    for (int j = 0; j < count; ++j)
                        EXPECT_TRUE((j % 3 == 1 ? inPlaceCopy[std::size_t(j)] : got[std::size_t(j)]) ==
                                    want[std::size_t(j)])
                            << "block " << j;
                }
}

// Invert with a fixed batch of three whatever the level, its runs going to
// the default ProcessTiles (one Process per block); records every call.
class CountingInvert : public DataProcessing_invert<-1, -1> {
public:
    int TileBatch() const override { return 3; }
    void ProcessTiles(const TileBlock* blocks, int count, int inputs) override
    {
        batches.push_back(count);
        inBatch = true;
        BaseDataProcessing::ProcessTiles(blocks, count, inputs);
        inBatch = false;
    }
    using DataProcessing_invert<-1, -1>::Process;
    void Process(void* out, const void* in, const ISize& size, int tile) override
    {
        if (!inBatch)
            ++single;
        DataProcessing_invert<-1, -1>::Process(out, in, size, tile);
    }
    std::vector<int> batches;
    int single = 0;
    bool inBatch = false;
};

TEST(TileRuns, DriverBatchesOnlyWholeVariedTilesOfItsOwnWalk)
{
    // kW x kH: 12 x 4 tiles, 11 x 3 of them whole.
    enum class Variant { Plain, Progress, InPlace, Unaligned };
    struct Case {
        const char* name;
        IRect rect;
        std::vector<int> uniformTiles;
        Variant variant;
        std::vector<int> batches;
        int single; // Process calls outside ProcessTiles
    };
    const Case cases[] = {
        // Per band: 3 + 3 + 3, then whole tiles 9 and 10 as 2, then the partial one.
        {"whole plane", {0, 0, kW, kH}, {}, Variant::Plain, {3, 3, 3, 2, 3, 3, 3, 2, 3, 3, 3, 2}, 3 * 1 + 12},
        // Uniform tiles 4 (band 0) and 12 + 1 (band 1) end runs: tiles 3 and
        // 12 stand alone, each uniform one takes its value from one Process.
        {"uniform tiles", {0, 0, 64 * 11, 128}, {4, 13}, Variant::Plain, {3, 3, 3, 3, 3, 3}, 4},
        {"off-grid rectangle", {30, 64, 64 * 6 + 10, 128}, {}, Variant::Plain, {3, 2}, 2},
        {"progress given", {0, 0, 64 * 11, 192}, {}, Variant::Progress, {}, 33},
        {"in place", {0, 0, 64 * 11, 192}, {}, Variant::InPlace, {}, 33},
        {"unaligned input", {0, 0, 64 * 4, 64}, {}, Variant::Unaligned, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataChannel in = plane(1, c.uniformTiles), out = plane(5);
        const auto source = elementsOf(in);
        CountingInvert p;
        OutputRecord rec{c.variant == Variant::InPlace ? &in : &out, IRegion(c.rect)};
        const InputRecord r{&in, c.variant == Variant::Unaligned ? IPoint{-3, 0} : IPoint{0, 0}};
        ProgressData progress;
        RunProcessing(p, rec, r, c.variant == Variant::Progress ? &progress : nullptr);
        EXPECT_EQ(p.batches, c.batches);
        if (c.single >= 0) {
            EXPECT_EQ(p.single, c.single);
        }
        // Every element of the rectangle inverted, nothing else changed.
        const auto got = elementsOf(*rec.channel);
        const auto before = elementsOf(plane(c.variant == Variant::InPlace ? 1 : 5,
                                             c.variant == Variant::InPlace ? c.uniformTiles : std::vector<int>{}));
        const int dx = c.variant == Variant::Unaligned ? 3 : 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::size_t i = std::size_t(y) * kW + std::size_t(x);
                const bool inside =
                    x >= c.rect.left && x < c.rect.right && y >= c.rect.top && y < c.rect.bottom && x + dx < kW;
                const uint8_t want = inside ? uint8_t(~source[i + std::size_t(dx)]) : before[i];
                if (got[i] != want) {
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << int(got[i]) << " not " << int(want);
                    return;
                }
            }
    }
}

} // namespace

namespace {

// Zeros from any input, batched three tiles at a time: whole tiles of varied
// inputs whose results are uniform. The release rule must see each batch's
// elements after its kernel wrote them. ProcessTiles throws at call
// throwAt (0: never).
class ZeroTiles : public DataProcessing_invert<-1, -1> {
public:
    explicit ZeroTiles(int throwAt = 0) : throwAt_(throwAt) {}
    int TileBatch() const override { return 3; }
    void ProcessTiles(const TileBlock* blocks, int count, int) override
    {
        if (++calls_ == throwAt_)
            throw std::runtime_error("kernel failed");
        for (int j = 0; j < count; ++j)
            std::memset(blocks[j].out, 0, 4096);
    }
    using DataProcessing_invert<-1, -1>::Process;
    void Process(void* out, const void*, const ISize& size, int) override
    {
        for (int y = 0; y < size.height; ++y)
            std::memset(static_cast<uint8_t*>(out) + y * 64, 0, std::size_t(size.width));
    }

private:
    int throwAt_;
    int calls_ = 0;
};

bool unpinned(const DataChannel& c)
{
    for (int n = 0; n < c.tileCount(); ++n)
        if (c.tileAt(n)->readers() != 0 || c.tileAt(n)->writers() != 0)
            return false;
    return true;
}

} // namespace

// A run's pins are all let go of together: after the walk (or a kernel that
// throws) no tile of the inputs, the output or a copy sharing the output's
// tiles is still pinned, the copy is unchanged, and each written tile went
// through the release rule after its kernel (uniform results become the
// cached constant tile).
TEST(TileRuns, RunPinsLetGoOfTogetherAfterTheKernels)
{
    struct Case {
        const char* name;
        IRegion region;
        int throwAt;
        bool copied; // a copy shares the output's tiles
    };
    const Case cases[] = {
        {"whole plane", IRegion(IRect{0, 0, kW, kH}), 0, false},
        {"whole plane, output copied", IRegion(IRect{0, 0, kW, kH}), 0, true},
        {"several rectangles", regionOf({{0, 0, 64 * 9, 64}, {64, 64, 64 * 11, 192}, {3, 192, 500, 231}}), 0, true},
        {"kernel throws mid-band", IRegion(IRect{0, 0, kW, kH}), 2, true},
        {"kernel throws in a later band", IRegion(IRect{0, 0, kW, kH}), 6, false},
    };
    const DataChannel zero(ISize{kW, kH}, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Uniform tiles break the runs into batches and lone tiles.
        DataChannel in = plane(1, {2, 12 + 5, 12 + 6}), out = plane(5);
        const DataChannel copy = c.copied ? DataChannel(out) : plane(5);
        const auto copyBefore = elementsOf(copy);
        ZeroTiles p(c.throwAt);
        OutputRecord rec{&out, c.region};
        if (c.throwAt) {
            EXPECT_THROW(RunProcessing(p, rec, InputRecord{&in, {0, 0}}), std::runtime_error);
        } else {
            RunProcessing(p, rec, InputRecord{&in, {0, 0}});
            for (const IRect& r : c.region.rects())
                for (int ty = (r.top + 63) >> 6; ty < r.bottom >> 6; ++ty)
                    for (int tx = (r.left + 63) >> 6; tx < r.right >> 6; ++tx) {
                        const int n = out.tileNumber(tx, ty);
                        EXPECT_TRUE(out.isTileUniform(n)) << "tile " << n;
                        EXPECT_EQ(out.tileAt(n), zero.tileAt(0)) << "tile " << n;
                    }
        }
        EXPECT_TRUE(unpinned(in));
        EXPECT_TRUE(unpinned(out));
        EXPECT_TRUE(unpinned(copy));
        EXPECT_EQ(elementsOf(copy), copyBefore);
    }
}
