/*
 * Computes a running-sum box blur with separately weighted window ends over rows held in a ring,
 * four columns at a time. ringSeed sets acc to the sum just before row 0; the two passes then
 * carry acc from row to row, so output rows must be produced in order and without gaps. One pass
 * writes into another ring, the other writes its result transposed.
 */
#include "document/filters/GaussianRingPass.h"

#include <xmmintrin.h>

namespace Veltrin::Document::Filters {

void ringSeed(const RingRows& in, float* acc, const FastBlurAxis& axis, int columns)
{
    const int r = axis.radius;
    // Sums the window of row -1, taking rows before 0 as row 0. For r = 2 that is row 0 at 2 *
    // wsum + w1, row 0 again at wsum, then row 1 at w1: five weights, 2r + 1. The radius must be
    // at least 1, as row r - 1 is read.
    const float first = float(r) * axis.wsum + axis.w1;
    const float* xs = in.row(0);
    for (int c = 0; c < columns; ++c) acc[c] = first * xs[c];
    for (int j = 0; j <= r - 2; ++j) {
        const float* xj = in.row(j);
        for (int c = 0; c < columns; ++c) acc[c] = axis.wsum * xj[c] + acc[c];
    }
    const float* xl = in.row(r - 1);
    for (int c = 0; c < columns; ++c) acc[c] = axis.w1 * xl[c] + acc[c];
}

namespace {

// The four rows one output row of the mixed box reads.
struct Taps {
    const float *xp, *xm, *xp1, *xm0;
    Taps(const RingRows& in, int i, int r)
        : xp(in.row(i + r)), xm(in.row(i - r - 1)), xp1(in.row(i + r - 1)), xm0(in.row(i - r))
    {
    }
    // The running-sum update of columns c .. c+3, in the order of the whole-strip pass.
    __m128 step(int c, __m128 acc, __m128 w0, __m128 w1) const
    {
        // xp enters and xm leaves at the end weight w1, while xp1 and xm0 move between end and
        // inner weight by w0. This agrees with the seed only if wsum is w0 + w1.
        __m128 s = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(xp + c), _mm_loadu_ps(xm + c)), w1), acc);
        return _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(xp1 + c), _mm_loadu_ps(xm0 + c)), w0), s);
    }
};

} // namespace

void ringBoxPass(const RingRows& in, const RingRows& out, float* acc, const FastBlurAxis& axis, int i0, int i1,
                 int columns)
{
    const int r = axis.radius;
    const __m128 w0 = _mm_set1_ps(axis.w0), w1 = _mm_set1_ps(axis.w1);
    // Columns round up to whole vectors, 5 to 8, so acc and the rows need that much room.
    const int cols4 = (columns + 3) & ~3;
    for (int i = i0; i < i1; ++i) {
        const Taps t(in, i, r);
        float* o = out.base + std::ptrdiff_t(i % out.rows) * 64;
        for (int c = 0; c < cols4; c += 4) {
            const __m128 s = t.step(c, _mm_loadu_ps(acc + c), w0, w1);
            _mm_storeu_ps(acc + c, s);
            _mm_storeu_ps(o + c, s);
        }
    }
}

void ringBoxPassTransposed(const RingRows& in, float* dst, int dstStride, float* acc, const FastBlurAxis& axis, int i0,
                           int i1, int columns)
{
    const int r = axis.radius;
    const __m128 w0 = _mm_set1_ps(axis.w0), w1 = _mm_set1_ps(axis.w1);
    const int cols4 = (columns + 3) & ~3;
    const std::ptrdiff_t S = dstStride;
    for (int i = i0; i < i1; i += 4) {
        // Rows past i1 are computed like the whole-strip pass does (they only
        // occur at the line end, where the sums are not used again) but never stored.
        const Taps t0(in, i, r), t1(in, i + 1, r), t2(in, i + 2, r), t3(in, i + 3, r);
        float* d0 = dst + (i - i0);
        for (int c = 0; c < cols4; c += 4) {
            __m128 a = _mm_loadu_ps(acc + c);
            __m128 r0 = t0.step(c, a, w0, w1);
            __m128 r1 = t1.step(c, r0, w0, w1);
            __m128 r2 = t2.step(c, r1, w0, w1);
            __m128 r3 = t3.step(c, r2, w0, w1);
            // acc must be stored before the transpose, which overwrites r3.
            _mm_storeu_ps(acc + c, r3);
            _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
            float* d = d0 + c * S;
            if (i + 4 <= i1) {
                _mm_storeu_ps(d, r0);
                _mm_storeu_ps(d + S, r1);
                _mm_storeu_ps(d + 2 * S, r2);
                _mm_storeu_ps(d + 3 * S, r3);
            } else {
                // With i0 = 0 and i1 = 6, the second group computes rows 4 to 7 and stores 4 and
                // 5.
                alignas(16) float tmp[4][4];
                _mm_store_ps(tmp[0], r0);
                _mm_store_ps(tmp[1], r1);
                _mm_store_ps(tmp[2], r2);
                _mm_store_ps(tmp[3], r3);
                for (int k = 0; k < 4; ++k)
                    for (int j = 0; i + j < i1; ++j) d[k * S + j] = tmp[k][j];
            }
        }
    }
}

} // namespace Veltrin::Document::Filters
