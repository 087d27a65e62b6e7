#pragma once
// Premultiplied 32-bit ARGB pixels (alpha in the top byte) to straight ones,
// rounding as Qt's own conversion does: each colour byte c of alpha a
// becomes (c * floor(255 * 65537 / a) + 0x8000) >> 16, capped at 255, and a
// pixel of alpha 0 becomes 0.
#include <cstdint>

namespace Veltrin::Simd {

// count pixels from s to d (d may be s); eight a step with AVX2.
void unpremultiplyArgb32(uint32_t* d, const uint32_t* s, int count);

namespace Avx2 {
// The same in AVX2: call only at SIMD level 2.
void unpremultiplyArgb32(uint32_t* d, const uint32_t* s, int count);
} // namespace Avx2

// The one pixel, for the loops' ends.
inline uint32_t unpremultipliedArgb32(uint32_t p)
{
    const uint32_t a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return 0;
    const uint32_t inv = 255u * 65537u / a;
    auto ch = [&](int shift) {
        const uint32_t v = (((p >> shift) & 0xFFu) * inv + 0x8000u) >> 16;
        return (v < 255u ? v : 255u) << shift;
    };
    return (a << 24) | ch(16) | ch(8) | ch(0);
}

} // namespace Veltrin::Simd
