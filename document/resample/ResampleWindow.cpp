#include "document/resample/ResampleWindow.h"

#include <algorithm>
#include <atomic>

namespace Veltrin::Document::Detail {

namespace {

constexpr int64_t kWindowLimit = int64_t(1) << 26;
std::atomic<int64_t> windowLimit{kWindowLimit};

int64_t clampTo(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace

int64_t WindowLimit() { return windowLimit.load(std::memory_order_relaxed); }

ScopedWindowLimit::ScopedWindowLimit(int64_t elements) : previous_(windowLimit.exchange(std::max<int64_t>(1, elements))) {}
ScopedWindowLimit::~ScopedWindowLimit() { windowLimit.store(previous_); }

WindowGeometry WindowGeometry::blocks(int x0, int y0, int x1, int y1) const
{
    WindowGeometry g = *this;
    g.inside = false;
    g.window = IRect(int(std::min<int64_t>(window.right, window.left + int64_t(x0) * kx)),
                     int(std::min<int64_t>(window.bottom, window.top + int64_t(y0) * ky)),
                     int(std::min<int64_t>(window.right, window.left + int64_t(x1) * kx)),
                     int(std::min<int64_t>(window.bottom, window.top + int64_t(y1) * ky)));
    g.grown = g.window;
    g.width = x1 - x0;
    g.height = y1 - y0;
    return g;
}

WindowGeometry WindowFor(const IRect& f, int64_t mx, int64_t my, int kx, int ky, ISize source)
{
    int64_t l = int64_t(f.left) - mx, t = int64_t(f.top) - my, r = int64_t(f.right) + mx, b = int64_t(f.bottom) + my;
    auto align = [](int64_t& lo, int64_t& hi, int k) {
        if (k <= 1)
            return;
        if (const int64_t m = lo % k; m > 0)
            lo -= m;
        if (const int64_t m = hi % k; m > 0)
            hi += k - m;
    };
    align(l, r, kx);
    align(t, b, ky);
    WindowGeometry g;
    g.kx = kx;
    g.ky = ky;
    g.inside = l >= 0 && t >= 0 && r <= source.width && b <= source.height && l < r && t < b;
    if (g.inside)
        g.grown = IRect(int(l), int(t), int(r), int(b));
    const int64_t cl = clampTo(l, 0, source.width), cr = clampTo(r, 0, source.width);
    const int64_t ct = clampTo(t, 0, source.height), cb = clampTo(b, 0, source.height);
    if (cl >= cr || ct >= cb)
        return g;
    g.window = IRect(int(cl), int(ct), int(cr), int(cb));
    g.width = int((cr - cl + kx - 1) / kx);
    g.height = int((cb - ct + ky - 1) / ky);
    if (!g.inside)
        g.grown = g.window;
    return g;
}

template <class T>
void WindowReader<T>::read(const WindowGeometry& g, const DataChannel* const* channels, int n,
                           const DataChannel* alpha, bool weighted, T* const* out, T* alphaOut)
{
    const IRect& win = g.window;
    const int w = win.width(), h = win.height();
    if (w <= 0 || h <= 0)
        return;
    if (g.kx == 1 && g.ky == 1) {
        const unsigned stride = unsigned(std::size_t(w) * sizeof(T));
        for (int c = 0; c < n; ++c)
            getData(*channels[c], win, out[c], stride);
        if (alphaOut)
            getData(*alpha, win, alphaOut, stride);
        return;
    }
    // Bands of whole rows, or segments of one row when a row alone is over
    // the limit; the reducers carry their block rows across them.
    const int64_t limit = WindowLimit();
    const int chunk = int(std::min<int64_t>(w, limit));
    const int rowsPerBand = chunk < w ? 1 : int(std::clamp<int64_t>(limit / w, 1, h));
    const bool needAlpha = weighted || alphaOut;
    T* band = band_.reserve(std::size_t(chunk) * rowsPerBand);
    T* alphaBand = needAlpha ? alphaBand_.reserve(std::size_t(chunk) * rowsPerBand) : nullptr;
    if (int(reducers_.size()) < n)
        reducers_.resize(std::size_t(n));
    for (int c = 0; c < n; ++c)
        reducers_[std::size_t(c)].start(w, 1, g.kx, g.ky, weighted);
    if (alphaOut)
        alphaReducer_.start(w, 1, g.kx, g.ky, false);

    // Row y closes block row y / ky when it is the block's last row.
    auto closes = [&](int y) { return (y + 1) % g.ky == 0 || y + 1 == h; };
    auto outRow = [&](T* base, int y) { return base + std::size_t(y / g.ky) * g.width; };
    for (int y0 = 0; y0 < h; y0 += rowsPerBand) {
        const int rows = std::min(rowsPerBand, h - y0);
        if (chunk == w) {
            const IRect r(win.left, win.top + y0, win.right, win.top + y0 + rows);
            const unsigned stride = unsigned(std::size_t(w) * sizeof(T));
            if (needAlpha)
                getData(*alpha, r, alphaBand, stride);
            for (int c = 0; c < n; ++c) {
                BlockRowReducer<T>& red = reducers_[std::size_t(c)];
                getData(*channels[c], r, band, stride);
                for (int i = 0; i < rows; ++i) {
                    red.addRow(band + std::size_t(i) * w, weighted ? alphaBand + std::size_t(i) * w : nullptr);
                    if (closes(y0 + i))
                        red.flush(outRow(out[c], y0 + i));
                }
            }
            if (alphaOut) {
                for (int i = 0; i < rows; ++i) {
                    alphaReducer_.addRow(alphaBand + std::size_t(i) * w);
                    if (closes(y0 + i))
                        alphaReducer_.flush(outRow(alphaOut, y0 + i));
                }
            }
            continue;
        }
        // One row, in segments of at most the limit.
        for (int x0 = 0; x0 < w; x0 += chunk) {
            const int cw = std::min(chunk, w - x0);
            const IRect r(win.left + x0, win.top + y0, win.left + x0 + cw, win.top + y0 + 1);
            const unsigned stride = unsigned(std::size_t(cw) * sizeof(T));
            if (needAlpha)
                getData(*alpha, r, alphaBand, stride);
            for (int c = 0; c < n; ++c) {
                getData(*channels[c], r, band, stride);
                reducers_[std::size_t(c)].addSegment(band, x0, cw, weighted ? alphaBand : nullptr);
            }
            if (alphaOut)
                alphaReducer_.addSegment(alphaBand, x0, cw);
        }
        for (int c = 0; c < n; ++c) {
            reducers_[std::size_t(c)].endRow();
            if (closes(y0))
                reducers_[std::size_t(c)].flush(outRow(out[c], y0));
        }
        if (alphaOut) {
            alphaReducer_.endRow();
            if (closes(y0))
                alphaReducer_.flush(outRow(alphaOut, y0));
        }
    }
}

template <class T>
void Interleave(const T* const* planes, int n, int64_t count, T* out)
{
    for (int c = 0; c < n; ++c) {
        const T* p = planes[c];
        T* o = out + c;
        for (int64_t i = 0; i < count; ++i)
            o[i * n] = p[i];
    }
}

template class WindowReader<uint8_t>;
template class WindowReader<uint16_t>;
template class WindowReader<float>;
template void Interleave<uint8_t>(const uint8_t* const*, int, int64_t, uint8_t*);
template void Interleave<uint16_t>(const uint16_t* const*, int, int64_t, uint16_t*);
template void Interleave<float>(const float* const*, int, int64_t, float*);

} // namespace Veltrin::Document::Detail
