// Tiles: elements aligned, elements and records never handed out twice or
// overlapping, whatever the order of release, on one thread or many; the
// elements found from the record alone; sizes the slabs do not serve come
// from the heap and are counted there.
#include "datastorage/TileMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include <unistd.h>

namespace TileMemory = Veltrin::DataStorage::TileMemory;

namespace {

struct Block {
    uint8_t* p;
    void* record;
    std::size_t bytes;
    uint8_t mark;
};

Block take(std::size_t bytes, uint8_t mark)
{
    const TileMemory::Block b = TileMemory::allocate(bytes);
    return {b.elements, b.record, bytes, mark};
}

void give(const Block& b) { TileMemory::release(b.record, b.bytes); }

void fill(const Block& b)
{
    std::memset(b.p, b.mark, b.bytes);
    std::memset(b.record, b.mark ^ 0xff, TileMemory::kRecordBytes);
}

bool intact(const Block& b)
{
    const auto* r = static_cast<const uint8_t*>(b.record);
    return std::all_of(b.p, b.p + b.bytes, [&](uint8_t v) { return v == b.mark; }) &&
           std::all_of(r, r + TileMemory::kRecordBytes, [&](uint8_t v) { return v == uint8_t(b.mark ^ 0xff); });
}

} // namespace

TEST(TileMemory, BlocksAreAlignedApartAndCounted)
{
    constexpr std::size_t r = TileMemory::kRecordBytes;
    struct Case {
        std::size_t bytes;
        std::size_t counted; // per tile, in bytesInUse
        int count;
    };
    const Case cases[] = {
        {4096, 4096 + r, 5100},        // 8-bit tiles: 11 slabs, more than are kept
        {2 * 4096, 2 * 4096 + r, 300}, // 16-bit tiles: two slabs
        {4 * 4096, 4 * 4096 + r, 200},
        {16 * 4096, 16 * 4096 + r, 40},
        {4096 + 64, 0, 20}, // not whole 4096-byte steps: the heap's
        {17 * 4096, 0, 4},  // above the slab sizes: the heap's
        {100, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::size_t base = TileMemory::bytesInUse();
        std::vector<Block> blocks;
        for (int i = 0; i < c.count; ++i) {
            blocks.push_back(take(c.bytes, uint8_t(i * 37 + 1)));
            const Block& b = blocks.back();
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % 64, 0u);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b.record) % 8, 0u);
            ASSERT_EQ(TileMemory::elementsOf(b.record, c.bytes), b.p);
            fill(b);
        }
        EXPECT_EQ(TileMemory::bytesInUse() - base, c.counted * std::size_t(c.count));
        for (const Block& b : blocks)
            ASSERT_TRUE(intact(b)) << "a block was handed out twice";
        // Every other block back, then as many new ones: the freed blocks
        // are reused without touching the live ones.
        for (std::size_t i = 0; i < blocks.size(); i += 2)
            give(blocks[i]);
        for (std::size_t i = 0; i < blocks.size(); i += 2) {
            blocks[i] = take(c.bytes, uint8_t(blocks[i].mark + 101));
            ASSERT_EQ(TileMemory::elementsOf(blocks[i].record, c.bytes), blocks[i].p);
            fill(blocks[i]);
        }
        for (const Block& b : blocks)
            ASSERT_TRUE(intact(b)) << "a block was handed out twice";
        for (const Block& b : blocks)
            give(b);
        EXPECT_EQ(TileMemory::bytesInUse(), base);
    }
    TileMemory::release(nullptr, 4096); // a no-op, as delete of null
}

// Several threads take and give back blocks of two sizes, each releasing
// blocks the others took; every block keeps its bytes while held, and
// slabs emptied and refilled along the way lose nothing.
TEST(TileMemory, ThreadsShareTheSlabs)
{
    constexpr int kThreads = 8, kRounds = 4000;
    const std::size_t sizes[] = {4096, 4 * 4096};
    const std::size_t base = TileMemory::bytesInUse();
    std::vector<std::vector<Block>> handed(kThreads);
    std::atomic<int> broken{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::mt19937 rng(uint32_t(t) + 1);
            std::vector<Block> held;
            for (int r = 0; r < kRounds; ++r) {
                if (held.size() < 64 && (held.empty() || rng() % 3 != 0)) {
                    const std::size_t bytes = sizes[rng() % 2];
                    const Block b = take(bytes, uint8_t(rng() | 1));
                    fill(b);
                    held.push_back(b);
                } else {
                    const std::size_t i = rng() % held.size();
                    if (!intact(held[i]))
                        broken.fetch_add(1);
                    give(held[i]);
                    held.erase(held.begin() + std::ptrdiff_t(i));
                }
            }
            handed[std::size_t(t)] = std::move(held);
        });
    for (std::thread& th : threads)
        th.join();
    // What each thread still holds goes back from another thread.
    for (int t = 0; t < kThreads; ++t)
        for (const Block& b : handed[std::size_t((t + 1) % kThreads)]) {
            EXPECT_TRUE(intact(b));
            give(b);
        }
    EXPECT_EQ(broken.load(), 0);
    EXPECT_EQ(TileMemory::bytesInUse(), base);
}

// A reserve faults its slabs in ahead: tiles then cut from them fault no
// more memory in and keep what is written to them, and once the reserve ends the free slabs beyond the few kept go back to
// the system. A size the slabs do not serve reserves nothing.
TEST(TileMemory, ReserveFaultsSlabsInAheadAndGivesTheRestBack)
{
    auto resident = [] {
        std::FILE* f = std::fopen("/proc/self/statm", "r");
        long pages = 0, rss = 0;
        if (f) {
            if (std::fscanf(f, "%ld %ld", &pages, &rss) != 2)
                rss = 0;
            std::fclose(f);
        }
        return double(rss) * double(::sysconf(_SC_PAGESIZE)) / 1048576.0; // MiB
    };
    { // nothing to wait for
        TileMemory::Reserve none(4096 + 8, std::size_t(64) << 20);
        EXPECT_EQ(none.slabsMade(), 0);
    }
    constexpr std::size_t kBytes = 16 * 4096; // 31 tiles a slab
    constexpr int kSlabs = 24;
    const double before = resident();
    TileMemory::Reserve reserve(kBytes, std::size_t(kSlabs) * 31 * kBytes);
    for (int i = 0; i < 20000 && reserve.slabsMade() < kSlabs; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(reserve.slabsMade(), kSlabs);
    const double filled = resident();
    EXPECT_GT(filled - before, 0.9 * kSlabs * 2);

    std::vector<Block> tiles;
    for (int i = 0; i < 4 * 31; ++i) {
        tiles.push_back(take(kBytes, uint8_t(i | 1)));
        fill(tiles.back());
    }
    EXPECT_LT(resident() - filled, 1.0);
    for (const Block& b : tiles) {
        EXPECT_TRUE(intact(b));
        give(b);
    }
    reserve.stop();
    EXPECT_GT(filled - resident(), 0.9 * (kSlabs - 8) * 2);
}
