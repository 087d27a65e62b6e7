#pragma once
// 32- and 16-byte stores, ordinary or streaming. A streaming store writes its
// line without reading it first and leaves it out of the caches: its address
// aligned to the store's size, and a store fence after the walk, before
// anything releases what it wrote. Include only in *_avx2.cpp units.

#include "datastorage/simd/Stores.h"

#include <immintrin.h>

#ifndef __AVX2__
#error "StoresAvx2.h needs AVX2 code generation"
#endif

namespace Veltrin::Simd::Avx2 {
namespace {

template <bool Streaming>
[[gnu::always_inline]] inline void store32(void* p, __m256i v)
{
    if constexpr (Streaming)
        _mm256_stream_si256(static_cast<__m256i*>(p), v);
    else
        _mm256_storeu_si256(static_cast<__m256i*>(p), v);
}

template <bool Streaming>
[[gnu::always_inline]] inline void store32(float* p, __m256 v)
{
    if constexpr (Streaming)
        _mm256_stream_ps(p, v);
    else
        _mm256_storeu_ps(p, v);
}

using Simd::store16;

} // namespace
} // namespace Veltrin::Simd::Avx2
