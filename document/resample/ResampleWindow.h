#pragma once
// The source window of a destination rectangle: its footprint grown by the
// sampling margin and aligned to the reduction blocks, clipped to the source,
// and read into packed buffers (box-reduced as it is read, band by band, so a
// strong shrink never holds more than a bounded part of the source).
#include "datastorage/DataChannel.h"
#include "document/resample/BoxReduce.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltrin::Document::Detail {

using DataStorage::DataChannel;

// A buffer that only grows; what it held is not kept when it grows. A few
// zeroed elements past the asked size let vector loads read over the end.
template <class T>
class GrowBuffer {
public:
    T* reserve(std::size_t n)
    {
        if (n > capacity_) {
            const std::size_t c = std::max(n, capacity_ + capacity_ / 2);
            data_.reset(new T[c + kPad]());
            capacity_ = c;
        }
        return data_.get();
    }
    T* data() const { return data_.get(); }

private:
    static constexpr std::size_t kPad = 16;
    std::unique_ptr<T[]> data_;
    std::size_t capacity_ = 0;
};

// Elements that a window buffer may hold before a rectangle is sampled in parts.
int64_t WindowLimit();

// Test-only: lowers the limit for the object's lifetime.
class ScopedWindowLimit {
public:
    explicit ScopedWindowLimit(int64_t elements);
    ~ScopedWindowLimit();
    ScopedWindowLimit(const ScopedWindowLimit&) = delete;
    ScopedWindowLimit& operator=(const ScopedWindowLimit&) = delete;

private:
    int64_t previous_;
};

struct WindowGeometry {
    IRect grown;         // the grown footprint; exact only when inside
    bool inside = false; // the grown footprint lies within the source
    IRect window;        // the grown footprint clipped to the source
    int kx = 1, ky = 1;
    int width = 0, height = 0; // reduced window size (W', H')

    bool isEmpty() const { return window.isEmpty(); }
    int64_t count() const { return int64_t(width) * height; }
    // The part of the window under reduced pixels [x0, x1) x [y0, y1).
    WindowGeometry blocks(int x0, int y0, int x1, int y1) const;
};

// footprint grown by (mx, my); with a factor above 1 the edges move outward
// to multiples of it (a negative edge stays), then the clip.
WindowGeometry WindowFor(const IRect& footprint, int64_t mx, int64_t my, int kx, int ky, ISize source);

// Reads the window of channels[0 .. n) into out[c] (width x height reduced
// samples, row stride width). With weighted, the colour blocks are
// alpha-weighted means; alphaOut (when given) receives the plain means of the
// alpha channel. Without reduction the window is copied as it is; with
// reduction it is reduced straight from the source tiles as they are read,
// so a strong shrink holds only one row of block sums.
template <class T>
class WindowReader {
public:
    void read(const WindowGeometry& g, const DataChannel* const* channels, int n, const DataChannel* alpha,
              bool weighted, T* const* out, T* alphaOut);

private:
    void reduce(const WindowGeometry& g, const DataChannel& channel, const DataChannel* weights,
                BlockRowReducer<T>& reducer, T* out);

    std::vector<BlockRowReducer<T>> reducers_;
    std::vector<DataChannel::TileReadOnly> cursors_, alphaCursors_;
};

extern template class WindowReader<uint8_t>;
extern template class WindowReader<uint16_t>;
extern template class WindowReader<float>;

// out[(y * width + x) * n + c] = planes[c][y * width + x].
template <class T>
void Interleave(const T* const* planes, int n, int64_t count, T* out);

} // namespace Veltrin::Document::Detail
