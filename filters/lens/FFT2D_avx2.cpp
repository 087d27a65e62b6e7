// The butterfly passes of fft2d on AVX2 (four doubles a vector, no fused
// multiply-add). Only reached after the run-time check of Simd::level().
#include "filters/lens/FFT2DPasses.h"

#include <immintrin.h>

#include "filters/lens/FFT2DStages.h"

namespace Veltrin::Filters {

namespace {

struct Avx2Lanes {
    using T = __m256d;
    static constexpr int N = 4;
    static constexpr int Blocks = 1;
    static T load(const double* p) { return _mm256_loadu_pd(p); }
    static T twiddle(const double* p) { return _mm256_loadu_pd(p); }
    static void store(double* p, T v) { _mm256_storeu_pd(p, v); }
    static T set1(double v) { return _mm256_set1_pd(v); }
    static T pairs(double lo, double hi) { return _mm256_set_pd(hi, lo, hi, lo); }
    static T add(T a, T b) { return _mm256_add_pd(a, b); }
    static T sub(T a, T b) { return _mm256_sub_pd(a, b); }
    static T mul(T a, T b) { return _mm256_mul_pd(a, b); }
    static T swap(T v) { return _mm256_shuffle_pd(v, v, 0x5); }
};

// Two values of two groups of 8 (q = 2): each half of a vector holds one
// group, so the short first pass runs four wide as well.
struct Avx2PairLanes : Avx2Lanes {
    static constexpr int N = 2;
    static constexpr int Blocks = 2;
    static T load(const double* p) { return _mm256_loadu2_m128d(p + 8, p); }
    static void store(double* p, T v)
    {
        _mm_storeu_pd(p, _mm256_castpd256_pd128(v));
        _mm_storeu_pd(p + 8, _mm256_extractf128_pd(v, 1));
    }
    static T twiddle(const double* p) { return _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(p)); }
};

const FftPasses kAvx2{Avx2Lanes::N,
                      {splitStage4<Avx2Lanes, -1>, splitStage4<Avx2Lanes, 1>},
                      {splitStage4<Avx2PairLanes, -1>, splitStage4<Avx2PairLanes, 1>},
                      {columnStage4<Avx2Lanes, -1>, columnStage4<Avx2Lanes, 1>}};

} // namespace

const FftPasses& fftPassesAvx2() { return kAvx2; }

} // namespace Veltrin::Filters
