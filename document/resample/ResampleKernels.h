#pragma once
// Inner loops of the resamplers: block accumulation of the box reducers and
// the interior sampling of rows whose taps all lie inside the window. Each
// has a plain form (SIMD level 0) and, where it pays, an SSSE3 form (level 1)
// that computes exactly the same values in the same order.
#include "document/resample/BoxReduce.h"

#include <cstdint>

namespace Veltrin::Document::Detail {

// sums[(x / fx) * k + c] += pixels[x * k + c] for x in [0, count): blocks of
// fx pixels from the first one on, the last possibly partial. Float sums add
// in pixel order.
template <class T>
void AccumulateRow(const T* pixels, int count, int k, int fx, BoxAccumulator<T>* sums);

// Weighted by alpha (scaled to [0, 1]): sums += value * a, weights += a.
template <class T>
void AccumulateWeightedRow(const T* pixels, const T* alpha, int count, int k, int fx, float* sums, float* weights);

// Block means of a row of `width` pixels reduced by fx, over `rows` rows:
// integers truncate, floats divide by the count as a float.
template <class T>
void EmitMeans(const BoxAccumulator<T>* sums, int width, int k, int fx, int rows, T* out);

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

// One row of interior pixels at reduced window positions (px[i], py[i]):
// out[c][i] for every channel. The positions are clamped so that every tap
// lies inside the buffer (bilinear [0, W' - 1), bicubic [1, W' - 2)); callers
// pass positions that already do, the clamp only guards memory.
template <class T>
void BilinearInteriorRow(const float* px, const float* py, int count, const WindowView<T>& w, T* const* out);
template <class T>
void BicubicInteriorRow(const float* px, const float* py, int count, const WindowView<T>& w, T* const* out,
                        bool clampFloat);

// The SSSE3 forms, reached through the functions above at level 1.
namespace Ssse3 {
template <class T>
int BilinearInteriorRow(const float* px, const float* py, int count, const WindowView<T>& w, T* const* out);
template <class T>
int BicubicInteriorRow(const float* px, const float* py, int count, const WindowView<T>& w, T* const* out,
                       bool clampFloat);
template <class T>
int AccumulateRow(const T* pixels, int count, int fx, BoxAccumulator<T>* sums);
} // namespace Ssse3

} // namespace Veltrin::Document::Detail
