/*
 * Exercises PixelPlane, which holds one DataChannel per channel id and shares these between copies
 * until a writer asks for one. The tests compare channel pointers to see whether data is shared
 * and read single values to see whether it survived. They also cover simultaneous writers, the
 * common type reported for a set of channels, profile matching, resizing and the state left after
 * a move.
 */
#include "datastorage/PixelPlane.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {
// Stands in for a colour profile by reporting the data colour space given to it, which lets
// matchesProfile be tested without real profile data.
struct FakeProfile : CMM::cProfileBase {
    explicit FakeProfile(uint32_t s) : space(s) {}
    uint32_t dataColorSpace() const override { return space; }
    uint32_t space;
};
uint8_t at(const DataChannel& c, int x, int y)
{
    DataChannel::TileReadOnly r(c, c.tileNumber(x / 64, y / 64));
    return r.data()[(y % 64) * 64 + x % 64];
}
} // namespace

TEST(PixelPlane, CopiesShareAndWritersDetach)
{
    PixelPlane a(kSetRGB, -1, ISize{130, 70});
    const uint8_t nine = 9;
    a.writableChannel(kChRed)->fill(IRect{0, 0, 130, 70}, &nine);
    DataChannel::TileReadWrite(a.writableChannel(kChRed), 1, 0).data()[0] = 1; // tile 1 private, varied
    PixelPlane b(a);
    EXPECT_EQ(b.channel(kChRed), a.channel(kChRed));
    // The channel is shared with a at this point, so b gets its own channel object. Its tiles are
    // still common until one of them is written.
    DataChannel* w = b.writableChannel(kChRed);
    EXPECT_NE(w, a.channel(kChRed));
    DataChannel::TileReadWrite(w, 0, 0).data()[0] = 5;
    EXPECT_EQ(at(*a.channel(kChRed), 0, 0), 9);
    EXPECT_EQ(at(*b.channel(kChRed), 0, 0), 5);
    EXPECT_EQ(b.channel(kChRed)->tileAt(1), a.channel(kChRed)->tileAt(1)); // untouched tiles still shared
    EXPECT_EQ(b.writableChannel(kChRed), w);                               // unshared now: the same object

    PixelPlane c(a);
    // newChannel does not carry the old values over: it reads 0 where a holds 9. A second call
    // finds the channel already unshared and returns the same object.
    DataChannel* fresh = c.newChannel(kChRed);
    EXPECT_TRUE(fresh->isUniform());
    EXPECT_EQ(at(*fresh, 0, 0), 0);
    EXPECT_EQ(c.newChannel(kChRed), fresh);
    PixelPlane d(a);
    // The rectangle covers the whole plane, so the old content need not be kept and the channel
    // comes back uniform. The 10 by 10 rectangle further down covers only a part, so there the
    // value 9 must remain.
    EXPECT_NE(d.writableChannel(d.rect(), kChGreen), a.channel(kChGreen));
    EXPECT_TRUE(d.channel(kChGreen)->isUniform());
    PixelPlane e(a);
    DataChannel* part = e.writableChannel(IRect{0, 0, 10, 10}, kChRed);
    EXPECT_EQ(at(*part, 0, 0), 9);
}

// Writers of different parts of one plane ask for the writable channel at
// the same time: all get the plane's own channel, none a copy the plane
// drops, and every part's values stay.
TEST(PixelPlane, ConcurrentWritersShareTheChannel)
{
    // One tile wide and eight tiles high, so tile number t is the t-th tile from the top and each
    // thread has a tile to itself.
    PixelPlane p(kSetGray, -1, ISize{64, 64 * 8});
    DataChannel* const own = p.writableChannel(kChGray);
    std::vector<std::thread> threads;
    std::vector<int> copies(8, 0);
    std::atomic<int> ready{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            // Waits until all eight threads have started, so that their calls overlap.
            while (ready.load() < 8) {}
            for (int i = 0; i < 10000; ++i) {
                DataChannel* w = p.writableChannel(kChGray);
                // Each thread counts into its own element, so the counters need no lock. They are
                // read only after the joins.
                copies[std::size_t(t)] += w != own;
                DataChannel::TileReadWrite(w, t, 0).data()[0] = uint8_t(t + 1);
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(p.channel(kChGray), own);
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(copies[std::size_t(t)], 0) << t;
        EXPECT_EQ(at(*p.channel(kChGray), 0, 64 * t), t + 1) << t;
    }
}

TEST(PixelPlane, TypeRules)
{
    PixelPlane p(kSetRGB, -1, ISize{10, 10});
    EXPECT_EQ(p.channelTypeOf(0), -1);
    p.addChannel(kChAlpha, -2);
    // Asking for channel 0 gives the type common to all channels, and 0 means that they differ.
    // Alpha counts here but not in channelType().
    EXPECT_EQ(p.channelTypeOf(0), 0);
    EXPECT_EQ(p.channelType(), -1); // only colour channels count
    p.removeChannel(kChAlpha);
    EXPECT_EQ(p.channelTypeOf(0), -1);
    const DataChannel* red = p.channel(kChRed);
    // Adding a channel with the type it already has keeps the object. Adding green with another
    // type replaces it, so the count stays 3.
    p.addChannel(kChRed, -1);
    EXPECT_EQ(p.channel(kChRed), red);
    p.addChannel(kChGreen, -2);
    EXPECT_EQ(p.channelCount(), 3);
    EXPECT_EQ(p.channelTypeOf(kChGreen), -2);
    EXPECT_EQ(p.channelType(), 0);
    // A plane without channels still remembers the type it was built with.
    PixelPlane empty(0, -3, ISize{4, 4});
    EXPECT_EQ(empty.channelTypeOf(0), -3);
    EXPECT_EQ(empty.channelCount(), 0);
    PixelPlane fmt(PixelFormat::bgra8(), ISize{5, 5});
    EXPECT_EQ(fmt.channelSet(), 0x201Cu);
    EXPECT_EQ(fmt.pixelFormat(), PixelFormat(ChannelSet(0x201C), -1));
    EXPECT_THROW(fmt.addChannel(31, -1), std::out_of_range);
}

TEST(PixelPlane, ProfilesResizeAndMove)
{
    PixelPlane::ProfilePtr rgb(new FakeProfile(CMM::cProfileBase::kRGB));
    PixelPlane p(kSetRGB | channelBit(kChAlpha), -1, ISize{100, 100});
    EXPECT_TRUE(p.matchesProfile(rgb));
    // A null profile matches, and so does a plane without channels. Red together with cyan does
    // not fit an RGB profile.
    EXPECT_TRUE(p.matchesProfile({}));
    EXPECT_TRUE(PixelPlane().matchesProfile(rgb));
    PixelPlane mixed(channelBit(kChRed) | channelBit(kChCyan), -1, ISize{4, 4});
    EXPECT_FALSE(mixed.matchesProfile(rgb));

    const DataChannel* red = p.channel(kChRed);
    // An unchanged size leaves the channel objects alone.
    p.resize(ISize{100, 100}, true);
    EXPECT_EQ(p.channel(kChRed), red);
    const uint8_t v = 7;
    p.writableChannel(kChRed)->fill(IRect{0, 0, 100, 100}, &v);
    // With true, the overlap of old and new size is kept: (99, 49) was inside 100 by 100 and stays
    // 7, while column 150 is new and reads 0.
    p.resize(ISize{200, 50}, true);
    EXPECT_EQ(at(*p.channel(kChRed), 99, 49), 7);
    EXPECT_EQ(at(*p.channel(kChRed), 150, 10), 0);
    // With false the values are dropped, but the channels and their types stay.
    p.resize(ISize{30, 30}, false);
    EXPECT_TRUE(p.channel(kChRed)->isUniform());
    EXPECT_EQ(p.channelTypeOf(kChRed), -1);

    PixelPlane moved(std::move(p));
    // The moved-from plane must be properly empty, with size and type reset as well as its
    // channels.
    EXPECT_EQ(p.channelCount(), 0);
    EXPECT_EQ(p.size(), (ISize{0, 0}));
    EXPECT_EQ(p.channelTypeOf(0), 0);
    EXPECT_EQ(moved.channelCount(), 4);
}
