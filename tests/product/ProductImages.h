#pragma once
// Small test images for the whole-image run: a textured RGB plane, a blurred
// copy, and the measures the tests compare.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace ProductTest {

using namespace Veltrin;
using namespace Veltrin::DataStorage;

inline std::vector<std::uint8_t> readU8(const PixelPlane& p, ChannelId id)
{
    std::vector<std::uint8_t> v(std::size_t(p.width()) * p.height());
    getData(*p.channel(id), p.rect(), v.data(), unsigned(p.width()));
    return v;
}

inline void writeU8(PixelPlane& p, ChannelId id, const std::vector<std::uint8_t>& v)
{
    setData(*p.writableChannel(id), p.rect(), v.data(), unsigned(p.width()));
}

// Stripes, squares and a gradient: every mode has edges to work on.
inline PixelPlane texturedRgb(int w, int h)
{
    PixelPlane p(ChannelSet(kSetRGB), kTypeU8, ISize{w, h});
    for (int c = 0; c < 3; ++c) {
        std::vector<std::uint8_t> v(std::size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool square = ((x / 8) + (y / 8)) % 2 == 0;
                v[std::size_t(y) * w + x] =
                    std::uint8_t(square ? 200 - c * 30 : 40 + c * 20) ^ std::uint8_t((x * 3) & 15);
            }
        writeU8(p, kChRed + c, v);
    }
    return p;
}

// A 5 x 5 box blur of every colour channel, edges clamped.
inline PixelPlane boxBlurred(const PixelPlane& src)
{
    PixelPlane out(src);
    const int w = src.width(), h = src.height();
    for (ChannelId id = kChRed; id <= kChBlue; ++id) {
        const auto v = readU8(src, id);
        std::vector<std::uint8_t> o(v.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int xx = std::clamp(x + dx, 0, w - 1), yy = std::clamp(y + dy, 0, h - 1);
                        sum += v[std::size_t(yy) * w + xx];
                    }
                o[std::size_t(y) * w + x] = std::uint8_t((sum + 12) / 25);
            }
        writeU8(out, id, o);
    }
    return out;
}

// Mean squared Laplacian of the green channel (away from the border).
inline double sharpness(const PixelPlane& p)
{
    const auto v = readU8(p, kChGreen);
    const int w = p.width(), h = p.height();
    double sum = 0;
    int n = 0;
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            const auto at = [&](int xx, int yy) { return double(v[std::size_t(yy) * w + xx]); };
            const double l = 4 * at(x, y) - at(x - 1, y) - at(x + 1, y) - at(x, y - 1) - at(x, y + 1);
            sum += l * l;
            ++n;
        }
    return sum / n;
}

// Largest difference of any colour sample inside the rectangle.
inline int maxDifference(const PixelPlane& a, const PixelPlane& b, IRect r)
{
    int m = 0;
    for (ChannelId id = kChRed; id <= kChBlue; ++id) {
        const auto va = readU8(a, id), vb = readU8(b, id);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const std::size_t i = std::size_t(y) * a.width() + x;
                m = std::max(m, std::abs(int(va[i]) - int(vb[i])));
            }
    }
    return m;
}

} // namespace ProductTest
