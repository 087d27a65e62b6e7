#pragma once
// A pixel of the radial blur's buffers (polar grid, tile cache, in-memory
// source, back-mapped rows): `stride` floats, of which the first channels
// carry the channels and the rest stay 0. Three channels take four floats,
// so that a pixel of three colours, or of three colours and their weight,
// is one SSE vector and both cost the same. Every lane gets the operations
// the scalar form gives each channel, in the same order (no fused
// multiply-add), so results do not depend on the layout.

#include <emmintrin.h>

namespace Veltrin::Filters {

inline int radialPixelStride(int channels) { return channels == 3 ? 4 : channels; }

// out[i] = w * a[i] for i < n.
inline void pixelScaled(float* out, float w, const float* a, int n)
{
    if (n % 4 == 0) {
        const __m128 wv = _mm_set1_ps(w);
        for (int i = 0; i < n; i += 4)
            _mm_storeu_ps(out + i, _mm_mul_ps(wv, _mm_loadu_ps(a + i)));
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = w * a[i];
}

// out[i] += w * a[i] for i < n.
inline void pixelAddScaled(float* out, float w, const float* a, int n)
{
    if (n % 4 == 0) {
        const __m128 wv = _mm_set1_ps(w);
        for (int i = 0; i < n; i += 4)
            _mm_storeu_ps(out + i, _mm_add_ps(_mm_loadu_ps(out + i), _mm_mul_ps(wv, _mm_loadu_ps(a + i))));
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] += w * a[i];
}

} // namespace Veltrin::Filters
