// Display pyramids: level rules, lazy rebuild against an eager build,
// invalidation, transaction numbers and the signals of transfers.
#include "datastorage/DataPyramid.h"
#include "datastorage/LevelReduction.h"
#include "datastorage/PixelPlane.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

// Profiles are told apart by object and not by what they answer: two TestProfile instances both
// report kRGB, yet the colour conversion test expects a throw as soon as plane and pyramid hold
// different ones.
class TestProfile : public CMM::cProfileBase {
public:
    uint32_t dataColorSpace() const override { return kRGB; }
};

// Rows are packed without padding, so two channels of equal size and type can be compared byte for
// byte however their tiles are stored or shared.
std::vector<uint8_t> readChannel(const DataChannel& c)
{
    std::vector<uint8_t> v(std::size_t(c.width()) * std::size_t(c.height()) * std::size_t(c.elementSize()));
    getData(c, c.rect(), v.data(), unsigned(c.width() * c.elementSize()));
    return v;
}

// A channel with a pattern that differs between neighbours (8-bit).
void paint(DataChannel& c, int seed)
{
    // One byte per element and a stride equal to the width: this holds for 8-bit channels only.
    // For x 3, y 4 and seed 5 the sample is 21 + 52 + 155 + 1 = 229; the mask wraps larger sums
    // into a byte.
    std::vector<uint8_t> v(std::size_t(c.width()) * std::size_t(c.height()));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            v[std::size_t(y * c.width() + x)] = uint8_t((x * 7 + y * 13 + seed * 31 + (x * y) % 11) & 255);
    setData(c, c.rect(), v.data(), unsigned(c.width()));
}

PixelPlane paintedPlane(ISize size, int seed = 0)
{
    PixelPlane p(kSetRGB, kTypeU8, size);
    // The loop needs the ids from kChRed to kChBlue to be consecutive. Adding the id to the seed
    // gives each channel its own pattern, so a mix-up of channels shows in the comparisons.
    for (ChannelId id = kChRed; id <= kChBlue; ++id)
        paint(*p.writableChannel(id), seed + id);
    return p;
}

// Records the signals of a pyramid, with the pending region seen during Updated.
struct Recorder {
    std::vector<std::pair<char, int>> events;
    IRegion pendingAtUpdate;
    explicit Recorder(DataPyramid& p)
    {
        QObject::connect(&p, &DataPyramid::Updated, [this, &p](int t) {
            events.push_back({'U', t});
            // The region has to be read inside the slot, because it is empty again once the
            // emitting call has returned.
            pendingAtUpdate = p.pending();
        });
        QObject::connect(&p, &DataPyramid::Recreated, [this](int t) { events.push_back({'R', t}); });
        QObject::connect(&p, &DataPyramid::ProfileChanged, [this](int t) { events.push_back({'F', t}); });
        QObject::connect(&p, &DataPyramid::PaletteChanged, [this](int t) { events.push_back({'P', t}); });
    }
    // Gives the signals as one letter each in the order they came, so one comparison checks kind,
    // number and order; an empty string means that nothing was signalled.
    std::string kinds() const
    {
        std::string s;
        for (auto& e : events)
            s += e.first;
        return s;
    }
};

} // namespace

// Each level halves both sides, rounding up, until neither is over 64: 129 gives 65 and then 33,
// while 64 x 64 stays alone. A side of 1 stays 1, so 1 x 1000 runs through 500, 250 and 125 to 63.
TEST(DisplayPyramid, LevelSizesAndCounts)
{
    struct Case {
        ISize size;
        std::vector<ISize> levels;
    } cases[] = {
        {{100, 30}, {{100, 30}, {50, 15}}},
        {{64, 64}, {{64, 64}}},
        {{129, 1}, {{129, 1}, {65, 1}, {33, 1}}},
        {{0, 0}, {{64, 64}}}, // replaced by 64 x 64
    };
    for (const Case& c : cases) {
        DataPyramid p(kTypeU8, c.size);
        // The count is asserted first because the loop below indexes the expected sizes by the
        // pyramid's own level number.
        ASSERT_EQ(p.levelCount(), int(c.levels.size())) << c.size.width << "x" << c.size.height;
        for (int i = 0; i < p.levelCount(); ++i)
            EXPECT_EQ(p.level(i).size(), c.levels[std::size_t(i)]);
    }
    DataPyramid tall(kTypeU8, ISize{1, 1000});
    EXPECT_EQ(tall.levelCount(), 5);
    EXPECT_EQ(tall.level(4).size(), (ISize{1, 63}));
}

// The scale is passed in and out: it comes back relative to the chosen level. That level is the
// coarsest one that need not be enlarged: 0.3 doubles to 0.6 on level 1, and level 2 would need
// 1.2. Past the last level the remainder just gets smaller, as 0.01 * 16 = 0.16.
TEST(DisplayPyramid, LevelForScale)
{
    DataPyramid p(kTypeU8, ISize{1024, 1024}); // 5 levels
    struct Case {
        double scale;
        int level;
        double rel;
    } cases[] = {{1.0, 0, 1.0}, {0.5, 1, 1.0}, {0.3, 1, 0.6}, {0.24, 2, 0.96}, {2.0, 0, 2.0}, {0.01, 4, 0.16}};
    for (const Case& c : cases) {
        double s = c.scale;
        EXPECT_EQ(p.levelForScale(s), c.level) << c.scale;
        EXPECT_NEAR(s, c.rel, 1e-9) << c.scale;
    }
    // With no levels to choose from, the answer is 0 and the caller's scale is left exactly as it
    // was.
    DataPyramid empty;
    double s = 0.3;
    EXPECT_EQ(empty.levelForScale(s), 0);
    EXPECT_EQ(s, 0.3);
}

// The expected levels are built by hand, one from the other, and each is compared with what the
// pyramid derives when that level is first read.
TEST(DisplayPyramid, LazyLevelsEqualEagerBuild)
{
    const PixelPlane plane = paintedPlane({300, 200});
    DataPyramid p(plane);
    ASSERT_EQ(p.levelCount(), 4);
    for (ChannelId id = kChRed; id <= kChBlue; ++id) {
        DataChannel eager(*plane.channel(id));
        for (int i = 1; i < p.levelCount(); ++i) {
            DataChannel next(p.level(i).size(), kTypeU8);
            ASSERT_TRUE(downsampleChannel2x(next, eager, next.rect(), eager.rect()));
            const DataChannel* lazy = p.level(i).channel(p.level(i).rect(), id);
            ASSERT_NE(lazy, nullptr);
            EXPECT_EQ(readChannel(*lazy), readChannel(next)) << "level " << i << " id " << id;
            // The next step must start from the level just made. Reducing level 0 directly would
            // round once where the pyramid rounds at every level, and the bytes could differ.
            eager = next;
        }
    }
}

TEST(DisplayPyramid, OnlyTheTilesReadAreRebuilt)
{
    DataPyramid p(paintedPlane({512, 512}));
    ASSERT_EQ(p.levelCount(), 4);
    // Level 2 is 128 x 128, so this rectangle touches only its first tile. That tile covers 128 x
    // 128 of level 1, whose tiles have to be rebuilt first; the coarser level 3 is not needed and
    // stays stale.
    p.level(2).channel(IRect{0, 0, 10, 10}, kChRed);
    EXPECT_EQ(p.level(1).rebuildCount(), 4); // the 2 x 2 source tiles of one level-2 tile
    EXPECT_EQ(p.level(2).rebuildCount(), 1);
    EXPECT_EQ(p.level(3).rebuildCount(), 0);
    EXPECT_TRUE(p.level(2).isUpToDate(0, kChRed));
    EXPECT_FALSE(p.level(2).isUpToDate(0, kChGreen));
    EXPECT_FALSE(p.level(2).isUpToDate(1, kChRed));

    p.level(2).channel(IRect{0, 0, 64, 64}, kChRed); // same tile again: nothing
    EXPECT_EQ(p.level(1).rebuildCount(), 4);
    EXPECT_EQ(p.level(2).rebuildCount(), 1);

    p.level(2).channel(IRect{0, 0, 10, 10}, kChGreen); // per channel
    // The count goes up per tile and channel: the same four level-1 tiles are built once more for
    // Green, 4 + 4 = 8.
    EXPECT_EQ(p.level(1).rebuildCount(), 8);
    EXPECT_EQ(p.level(2).rebuildCount(), 2);
}

TEST(DisplayPyramid, WritingOnePixelInvalidatesOneTilePerLevel)
{
    DataPyramid p(paintedPlane({512, 512}));
    // Reading whole levels brings every Red tile up to date. Without this, tiles never built would
    // be counted as stale further down.
    for (int i = 1; i < p.levelCount(); ++i)
        p.level(i).channel(p.level(i).rect(), kChRed);
    // A new pyramid has its whole image pending; emitting empties that, so what is pending later
    // comes from the write alone.
    p.emitUpdated();
    ASSERT_TRUE(p.pending().isEmpty());
    const int before1 = p.level(1).rebuildCount();

    DataChannel* c = p.level(0).writableChannel(IRect{200, 70, 201, 71}, kChRed);
    const uint8_t v = 1;
    setData(*c, IRect{200, 70, 201, 71}, &v, 1);
    // Pending grows by whole tiles: column 200 / 64 = 3 and row 70 / 64 = 1 give 192..256 by
    // 64..128.
    EXPECT_EQ(p.pending().bounds(), (IRect{192, 64, 256, 128}));
    EXPECT_EQ(p.pending().size(), 1u);
    EXPECT_FALSE(p.level(1).isUpToDate(1, kChRed)); // (100, 35) lies in tile column 1, row 0
    int stale[4] = {};
    // The pixel moves to (100, 35), (50, 17) and (25, 8) on levels 1 to 3, which is one tile each
    // time. Entry 0 of the array stays unused, as level 0 is the source here.
    for (int i = 1; i < p.levelCount(); ++i)
        for (int n = 0; n < p.level(i).tilesAcross() * p.level(i).tilesDown(); ++n)
            stale[i] += p.level(i).isUpToDate(n, kChRed) ? 0 : 1;
    EXPECT_EQ(stale[1], 1);
    EXPECT_EQ(stale[2], 1);
    EXPECT_EQ(stale[3], 1);
    // Reading the level again rebuilds only the stale tile, with the new pixel in.
    const DataChannel* l1 = p.level(1).channel(p.level(1).rect(), kChRed);
    EXPECT_EQ(p.level(1).rebuildCount(), before1 + 1);
    uint8_t out = 0;
    getData(*l1, IRect{100, 35, 101, 36}, &out, 1);
    uint8_t block[4];
    getData(*p.level(0).channel(IRect{200, 70, 202, 72}, kChRed), IRect{200, 70, 202, 72}, block, 2);
    // The four samples are averaged with halves rounded up: 1, 3, 4 and 6 sum to 14, and (14 + 2)
    // / 4 = 4. The sum is formed in int, so it can't overflow a byte.
    EXPECT_EQ(out, uint8_t((block[0] + block[1] + block[2] + block[3] + 2) / 4));
}

TEST(DisplayPyramid, SharedPlaneChannelIsCopiedOnWrite)
{
    PixelPlane plane = paintedPlane({128, 128});
    const auto before = readChannel(*plane.channel(kChRed));
    DataPyramid p(plane);
    EXPECT_EQ(p.channel(kChRed), plane.channel(kChRed)); // shared object
    // The plane still holds the channel object, so asking to write must hand out a separate one;
    // otherwise the fill below would change the caller's plane as well.
    DataChannel* w = p.writableChannel(kChRed);
    EXPECT_NE(w, plane.channel(kChRed));
    w->fill(w->rect(), nullptr);
    EXPECT_EQ(readChannel(*plane.channel(kChRed)), before);
}

TEST(DisplayPyramid, BaseLevelTwoEnlargesTowardLevelZero)
{
    DataPyramid p(kTypeU8, ISize{256, 256}); // Alpha, 3 levels
    // From here level 2, 64 x 64, is the source, and levels 1 and 0 are derived from it by
    // enlarging.
    p.setBaseLevel(2, false);
    DataChannel* base = p.level(2).writableChannel(p.level(2).rect(), kChAlpha);
    const uint8_t v = 200;
    base->fill(IRect{0, 0, 32, 32}, &v);
    // Marks the levels derived from the base as stale once the fill is done, so that the read of
    // level 0 below has to take up the new samples.
    p.level(2).invalidate(p.level(2).rect());
    const DataChannel* l0 = p.level(0).channel(p.level(0).rect(), kChAlpha);
    uint8_t a = 0, b = 0;
    // The 32 x 32 block on level 2 becomes 128 x 128 on level 0. Pixel 127 is the last one inside
    // it and 129 lies just outside, as 129 / 4 = 32.
    getData(*l0, IRect{127, 127, 128, 128}, &a, 1);
    getData(*l0, IRect{129, 129, 130, 130}, &b, 1);
    EXPECT_EQ(a, 200);
    EXPECT_EQ(b, 0);
    // Level 1 was never read directly, so a count above zero shows that level 0 was enlarged step
    // by step through it.
    EXPECT_GT(p.level(1).rebuildCount(), 0);

    // Writing the base invalidates the finer levels too.
    p.level(2).writableChannel(IRect{0, 0, 1, 1}, kChAlpha)->fill(IRect{0, 0, 1, 1}, nullptr);
    EXPECT_FALSE(p.level(0).isUpToDate(0, kChAlpha));
    EXPECT_FALSE(p.level(1).isUpToDate(0, kChAlpha));
}

TEST(DisplayPyramid, IndexedPyramidPicksInsteadOfAveraging)
{
    auto pal = makeRef<DataPalette>();
    pal->count = 16;
    DataPyramid p(pal, ISize{128, 128}, {});
    EXPECT_FALSE(p.averaging());
    std::vector<uint8_t> v(128 * 128);
    // In this checkerboard each 2 x 2 block holds two 0s and two 10s. An average would give 5, an
    // index that occurs nowhere in the image and could name an unrelated colour.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            v[std::size_t(y * 128 + x)] = (x + y) % 2 ? 10 : 0;
    setData(*p.writableChannel(kChIndexed), IRect{0, 0, 128, 128}, v.data(), 128);
    const auto out = readChannel(*p.level(1).channel(p.level(1).rect(), kChIndexed));
    for (uint8_t s : out)
        ASSERT_TRUE(s == 0 || s == 10);
}

TEST(DisplayPyramid, FormatChecksThrowAndVMaskIsHeld)
{
    PixelPlane vmask(channelBit(kChVMask), kTypeU8, ISize{80, 80});
    DataPyramid p(vmask);
    EXPECT_TRUE(p.level(0).hasChannel(kChVMask));
    EXPECT_TRUE(p.level(1).hasChannel(kChVMask));
    EXPECT_NE(p.level(1).channel(p.level(1).rect(), kChVMask), nullptr);

    // Channels of one pyramid must share one sample type, so a format with an 8-bit and a float
    // channel is refused.
    PixelFormat mixed;
    mixed.append(kChRed, kTypeU8);
    mixed.append(kChAlpha, kTypeFloat);
    EXPECT_THROW(DataPyramid(mixed, ISize{10, 10}, {}), std::invalid_argument);
    EXPECT_THROW(DataPyramid(channelBit(18), kTypeU8, ISize{10, 10}, {}), std::invalid_argument);
    EXPECT_THROW(DataPyramid(kSetIndexed, kTypeU8, ISize{10, 10}, {}), std::invalid_argument);
    EXPECT_THROW(DataPyramid(ChannelType(4), ISize{10, 10}), std::invalid_argument);
    auto pal = makeRef<DataPalette>();
    PixelPlane indexedWithAlpha(kSetIndexed | channelBit(kChAlpha), kTypeU8, ISize{8, 8});
    // The palette is set so that the extra Alpha channel is what remains to be refused.
    indexedWithAlpha.setPalette(pal);
    // The braces matter: with parentheses the statement would declare a new variable called
    // indexedWithAlpha, and nothing would throw.
    EXPECT_THROW(DataPyramid{indexedWithAlpha}, std::invalid_argument);
}

// The counter holds the last number given out, so after a reset to 41 the next is 42. After
// 0xFFFFFFFF the sum wraps to 0, which is skipped in favour of 1.
TEST(DisplayPyramid, TransactionNumbersSkipZero)
{
    DataPyramidTransaction::resetTo(41);
    EXPECT_EQ(DataPyramidTransaction::next(), 42u);
    EXPECT_EQ(DataPyramidTransaction::next(), 43u);
    DataPyramidTransaction::resetTo(0xFFFFFFFEu);
    EXPECT_EQ(DataPyramidTransaction::next(), 0xFFFFFFFFu);
    EXPECT_EQ(DataPyramidTransaction::next(), 1u);

    DataPyramid p(kTypeU8, ISize{64, 64});
    Recorder rec(p);
    // The counter is shared by all pyramids, so it is set just before the emit; the signal must
    // then carry the number 1.
    DataPyramidTransaction::resetTo(0xFFFFFFFFu);
    p.emitUpdated(); // a new pyramid's pending is the whole image
    p.emitUpdated(); // nothing changed since
    ASSERT_EQ(rec.kinds(), "U");
    EXPECT_EQ(rec.events[0].second, 1);
}

TEST(DisplayPyramid, AssignmentSignalsOnlyChangedTiles)
{
    DataPyramid a(paintedPlane({256, 256}));
    DataPyramid b(a);
    b.level(1).channel(b.level(1).rect(), kChRed); // derived tiles up to date
    // Empties the pending region left from construction, so that the recorder sees only what the
    // assignments cause.
    b.emitUpdated();
    Recorder rec(b);

    // An unchanged copy: nothing differs, nothing is signalled.
    b = a;
    EXPECT_EQ(rec.kinds(), "");
    EXPECT_EQ(b.channel(kChGreen), a.channel(kChGreen)); // channel objects shared in

    const uint8_t v = 7;
    // Pixel (130, 10) lies in tile column 2, row 0, hence the region 128..192 by 0..64 expected
    // after the assignment.
    a.level(0).writableChannel(IRect{130, 10, 131, 11}, kChGreen)->fill(IRect{130, 10, 131, 11}, &v);
    a.emitUpdated();
    b = a;
    ASSERT_EQ(rec.kinds(), "U");
    EXPECT_EQ(rec.pendingAtUpdate.size(), 1u);
    EXPECT_EQ(rec.pendingAtUpdate.bounds(), (IRect{128, 0, 192, 64}));
    EXPECT_TRUE(b.pending().isEmpty());
    EXPECT_TRUE(b.level(1).isUpToDate(0, kChRed));
    // Only Green was written, yet Red's derived tile is stale too: the assignment marks the
    // changed area for more than the channel that differs. The area 128..192 halves to 64..96,
    // which is tile 1.
    EXPECT_FALSE(b.level(1).isUpToDate(1, kChRed)); // the changed tile's image on level 1

    // Another size: a rebuild, seen as Recreated only.
    rec.events.clear();
    DataPyramid c(paintedPlane({100, 100}));
    b = c;
    EXPECT_EQ(rec.kinds(), "R");
    EXPECT_EQ(b.size(), (ISize{100, 100}));
}

TEST(DisplayPyramid, PlaneAssignmentProfileAndPaletteSignals)
{
    PixelPlane plane = paintedPlane({64, 64});
    DataPyramid p(plane);
    p.emitUpdated();
    Recorder rec(p);

    // The copy has the same channel content, so the profile is the only difference and no Updated
    // may come with the signal.
    PixelPlane other = plane;
    other.setProfile(makeRef<TestProfile>());
    p.assign(other);
    EXPECT_EQ(rec.kinds(), "F");
    EXPECT_EQ(p.profile().get(), other.profile().get());

    auto pal1 = makeRef<DataPalette>(), pal2 = makeRef<DataPalette>(), pal3 = makeRef<DataPalette>();
    pal1->count = pal2->count = pal3->count = 2;
    // Entry 1 lies within the count of 2, so this palette differs in content from the other two,
    // which is what makes the later assignment signal.
    pal3->entries[1] = 0xFF00FF00u;
    PixelPlane idx(kSetIndexed, kTypeU8, ISize{64, 64});
    idx.setPalette(pal1);
    DataPyramid q(idx);
    q.channel(kChIndexed); // read once: the base level's changed area is asked for
    q.emitUpdated();
    Recorder recQ(q);
    idx.setPalette(pal2); // equal content and no changed tile: nothing to signal
    q.assign(idx);
    EXPECT_EQ(recQ.kinds(), "");
    idx.setPalette(pal3);
    q.assign(idx);
    EXPECT_EQ(recQ.kinds(), "P");
    EXPECT_EQ(q.palette().get(), pal3.get());

    p.setProfile(other.profile()); // same reference: nothing
    p.setProfile({});
    EXPECT_EQ(rec.kinds(), "FF");
}

TEST(DisplayPyramid, ChannelDataFastAndCopyPaths)
{
    DataPyramid p(kSetGray, kTypeU8, ISize{128, 128}, {});
    p.emitUpdated();
    Recorder rec(p);
    DataChannel c(ISize{128, 128}, kTypeU8);
    paint(c, 3);
    // Size and type match and the rectangle stays in place, so the channel object itself is
    // installed. Samples outside the rectangle therefore change too, although only the tile
    // touched by the rectangle is reported.
    p.setChannelData(c, kChGray, IRect{10, 10, 20, 20}, IPoint{10, 10});
    ASSERT_EQ(rec.kinds(), "U");
    EXPECT_EQ(rec.pendingAtUpdate.bounds(), (IRect{0, 0, 64, 64}));
    EXPECT_EQ(readChannel(*p.channel(kChGray)), readChannel(c)); // the whole channel installed

    DataChannel d(ISize{128, 128}, kTypeU8);
    const uint8_t v = 99;
    d.fill(d.rect(), &v);
    // The rectangle moves from 0 to 100, so only its samples are copied. They land in 100..110,
    // inside the tile 64..128 in both directions.
    p.setChannelData(d, kChGray, IRect{0, 0, 10, 10}, IPoint{100, 100});
    EXPECT_EQ(rec.kinds(), "U"); // the copy path only grows pending
    EXPECT_EQ(p.pending().bounds(), (IRect{64, 64, 128, 128}));
    uint8_t px[2];
    // Reads the last pixel left of the copy and the first one in it. The left one still has the
    // painted value, 38 at (99, 100) with seed 3.
    getData(*p.channel(kChGray), IRect{99, 100, 101, 101}, px, 2);
    EXPECT_NE(px[0], 99);
    EXPECT_EQ(px[1], 99);
}

TEST(DisplayPyramid, FillRegionAndInterleavedRead)
{
    DataPyramid p(kSetRGB, kTypeU8, ISize{100, 100}, {});
    PixelFormat f16(kSetRGB, kTypeU16);
    // These values convert to 8 bits without loss: 65535 is 255 * 257 and 32896 is 128 * 257, so
    // the third channel reads back as 128 / 255 in each output type.
    const uint16_t px[3] = {65535, 0, 32896};
    IRegion region(IRect{10, 10, 30, 30});
    p.fillRegion(region, px, f16);
    EXPECT_EQ(p.pending().bounds(), (IRect{0, 0, 100, 100})); // fresh pyramid: whole image

    for (ChannelType t : {kTypeU8, kTypeU16, kTypeFloat}) {
        PixelFormat f(kSetRGB | channelBit(kChAlpha), t);
        std::vector<uint8_t> buf(std::size_t(f.pixelSize()) * 4, 0);
        // The region ends at x = 30, so of the four pixels 28..31 the first two are filled and the
        // last two are not; samples 0 and 3 below check one of each.
        p.level(0).getData(IRect{28, 29, 32, 30}, buf.data(), 0, f);
        auto sample = [&](int x, int c) {
            const uint8_t* q = buf.data() + x * f.pixelSize() + f.offset(c);
            return t == kTypeU8    ? double(*q) / 255
                   : t == kTypeU16 ? double(*reinterpret_cast<const uint16_t*>(q)) / 65535
                                   : double(*reinterpret_cast<const float*>(q));
        };
        EXPECT_DOUBLE_EQ(sample(0, 0), 1.0);
        EXPECT_NEAR(sample(0, 2), 128.0 / 255, 1e-6);
        EXPECT_EQ(sample(3, 0), 0.0);
        EXPECT_DOUBLE_EQ(sample(3, 3), 1.0); // no Alpha: opaque
    }
    // The null pixel puts back the value the rest of the channel still has, so the channel is
    // uniform again.
    p.fillRegion(region, nullptr, f16);
    EXPECT_TRUE(p.channel(kChRed)->isUniform());
}

TEST(DisplayPyramid, PaletteColoursAndPlanesFromPyramids)
{
    auto pal = makeRef<DataPalette>();
    pal->count = 2;
    pal->entries[0] = 0xFF000000u;
    pal->entries[1] = 0xFFFF0000u;
    DataPyramid p(pal, ISize{70, 70}, {});
    const uint8_t idx[3] = {1, 0, 5};
    // The run crosses the tile border at x = 64: its first index lies in one tile and the other
    // two in the next.
    setData(*p.writableChannel(kChIndexed), IRect{63, 0, 66, 1}, idx, 3);
    uint32_t out[3] = {};
    p.level(0).getPaletteColors(IRect{63, 0, 66, 1}, out, 0, *pal);
    EXPECT_EQ(out[0], 0xFFFF0000u);
    EXPECT_EQ(out[1], 0xFF000000u);
    EXPECT_EQ(out[2], 0u); // beyond the palette's entries

    // Braces again: with parentheses this line would declare a function instead of a plane.
    const PixelPlane fromEmpty{DataPyramid()};
    EXPECT_EQ(fromEmpty.channelCount(), 0);
    EXPECT_FALSE(fromEmpty.profile());

    DataPyramid q(paintedPlane({300, 200}));
    const PixelPlane level1(q.level(1));
    EXPECT_EQ(level1.size(), (ISize{150, 100}));
    EXPECT_EQ(level1.channel(kChBlue), q.level(1).channel(q.level(1).rect(), kChBlue)); // shared

    PixelPlane target(kSetRGB, kTypeU8, ISize{300, 200});
    target.copyFrom(q, kSetRGB, IRect{0, 0, 300, 200}, IPoint{0, 0});
    // Whole image, equal format and no offset: the channel object is shared instead of copied, so
    // the pointers are equal.
    EXPECT_EQ(target.channel(kChRed), q.channel(kChRed));
    PixelPlane part(kSetRGB, kTypeU8, ISize{150, 100});
    // The region is in the coordinates of the source level, and the offset moves it: source (0, 0)
    // arrives at (5, 5).
    part.copyRegionFrom(q.level(1), kSetRGB, IRegion(IRect{0, 0, 10, 10}), IPoint{5, 5});
    uint8_t a = 0, b = 0;
    getData(*part.channel(kChGreen), IRect{5, 5, 6, 6}, &a, 1);
    getData(*q.level(1).channel(IRect{0, 0, 1, 1}, kChGreen), IRect{0, 0, 1, 1}, &b, 1);
    EXPECT_EQ(a, b);
}

TEST(DisplayPyramid, ConvertFromWithoutColourEngine)
{
    auto prof = makeRef<TestProfile>();
    DataPyramid p(kSetRGB, kTypeU16, ISize{64, 64}, prof);
    PixelPlane plane = paintedPlane({64, 64});
    plane.setProfile(prof);
    p.convertFrom(plane, plane.rect(), IPoint{0, 0}); // same profile: sample conversion only
    uint16_t v = 0;
    uint8_t s = 0;
    getData(*p.channel(kChBlue), IRect{3, 4, 4, 5}, &v, 2);
    getData(*plane.channel(kChBlue), IRect{3, 4, 4, 5}, &s, 1);
    // 8-bit samples widen by 257, so that 255 becomes exactly 65535.
    EXPECT_EQ(v, s * 257);

    // A new instance counts as another profile, so this would need a real colour conversion and is
    // refused.
    plane.setProfile(makeRef<TestProfile>());
    EXPECT_THROW(p.convertFrom(plane, plane.rect(), IPoint{0, 0}), std::runtime_error);
    PixelPlane gray(kSetGray, kTypeU8, ISize{64, 64});
    EXPECT_THROW(p.convertFrom(gray, IRegion(gray.rect()), IPoint{0, 0}), std::runtime_error);
}

TEST(DisplayPyramid, ChannelRegionConventionsAndCopyOut)
{
    DataChannel src(ISize{50, 50}, kTypeU8); // not the pyramid's size: copy paths
    paint(src, 5);
    const IRegion region(IRect{0, 0, 10, 10});
    auto at = [](const DataChannel& c, int x, int y) {
        uint8_t v = 0;
        getData(c, IRect{x, y, x + 1, y + 1}, &v, 1);
        return v;
    };
    {
        // Region in channel coordinates, moved by the offset.
        DataPyramid p(kSetGray, kTypeU8, ISize{100, 100}, {});
        // Source 0..10 lands at 5..15, so (14, 14) is the last pixel written and (15, 15) keeps
        // its zero.
        p.setChannelRegion(src, kChGray, region, IPoint{5, 5});
        EXPECT_EQ(at(*p.channel(kChGray), 5, 5), at(src, 0, 0));
        EXPECT_EQ(at(*p.channel(kChGray), 14, 14), at(src, 9, 9));
        EXPECT_EQ(at(*p.channel(kChGray), 15, 15), 0);
    }
    {
        // Region in pyramid coordinates; the channel is read at region - offset.
        DataPyramid p(kSetGray, kTypeU8, ISize{100, 100}, {});
        // Same arguments in another order, other meaning: the target is 0..10 and the source would
        // be -5..5. Only 0..5 exists there, so just 5..10 is written; (4, 4) would need source
        // (-1, -1) and stays zero.
        p.setChannelRegion(region, src, kChGray, IPoint{5, 5});
        EXPECT_EQ(at(*p.channel(kChGray), 5, 5), at(src, 0, 0));
        EXPECT_EQ(at(*p.channel(kChGray), 9, 9), at(src, 4, 4));
        EXPECT_EQ(at(*p.channel(kChGray), 10, 10), 0);
        EXPECT_EQ(at(*p.channel(kChGray), 4, 4), 0);

        DataChannel out(ISize{20, 20}, kTypeU8);
        // The rectangle is in pyramid coordinates and moves to -5..5, of which only 0..5 fits the
        // output. Output (0, 0) is thus pyramid (5, 5), which came from source (0, 0).
        p.copyChannelTo(out, kChGray, IRect{0, 0, 10, 10}, IPoint{-5, -5});
        EXPECT_EQ(at(out, 0, 0), at(src, 0, 0));
        EXPECT_EQ(at(out, 5, 5), 0);
    }
}

TEST(DisplayPyramid, SwapResizeAndLevelAssignmentRecreate)
{
    DataPyramid a(kTypeU8, ISize{64, 64});
    DataPyramid b(kSetRGB, kTypeU16, ISize{300, 10}, {});
    // Recorders follow the object and not its content: after the swap, ra still listens to a,
    // which now holds the image of b.
    Recorder ra(a), rb(b);
    a.swap(b);
    ASSERT_EQ(ra.kinds(), "R");
    ASSERT_EQ(rb.kinds(), "R");
    EXPECT_EQ(ra.events[0].second, rb.events[0].second); // one number for both
    EXPECT_EQ(a.size(), (ISize{300, 10}));
    // Levels refer back to their pyramid, so a swap has to point them at the new one; otherwise a
    // level of a would still name b as its owner.
    EXPECT_EQ(a.level(1).owner(), &a);
    EXPECT_TRUE(a.pending().isEmpty());

    a.resize(ISize{300, 10}); // same size: nothing
    a.resize(ISize{20, 20});
    // One R is from the swap and one from the resize to 20 x 20; the resize to the same size adds
    // none. The format that came with the swap is kept.
    EXPECT_EQ(ra.kinds(), "RR");
    EXPECT_EQ(a.level(0).channelSet(), kSetRGB);
    EXPECT_EQ(a.level(0).channelType(0), kTypeU16);

    // One level of another pyramid as this pyramid's image.
    DataPyramid src(paintedPlane({256, 256}));
    // Level 1 of the 256 x 256 source, 128 x 128, becomes level 0 here, so both size and format of
    // this pyramid change.
    a.assignLevel(src.level(1));
    EXPECT_EQ(a.size(), (ISize{128, 128}));
    EXPECT_EQ(readChannel(*a.channel(kChRed)), readChannel(*src.level(1).channel(src.level(1).rect(), kChRed)));
}
