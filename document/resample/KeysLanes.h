#pragma once
// Keys cubic weights of four fractions in the lanes of an SSE vector, each
// lane as CubicWeights computes it. Included (through LaneRows.h) by the
// SSSE3 and AVX2 kernels: internal to each, since each is compiled for its
// own instruction set.
#include <xmmintrin.h>

namespace Veltrin::Document::Detail {
namespace {

inline __m128 keysInner(__m128 t)
{
    const __m128 a = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(1.25f), t), _mm_set1_ps(0.75f)), _mm_set1_ps(3.0f));
    return _mm_add_ps(_mm_mul_ps(_mm_mul_ps(a, t), t), _mm_set1_ps(1.0f));
}
inline __m128 keysOuter(__m128 t)
{
    const __m128 a = _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(t, _mm_set1_ps(5.0f)), _mm_set1_ps(-0.75f)), t);
    return _mm_add_ps(_mm_mul_ps(_mm_sub_ps(a, _mm_set1_ps(6.0f)), t), _mm_set1_ps(3.0f));
}
inline void cubicWeights(__m128 f, __m128 w[4])
{
    const __m128 one = _mm_set1_ps(1.0f);
    w[0] = keysOuter(_mm_add_ps(f, one));
    w[1] = keysInner(f);
    w[2] = keysInner(_mm_sub_ps(one, f));
    w[3] = keysOuter(_mm_sub_ps(_mm_set1_ps(2.0f), f));
}

} // namespace
} // namespace Veltrin::Document::Detail
