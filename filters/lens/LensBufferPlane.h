/*
 * Keeps each channel as one contiguous array of width x height samples and serves rectangle reads
 * and writes by copying rows. The constructor fixes which channels exist; all later access goes
 * through checked(), which throws for the others.
 */
#pragma once
// Planar in-memory channels behind the lens-blur plane interface: used by the
// windowless tools, the tests and the benchmarks.

#include "filters/lens/LensImage.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace Veltrin::Filters {

template <class T>
class LensBufferPlane : public LensPlaneAccess {
public:
    LensBufferPlane(int width, int height, std::int32_t channels) : width_(width), height_(height)
    {
        // Chosen channels start zeroed; the others stay empty, and that emptiness is what
        // checked() takes as absence.
        for (int id = 0; id < 32; ++id)
            if (channels & (std::int32_t(1) << id))
                channels_[id].assign(std::size_t(width) * std::size_t(height), T());
    }

    int width() const override { return width_; }
    int height() const override { return height_; }

    T* channel(int id) { return checked(id).data(); }
    const T* channel(int id) const { return const_cast<LensBufferPlane*>(this)->checked(id).data(); }
    // Only the channel id is checked; x and y must lie inside the plane.
    T& at(int id, int x, int y) { return checked(id)[std::size_t(y) * width_ + x]; }
    T at(int id, int x, int y) const { return const_cast<LensBufferPlane*>(this)->at(id, x, y); }

    // Rows are copied unclipped, so the rectangle must lie inside the plane. The stride counts
    // bytes while the plane offset counts samples: in a plane 10 wide, a rectangle at left 2, top
    // 3 starts at sample 32.
    void read(int id, const LensRect& r, void* buffer, std::size_t stride) const override
    {
        const T* src = channel(id);
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(static_cast<char*>(buffer) + std::size_t(y - r.top) * stride,
                        src + std::size_t(y) * width_ + r.left, std::size_t(r.width()) * sizeof(T));
    }
    void write(int id, const LensRect& r, const void* buffer, std::size_t stride) override
    {
        T* dst = channel(id);
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(dst + std::size_t(y) * width_ + r.left,
                        static_cast<const char*>(buffer) + std::size_t(y - r.top) * stride,
                        std::size_t(r.width()) * sizeof(T));
    }

private:
    // The const accessors reach this through a const_cast, so it must not modify anything.
    std::vector<T>& checked(int id)
    {
        if (id < 0 || id >= 32 || channels_[id].empty())
            throw std::out_of_range("lens buffer plane: no such channel");
        return channels_[id];
    }
    int width_, height_;
    std::array<std::vector<T>, 32> channels_;
};

} // namespace Veltrin::Filters
