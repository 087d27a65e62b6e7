/*
 * Computes two-dimensional complex transforms of power-of-two size in place and manages the
 * aligned buffers they run on. fft2d builds the shared cos/sin table when the stored one is too
 * small, then transforms the rows and after them the columns. Both directions reorder by bit
 * reversal and then combine two stages at a time. Nothing is scaled, so a transform with one sign
 * followed by the other multiplies the data by the number of complex points. FftWorkspace holds
 * table, buffers and row pointers: allocate sizes them for the largest transform, and setSize lays
 * the rows out again for smaller ones.
 */
#include "document/filters/lens/FFT2D.h"

#include <emmintrin.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <cmath>
#include <utility>
#include <vector>

namespace Veltrin::Document::Filters {

namespace {

// Quarter-wave cos/sin table for nt complex points: w[2k] = cos(2 pi k / nt),
// w[2k + 1] = sin(2 pi k / nt), k < nt / 4.
void buildTable(int nt, double* w)
{
    const double delta = 2.0 * M_PI / double(nt);
    // For nt = 16 this stores 0, 22.5, 45 and 67.5 degrees in 8 doubles, the size fft2dTableSize
    // gives. Below nt = 4 it stores nothing.
    for (int k = 0; k < nt / 4; ++k) {
        w[2 * k] = std::cos(delta * k);
        w[2 * k + 1] = std::sin(delta * k);
    }
}

struct Table {
    const double* w;
    int nt;
    // cos and sin of 2 pi t / nt for t < nt / 2.
    inline void at(int t, double& c, double& s) const
    {
        // The second quarter comes from the first by cos(x + 90) = -sin x and sin(x + 90) = cos x.
        // With nt = 16 and t = 5, q is 4 and t becomes 1, so the result for 112.5 degrees is -sin
        // 22.5 and cos 22.5.
        const int q = nt >> 2;
        if (t < q) {
            c = w[2 * t];
            s = w[2 * t + 1];
        } else {
            t -= q;
            c = -w[2 * t + 1];
            s = w[2 * t];
        }
    }
};

// Two radix-2 stages at once (sub-length q to 4q): half the passes over the
// data of plain radix-2. After stage q -> 2q with twiddle w1 = w_2q^j and
// stage 2q -> 4q with w2 = w_4q^j (and w2 * (Sign i) for the odd half).
struct Twiddle2 {
    double w1r, w1i, w2r, w2i;
};

template <int Sign>
inline Twiddle2 twiddlesFor(const Table& tab, int j, int q)
{
    Twiddle2 t;
    double c, s;
    // The table may belong to a longer transform, so the index is stretched by nt / (2q). With nt
    // = 64, q = 4 and j = 1 the two lookups use t = 8 and t = 4, which are 45 and 22.5 degrees.
    // This needs 4q to divide nt.
    tab.at(j * (tab.nt / (2 * q)), c, s);
    t.w1r = c;
    t.w1i = Sign * s;
    tab.at(j * (tab.nt / (4 * q)), c, s);
    t.w2r = c;
    t.w2i = Sign * s;
    return t;
}

// One butterfly group on four complex values p0..p3 (re at [0], im at [1]).
template <int Sign>
inline void radix4(double* p0, double* p1, double* p2, double* p3, const Twiddle2& t)
{
    // stage 1
    const double t1r = p1[0] * t.w1r - p1[1] * t.w1i, t1i = p1[0] * t.w1i + p1[1] * t.w1r;
    const double t3r = p3[0] * t.w1r - p3[1] * t.w1i, t3i = p3[0] * t.w1i + p3[1] * t.w1r;
    const double b0r = p0[0] + t1r, b0i = p0[1] + t1i;
    const double b1r = p0[0] - t1r, b1i = p0[1] - t1i;
    const double b2r = p2[0] + t3r, b2i = p2[1] + t3i;
    const double b3r = p2[0] - t3r, b3i = p2[1] - t3i;
    // stage 2
    const double u2r = b2r * t.w2r - b2i * t.w2i, u2i = b2r * t.w2i + b2i * t.w2r;
    const double v3r = b3r * t.w2r - b3i * t.w2i, v3i = b3r * t.w2i + b3i * t.w2r;
    // times Sign i
    const double u3r = -Sign * v3i, u3i = Sign * v3r;
    p0[0] = b0r + u2r;
    p0[1] = b0i + u2i;
    p2[0] = b0r - u2r;
    p2[1] = b0i - u2i;
    p1[0] = b1r + u3r;
    p1[1] = b1i + u3i;
    p3[0] = b1r - u3r;
    p3[1] = b1i - u3i;
}

// Rows are transformed in split form (real and imaginary parts in separate
// arrays) so that the butterflies run over contiguous doubles and vectorise.
// The per-thread scratch grows once and is reused.
struct RowScratch {
    std::vector<double> re, im;
    std::vector<double> stage; // per stage q: w1r, w1i, w2r, w2i for j < q
    std::vector<int> reversed; // bit reversal of the row index
    int stageM = 0;
    int stageNt = 0;
};

// Returns this thread's scratch, prepared for rows of m points. The twiddles and the bit reversal
// are rebuilt only when m or the table length changes, so a run of equal rows pays for them once.
// The reference is shared by both directions and is overwritten by the next row on the same
// thread.
RowScratch& rowScratch(int m, const Table& tab)
{
    thread_local RowScratch s;
    if (int(s.re.size()) < m) {
        s.re.resize(m);
        s.im.resize(m);
    }
    if (s.stageM != m || s.stageNt != tab.nt) {
        s.stage.clear();
        // An odd power of two leaves one stage over, which fftRow does as plain radix-2. Its
        // radix-4 stages then start at q = 2, and the start chosen here has to match that.
        int q = (__builtin_ctz(unsigned(m)) & 1) ? 2 : 1;
        for (; 4 * q <= m; q *= 4) {
            const std::size_t base = s.stage.size();
            // Each stage appends four runs of q doubles. For m = 64 the stages q = 1, 4 and 16
            // take 4 + 16 + 64 = 84 doubles, and fftRow walks them in the same order.
            s.stage.resize(base + 4 * std::size_t(q));
            for (int j = 0; j < q; ++j) {
                double c, sn;
                tab.at(j * (tab.nt / (2 * q)), c, sn);
                s.stage[base + j] = c;
                // The sine is stored without the direction sign. fftRow multiplies by Sign, so one
                // table serves both directions.
                s.stage[base + q + j] = sn;
                tab.at(j * (tab.nt / (4 * q)), c, sn);
                s.stage[base + 2 * q + j] = c;
                s.stage[base + 3 * q + j] = sn;
            }
        }
        s.reversed.resize(m);
        // j counts upwards with its bits mirrored: the carry runs from the top bit down. For m = 8
        // the sequence is 0, 4, 2, 6, 1, 5, 3, 7. The test on bit ends the carry after the last
        // index, when all bits of j were set.
        for (int i = 0, j = 0; i < m; ++i) {
            s.reversed[i] = j;
            int bit = m >> 1;
            while (bit && (j & bit)) {
                j ^= bit;
                bit >>= 1;
            }
            j |= bit;
        }
        s.stageM = m;
        s.stageNt = tab.nt;
    }
    return s;
}

template <int Sign>
void fftRow(double* a, int m, const Table& tab)
{
    // Takes one row of m interleaved complex values apart into re and im in bit-reversed order,
    // runs the stages there and interleaves the result back into a. m must be a power of two.
    RowScratch& s = rowScratch(m, tab);
    double* __restrict re = s.re.data();
    double* __restrict im = s.im.data();
    const int* rev = s.reversed.data();
    for (int i = 0; i < m; ++i) {
        re[rev[i]] = a[2 * i];
        im[rev[i]] = a[2 * i + 1];
    }
    int q = 1;
    if (__builtin_ctz(unsigned(m)) & 1) {
        for (int i = 0; i < m; i += 2) {
            const double xr = re[i + 1], xi = im[i + 1];
            re[i + 1] = re[i] - xr;
            im[i + 1] = im[i] - xi;
            re[i] += xr;
            im[i] += xi;
        }
        q = 2;
    }
    const double* tw = s.stage.data();
    // q is the length of the sub-transforms already finished. tw has to advance by 4q with the old
    // q, so it comes before q *= 4 in the step.
    for (; 4 * q <= m; tw += 4 * q, q *= 4) {
        const double* w1r = tw;
        const double* w1s = tw + q;
        const double* w2r = tw + 2 * q;
        const double* w2s = tw + 3 * q;
        for (int b = 0; b < m; b += 4 * q) {
            double* __restrict r0 = re + b;
            double* __restrict i0 = im + b;
            // With q = 1 both twiddles are 1, so the multiplications drop out. The vector loop
            // below handles two values of j at once and needs an even q, which 2, 4 and their
            // multiples by 4 give.
            if (q == 1) {
                const double t1r = r0[1], t1i = i0[1], t3r = r0[3], t3i = i0[3];
                const double b0r = r0[0] + t1r, b0i = i0[0] + t1i, b1r = r0[0] - t1r, b1i = i0[0] - t1i;
                const double b2r = r0[2] + t3r, b2i = i0[2] + t3i, b3r = r0[2] - t3r, b3i = i0[2] - t3i;
                const double u3r = -Sign * b3i, u3i = Sign * b3r;
                r0[0] = b0r + b2r;
                i0[0] = b0i + b2i;
                r0[2] = b0r - b2r;
                i0[2] = b0i - b2i;
                r0[1] = b1r + u3r;
                i0[1] = b1i + u3i;
                r0[3] = b1r - u3r;
                i0[3] = b1i - u3i;
                continue;
            }
            const __m128d sign = _mm_set1_pd(double(Sign));
            for (int j = 0; j < q; j += 2) {
                const __m128d c1 = _mm_loadu_pd(w1r + j), s1 = _mm_mul_pd(sign, _mm_loadu_pd(w1s + j));
                const __m128d c2 = _mm_loadu_pd(w2r + j), s2 = _mm_mul_pd(sign, _mm_loadu_pd(w2s + j));
                const __m128d a0r = _mm_loadu_pd(r0 + j), a0i = _mm_loadu_pd(i0 + j);
                const __m128d a1r = _mm_loadu_pd(r0 + j + q), a1i = _mm_loadu_pd(i0 + j + q);
                const __m128d a2r = _mm_loadu_pd(r0 + j + 2 * q), a2i = _mm_loadu_pd(i0 + j + 2 * q);
                const __m128d a3r = _mm_loadu_pd(r0 + j + 3 * q), a3i = _mm_loadu_pd(i0 + j + 3 * q);
                const __m128d t1r = _mm_sub_pd(_mm_mul_pd(a1r, c1), _mm_mul_pd(a1i, s1));
                const __m128d t1i = _mm_add_pd(_mm_mul_pd(a1r, s1), _mm_mul_pd(a1i, c1));
                const __m128d t3r = _mm_sub_pd(_mm_mul_pd(a3r, c1), _mm_mul_pd(a3i, s1));
                const __m128d t3i = _mm_add_pd(_mm_mul_pd(a3r, s1), _mm_mul_pd(a3i, c1));
                const __m128d b0r = _mm_add_pd(a0r, t1r), b0i = _mm_add_pd(a0i, t1i);
                const __m128d b1r = _mm_sub_pd(a0r, t1r), b1i = _mm_sub_pd(a0i, t1i);
                const __m128d b2r = _mm_add_pd(a2r, t3r), b2i = _mm_add_pd(a2i, t3i);
                const __m128d b3r = _mm_sub_pd(a2r, t3r), b3i = _mm_sub_pd(a2i, t3i);
                const __m128d u2r = _mm_sub_pd(_mm_mul_pd(b2r, c2), _mm_mul_pd(b2i, s2));
                const __m128d u2i = _mm_add_pd(_mm_mul_pd(b2r, s2), _mm_mul_pd(b2i, c2));
                const __m128d v3r = _mm_sub_pd(_mm_mul_pd(b3r, c2), _mm_mul_pd(b3i, s2));
                const __m128d v3i = _mm_add_pd(_mm_mul_pd(b3r, s2), _mm_mul_pd(b3i, c2));
                // times Sign i
                const __m128d u3r = _mm_sub_pd(_mm_setzero_pd(), _mm_mul_pd(sign, v3i));
                const __m128d u3i = _mm_mul_pd(sign, v3r);
                _mm_storeu_pd(r0 + j, _mm_add_pd(b0r, u2r));
                _mm_storeu_pd(i0 + j, _mm_add_pd(b0i, u2i));
                _mm_storeu_pd(r0 + j + 2 * q, _mm_sub_pd(b0r, u2r));
                _mm_storeu_pd(i0 + j + 2 * q, _mm_sub_pd(b0i, u2i));
                // The second quarter takes b1 + u3 and the third b0 - u2: stage two pairs
                // positions that lie 2q apart, not neighbouring quarters.
                _mm_storeu_pd(r0 + j + q, _mm_add_pd(b1r, u3r));
                _mm_storeu_pd(i0 + j + q, _mm_add_pd(b1i, u3i));
                _mm_storeu_pd(r0 + j + 3 * q, _mm_sub_pd(b1r, u3r));
                _mm_storeu_pd(i0 + j + 3 * q, _mm_sub_pd(b1i, u3i));
            }
        }
    }
    for (int i = 0; i < m; ++i) {
        a[2 * i] = re[i];
        a[2 * i + 1] = im[i];
    }
}

// Butterflies along the columns, over blocks of columns so that a block of
// all rows stays in cache; the inner loop runs along a row and vectorises.
// (re, im) x (c, s) in one register: re * [c, s] + im * [-s, c].
inline __m128d cmul(__m128d v, __m128d cs, __m128d ncs)
{
    return _mm_add_pd(_mm_mul_pd(_mm_unpacklo_pd(v, v), cs), _mm_mul_pd(_mm_unpackhi_pd(v, v), ncs));
}

template <int Sign>
void columnStage4(double** rows, int n1, int q, int c0, int cw, const Table& tab)
{
    const int len = 4 * q;
    // The twiddles depend on j alone, so they are computed once and used for all groups and
    // columns of the block. cw counts doubles, two per complex column, so x += 2 moves one column
    // on.
    for (int j = 0; j < q; ++j) {
        const Twiddle2 t = twiddlesFor<Sign>(tab, j, q);
        // _mm_set_pd takes the high lane first. In memory order w1 is therefore (re, im) and nw1
        // is (-im, re), the pair cmul expects.
        const __m128d w1 = _mm_set_pd(t.w1i, t.w1r), nw1 = _mm_set_pd(t.w1r, -t.w1i);
        const __m128d w2 = _mm_set_pd(t.w2i, t.w2r), nw2 = _mm_set_pd(t.w2r, -t.w2i);
        // times Sign i: (re, im) -> (-Sign im, Sign re)
        const __m128d rot = _mm_set_pd(double(Sign), double(-Sign));
        for (int b = j; b < n1; b += len) {
            double* __restrict p0 = rows[b] + 2 * c0;
            double* __restrict p1 = rows[b + q] + 2 * c0;
            double* __restrict p2 = rows[b + 2 * q] + 2 * c0;
            double* __restrict p3 = rows[b + 3 * q] + 2 * c0;
            for (int x = 0; x < cw; x += 2) {
                const __m128d a0 = _mm_loadu_pd(p0 + x), a1 = _mm_loadu_pd(p1 + x);
                const __m128d a2 = _mm_loadu_pd(p2 + x), a3 = _mm_loadu_pd(p3 + x);
                const __m128d t1 = cmul(a1, w1, nw1), t3 = cmul(a3, w1, nw1);
                const __m128d b0 = _mm_add_pd(a0, t1), b1 = _mm_sub_pd(a0, t1);
                const __m128d b2 = _mm_add_pd(a2, t3), b3 = _mm_sub_pd(a2, t3);
                const __m128d u2 = cmul(b2, w2, nw2);
                const __m128d v3 = cmul(b3, w2, nw2);
                const __m128d u3 = _mm_mul_pd(_mm_shuffle_pd(v3, v3, 1), rot);
                _mm_storeu_pd(p0 + x, _mm_add_pd(b0, u2));
                _mm_storeu_pd(p2 + x, _mm_sub_pd(b0, u2));
                _mm_storeu_pd(p1 + x, _mm_add_pd(b1, u3));
                _mm_storeu_pd(p3 + x, _mm_sub_pd(b1, u3));
            }
        }
    }
}

// The columns of a block are copied into a contiguous scratch in
// bit-reversed row order, transformed there and copied back: the rows of the
// image lie a power of two apart and would otherwise fall into the same
// cache sets.
template <int Sign>
void fftColumns(double** rows, int n1, int m, const Table& tab)
{
    if (n1 < 2)
        return;
    constexpr int kBlock = 32; // complex columns per block
    thread_local std::vector<double> scratch;
    thread_local std::vector<double*> scratchRows;
    thread_local std::vector<int> reversed;
    if (scratch.size() < std::size_t(n1) * 2 * kBlock)
        scratch.resize(std::size_t(n1) * 2 * kBlock);
    // The bit reversal depends on the exact row count, unlike scratch, which may stay larger than
    // needed.
    if (int(reversed.size()) != n1) {
        reversed.resize(n1);
        for (int i = 0, j = 0; i < n1; ++i) {
            reversed[i] = j;
            int bit = n1 >> 1;
            while (bit && (j & bit)) {
                j ^= bit;
                bit >>= 1;
            }
            j |= bit;
        }
    }
    scratchRows.resize(n1);
    // The pointers are set again on each call, because a resize of scratch may have moved its
    // storage.
    for (int r = 0; r < n1; ++r)
        scratchRows[r] = scratch.data() + std::size_t(r) * 2 * kBlock;
    const bool odd = __builtin_ctz(unsigned(n1)) & 1;
    for (int c0 = 0; c0 < m; c0 += kBlock) {
        // The last block may be narrower. With m = 48 the blocks hold 32 and 16 columns, so cw is
        // 64 and then 32 doubles.
        const int cw = 2 * std::min(kBlock, m - c0);
        // Reordering happens during the copy in, so the copy back below uses plain row order.
        for (int r = 0; r < n1; ++r)
            std::copy(rows[r] + 2 * c0, rows[r] + 2 * c0 + cw, scratchRows[reversed[r]]);
        int q = 1;
        if (odd) {
            for (int b = 0; b < n1; b += 2) {
                double* __restrict p = scratchRows[b];
                double* __restrict r = scratchRows[b + 1];
                for (int x = 0; x < cw; ++x) {
                    const double t = r[x];
                    r[x] = p[x] - t;
                    p[x] += t;
                }
            }
            q = 2;
        }
        // c0 is passed as 0 because the scratch rows already begin at the block's first column.
        for (; 4 * q <= n1; q *= 4)
            columnStage4<Sign>(scratchRows.data(), n1, q, 0, cw, tab);
        for (int r = 0; r < n1; ++r)
            std::copy(scratchRows[r], scratchRows[r] + cw, rows[r] + 2 * c0);
    }
}

template <int Sign>
void transform(int n1, int m, double** rows, const Table& tab)
{
    // A row of one point is its own transform.
    if (m > 1)
        for (int r = 0; r < n1; ++r)
            fftRow<Sign>(rows[r], m, tab);
    fftColumns<Sign>(rows, n1, m, tab);
}

} // namespace

int nextPowerOfTwo(int v)
{
    // 5 gives 8, 8 stays 8, and zero or a negative value gives 1.
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

std::size_t fft2dIpSize(int n1, int n2)
{
    // The + 2 keeps room for ip[0] and ip[1], which fft2d writes, however small the transform.
    return std::size_t(std::sqrt(float(std::max(n1, n2 / 2)))) + 2;
}

std::size_t fft2dTableSize(int n1, int n2)
{
    // n2 counts doubles. For n1 = 256 and n2 = 1024 the longer side has 512 points, and its
    // quarter wave of 128 cos/sin pairs fills 256 doubles.
    return std::size_t(std::max(std::max(n1, n2 / 2) / 2, 1));
}

void fft2d(int n1, int n2, int sign, double** rows, int* ip, double* w)
{
    // n2 is the row length in doubles, so a row has n2 / 2 complex points; that number and n1 must
    // be powers of two. ip[0] must be 0 before the first use of a table. A call that builds the
    // table writes ip and w, so no other call may use them meanwhile.
    const int m = n2 / 2;
    const int n = std::max(n1, m);
    // ip[0] holds half the point count of the table now stored.
    if (n > 2 * ip[0]) {
        buildTable(n, w);
        ip[0] = n / 2;
        ip[1] = 1;
    }
    // A table left by a larger transform is kept and read with a wider step.
    const Table tab{w, std::max(2 * ip[0], 1)};
    if (sign < 0)
        transform<-1>(n1, m, rows, tab);
    else
        transform<1>(n1, m, rows, tab);
}

FftBuffer& FftBuffer::operator=(FftBuffer&& o) noexcept
{
    if (this != &o) {
        release();
        m_data = o.m_data;
        m_size = o.m_size;
        o.m_data = nullptr;
        o.m_size = 0;
    }
    return *this;
}

void FftBuffer::reset(std::size_t count)
{
    // The old block goes first, so contents are not preserved, and a failed allocation leaves the
    // buffer empty. The new memory is not initialised.
    release();
    if (count == 0)
        return;
    constexpr std::size_t kHuge = std::size_t(2) << 20;
    std::size_t bytes = count * sizeof(double);
    const bool huge = bytes >= kHuge;
    const std::size_t align = huge ? kHuge : 64;
    // aligned_alloc wants a size that is a multiple of the alignment: 100 doubles are 800 bytes
    // and become 832. From 2 MiB on, whole huge pages are requested.
    bytes = (bytes + align - 1) / align * align;
    void* p = std::aligned_alloc(align, bytes);
    if (!p)
        throw std::bad_alloc();
    // Only a hint; the buffer works the same if the kernel declines it.
    if (huge)
        ::madvise(p, bytes, MADV_HUGEPAGE);
    m_data = static_cast<double*>(p);
    m_size = count;
}

void FftBuffer::release()
{
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
}

double* FftWorkspace::kernelBuffer()
{
    // Allocated on first demand. kernelRows are not updated here, so after the first call they
    // stay null until setSize runs again.
    if (kernel.size() < capacity)
        kernel.reset(capacity);
    return kernel.data();
}

void FftWorkspace::allocate(int maxN1, int maxN2, int kw, int kh)
{
    kernelW = kw;
    kernelH = kh;
    // maxN2 counts complex points, while the size functions take doubles, hence the factor 2.
    // Zeroing ip along with w makes the next fft2d build the table anew.
    ip.assign(fft2dIpSize(maxN1, 2 * maxN2), 0);
    ip[0] = 0;
    w.assign(fft2dTableSize(maxN1, 2 * maxN2), 0.0);
    capacity = std::size_t(maxN1) * 2 * std::size_t(maxN2);
    image.reset(capacity);
    kernel.release();
    product.reset(capacity);
    imageRows.assign(maxN1, nullptr);
    kernelRows.assign(maxN1, nullptr);
    productRows.assign(maxN1, nullptr);
    setSize(maxN1, maxN2);
}

void FftWorkspace::setSize(int n1Now, int n2Now)
{
    n1 = n1Now;
    n2 = n2Now;
    // Rows are packed for the current size, not the allocated one, so changing the size moves them
    // and old contents lose their meaning. n1 * 2 * n2 must not exceed capacity.
    const std::size_t stride = 2 * std::size_t(n2);
    imageRows.resize(n1);
    kernelRows.resize(n1);
    productRows.resize(n1);
    for (int i = 0; i < n1; ++i) {
        imageRows[i] = image.data() + i * stride;
        kernelRows[i] = kernel.empty() ? nullptr : kernel.data() + i * stride;
        productRows[i] = product.data() + i * stride;
    }
}

void FftWorkspace::release()
{
    ip = {};
    w = {};
    image.release();
    kernel.release();
    product.release();
    // With capacity 0 a later kernelBuffer call allocates nothing.
    capacity = 0;
    imageRows = {};
    kernelRows = {};
    productRows = {};
    n1 = n2 = 0;
}

} // namespace Veltrin::Document::Filters
