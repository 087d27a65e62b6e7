#pragma once
// A 16-byte store, ordinary or streaming. A streaming store writes its line
// without reading it first and leaves it out of the caches: its address
// 16-byte aligned, and a store fence after the walk, before anything
// releases what it wrote. SSE2, so any unit may include it.

#include <emmintrin.h>

namespace Veltrin::Simd {

template <bool Streaming>
[[gnu::always_inline]] inline void store16(void* p, __m128i v)
{
    if constexpr (Streaming)
        _mm_stream_si128(static_cast<__m128i*>(p), v);
    else
        _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

} // namespace Veltrin::Simd
