/*
 * Runs the inner loops of box reduction and of bilinear and bicubic sampling, one row or block row
 * per call. Where a vector form exists, Simd::level() selects it, it returns the index it reached,
 * and the scalar loop finishes from there, so that loop serves as both fallback and tail. For box
 * means, AddColumns gathers rows and EmitColumnMeans then divides and zeroes the same columns;
 * AddWeightedColumns and EmitWeightedMeans share sums and weights in the same way. For mapped
 * rows, LinearRowPositions fills the SplitPositions that MarkInside and the bilinear and bicubic
 * row kernels read.
 */
#include "document/resample/ResampleKernels.h"

#include "datastorage/simd/SimdLevel.h"
#include "document/resample/SamplingRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace Veltrin::Document::Detail {

namespace {

// floor(s / n) from a double estimate, corrected to the exact quotient.
inline uint64_t quotient(uint64_t s, uint64_t n, double reciprocal)
{
    // Below 2^52 the sum converts to double exactly and the estimate misses the quotient by at
    // most one, so one correction step is enough. Larger sums take the slower integer division.
    if (s >= (uint64_t(1) << 52))
        return s / n;
    uint64_t q = uint64_t(double(s) * reciprocal);
    // For s = 49, n = 49 the product with the rounded reciprocal falls just under 1 and q starts
    // at 0; since (0 + 1) * 49 <= 49, it is raised to 1.
    if (q * n > s)
        --q;
    else if ((q + 1) * n <= s)
        ++q;
    return q;
}

} // namespace

template <class T, class Sum>
void AddColumns(const T* samples, std::size_t stride, int rows, std::size_t count, Sum* columns)
{
    // This looks up the level on each call; a loop over many rows can hold the pointer from
    // AddColumnsForLevel instead.
    AddColumnsForLevel<T, Sum>()(samples, stride, rows, count, columns);
}

namespace {

template <class T, class Sum>
void addColumnsPlain(const T* samples, std::size_t stride, int rows, std::size_t count, Sum* columns)
{
    for (std::size_t i = 0; i < count; ++i) {
        // The sum continues from what the column already holds, so a block may be added in several
        // calls and float rows still add up in the same order.
        Sum s = columns[i];
        // Narrow sums are promoted to int and cast back, which loses nothing only while the total
        // fits Sum: 257 rows of 255 make 65535, the last count that fits uint16_t for full 8-bit
        // samples.
        for (int r = 0; r < rows; ++r)
            s = Sum(s + samples[std::size_t(r) * stride + i]);
        columns[i] = s;
    }
}

template <class T, class Sum>
void addColumnsVector(const T* samples, std::size_t stride, int rows, std::size_t count, Sum* columns)
{
    // The vector form reports how many leading columns it finished; the plain loop takes over with
    // both pointers moved by that many, while stride and rows stay the same.
    const std::size_t i = Ssse3::AddColumns(samples, stride, rows, count, columns);
    addColumnsPlain(samples + i, stride, rows, count - i, columns + i);
}

} // namespace

template <class T, class Sum>
AddColumnsFn<T, Sum> AddColumnsForLevel()
{
    return Simd::level() >= 1 ? addColumnsVector<T, Sum> : addColumnsPlain<T, Sum>;
}

template <class T>
void AddWeightedColumns(const T* samples, std::size_t stride, const T* alpha, std::size_t alphaStride, int rows,
                        int count, int k, float* sums, float* weights)
{
    for (int r = 0; r < rows; ++r) {
        const T* row = samples + std::size_t(r) * stride;
        const T* a = alpha + std::size_t(r) * alphaStride;
        for (int x = 0; x < count; ++x) {
            // One weight per pixel serves all k samples. With k = 3, pixel 2 adds to weights[2]
            // and to sums[6] through sums[8].
            const float w = UnitValue(a[x]);
            weights[x] += w;
            for (int c = 0; c < k; ++c)
                sums[std::size_t(x) * k + c] += float(row[std::size_t(x) * k + c]) * w;
        }
    }
}

template <class T>
void UnitValues(const T* samples, std::size_t count, float* out)
{
    std::size_t i = 0;
    if (Simd::level() >= 1)
        i = Ssse3::UnitValues(samples, count, out);
    for (; i < count; ++i)
        out[i] = UnitValue(samples[i]);
}

template <class T, class Sum>
void EmitColumnMeans(Sum* columns, int width, int k, int fx, int rows, T* out)
{
    // Rounds up so that a partial block at the right edge is kept: width 10 with fx 4 gives 3
    // blocks, the last of 2 columns. The 64-bit sum keeps width + fx - 1 from overflowing.
    const int blocks = int((int64_t(width) + fx - 1) / fx);
    const int64_t full = int64_t(fx) * rows;
    const double reciprocal = 1.0 / double(full);
    int b = 0;
    // The vector form has no channel parameter, so it serves single-channel columns only; with
    // more channels all blocks go through the loop below.
    if (k == 1 && Simd::level() >= 1)
        b = Ssse3::EmitColumnMeans(columns, width, fx, rows, out);
    for (; b < blocks; ++b) {
        const int64_t x0 = int64_t(b) * fx, cols = std::min<int64_t>(fx, int64_t(width) - x0);
        const int64_t n = cols * rows;
        for (int c = 0; c < k; ++c) {
            Sum* col = columns + std::size_t(x0) * k + c;
            // Float sums are divided directly, because multiplying by a rounded reciprocal could
            // change the last bit.
            if constexpr (std::is_floating_point_v<Sum>) {
                float s = col[0];
                for (int64_t x = 1; x < cols; ++x)
                    s += col[std::size_t(x) * k];
                out[std::size_t(b) * k + c] = s / float(n);
            } else {
                uint64_t s = 0;
                for (int64_t x = 0; x < cols; ++x)
                    s += col[std::size_t(x) * k];
                // The shared reciprocal fits full blocks only, so a narrower last block computes
                // its own. Samples 1, 2, 2, 2 in a 2 x 2 block sum to 7 and give 7 / 4 = 1.
                out[std::size_t(b) * k + c] = T(quotient(s, uint64_t(n), n == full ? reciprocal : 1.0 / double(n)));
            }
            // Clears just this channel's columns, after they were read; the k passes together
            // clear the block.
            for (int64_t x = 0; x < cols; ++x)
                col[std::size_t(x) * k] = Sum(0);
        }
    }
}

template <class T>
void EmitWeightedMeans(float* sums, float* weights, int width, int k, int fx, T* out)
{
    const int blocks = int((int64_t(width) + fx - 1) / fx);
    for (int b = 0; b < blocks; ++b) {
        const int64_t x0 = int64_t(b) * fx, cols = std::min<int64_t>(fx, int64_t(width) - x0);
        float wsum = weights[x0];
        for (int64_t x = 1; x < cols; ++x)
            wsum += weights[x0 + x];
        // An almost fully transparent block is divided by 1 rather than by a weight near zero.
        // Otherwise 200 at alpha 1 and 100 at alpha 0.5 give 250 / 1.5, about 166.7.
        const float d = wsum >= kWeightEps ? wsum : 1.0f;
        for (int c = 0; c < k; ++c) {
            float* col = sums + std::size_t(x0) * k + c;
            float s = col[0];
            for (int64_t x = 1; x < cols; ++x)
                s += col[std::size_t(x) * k];
            out[std::size_t(b) * k + c] = StoreSample<T>(s / d, false);
        }
    }
    std::fill_n(sums, std::size_t(width) * k, 0.0f);
    std::fill_n(weights, std::size_t(width), 0.0f);
}

void LinearRowPositions(const RowMapping& m, int x0, int count, SplitPositions& out)
{
    int i = 0;
    // These forms take no start index and cannot resume after one another, so one level is chosen
    // and its remainder goes to the scalar loop.
    if (Simd::level() >= 2)
        i = Avx2::LinearRowPositions(m, x0, count, out);
    else if (Simd::level() >= 1)
        i = Ssse3::LinearRowPositions(m, x0, count, out);
    for (; i < count; ++i) {
        // Each centre is computed from its own pixel number instead of by repeated stepping, so
        // rounding errors do not build up. With x0 = 10 and i = 2, x is 12.5; ax = 2 and bx = -0.5
        // then give u = 24.5, hence fraction 0.5.
        const double x = (x0 + i) + 0.5;
        SplitPosition(x * m.ax + m.bx, m.wx, m.loX, m.hiX, out.ix[i], out.fx[i]);
        SplitPosition(x * m.ay + m.by, m.wy, m.loY, m.hiY, out.iy[i], out.fy[i]);
    }
}

template <class T>
void BilinearInteriorRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, T* const* out)
{
    int i = begin;
    if (Simd::level() >= 1)
        i = Ssse3::BilinearInteriorRow(p, begin, end, w, out);
    const int64_t s = w.stride;
    for (; i < end; ++i) {
        const float fu = p.fx[i], fv = p.fy[i];
        const float gu = 1.0f - fu, gv = 1.0f - fv;
        // The weights add up to 1 apart from rounding: fu = 0.25 and fv = 0.5 give 0.375, 0.125,
        // 0.375 and 0.125.
        const float w00 = gu * gv, w10 = fu * gv, w01 = gu * fv, w11 = fu * fv;
        const int64_t o = int64_t(p.iy[i]) * s + p.ix[i];
        for (int c = 0; c < w.channels; ++c) {
            const T* q = w.planes[c] + o;
            // Float addition is not associative, so the order of the four taps is part of the
            // result and must match the vector forms.
            float v = float(q[0]) * w00;
            v += float(q[1]) * w10;
            v += float(q[s]) * w01;
            v += float(q[s + 1]) * w11;
            out[c][i] = StoreSample<T>(v, false);
        }
    }
}

void MarkInside(const SplitPositions& p, int count, int lo, int hiX, int hiY, uint8_t inside, uint8_t outside,
                uint8_t* mark)
{
    int i = 0;
    if (Simd::level() >= 1)
        i = Ssse3::MarkInside(p, count, lo, hiX, hiY, inside, outside, mark);
    // Both limits are inclusive. For bicubic taps in a window 10 wide, lo = 1 and hiX = 7 keep ix
    // - 1 to ix + 2 within 0 to 9.
    for (; i < count; ++i)
        mark[i] = p.ix[i] >= lo && p.iy[i] >= lo && p.ix[i] <= hiX && p.iy[i] <= hiY ? inside : outside;
}

template <class T>
void BilinearWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, const float* alpha,
                         T* const* out, T* alphaOut, const float* background)
{
    int i = begin;
    // Both forms accept a start index, so the SSSE3 form picks up what the AVX2 form left, and the
    // scalar loop what remains after that.
    if (Simd::level() >= 2)
        i = Avx2::BilinearWeightedRow(p, i, end, w, alpha, out, alphaOut, background);
    if (Simd::level() >= 1)
        i = Ssse3::BilinearWeightedRow(p, i, end, w, alpha, out, alphaOut, background);
    const int64_t s = w.stride;
    // One pixel's colours are collected here, so a window may have at most 64 channels.
    float acc[64];
    for (; i < end; ++i) {
        const float fu = p.fx[i], fv = p.fy[i];
        const float gu = 1.0f - fu, gv = 1.0f - fv;
        const int64_t o = int64_t(p.iy[i]) * s + p.ix[i];
        // Alpha shares the planar layout and stride of the colours, so the same offset finds its
        // taps.
        const float* a = alpha + o;
        const float w00 = gu * gv * a[0], w10 = fu * gv * a[1];
        const float w01 = gu * fv * a[s], w11 = fu * fv * a[s + 1];
        float A = w00;
        A += w10;
        A += w01;
        A += w11;
        // Written as a negation so that a NaN sum is skipped too.
        if (!(A > kWeightEps))
            continue;
        for (int c = 0; c < w.channels; ++c) {
            const T* q = w.planes[c] + o;
            float v = float(q[0]) * w00;
            v += float(q[1]) * w10;
            v += float(q[s]) * w01;
            v += float(q[s + 1]) * w11;
            // The tap weights already contain alpha, so dividing by their sum restores the colour.
            // Two taps of weight 0.5, one 200 at alpha 1 and one at alpha 0, give v = 100, A = 0.5
            // and colour 200.
            acc[c] = v / A;
        }
        StorePlanePixel(acc, w.channels, A, false, out, std::size_t(i), alphaOut ? alphaOut + i : nullptr,
                        background);
    }
}

template <class T>
void BicubicWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, const float* alpha,
                        T* const* out, T* alphaOut, const float* background)
{
    int i = begin;
    // The AVX2 form is declared for 8-bit windows only, so the call must not be compiled for other
    // sample types.
    if constexpr (std::is_same_v<T, uint8_t>) {
        if (Simd::level() >= 2)
            i = Avx2::BicubicWeightedRow(p, i, end, w, alpha, out, alphaOut, background);
    }
    if (Simd::level() >= 1)
        i = Ssse3::BicubicWeightedRow(p, i, end, w, alpha, out, alphaOut, background);
    const int n = w.channels;
    // Colours are interleaved but alpha is a single plane, so alpha rows are width apart and not
    // stride.
    const int64_t s = w.stride, as = w.width;
    float acc[64];
    for (; i < end; ++i) {
        float cw[4], rw[4];
        CubicWeights(p.fx[i], cw);
        CubicWeights(p.fy[i], rw);
        // Points at the top left of the 4 x 4 taps. With n = 3 and ix = 5 that is sample 12 of row
        // iy - 1.
        const T* base = w.planes[0] + (int64_t(p.iy[i]) - 1) * s + (int64_t(p.ix[i]) - 1) * n;
        const float* abase = alpha + (int64_t(p.iy[i]) - 1) * as + (int64_t(p.ix[i]) - 1);
        float A = 0.0f;
        for (int j = 0; j < 4; ++j) {
            float h[4];
            float rowWeight = 0.0f;
            for (int t = 0; t < 4; ++t) {
                h[t] = cw[t] * abase[j * as + t];
                rowWeight = t == 0 ? h[t] : rowWeight + h[t];
            }
            A = j == 0 ? rowWeight * rw[0] : A + rowWeight * rw[j];
            for (int c = 0; c < n; ++c) {
                const T* r = base + j * s + c;
                float v = float(r[0]) * h[0];
                v += float(r[n]) * h[1];
                v += float(r[2 * n]) * h[2];
                v += float(r[3 * n]) * h[3];
                // The first tap row assigns instead of adding, as acc still holds the previous
                // pixel's values or none at all.
                acc[c] = j == 0 ? v * rw[0] : acc[c] + v * rw[j];
            }
        }
        if (!(A >= kWeightEps))
            continue;
        for (int c = 0; c < n; ++c)
            acc[c] /= A;
        // Colours were divided by the full sum before it is capped: with A = 1.05 they are divided
        // by 1.05 while Alpha is stored as 1.
        StorePlanePixel(acc, n, AtMost(A, 1.0f), true, out, std::size_t(i), alphaOut ? alphaOut + i : nullptr,
                        background);
    }
}

template <class T>
void CubicRowSums(const T* row, int n, const int32_t* ix, const float* cw, int count, float* const* sums)
{
    int x = 0;
    if (Simd::level() >= 1)
        x = Ssse3::CubicRowSums(row, n, ix, cw, count, sums);
    for (; x < count; ++x) {
        // Every x has its own four weights, so x = 3 reads cw[12] to cw[15]. The sums depend on no
        // vertical fraction, so they hold for any output row that uses this window row.
        const T* t = row + (int64_t(ix[x]) - 1) * n;
        const float* w = cw + 4 * std::size_t(x);
        for (int c = 0; c < n; ++c) {
            float v = float(t[c]) * w[0];
            v += float(t[n + c]) * w[1];
            v += float(t[2 * n + c]) * w[2];
            v += float(t[3 * n + c]) * w[3];
            sums[c][x] = v;
        }
    }
}

template <class T>
void CubicColumnSums(const float* const* rows, const float* rw, int count, T* out, bool clampFloat)
{
    int x = 0;
    if (Simd::level() >= 1)
        x = Ssse3::CubicColumnSums(rows, rw, count, out, clampFloat);
    for (; x < count; ++x) {
        float total = rows[0][x] * rw[0];
        total += rows[1][x] * rw[1];
        total += rows[2][x] * rw[2];
        total += rows[3][x] * rw[3];
        // Conversion to the sample type waits until here; the row sums stay float, so rounding
        // happens once.
        out[x] = StoreSample<T>(total, clampFloat);
    }
}

template <class T>
void BicubicInteriorRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, T* const* out,
                        bool clampFloat)
{
    int i = begin;
    if (Simd::level() >= 1)
        i = Ssse3::BicubicInteriorRow(p, begin, end, w, out, clampFloat);
    const int n = w.channels;
    const int64_t s = w.stride;
    for (; i < end; ++i) {
        float cw[4], rw[4];
        CubicWeights(p.fx[i], cw);
        CubicWeights(p.fy[i], rw);
        const T* base = w.planes[0] + (int64_t(p.iy[i]) - 1) * s + (int64_t(p.ix[i]) - 1) * n;
        // Sums across each tap row and then down the rows, in the order of CubicRowSums followed
        // by CubicColumnSums, so equal weights give equal values on either path.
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

// The template bodies live in this source file, so callers elsewhere can link only the sample and
// sum pairs listed below.
#define LUMIDOR_COLUMNS(T, S)                                                                                        \
    template void AddColumns<T, S>(const T*, std::size_t, int, std::size_t, S*);                                     \
    template AddColumnsFn<T, S> AddColumnsForLevel<T, S>();                                                          \
    template void EmitColumnMeans<T, S>(S*, int, int, int, int, T*);
LUMIDOR_COLUMNS(uint8_t, uint16_t)
LUMIDOR_COLUMNS(uint8_t, uint32_t)
LUMIDOR_COLUMNS(uint8_t, uint64_t)
LUMIDOR_COLUMNS(uint16_t, uint16_t)
LUMIDOR_COLUMNS(uint16_t, uint32_t)
LUMIDOR_COLUMNS(uint16_t, uint64_t)
LUMIDOR_COLUMNS(float, float)
#undef LUMIDOR_COLUMNS

template void UnitValues<uint8_t>(const uint8_t*, std::size_t, float*);
template void UnitValues<uint16_t>(const uint16_t*, std::size_t, float*);

// A new sample type needs a line below, and matching instances of the vector forms these kernels
// call.
#define LUMIDOR_KERNELS(T)                                                                                           \
    template void AddWeightedColumns<T>(const T*, std::size_t, const T*, std::size_t, int, int, int, float*,         \
                                        float*);                                                                     \
    template void EmitWeightedMeans<T>(float*, float*, int, int, int, T*);                                           \
    template void BilinearInteriorRow<T>(const SplitPositions&, int, int, const WindowView<T>&, T* const*);          \
    template void BilinearWeightedRow<T>(const SplitPositions&, int, int, const WindowView<T>&, const float*,        \
                                         T* const*, T*, const float*);                                               \
    template void BicubicWeightedRow<T>(const SplitPositions&, int, int, const WindowView<T>&, const float*,         \
                                        T* const*, T*, const float*);                                                \
    template void CubicRowSums<T>(const T*, int, const int32_t*, const float*, int, float* const*);                  \
    template void CubicColumnSums<T>(const float* const*, const float*, int, T*, bool);                              \
    template void BicubicInteriorRow<T>(const SplitPositions&, int, int, const WindowView<T>&, T* const*, bool);
LUMIDOR_KERNELS(uint8_t)
LUMIDOR_KERNELS(uint16_t)
LUMIDOR_KERNELS(float)
#undef LUMIDOR_KERNELS

} // namespace Veltrin::Document::Detail
