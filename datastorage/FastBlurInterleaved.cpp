// The 8-bit interleaved instance of the fast blur: each channel goes through
// the box passes along one axis and then the other.
#include "datastorage/FastBlur.h"

#include "datastorage/ProgressData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Veltrin::DataStorage {

namespace {

// Box passes along the lines of a lines x columns float image (stride
// padded to whole vectors).
void blurLines(std::vector<float>& image, std::vector<float>& scratch, int lines, int columns, int stride,
               const FastBlurAxis& axis, bool sse)
{
    // An axis without blur leaves the image as it is. Otherwise the boxes move from line to line,
    // so samples mix down a column and never across one.
    if (axis.noBlur || lines < 1 || columns < 1)
        return;
    AlignedArray<float> acc = makeAlignedArray<float>(std::size_t(stride) + 4);
    for (int p = 0; p < axis.passes; ++p) {
        // Seeded anew for each pass, because the previous pass's output is now the source and the
        // old sums belong to other data.
        fastBlurSeed(image.data(), acc.get(), axis, 0, lines, columns, stride);
        for (int tile = 0; tile * 64 < lines; ++tile) {
            if (sse)
                fastBlurBoxPassSSE(image.data(), scratch.data(), acc.get(), axis, tile, lines, columns, stride,
                                   stride, false);
            else
                fastBlurBoxPassScalar(image.data(), scratch.data(), acc.get(), axis, tile, lines, columns, stride,
                                      stride, false);
        }
        // After the swap the newest result is in image again, whatever the number of passes. Both
        // vectors must have the same size for this.
        image.swap(scratch);
    }
}

void transpose(const std::vector<float>& from, int rows, int columns, int fromStride, std::vector<float>& to,
               int toStride)
{
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            to[std::size_t(x) * toStride + y] = from[std::size_t(y) * fromStride + x];
}

// Rounds halves up and clamps before the conversion, since converting an out-of-range float to a
// byte is undefined: 254.6 gives 255, 300 gives 255 and -0.3 gives 0.
uint8_t roundByte(float v) { return uint8_t(std::clamp(std::floor(v + 0.5f), 0.0f, 255.0f)); }

// One channel (or the alpha weights) blurred over the region: values in, values out.
void blurPlane(std::vector<float>& values, int w, int h, const FastBlurParams& params, bool sse)
{
    // Rows in values are packed at w, but the vector passes work on four columns at a time, so the
    // working copies are padded: a w of 10 gets a stride of 12. The padding starts at zero and is
    // not copied back.
    const int strideX = (w + 3) & ~3, strideY = (h + 3) & ~3;
    std::vector<float> a(std::size_t(h + 1) * strideX + 4, 0.0f), s(a.size(), 0.0f);
    for (int y = 0; y < h; ++y)
        std::copy_n(values.data() + std::size_t(y) * w, w, a.data() + std::size_t(y) * strideX);
    blurLines(a, s, h, w, strideX, params.y, sse);
    std::vector<float> t(std::size_t(w + 1) * strideY + 4, 0.0f), u(t.size(), 0.0f);
    // The box passes only run down columns, so the image is turned on its side to blur along x
    // with the same routine.
    transpose(a, h, w, strideX, t, strideY);
    blurLines(t, u, w, h, strideY, params.x, sse);
    // Reads the turned image with x and y exchanged, which undoes the transposition without
    // another buffer.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            values[std::size_t(y) * w + x] = t[std::size_t(x) * strideY + y];
}

} // namespace

void fastBlurInterleaved8(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int channels,
                          const uint8_t* channelMask, const float sigma[2], float* weights, const IRect& region,
                          ISize size, BaseProgressData* progress, int alphaIndex)
{
    if (!src || !dst || channels < 1 || size.isEmpty())
        return;
    // Copies every channel of the whole image, so masked-off channels and pixels outside the
    // region end up as in the source. Nothing is done when source and destination are the same
    // buffer with the same stride.
    const auto copyRows = [&] {
        if (src == dst && srcStride == dstStride)
            return;
        for (int y = 0; y < size.height; ++y)
            std::memmove(dst + std::size_t(y) * dstStride * channels, src + std::size_t(y) * srcStride * channels,
                         std::size_t(size.width) * channels);
    };
    if (sigma[0] <= 0 && sigma[1] <= 0) {
        copyRows();
        return;
    }
    // Clipping keeps the later pixel and weight indices inside the image; a region wholly outside
    // it ends after the copy.
    const IRect r = region.intersected(IRect{0, 0, size.width, size.height});
    copyRows();
    if (r.isEmpty())
        return;
    std::vector<float> ownWeights;
    // The scratch covers the full image, as it is indexed by image coordinates, though only
    // entries inside the region are filled.
    if (!weights) {
        ownWeights.assign(std::size_t(size.width) * size.height, 0.0f);
        weights = ownWeights.data();
    }
    const FastBlurParams params(3, sigma[0], sigma[1]);
    const bool sse = fastBlurCpuHasSSE();
    const int w = r.width(), h = r.height();
    // Strides count pixels, so the channel count multiplies the whole offset: stride 10, 4
    // channels, pixel (3, 2), channel 1 gives (20 + 3) * 4 + 1 = 93. It returns a const pointer
    // for both buffers; writes to dst cast that away.
    const auto at = [&](const uint8_t* base, int stride, int x, int y, int c) {
        return base + (std::size_t(y) * stride + x) * channels + c;
    };
    const bool hasAlpha = alphaIndex >= 0 && alphaIndex < channels && channels > 1;
    const auto cancelled = [&] { return progress && progress->isCancelled(); };
    // One plane serves all channels in turn, being refilled completely before each blur.
    std::vector<float> plane(std::size_t(w) * h);
    // Alpha weights (0..255) over the region.
    if (hasAlpha) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                plane[std::size_t(y) * w + x] = *at(src, srcStride, r.left + x, r.top + y, alphaIndex);
        // With its mask byte 0, alpha stays unblurred here and goes into the weights with its
        // source values.
        if (channelMask[alphaIndex])
            blurPlane(plane, w, h, params, sse);
        for (int y = 0; y < h; ++y)
            std::copy_n(plane.data() + std::size_t(y) * w, w, weights + std::size_t(r.top + y) * size.width + r.left);
    }
    for (int c = 0; c < channels; ++c) {
        if (hasAlpha && c == alphaIndex)
            continue;
        // Cancellation is checked once per channel, not inside a blur. Channels already finished
        // stay blurred, and the remaining ones keep the copied samples.
        if (!channelMask[c] || cancelled())
            continue;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float v = *at(src, srcStride, r.left + x, r.top + y, c);
                if (hasAlpha)
                    v *= weights[std::size_t(r.top + y) * size.width + r.left + x] / 255.0f;
                plane[std::size_t(y) * w + x] = v;
            }
        blurPlane(plane, w, h, params, sse);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float v = plane[std::size_t(y) * w + x];
                if (hasAlpha) {
                    const float a = weights[std::size_t(r.top + y) * size.width + r.left + x];
                    // A weight of zero would make the division yield infinity or NaN, so the value
                    // is then left undivided.
                    if (a > 1e-6f)
                        v /= a / 255.0f;
                }
                *const_cast<uint8_t*>(at(dst, dstStride, r.left + x, r.top + y, c)) = roundByte(v);
            }
    }
    // Alpha is written from the weights, after the colours. If it was masked off, the weights are
    // whole byte values and rounding returns them unchanged. This step also runs after a cancel.
    if (hasAlpha)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                *const_cast<uint8_t*>(at(dst, dstStride, r.left + x, r.top + y, alphaIndex)) =
                    roundByte(weights[std::size_t(r.top + y) * size.width + r.left + x]);
}

} // namespace Veltrin::DataStorage
