#pragma once
// Inner loops of the resamplers: block accumulation of the box reducers and
// the interior sampling of rows whose taps all lie inside the window. Each
// has a plain form (SIMD level 0) and, where it pays, an SSSE3 form (level 1)
// that computes exactly the same values in the same order.
#include "document/resample/BoxReduce.h"

#include <cmath>
#include <cstdint>

namespace Veltrin::Document::Detail {

// columns[i] += the samples of column i over `rows` rows (rows `stride`
// samples apart), for i in [0, count). Integer columns are of a type the
// caller picked so that they cannot overflow; float columns add the rows in
// order.
template <class T, class Sum>
void AddColumns(const T* samples, std::size_t stride, int rows, std::size_t count, Sum* columns);

// AddColumns of the current SIMD level, chosen once for many calls.
template <class T, class Sum>
using AddColumnsFn = void (*)(const T*, std::size_t, int, std::size_t, Sum*);
template <class T, class Sum>
AddColumnsFn<T, Sum> AddColumnsForLevel();

// Weighted by alpha (scaled to [0, 1]) over `rows` rows of `count` pixels of
// k samples: sums[x * k + c] += value * a, weights[x] += a.
template <class T>
void AddWeightedColumns(const T* samples, std::size_t stride, const T* alpha, std::size_t alphaStride, int rows,
                        int count, int k, float* sums, float* weights);

// out[i] = UnitValue(samples[i]) for i in [0, count): an integer window's
// Alpha as the weights the weighted rows multiply by.
template <class T>
void UnitValues(const T* samples, std::size_t count, float* out);

// Block means from the column sums of `rows` rows: block b of channel c adds
// the columns (x * k + c) of its fx pixels, left to right; integer means
// truncate, float sums are divided by the count as a float. The columns are
// left zero for the next block row.
template <class T, class Sum>
void EmitColumnMeans(Sum* columns, int width, int k, int fx, int rows, T* out);

// Weighted block means: sums over the block's weights, or over 1 when they
// add up to less than 1e-5; integers rounded half away from zero. Sums and
// weights are left zero.
template <class T>
void EmitWeightedMeans(float* sums, float* weights, int width, int k, int fx, T* out);

// A window buffer seen by the interior kernels: W' x H' pixels of `channels`
// samples, rows `stride` elements apart (planar: one buffer per channel,
// stride W'; interleaved: one buffer, stride W' * channels).
template <class T>
struct WindowView {
    const T* const* planes = nullptr; // planar buffers, or planes[0] interleaved
    int channels = 0;
    int64_t stride = 0;
    int width = 0;  // W'
    int height = 0; // H'
};

// A sample position split into a whole reduced pixel (relative to the window)
// and a fraction in single precision. The split is made in double precision
// from the position in source coordinates, so it depends neither on the
// window's origin nor on how the destination was cut into rectangles.
struct SplitPositions {
    int32_t ix[64], iy[64];
    float fx[64], fy[64];
};

// Reduced source positions along a row of an affine record: pixel x of the
// row samples at u = (x + 0.5) ax + bx, v = (x + 0.5) ay + by (source pixels
// less one half, divided by the reduction factors).
struct RowMapping {
    double ax = 1, bx = 0, ay = 0, by = 0;
    double wx = 0, wy = 0;   // window origin in reduced pixels
    double loX = 0, hiX = 0; // indices kept in [lo, hi] (memory guard)
    double loY = 0, hiY = 0;
};

// i = floor(u) - origin, clamped; f = u - floor(u) in single precision.
static inline void SplitPosition(double u, double origin, double lo, double hi, int32_t& i, float& f)
{
    const double fl = std::floor(u);
    f = float(u - fl);
    double r = fl - origin;
    r = r > lo ? r : lo;
    r = r < hi ? r : hi;
    i = int32_t(r);
}

// Positions of pixels x0 .. x0 + count - 1 of a row (count <= 64).
void LinearRowPositions(const RowMapping& m, int x0, int count, SplitPositions& out);

// mark[i] = inside for each of the first `count` positions whose indices lie
// in [lo, hiX] x [lo, hiY], else `outside`.
void MarkInside(const SplitPositions& p, int count, int lo, int hiX, int hiY, uint8_t inside, uint8_t outside,
                uint8_t* mark);

// Interior pixels [begin, end) of a row: out[c][i] for every channel, from
// the taps around (ix[i], iy[i]) with fractions (fx[i], fy[i]); the indices
// keep every tap inside the buffer (bilinear [0, W' - 2], bicubic [1, W' - 3]).
template <class T>
void BilinearInteriorRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, T* const* out);
template <class T>
void BicubicInteriorRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, T* const* out,
                        bool clampFloat);

// Interior pixels [begin, end) weighted by the source Alpha (planar, one row
// per window row, as UnitValue scales it to [0, 1]: each window sample once,
// not once per tap): each tap weight is multiplied by its alpha; a pixel whose weights sum to 1e-5
// or less is left as it is. With alphaOut the pixel takes Alpha a = the sum and
// the colours divided by it; without, the colours blend over background[c] by a.
template <class T>
void BilinearWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, const float* alpha,
                         T* const* out, T* alphaOut, const float* background);

// The same for bicubic over an interleaved window: weights per tap row summed
// left to right, rows weighed top to bottom; a pixel is left as it is when the
// sum is below 1e-5; its Alpha is the sum capped at 1, results are clamped.
template <class T>
void BicubicWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, const float* alpha,
                        T* const* out, T* alphaOut, const float* background);

// Bicubic by rows and columns, for records without rotation or shear.
// CubicRowSums: sums[c][x] = the taps (ix[x] - 1 .. ix[x] + 2) of an
// interleaved window row (n channels) times cw[4x .. 4x + 3], left to right.
// CubicColumnSums: out[x] = rows[j][x] times rw[j], top to bottom, stored as
// the sample type (float clamped to [0, 1] with clampFloat).
template <class T>
void CubicRowSums(const T* row, int n, const int32_t* ix, const float* cw, int count, float* const* sums);
template <class T>
void CubicColumnSums(const float* const* rows, const float* rw, int count, T* out, bool clampFloat);

// The SSSE3 forms, reached through the functions above at level 1; they
// return how many pixels (or samples) they handled.
namespace Ssse3 {
template <class T>
int CubicRowSums(const T* row, int n, const int32_t* ix, const float* cw, int count, float* const* sums);
template <class T>
int CubicColumnSums(const float* const* rows, const float* rw, int count, T* out, bool clampFloat);
template <class T>
int BicubicWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, const float* alpha,
                       T* const* out, T* alphaOut, const float* background);
template <class T>
int BilinearWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, const float* alpha,
                        T* const* out, T* alphaOut, const float* background);
int LinearRowPositions(const RowMapping& m, int x0, int count, SplitPositions& out);
int MarkInside(const SplitPositions& p, int count, int lo, int hiX, int hiY, uint8_t inside, uint8_t outside,
               uint8_t* mark);
template <class T>
int BilinearInteriorRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, T* const* out);
template <class T>
int BicubicInteriorRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, T* const* out,
                       bool clampFloat);
template <class T, class Sum>
std::size_t AddColumns(const T* samples, std::size_t stride, int rows, std::size_t count, Sum* columns);
template <class T, class Sum>
int EmitColumnMeans(Sum* columns, int width, int fx, int rows, T* out);
template <class T>
std::size_t UnitValues(const T* samples, std::size_t count, float* out);
// Interleave of three planes (8-bit and float; 16-bit takes none).
template <class T>
int64_t Interleave3(const T* const* planes, int64_t count, T* out);
} // namespace Ssse3

// The AVX2 forms, reached at level 2 (the same values again).
namespace Avx2 {
int LinearRowPositions(const RowMapping& m, int x0, int count, SplitPositions& out);
template <class T>
int BilinearWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<T>& w, const float* alpha,
                        T* const* out, T* alphaOut, const float* background);
// 8-bit windows only (other sample types take the SSSE3 row).
int BicubicWeightedRow(const SplitPositions& p, int begin, int end, const WindowView<uint8_t>& w, const float* alpha,
                       uint8_t* const* out, uint8_t* alphaOut, const float* background);
} // namespace Avx2

} // namespace Veltrin::Document::Detail
