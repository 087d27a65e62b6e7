/*
 * Makes a normalised Gaussian kernel and applies it to a float image as a row pass followed by a
 * column pass. The row pass writes to a buffer of its own, so source and destination may be the
 * same memory. Where the kernel runs past the readable area, both passes divide by the weights
 * that were used, which keeps flat areas flat up to the edge.
 */
#include "document/filters/neural/GaussianPyramidKernel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Veltrin::Document::Filters {

void gaussianKernel1D(std::vector<float>& kernel, int maxTaps, float sigma)
{
    const int cap = std::max(1, maxTaps);
    int n;
    // Written so that a NaN sigma also lands here; with room for three taps the kernel is then 0,
    // 1, 0 and changes nothing.
    if (!(sigma > 0.0f)) {
        n = 3;
    } else {
        const float b = std::round(8.0f * sigma); // half away from zero
        // The cap is compared as a float before the cast, so a huge sigma cannot overflow int.
        // Sigma 1 gives b = 8 and 9 taps; sigma 0.4 gives b = 3 and 4 taps, made 5 by the | 1
        // below.
        n = b < 3.0f ? 3 : (b + 1.0f >= float(cap) ? cap : int(b) + 1);
    }
    n = std::min(cap, n) | 1;
    const int Z = n / 2;
    kernel.assign(std::size_t(n), 0.0f);
    kernel[std::size_t(Z)] = 1.0f;
    if (sigma > 0.0f) {
        const float f = -1.0f / (sigma * sigma * 2.0f);
        for (int i = 1; i <= Z; ++i) {
            const float t = std::exp(float(i * i) * f);
            kernel[std::size_t(Z - i)] = kernel[std::size_t(Z + i)] = t;
        }
    }
    float sum = 0.0f;
    for (float t : kernel)
        sum += t;
    for (float& t : kernel)
        t /= sum;
}

void convolveSeparableBuffer(const float* src, float* dst, int w, int h, const std::vector<float>& kernel,
                             ConvolveRect rect, ConvolveRect bounds)
{
    // The length must be odd: the last index used is 2 * Z, which lies inside the kernel only
    // then.
    const int n = int(kernel.size());
    if (n == 0 || w <= 0 || h <= 0)
        return;
    const int Z = n / 2;
    bounds = {std::max(0, bounds.left), std::max(0, bounds.top), std::min(w, bounds.right),
              std::min(h, bounds.bottom)};
    const ConvolveRect out{std::max(rect.left, bounds.left), std::max(rect.top, bounds.top),
                           std::min(rect.right, bounds.right), std::min(rect.bottom, bounds.bottom)};
    if (out.right <= out.left || out.bottom <= out.top)
        return;
    const int g = (n + 1) / 2;
    const ConvolveRect rd{std::max(rect.left - g, bounds.left), std::max(rect.top - g, bounds.top),
                          std::min(rect.right + g, bounds.right), std::min(rect.bottom + g, bounds.bottom)};
    const int ow = out.right - out.left;
    const int rh = rd.bottom - rd.top;
    const std::size_t W = std::size_t(w);

    // Row pass over the readable rows, only for the output columns (the
    // column pass reads nothing else).
    std::vector<float> rows(std::size_t(ow) * std::size_t(rh));
    for (int y = rd.top; y < rd.bottom; ++y) {
        const float* s = src + std::size_t(y) * W;
        float* r = rows.data() + std::size_t(y - rd.top) * std::size_t(ow);
        for (int x = out.left; x < out.right; ++x) {
            // At the left edge, weights 0.25, 0.5, 0.25 lose the first one, and the sum is divided
            // by 0.75.
            const int x0 = std::max(rd.left, x - Z), x1 = std::min(rd.right - 1, x + Z);
            float acc = 0.0f, wsum = 0.0f;
            for (int xx = x0; xx <= x1; ++xx) {
                const float k = kernel[std::size_t(Z + xx - x)];
                acc += s[xx] * k;
                wsum += k;
            }
            r[x - out.left] = acc / wsum;
        }
    }
    // Column pass into the output rectangle.
    for (int y = out.top; y < out.bottom; ++y) {
        const int y0 = std::max(rd.top, y - Z), y1 = std::min(rd.bottom - 1, y + Z);
        float* d = dst + std::size_t(y) * W + std::size_t(out.left);
        // The clipped rows are the same for the whole line, so one weight sum serves every x.
        float wsum = 0.0f;
        for (int yy = y0; yy <= y1; ++yy)
            wsum += kernel[std::size_t(Z + yy - y)];
        for (int x = 0; x < ow; ++x) {
            float acc = 0.0f;
            for (int yy = y0; yy <= y1; ++yy)
                acc += rows[std::size_t(yy - rd.top) * std::size_t(ow) + std::size_t(x)]
                     * kernel[std::size_t(Z + yy - y)];
            d[x] = acc / wsum;
        }
    }
}

} // namespace Veltrin::Document::Filters
