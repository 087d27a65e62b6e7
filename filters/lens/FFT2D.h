#pragma once
// In-place two-dimensional complex FFT over double rows reached through row
// pointers. Row j1 stores complex element j2 as (re, im) at 2*j2, 2*j2 + 1.
//
// sign -1: X[k1][k2] = sum x[j1][j2] e^(-2 pi i j1 k1 / n1) e^(-2 pi i j2 k2 / (n2/2))
// sign +1: the same with +. Neither direction scales: a round trip multiplies
// by n1 * n2 / 2.

#include "datastorage/LargePageMemory.h"

#include <cstddef>
#include <vector>

namespace Veltrin::Filters {

// n1: rows, a power of two >= 1. n2: doubles per row, a power of two >= 2.
// ip: work area of at least 2 + sqrt(max(n1, n2/2)) ints; ip[0] = 0 forces the
// cos/sin table to be rebuilt. w: table of at least max(n1/2, n2/4) doubles.
// Both belong to the caller and are reused between calls of growing size.
void fft2d(int n1, int n2, int sign, double** rows, int* ip, double* w);
// The same where only rows [firstRow, endRow) x complex columns
// [firstColumn, endColumn) of the result are needed: the rest may be left
// half transformed. Equal to fft2d within rounding.
void fft2dPart(int n1, int n2, int sign, double** rows, int* ip, double* w, int firstRow, int endRow, int firstColumn,
               int endColumn);

// fft2d of a padded block: rows [usedRows, n1) are taken as zero without
// being read (nor their row transforms made). With realInput the imaginary
// parts are taken as zero without being read, and two rows share one
// complex row transform. Equal to fft2d within rounding.
void fft2dPadded(int n1, int n2, int sign, double** rows, int* ip, double* w, int usedRows, bool realInput);

// The inverse of a product without a pass of its own: the transform's first
// pass reads image[r][k] times conj(spectrum[r][k]), or with spectrumB times
// conj(A) + i conj(B) (two real kernels' correlations with one real image in
// the real and the imaginary part), and the result goes to rows. The
// spectra hold n1 rows of n2 doubles one after another; image is unchanged.
struct FftProductSource {
    const double* const* image = nullptr;
    const double* spectrum = nullptr;
    const double* spectrumB = nullptr;
};
void fft2dProductPart(int n1, int n2, int sign, const FftProductSource& source, double** rows, int* ip, double* w,
                      int firstRow, int endRow, int firstColumn, int endColumn);

// Sizes of the work areas fft2d needs for the largest transform of a worker.
std::size_t fft2dIpSize(int n1, int n2);
std::size_t fft2dTableSize(int n1, int n2);

int nextPowerOfTwo(int v);

// The transform buffers: large ones sit on large pages (fewer page faults),
// and small ones are not zeroed, as the transforms overwrite them anyway.
// Move-only; throws std::bad_alloc.
using FftBuffer = DataStorage::LargePageArray<double>;

// Where transform buffers come from and go back to, so that memory can be
// kept from one run to the next. Both calls may come from several threads.
class FftBufferSource {
public:
    virtual ~FftBufferSource() = default;
    // A buffer of exactly count doubles; throws std::bad_alloc.
    virtual FftBuffer take(std::size_t count) = 0;
    virtual void give(FftBuffer&& buffer) = 0;
};

// A new buffer, or one from the source when there is one.
FftBuffer takeFftBuffer(FftBufferSource* source, std::size_t count);

// One FFT worker's transform buffers: three N1 x N2 complex buffers (image,
// kernel spectrum, product) with their row tables, and the fft2d tables.
// With a source, the buffers are taken from it and handed back on release.
struct FftWorkspace {
    FftWorkspace() = default;
    FftWorkspace(const FftWorkspace&) = delete;
    FftWorkspace& operator=(const FftWorkspace&) = delete;
    ~FftWorkspace() { release(); }

    FftBufferSource* source = nullptr;
    std::vector<int> ip;
    std::vector<double> w;
    FftBuffer image;
    std::vector<double*> imageRows;
    FftBuffer kernel; // allocated on first use
    std::vector<double*> kernelRows;
    FftBuffer product;
    std::vector<double*> productRows;
    int n1 = 0;      // rows: one per column of the padded tile
    int n2 = 0;      // complex values per row: one per row of the padded tile
    int kernelW = 0; // box of the largest kernel
    int kernelH = 0;
    std::size_t capacity = 0; // doubles per buffer

    // Allocates for the largest padded size (maxN1 rows of maxN2 complex values).
    void allocate(int maxN1, int maxN2, int kw, int kh);
    // The kernel buffer, allocated when first needed.
    double* kernelBuffer();
    // Selects the current padded size (at most the allocated one) and points
    // the row tables at it.
    void setSize(int n1Now, int n2Now);
    // Frees the buffers, or hands them back to the source.
    void release();

private:
    void giveBack(FftBuffer& buffer);
};

} // namespace Veltrin::Filters
