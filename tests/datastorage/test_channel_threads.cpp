// Copy-on-write under concurrency: threads copy one shared channel and write
// their own copies while others read theirs; tiles are released from any
// thread. Run it under ThreadSanitizer (-DLUMIDOR_TSAN=ON) as well.
#include "datastorage/ConstantTileCache.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

TEST(ChannelThreads, CopyOnWriteStress)
{
    constexpr int kThreads = 4, kRounds = 25;
    DataChannel base(ISize{256, 256}, -1);
    for (int n = 0; n < base.tileCount(); n += 2) {
        DataChannel::TileReadWrite w(base, n, 0);
        for (int i = 0; i < 4096; ++i)
            w.data()[i] = uint8_t(n + i);
    }
    const DataChannel shared(base);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                DataChannel mine(shared); // copies under the source's lock
                const uint8_t value = uint8_t(t * 16 + round % 7);
                // Readers of the shared channel pin tiles while we write our copy.
                DataChannel::TileReadOnly r(shared, round % shared.tileCount());
                for (int n = 0; n < mine.tileCount(); ++n) {
                    DataChannel::TileReadWrite w(mine, n, round & 1);
                    std::memset(w.data(), value, 4096);
                    if (n % 3 == 0)
                        w.data()[n] = uint8_t(value + 1);
                }
                mine.fill(IRect{10, 10, 200, 30}, &value); // partial and uniform fills
                const int n = round % shared.tileCount();
                const uint8_t expect = (n % 2 == 0) ? uint8_t(n + 5) : 0;
                if (r.data()[5] != expect)
                    ++failures;
                uint8_t v = 0;
                if (!mine.isUniform(IRect{64, 64, 128, 128}, &v) && (mine.tileNumber(1, 1) % 3) != 0)
                    ++failures;
                DataChannel handOff(mine);
                mine = DataChannel(); // the copy dies on this thread, its tiles maybe elsewhere
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    // The shared channel never changed.
    for (int n = 0; n < shared.tileCount(); ++n) {
        DataChannel::TileReadOnly r(shared, n);
        EXPECT_EQ(r.data()[7], n % 2 == 0 ? uint8_t(n + 7) : 0);
    }
}

TEST(ChannelThreads, ConcurrentDropAndUnpinFreeOnce)
{
    // A reference and the last pin go away at once on two threads.
    for (int i = 0; i < 300; ++i) {
        DataChannelTile* t = DataChannelTile::create(1, false);
        t->addRef();
        t->pin(DataChannelTile::Read);
        std::thread a([t] { t->dropRef(); });
        std::thread b([t] { t->unpin(DataChannelTile::Read); });
        a.join();
        b.join();
    }
}

TEST(ChannelThreads, ConcurrentSettleAndShareThroughCache)
{
    DataChannel base(ISize{512, 128}, -3);
    for (int n = 0; n < base.tileCount(); ++n) {
        DataChannel::TileReadWrite w(base, n, 0);
        const float v = float(n % 4) / 8.0f;
        for (int i = 0; i < 4096; ++i)
            std::memcpy(w.data() + 4 * i, &v, 4);
    }
    // Every tile is Unchecked now; several threads settle them through copies.
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            DataChannel c(base);
            for (int n = 0; n < c.tileCount(); ++n) {
                float v = -1;
                c.tileValue(n, &v);
                if (v != float(n % 4) / 8.0f)
                    ++wrong;
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(wrong.load(), 0);
}

// Two writers pin the same tile and write their own rows (as banded filters
// do). The releasing writer may find the tile uniform and put the shared
// constant tile in its slot; a writer that pinned the tile meanwhile must not
// lose what it writes. Thread B writes a value into its row, lets go and reads
// it back through the channel; thread A keeps rewriting zeros into its row.
// Either each write takes a fresh cursor, or one cursor per thread moves
// between two tiles (letting go of one and pinning the other in one step).
TEST(ChannelThreads, WriterPinningWhileAnotherReleasesKeepsItsWrites)
{
    for (bool moving : {false, true})
        for (int checkMode : {0, 1}) {
            // 60 rows: edge tiles (uniformity checked on every release); 64 rows:
            // full tiles, checked in full with check mode 1.
            const int side = checkMode == 0 ? 60 : 64;
            const int tiles = moving ? 2 : 1;
            DataChannel channel(ISize{64 * (tiles - 1) + side, side}, -1);
            std::atomic<bool> stop{false};
            std::atomic<int> lost{0};
            std::thread a([&] {
                DataChannel::TileReadWrite kept(channel, -1, checkMode);
                for (int i = 0; !stop.load(std::memory_order_relaxed); ++i) {
                    const int t = i % tiles;
                    DataChannel::TileReadWrite fresh(channel, moving ? -1 : t, checkMode);
                    if (moving)
                        kept.switchTo(t);
                    std::memset((moving ? kept : fresh).data(), 0, std::size_t(side)); // row 0
                }
            });
            std::thread b([&] {
                DataChannel::TileReadWrite kept(channel, -1, checkMode);
                for (int i = 0; i < 20000; ++i) {
                    const uint8_t v = uint8_t(i % 2 ? 1 + i % 250 : 0);
                    const int t = (i / 2) % tiles;
                    if (moving) {
                        kept.switchTo(t);
                        std::memset(kept.data() + 64, v, std::size_t(side)); // row 1
                        kept.switchTo(t ^ 1);
                    } else {
                        DataChannel::TileReadWrite w(channel, t, checkMode);
                        std::memset(w.data() + 64, v, std::size_t(side));
                    }
                    DataChannel::TileReadOnly r(channel, t);
                    if (r.data()[64] != v || r.data()[64 + side - 1] != v)
                        ++lost;
                }
                stop = true;
            });
            a.join();
            b.join();
            EXPECT_EQ(lost.load(), 0) << "check mode " << checkMode << (moving ? ", moving cursors" : "");
        }
}

// Two planes swapped both ways round at once: each swap holds both planes'
// locks, so they must be taken in one order whichever plane calls.
TEST(PlaneThreads, SwapsBothWaysRoundAtOnceFinish)
{
    struct State {
        PixelPlane a{kSetRGB, -1, ISize{64, 32}};
        PixelPlane b{kSetGray, -1, ISize{16, 8}};
        std::atomic<int> finished{0};
    };
    // Shared with the threads: kept alive if they hang, so the test can fail
    // and leave them spinning on planes that still exist.
    const auto s = std::make_shared<State>();
    constexpr int kSwaps = 100000;
    std::thread one([s] {
        for (int i = 0; i < kSwaps; ++i)
            s->a.swap(s->b);
        ++s->finished;
    });
    std::thread two([s] {
        for (int i = 0; i < kSwaps; ++i)
            s->b.swap(s->a);
        ++s->finished;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (s->finished < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (s->finished < 2) {
        one.detach();
        two.detach();
        FAIL() << "opposite swaps are stuck holding one lock each";
    }
    one.join();
    two.join();
    // An even number of swaps: each plane is back as it began.
    EXPECT_EQ(s->a.size().width, 64);
    EXPECT_EQ(s->a.channelSet(0x7FFFFFFE), PixelPlane(kSetRGB, -1, ISize{1, 1}).channelSet(0x7FFFFFFE));
    EXPECT_EQ(s->b.size().width, 16);
}
