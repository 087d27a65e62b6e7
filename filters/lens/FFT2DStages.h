#pragma once
// Radix-4 butterfly passes of fft2d, written once over a vector type V of
// V::N doubles and instantiated by the SSE2 unit (FFT2D.cpp) and the AVX2 unit
// (FFT2D_avx2.cpp). Both perform the same operations in the same order on
// every element, so their results are identical bit for bit. Internal
// linkage: the AVX2 unit's copies never stand in for the plain ones.
//
// Stage table of a sub-length q (q values each): w1 cos, w1 sin, w2 cos,
// w2 sin, with w1 = e^(2 pi i j / 2q), w2 = e^(2 pi i j / 4q); Sign applies the
// direction to the sines.

namespace Veltrin::Filters {
namespace {

// Split rows (real and imaginary parts apart), butterflies of sub-length q
// to 4q over m values; q must be a multiple of V::N. A vector may span
// V::Blocks groups of 4q values (V::load then gathers from each group and
// V::twiddle repeats the table's values for each).
template <class V, int Sign>
void splitStage4(double* __restrict re, double* __restrict im, int m, int q, const double* tw)
{
    using T = typename V::T;
    const double* w1r = tw;
    const double* w1s = tw + q;
    const double* w2r = tw + 2 * q;
    const double* w2s = tw + 3 * q;
    const T sign = V::set1(double(Sign));
    const T zero = V::set1(0.0);
    for (int b = 0; b < m; b += 4 * q * V::Blocks) {
        double* r0 = re + b;
        double* i0 = im + b;
        for (int j = 0; j < q; j += V::N) {
            const T c1 = V::twiddle(w1r + j), s1 = V::mul(sign, V::twiddle(w1s + j));
            const T c2 = V::twiddle(w2r + j), s2 = V::mul(sign, V::twiddle(w2s + j));
            const T a0r = V::load(r0 + j), a0i = V::load(i0 + j);
            const T a1r = V::load(r0 + j + q), a1i = V::load(i0 + j + q);
            const T a2r = V::load(r0 + j + 2 * q), a2i = V::load(i0 + j + 2 * q);
            const T a3r = V::load(r0 + j + 3 * q), a3i = V::load(i0 + j + 3 * q);
            const T t1r = V::sub(V::mul(a1r, c1), V::mul(a1i, s1));
            const T t1i = V::add(V::mul(a1r, s1), V::mul(a1i, c1));
            const T t3r = V::sub(V::mul(a3r, c1), V::mul(a3i, s1));
            const T t3i = V::add(V::mul(a3r, s1), V::mul(a3i, c1));
            const T b0r = V::add(a0r, t1r), b0i = V::add(a0i, t1i);
            const T b1r = V::sub(a0r, t1r), b1i = V::sub(a0i, t1i);
            const T b2r = V::add(a2r, t3r), b2i = V::add(a2i, t3i);
            const T b3r = V::sub(a2r, t3r), b3i = V::sub(a2i, t3i);
            const T u2r = V::sub(V::mul(b2r, c2), V::mul(b2i, s2));
            const T u2i = V::add(V::mul(b2r, s2), V::mul(b2i, c2));
            const T v3r = V::sub(V::mul(b3r, c2), V::mul(b3i, s2));
            const T v3i = V::add(V::mul(b3r, s2), V::mul(b3i, c2));
            // times Sign i
            const T u3r = V::sub(zero, V::mul(sign, v3i));
            const T u3i = V::mul(sign, v3r);
            V::store(r0 + j, V::add(b0r, u2r));
            V::store(i0 + j, V::add(b0i, u2i));
            V::store(r0 + j + 2 * q, V::sub(b0r, u2r));
            V::store(i0 + j + 2 * q, V::sub(b0i, u2i));
            V::store(r0 + j + q, V::add(b1r, u3r));
            V::store(i0 + j + q, V::add(b1i, u3i));
            V::store(r0 + j + 3 * q, V::sub(b1r, u3r));
            V::store(i0 + j + 3 * q, V::sub(b1i, u3i));
        }
    }
}

// Interleaved rows (re, im pairs), butterflies of sub-length q to 4q down
// the columns: rows b, b + q, b + 2q, b + 3q of each group, cw doubles of
// each (a multiple of V::N), written to the same rows of out (rows itself,
// or the destination of a last pass). V::swap exchanges each value's real
// and imaginary part. A twiddle w = (wr, wi) is kept as (wr, wr) and
// (-wi, wi): a w is then a (wr, wr) + swap(a) (-wi, wi), that is
// (ar wr + ai (-wi), ai wr + ar wi), one shuffle where broadcasting ar and
// ai took two. The products are those of (ar wr - ai wi, ar wi + ai wr);
// the imaginary sum is taken the other way round, and a sum is the same
// bits in either order.
template <class V, int Sign>
void columnStage4(double* const* rows, double* const* out, int n1, int q, int cw, const double* tw)
{
    using T = typename V::T;
    const int len = 4 * q;
    // times Sign i: (re, im) -> (-Sign im, Sign re)
    const T rot = V::pairs(double(-Sign), double(Sign));
    for (int j = 0; j < q; ++j) {
        const double w1r = tw[j], w1i = Sign * tw[q + j];
        const double w2r = tw[2 * q + j], w2i = Sign * tw[3 * q + j];
        const T w1 = V::set1(w1r), nw1 = V::pairs(-w1i, w1i);
        const T w2 = V::set1(w2r), nw2 = V::pairs(-w2i, w2i);
        for (int b = j; b < n1; b += len) {
            const double* p0 = rows[b];
            const double* p1 = rows[b + q];
            const double* p2 = rows[b + 2 * q];
            const double* p3 = rows[b + 3 * q];
            double* o0 = out[b];
            double* o1 = out[b + q];
            double* o2 = out[b + 2 * q];
            double* o3 = out[b + 3 * q];
            for (int x = 0; x < cw; x += V::N) {
                const T a0 = V::load(p0 + x), a1 = V::load(p1 + x);
                const T a2 = V::load(p2 + x), a3 = V::load(p3 + x);
                const T t1 = V::add(V::mul(a1, w1), V::mul(V::swap(a1), nw1));
                const T t3 = V::add(V::mul(a3, w1), V::mul(V::swap(a3), nw1));
                const T b0 = V::add(a0, t1), b1 = V::sub(a0, t1);
                const T b2 = V::add(a2, t3), b3 = V::sub(a2, t3);
                const T u2 = V::add(V::mul(b2, w2), V::mul(V::swap(b2), nw2));
                const T v3 = V::add(V::mul(b3, w2), V::mul(V::swap(b3), nw2));
                const T u3 = V::mul(V::swap(v3), rot);
                V::store(o0 + x, V::add(b0, u2));
                V::store(o2 + x, V::sub(b0, u2));
                V::store(o1 + x, V::add(b1, u3));
                V::store(o3 + x, V::sub(b1, u3));
            }
        }
    }
}

} // namespace
} // namespace Veltrin::Filters
