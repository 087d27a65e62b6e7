#pragma once
// Filling runs and rectangles of element memory with one element value.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace Veltrin::DataStorage {

// Copies a short block (a tile row) inline, without a library call per row.
// Internal linkage: SSSE3 units use it too, and their out-of-line copy must
// never stand in for the plain one (see tests/simd/check_ssse3_symbols.sh).
static inline void copyBytesShort(void* dst, const void* src, std::size_t bytes)
{
    auto* d = static_cast<uint8_t*>(dst);
    auto* s = static_cast<const uint8_t*>(src);
    if (bytes < 16 || bytes > 1024) {
        std::memcpy(d, s, bytes);
        return;
    }
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    if (i < bytes)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + bytes - 16),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + bytes - 16)));
}

// count copies of the elementSize-byte value, one after another.
void fillElementRun(void* dst, const void* value, int elementSize, int count);
// height rows of width packed elements, rows rowStride bytes apart.
void fillElementRect(void* dst, const void* value, int elementSize, int width, int height, long rowStride);

// 256 zero bytes: the value that a null value pointer stands for.
const void* zeroElement();

} // namespace Veltrin::DataStorage
