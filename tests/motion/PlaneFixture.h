#pragma once
// Small helpers to build and read planes in the blur tests.

#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"

#include <random>
#include <vector>

namespace MotionTest {

using namespace Veltrin;
using namespace Veltrin::DataStorage;

template <class T> void setChannel(PixelPlane& p, ChannelId id, const std::vector<T>& px)
{
    setData(*p.writableChannel(id), p.rect(), px.data(), unsigned(p.width() * sizeof(T)));
}

template <class T> std::vector<T> channelPixels(const PixelPlane& p, ChannelId id)
{
    std::vector<T> px(std::size_t(p.width()) * p.height());
    getData(*p.channel(id), p.rect(), px.data(), unsigned(p.width() * sizeof(T)));
    return px;
}

template <class T> T pixel(const PixelPlane& p, ChannelId id, int x, int y)
{
    T v{};
    getData(*p.channel(id), IRect(x, y, x + 1, y + 1), &v, sizeof(T));
    return v;
}

template <class T> void fillChannel(PixelPlane& p, ChannelId id, const IRect& r, T v) { p.writableChannel(id)->fill(r, &v); }

inline std::vector<std::uint8_t> noise8(int w, int h, unsigned seed)
{
    std::vector<std::uint8_t> px(std::size_t(w) * h);
    std::mt19937 rng(seed);
    for (auto& p : px) p = std::uint8_t(rng() & 255);
    return px;
}

// A progress object that asks to stop after a number of steps.
class CancelAfter : public ProgressData {
public:
    explicit CancelAfter(int steps) : left(steps) {}
    void Step() override { Step(1); }
    void Step(int n) override
    {
        ProgressData::Step(n);
        if ((left -= n) <= 0) requestCancel();
    }
    std::atomic<int> left;
};

} // namespace MotionTest
