#pragma once
// Small helpers to build and read planes in the blur tests.

#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

namespace MotionTest {

using namespace Veltrin;
using namespace Veltrin::DataStorage;

template <class T>
void setChannel(PixelPlane& p, ChannelId id, const std::vector<T>& px)
{
    setData(*p.writableChannel(id), p.rect(), px.data(), unsigned(p.width() * sizeof(T)));
}

template <class T>
std::vector<T> channelPixels(const PixelPlane& p, ChannelId id)
{
    std::vector<T> px(std::size_t(p.width()) * p.height());
    getData(*p.channel(id), p.rect(), px.data(), unsigned(p.width() * sizeof(T)));
    return px;
}

template <class T>
T pixel(const PixelPlane& p, ChannelId id, int x, int y)
{
    T v{};
    getData(*p.channel(id), IRect(x, y, x + 1, y + 1), &v, sizeof(T));
    return v;
}

template <class T>
void fillChannel(PixelPlane& p, ChannelId id, const IRect& r, T v)
{
    p.writableChannel(id)->fill(r, &v);
}

inline std::vector<std::uint8_t> noise8(int w, int h, unsigned seed)
{
    std::vector<std::uint8_t> px(std::size_t(w) * h);
    std::mt19937 rng(seed);
    for (auto& p : px)
        p = std::uint8_t(rng() & 255);
    return px;
}

// Noisy colours over an alpha that ramps up from a transparent band at the
// left edge (as a stroke weighting lowers it), in samples of type T.
template <class T>
PixelPlane rampAlphaPlane(ISize size, ChannelType type, unsigned seed)
{
    PixelPlane p(kSetRGB | channelBit(kChAlpha), type, size);
    const float top = std::is_floating_point_v<T> ? 1.0f : float(std::numeric_limits<T>::max());
    const std::size_t n = std::size_t(size.width) * size.height;
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha}) {
        const std::vector<std::uint8_t> noise = noise8(size.width, size.height, seed + unsigned(id));
        std::vector<T> px(n);
        for (std::size_t i = 0; i < n; ++i) {
            const int x = int(i % std::size_t(size.width));
            float v = float(noise[i]) / 255.0f;
            if (id == kChAlpha)
                v = x < size.width / 4 ? 0.0f : v * 0.3f + 0.7f * float(x) / float(size.width);
            px[i] = std::is_floating_point_v<T> ? T(v) : T(std::lround(v * top));
        }
        setChannel(p, id, px);
    }
    return p;
}

// The largest difference between two planes' channels, in samples of type T.
template <class T>
double largestDifference(const PixelPlane& a, const PixelPlane& b, ChannelId id)
{
    const std::vector<T> pa = channelPixels<T>(a, id), pb = channelPixels<T>(b, id);
    double d = 0.0;
    for (std::size_t i = 0; i < pa.size(); ++i)
        d = std::max(d, std::fabs(double(pa[i]) - double(pb[i])));
    return d;
}

// A progress object that asks to stop after a number of steps.
class CancelAfter : public ProgressData {
public:
    explicit CancelAfter(int steps) : left(steps) {}
    void Step() override { Step(1); }
    void Step(int n) override
    {
        ProgressData::Step(n);
        if ((left -= n) <= 0)
            requestCancel();
    }
    std::atomic<int> left;
};

} // namespace MotionTest
