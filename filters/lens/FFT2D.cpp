#include "filters/lens/FFT2D.h"

#include "datastorage/simd/SimdLevel.h"
#include "filters/lens/FFT2DPasses.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <cmath>
#include <utility>
#include <vector>

#include "filters/lens/FFT2DStages.h"

namespace Veltrin::Filters {

namespace {

// Quarter-wave cos/sin table for nt complex points: w[2k] = cos(2 pi k / nt),
// w[2k + 1] = sin(2 pi k / nt), k < nt / 4.
void buildTable(int nt, double* w)
{
    const double delta = 2.0 * M_PI / double(nt);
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

struct Sse2Lanes {
    using T = __m128d;
    static constexpr int N = 2;
    static constexpr int Blocks = 1;
    static T load(const double* p) { return _mm_loadu_pd(p); }
    static T twiddle(const double* p) { return _mm_loadu_pd(p); }
    static void store(double* p, T v) { _mm_storeu_pd(p, v); }
    static T set1(double v) { return _mm_set1_pd(v); }
    static T pairs(double lo, double hi) { return _mm_set_pd(hi, lo); }
    static T add(T a, T b) { return _mm_add_pd(a, b); }
    static T sub(T a, T b) { return _mm_sub_pd(a, b); }
    static T mul(T a, T b) { return _mm_mul_pd(a, b); }
    static T swap(T v) { return _mm_shuffle_pd(v, v, 1); }
};

const FftPasses kSse2{Sse2Lanes::N,
                      {splitStage4<Sse2Lanes, -1>, splitStage4<Sse2Lanes, 1>},
                      {nullptr, nullptr},
                      {columnStage4<Sse2Lanes, -1>, columnStage4<Sse2Lanes, 1>}};

const FftPasses& widestPasses() { return Simd::level() >= 2 ? fftPassesAvx2() : kSse2; }

// Twiddles of every radix-4 stage of one transform length (see
// FFT2DStages.h) and its bit reversal, built once per thread and reused
// while the length and the cos/sin table stay the same.
struct StageTable {
    std::vector<double> stage;
    std::vector<int> reversed;
    int length = 0;
    int nt = 0;

    void prepare(int m, const Table& tab)
    {
        if (length == m && nt == tab.nt)
            return;
        stage.clear();
        int q = (__builtin_ctz(unsigned(m)) & 1) ? 2 : 1;
        for (; 4 * q <= m; q *= 4) {
            const std::size_t base = stage.size();
            stage.resize(base + 4 * std::size_t(q));
            for (int j = 0; j < q; ++j) {
                double c, sn;
                tab.at(j * (tab.nt / (2 * q)), c, sn);
                stage[base + j] = c;
                stage[base + q + j] = sn;
                tab.at(j * (tab.nt / (4 * q)), c, sn);
                stage[base + 2 * q + j] = c;
                stage[base + 3 * q + j] = sn;
            }
        }
        reversed.resize(m);
        for (int i = 0, j = 0; i < m; ++i) {
            reversed[i] = j;
            int bit = m >> 1;
            while (bit && (j & bit)) {
                j ^= bit;
                bit >>= 1;
            }
            j |= bit;
        }
        length = m;
        nt = tab.nt;
    }
};

// A scratch buffer of at least count doubles, kept when it is large enough.
// Its 64-byte alignment keeps the passes' vector loads and stores within
// cache lines, which a plain vector's 16-byte alignment does not.
void reserveScratch(FftBuffer& buffer, std::size_t count)
{
    if (buffer.size() < count)
        buffer = FftBuffer(count, DataStorage::LargePageMemory::Contents::Unset);
}

// Rows are transformed in split form (real and imaginary parts in separate
// arrays) so that the butterflies run over contiguous doubles and vectorise.
// The per-thread scratch grows once and is reused.
struct RowScratch {
    FftBuffer re, im;
    StageTable table;

    void reserve(int m)
    {
        reserveScratch(re, std::size_t(m));
        reserveScratch(im, std::size_t(m));
    }
};

// Complex values [from, to) of row r as the first pass reads them: the row
// itself, or the product the source describes, one (re, im) vector each.
// put(i, value) takes each. The product's operations are those of
// (ar br - ai bi, ar bi + ai br) element for element, so it does not depend
// on which pass forms it.
template <class Put>
inline void readRow(const FftProductSource* source, double* const* rows, int r, int m, int from, int to, Put put)
{
    if (!source) {
        const double* a = rows[r];
        for (int i = from; i < to; ++i)
            put(i, _mm_loadu_pd(a + 2 * i));
        return;
    }
    const std::size_t offset = std::size_t(r) * 2 * std::size_t(m);
    const double* __restrict im = source->image[r];
    const double* __restrict ke = source->spectrum + offset;
    const double* __restrict kb = source->spectrumB ? source->spectrumB + offset : nullptr;
    const auto load = [](const double* p) { return _mm_loadu_pd(p); };
    const __m128d conj = _mm_set_pd(-1.0, 1.0); // negates the imaginary part exactly
    const auto product = [&](int i, __m128d b) {
        const __m128d a = _mm_loadu_pd(im + 2 * i);
        const __m128d t = _mm_mul_pd(_mm_unpacklo_pd(a, a), b);                       // ar br, ar bi
        const __m128d u = _mm_mul_pd(_mm_unpackhi_pd(a, a), _mm_shuffle_pd(b, b, 1)); // ai bi, ai br
        return _mm_add_pd(t, _mm_mul_pd(u, _mm_set_pd(1.0, -1.0)));
    };
    if (kb) {
        // conj(A) + i conj(B) = (a_re + b_im, b_re - a_im)
        for (int i = from; i < to; ++i) {
            const __m128d b = load(kb + 2 * i);
            put(i, product(i, _mm_add_pd(_mm_mul_pd(load(ke + 2 * i), conj), _mm_shuffle_pd(b, b, 1))));
        }
        return;
    }
    for (int i = from; i < to; ++i)
        put(i, product(i, _mm_mul_pd(load(ke + 2 * i), conj)));
}

// The butterflies of one row of m values, loaded into the scratch in
// bit-reversed order.
template <int Sign>
void fftSplit(int m, RowScratch& s, const FftPasses& passes, bool firstDone = false)
{
    double* __restrict re = s.re.data();
    double* __restrict im = s.im.data();
    const double* tw = s.table.stage.data();
    int q = 1;
    if (firstDone) {
        // The load made the radix-2 stage, or the first radix-4 one.
        q = (__builtin_ctz(unsigned(m)) & 1) ? 2 : 4;
        if (q == 4)
            tw += 4;
    } else if (__builtin_ctz(unsigned(m)) & 1) {
        for (int i = 0; i < m; i += 2) {
            const double xr = re[i + 1], xi = im[i + 1];
            re[i + 1] = re[i] - xr;
            im[i + 1] = im[i] - xi;
            re[i] += xr;
            im[i] += xi;
        }
        q = 2;
    }
    if (q == 1 && m >= 4) {
        for (int b = 0; b < m; b += 4) {
            double* __restrict r0 = re + b;
            double* __restrict i0 = im + b;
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
        }
        tw += 4;
        q = 4;
    }
    for (; 4 * q <= m; tw += 4 * q, q *= 4) {
        if (q == 2 && m >= 16 && passes.splitPairs[Sign > 0]) {
            passes.splitPairs[Sign > 0](re, im, m, q, tw);
            continue;
        }
        const FftPasses& p = q % passes.lanes == 0 ? passes : kSse2;
        p.split[Sign > 0](re, im, m, q, tw);
    }
}

// Row r transformed, read through readRow; complex values [keep0, keep1)
// of the result are written to rows[r].
template <int Sign>
void fftRow(const FftProductSource* source, double* const* rows, int r, int m, int keep0, int keep1, RowScratch& s,
            const FftPasses& passes)
{
    double* __restrict re = s.re.data();
    double* __restrict im = s.im.data();
    const int* rev = s.table.reversed.data();
    const bool odd = __builtin_ctz(unsigned(m)) & 1;
    // Values j and j + 1, each (re, im), into the split scratch.
    const auto putPair = [&](int j, __m128d v, __m128d u) {
        _mm_storeu_pd(re + j, _mm_unpacklo_pd(v, u));
        _mm_storeu_pd(im + j, _mm_unpackhi_pd(v, u));
    };
    // Values i and i + m/2 (and i + m/4, i + 3m/4) land side by side in
    // bit-reversed order: the first butterflies are made on the way in,
    // saving a pass, with the operations of the stages they stand for.
    if (!source && odd && m >= 2) {
        const double* a = rows[r];
        const int h = m / 2;
        for (int i = 0; i < h; ++i) {
            const __m128d x = _mm_loadu_pd(a + 2 * i), t = _mm_loadu_pd(a + 2 * (i + h));
            putPair(rev[i], _mm_add_pd(x, t), _mm_sub_pd(x, t));
        }
        fftSplit<Sign>(m, s, passes, true);
    } else if (!source && !odd && m >= 4) {
        const double* a = rows[r];
        const int k = m / 4;
        const __m128d rot = _mm_set_pd(double(Sign), double(-Sign)); // times Sign i
        for (int i = 0; i < k; ++i) {
            const __m128d x0 = _mm_loadu_pd(a + 2 * i), x1 = _mm_loadu_pd(a + 2 * (i + 2 * k));
            const __m128d x2 = _mm_loadu_pd(a + 2 * (i + k)), x3 = _mm_loadu_pd(a + 2 * (i + 3 * k));
            const __m128d b0 = _mm_add_pd(x0, x1), b1 = _mm_sub_pd(x0, x1);
            const __m128d b2 = _mm_add_pd(x2, x3), b3 = _mm_sub_pd(x2, x3);
            const __m128d u3 = _mm_mul_pd(_mm_shuffle_pd(b3, b3, 1), rot);
            const int j = rev[i];
            putPair(j, _mm_add_pd(b0, b2), _mm_add_pd(b1, u3));
            putPair(j + 2, _mm_sub_pd(b0, b2), _mm_sub_pd(b1, u3));
        }
        fftSplit<Sign>(m, s, passes, true);
    } else {
        readRow(source, rows, r, m, 0, m, [&](int i, __m128d v) {
            _mm_store_sd(re + rev[i], v);
            _mm_storeh_pd(im + rev[i], v);
        });
        fftSplit<Sign>(m, s, passes);
    }
    double* a = rows[r];
    int i = keep0;
    for (; i + 2 <= keep1; i += 2) {
        const __m128d vr = _mm_loadu_pd(re + i), vi = _mm_loadu_pd(im + i);
        _mm_storeu_pd(a + 2 * i, _mm_unpacklo_pd(vr, vi));
        _mm_storeu_pd(a + 2 * i + 2, _mm_unpackhi_pd(vr, vi));
    }
    for (; i < keep1; ++i) {
        a[2 * i] = re[i];
        a[2 * i + 1] = im[i];
    }
}

constexpr int kColumnBlock = 32; // complex columns per block of the column pass

// Rows lie far apart, out of the hardware prefetcher's reach: the block's
// part of the rows kAhead steps on is fetched while these are loaded.
constexpr int kAhead = 4;

// Always inlined: GCC drops calls to a function that only prefetches.
[[gnu::always_inline]] inline void prefetchSpan(const double* p, int count)
{
    for (int x = 0; x < count; x += 8)
        _mm_prefetch(reinterpret_cast<const char*>(p + x), _MM_HINT_T0);
}

// The block's part of row r as the column pass reads it: the row, or the
// image and spectrum rows the product is formed from.
inline void prefetchBlock(const FftProductSource* source, double* const* rows, int m, int r, int c0, int cw)
{
    if (!source) {
        prefetchSpan(rows[r] + 2 * c0, cw);
        return;
    }
    const std::size_t at = std::size_t(r) * 2 * std::size_t(m) + 2 * std::size_t(c0);
    prefetchSpan(source->image[r] + 2 * c0, cw);
    prefetchSpan(source->spectrum + at, cw);
    if (source->spectrumB)
        prefetchSpan(source->spectrumB + at, cw);
}

// Two rows of real values (the real slots of rows r and r + 1) as the real
// and the imaginary part of one transform, whose halves are then told
// apart by symmetry: X[k] = (Z[k] + conj Z[-k]) / 2 for row r and
// Y[k] = (Z[k] - conj Z[-k]) / 2i for row r + 1. Without a second row, it
// is taken as zero unread: whatever it held would reach X's rounding.
template <int Sign>
void fftRealRowPair(double* const* rows, int r, bool second, int m, RowScratch& s, const FftPasses& passes)
{
    double* __restrict re = s.re.data();
    double* __restrict im = s.im.data();
    const int* rev = s.table.reversed.data();
    const double* x = rows[r];
    const double* y = rows[r + 1];
    for (int i = 0; i < m; ++i) {
        re[rev[i]] = x[2 * i];
        im[rev[i]] = second ? y[2 * i] : 0.0;
    }
    fftSplit<Sign>(m, s, passes);
    double* __restrict a = rows[r];
    double* __restrict b = rows[r + 1];
    for (int k = 0; k < m; ++k) {
        const int j = (m - k) & (m - 1);
        a[2 * k] = (re[k] + re[j]) * 0.5;
        a[2 * k + 1] = (im[k] - im[j]) * 0.5;
        b[2 * k] = (im[k] + im[j]) * 0.5;
        b[2 * k + 1] = (re[j] - re[k]) * 0.5;
    }
}

// Butterflies along the columns, over blocks of columns so that a block of
// all rows stays in cache; the inner loop runs along a row and vectorises.
// The columns of a block are copied into a contiguous scratch in
// bit-reversed row order, transformed there and copied back: the rows of the
// image lie a power of two apart and would otherwise fall into the same
// cache sets.
// With a source, the columns are read through readRow. Rows [used, n1)
// are taken as zero without being read. Only rows [keep0, keep1) of the
// result are written back.
template <int Sign>
void fftColumns(const FftProductSource* source, double** rows, int n1, int m, const Table& tab,
                const FftPasses& passes, int first, int end, int used, int keep0, int keep1)
{
    if (n1 < 2)
        return;
    constexpr int kBlock = kColumnBlock;
    thread_local FftBuffer scratch;
    thread_local std::vector<double*> scratchRows;
    thread_local std::vector<double*> outRows;
    thread_local StageTable table;
    table.prepare(n1, tab);
    reserveScratch(scratch, std::size_t(n1) * 2 * kBlock);
    scratchRows.resize(n1);
    outRows.resize(n1);
    for (int r = 0; r < n1; ++r)
        scratchRows[r] = scratch.data() + std::size_t(r) * 2 * kBlock;
    const int* reversed = table.reversed.data();
    const bool odd = __builtin_ctz(unsigned(n1)) & 1;
    // Blocks are independent: a subset gives the same values as the whole.
    for (int c0 = first / kBlock * kBlock; c0 < end; c0 += kBlock) {
        const int cw = 2 * std::min(kBlock, m - c0);
        const FftPasses& p = cw % passes.lanes == 0 ? passes : kSse2;
        int q = 1;
        if (odd && !source) {
            // Rows r and r + n1/2 land side by side in bit-reversed order:
            // their butterflies are made on the way in, saving a pass.
            const int h = n1 / 2;
            const __m128d zero = _mm_setzero_pd();
            for (int r = 0; r < h; ++r) {
                double* __restrict d0 = scratchRows[reversed[r]];
                double* __restrict d1 = d0 + 2 * kBlock;
                const double* a = r < used ? rows[r] + 2 * c0 : nullptr;
                const double* t = r + h < used ? rows[r + h] + 2 * c0 : nullptr;
                if (r + kAhead + h < used) {
                    prefetchSpan(rows[r + kAhead] + 2 * c0, cw);
                    prefetchSpan(rows[r + kAhead + h] + 2 * c0, cw);
                }
                const auto butterflies = [&](auto loadA, auto loadT) {
                    for (int x = 0; x < cw; x += 2) {
                        const __m128d va = loadA(x), vt = loadT(x);
                        _mm_storeu_pd(d0 + x, _mm_add_pd(va, vt));
                        _mm_storeu_pd(d1 + x, _mm_sub_pd(va, vt));
                    }
                };
                const auto fromA = [&](int x) { return _mm_loadu_pd(a + x); };
                const auto fromT = [&](int x) { return _mm_loadu_pd(t + x); };
                const auto none = [&](int) { return zero; };
                // Padding rows (zero) only below used: the loop is chosen
                // per row, not per value.
                if (t)
                    butterflies(fromA, fromT);
                else if (a)
                    butterflies(fromA, none);
                else
                    butterflies(none, none);
            }
            q = 2;
        } else {
            for (int r = 0; r < n1; ++r) {
                double* __restrict d = scratchRows[reversed[r]] - 2 * c0;
                if (r + kAhead < used)
                    prefetchBlock(source, rows, m, r + kAhead, c0, cw);
                if (r >= used)
                    std::fill(d + 2 * c0, d + 2 * c0 + cw, 0.0);
                else if (!source)
                    std::copy(rows[r] + 2 * c0, rows[r] + 2 * c0 + cw, d + 2 * c0);
                else
                    readRow(source, rows, r, m, c0, c0 + cw / 2,
                            [&](int i, __m128d v) { _mm_storeu_pd(d + 2 * i, v); });
            }
        }
        if (odd && q == 1) {
            for (int b = 0; b < n1; b += 2) {
                double* __restrict a = scratchRows[b];
                double* __restrict r = scratchRows[b + 1];
                for (int x = 0; x < cw; ++x) {
                    const double t = r[x];
                    r[x] = a[x] - t;
                    a[x] += t;
                }
            }
            q = 2;
        }
        const double* tw = table.stage.data();
        // When every row is kept, the last pass writes straight to them.
        const bool direct = keep0 == 0 && keep1 == n1 && 4 * q <= n1;
        if (direct)
            for (int r = 0; r < n1; ++r)
                outRows[r] = rows[r] + 2 * c0;
        for (; 4 * q <= n1; tw += 4 * q, q *= 4) {
            const bool last = direct && 16 * q > n1;
            p.column[Sign > 0](scratchRows.data(), last ? outRows.data() : scratchRows.data(), n1, q, cw, tw);
        }
        if (!direct)
            for (int r = keep0; r < keep1; ++r)
                std::copy(scratchRows[r], scratchRows[r] + cw, rows[r] + 2 * c0);
    }
}

// Rows [r0, r1) and columns [c0, c1) are needed. Rows first, then only the
// needed columns; or, when fewer rows than columns are needed, the columns
// first and then only the needed rows.
// The first pass reads through source when there is one.
template <int Sign>
void transform(const FftProductSource* source, int n1, int m, double** rows, const Table& tab, int r0, int r1, int c0,
               int c1)
{
    if (source && (m <= 1 || n1 < 2)) {
        // A pass of length 1 does nothing, so it cannot carry the product.
        for (int r = 0; r < n1; ++r)
            readRow(source, rows, r, m, 0, m, [&](int i, __m128d v) { _mm_storeu_pd(rows[r] + 2 * i, v); });
        source = nullptr;
    }
    const FftPasses& passes = widestPasses();
    const auto rowPass = [&](const FftProductSource* first, int from, int to, int keep0, int keep1) {
        if (m <= 1)
            return;
        thread_local RowScratch s;
        s.reserve(m);
        s.table.prepare(m, tab);
        for (int r = from; r < to; ++r)
            fftRow<Sign>(first, rows, r, m, keep0, keep1, s, passes);
    };
    // The first pass writes back only what the second one reads: the
    // needed rows, or the column blocks holding the needed columns.
    if (double(r1 - r0) * m < double(c1 - c0) * n1) {
        fftColumns<Sign>(source, rows, n1, m, tab, passes, 0, m, n1, r0, r1);
        rowPass(nullptr, r0, r1, 0, m);
    } else {
        const int b0 = c0 / kColumnBlock * kColumnBlock;
        const int b1 = c1 > c0 ? std::min(m, (c1 + kColumnBlock - 1) / kColumnBlock * kColumnBlock) : b0;
        rowPass(source, 0, n1, n1 < 2 ? c0 : b0, n1 < 2 ? c1 : b1);
        fftColumns<Sign>(nullptr, rows, n1, m, tab, passes, c0, c1, n1, 0, n1);
    }
}

// All of the result, rows first; rows [used, n1) are taken as zero.
template <int Sign>
void transformPadded(int n1, int m, double** rows, const Table& tab, int used, bool real)
{
    const FftPasses& passes = widestPasses();
    if (m > 1) {
        thread_local RowScratch s;
        s.reserve(m);
        s.table.prepare(m, tab);
        int r = 0;
        if (real)
            for (; r + 1 < n1 && r < used; r += 2)
                fftRealRowPair<Sign>(rows, r, r + 1 < used, m, s, passes);
        for (; r < used; ++r) {
            if (real)
                for (int i = 0; i < m; ++i)
                    rows[r][2 * i + 1] = 0.0;
            fftRow<Sign>(nullptr, rows, r, m, 0, m, s, passes);
        }
    } else if (real)
        for (int r = 0; r < used; ++r)
            rows[r][1] = 0.0;
    if (n1 < 2) {
        // No column pass to write them.
        for (int r = used; r < n1; ++r)
            std::fill(rows[r], rows[r] + 2 * m, 0.0);
        return;
    }
    fftColumns<Sign>(nullptr, rows, n1, m, tab, passes, 0, m, used, 0, n1);
}

// The cos/sin table for the larger side, rebuilt when it grew.
Table tableFor(int n1, int m, int* ip, double* w)
{
    const int n = std::max(n1, m);
    // ip[0] holds half the point count of the table now stored.
    if (n > 2 * ip[0]) {
        buildTable(n, w);
        ip[0] = n / 2;
        ip[1] = 1;
    }
    return Table{w, std::max(2 * ip[0], 1)};
}

void run(const FftProductSource* source, int n1, int n2, int sign, double** rows, int* ip, double* w, int firstRow,
         int endRow, int firstColumn, int endColumn)
{
    const int m = n2 / 2;
    const int r0 = std::clamp(firstRow, 0, n1), r1 = std::clamp(endRow, r0, n1);
    const int c0 = std::clamp(firstColumn, 0, m), c1 = std::clamp(endColumn, c0, m);
    const Table tab = tableFor(n1, m, ip, w);
    if (r0 == r1 || c0 == c1)
        return; // nothing is read
    if (sign < 0)
        transform<-1>(source, n1, m, rows, tab, r0, r1, c0, c1);
    else
        transform<1>(source, n1, m, rows, tab, r0, r1, c0, c1);
}

} // namespace

int nextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

std::size_t fft2dIpSize(int n1, int n2) { return std::size_t(std::sqrt(float(std::max(n1, n2 / 2)))) + 2; }

std::size_t fft2dTableSize(int n1, int n2) { return std::size_t(std::max(std::max(n1, n2 / 2) / 2, 1)); }

void fft2d(int n1, int n2, int sign, double** rows, int* ip, double* w)
{
    fft2dPart(n1, n2, sign, rows, ip, w, 0, n1, 0, n2 / 2);
}

void fft2dPart(int n1, int n2, int sign, double** rows, int* ip, double* w, int firstRow, int endRow, int firstColumn,
               int endColumn)
{
    run(nullptr, n1, n2, sign, rows, ip, w, firstRow, endRow, firstColumn, endColumn);
}

void fft2dPadded(int n1, int n2, int sign, double** rows, int* ip, double* w, int usedRows, bool realInput)
{
    const int m = n2 / 2;
    const Table tab = tableFor(n1, m, ip, w);
    const int used = std::clamp(usedRows, 0, n1);
    if (sign < 0)
        transformPadded<-1>(n1, m, rows, tab, used, realInput);
    else
        transformPadded<1>(n1, m, rows, tab, used, realInput);
}

void fft2dProductPart(int n1, int n2, int sign, const FftProductSource& source, double** rows, int* ip, double* w,
                      int firstRow, int endRow, int firstColumn, int endColumn)
{
    run(&source, n1, n2, sign, rows, ip, w, firstRow, endRow, firstColumn, endColumn);
}

FftBuffer takeFftBuffer(FftBufferSource* source, std::size_t count)
{
    return source ? source->take(count) : FftBuffer(count, DataStorage::LargePageMemory::Contents::Unset);
}

double* FftWorkspace::kernelBuffer()
{
    if (kernel.size() < capacity) {
        if (source && !kernel.empty())
            source->give(std::move(kernel));
        kernel = takeFftBuffer(source, capacity);
    }
    return kernel.data();
}

void FftWorkspace::allocate(int maxN1, int maxN2, int kw, int kh)
{
    kernelW = kw;
    kernelH = kh;
    ip.assign(fft2dIpSize(maxN1, 2 * maxN2), 0);
    ip[0] = 0;
    w.assign(fft2dTableSize(maxN1, 2 * maxN2), 0.0);
    capacity = std::size_t(maxN1) * 2 * std::size_t(maxN2);
    giveBack(image);
    giveBack(kernel);
    giveBack(product);
    image = takeFftBuffer(source, capacity);
    product = takeFftBuffer(source, capacity);
    imageRows.assign(maxN1, nullptr);
    kernelRows.assign(maxN1, nullptr);
    productRows.assign(maxN1, nullptr);
    setSize(maxN1, maxN2);
}

void FftWorkspace::setSize(int n1Now, int n2Now)
{
    n1 = n1Now;
    n2 = n2Now;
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

void FftWorkspace::giveBack(FftBuffer& buffer)
{
    if (source && !buffer.empty())
        source->give(std::move(buffer));
    buffer = FftBuffer();
}

void FftWorkspace::release()
{
    ip = {};
    w = {};
    giveBack(image);
    giveBack(kernel);
    giveBack(product);
    capacity = 0;
    imageRows = {};
    kernelRows = {};
    productRows = {};
    n1 = n2 = 0;
}

} // namespace Veltrin::Filters
