// Halving large plane rectangles on several threads: the same samples as on
// one thread, cancel and worker exceptions seen by the caller, progress
// reported from the calling thread only. Run it under ThreadSanitizer too.
#include "datastorage/ParallelItems.h"
#include "datastorage/PlaneHalvingBands.h"
#include "datastorage/PlanePyramid.h"
#include "datastorage/PlaneReduction.h"
#include "datastorage/ProgressData.h"

#include "PoolThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

const ChannelSet kRGBA = kSetRGB | channelBit(kChAlpha);

using ScopedPoolThreads = TestSupport::PoolThreads;

// Pseudo-random samples of the channel's type, with a block of uniform
// tiles; in Alpha also a block of zero tiles and zeros scattered around.
void fillChannel(DataChannel& c, uint32_t seed, bool alpha)
{
    const int es = c.elementSize();
    std::vector<uint8_t> buf(std::size_t(c.width()) * c.height() * es);
    for (std::size_t i = 0; i < buf.size() / es; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t r = seed >> 8;
        uint8_t* e = buf.data() + i * es;
        if (alpha && (r & 7) == 0) {
            std::memset(e, 0, std::size_t(es));
        } else if (c.type() == kTypeFloat) {
            const float v = float(r & 0xFFFF) / 65535.0f;
            std::memcpy(e, &v, 4);
        } else {
            std::memcpy(e, &r, std::size_t(es));
        }
    }
    setData(c, c.rect(), buf.data(), unsigned(c.width() * es));
    std::vector<uint8_t> value(std::size_t(es), 0x5A);
    if (c.type() == kTypeFloat) {
        const float v = 0.375f;
        std::memcpy(value.data(), &v, 4);
    }
    c.fill(IRect{128, 256, 384, 448}, value.data());
    if (alpha)
        c.fill(IRect{512, 128, 768, 320}, nullptr);
}

PixelPlane source(ChannelType type, ISize size)
{
    PixelPlane p(kRGBA, type, size);
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
        fillChannel(*p.writableChannel(id), uint32_t(id) * 7919u, id == kChAlpha);
    return p;
}

IRegion regionOf(std::initializer_list<IRect> rects)
{
    IRegion g;
    for (const IRect& r : rects)
        g.add(r);
    return g;
}

IRect halfOf(const IRect& r) { return {r.left / 2, r.top / 2, (r.right + 1) / 2, (r.bottom + 1) / 2}; }

std::vector<uint8_t> samples(const DataChannel& c)
{
    std::vector<uint8_t> out(std::size_t(c.width()) * c.height() * c.elementSize());
    getData(c, c.rect(), out.data(), unsigned(c.width() * c.elementSize()));
    return out;
}

// Progress that records which threads report and may cancel after a step.
class WatchedProgress : public BaseProgressData {
public:
    void Step() override { Step(1); }
    void Step(int n) override
    {
        {
            std::lock_guard<std::mutex> lock(m);
            reporters.push_back(std::this_thread::get_id());
        }
        BaseProgressData::Step(n);
        if (cancelAfterFirstStep)
            requestCancel();
    }
    bool cancelAfterFirstStep = false;
    std::mutex m;
    std::vector<std::thread::id> reporters;
};

} // namespace

TEST(PlaneHalvingThreads, SameSamplesAsOneThread)
{
    struct Case {
        ChannelType type;
        ISize size;
        IRect srcRect;
    };
    const Case cases[] = {
        {kTypeU8, {1001, 777}, {0, 0, 1001, 777}},   // odd size, whole plane
        {kTypeU8, {1001, 777}, {66, 130, 967, 771}}, // off the tile grid
        {kTypeU16, {1001, 777}, {2, 62, 1001, 700}}, // ends at the right edge
        {kTypeU16, {1001, 777}, {0, 0, 1001, 777}},  {kTypeFloat, {1001, 777}, {66, 130, 967, 771}},
        {kTypeFloat, {999, 641}, {0, 0, 999, 641}},
    };
    for (const Case& c : cases) {
        const PixelPlane src = source(c.type, c.size);
        const ISize half{(c.size.width + 1) / 2, (c.size.height + 1) / 2};
        const IRect dstRect = halfOf(c.srcRect);
        for (bool weighted : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " rect " << c.srcRect.left << "," << c.srcRect.top
                                            << " weighted " << weighted);
            auto halved = [&](int threads) {
                const ScopedPoolThreads pool(threads);
                PixelPlane dst(kRGBA, c.type, half);
                EXPECT_EQ(threads > 1, DataStorage::Detail::halvingInBandsPays(dst, dstRect, src, c.srcRect, kRGBA));
                EXPECT_TRUE(downsamplePlane2x(dst, dstRect, src, c.srcRect, weighted));
                return dst;
            };
            // Three threads: whole bands, then the last three cut in pieces;
            // eight: every band in pieces.
            const PixelPlane one = halved(1);
            for (int threads : {3, 8}) {
                const PixelPlane many = halved(threads);
                for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
                    EXPECT_TRUE(samples(*one.channel(id)) == samples(*many.channel(id)))
                        << "channel " << id << " threads " << threads;
            }
        }
    }
}

// A large level update halves its channels together, on several threads or
// one: the same samples at every level and the same dirty records as each
// channel updated on its own in update's order, for the shared colour record
// (cleared after the last colour) and the extras' own, over a region whose
// rectangles share tiles.
TEST(PlaneHalvingThreads, PyramidUpdateSameAsOneThread)
{
    const ChannelSet set = kRGBA | channelBit(kChMask);
    const ISize size{1500, 1100};
    BasicPlanePyramid base(set, kTypeU8, size, {});
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha, kChMask})
        fillChannel(*base.level(0).plane.writableChannel(id), uint32_t(id) * 104729u, id == kChAlpha);
    base.invalidateAll(set, true);
    const IRegion partial = regionOf({{0, 0, 700, 300}, {100, 300, 1500, 900}});
    struct Step {
        int level;
        IRegion region;
        ChannelSet set;
    };
    const Step steps[] = {
        {2, regionOf({{0, 0, 150, 60}, {30, 60, 375, 230}}), set},
        {1, regionOf({{0, 0, 750, 550}}), kSetRGB | channelBit(kChAlpha)},
        {2, regionOf({{0, 0, 375, 275}}), channelBit(kChAlpha) | channelBit(kChMask)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "level " << step.level);
        auto updated = [&](int threads) {
            const ScopedPoolThreads pool(threads);
            BasicPlanePyramid p(base);
            p.invalidate(partial, set, true);
            p.level(step.level).update(step.region, step.set);
            return p;
        };
        auto channelByChannel = [&] {
            BasicPlanePyramid p(base);
            p.invalidate(partial, set, true);
            BasicPlanePyramid::Level& level = p.level(step.level);
            ChannelId lastColour = 0;
            for (ChannelId id = 1; id <= 12; ++id)
                if (step.set & channelBit(id))
                    lastColour = id;
            for (ChannelId id = 1; id <= 17; ++id)
                if (step.set & channelBit(id))
                    level.updateChannel(step.region, id, id > 12 || id == lastColour);
            return p;
        };
        const BasicPlanePyramid reference = channelByChannel();
        const BasicPlanePyramid results[] = {updated(1), updated(8)};
        for (const BasicPlanePyramid& got : results)
            for (int L = 0; L < reference.levelCount(); ++L)
                for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha, kChMask}) {
                    EXPECT_TRUE(samples(*reference.level(L).plane.channel(id)) ==
                                samples(*got.level(L).plane.channel(id)))
                        << "level " << L << " channel " << id;
                    const auto& a = reference.level(L).dirty.region(id).rects();
                    const auto& b = got.level(L).dirty.region(id).rects();
                    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()))
                        << "level " << L << " channel " << id;
                }
    }
}

TEST(PlaneHalvingThreads, ProgressFromTheCallerAndCancel)
{
    const ScopedPoolThreads pool(8);
    const PixelPlane src = source(kTypeU8, ISize{1024, 2048});
    const IRect srcRect = src.rect(), dstRect = halfOf(srcRect);
    for (bool weighted : {false, true}) {
        SCOPED_TRACE(weighted ? "weighted" : "plain");
        PixelPlane dst(kRGBA, kTypeU8, ISize{512, 1024});
        WatchedProgress progress;
        EXPECT_TRUE(downsamplePlane2x(dst, dstRect, src, srcRect, weighted, &progress));
        EXPECT_EQ(progress.done.load(), progress.total);
        EXPECT_GT(progress.total, 0);
        for (std::thread::id t : progress.reporters)
            EXPECT_EQ(t, std::this_thread::get_id());

        WatchedProgress stopNow;
        stopNow.requestCancel();
        EXPECT_FALSE(downsamplePlane2x(dst, dstRect, src, srcRect, weighted, &stopNow));
        EXPECT_EQ(stopNow.done.load(), 0);

        // Cancelled at the first step: the walk stops and says so. The caller
        // alone stops before the end; beside one helper, the helper may have
        // taken every other band before the caller reports its first (the
        // scheduler decides), so only the result and the count's bound hold.
        for (int threads : {1, 2}) {
            SCOPED_TRACE(threads);
            const ScopedPoolThreads few(threads);
            WatchedProgress stopLater;
            stopLater.cancelAfterFirstStep = true;
            EXPECT_FALSE(downsamplePlane2x(dst, dstRect, src, srcRect, weighted, &stopLater));
            if (threads == 1) {
                EXPECT_LT(stopLater.done.load(), stopLater.total);
            } else {
                EXPECT_LE(stopLater.done.load(), stopLater.total);
            }
        }
    }
}

TEST(PlaneHalvingThreads, ItemsRunOnceAndAWorkerExceptionReachesTheCaller)
{
    const ScopedPoolThreads pool(8);
    // Enough items that the other threads cannot take them all while the
    // one that throws is off its core (tens of milliseconds on a busy machine).
    constexpr int kItems = 4000;
    std::vector<std::atomic<int>> runs(kItems);
    BaseProgressData progress;
    EXPECT_TRUE(parallelItems(kItems, &progress, [&](int i) {
        runs[std::size_t(i)].fetch_add(1);
        return 2;
    }));
    for (int i = 0; i < kItems; ++i)
        EXPECT_EQ(runs[std::size_t(i)].load(), 1) << i;
    EXPECT_EQ(progress.done.load(), 2 * kItems);

    // Thrown on whichever thread takes item 7; later items are not all taken.
    std::atomic<int> after{0};
    EXPECT_THROW(parallelItems(kItems, nullptr,
                               [&](int i) {
                                   if (i == 7)
                                       throw std::runtime_error("item failed");
                                   if (i > 7)
                                       after.fetch_add(1);
                                   std::this_thread::sleep_for(std::chrono::microseconds(200));
                                   return 1;
                               }),
                 std::runtime_error);
    EXPECT_LT(after.load(), kItems - 8);
}

// The caller, done with its own items, must return only once every helper's
// item has ended, whether that comes at once, within the caller's short
// watch or long after it (when the caller sleeps until woken).
TEST(PlaneHalvingThreads, TheCallerReturnsOnlyAfterEveryItemEnded)
{
    const ScopedPoolThreads pool(4);
    const std::thread::id caller = std::this_thread::get_id();
    for (int helperMicros : {0, 100, 3000}) {
        SCOPED_TRACE(helperMicros);
        for (int pass = 0; pass < (helperMicros > 1000 ? 10 : 200); ++pass) {
            std::atomic<int> ended{0};
            forEachItemParallel(8, [&](int) {
                if (std::this_thread::get_id() != caller)
                    std::this_thread::sleep_for(std::chrono::microseconds(helperMicros));
                ended.fetch_add(1);
            });
            ASSERT_EQ(ended.load(), 8) << "pass " << pass;
        }
    }
}
