#pragma once
// The all-8-bit members of the blend modes' kernel sets (BlendFn) in
// eight-lane AVX2 code: the very operations of the four-lane frame per lane,
// so the same bits. Defined for every mode with a kernel set in an
// *_avx2.cpp unit: call only at SIMD level 2.

#include <cstdint>

namespace Veltrin::Simd::Avx2 {

template <class Mode>
struct BlendBytesFn {
    // As BlendFn<Mode>::run with every sample type 8-bit.
    static void run(int width, int height, bool inverted, uint8_t* out, const uint8_t* x1, const uint8_t* a1,
                    const uint8_t* x2, float opacity, const uint8_t* a2);
};

} // namespace Veltrin::Simd::Avx2
