// Writing the result back through the host's advance-state exchange, tile by
// tile, when the host stops answering midway: the write stops at the failing
// tile, reports the failure and touches nothing beyond it.
#include "glue/HostImageAdapter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::Glue;
using namespace Veltrin::DataStorage;

namespace {

// A host with one 8-bit RGB image: every advance state commits the tile the
// plug-in filled and hands out a buffer for the rectangle now asked, until
// the call numbered failAt, which fails.
struct FakeHost {
    static constexpr int kW = 150, kH = 100;
    std::vector<std::uint8_t> image = std::vector<std::uint8_t>(std::size_t(kW) * kH * 3, 7);
    std::vector<std::uint8_t> tile;
    Rect filled{};
    int filledPlane = 0, calls = 0, failAt = -1;
    FilterRecord record{};

    static FakeHost*& current()
    {
        static FakeHost* h = nullptr;
        return h;
    }
    static OSErr advance()
    {
        FakeHost& h = *current();
        FilterRecord& r = h.record;
        if (!h.tile.empty())
            for (int y = h.filled.top; y < h.filled.bottom; ++y)
                for (int x = h.filled.left; x < h.filled.right; ++x)
                    h.image[(std::size_t(y) * kW + std::size_t(x)) * 3 + std::size_t(h.filledPlane)] =
                        h.tile[std::size_t(y - h.filled.top) * std::size_t(r.outRowBytes) +
                               std::size_t(x - h.filled.left)];
        h.tile.clear();
        r.outData = nullptr;
        if (h.calls++ == h.failAt)
            return -108;
        const Rect o = r.outRect;
        h.tile.assign(std::size_t(o.right - o.left) * std::size_t(o.bottom - o.top), 0);
        r.outData = h.tile.data();
        r.outRowBytes = o.right - o.left;
        r.outColumnBytes = 1;
        h.filled = o;
        h.filledPlane = r.outLoPlane;
        return 0;
    }

    FakeHost()
    {
        current() = this;
        record.imageMode = 3; // RGB, 8-bit
        record.wholeSize = {kH, kW};
        record.advanceState = &FakeHost::advance;
        currentFilterRecord() = &record;
    }
    ~FakeHost()
    {
        currentFilterRecord() = nullptr;
        current() = nullptr;
    }
    // Sends the last tile, as the glue does once the selector returns.
    void finish() { advance(); }
    std::uint8_t at(int x, int y, int plane) const
    {
        return image[(std::size_t(y) * kW + std::size_t(x)) * 3 + std::size_t(plane)];
    }
};

PixelPlane resultPlane()
{
    PixelPlane p(ChannelSet(kSetRGB), kTypeU8, ISize{FakeHost::kW, FakeHost::kH});
    for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
        const std::uint8_t v = std::uint8_t(100 + id);
        p.writableChannel(id)->fill(p.rect(), &v);
    }
    return p;
}

} // namespace

TEST(WriteBack, StopsAtTheFailingTileAndReportsIt)
{
    const PixelPlane result = resultPlane();
    {
        FakeHost host;
        ASSERT_TRUE(saveHostImage(result, hostImageRect()));
        host.finish();
        for (int plane = 0; plane < 3; ++plane) {
            EXPECT_EQ(host.at(0, 0, plane), 102 + plane);
            EXPECT_EQ(host.at(149, 99, plane), 102 + plane);
        }
    }
    // Six tiles a plane (3 x 2); the fourth exchange of the green plane fails.
    FakeHost host;
    host.failAt = 6 + 3;
    EXPECT_FALSE(saveHostImage(result, hostImageRect()));
    EXPECT_EQ(host.at(149, 99, 0), 102); // red complete
    EXPECT_EQ(host.at(0, 0, 1), 103);    // green's first tiles
    EXPECT_EQ(host.at(149, 99, 1), 7);   // not after the failure
    EXPECT_EQ(host.at(0, 0, 2), 7);      // blue never started
}
