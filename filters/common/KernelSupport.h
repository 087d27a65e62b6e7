#pragma once
// Plain-buffer types shared by the motion, radial and Gaussian kernels, so
// their numerical cores can be driven and tested without planes.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Veltrin::Filters {

// Rectangle with exclusive right and bottom.
struct KernelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return left >= right || top >= bottom; }
    std::int64_t area() const { return empty() ? 0 : std::int64_t(width()) * height(); }
    KernelRect intersected(const KernelRect& o) const
    {
        KernelRect r{left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
                     bottom < o.bottom ? bottom : o.bottom};
        return r;
    }
    KernelRect grown(int d) const { return {left - d, top - d, right + d, bottom + d}; }
    bool operator==(const KernelRect&) const = default;
};

// One float channel held for an area of the image: the sample at image
// coordinates (x, y) is data[(y - area.top) * stride + (x - area.left)].
struct FloatArea {
    const float* data = nullptr;
    std::ptrdiff_t stride = 0;
    KernelRect area;
    float at(int x, int y) const { return data[std::ptrdiff_t(y - area.top) * stride + (x - area.left)]; }
};

// Progress and cancel as the kernels need them; every member may be empty.
// Calls may come from several threads at once.
struct KernelProgress {
    std::function<bool()> cancelled;
    std::function<void(int)> step;
    std::function<void(std::int64_t)> setTotal;

    bool isCancelled() const { return cancelled && cancelled(); }
    void advance(int n = 1) const
    {
        if (step)
            step(n);
    }
    void total(std::int64_t n) const
    {
        if (setTotal)
            setTotal(n);
    }
};

} // namespace Veltrin::Filters
