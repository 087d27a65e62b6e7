#include "document/resample/ResampleKernels.h"

#include "datastorage/simd/SimdLevel.h"
#include "document/resample/SamplingRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltrin::Document::Detail {

namespace {

float below(float v) { return std::nextafter(v, -std::numeric_limits<float>::infinity()); }

} // namespace

template <class T>
void AccumulateRow(const T* pixels, int count, int k, int fx, BoxAccumulator<T>* sums)
{
    int x = 0;
    if (k == 1 && Simd::level() >= 1)
        x = Ssse3::AccumulateRow(pixels, count, fx, sums);
    for (std::size_t b = std::size_t(x / fx); x < count; ++b) {
        const int x1 = int(std::min<int64_t>(count, int64_t(x) + fx));
        for (int c = 0; c < k; ++c) {
            if constexpr (std::is_floating_point_v<T>) {
                float s = sums[b * k + c];
                for (int i = x; i < x1; ++i)
                    s += pixels[std::size_t(i) * k + c];
                sums[b * k + c] = s;
            } else {
                uint64_t s = 0;
                for (int i = x; i < x1; ++i)
                    s += pixels[std::size_t(i) * k + c];
                sums[b * k + c] += s;
            }
        }
        x = x1;
    }
}

template <class T>
void AccumulateWeightedRow(const T* pixels, const T* alpha, int count, int k, int fx, float* sums, float* weights)
{
    for (int x = 0, b = 0; x < count; ++b) {
        const int x1 = int(std::min<int64_t>(count, int64_t(x) + fx));
        for (int i = x; i < x1; ++i) {
            const float a = UnitValue(alpha[i]);
            weights[b] += a;
            for (int c = 0; c < k; ++c)
                sums[std::size_t(b) * k + c] += float(pixels[std::size_t(i) * k + c]) * a;
        }
        x = x1;
    }
}

template <class T>
void EmitMeans(const BoxAccumulator<T>* sums, int width, int k, int fx, int rows, T* out)
{
    const int blocks = int((int64_t(width) + fx - 1) / fx);
    for (int b = 0; b < blocks; ++b) {
        const int64_t cols = std::min<int64_t>(fx, int64_t(width) - int64_t(b) * fx);
        const int64_t n = cols * rows;
        for (int c = 0; c < k; ++c) {
            const std::size_t i = std::size_t(b) * k + c;
            if constexpr (std::is_floating_point_v<T>) {
                out[i] = sums[i] / float(n);
            } else {
                // Exact truncation: below 2^53 the double quotient never rounds
                // up across a whole number.
                const uint64_t s = sums[i];
                out[i] = T(s < (uint64_t(1) << 53) ? uint64_t(double(s) / double(n)) : s / uint64_t(n));
            }
        }
    }
}

template <class T>
void BilinearInteriorRow(const float* px, const float* py, int count, const WindowView<T>& w, T* const* out)
{
    int i = 0;
    if (Simd::level() >= 1)
        i = Ssse3::BilinearInteriorRow(px, py, count, w, out);
    const float xmax = below(float(w.width - 1)), ymax = below(float(w.height - 1));
    const int64_t s = w.stride;
    for (; i < count; ++i) {
        const float x = AtMost(AtLeastZero(px[i]), xmax), y = AtMost(AtLeastZero(py[i]), ymax);
        const int ix = int(x), iy = int(y);
        const float fu = x - float(ix), fv = y - float(iy);
        const float gu = 1.0f - fu, gv = 1.0f - fv;
        const float w00 = gu * gv, w10 = fu * gv, w01 = gu * fv, w11 = fu * fv;
        const int64_t o = int64_t(iy) * s + ix;
        for (int c = 0; c < w.channels; ++c) {
            const T* p = w.planes[c] + o;
            float v = float(p[0]) * w00;
            v += float(p[1]) * w10;
            v += float(p[s]) * w01;
            v += float(p[s + 1]) * w11;
            out[c][i] = StoreSample<T>(v, false);
        }
    }
}

template <class T>
void BicubicInteriorRow(const float* px, const float* py, int count, const WindowView<T>& w, T* const* out,
                        bool clampFloat)
{
    int i = 0;
    if (Simd::level() >= 1)
        i = Ssse3::BicubicInteriorRow(px, py, count, w, out, clampFloat);
    const float xmax = below(float(w.width - 2)), ymax = below(float(w.height - 2));
    const int n = w.channels;
    const int64_t s = w.stride;
    for (; i < count; ++i) {
        const float x = AtMost(px[i] > 1.0f ? px[i] : 1.0f, xmax), y = AtMost(py[i] > 1.0f ? py[i] : 1.0f, ymax);
        const int ix = int(x), iy = int(y);
        float cw[4], rw[4];
        CubicWeights(x - float(ix), cw);
        CubicWeights(y - float(iy), rw);
        const T* base = w.planes[0] + (int64_t(iy) - 1) * s + (int64_t(ix) - 1) * n;
        for (int c = 0; c < n; ++c) {
            float total = 0.0f;
            for (int j = 0; j < 4; ++j) {
                const T* r = base + j * s + c;
                float row = float(r[0]) * cw[0];
                row += float(r[n]) * cw[1];
                row += float(r[2 * n]) * cw[2];
                row += float(r[3 * n]) * cw[3];
                total = j == 0 ? row * rw[0] : total + row * rw[j];
            }
            out[c][i] = StoreSample<T>(total, clampFloat);
        }
    }
}

#define LUMIDOR_KERNELS(T)                                                                                         \
    template void AccumulateRow<T>(const T*, int, int, int, BoxAccumulator<T>*);                                  \
    template void AccumulateWeightedRow<T>(const T*, const T*, int, int, int, float*, float*);                    \
    template void EmitMeans<T>(const BoxAccumulator<T>*, int, int, int, int, T*);                                 \
    template void BilinearInteriorRow<T>(const float*, const float*, int, const WindowView<T>&, T* const*);       \
    template void BicubicInteriorRow<T>(const float*, const float*, int, const WindowView<T>&, T* const*, bool);
LUMIDOR_KERNELS(uint8_t)
LUMIDOR_KERNELS(uint16_t)
LUMIDOR_KERNELS(float)
#undef LUMIDOR_KERNELS

} // namespace Veltrin::Document::Detail
