/*
 * Runs an in-place two-dimensional FFT over rows of interleaved complex doubles. fft2d builds or
 * reuses a cosine and sine table, then transforms along the rows and after that along the columns,
 * with the sign of the exponent fixed by a template argument. The table lives in w and its size in
 * ip, so a caller must keep the two together between calls. All butterflies are radix-2, so the
 * row count and the complex points per row must be powers of two.
 */
#include "document/filters/FFT2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Veltrin::Document::Filters {

namespace {

// Quarter-wave cos/sin table for nt complex points: w[2k] = cos(2 pi k / nt),
// w[2k + 1] = sin(2 pi k / nt), k < nt / 4.
void buildTable(int nt, double* w)
{
    // For nt = 16 this stores k = 0..3, eight doubles: nt / 2, the amount fft2dTableSize reserves.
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
            // Second quadrant: cos(x + pi/2) = -sin x and sin(x + pi/2) = cos x. With nt = 8 and t
            // = 3, t becomes 1, giving c = -0.707 and s = 0.707.
            t -= q;
            c = -w[2 * t + 1];
            s = w[2 * t];
        }
    }
};

void bitReverseRow(double* a, int m)
{
    // j is i with its bits mirrored, advanced by adding one at the top bit and carrying downwards:
    // for m = 8 it runs 0, 4, 2, 6, 1, 5, 3, 7. The test i < j swaps each pair once; a second swap
    // would undo the first.
    for (int i = 0, j = 0; i < m; ++i) {
        if (i < j) {
            std::swap(a[2 * i], a[2 * j]);
            std::swap(a[2 * i + 1], a[2 * j + 1]);
        }
        int bit = m >> 1;
        while (bit && (j & bit)) {
            j ^= bit;
            bit >>= 1;
        }
        j |= bit;
    }
}

// The same permutation on whole rows. Contents are swapped, not pointers, so rows[i] still
// addresses the caller's i-th buffer afterwards.
void bitReverseRows(double** rows, int n1, int len)
{
    for (int i = 0, j = 0; i < n1; ++i) {
        if (i < j)
            std::swap_ranges(rows[i], rows[i] + len, rows[j]);
        int bit = n1 >> 1;
        while (bit && (j & bit)) {
            j ^= bit;
            bit >>= 1;
        }
        j |= bit;
    }
}

// Radix-4 pass of a contiguous complex sequence after bit reversal: combines
// stages of length L/2 and L... kept radix-2 for clarity; the work per stage
// is one complex multiply per pair.
template <int Sign>
void fftRow(double* a, int m, const Table& tab)
{
    bitReverseRow(a, m);
    // Length 2: no twiddle.
    for (int i = 0; i + 1 < m; i += 2) {
        const double xr = a[2 * i + 2], xi = a[2 * i + 3];
        a[2 * i + 2] = a[2 * i] - xr;
        a[2 * i + 3] = a[2 * i + 1] - xi;
        a[2 * i] += xr;
        a[2 * i + 1] += xi;
    }
    // Length 4: twiddles 1 and -Sign*i... (e^(Sign * i pi / 2) = Sign * i).
    if (m >= 4) {
        for (int i = 0; i < m; i += 4) {
            double* p = a + 2 * i;
            double br = p[4], bi = p[5];
            p[4] = p[0] - br;
            p[5] = p[1] - bi;
            p[0] += br;
            p[1] += bi;
            // t = (Sign i) * (p6, p7)
            const double tr = -Sign * p[7], ti = Sign * p[6];
            p[6] = p[2] - tr;
            p[7] = p[3] - ti;
            p[2] += tr;
            p[3] += ti;
        }
    }
    // The table may be larger than m, so step rescales the index: with nt = 16 and len = 8, j = 1
    // reads entry 2, the angle 2 pi / 8. With j as the outer loop, one lookup serves all blocks of
    // the stage.
    for (int len = 8; len <= m; len <<= 1) {
        const int half = len >> 1;
        const int step = tab.nt / len;
        for (int j = 0; j < half; ++j) {
            double c, s;
            tab.at(j * step, c, s);
            const double wi = Sign * s;
            for (int b = j; b < m; b += len) {
                double* p = a + 2 * b;
                double* q = p + 2 * half;
                const double tr = q[0] * c - q[1] * wi;
                const double ti = q[0] * wi + q[1] * c;
                q[0] = p[0] - tr;
                q[1] = p[1] - ti;
                p[0] += tr;
                p[1] += ti;
            }
        }
    }
}

// Butterflies along the columns, over blocks of columns so that a block of
// all rows stays in cache; the inner loop runs along a row and vectorises.
template <int Sign>
void fftColumns(double** rows, int n1, int m, const Table& tab)
{
    if (n1 < 2)
        return;
    bitReverseRows(rows, n1, 2 * m);
    constexpr int kBlock = 32; // complex columns per block
    for (int c0 = 0; c0 < m; c0 += kBlock) {
        const int cw = 2 * std::min(kBlock, m - c0);
        for (int len = 2; len <= n1; len <<= 1) {
            const int half = len >> 1;
            const int step = tab.nt / len;
            for (int j = 0; j < half; ++j) {
                double c, s;
                tab.at(j * step, c, s);
                const double wi = Sign * s;
                for (int b = j; b < n1; b += len) {
                    double* __restrict p = rows[b] + 2 * c0;
                    double* __restrict q = rows[b + half] + 2 * c0;
                    // The twiddle is 1 for j = 0, so real and imaginary parts need no
                    // multiplication and can share one loop.
                    if (j == 0) {
                        for (int x = 0; x < cw; ++x) {
                            const double t = q[x];
                            q[x] = p[x] - t;
                            p[x] += t;
                        }
                        continue;
                    }
                    for (int x = 0; x < cw; x += 2) {
                        const double tr = q[x] * c - q[x + 1] * wi;
                        const double ti = q[x] * wi + q[x + 1] * c;
                        q[x] = p[x] - tr;
                        q[x + 1] = p[x + 1] - ti;
                        p[x] += tr;
                        p[x + 1] += ti;
                    }
                }
            }
        }
    }
}

template <int Sign>
void transform(int n1, int m, double** rows, const Table& tab)
{
    if (m > 1)
        for (int r = 0; r < n1; ++r)
            fftRow<Sign>(rows[r], m, tab);
    fftColumns<Sign>(rows, n1, m, tab);
}

} // namespace

int nextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

std::size_t fft2dIpSize(int n1, int n2)
{
    return std::size_t(std::sqrt(float(std::max(n1, n2 / 2)))) + 2;
}

std::size_t fft2dTableSize(int n1, int n2)
{
    return std::size_t(std::max(std::max(n1, n2 / 2) / 2, 1));
}

// n2 counts doubles, so a row holds n2 / 2 complex points. Neither sign scales: a transform
// followed by its opposite multiplies the data by n1 * n2 / 2, which is 16 for 4 x 4 points.
void fft2d(int n1, int n2, int sign, double** rows, int* ip, double* w)
{
    const int m = n2 / 2;
    const int n = std::max(n1, m);
    // ip[0] holds half the point count of the table now stored.
    if (n > 2 * ip[0]) {
        // A smaller size reads the stored table at wider steps instead of rebuilding it, so w
        // needs room for the largest n passed.
        buildTable(n, w);
        ip[0] = n / 2;
        ip[1] = 1;
    }
    const Table tab{w, std::max(2 * ip[0], 1)};
    if (sign < 0)
        transform<-1>(n1, m, rows, tab);
    else
        transform<1>(n1, m, rows, tab);
}

// maxN2 counts complex points, whereas the fft2d functions count doubles, hence the doubled
// arguments.
void FftWorkspace::allocate(int maxN1, int maxN2, int kw, int kh)
{
    kernelW = kw;
    kernelH = kh;
    ip.assign(fft2dIpSize(maxN1, 2 * maxN2), 0);
    ip[0] = 0;
    w.assign(fft2dTableSize(maxN1, 2 * maxN2), 0.0);
    const std::size_t total = std::size_t(maxN1) * 2 * std::size_t(maxN2);
    image.assign(total, 0.0);
    kernel.assign(total, 0.0);
    product.assign(total, 0.0);
    imageRows.assign(maxN1, nullptr);
    kernelRows.assign(maxN1, nullptr);
    productRows.assign(maxN1, nullptr);
    setSize(maxN1, maxN2);
}

// Rows are packed at the current width, so n1Now * n2Now must not exceed the allocated product.
// Changing n2 moves the rows after the first, and data written under the old width no longer lines
// up.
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
        kernelRows[i] = kernel.data() + i * stride;
        productRows[i] = product.data() + i * stride;
    }
}

// ip is emptied too, so allocate must run before fft2d can use this workspace again.
void FftWorkspace::release()
{
    ip = {};
    w = {};
    image = {};
    kernel = {};
    product = {};
    imageRows = {};
    kernelRows = {};
    productRows = {};
    n1 = n2 = 0;
}

} // namespace Veltrin::Document::Filters
