#include "filters/neural/GaussianPyramidKernel.h"

#include "filters/common/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace Veltrin::Filters {

void gaussianKernel1D(std::vector<float>& kernel, int maxTaps, float sigma)
{
    const int cap = std::max(1, maxTaps);
    int n;
    if (!(sigma > 0.0f)) {
        n = 3;
    } else {
        const float b = std::round(8.0f * sigma); // half away from zero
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

namespace {

constexpr int lanes = 8;

// acc[i] += s[i] * k over n floats: a block of lanes at a time, so the
// compiler keeps each block in vector registers. Every element sees the same
// product-then-sum as the plain loop, hence the same bits.
inline void addScaled(float* __restrict acc, const float* __restrict s, float k, int n)
{
    int i = 0;
    for (; i + lanes <= n; i += lanes)
        for (int l = 0; l < lanes; ++l)
            acc[i + l] += s[i + l] * k;
    for (; i < n; ++i)
        acc[i] += s[i] * k;
}

inline void divideBy(float* __restrict acc, float d, int n)
{
    int i = 0;
    for (; i + lanes <= n; i += lanes)
        for (int l = 0; l < lanes; ++l)
            acc[i + l] /= d;
    for (; i < n; ++i)
        acc[i] /= d;
}

// The taps [j0, j1] summed in index order, as the per-output loop sums them.
float tapSum(const std::vector<float>& kernel, int j0, int j1)
{
    float sum = 0.0f;
    for (int j = j0; j <= j1; ++j)
        sum += kernel[std::size_t(j)];
    return sum;
}

} // namespace

void convolveSeparableBuffer(const float* src, float* dst, int w, int h, const std::vector<float>& kernel,
                             ConvolveRect rect, ConvolveRect bounds)
{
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
    const std::size_t W = std::size_t(w), rowFloats = std::size_t(ow);
    const float fullSum = tapSum(kernel, 0, n - 1);
    // Outputs whose taps all lie inside the readable region: their sums run
    // over the whole row at once, tap by tap in the same order per output.
    const int innerLeft = std::clamp(rd.left + Z, out.left, out.right);
    const int innerRight = std::max(innerLeft, std::min(out.right, rd.right - Z));

    // Row pass of source row y, only for the output columns (the column pass
    // reads nothing else).
    const auto filterRow = [&](int y, float* r) {
        const float* s = src + std::size_t(y) * W;
        const auto edge = [&](int x) {
            const int x0 = std::max(rd.left, x - Z), x1 = std::min(rd.right - 1, x + Z);
            float acc = 0.0f, wsum = 0.0f;
            for (int xx = x0; xx <= x1; ++xx) {
                const float k = kernel[std::size_t(Z + xx - x)];
                acc += s[xx] * k;
                wsum += k;
            }
            r[x - out.left] = acc / wsum;
        };
        for (int x = out.left; x < innerLeft; ++x)
            edge(x);
        float* inner = r + (innerLeft - out.left);
        const int m = innerRight - innerLeft;
        std::fill_n(inner, m, 0.0f);
        for (int j = 0; j < n; ++j)
            addScaled(inner, s + innerLeft - Z + j, kernel[std::size_t(j)], m);
        divideBy(inner, fullSum, m);
        for (int x = innerRight; x < out.right; ++x)
            edge(x);
    };

    // Bands of output rows, each with the row pass of just the rows it reads
    // (no whole-image buffer to fault in) and each on whichever thread is
    // free. In place, a band's output overwrites source rows its neighbours
    // read: those rows, within Z of each inner band edge, are filtered before
    // any band writes.
    const int band = std::max(64, 2 * Z);
    const int bands = (out.bottom - out.top + band - 1) / band;
    const bool inPlace = src == dst;
    const int edgeRows = 2 * Z;
    std::vector<float> edges(inPlace ? std::size_t(std::max(0, bands - 1)) * std::size_t(edgeRows) * rowFloats : 0);
    const auto edgeRow = [&](int b, int y) { // y within Z of the top of band b (b >= 1)
        return edges.data() +
               (std::size_t(b - 1) * std::size_t(edgeRows) + std::size_t(y - (out.top + b * band - Z))) * rowFloats;
    };
    if (inPlace && bands > 1)
        parallelRanges(bands - 1, 1, [&](std::int64_t begin, std::int64_t end) {
            for (int b = int(begin) + 1; b < int(end) + 1; ++b) {
                const int top = out.top + b * band;
                for (int y = std::max(rd.top, top - Z); y < std::min(rd.bottom, top + Z); ++y)
                    filterRow(y, edgeRow(b, y));
            }
        });
    parallelRanges(bands, 1, [&](std::int64_t begin, std::int64_t end) {
        std::vector<float> rows(std::size_t(band + 2 * Z) * rowFloats);
        for (int b = int(begin); b < int(end); ++b) {
            const int top = out.top + b * band, bottom = std::min(out.bottom, top + band);
            const int lo = std::max(rd.top, top - Z), hi = std::min(rd.bottom, bottom + Z);
            const auto row = [&](int y) { return rows.data() + std::size_t(y - lo) * rowFloats; };
            for (int y = lo; y < hi; ++y) {
                if (inPlace && b > 0 && y < top + Z)
                    std::copy_n(edgeRow(b, y), rowFloats, row(y));
                else if (inPlace && b + 1 < bands && y >= bottom - Z)
                    std::copy_n(edgeRow(b + 1, y), rowFloats, row(y));
                else
                    filterRow(y, row(y));
            }
            // Column pass into the band, a whole row of outputs at once.
            for (int y = top; y < bottom; ++y) {
                const int y0 = std::max(rd.top, y - Z), y1 = std::min(rd.bottom - 1, y + Z);
                float* d = dst + std::size_t(y) * W + std::size_t(out.left);
                std::fill_n(d, ow, 0.0f);
                for (int yy = y0; yy <= y1; ++yy)
                    addScaled(d, row(yy), kernel[std::size_t(Z + yy - y)], ow);
                divideBy(d, tapSum(kernel, Z + y0 - y, Z + y1 - y), ow);
            }
        }
    });
}

} // namespace Veltrin::Filters
