#pragma once
// The butterfly passes of fft2d for one instruction set, so that the
// transform picks the widest one the processor runs. Index 0 of each pair is
// sign -1, index 1 sign +1.

namespace Veltrin::Filters {

struct FftPasses {
    // Doubles per vector: a split pass needs q a multiple of it, a column
    // pass a width (in doubles) a multiple of it.
    int lanes;
    // Split rows: butterflies of sub-length q to 4q over m values.
    void (*split[2])(double* re, double* im, int m, int q, const double* stageTable);
    // The split pass of q = 2 where m >= 16 (null: the SSE2 one serves).
    void (*splitPairs[2])(double* re, double* im, int m, int q, const double* stageTable);
    // Interleaved rows: butterflies of sub-length q to 4q down n1 rows, cw
    // doubles of each, written to out (may be rows).
    void (*column[2])(double* const* rows, double* const* out, int n1, int q, int cw, const double* stageTable);
};

// Defined in the AVX2 unit: call only when Simd::level() >= 2.
const FftPasses& fftPassesAvx2();

} // namespace Veltrin::Filters
