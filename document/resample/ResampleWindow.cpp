/*
 * Turns a destination rectangle's source footprint into a readable window and fills plane buffers
 * from it. WindowFor grows, aligns and clips the footprint; WindowReader::read then copies the
 * pixels when both factors are 1, or passes each channel to reduce, which walks the source tiles
 * and has one BlockRowReducer per channel gather and flush block rows. Interleave merges the
 * finished planes into pixel order. The window limit is one atomic for the whole process, so
 * lowering it affects readers on all threads.
 */
#include "document/resample/ResampleWindow.h"

#include "datastorage/simd/SimdLevel.h"
#include "document/resample/ResampleKernels.h"

#include <algorithm>
#include <atomic>

#include <xmmintrin.h>

namespace Veltrin::Document::Detail {

namespace {

constexpr int64_t kWindowLimit = int64_t(1) << 26;
std::atomic<int64_t> windowLimit{kWindowLimit};

int64_t clampTo(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Asks for the cache lines of `rows` tile rows of `count` samples from p.
// Always inlined: GCC drops calls to a function that only prefetches.
template <class T>
[[gnu::always_inline]] inline void prefetchRows(const T* p, int rows, int count)
{
    const std::size_t bytes = std::size_t(count) * sizeof(T);
    for (int r = 0; r < rows; ++r, p += 64) {
        const char* c = reinterpret_cast<const char*>(p);
        for (std::size_t o = 0; o < bytes; o += 64)
            _mm_prefetch(c + o, _MM_HINT_T0);
        // The loop steps 64 bytes from p, which need not start a cache line. Ten bytes starting at
        // offset 60 of a line touch two lines but give one loop step; fetching the last byte
        // covers the second.
        _mm_prefetch(c + bytes - 1, _MM_HINT_T0);
    }
}

} // namespace

int64_t WindowLimit() { return windowLimit.load(std::memory_order_relaxed); }

// exchange installs the new limit and yields the old one, which the destructor writes back. Nested
// scopes must therefore end in reverse order. The limit is kept at 1 or more.
ScopedWindowLimit::ScopedWindowLimit(int64_t elements)
    : previous_(windowLimit.exchange(std::max<int64_t>(1, elements)))
{}
ScopedWindowLimit::~ScopedWindowLimit() { windowLimit.store(previous_); }

WindowGeometry WindowGeometry::blocks(int x0, int y0, int x1, int y1) const
{
    WindowGeometry g = *this;
    // grown and inside now describe the part, so inside is cleared; a caller that knows better
    // sets it again, as TileSampler::tapped does.
    g.inside = false;
    // The products are 64-bit, and the minimum handles a last block cut by the source edge: in a
    // window [0, 10) with kx = 4, block 2 covers [8, 10), not [8, 12).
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
    // Computed in 64 bits so that growing a footprint near the 32-bit limits, such as one holding
    // INT_MIN, cannot overflow.
    int64_t l = int64_t(f.left) - mx, t = int64_t(f.top) - my, r = int64_t(f.right) + mx, b = int64_t(f.bottom) + my;
    auto align = [](int64_t& lo, int64_t& hi, int k) {
        if (k <= 1)
            return;
        // The remainder takes the sign of the dividend, so a negative edge passes both tests
        // unchanged. With k = 4, the range 6 to 9 becomes 4 to 12, while a low edge of -3 stays
        // and is later clipped to 0, itself a block boundary.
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
    // Tested after alignment: a footprint whose last block crosses the source edge does not count
    // as inside.
    g.inside = l >= 0 && t >= 0 && r <= source.width && b <= source.height && l < r && t < b;
    if (g.inside)
        g.grown = IRect(int(l), int(t), int(r), int(b));
    const int64_t cl = clampTo(l, 0, source.width), cr = clampTo(r, 0, source.width);
    const int64_t ct = clampTo(t, 0, source.height), cb = clampTo(b, 0, source.height);
    // Nothing of the source is covered; width and height stay 0, on which read returns at once.
    if (cl >= cr || ct >= cb)
        return g;
    g.window = IRect(int(cl), int(ct), int(cr), int(cb));
    // Rounded up so that a partial last block counts: 10 pixels with kx = 4 give 3 reduced
    // columns. The left edge is a multiple of kx here, being either aligned or clipped to 0.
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
    // Without reduction there are no blocks to average, so weighted has no effect and the colours
    // arrive unweighted; the sampler then applies alpha tap by tap.
    if (g.kx == 1 && g.ky == 1) {
        const unsigned stride = unsigned(std::size_t(w) * sizeof(T));
        for (int c = 0; c < n; ++c)
            getData(*channels[c], win, out[c], stride);
        if (alphaOut)
            getData(*alpha, win, alphaOut, stride);
        return;
    }
    // One reducer per channel and a last one for alpha. The vector grows but never shrinks, so the
    // reducers carry over to later calls.
    if (int(reducers_.size()) < n + 1)
        reducers_.resize(std::size_t(n) + 1);
    for (int c = 0; c < n; ++c)
        reduce(g, *channels[c], weighted ? alpha : nullptr, reducers_[std::size_t(c)], out[c]);
    if (alphaOut)
        reduce(g, *alpha, nullptr, reducers_[std::size_t(n)], alphaOut);
}

// Reduces one channel over the window straight from its tiles: each band of
// tile rows is added tile by tile, in pieces of whole block rows, to column
// sums held for every block row the band touches; the block rows it completes
// are flushed. (When those sums would be too many, bands of one row.)
template <class T>
void WindowReader<T>::reduce(const WindowGeometry& g, const DataChannel& channel, const DataChannel* weights,
                             BlockRowReducer<T>& reducer, T* out)
{
    const IRect& win = g.window;
    const int ky = g.ky, h = win.height();
    // Tile columns as a half-open range: a window from 60 to 130 gives tiles 0 to 2, since (130 +
    // 63) >> 6 is 3.
    const int tx0 = win.left >> 6, tx1 = (win.right + 63) >> 6;
    const std::size_t across = std::size_t(tx1 - tx0);
    if (cursors_.size() < across) {
        cursors_.resize(across);
        alphaCursors_.resize(across);
    }
    // An upper bound on the block rows that 64 source rows can touch, with room for a partial
    // block at either end: ky = 10 gives 7 + 2 = 9.
    int inFlight = std::min((64 + ky - 1) / ky + 2, g.height);
    const bool byTile = int64_t(win.width()) * inFlight <= WindowLimit();
    if (!byTile)
        inFlight = 1;
    reducer.start(win.width(), 1, g.kx, ky, weights != nullptr, inFlight);
    int flushed = 0;
    auto flushUpTo = [&](int done) {
        // Block rows leave in order, each once. The last one may hold fewer than ky source rows,
        // and the reducer is told the true number.
        for (; flushed < done; ++flushed)
            reducer.flush(flushed, std::min(ky, h - flushed * ky), out + std::size_t(flushed) * g.width);
    };
    for (int ty = win.top >> 6; ty < (win.bottom + 63) >> 6; ++ty) {
        for (int tx = tx0; tx < tx1; ++tx) {
            // The index comes from the channel's tile grid and is used for the weights as well, so
            // both must be laid out in the same tiles.
            const int t = ty * channel.tilesAcross() + tx;
            cursors_[std::size_t(tx - tx0)].reset(&channel);
            cursors_[std::size_t(tx - tx0)].switchTo(t);
            if (weights) {
                alphaCursors_[std::size_t(tx - tx0)].reset(weights);
                alphaCursors_[std::size_t(tx - tx0)].switchTo(t);
            }
        }
        const int yb0 = std::max(win.top, ty * 64), yb1 = std::min(win.bottom, ty * 64 + 64);
        for (int ys = yb0; ys < yb1;) {
            const int ye = byTile ? yb1 : ys + 1;
            for (int tx = tx0; tx < tx1; ++tx) {
                const int x0 = std::max(win.left, tx * 64), x1 = std::min(win.right, tx * 64 + 64);
                const T* tile = cursors_[std::size_t(tx - tx0)].template ptr<T>();
                const T* alpha = weights ? alphaCursors_[std::size_t(tx - tx0)].template ptr<T>() : nullptr;
                // The next tile of the band is fetched while this one is
                // summed: tiles lie apart in memory, so the hardware would
                // start on each one cold.
                const T* next = tx + 1 < tx1 ? cursors_[std::size_t(tx + 1 - tx0)].template ptr<T>() : nullptr;
                const int nx0 = std::max(win.left, (tx + 1) * 64), nx1 = std::min(win.right, (tx + 1) * 64 + 64);
                for (int y = ys; y < ye;) {
                    const int j = (y - win.top) / ky;
                    // A piece stops at the block row's end or the band's end. With win.top = 60
                    // and ky = 10, the band starting at 64 first adds rows 64 to 69 to block row
                    // 0, then 70 to 79 to block row 1.
                    const int yEnd = std::min(ye, win.top + (j + 1) * ky);
                    const std::size_t at = std::size_t(y & 63) * 64 + std::size_t(x0 & 63);
                    if (next)
                        prefetchRows(next + std::size_t(y & 63) * 64 + std::size_t(nx0 & 63), yEnd - y, nx1 - nx0);
                    reducer.add(j, tile + at, 64, yEnd - y, x0 - win.left, x1 - x0, alpha ? alpha + at : nullptr, 64);
                    y = yEnd;
                }
            }
            // Block rows whose source rows have all been added can go. With win.top = 0, ky = 10
            // and ye = 64, six are flushed and the seventh waits for the next band; at the
            // window's bottom a partial one goes too.
            flushUpTo(ye == win.bottom ? g.height : (ye - win.top) / ky);
            ys = ye;
        }
    }
    // The cursors are members and outlive the call, so they are reset here rather than left set to
    // this call's channels.
    for (std::size_t i = 0; i < across; ++i) {
        cursors_[i].reset(nullptr);
        alphaCursors_[i].reset(nullptr);
    }
}

template <class T>
void Interleave(const T* const* planes, int n, int64_t count, T* out)
{
    // The vector routine returns how many pixels it has written; the plain loop finishes the tail,
    // or does everything when n is not 3.
    int64_t from = 0;
    if (n == 3 && Simd::level() >= 1)
        from = Ssse3::Interleave3(planes, count, out);
    for (int c = 0; c < n; ++c) {
        const T* p = planes[c];
        T* o = out + c;
        for (int64_t i = from; i < count; ++i)
            o[i * n] = p[i];
    }
}

// The template bodies live in this source file, so a further sample type needs its own
// instantiation here.
template class WindowReader<uint8_t>;
template class WindowReader<uint16_t>;
template class WindowReader<float>;
template void Interleave<uint8_t>(const uint8_t* const*, int, int64_t, uint8_t*);
template void Interleave<uint16_t>(const uint16_t* const*, int, int64_t, uint16_t*);
template void Interleave<float>(const float* const*, int, int64_t, float*);

} // namespace Veltrin::Document::Detail
