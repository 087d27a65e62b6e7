#include "document/resample/ResampleKernels.h"

#include "datastorage/simd/SimdLevel.h"
#include "document/resample/SamplingRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltrin::Document::Detail {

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

void LinearRowPositions(const RowMapping& m, int x0, int count, SplitPositions& out)
{
    int i = 0;
    if (Simd::level() >= 1)
        i = Ssse3::LinearRowPositions(m, x0, count, out);
    for (; i < count; ++i) {
        const double x = (x0 + i) + 0.5;
        SplitPosition(x * m.m11 + m.rowX, m.kx, m.wx, m.loX, m.hiX, out.ix[i], out.fx[i]);
        SplitPosition(x * m.m12 + m.rowY, m.ky, m.wy, m.loY, m.hiY, out.iy[i], out.fy[i]);
    }
}

template <class T>
void BilinearInteriorRow(const SplitPositions& p, int count, const WindowView<T>& w, T* const* out)
{
    int i = 0;
    if (Simd::level() >= 1)
        i = Ssse3::BilinearInteriorRow(p, count, w, out);
    const int64_t s = w.stride;
    for (; i < count; ++i) {
        const float fu = p.fx[i], fv = p.fy[i];
        const float gu = 1.0f - fu, gv = 1.0f - fv;
        const float w00 = gu * gv, w10 = fu * gv, w01 = gu * fv, w11 = fu * fv;
        const int64_t o = int64_t(p.iy[i]) * s + p.ix[i];
        for (int c = 0; c < w.channels; ++c) {
            const T* q = w.planes[c] + o;
            float v = float(q[0]) * w00;
            v += float(q[1]) * w10;
            v += float(q[s]) * w01;
            v += float(q[s + 1]) * w11;
            out[c][i] = StoreSample<T>(v, false);
        }
    }
}

template <class T>
void BicubicInteriorRow(const SplitPositions& p, int count, const WindowView<T>& w, T* const* out, bool clampFloat)
{
    int i = 0;
    if (Simd::level() >= 1)
        i = Ssse3::BicubicInteriorRow(p, count, w, out, clampFloat);
    const int n = w.channels;
    const int64_t s = w.stride;
    for (; i < count; ++i) {
        float cw[4], rw[4];
        CubicWeights(p.fx[i], cw);
        CubicWeights(p.fy[i], rw);
        const T* base = w.planes[0] + (int64_t(p.iy[i]) - 1) * s + (int64_t(p.ix[i]) - 1) * n;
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
    template void BilinearInteriorRow<T>(const SplitPositions&, int, const WindowView<T>&, T* const*);             \
    template void BicubicInteriorRow<T>(const SplitPositions&, int, const WindowView<T>&, T* const*, bool);
LUMIDOR_KERNELS(uint8_t)
LUMIDOR_KERNELS(uint16_t)
LUMIDOR_KERNELS(float)
#undef LUMIDOR_KERNELS

} // namespace Veltrin::Document::Detail
