/*
 * Converts with the AVX2 kernel at SIMD level 2 or above, else pixel by pixel with the inline
 * scalar formula.
 */
#include "datastorage/simd/UnpremultiplyArgb.h"

#include "datastorage/simd/SimdLevel.h"

namespace Veltrin::Simd {

void unpremultiplyArgb32(uint32_t* d, const uint32_t* s, int count)
{
    if (level() >= 2) {
        Avx2::unpremultiplyArgb32(d, s, count);
        return;
    }
    for (int x = 0; x < count; ++x)
        d[x] = unpremultipliedArgb32(s[x]);
}

} // namespace Veltrin::Simd
