#pragma once
// Building blocks of the box-approximated Gaussian blur: per axis, n passes of
// a mixed box (a blend of two centred boxes of widths 2r-1 and 2r+1) whose
// total variance is exactly sigma^2. A pass is a running sum down the columns
// of a band, so its cost does not depend on sigma.

#include "datastorage/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Veltrin::DataStorage {

struct FastBlurAxis {
    std::int32_t radius = 1;     // r = g / 2 (g the even mid-width)
    std::int32_t passes = 3;     // n
    float w0 = 1.0f;             // weight of a sample of the narrow box (2r-1)
    float w1 = 0.0f;             // weight of a sample of the wide box (2r+1)
    float wsum = 1.0f;           // w0 + w1
    std::int32_t passMargin = 1; // tiles one pass reaches beyond a tile
    std::int32_t skipMargin = 1; // tiles all passes together reach
    bool noBlur = true;          // |sigma| <= 1e-6

    FastBlurAxis() = default;
    FastBlurAxis(int passes, float sigma);
};

struct FastBlurParams {
    FastBlurAxis x;
    FastBlurAxis y;
    FastBlurParams(int passes, float sigmaX, float sigmaY) : x(passes, sigmaX), y(passes, sigmaY) {}
};

// 16-byte aligned, zero-filled float/sample arrays.
struct AlignedFree {
    void operator()(void* p) const noexcept;
};
void* alignedZeroAlloc(std::size_t bytes); // throws std::bad_alloc

template <class T>
using AlignedArray = std::unique_ptr<T[], AlignedFree>;

template <class T>
AlignedArray<T> makeAlignedArray(std::size_t count)
{
    return AlignedArray<T>(static_cast<T*>(alignedZeroAlloc(count * sizeof(T))));
}

// Work memory of one blur. T is the sample type of the blurred channel; the
// typed buffers stay empty for float.
template <class T>
struct FastBlurBuffers {
    // size: the size of the blurred area; tile rectangle in 64-pixel tiles.
    FastBlurBuffers(int width, int height, int tileLeft, int tileTop, int tileRight, int tileBottom);
    template <class Size, class Rect>
    FastBlurBuffers(const Size& size, const Rect& tiles)
        : FastBlurBuffers(size.width, size.height, tiles.left, tiles.top, tiles.right, tiles.bottom)
    {}

    std::size_t length = 0; // L, floats per line buffer
    AlignedArray<float> lineA, lineB;
    AlignedArray<T> typedA, typedB;
    AlignedArray<float> accumulators;
    std::vector<std::uint8_t> uniformFlags, skipFlags, deepFlags; // one entry per tile
    std::vector<float> tileValues;
    std::int32_t width = 0, height = 0;
    std::int32_t tileLeft = 0, tileTop = 0, tileRight = 0, tileBottom = 0;
};

extern template struct FastBlurBuffers<std::uint8_t>;
extern template struct FastBlurBuffers<std::uint16_t>;
extern template struct FastBlurBuffers<float>;
extern template struct FastBlurBuffers<double>;

// True when the processor reports SSE (cpuid leaf 1, EDX bit 25).
bool fastBlurCpuHasSSE();

// One box pass over rows tile*64 .. min(tile*64+64, count)-1 of a band whose
// lines are `count` long, for `columns` columns. Row i of column c is read at
// src[i * srcStride + c]; the result goes to dst[i * dstStride + c], or with
// `transposed` to dst[c * dstStride + i]. The accumulators carry the running
// sums from the previous tile of the same pass (or the seed).
// The vector form may compute up to three columns beyond `columns` (the band
// rows are 64 floats wide); rows are never written past the line end.
void fastBlurBoxPassScalar(const float* src, float* dst, float* acc, const FastBlurAxis& axis, int tile, int count,
                           int columns, int srcStride, int dstStride, bool transposed);
void fastBlurBoxPassSSE(const float* src, float* dst, float* acc, const FastBlurAxis& axis, int tile, int count,
                        int columns, int srcStride, int dstStride, bool transposed);

// The same passes writing row i of the band as row i - rowBase of dst (a
// band may land directly in the storage of one tile). Neither form stores
// anything past the line end.
void fastBlurBoxPassScalarAt(const float* src, float* dst, float* acc, const FastBlurAxis& axis, int tile, int count,
                             int columns, int srcStride, int dstStride, bool transposed, int rowBase);
void fastBlurBoxPassSSEAt(const float* src, float* dst, float* acc, const FastBlurAxis& axis, int tile, int count,
                          int columns, int srcStride, int dstStride, bool transposed, int rowBase);

// Seeds the running sums of a pass that starts at row `start`, as if every
// sample above it equalled the sample at `start`.
void fastBlurSeed(const float* src, float* acc, const FastBlurAxis& axis, int start, int count, int columns,
                  int srcStride);

// Line i (tile*64 .. min(tile*64+64, count)-1) of src becomes column i of dst.
void fastBlurCopyStrided(const float* src, float* dst, int tile, int count, int length, int srcStride, int dstStride);

// out[i] set exactly when in[j] is set for every |j - i| <= distance inside
// 0..count-1 (positions outside count as set). distance <= 0 copies.
void fastBlurErodeFlags(std::uint8_t* out, const std::uint8_t* in, int count, int distance);

} // namespace Veltrin::DataStorage

namespace Veltrin::DataStorage {

class BaseProgressData;

// Gaussian blur (three box passes per axis) of interleaved 8-bit pixels of
// `channels` samples; strides in pixels. Channels whose mask byte is 0 are
// copied. With an alpha index inside the pixel (and more than one channel)
// colours are blurred weighted by alpha. weights: a scratch of
// size.width x size.height floats or null. A cancelled progress ends early.
void fastBlurInterleaved8(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int channels,
                          const uint8_t* channelMask, const float sigma[2], float* weights, const IRect& region,
                          ISize size, BaseProgressData* progress, int alphaIndex);

} // namespace Veltrin::DataStorage
