#pragma once
// The 8 x 8 transpose of float lanes, for code that picks AVX2 per function
// (a target attribute after a runtime check) as well as for units built
// with it.
#include <immintrin.h>

namespace Veltrin::Simd {

// Lane k of the result q[j] is lane j of the argument q[k].
__attribute__((target("avx2"))) inline void transpose8(__m256 q[8])
{
    __m256 t[8], u[8];
    for (int k = 0; k < 8; k += 2) {
        t[k] = _mm256_unpacklo_ps(q[k], q[k + 1]);
        t[k + 1] = _mm256_unpackhi_ps(q[k], q[k + 1]);
    }
    for (int k = 0; k < 8; k += 4) {
        u[k] = _mm256_shuffle_ps(t[k], t[k + 2], _MM_SHUFFLE(1, 0, 1, 0));
        u[k + 1] = _mm256_shuffle_ps(t[k], t[k + 2], _MM_SHUFFLE(3, 2, 3, 2));
        u[k + 2] = _mm256_shuffle_ps(t[k + 1], t[k + 3], _MM_SHUFFLE(1, 0, 1, 0));
        u[k + 3] = _mm256_shuffle_ps(t[k + 1], t[k + 3], _MM_SHUFFLE(3, 2, 3, 2));
    }
    for (int k = 0; k < 4; ++k) {
        q[k] = _mm256_permute2f128_ps(u[k], u[k + 4], 0x20);
        q[k + 4] = _mm256_permute2f128_ps(u[k], u[k + 4], 0x31);
    }
}

} // namespace Veltrin::Simd
