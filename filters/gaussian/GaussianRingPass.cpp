#include "filters/gaussian/GaussianRingPass.h"

#include "datastorage/simd/Transpose8Avx2.h"

#include <algorithm>
#include <cstring>
#include <immintrin.h>

namespace Veltrin::Filters {

void ringSeed(const RingRows& in, float* acc, const FastBlurAxis& axis, int columns)
{
    const int r = axis.radius;
    const float first = float(r) * axis.wsum + axis.w1;
    const float* xs = in.row(0);
    for (int c = 0; c < columns; ++c)
        acc[c] = first * xs[c];
    for (int j = 0; j <= r - 2; ++j) {
        const float* xj = in.row(j);
        for (int c = 0; c < columns; ++c)
            acc[c] = axis.wsum * xj[c] + acc[c];
    }
    const float* xl = in.row(r - 1);
    for (int c = 0; c < columns; ++c)
        acc[c] = axis.w1 * xl[c] + acc[c];
}

namespace {

// One row of the ring followed down a pass: the row index before clamping
// and the address of the clamped row, stepped without a division. The walks
// keep their own copy of the ring's shape, so the compiler need not reload it
// after every store of results.
struct RowCursor {
    int j;
    const float* p;
    RowCursor(const RingRows& in, int j0) : j(j0)
    {
        const int c = j0 < 0 ? 0 : (j0 >= in.count ? in.count - 1 : j0);
        p = in.base + std::ptrdiff_t(c % in.rows) * in.stride;
    }
    void next(const RingRows& in, const float* end)
    {
        ++j;
        if (j > 0 && j < in.count) {
            p += in.stride;
            if (p == end)
                p = in.base;
        }
    }
};

// The four rows one output row of the mixed box reads, walking down the pass.
struct Taps {
    const float *xp, *xm, *xp1, *xm0; // rows i+r, i-r-1, i+r-1, i-r
};

struct TapWalk {
    const RingRows in;
    const float* const end; // one row past the ring
    RowCursor p, m, p1, m0;
    // Always inlined: out of line (as a unity batch's inlining budget may
    // leave it) the cursors live in memory and the kernels run a tenth slower.
    [[gnu::always_inline]] TapWalk(const RingRows& ring, int i, int r)
        : in(ring), end(ring.base + std::ptrdiff_t(ring.rows) * ring.stride), p(ring, i + r), m(ring, i - r - 1),
          p1(ring, i + r - 1), m0(ring, i - r)
    {}
    Taps taps() const { return {p.p, m.p, p1.p, m0.p}; }
    void next()
    {
        p.next(in, end);
        m.next(in, end);
        p1.next(in, end);
        m0.next(in, end);
    }
    // The taps of the next K rows.
    template <int K>
    void take(Taps (&t)[K])
    {
        for (Taps& tk : t) {
            tk = taps();
            next();
        }
    }
};

struct OutWalk {
    float* const base;
    const std::ptrdiff_t stride;
    float* const end;
    float* at;
    OutWalk(const RingRows& ring, int i)
        : base(ring.base), stride(ring.stride), end(ring.base + std::ptrdiff_t(ring.rows) * ring.stride),
          at(ring.base + std::ptrdiff_t(i % ring.rows) * ring.stride)
    {}
    float* row() const { return at; }
    void next()
    {
        at += stride;
        if (at == end)
            at = base;
    }
};

// Where row b of a transposed block goes (see ringBoxPassTransposed).
inline std::ptrdiff_t blockOffset(int b, std::ptrdiff_t groupStride) { return (b >> 4) * groupStride + (b & 15); }

// ---- four columns at a time (any x86-64) ----

inline __m128 stepSse(const Taps& t, int c, __m128 acc, __m128 w0, __m128 w1)
{
    __m128 s = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(t.xp + c), _mm_loadu_ps(t.xm + c)), w1), acc);
    return _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(t.xp1 + c), _mm_loadu_ps(t.xm0 + c)), w0), s);
}

// Where the last pass's results go: floats as they are, or 8-bit samples
// rounded as the result rows are (storeRow: nearest, halves up, NaN and
// negatives to 0, above 255 to 255).
struct FloatOut {
    using T = float;
    static void put4(float* d, __m128 v) { _mm_storeu_ps(d, v); }
    static void put1(float* d, float v) { *d = v; }
};

struct ByteOut {
    using T = std::uint8_t;
    static __m128i round4(__m128 v)
    {
        const __m128 a =
            _mm_add_ps(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
        const __m128i i = _mm_cvttps_epi32(a), w = _mm_packs_epi32(i, i);
        return _mm_packus_epi16(w, w);
    }
    static void put4(std::uint8_t* d, __m128 v)
    {
        const int b = _mm_cvtsi128_si32(round4(v));
        std::memcpy(d, &b, 4);
    }
    static void put1(std::uint8_t* d, float v) { *d = std::uint8_t(_mm_cvtsi128_si32(round4(_mm_set1_ps(v)))); }
};

// Stores a transposed 4 x 4 block: row k of the block goes to d + k * S,
// keeping only the first `keep` entries of each.
template <class Out>
inline void storeBlock4(typename Out::T* d, std::ptrdiff_t S, __m128 r0, __m128 r1, __m128 r2, __m128 r3, int keep)
{
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    if (keep >= 4) {
        Out::put4(d, r0);
        Out::put4(d + S, r1);
        Out::put4(d + 2 * S, r2);
        Out::put4(d + 3 * S, r3);
        return;
    }
    alignas(16) float tmp[4][4];
    _mm_store_ps(tmp[0], r0);
    _mm_store_ps(tmp[1], r1);
    _mm_store_ps(tmp[2], r2);
    _mm_store_ps(tmp[3], r3);
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < keep; ++j)
            Out::put1(d + k * S + j, tmp[k][j]);
}

void ringBoxPassSse(const RingRows& in, const RingRows& out, float* acc, const FastBlurAxis& axis, int i0, int i1,
                    int columns)
{
    const __m128 w0 = _mm_set1_ps(axis.w0), w1 = _mm_set1_ps(axis.w1);
    const int cols4 = (columns + 3) & ~3;
    TapWalk walk(in, i0, axis.radius);
    OutWalk o(out, i0);
    for (int i = i0; i < i1; ++i, walk.next(), o.next()) {
        const Taps t = walk.taps();
        for (int c = 0; c < cols4; c += 4) {
            const __m128 s = stepSse(t, c, _mm_loadu_ps(acc + c), w0, w1);
            _mm_storeu_ps(acc + c, s);
            _mm_storeu_ps(o.row() + c, s);
        }
    }
}

template <class Out>
void ringBoxPassTransposedSse(const RingRows& in, typename Out::T* dst, int dstStride, std::ptrdiff_t groupStride,
                              float* acc, const FastBlurAxis& axis, int i0, int i1, int columns)
{
    const __m128 w0 = _mm_set1_ps(axis.w0), w1 = _mm_set1_ps(axis.w1);
    const int cols4 = (columns + 3) & ~3;
    TapWalk walk(in, i0, axis.radius);
    for (int i = i0; i < i1; i += 4) {
        // Rows past i1 are computed as the whole-strip pass does (only at the
        // line end, where the sums are not used again) but never stored.
        Taps t[4];
        walk.take(t);
        for (int c = 0; c < cols4; c += 4) {
            const __m128 r0 = stepSse(t[0], c, _mm_loadu_ps(acc + c), w0, w1);
            const __m128 r1 = stepSse(t[1], c, r0, w0, w1);
            const __m128 r2 = stepSse(t[2], c, r1, w0, w1);
            const __m128 r3 = stepSse(t[3], c, r2, w0, w1);
            _mm_storeu_ps(acc + c, r3);
            storeBlock4<Out>(dst + blockOffset(i - i0, groupStride) + c * std::ptrdiff_t(dstStride), dstStride, r0,
                             r1, r2, r3, i1 - i);
        }
    }
}

// ---- eight columns at a time where the processor has AVX2 ----
// The lanes do the same operations in the same order (no fused multiply-add),
// so the results are identical. NV vectors of running sums stay in registers
// for the whole call.

__attribute__((target("avx2"))) inline __m256 stepAvx(const Taps& t, int c, __m256 acc, __m256 w0, __m256 w1)
{
    __m256 s =
        _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(t.xp + c), _mm256_loadu_ps(t.xm + c)), w1), acc);
    return _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(t.xp1 + c), _mm256_loadu_ps(t.xm0 + c)), w0), s);
}

template <int NV>
__attribute__((target("avx2"))) void ringBoxPassAvx(const RingRows& in, const RingRows& out, float* acc,
                                                    const FastBlurAxis& axis, int i0, int i1)
{
    const __m256 w0 = _mm256_set1_ps(axis.w0), w1 = _mm256_set1_ps(axis.w1);
    __m256 a[NV];
    for (int v = 0; v < NV; ++v)
        a[v] = _mm256_loadu_ps(acc + 8 * v);
    TapWalk walk(in, i0, axis.radius);
    OutWalk o(out, i0);
    for (int i = i0; i < i1; ++i, walk.next(), o.next()) {
        const Taps t = walk.taps();
        float* row = o.row();
        for (int v = 0; v < NV; ++v) {
            a[v] = stepAvx(t, 8 * v, a[v], w0, w1);
            _mm256_storeu_ps(row + 8 * v, a[v]);
        }
    }
    for (int v = 0; v < NV; ++v)
        _mm256_storeu_ps(acc + 8 * v, a[v]);
}

using Simd::transpose8;

// Eight rows of eight columns of the last pass, q[k] row k, stored
// transposed: column j to d + j * S, the first `keep` columns only.
__attribute__((target("avx2"))) inline void storeBlock8(float* d, std::ptrdiff_t S, __m256 q[8], int keep)
{
    transpose8(q);
    for (int k = 0; k < keep; ++k)
        _mm256_storeu_ps(d + k * S, q[k]);
}

// As 8-bit samples (see ByteOut): rounded first, then the bytes transposed,
// far fewer shuffles than transposing the floats.
__attribute__((target("avx2"))) inline void storeBlock8(std::uint8_t* d, std::ptrdiff_t S, __m256 q[8], int keep)
{
    const __m256 zero = _mm256_setzero_ps(), top = _mm256_set1_ps(255.0f), half = _mm256_set1_ps(0.5f);
    __m256i r[8];
    for (int k = 0; k < 8; ++k)
        r[k] = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_min_ps(_mm256_max_ps(q[k], zero), top), half));
    // Per 128-bit lane (columns 0-3, then 4-7): byte 4 * row + column, rows 0-3 and 4-7.
    const __m256i upper = _mm256_packus_epi16(_mm256_packs_epi32(r[0], r[1]), _mm256_packs_epi32(r[2], r[3]));
    const __m256i lower = _mm256_packus_epi16(_mm256_packs_epi32(r[4], r[5]), _mm256_packs_epi32(r[6], r[7]));
    // Each lane's 4 x 4 bytes transposed: byte 4 * column + row.
    const __m256i byColumn = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1, 5,
                                              9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    const __m256i a = _mm256_shuffle_epi8(upper, byColumn), b = _mm256_shuffle_epi8(lower, byColumn);
    // Eight rows of one column side by side: columns 0, 1, 4, 5, then 2, 3, 6, 7.
    alignas(32) std::uint8_t out[64];
    _mm256_store_si256(reinterpret_cast<__m256i*>(out), _mm256_unpacklo_epi32(a, b));
    _mm256_store_si256(reinterpret_cast<__m256i*>(out + 32), _mm256_unpackhi_epi32(a, b));
    static constexpr int kAt[8] = {0, 8, 32, 40, 16, 24, 48, 56};
    for (int k = 0; k < keep; ++k)
        std::memcpy(d + k * S, out + kAt[k], 8);
}

template <int NV, class Out>
__attribute__((target("avx2"))) void ringBoxPassTransposedAvx(const RingRows& in, typename Out::T* dst, int dstStride,
                                                              std::ptrdiff_t groupStride, float* acc,
                                                              const FastBlurAxis& axis, int i0, int i1, int columns)
{
    const __m256 w0 = _mm256_set1_ps(axis.w0), w1 = _mm256_set1_ps(axis.w1);
    const std::ptrdiff_t S = dstStride;
    const int cols4 = (columns + 3) & ~3;
    __m256 a[NV];
    for (int v = 0; v < NV; ++v)
        a[v] = _mm256_loadu_ps(acc + 8 * v);
    TapWalk walk(in, i0, axis.radius);
    int i = i0;
    // Eight rows at a time while they all lie before i1: each column then
    // gets one 32-byte store (eight rows never straddle a 16-row block).
    for (; i + 8 <= i1; i += 8) {
        Taps t[8];
        walk.take(t);
        typename Out::T* d0 = dst + blockOffset(i - i0, groupStride);
        for (int v = 0; v < NV; ++v) {
            __m256 q[8];
            q[0] = stepAvx(t[0], 8 * v, a[v], w0, w1);
            for (int k = 1; k < 8; ++k)
                q[k] = stepAvx(t[k], 8 * v, q[k - 1], w0, w1);
            a[v] = q[7];
            storeBlock8(d0 + 8 * v * S, S, q, std::min(8, cols4 - 8 * v));
        }
    }
    // The rest four rows at a time, as the four-column form steps.
    for (; i < i1; i += 4) {
        Taps t[4];
        walk.take(t);
        typename Out::T* d0 = dst + blockOffset(i - i0, groupStride);
        for (int v = 0; v < NV; ++v) {
            const __m256 q0 = stepAvx(t[0], 8 * v, a[v], w0, w1);
            const __m256 q1 = stepAvx(t[1], 8 * v, q0, w0, w1);
            const __m256 q2 = stepAvx(t[2], 8 * v, q1, w0, w1);
            const __m256 q3 = stepAvx(t[3], 8 * v, q2, w0, w1);
            a[v] = q3;
            storeBlock4<Out>(d0 + 8 * v * S, S, _mm256_castps256_ps128(q0), _mm256_castps256_ps128(q1),
                             _mm256_castps256_ps128(q2), _mm256_castps256_ps128(q3), i1 - i);
            // The upper four columns only where the four-column form would store them.
            if (8 * v + 4 < columns)
                storeBlock4<Out>(d0 + (8 * v + 4) * S, S, _mm256_extractf128_ps(q0, 1), _mm256_extractf128_ps(q1, 1),
                                 _mm256_extractf128_ps(q2, 1), _mm256_extractf128_ps(q3, 1), i1 - i);
        }
    }
    for (int v = 0; v < NV; ++v)
        _mm256_storeu_ps(acc + 8 * v, a[v]);
}

bool cpuHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

template <template <int> class F, class... Args>
void byVectors(int columns, Args&&... args)
{
    switch ((columns + 7) / 8) {
    case 1: F<1>::run(args...); break;
    case 2: F<2>::run(args...); break;
    case 3: F<3>::run(args...); break;
    case 4: F<4>::run(args...); break;
    case 5: F<5>::run(args...); break;
    case 6: F<6>::run(args...); break;
    case 7: F<7>::run(args...); break;
    default: F<8>::run(args...); break;
    }
}

template <int NV>
struct PassAvx {
    static void run(const RingRows& in, const RingRows& out, float* acc, const FastBlurAxis& axis, int i0, int i1)
    {
        ringBoxPassAvx<NV>(in, out, acc, axis, i0, i1);
    }
};

template <class Out>
struct TransposedTo {
    template <int NV>
    struct PassAvx {
        static void run(const RingRows& in, typename Out::T* dst, int dstStride, std::ptrdiff_t groupStride,
                        float* acc, const FastBlurAxis& axis, int i0, int i1, int columns)
        {
            ringBoxPassTransposedAvx<NV, Out>(in, dst, dstStride, groupStride, acc, axis, i0, i1, columns);
        }
    };

    static void run(const RingRows& in, typename Out::T* dst, int dstStride, std::ptrdiff_t groupStride, float* acc,
                    const FastBlurAxis& axis, int i0, int i1, int columns)
    {
        if (i0 >= i1 || columns <= 0)
            return;
        if (cpuHasAvx2())
            byVectors<PassAvx>(columns, in, dst, dstStride, groupStride, acc, axis, i0, i1, columns);
        else
            ringBoxPassTransposedSse<Out>(in, dst, dstStride, groupStride, acc, axis, i0, i1, columns);
    }
};

} // namespace

void ringBoxPass(const RingRows& in, const RingRows& out, float* acc, const FastBlurAxis& axis, int i0, int i1,
                 int columns)
{
    if (i0 >= i1 || columns <= 0)
        return;
    if (cpuHasAvx2())
        byVectors<PassAvx>(columns, in, out, acc, axis, i0, i1);
    else
        ringBoxPassSse(in, out, acc, axis, i0, i1, columns);
}

void ringBoxPassTransposed(const RingRows& in, float* dst, int dstStride, std::ptrdiff_t groupStride, float* acc,
                           const FastBlurAxis& axis, int i0, int i1, int columns)
{
    TransposedTo<FloatOut>::run(in, dst, dstStride, groupStride, acc, axis, i0, i1, columns);
}

void ringBoxPassTransposed(const RingRows& in, std::uint8_t* dst, int dstStride, std::ptrdiff_t groupStride,
                           float* acc, const FastBlurAxis& axis, int i0, int i1, int columns)
{
    TransposedTo<ByteOut>::run(in, dst, dstStride, groupStride, acc, axis, i0, i1, columns);
}

} // namespace Veltrin::Filters
