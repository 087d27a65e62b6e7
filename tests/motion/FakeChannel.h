/*
 * Keeps a w by h image in one row-major vector and specialises StripChannelOps for it, so code
 * written against that trait can run on plain memory. Tiles are 64 by 64 windows computed from an
 * index, with no storage of their own, so writes by tile, rectangle or pixel reach the same
 * samples. Each setData, setTileValue or fill call raises its counter by one, however many samples
 * it touches; at() and copyRect raise none.
 */
#pragma once
// A dense in-memory channel with the tile queries of the tiled storage, for
// exercising the strip blur without planes. It counts how its tiles were
// written, so tests can see uniform tiles being set as wholes.

#include "filters/gaussian/GaussianBlurImpl.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace MotionTest {

using Veltrin::Filters::KernelRect;

template <class T>
struct FakeChannel {
    int w = 0, h = 0;
    std::vector<T> px;
    mutable std::atomic<int> setDataCalls{0}, setTileValueCalls{0}, fillCalls{0};
    FakeChannel(int w_, int h_) : w(w_), h(h_), px(std::size_t(w_) * h_, T(0)) {}
    // Written out because std::atomic members cannot be copied. A copy starts with its counters at
    // zero, while assignment replaces the pixels and keeps the target's own counts.
    FakeChannel(const FakeChannel& o) : w(o.w), h(o.h), px(o.px) {}
    FakeChannel& operator=(const FakeChannel& o)
    {
        w = o.w;
        h = o.h;
        px = o.px;
        return *this;
    }
    T& at(int x, int y) { return px[std::size_t(y) * w + x]; }
    T at(int x, int y) const { return px[std::size_t(y) * w + x]; }
    int tilesAcross() const { return (w + 63) / 64; }
    // Tiles are numbered row by row and clipped at the right and bottom edges: at 100 by 70, two
    // lie across and tile 3 covers x 64 to 99, y 64 to 69. Needs w > 0, since the tile count is a
    // divisor.
    KernelRect tileRect(int n) const
    {
        const int tx = n % tilesAcross(), ty = n / tilesAcross();
        return KernelRect{tx * 64, ty * 64, std::min(w, tx * 64 + 64), std::min(h, ty * 64 + 64)};
    }
};

} // namespace MotionTest

namespace Veltrin::Filters {

template <class T>
struct StripChannelOps<MotionTest::FakeChannel<T>> {
    using C = MotionTest::FakeChannel<T>;
    using FloatChannel = MotionTest::FakeChannel<float>;
    static int width(const C& c) { return c.w; }
    static int height(const C& c) { return c.h; }
    static int tilesAcross(const C& c) { return c.tilesAcross(); }
    // Compares with ==, so a single NaN makes a float tile non-uniform, even as its first sample.
    static bool isTileUniform(const C& c, int n)
    {
        const KernelRect r = c.tileRect(n);
        if (r.empty())
            return false;
        const T v = c.at(r.left, r.top);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (!(c.at(x, y) == v))
                    return false;
        return true;
    }
    // Reads just the top-left sample, which stands for the whole tile only where isTileUniform
    // holds.
    static void tileValue(const C& c, int n, void* out)
    {
        const KernelRect r = c.tileRect(n);
        const T v = c.at(r.left, r.top);
        std::memcpy(out, &v, sizeof(T));
    }
    static void setTileValue(C& c, int n, const void* value)
    {
        ++c.setTileValueCalls;
        T v;
        std::memcpy(&v, value, sizeof(T));
        const KernelRect r = c.tileRect(n);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                c.at(x, y) = v;
    }
    static void fill(C& c, const KernelRect& r0, const void* value)
    {
        ++c.fillCalls;
        T v;
        std::memcpy(&v, value, sizeof(T));
        // Clipped here, unlike in getData, setData and copyRect, which need r to lie inside the
        // image.
        const KernelRect r = r0.intersected({0, 0, c.w, c.h});
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                c.at(x, y) = v;
    }
    // The stride is in bytes between buffer rows, not in samples.
    static void getData(const C& c, const KernelRect& r, void* buf, unsigned stride)
    {
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(static_cast<char*>(buf) + std::size_t(y - r.top) * stride,
                        &c.px[std::size_t(y) * c.w + r.left], std::size_t(r.width()) * sizeof(T));
    }
    static void setData(C& c, const KernelRect& r, const void* buf, unsigned stride)
    {
        ++c.setDataCalls;
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(&c.px[std::size_t(y) * c.w + r.left],
                        static_cast<const char*>(buf) + std::size_t(y - r.top) * stride,
                        std::size_t(r.width()) * sizeof(T));
    }
    static FloatChannel makeFloat(int w, int h) { return FloatChannel(w, h); }
    // The corner of r lands at (dx, dy): with r.left 10 and dx 2, source column 13 goes to column
    // 5.
    static void copyRect(C& dst, const C& src, const KernelRect& r, int dx, int dy)
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                dst.at(x - r.left + dx, y - r.top + dy) = src.at(x, y);
    }
};

} // namespace Veltrin::Filters
