/*
 * Blurs a tile by averaging, for each pixel, the samples under a kernel whose size follows the
 * pixel's strength, and slides those sums along the row instead of adding them up anew. Process
 * fetches the channels one after another and hands each to processChannel, which picks two
 * neighbouring kernel levels per pixel, gets both means from spanAverage and blends them. Two
 * SpanCache objects carry the running sums from one pixel to the next. The first channel of a tile
 * fills strength_ and the later ones reuse it, so that channel must run first. Prepare has to
 * succeed before Process, which reads context_ and the reserved buffers.
 */
#include "filters/lens/LensBlurIntThread.h"

#include "filters/lens/LensRowDeltaSum.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>

namespace Veltrin::Filters {

namespace {

// Running sum of one kernel along a row. A cache continues only from the
// pixel just left of the current one with a kernel of the same half size.
struct SpanCache {
    double sum = 0; // exact for integer samples
    // Samples inside the extended tile that make up sum; the divisor of the mean, smaller near the
    // tile's edges.
    int count = 0;
    // Half size of the cached kernel; -1 means nothing is cached, since no real half size is
    // negative.
    int half = -1;
    int kernel = -1; // index of the kernel the offsets came from
    int lastX = 0;
    // Per kernel row, the offsets from the new x of the sample that leaves and of the one that
    // enters; 1023 and 1024 mark an empty row.
    std::vector<int> firstOut;
    std::vector<int> lastIn;
    // Away from the edges: the same offsets with an empty row reading the
    // centre twice (in and out cancel), and the extreme offsets.
    std::vector<int> outOffset;
    std::vector<int> inOffset;
    int minOut = 0;
    int maxIn = 0;

    // The row count must cover the tallest kernel used, because rows are indexed from 0 to twice
    // its half size.
    explicit SpanCache(int rows) : firstOut(rows, 1023), lastIn(rows, 1024), outOffset(rows, 0), inOffset(rows, 0) {}
    void invalidate() { half = -1; }
};

// Mean of the samples under kernel k centred on (x, y), clipped to e. A cache left at x - 1 is
// moved on by what enters minus what leaves, by the cheapest way that applies; otherwise the sum
// is rebuilt and the row offsets are stored for the next pixel.
template <class S>
float spanAverage(const MatrixDynamic<unsigned char>& k, int kernelIndex, SpanCache& c, const S* v, const LensRect& e,
                  int x, int y, const LensRowDeltas& deltas)
{
    // Integer samples sum exactly in integers; the partial sums of what
    // enters and leaves run independently.
    using Acc = std::conditional_t<std::is_integral_v<S>, long long, double>;
    const int h = k.height() / 2;
    // Kernel rows above or below the extended tile are dropped: with h = 3, y = 1 and e.top = 0,
    // the walk starts at kernel row 2.
    const int y0 = std::max(y - h, e.top), y1 = std::min(y + h, e.bottom - 1);
    const int ew = e.width();
    Acc in = 0, out = 0;
    int count = c.count;
    // True when no row's leaving or entering sample can fall outside e, so the branches relying on
    // it need no bounds tests.
    const bool interior = x + c.minOut >= e.left && x + c.maxIn < e.right;
    const LensRowDeltas::Span& pre = deltas.span(kernelIndex);
    // The precomputed differences belong to kernelIndex, while the cache may hold another kernel
    // of the same half size, so the indices must match as well.
    if (std::is_integral_v<S> && c.half == h && c.lastX == x - 1 && interior && c.kernel == kernelIndex &&
        x >= pre.x0 && x < pre.x1) {
        // The same difference, taken from the row computed for all pixels at once.
        c.sum += double(pre.delta[x - pre.x0]);
    } else if (std::is_integral_v<S> && c.half == h && c.lastX == x - 1 && interior) {
        // Integer sums are exact in any order: one branch-free pass, and the
        // count does not change (every row gains one sample and loses one).
        const int* outOffset = c.outOffset.data();
        const int* inOffset = c.inOffset.data();
        // Points at column x itself, so the offsets, negative ones included, index it directly.
        const S* line = v + std::size_t(y0 - e.top) * ew + (x - e.left);
        long long delta = 0;
        for (int row = y0 - y + h; row <= y1 - y + h; ++row, line += ew)
            delta += (long long)(line[inOffset[row]]) - (long long)(line[outOffset[row]]);
        c.sum += double(delta);
    } else if (c.half == h && c.lastX == x - 1) {
        const int* firstOut = c.firstOut.data();
        const int* lastIn = c.lastIn.data();
        // Shifted by e.left so that it is indexed with absolute x; the tests below keep the index
        // inside the row.
        const S* line = v + std::size_t(y0 - e.top) * ew - e.left;
        for (int yy = y0; yy <= y1; ++yy, line += ew) {
            const int row = yy - y + h;
            if (lastIn[row] == 1024)
                continue;
            const int xo = x + firstOut[row];
            // A sample outside e was never added, so it must not be subtracted or taken off the
            // count; the entering side mirrors this.
            if (xo >= e.left && xo < e.right) {
                out += Acc(line[xo]);
                --count;
            }
            const int xi = x + lastIn[row];
            if (xi >= e.left && xi < e.right) {
                in += Acc(line[xi]);
                ++count;
            }
        }
        c.sum += double(in) - double(out);
    } else {
        // Nothing to continue from: sum the whole kernel and record its offsets.
        count = 0;
        c.half = h;
        c.kernel = kernelIndex;
        c.minOut = 0;
        c.maxIn = 0;
        const LensRowDeltas::Extents& rows = deltas.extents(kernelIndex);
        for (int yy = y0; yy <= y1; ++yy) {
            const int row = yy - y + h;
            const unsigned char* kr = k.row(row);
            const S* line = v + std::size_t(yy - e.top) * ew - e.left;
            int first = 1024, last = 1024;
            if (rows.first[row] != LensRowDeltas::kEmpty) {
                first = rows.first[row];
                last = rows.last[row];
            }
            bool summed = false;
            if constexpr (std::is_integral_v<S>) {
                if (first != 1024 && rows.solid[row]) {
                    // One run of samples: summed in lanes, exact in any order.
                    const int a = std::max(x + first, e.left), b = std::min(x + last, e.right - 1);
                    // Clipping leaves a > b when the run lies wholly outside e; the row then adds
                    // nothing.
                    if (a <= b) {
                        in += Acc(sumLensRun(line + a, b - a + 1));
                        count += b - a + 1;
                    }
                    summed = true;
                }
            }
            // Float samples and rows that are not one solid run are tested entry by entry.
            if (!summed && first != 1024) {
                for (int d = first; d <= last; ++d) {
                    if (!kr[d + h])
                        continue;
                    const int xx = x + d;
                    if (xx >= e.left && xx < e.right) {
                        in += Acc(line[xx]);
                        ++count;
                    }
                }
            }
            if (first == 1024) {
                c.firstOut[row] = 1023;
                c.lastIn[row] = 1024;
                c.outOffset[row] = c.inOffset[row] = 0;
            } else {
                // A row covering -2..2 spans 8..12 at x = 10 and 9..13 at x = 11. Stepping to 11
                // therefore drops 11 - 3 = 8 and adds 11 + 2 = 13, hence first - 1 and last.
                c.firstOut[row] = first - 1;
                c.lastIn[row] = last;
                c.outOffset[row] = first - 1;
                c.inOffset[row] = last;
                c.minOut = std::min(c.minOut, first - 1);
                c.maxIn = std::max(c.maxIn, last);
            }
        }
        c.sum = double(in);
    }
    c.count = count;
    c.lastX = x;
    if (count <= 0) // the centre is always in the kernel; kept for safety
        return float(v[std::size_t(y - e.top) * ew + (x - e.left)]);
    return float(c.sum / double(count));
}

} // namespace

template <class T>
LensBlurIntThread<T>::~LensBlurIntThread()
{
    // Done here because the members Process works on are destroyed as soon as this body ends.
    stop.store(1);
    wait();
}

template <class T>
bool LensBlurIntThread<T>::Prepare(const Context& context)
{
    // Only the address is kept, so the context must outlive the processing.
    context_ = &context;
    try {
        buffers_.reserve(context);
        const std::size_t tile = std::size_t(context.tileW) * std::size_t(context.tileH);
        // Sized at the first tile, on the worker's own thread.
        output_.reserve(tile);
        strength_.reserve(tile);
        deltas_.prepare(context.kernels, context.tileW);
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported as false after the buffers are given up; other
        // exceptions pass through to the caller.
        buffers_.release();
        output_ = {};
        strength_ = {};
        deltas_.release();
        return false;
    }
    return true;
}

// Blurs one channel into output_, row by row. firstChannel must be true for the first channel of a
// tile, as strength_ is filled only then. Returns false when rowDone does, leaving output_
// incomplete.
template <class T>
template <class S>
bool LensBlurIntThread<T>::processChannel(int id, const S* v, const LensRect& inner, const LensRect& ext,
                                          bool firstChannel, bool inv)
{
    const Context& c = *context_;
    const int n = c.levels;
    const int radius = c.radius;
    const bool light = c.light.k > 0.0f;
    const bool subtractive = lensSetIsSubtractive(c.channels) && id != LensChannel::Alpha;
    const int iw = inner.width();
    const int ew = ext.width();
    // a follows the lower level's kernel and b the upper one's.
    SpanCache a(2 * radius + 1), b(2 * radius + 1);
    // Level of the lower kernel per pixel; -1 sharp, n full strength.
    const auto levelOf = [&](float s) {
        if (s <= 0.0f)
            return -1;
        if (s >= 1.0f)
            return n;
        // With n = 4, s = 0.6 gives floor(2.4) = 2. The clamp matters just below 1, where the
        // float product can round up to n and i + 1 would run past the last kernel.
        return std::clamp(int(std::floor(float(n) * s)), 0, n - 1);
    };
    for (int y = inner.top; y < inner.bottom; ++y) {
        // Without this, a sum that stopped at x = 5 in the row above would be continued at x = 6
        // of this one.
        a.invalidate();
        b.invalidate();
        T* out = output_.data() + std::size_t(y - inner.top) * iw;
        float* str = strength_.data() + std::size_t(y - inner.top) * iw;
        if (firstChannel)
            c.strength->strengthRow(inner.left, inner.right, y, str);
        deltas_.clear();
        if constexpr (std::is_integral_v<S>) {
            // Announces which kernels each pixel will need, so that compute can work out their
            // differences for the row in one go. It must use the same levelOf as the loop below;
            // full strength needs level n alone.
            for (int x = inner.left; x < inner.right; ++x) {
                const int i = levelOf(str[x - inner.left]);
                if (i < 0)
                    continue;
                deltas_.want(i, x);
                if (i < n)
                    deltas_.want(i + 1, x);
            }
            deltas_.compute(v, ext, y);
        }
        for (int x = inner.left; x < inner.right; ++x) {
            const float s = str[x - inner.left];
            const S sample = v[std::size_t(y - ext.top) * ew + (x - ext.left)];
            if (s <= 0.0f) {
                a.invalidate();
                b.invalidate();
                out[x - inner.left] = lensSharpSample<T>(sample, light, subtractive);
                continue;
            }
            float avg;
            if (s >= 1.0f) {
                avg = spanAverage(c.kernels[n], n, b, v, ext, x, y, deltas_);
            } else {
                const int i = levelOf(s);
                const float span = c.radii[i + 1] - c.radii[i];
                // Position of the wanted radius between the two levels: radius 8 and s = 0.6 ask
                // for 4.8, which between radii 4 and 6 gives t = 0.4. Equal radii give t = 1, the
                // upper kernel alone.
                const float t = span > 0.0f ? std::clamp((s * float(radius) - c.radii[i]) / span, 0.0f, 1.0f) : 1.0f;
                const int hLo = c.kernels[i].height() / 2, hHi = c.kernels[i + 1].height() / 2;
                // When the strength crosses a level, one kernel stays in use but changes role.
                // Going up, the old upper sum becomes the lower one; going down, the reverse.
                // Copying the cache saves rebuilding that sum.
                if (a.half != hLo && b.half == hLo)
                    a = b;
                if (b.half != hHi && a.half == hHi)
                    b = a;
                const float lo = spanAverage(c.kernels[i], i, a, v, ext, x, y, deltas_);
                const float hi = spanAverage(c.kernels[i + 1], i + 1, b, v, ext, x, y, deltas_);
                avg = (1.0f - t) * lo + t * hi;
            }
            out[x - inner.left] = lensFinish<T>(avg, inv);
        }
        if (!rowDone(y - inner.top))
            return false;
    }
    return true;
}

template <class T>
void LensBlurIntThread<T>::Process()
{
    const Context& c = *context_;
    const LensRect inner = tileRect;
    const std::size_t tile = std::size_t(c.tileW) * std::size_t(c.tileH);
    // Stays within the capacity reserved by Prepare, which used the same tile dimensions.
    output_.resize(tile);
    strength_.resize(tile);
    const std::optional<LensRect> extended = beginLensTile(buffers_, c, inner, progress);
    if (!extended)
        return;
    const LensRect& ext = *extended;
    const bool light = c.light.k > 0.0f;
    const bool subtractive = lensSetIsSubtractive(c.channels);
    bool first = true;
    for (int id = 0; id < 32; ++id) {
        if (!(c.channels & LensChannel::bit(id)))
            continue;
        bool done;
        if (light) {
            // Alpha is never inverted, even in a subtractive set.
            const bool inv = subtractive && id != LensChannel::Alpha;
            done = processChannel(id, buffers_.weighted[id].data(), inner, ext, first, inv);
        } else {
            c.source->read(id, ext, buffers_.samples.data(), std::size_t(ext.width()) * sizeof(T));
            done = processChannel(id, buffers_.samples.data(), inner, ext, first, false);
        }
        if (!done)
            return;
        first = false;
        // Written only after the channel is complete, so an aborted one never reaches the
        // destination. Rows are packed at the inner width, as processChannel lays them out.
        c.destination->write(id, inner, output_.data(), std::size_t(inner.width()) * sizeof(T));
    }
}

// The member templates are defined in this .cpp, so each sample type used elsewhere needs its
// instantiation here.
template class LensBlurIntThread<unsigned char>;
template class LensBlurIntThread<unsigned short>;
template class LensBlurIntThread<float>;

} // namespace Veltrin::Filters
