/*
 * Turns a blur strength into two box widths with their weights, and supplies the steps that run
 * those boxes over float samples in tiles of 64 rows. A pass begins with fastBlurSeed, which fills
 * one running sum per column, and then takes the tiles in rising order, because each tile
 * continues from the sums the previous one left. Source and destination of a pass must be separate
 * buffers, since later rows still read earlier source rows. The scalar and SSE forms follow the
 * same arithmetic; the SSE one works on whole groups of four columns.
 */
#include "datastorage/FastBlur.h"

#include <algorithm>
#include <cmath>
#include <cpuid.h>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <new>
#include <xmmintrin.h>

namespace Veltrin::DataStorage {

// The squared ideal box width lies between the squares of two odd widths, g - 1 and g + 1, and h
// is the share given to the narrow one. With n 3 and sigma 2: ideal 17, k 4, g 4, a 9, b 25, h
// 0.5, so w0 is 0.5 / 3, w1 is 0.5 / 5 and radius is 2. The weights under one window add up to 1
// (3 * w0 + 5 * w1), which keeps a flat area at its value.
FastBlurAxis::FastBlurAxis(int n, float sigma)
{
    if (n < 1)
        n = 1;
    passes = n;
    // Tests sigma as passed in, so a NaN leaves noBlur false; the axis then gets g 2, w0 1 and w1
    // 0, a box of a single sample.
    noBlur = std::fabs(sigma) <= 1e-6f;
    // A NaN or infinite sigma would make the box width meaningless (and its
    // conversion to int undefined): such an axis is left unblurred.
    float s = std::isfinite(sigma) ? sigma : 0.0f;
    float ideal = ((12.0f * s) * s) / float(n) + 1.0f;
    // Keep the width representable: a blur wider than 2^24 samples is no
    // different from an infinitely wide one for any channel we hold.
    const float maxIdeal = float(1 << 24) * float(1 << 24);
    // Squaring a huge but finite sigma can overflow to infinity, which is capped here; the negated
    // test would catch a NaN as well.
    if (!(ideal <= maxIdeal))
        ideal = maxIdeal;
    int k = int(std::sqrt(ideal));
    // An odd k goes up to the next even number, so that the root of ideal stays between g - 1 and
    // g + 1 and h between 0 and 1. For example, k 5 gives g 6 and the widths 5 and 7.
    int g = k + (k % 2);
    if (g < 2)
        g = 2;
    // Multiplied in 64 bits because g can reach 2^24, whose square does not fit an int.
    const float a = float(std::int64_t(g - 1) * (g - 1));
    const float b = float(std::int64_t(g + 1) * (g + 1));
    const float h = (b - ideal) / (b - a);
    w0 = h / float(g - 1);
    w1 = (1.0f - h) / float(g + 1);
    wsum = w1 + w0;
    radius = g / 2;
    // This is radius / 64 + 1, a tile count rounded upwards: radius 63 gives 1, radius 64 gives 2.
    passMargin = g / 128 + 1;
    skipMargin = int((std::int64_t(radius) * n) / 64 + 1);
}

void AlignedFree::operator()(void* p) const noexcept { std::free(p); }

void* alignedZeroAlloc(std::size_t bytes)
{
    // calloc's blocks are 16-byte aligned on this platform, and large ones
    // come as fresh zero pages without a clearing pass.
    static_assert(alignof(std::max_align_t) >= 16);
    // At least 16 bytes are requested because calloc may return null for a size of 0, which the
    // next test would take for a failure.
    void* p = std::calloc(std::max<std::size_t>(bytes, 16), 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}

template <class T>
FastBlurBuffers<T>::FastBlurBuffers(int w, int h, int tl, int tt, int tr, int tb)
    : width(w), height(h), tileLeft(tl), tileTop(tt), tileRight(tr), tileBottom(tb)
{
    // Taking the longer side lets one buffer hold a band of 64 lines along either axis. The side
    // is rounded up to a multiple of 4 for whole vectors: 101 becomes 104, so length is 6656.
    const std::size_t side = std::size_t(std::max({w, h, 1}));
    length = 64 * ((side + 3) & ~std::size_t(3));
    lineA = makeAlignedArray<float>(length);
    lineB = makeAlignedArray<float>(length);
    if constexpr (!std::is_same_v<T, float>) {
        typedA = makeAlignedArray<T>(length);
        typedB = makeAlignedArray<T>(length);
    }
    accumulators = makeAlignedArray<float>(length);
    const std::size_t m = std::size_t(std::max({tr - tl, tb - tt, 1}));
    uniformFlags.assign(m, 0);
    skipFlags.assign(m, 0);
    deepFlags.assign(m, 0);
    tileValues.assign(m, 0.0f);
}

// The constructor body is visible only here, so a further sample type needs a line here and its
// extern twin in the header, or it will not link.
template struct FastBlurBuffers<std::uint8_t>;
template struct FastBlurBuffers<std::uint16_t>;
template struct FastBlurBuffers<float>;
template struct FastBlurBuffers<double>;

bool fastBlurCpuHasSSE()
{
    // Leaf 0 returns the highest basic leaf in a; leaf 1 may be read only if that is at least 1.
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(0, &a, &b, &c, &d) || int(a) <= 0)
        return false;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    return (d >> 25) & 1u;
}

namespace {
// Positions outside the line read its first or last sample, so the edges are extended by
// repetition.
inline int clampIndex(int k, int count) { return k < 0 ? 0 : (k >= count ? count - 1 : k); }
} // namespace

void fastBlurBoxPassScalar(const float* src, float* dst, float* acc, const FastBlurAxis& axis, int tile, int count,
                           int columns, int srcStride, int dstStride, bool transposed)
{
    fastBlurBoxPassScalarAt(src, dst, acc, axis, tile, count, columns, srcStride, dstStride, transposed, 0);
}

// acc must hold the sums for the row before this tile, and holds those of its last row on return.
// Passing tile * 64 as rowBase makes the tile's first row land at row 0 of dst.
void fastBlurBoxPassScalarAt(const float* src, float* dst, float* acc, const FastBlurAxis& axis, int tile, int count,
                             int columns, int srcStride, int dstStride, bool transposed, int rowBase)
{
    const int r = axis.radius;
    const float w0 = axis.w0, w1 = axis.w1;
    const int end = std::min(tile * 64 + 64, count);
    for (int i = tile * 64; i < end; ++i) {
        // Moving to row i, the wide box gains i + r and loses i - r - 1, while the narrow one
        // gains i + r - 1 and loses i - r. With r 2 and i 10, that is 12 in and 7 out, then 11 in
        // and 8 out.
        const float* xp = src + std::ptrdiff_t(clampIndex(i + r, count)) * srcStride;
        const float* xm = src + std::ptrdiff_t(clampIndex(i - r - 1, count)) * srcStride;
        const float* xp1 = src + std::ptrdiff_t(clampIndex(i + r - 1, count)) * srcStride;
        const float* xm0 = src + std::ptrdiff_t(clampIndex(i - r, count)) * srcStride;
        for (int c = 0; c < columns; ++c) {
            float s = (xp[c] - xm[c]) * w1 + acc[c];
            s = (xp1[c] - xm0[c]) * w0 + s;
            acc[c] = s;
            if (transposed)
                dst[std::ptrdiff_t(c) * dstStride + (i - rowBase)] = s;
            else
                dst[std::ptrdiff_t(i - rowBase) * dstStride + c] = s;
        }
    }
}

void fastBlurBoxPassSSE(const float* src, float* dst, float* acc, const FastBlurAxis& axis, int tile, int count,
                        int columns, int srcStride, int dstStride, bool transposed)
{
    fastBlurBoxPassSSEAt(src, dst, acc, axis, tile, count, columns, srcStride, dstStride, transposed, 0);
}

void fastBlurBoxPassSSEAt(const float* src, float* dst, float* acc, const FastBlurAxis& axis, int tile, int count,
                          int columns, int srcStride, int dstStride, bool transposed, int rowBase)
{
    const int r = axis.radius;
    const __m128 w0 = _mm_set1_ps(axis.w0), w1 = _mm_set1_ps(axis.w1);
    const int begin = tile * 64;
    const int end = std::min(begin + 64, count);
    // Source rows and acc need room for this rounded count, and so does dst: as extra columns, or
    // as extra lines when transposed.
    const int cols4 = (columns + 3) & ~3;
    auto step = [&](int i, int c) {
        const float* xp = src + std::ptrdiff_t(clampIndex(i + r, count)) * srcStride + c;
        const float* xm = src + std::ptrdiff_t(clampIndex(i - r - 1, count)) * srcStride + c;
        const float* xp1 = src + std::ptrdiff_t(clampIndex(i + r - 1, count)) * srcStride + c;
        const float* xm0 = src + std::ptrdiff_t(clampIndex(i - r, count)) * srcStride + c;
        __m128 s = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(xp), _mm_loadu_ps(xm)), w1), _mm_loadu_ps(acc + c));
        s = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(xp1), _mm_loadu_ps(xm0)), w0), s);
        _mm_storeu_ps(acc + c, s);
        return s;
    };
    if (!transposed) {
        for (int i = begin; i < end; ++i)
            for (int c = 0; c < cols4; c += 4)
                _mm_storeu_ps(dst + std::ptrdiff_t(i - rowBase) * dstStride + c, step(i, c));
        return;
    }
    // Blocks of four rows by four columns, stored transposed. Rows past the
    // line end are never stored: the last block of a line keeps only its
    // rows below `end`, so any line stride of at least the line length works.
    for (int c = 0; c < cols4; c += 4) {
        // Index of row i of column c: base + i (i >= rowBase, so never below 0).
        const std::ptrdiff_t base = std::ptrdiff_t(c) * dstStride - rowBase;
        for (int i = begin; i < end; i += 4) {
            float* d0 = dst + (base + i);
            // Each step advances the same four sums, so the rows must run in order; separate
            // declarators guarantee that.
            __m128 r0 = step(i, c), r1 = step(i + 1, c), r2 = step(i + 2, c), r3 = step(i + 3, c);
            _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
            if (i + 4 <= end) {
                _mm_storeu_ps(d0, r0);
                _mm_storeu_ps(d0 + dstStride, r1);
                _mm_storeu_ps(d0 + 2 * std::ptrdiff_t(dstStride), r2);
                _mm_storeu_ps(d0 + 3 * std::ptrdiff_t(dstStride), r3);
            } else {
                // Only the last tile of a line gets here, so sums advanced past the end are not
                // needed again. With count 70, the block at 68 computes rows 68 to 71 and stores
                // 68 and 69.
                alignas(16) float t[4][4];
                _mm_store_ps(t[0], r0);
                _mm_store_ps(t[1], r1);
                _mm_store_ps(t[2], r2);
                _mm_store_ps(t[3], r3);
                for (int k = 0; k < 4; ++k)
                    for (int j = 0; i + j < end; ++j)
                        d0[std::ptrdiff_t(k) * dstStride + j] = t[k][j];
            }
        }
    }
}

void fastBlurSeed(const float* src, float* acc, const FastBlurAxis& axis, int start, int count, int columns,
                  int srcStride)
{
    const int r = axis.radius;
    // The sums are prepared for row start - 1, because a pass updates them before it stores. That
    // window has r + 1 wide and r narrow positions above start, all taken as the first sample,
    // hence r * wsum + w1.
    const float first = float(r) * axis.wsum + axis.w1;
    const float* xs = src + std::ptrdiff_t(clampIndex(start, count)) * srcStride;
    for (int c = 0; c < columns; ++c)
        acc[c] = first * xs[c];
    // These r - 1 samples lie in both boxes, and the one at start + r - 1 only in the wide one.
    // Only the upper end is clamped, so start must not be negative.
    for (int j = start; j <= start + r - 2; ++j) {
        const float* xj = src + std::ptrdiff_t(std::min(j, count - 1)) * srcStride;
        for (int c = 0; c < columns; ++c)
            acc[c] = axis.wsum * xj[c] + acc[c];
    }
    const float* xl = src + std::ptrdiff_t(std::min(start + r - 1, count - 1)) * srcStride;
    for (int c = 0; c < columns; ++c)
        acc[c] = axis.w1 * xl[c] + acc[c];
}

void fastBlurCopyStrided(const float* src, float* dst, int tile, int count, int length, int srcStride, int dstStride)
{
    const int end = std::min(tile * 64 + 64, count);
    for (int i = tile * 64; i < end; ++i) {
        const float* s = src + std::ptrdiff_t(i) * srcStride;
        // With stride 1 the target positions are consecutive, so one block copy replaces the loop.
        if (dstStride == 1) {
            std::memcpy(dst + std::ptrdiff_t(i), s, std::size_t(length) * sizeof(float));
            continue;
        }
        for (int j = 0; j < length; ++j)
            dst[std::ptrdiff_t(j) * dstStride + i] = s[j];
    }
}

void fastBlurErodeFlags(std::uint8_t* out, const std::uint8_t* in, int count, int distance)
{
    if (count <= 0)
        return;
    if (distance <= 0) {
        std::memcpy(out, in, std::size_t(count));
        return;
    }
    // The scan tests this copy, so entries it has already cleared in out cannot count as unset
    // input if both are the same array.
    std::vector<std::uint8_t> tmp(in, in + count);
    for (int i = 0; i < count; ++i)
        out[i] = tmp[std::size_t(i)] ? 1 : 0;
    // Each unset flag clears its neighbourhood: 1 1 1 0 1 1 with distance 1 becomes 1 1 0 0 0 1.
    for (int i = 0; i < count; ++i) {
        if (tmp[std::size_t(i)])
            continue;
        for (int j = std::max(0, i - distance); j <= std::min(count - 1, i + distance); ++j)
            out[j] = 0;
    }
}

} // namespace Veltrin::DataStorage
