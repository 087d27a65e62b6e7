// The tile drivers on real channels: piece cutting for a table of input
// offsets, single-row and one-element forms, the outside fill, regions of
// several rectangles, the classification actions, progress and cancel.

#include "datastorage/DataProcessing_invert.h"
#include "datastorage/DataProcessing_mul.h"
#include "datastorage/RunProcessing.h"
#include "datastorage/simd/SimdLevel.h"

#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

// 8-bit spy: records every call; Process writes input 1 plus 1 (or the
// configured value without inputs' help) so that pointers can be checked.
template <int N>
class Spy : public BaseDataProcessing {
public:
    struct Call {
        bool classify;
        ISize size;
        int tile;
        int uniformMask;
    };

    int ArgumentType(unsigned i) const override { return i <= N ? -1 : 0; }
    bool AlwaysClassify() const override { return always; }

    using BaseDataProcessing::Classify;
    using BaseDataProcessing::Process;
    int Classify(const void* p1) override { return record({p1}); }
    int Classify(const void* p1, const void* p2) override { return record({p1, p2}); }
    void Process(void* out, const void* in1, const ISize& size, int tile) override { write(out, {in1}, size, tile); }
    void Process(void* out, const void* in1, const void* in2, const ISize& size, int tile) override
    {
        write(out, {in1, in2}, size, tile);
    }

    int record(std::vector<const void*> u)
    {
        int mask = 0;
        for (std::size_t i = 0; i < u.size(); ++i)
            mask |= u[i] ? 1 << i : 0;
        calls.push_back({true, {}, -1, mask});
        if (result == kDefault)
            return mask == (1 << u.size()) - 1 ? -1 : 0;
        return result;
    }
    void write(void* out, std::vector<const void*> in, const ISize& size, int tile)
    {
        calls.push_back({false, size, tile, 0});
        auto* o = static_cast<uint8_t*>(out);
        auto* a = static_cast<const uint8_t*>(in[0]);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                o[y * 64 + x] = uint8_t(a[y * 64 + x] + 1);
        if (onProcess)
            onProcess(tile);
    }
    std::vector<ISize> processSizes() const
    {
        std::vector<ISize> s;
        for (const Call& c : calls)
            if (!c.classify)
                s.push_back(c.size);
        return s;
    }

    static constexpr int kDefault = -1000;
    int result = kDefault;
    bool always = false;
    std::vector<Call> calls;
    std::function<void(int)> onProcess;
};

std::vector<uint8_t> read8(const DataChannel& c)
{
    std::vector<uint8_t> v(std::size_t(c.width()) * c.height());
    getData(c, c.rect(), v.data(), unsigned(c.width()));
    return v;
}

// A varied 8-bit channel: element (x, y) = (x * 7 + y * 13) & 0x7f (never 255).
DataChannel varied8(int w, int h)
{
    DataChannel c(ISize{w, h}, -1);
    std::vector<uint8_t> v(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            v[std::size_t(y) * w + x] = uint8_t((x * 7 + y * 13) & 0x7f);
    setData(c, c.rect(), v.data(), unsigned(w));
    return c;
}

uint8_t variedAt(int x, int y) { return uint8_t((x * 7 + y * 13) & 0x7f); }

IRegion regionOf(std::initializer_list<IRect> rects)
{
    IRegion r;
    for (const IRect& k : rects)
        r.add(k);
    return r;
}

} // namespace

class Driver : public ::testing::TestWithParam<int> {
protected:
    Simd::ScopedLevelOverride level{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Level, Driver, ::testing::Values(0, 1),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

TEST_P(Driver, OffsetsCoverTheProcessedAreaOnce)
{
    struct Case {
        IPoint pos;
        ISize in;
    } cases[] = {
        {{0, 0}, {300, 300}},   {{16, 16}, {300, 300}}, {{32, 0}, {64, 64}},     {{-16, -40}, {300, 300}},
        {{64, 128}, {100, 50}}, {{5, 70}, {130, 33}},   {{-200, 0}, {100, 100}},
    };
    for (const Case& c : cases) {
        DataChannel in = varied8(c.in.width, c.in.height);
        DataChannel out(ISize{200, 150}, -1);
        Spy<1> spy;
        OutputRecord rec{&out, IRegion(out.rect())};
        RunProcessing(spy, rec, InputRecord{&in, c.pos});
        const std::vector<uint8_t> v = read8(out);
        const IRect area = out.rect().intersected(IRect{0, 0, c.in.width, c.in.height}.translated(c.pos.x, c.pos.y));
        long long processedArea = 0;
        for (const auto& call : spy.calls)
            processedArea += (long long)call.size.width * call.size.height;
        EXPECT_EQ(processedArea, area.isEmpty() ? 0 : (long long)area.width() * area.height());
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) {
                const int expected = area.contains(x, y) ? variedAt(x - c.pos.x, y - c.pos.y) + 1 : 0;
                ASSERT_EQ(v[std::size_t(y) * 200 + x], expected)
                    << x << "," << y << " pos " << c.pos.x << "," << c.pos.y;
            }
    }
}

// Bands of more tiles than the walk looks ahead at once: one input begins
// left of the output, unaligned, the other ends short of it and above it,
// on a region of two rectangles.
TEST_P(Driver, WideBandsWithOffsetInputs)
{
    constexpr int w = 4500, h = 70;
    DataChannel a = varied8(w + 100, h), b = varied8(w - 300, h + 10);
    DataChannel out(ISize{w, h}, -1);
    Spy<2> spy;
    OutputRecord rec{&out, regionOf({IRect{0, 0, w, 40}, IRect{130, 40, w - 70, h}})};
    RunProcessing(spy, rec, InputRecord{&a, {-77, 0}}, InputRecord{&b, {40, -5}});
    const std::vector<uint8_t> v = read8(out);
    long long inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool processed = x >= 40 && x < w - 260 && (y < 40 || (x >= 130 && x < w - 70));
            inside += processed ? 1 : 0;
            ASSERT_EQ(v[std::size_t(y) * w + x], processed ? variedAt(x + 77, y) + 1 : 0) << x << "," << y;
        }
    long long processedArea = 0;
    for (const auto& call : spy.calls)
        processedArea += (long long)call.size.width * call.size.height;
    EXPECT_EQ(processedArea, inside);
}

TEST_P(Driver, PiecesOfUnalignedInputs)
{
    // Input at (16, 16): an interior tile gives four pieces in band order,
    // the tile at the origin one piece of 48 x 48.
    DataChannel in = varied8(300, 300);
    DataChannel out(ISize{256, 256}, -1);
    Spy<1> spy;
    OutputRecord rec{&out, IRegion(IRect{0, 0, 128, 128})};
    RunProcessing(spy, rec, InputRecord{&in, {16, 16}});
    std::vector<ISize> sizes = spy.processSizes();
    ASSERT_EQ(sizes.size(), 1u + 2 + 2 + 4);
    EXPECT_EQ(sizes[0], (ISize{48, 48}));
    const std::vector<ISize> interior{{16, 16}, {48, 16}, {16, 48}, {48, 48}};
    EXPECT_EQ(std::vector<ISize>(sizes.end() - 4, sizes.end()), interior);

    // Two inputs at (0, 0) and (8, 0): columns 0..7 and 8..63 of every tile.
    DataChannel in2 = varied8(300, 300);
    Spy<2> spy2;
    OutputRecord rec2{&out, IRegion(IRect{64, 64, 128, 128})};
    RunProcessing(spy2, rec2, InputRecord{&in, {0, 0}}, InputRecord{&in2, {8, 0}});
    EXPECT_EQ(spy2.processSizes(), (std::vector<ISize>{{8, 64}, {56, 64}}));

    // A full-width piece of 10 rows is one row of 640 elements; a 32-wide
    // piece keeps its shape.
    Spy<1> spy3;
    OutputRecord rec3{&out, IRegion(IRect{0, 0, 64, 10})};
    RunProcessing(spy3, rec3, InputRecord{&in, {0, 0}});
    EXPECT_EQ(spy3.processSizes(), (std::vector<ISize>{{640, 1}}));
    DataChannel small = varied8(64, 64);
    DataChannel out64(ISize{64, 64}, -1);
    Spy<1> spy4;
    OutputRecord rec4{&out64, IRegion(out64.rect())};
    RunProcessing(spy4, rec4, InputRecord{&small, {32, 0}});
    EXPECT_EQ(spy4.processSizes(), (std::vector<ISize>{{32, 64}}));
}

TEST_P(Driver, RegionOfTwoRectanglesInOneTile)
{
    DataChannel in = varied8(200, 200);
    DataChannel out(ISize{200, 200}, -1);
    Spy<1> spy;
    ProgressData progress;
    const IRegion target = regionOf({{10, 10, 30, 30}, {40, 5, 60, 50}, {100, 90, 170, 100}});
    OutputRecord rec{&out, target};
    RunProcessing(spy, rec, InputRecord{&in, {0, 0}}, &progress);
    QRegion expected;
    for (const IRect& r : target.rects())
        expected += QRect(r.left, r.top, r.width(), r.height());
    const std::vector<uint8_t> v = read8(out);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(v[std::size_t(y) * 200 + x], expected.contains(QPoint(x, y)) ? variedAt(x, y) + 1 : 0)
                << x << "," << y;
    // The shared tile is visited (and counted) once per rectangle.
    EXPECT_EQ(progress.total, 1 + 1 + 2);
    EXPECT_EQ(progress.done.load(), progress.total);
    EXPECT_DOUBLE_EQ(progress.fraction.load(), 1.0);
}

TEST_P(Driver, OutsideFill)
{
    DataChannel in(ISize{64, 64}, -1);
    const uint8_t seven = 7;
    in.fill(in.rect(), &seven);
    auto inv16 = MakeDataProcessing_invert(-2, -1);
    DataChannel out16(ISize{64, 64}, -2);
    OutputRecord rec{&out16, IRegion(out16.rect()), true, 255};
    RunProcessing(*inv16, rec, InputRecord{&in, {32, 0}});
    std::vector<uint16_t> v(64 * 64);
    getData(out16, out16.rect(), v.data(), 128);
    EXPECT_EQ(v[0], 65535);
    EXPECT_EQ(v[31 + 63 * 64], 65535);
    EXPECT_EQ(v[32], 248 * 257);

    auto invf = MakeDataProcessing_invert(-3, -1);
    DataChannel outf(ISize{64, 64}, -3);
    OutputRecord recf{&outf, IRegion(outf.rect()), true, 255};
    RunProcessing(*invf, recf, InputRecord{&in, {32, 0}});
    std::vector<float> f(64 * 64);
    getData(outf, outf.rect(), f.data(), 256);
    EXPECT_EQ(f[5], 1.0f);

    // Inputs that miss the target entirely: all of the target is filled,
    // as a partly covered target would have its uncovered part filled.
    auto inv8 = MakeDataProcessing_invert(-1, -1);
    DataChannel out8(ISize{100, 100}, -1);
    OutputRecord miss{&out8, IRegion(IRect{10, 10, 90, 90}), true, 9};
    RunProcessing(*inv8, miss, InputRecord{&in, {200, 0}});
    std::vector<uint8_t> m = read8(out8);
    EXPECT_EQ(m[10 * 100 + 10], 9);
    EXPECT_EQ(m[89 * 100 + 89], 9);
    EXPECT_EQ(m[5 * 100 + 5], 0);

    // A region wholly outside the output writes nothing.
    DataChannel untouched(ISize{50, 50}, -1);
    OutputRecord outside{&untouched, IRegion(IRect{60, 60, 90, 90}), true, 9};
    RunProcessing(*inv8, outside, InputRecord{&in, {0, 0}});
    EXPECT_TRUE(untouched.isUniform());
    const DataChannel zero(ISize{50, 50}, -1);
    EXPECT_EQ(untouched.tileAt(0), zero.tileAt(0));
}

TEST_P(Driver, ClassificationActions)
{
    // Uniform input, default classification: one {1, 1} Process and a shared
    // constant tile of its value.
    DataChannel in(ISize{128, 64}, -1);
    const uint8_t forty = 40;
    in.fill(in.rect(), &forty);
    DataChannel out(ISize{128, 64}, -1);
    Spy<1> spy;
    OutputRecord rec{&out, IRegion(IRect{0, 0, 64, 64})};
    RunProcessing(spy, rec, InputRecord{&in, {0, 0}});
    ASSERT_EQ(spy.calls.size(), 2u);
    EXPECT_TRUE(spy.calls[0].classify);
    EXPECT_EQ(spy.calls[1].size, (ISize{1, 1}));
    DataChannel ref(ISize{64, 64}, -1);
    const uint8_t fortyOne = 41;
    ref.setTileValue(0, &fortyOne);
    EXPECT_EQ(out.tileAt(0), ref.tileAt(0));

    // Result 1 on a whole varied tile of the same type: the same tile object.
    DataChannel v = varied8(128, 64);
    Spy<1> take;
    take.always = true;
    take.result = 1;
    OutputRecord rec2{&out, IRegion(IRect{64, 0, 128, 64})};
    RunProcessing(take, rec2, InputRecord{&v, {0, 0}});
    EXPECT_EQ(out.tileAt(1), v.tileAt(1));
    EXPECT_EQ(take.processSizes().size(), 0u);

    // -2 leaves the output; a result naming no input computes.
    Spy<1> leave;
    leave.always = true;
    leave.result = -2;
    OutputRecord rec3{&out, IRegion(out.rect())};
    RunProcessing(leave, rec3, InputRecord{&v, {0, 0}});
    EXPECT_EQ(out.tileAt(1), v.tileAt(1));
    Spy<1> bogus;
    bogus.always = true;
    bogus.result = 2;
    RunProcessing(bogus, rec3, InputRecord{&v, {0, 0}});
    EXPECT_EQ(bogus.processSizes().size(), 2u);
    EXPECT_EQ(read8(out)[3 * 128 + 70], variedAt(70, 3) + 1);
}

namespace {
// Takes input k over (converted), for the 8 to 16-bit test.
class TakeOver16 : public BaseDataProcessing {
public:
    int ArgumentType(unsigned i) const override { return i == 0 ? -2 : i == 1 ? -1 : 0; }
    bool AlwaysClassify() const override { return true; }
    using BaseDataProcessing::Classify;
    int Classify(const void*) override { return 1; }
};
} // namespace

TEST_P(Driver, TakeOverConvertsTo16Bit)
{
    DataChannel v = varied8(100, 70);
    DataChannel uni(ISize{100, 70}, -1);
    const uint8_t c = 200;
    uni.fill(uni.rect(), &c);
    TakeOver16 p;
    for (const DataChannel* src : {&v, &uni}) {
        DataChannel out(ISize{100, 70}, -2);
        OutputRecord rec{&out, IRegion(IRect{3, 0, 100, 70})};
        RunProcessing(p, rec, InputRecord{src, {0, 0}});
        std::vector<uint16_t> o(100 * 70);
        getData(out, out.rect(), o.data(), 200);
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 100; ++x) {
                const int in = src == &v ? variedAt(x, y) : 200;
                ASSERT_EQ(o[std::size_t(y) * 100 + x], x < 3 ? 0 : in * 257) << x << "," << y;
            }
    }
}

TEST_P(Driver, InPlaceEqualsOutOfPlace)
{
    DataChannel a = varied8(150, 130);
    DataChannel b(ISize{150, 130}, -1);
    std::vector<uint8_t> bv(150 * 130);
    for (std::size_t i = 0; i < bv.size(); ++i)
        bv[i] = uint8_t(i * 31 + 5);
    setData(b, b.rect(), bv.data(), 150);
    auto mul = MakeDataProcessing_mul(-1, -1, -1);
    DataChannel separate(ISize{150, 130}, -1);
    OutputRecord r1{&separate, IRegion(IRect{5, 7, 140, 120})};
    RunProcessing(*mul, r1, InputRecord{&a, {0, 0}}, InputRecord{&b, {-3, 2}});
    DataChannel inPlace(a);
    OutputRecord r2{&inPlace, IRegion(IRect{5, 7, 140, 120})};
    RunProcessing(*mul, r2, InputRecord{&inPlace, {0, 0}}, InputRecord{&b, {-3, 2}});
    const auto s = read8(separate), p = read8(inPlace), orig = read8(a);
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 150; ++x) {
            const std::size_t i = std::size_t(y) * 150 + x;
            const bool inside = x >= 5 && x < 140 && y >= 7 && y < 120 && x + 3 < 150 && y - 2 >= 0;
            ASSERT_EQ(p[i], inside ? s[i] : orig[i]) << x << "," << y;
        }
}

// The output as its own input at the places written: the driver writes into
// the tile it reads (no copy) when it alone holds it, and copies it when a
// second owner or another reader could see the writes.
TEST_P(Driver, InPlaceWritesOwnTileOnlyWhenUnshared)
{
    const auto plusOne = [](const std::vector<uint8_t>& v) {
        std::vector<uint8_t> r(v);
        for (auto& x : r)
            x = uint8_t(x + 1);
        return r;
    };
    DataChannel c = varied8(128, 64);
    const std::vector<uint8_t> start = read8(c);
    Spy<1> spy;
    OutputRecord all{&c, IRegion(c.rect())};
    const DataChannel::Tile* own = c.tileAt(0);
    RunProcessing(spy, all, InputRecord{&c, {0, 0}});
    EXPECT_EQ(c.tileAt(0), own);
    EXPECT_EQ(read8(c), plusOne(start));

    // A copy of the channel shares the tiles: it keeps its elements.
    const DataChannel keep(c);
    RunProcessing(spy, all, InputRecord{&c, {0, 0}});
    EXPECT_NE(c.tileAt(0), keep.tileAt(0));
    EXPECT_EQ(read8(keep), plusOne(start));
    EXPECT_EQ(read8(c), plusOne(plusOne(start)));

    // A reader that has the tile pinned sees no write.
    const std::vector<uint8_t> before = read8(c);
    {
        const DataChannel::TileReadOnly reader(c, 1);
        const std::vector<uint8_t> pinned(reader.data(), reader.data() + kTileElements);
        RunProcessing(spy, all, InputRecord{&c, {0, 0}});
        EXPECT_NE(c.tileAt(1), reader.tile());
        EXPECT_TRUE(std::equal(pinned.begin(), pinned.end(), reader.data()));
    }
    EXPECT_EQ(read8(c), plusOne(before));

    // The output read at another place of the same tile: every element is
    // computed from the values before the call.
    const std::vector<uint8_t> prior = read8(c);
    OutputRecord shifted{&c, IRegion(IRect{5, 3, 64, 64})};
    RunProcessing(spy, shifted, InputRecord{&c, {5, 3}});
    const std::vector<uint8_t> after = read8(c);
    for (int y = 3; y < 64; ++y)
        for (int x = 5; x < 64; ++x)
            ASSERT_EQ(after[std::size_t(y) * 128 + x], uint8_t(prior[std::size_t(y - 3) * 128 + x - 5] + 1))
                << x << "," << y;
}

TEST_P(Driver, TypeMismatchIsAProgrammingError)
{
    auto mul = MakeDataProcessing_mul(-1, -1, -2);
    DataChannel out(ISize{64, 64}, -1), a(ISize{64, 64}, -1), b(ISize{64, 64}, -1);
    OutputRecord rec{&out, IRegion(out.rect())};
#ifdef NDEBUG
    EXPECT_THROW(RunProcessing(*mul, rec, InputRecord{&a, {0, 0}}, InputRecord{&b, {0, 0}}), std::logic_error);
#else
    EXPECT_DEATH(RunProcessing(*mul, rec, InputRecord{&a, {0, 0}}, InputRecord{&b, {0, 0}}), "");
#endif
}

TEST_P(Driver, ProgressFromSeveralThreadsEndsExact)
{
    DataChannel in = varied8(700, 300);
    auto inv = MakeDataProcessing_invert(-1, -1);
    constexpr int kThreads = 4;
    std::vector<DataChannel> outs(kThreads, DataChannel(ISize{700, 300}, -1));
    std::vector<std::unique_ptr<ProgressData>> progress;
    for (int i = 0; i < kThreads; ++i)
        progress.push_back(std::make_unique<ProgressData>());
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop)
            for (auto& p : progress)
                EXPECT_LE(p->fraction.load(), 1.0);
    });
    std::vector<std::thread> workers;
    for (int i = 0; i < kThreads; ++i)
        workers.emplace_back([&, i] {
            OutputRecord rec{&outs[i], IRegion(IRect{0, 0, 700, 300})};
            RunProcessing(*inv, rec, InputRecord{&in, {0, 0}}, progress[i].get());
        });
    for (auto& w : workers)
        w.join();
    stop = true;
    reader.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(progress[i]->total, 11 * 5);
        EXPECT_EQ(progress[i]->done.load(), 11 * 5);
        EXPECT_DOUBLE_EQ(progress[i]->fraction.load(), 1.0);
        EXPECT_EQ(read8(outs[i])[299 * 700 + 699], 255 - variedAt(699, 299));
    }
}

TEST_P(Driver, CancelFromAnotherThreadLeavesLaterTilesUnchanged)
{
    DataChannel in = varied8(320, 128);
    DataChannel out(ISize{320, 128}, -1);
    const uint8_t marker = 250;
    out.fill(out.rect(), &marker);
    ProgressData progress;
    std::atomic<int> stage{0};
    Spy<1> spy;
    spy.onProcess = [&](int tile) {
        if (tile == 2) {
            stage = 1;
            while (stage != 2)
                std::this_thread::yield();
        }
    };
    std::thread canceller([&] {
        while (stage != 1)
            std::this_thread::yield();
        progress.requestCancel();
        stage = 2;
    });
    OutputRecord rec{&out, IRegion(out.rect()), true, 0};
    RunProcessing(spy, rec, InputRecord{&in, {0, 0}}, &progress);
    canceller.join();
    EXPECT_TRUE(progress.isCancelled());
    EXPECT_EQ(progress.done.load(), 3);
    const auto v = read8(out);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 320; ++x) {
            const int tile = (y / 64) * 5 + x / 64;
            ASSERT_EQ(v[std::size_t(y) * 320 + x], tile <= 2 ? variedAt(x, y) + 1 : 250) << x << "," << y;
        }
    // A run that starts cancelled does nothing.
    Spy<1> idle;
    RunProcessing(idle, rec, InputRecord{&in, {0, 0}}, &progress);
    EXPECT_TRUE(idle.calls.empty());
}

// Every walk lets go of every output tile it wrote, the last one included and
// after a cancel or a tile hook, so that the release rule runs (a uniform
// result becomes the constant tile) and no write pin is left for later
// writers to trip over (a driver that held its output tile from one tile to
// the next could miss the end). Edge tiles in every table row.
// Walks of whole tiles pin each input a run of tiles at a time: runs that
// end at a band's end, at a rectangle's edge and beside partial tiles, inputs
// placed whole tiles away, one channel read twice, uniform tiles inside a
// run, an output that shares its tiles with an input, and a reader pinning
// the input's tiles meanwhile. Every pin is let go, and the input is kept.
TEST_P(Driver, RunsOfWholeTilesKeepInputsAndLetGo)
{
    constexpr int w = 4500, h = 200;
    const uint8_t five = 5;
    struct Case {
        IPoint posA, posB;
        bool sameChannel, shareOutput;
    } cases[] = {
        {{0, 0}, {0, 0}, false, false},
        {{-128, -64}, {64, 0}, false, false},
        {{-64, 0}, {-64, 0}, true, false},
        {{0, 0}, {-192, -64}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posA.x * 1000 + c.posB.x);
        DataChannel a = varied8(w + 256, h + 64), other = varied8(w, h + 64);
        // Uniform tiles inside the runs: both inputs' in one, a's alone in another.
        for (const IRect& t : {IRect{640, 64, 704, 128}, IRect{2560, 0, 2624, 64}})
            a.fill(t, &five);
        const DataChannel& b = c.sameChannel ? a : other;
        if (!c.sameChannel)
            other.fill(IRect{640 - c.posB.x + c.posA.x, 64 - c.posB.y + c.posA.y, 704 - c.posB.x + c.posA.x,
                             128 - c.posB.y + c.posA.y},
                       &five);
        const std::vector<uint8_t> before = read8(a);
        DataChannel out = c.shareOutput ? DataChannel(a) : DataChannel(ISize{w + 256, h + 64}, -1);
        const std::vector<uint8_t> outBefore = read8(out);
        std::atomic<bool> stop{false};
        std::thread reader([&] {
            for (int n = 0; !stop.load(); n = (n + 7) % a.tileCount()) {
                DataChannel::TileReadOnly r(a, n);
                volatile uint8_t v = r.data()[4095];
                (void)v;
            }
        });
        Spy<2> spy;
        const IRegion region = regionOf({IRect{0, 0, w, 64}, IRect{64, 64, 4200, 130}, IRect{0, 130, 3000, 200}});
        OutputRecord rec{&out, region};
        RunProcessing(spy, rec, InputRecord{&a, c.posA}, InputRecord{&b, c.posB});
        stop = true;
        reader.join();

        EXPECT_EQ(read8(a), before);
        const IRect clip = out.rect()
                               .intersected(a.rect().translated(c.posA.x, c.posA.y))
                               .intersected(b.rect().translated(c.posB.x, c.posB.y));
        auto inRegion = [&](int x, int y) {
            return std::any_of(region.rects().begin(), region.rects().end(),
                               [&](const IRect& r) { return r.contains(x, y); });
        };
        const std::vector<uint8_t> v = read8(out);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                const std::size_t i = std::size_t(y) * out.width() + x;
                const bool processed = clip.contains(x, y) && inRegion(x, y);
                const int ax = x - c.posA.x, ay = y - c.posA.y;
                const int expected = processed ? before[std::size_t(ay) * a.width() + ax] + 1 : outBefore[i];
                ASSERT_EQ(v[i], expected) << x << "," << y;
            }
        for (const DataChannel* ch : {&a, &other, &out})
            for (int n = 0; n < ch->tileCount(); ++n) {
                ASSERT_EQ(ch->tileAt(n)->readers(), 0) << n;
                ASSERT_EQ(ch->tileAt(n)->writers(), 0) << n;
            }
    }
}

// A copy of the output, a reader of it or a channel sharing one of its
// tiles, made while a walk of whole tiles computes an earlier tile, keeps the
// values of the tiles not yet reached: each is made private at its turn
// (also by a walk that would pin its output tiles ahead of their turn).
TEST_P(Driver, WholeTileWalkLeavesLaterTilesToTheirHolders)
{
    constexpr int w = 64 * 12, h = 64;
    const DataChannel in = varied8(w, h);
    auto oldAt = [](int x, int y) { return uint8_t(0x80 | ((x * 3 + y * 5) & 0x7f)); };
    std::vector<uint8_t> old(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            old[std::size_t(y) * w + x] = oldAt(x, y);
    enum Holder { Copy, Reader, SharedTile };
    for (Holder holder : {Copy, Reader, SharedTile}) {
        SCOPED_TRACE(int(holder));
        DataChannel out(ISize{w, h}, -1), copy, other(ISize{64, 64}, -1);
        setData(out, out.rect(), old.data(), w);
        DataChannel::TileReadOnly reader;
        Spy<1> spy; // writes tile 2, then makes the holder
        spy.onProcess = [&](int tile) {
            if (tile != 2)
                return;
            if (holder == Copy)
                copy = out;
            else if (holder == Reader)
                reader = DataChannel::TileReadOnly(out, 5);
            else
                other.shareTile(0, out, 7);
        };
        OutputRecord rec{&out, IRegion(out.rect())};
        RunProcessing(spy, rec, InputRecord{&in, {0, 0}});

        const std::vector<uint8_t> v = read8(out), c = holder == Copy ? read8(copy) : std::vector<uint8_t>{},
                                   o = read8(other);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = std::size_t(y) * w + x;
                ASSERT_EQ(v[i], variedAt(x, y) + 1) << x << "," << y;
                if (holder == Copy) {
                    ASSERT_EQ(c[i], x < 192 ? variedAt(x, y) + 1 : oldAt(x, y)) << x << "," << y;
                }
                if (holder == Reader && x >= 320 && x < 384) {
                    ASSERT_EQ(reader.data()[(x - 320) + y * 64], oldAt(x, y)) << x << "," << y;
                }
                if (holder == SharedTile && x >= 448 && x < 512) {
                    ASSERT_EQ(o[std::size_t(x - 448) + std::size_t(y) * 64], oldAt(x, y)) << x << "," << y;
                }
            }
        reader = DataChannel::TileReadOnly();
        for (int n = 0; n < out.tileCount(); ++n) {
            ASSERT_EQ(out.tileAt(n)->readers(), 0) << n;
            ASSERT_EQ(out.tileAt(n)->writers(), 0) << n;
        }
    }
}

// Copies of the output taken from another thread during walks of whole
// tiles: every walk still writes all of its output, every pin is let go of,
// and a copy taken before the walks keeps its values.
TEST_P(Driver, WholeTileWalksBesideCopiesFromAnotherThread)
{
    constexpr int w = 64 * 40, h = 64 * 3;
    const DataChannel in = varied8(w, h);
    DataChannel out(ISize{w, h}, -1);
    const DataChannel before(out);
    std::atomic<bool> stop{false};
    std::atomic<int> copies{0};
    std::thread copier([&] {
        while (!stop.load()) {
            const DataChannel c(out);
            copies.fetch_add(1);
        }
    });
    Spy<1> spy;
    for (int walk = 0; walk < 20; ++walk) {
        OutputRecord rec{&out, IRegion(out.rect())};
        RunProcessing(spy, rec, InputRecord{&in, {0, 0}});
    }
    stop = true;
    copier.join();
    EXPECT_GT(copies.load(), 0);
    const std::vector<uint8_t> v = read8(out);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(v[std::size_t(y) * w + x], variedAt(x, y) + 1) << x << "," << y;
    EXPECT_EQ(read8(before), std::vector<uint8_t>(std::size_t(w) * h, 0));
    for (int n = 0; n < out.tileCount(); ++n) {
        ASSERT_EQ(out.tileAt(n)->readers(), 0) << n;
        ASSERT_EQ(out.tileAt(n)->writers(), 0) << n;
    }
}

// Batched walks (runs of tiles whose pins are taken and let go of a run at
// a time) while another thread copies the output and reads tiles of the
// input: every walk writes all of its output, a copy taken before keeps its
// values, the reader sees the input's values, and no pin is left.
TEST(DriverRuns, BatchedWalksBesideCopiesAndReadsFromAnotherThread)
{
    if (Simd::level() < 2)
        GTEST_SKIP() << "no batched kernel below AVX2";
    constexpr int w = 64 * 40 + 20, h = 64 * 3;
    const DataChannel in = varied8(w, h);
    DataChannel out(ISize{w, h}, -1);
    const DataChannel before(out);
    auto inv = MakeDataProcessing_invert(-1, -1);
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0}, wrong{0};
    std::thread other([&] {
        for (int n = 0; !stop.load(); n = (n + 5) % in.tileCount()) {
            const DataChannel c(out);
            const DataChannel::TileReadOnly a(in, n);
            const IRect t = in.tileRect(n);
            if (a.data()[0] != variedAt(t.left, t.top))
                wrong.fetch_add(1);
            rounds.fetch_add(1);
        }
    });
    // The walks overlap at least a few of the other thread's rounds.
    while (rounds.load() == 0)
        std::this_thread::yield();
    const int first = rounds.load();
    for (int walk = 0; walk < 20 || (rounds.load() < first + 20 && walk < 5000); ++walk) {
        OutputRecord rec{&out, IRegion(out.rect())};
        RunProcessing(*inv, rec, InputRecord{&in, {0, 0}});
    }
    stop = true;
    other.join();
    EXPECT_GE(rounds.load(), first + 20);
    EXPECT_EQ(wrong.load(), 0);
    const std::vector<uint8_t> v = read8(out);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(v[std::size_t(y) * w + x], 255 - variedAt(x, y)) << x << "," << y;
    EXPECT_EQ(read8(before), std::vector<uint8_t>(std::size_t(w) * h, 0));
    for (const DataChannel* ch : {&in, static_cast<const DataChannel*>(&out)})
        for (int n = 0; n < ch->tileCount(); ++n) {
            ASSERT_EQ(ch->tileAt(n)->readers(), 0) << n;
            ASSERT_EQ(ch->tileAt(n)->writers(), 0) << n;
        }
}

TEST_P(Driver, EveryWalkLetsGoOfItsOutputTiles)
{
    const uint8_t six = 6, seven = 7;
    DataChannel in(ISize{150, 100}, -1);
    in.fill(in.rect(), &six);
    enum Walk { Whole, TwoRects, Unaligned, Cancelled, Steps, StepsWithHook };
    for (Walk walk : {Whole, TwoRects, Unaligned, Cancelled, Steps, StepsWithHook}) {
        SCOPED_TRACE(int(walk));
        DataChannel a(ISize{150, 100}, -1), b(ISize{150, 100}, -1);
        Spy<1> spy; // computes every tile: in + 1 = 7
        spy.always = true;
        spy.result = 0;
        OutputRecord ra{&a, IRegion(a.rect())}, rb{&b, IRegion(b.rect())};
        ProgressData progress;
        int hooked = 0;
        switch (walk) {
        case Whole: RunProcessing(spy, ra, InputRecord{&in, {0, 0}}); break;
        case TwoRects:
            ra.region = regionOf({{0, 0, 150, 40}, {0, 40, 150, 100}});
            RunProcessing(spy, ra, InputRecord{&in, {0, 0}});
            break;
        case Unaligned:
            // The input one column over: the last column of a stays as it was.
            ra.region = IRegion(IRect{0, 0, 149, 100});
            RunProcessing(spy, ra, InputRecord{&in, {-1, 0}});
            a.fill(IRect{149, 0, 150, 100}, &seven);
            break;
        case Cancelled:
            spy.onProcess = [&](int tile) {
                if (tile == 1)
                    progress.requestCancel();
            };
            RunProcessing(spy, ra, InputRecord{&in, {0, 0}}, &progress);
            // Tiles 0 and 1 ran; fill the tiles after the cancel.
            a.fill(IRect{128, 0, 150, 64}, &seven);
            a.fill(IRect{0, 64, 150, 100}, &seven);
            break;
        case Steps:
        case StepsWithHook: {
            std::vector<ProcessingStep> steps(2);
            steps[0].processor = &spy;
            steps[0].out = &ra;
            steps[1].processor = &spy;
            steps[1].out = &rb;
            for (ProcessingStep& s : steps) {
                s.in[0] = InputRecord{&in, {0, 0}};
                s.inputs = 1;
            }
            TileHook hook;
            if (walk == StepsWithHook)
                hook = [&](int tx, int ty, const IRect& r) {
                    if ((tx + ty) % 2 == 0)
                        return false;
                    const IRect t = IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64}.intersected(r);
                    a.fill(t, &seven);
                    b.fill(t, &seven);
                    ++hooked;
                    return true;
                };
            RunProcessingTileByTile(steps, hook);
            break;
        }
        }
        if (walk == StepsWithHook) {
            EXPECT_EQ(hooked, 3);
        }
        if (walk != Steps && walk != StepsWithHook)
            b.fill(b.rect(), &seven);
        for (const DataChannel* c : {&a, &b})
            for (int n = 0; n < c->tileCount(); ++n) {
                EXPECT_EQ(c->tileAt(n)->writers(), 0) << n;
                EXPECT_TRUE(c->isTileUniform(n)) << n;
                uint8_t v = 0;
                c->tileValue(n, &v);
                EXPECT_EQ(v, seven) << n;
            }
    }
}

TEST(SplitRegionForTiles, AtMostSquareOfInputsPlusOne)
{
    const IRect bounds{0, 0, 1000, 1000};
    const IRect inB[3] = {bounds.translated(-5, -9), bounds.translated(-17, -33), bounds.translated(-40, -60)};
    const IPoint off[3] = {{-5, -9}, {-17, -33}, {-40, -60}};
    IRect pieces[16];
    const int n = SplitRegionForTiles({64, 64, 128, 128}, pieces, 0, 16, bounds, inB, off, 3);
    EXPECT_EQ(n, 16);
    QRegion covered;
    long long area = 0;
    for (int i = 0; i < n; ++i) {
        covered += QRect(pieces[i].left, pieces[i].top, pieces[i].width(), pieces[i].height());
        area += (long long)pieces[i].width() * pieces[i].height();
        for (int k = 0; k < 3; ++k) {
            const IRect r = pieces[i].translated(off[k].x, off[k].y);
            EXPECT_EQ(r.left >> 6, (r.right - 1) >> 6);
            EXPECT_EQ(r.top >> 6, (r.bottom - 1) >> 6);
        }
    }
    EXPECT_EQ(area, 64 * 64);
    EXPECT_EQ(covered, QRegion(64, 64, 64, 64));
}
