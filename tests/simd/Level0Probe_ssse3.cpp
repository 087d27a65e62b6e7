#include "Level0Probe.h"

#include <tmmintrin.h>

namespace SimdTest {

int runOneSsse3Instruction(int x)
{
    // Kept from being folded away: the shuffle runs on a value known only at run time.
    const __m128i v = _mm_set1_epi32(x);
    return _mm_cvtsi128_si32(
        _mm_shuffle_epi8(v, _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12)));
}

} // namespace SimdTest
