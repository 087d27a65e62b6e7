// Display pyramid levels rebuilt on several threads: the same samples, tile
// marks, changed regions and rebuild counts as on one thread, through partial
// reads, edits of the base and the reads after them; and the same samples as
// halving whole levels, uniform tiles among them. Run it under
// ThreadSanitizer too.
#include "datastorage/DataPyramid.h"
#include "datastorage/LevelReduction.h"

#include "PoolThreads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

using ScopedPoolThreads = TestSupport::PoolThreads;

// Rows are packed without padding, since the stride passed is exactly one row of r. Two results
// can therefore be compared with ==, which compares bytes, so floats must match bit for bit.
std::vector<uint8_t> tileSamples(const DataChannel& c, const IRect& r)
{
    std::vector<uint8_t> v(std::size_t(r.width()) * std::size_t(r.height()) * std::size_t(c.elementSize()));
    getData(c, r, v.data(), unsigned(r.width() * c.elementSize()));
    return v;
}

// Pseudo-random samples of the channel's type (floats in [0, 1]) over rect r,
// with blocks of uniform tiles (over levels 0 to 2) where r holds them.
void scribble(DataChannel& c, const IRect& r, uint32_t seed)
{
    const int es = c.elementSize();
    std::vector<uint8_t> buf(std::size_t(r.width()) * r.height() * es);
    for (std::size_t i = 0; i < buf.size() / es; ++i) {
        // The sequence depends on nothing but the seed, so two channels scribbled with equal
        // arguments get equal samples. The shift drops the low bits, which repeat after short
        // periods in a generator of this kind.
        seed = seed * 1664525u + 1013904223u;
        const uint32_t v = seed >> 8;
        if (c.type() == kTypeFloat) {
            const float f = float(v & 0xFFFF) / 65535.0f;
            std::memcpy(buf.data() + i * es, &f, 4);
        } else {
            // Copies es bytes out of a four-byte value, so an integer element may be at most four
            // bytes wide.
            std::memcpy(buf.data() + i * es, &v, std::size_t(es));
        }
    }
    setData(c, r, buf.data(), unsigned(r.width() * es));
    const std::vector<uint8_t> value(std::size_t(es), 0x3C);
    // In base tiles of 64 this block is 8 x 8 tiles, halved to 4 x 4 on level 1 and 2 x 2 on level
    // 2. On level 3 it spans 32 to 96 and no longer fills whole tiles. For a small r the
    // intersection can be empty.
    c.fill(r.intersected(IRect{256, 0, 768, 512}), value.data());
    // Uniform tiles of another value beside them, sharing destination tiles.
    const std::vector<uint8_t> other(std::size_t(es), 0x5A);
    // Columns 704 to 768 overlap the first block and take this later value. The level 1 tile over
    // columns 320 to 384 is then built from base columns 640 to 704 of one value and 704 to 768 of
    // the other.
    c.fill(r.intersected(IRect{704, 0, 832, 128}), other.data());
}

// For an indexed pyramid the type is not passed to the constructor, but the test still creates its
// comparison channels with it, so it must match the type of the index channel.
struct Case {
    const char* name;
    ChannelSet set; // 0: an indexed pyramid
    ChannelType type;
    ISize size; // neither side a multiple of the tile size
};

// The seed depends on the channel id alone, so two calls with the same case give pyramids with
// identical bases. The comparison of the serial and the banded pyramid rests on this.
std::unique_ptr<DataPyramid> makePyramid(const Case& c)
{
    std::unique_ptr<DataPyramid> p;
    if (c.set == 0) {
        auto pal = makeRef<DataPalette>();
        pal->count = 200;
        p = std::make_unique<DataPyramid>(pal, c.size, DataPyramid::ProfilePtr());
    } else {
        p = std::make_unique<DataPyramid>(c.set, c.type, c.size, DataPyramid::ProfilePtr());
    }
    for (ChannelId id = 1; id < DataPyramidLevel::kSlots; ++id)
        if (p->level(0).hasChannel(id))
            scribble(*p->level(0).writableChannel(p->level(0).rect(), id), p->level(0).rect(), uint32_t(id) * 7919u);
    return p;
}

// Called for the rebuilding that a read sets off; the channel returned is merely checked for null.
// A failing ASSERT leaves this helper, not the test that called it.
void readLevel(DataPyramid& p, int level, const IRect& r)
{
    for (ChannelId id = 1; id < DataPyramidLevel::kSlots; ++id)
        if (p.level(level).hasChannel(id)) {
            ASSERT_NE(p.level(level).channel(r, id), nullptr);
        }
}

// Scattered single samples, a corner and a block over many tiles.
void edit(DataPyramid& p)
{
    const ISize s = p.size();
    // The coordinates fit every case, whose smallest sides are 1000 and 650. The corner sample
    // lies in a tile cut off by the channel's edge. Seeds restart at 17 on each call, so both
    // pyramids receive the same edits.
    const IRect edits[] = {
        {3, 5, 4, 6}, {s.width - 1, s.height - 1, s.width, s.height}, {640, 70, 641, 71}, {100, 200, 740, 610}};
    uint32_t seed = 17;
    for (const IRect& r : edits)
        for (ChannelId id = 1; id < DataPyramidLevel::kSlots; ++id)
            if (p.level(0).hasChannel(id))
                scribble(*p.level(0).writableChannel(r, id), r, seed++);
}

// Compares the area covered, not the rectangles a region is split into, which may differ for equal
// areas.
bool sameRegion(const IRegion& a, const IRegion& b) { return a.subtracted(b).isEmpty() && b.subtracted(a).isEmpty(); }

// Expects two pyramids made from the same case: channels are looked up in the first and then
// dereferenced in both. Differences are counted per channel and reported once, so a broken level
// does not print a line for each tile.
void expectSameLevels(const DataPyramid& serial, const DataPyramid& banded, bool withCounts)
{
    ASSERT_EQ(serial.levelCount(), banded.levelCount());
    for (int i = 0; i < serial.levelCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "level " << i);
        const DataPyramidLevel& a = serial.level(i);
        const DataPyramidLevel& b = banded.level(i);
        if (withCounts) {
            EXPECT_EQ(a.rebuildCount(), b.rebuildCount());
            EXPECT_TRUE(sameRegion(a.changed(), b.changed()));
        }
        for (ChannelId id = 1; id < DataPyramidLevel::kSlots; ++id) {
            if (!a.hasChannel(id))
                continue;
            const DataChannel& ca = *a.channelRef(id);
            const DataChannel& cb = *b.channelRef(id);
            int marksDiffer = 0, samplesDiffer = 0;
            for (int t = 0; t < a.tilesAcross() * a.tilesDown(); ++t) {
                marksDiffer += a.isUpToDate(t, id) != b.isUpToDate(t, id);
                // A stale tile holds whatever it held: only fresh ones compare.
                if (!a.isUpToDate(t, id))
                    continue;
                // Tiles are numbered row by row. With 16 tiles across, tile 19 starts at x = 3 *
                // 64 = 192 and y = 1 * 64 = 64. The intersection trims tiles that reach past the
                // level's edge.
                const int x = t % a.tilesAcross() * 64, y = t / a.tilesAcross() * 64;
                const IRect r = IRect{x, y, x + 64, y + 64}.intersected(a.rect());
                samplesDiffer += tileSamples(ca, r) != tileSamples(cb, r);
            }
            EXPECT_EQ(marksDiffer, 0) << "channel " << id;
            EXPECT_EQ(samplesDiffer, 0) << "channel " << id;
        }
    }
}

} // namespace

TEST(DisplayPyramidBands, ThreadedRebuildEqualsOneThread)
{
    const Case cases[] = {
        {"8-bit RGB", kSetRGB, kTypeU8, {1000, 777}},
        {"16-bit RGB", kSetRGB, kTypeU16, {2201, 803}},
        {"float Alpha", channelBit(kChAlpha), kTypeFloat, {1111, 650}},
        {"indexed", 0, kTypeU8, {1100, 901}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto serial = makePyramid(c);
        auto banded = makePyramid(c);
        const int top = serial->levelCount() - 1;
        // Keeps levels 2 and 3, which the partial reads use, below the top level.
        ASSERT_GE(top, 4);
        const struct Step {
            const char* what;
            // The order matters: the partial reads come before a read of the top level, so that
            // fresh and stale tiles stand side by side when the pyramids are compared, once on the
            // first build and once after the edits.
            std::function<void(DataPyramid&)> apply;
        } steps[] = {
            {"part of level 2",
             [](DataPyramid& p) {
                 readLevel(p, 2, IRect{0, 0, 130, 70});
             }},
            {"the top level", [top](DataPyramid& p) { readLevel(p, top, p.level(top).rect()); }},
            {"edits of the base", edit},
            {"part of level 3 after the edits",
             [](DataPyramid& p) {
                 readLevel(p, 3, IRect{20, 20, 100, 80});
             }},
            {"the top level after the edits", [top](DataPyramid& p) { readLevel(p, top, p.level(top).rect()); }},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            {
                // The thread count holds for this block alone, so each pyramid is worked on under
                // its own setting and the comparison runs after both are restored.
                const ScopedPoolThreads one(1);
                s.apply(*serial);
            }
            {
                const ScopedPoolThreads four(4);
                s.apply(*banded);
            }
            expectSameLevels(*serial, *banded, true);
        }
        // The edited tiles were refreshed: every level equals the halving of
        // the whole level below it.
        const bool picking = c.set == 0;
        for (ChannelId id = 1; id < DataPyramidLevel::kSlots; ++id) {
            if (!banded->level(0).hasChannel(id))
                continue;
            // The chain starts from a copy of the base and goes on from its own results, not from
            // the pyramid's levels. An error in one level of the pyramid thus cannot enter the
            // expected samples of the next.
            DataChannel below(*banded->level(0).channelRef(id));
            for (int i = 1; i <= top; ++i) {
                SCOPED_TRACE(testing::Message() << "level " << i << " channel " << id);
                DataChannel eager(banded->level(i).size(), c.type);
                // Palette indices are picked, because the average of two indices would name an
                // unrelated colour; other channels are averaged.
                ASSERT_TRUE(picking ? downsampleChannel(eager, below, eager.rect(), below.rect())
                                    : downsampleChannel2x(eager, below, eager.rect(), below.rect()));
                EXPECT_EQ(tileSamples(*banded->level(i).channelRef(id), eager.rect()),
                          tileSamples(eager, eager.rect()));
                below = eager;
            }
        }
    }
}
