/*
 * Repeats one element value over a run or a rectangle of memory. Each fill first tries a 16-byte
 * SSE2 pattern, which exists for element sizes 1, 2, 4 and 8 and serves up to 512 bytes; longer
 * runs and other sizes go through memset or copies element by element. A rectangle whose rows
 * touch becomes one run; otherwise a short row's pattern is built once and reused for every row.
 */
#include "datastorage/FillElements.h"

#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace Veltrin::DataStorage {

namespace {
template <class T>
void fillTyped(void* dst, const void* value, int count)
{
    T v;
    // The value is read in full before the first write, so it needs no alignment and may even lie
    // inside dst.
    std::memcpy(&v, value, sizeof v);
    T* d = static_cast<T*>(dst);
    for (int i = 0; i < count; ++i)
        std::memcpy(d + i, &v, sizeof v); // dst may be unaligned
}
} // namespace

namespace {
// Short runs (tile rows) of 1-, 2-, 4- or 8-byte elements: 16-byte stores of a
// repeated pattern, the last one overlapping, instead of a library call per row.
// The element size divides 16, so every store starts on an element boundary.
bool patternOf(const void* value, int elementSize, __m128i& p)
{
    switch (elementSize) {
    case 1: p = _mm_set1_epi8(char(*static_cast<const uint8_t*>(value))); return true;
    case 2: {
        int16_t v;
        std::memcpy(&v, value, 2);
        p = _mm_set1_epi16(v);
        return true;
    }
    case 4: {
        int32_t v;
        std::memcpy(&v, value, 4);
        p = _mm_set1_epi32(v);
        return true;
    }
    case 8: {
        int64_t v;
        std::memcpy(&v, value, 8);
        p = _mm_set1_epi64x(v);
        return true;
    }
    default: return false;
    }
}

inline void fillShort(uint8_t* d, __m128i p, std::size_t bytes)
{
    if (bytes >= 16) {
        std::size_t i = 0;
        for (; i + 16 <= bytes; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), p);
        // For 20 bytes of 4-byte elements the stores start at 0 and 4: bytes 4 to 15 are written
        // twice with the same content, and nothing past the end is touched.
        if (i < bytes)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + bytes - 16), p);
        return;
    }
    // Below 16 bytes even one full store would run past the end, so the pattern is spilled and
    // only its first bytes are copied.
    alignas(16) uint8_t pattern[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(pattern), p);
    for (std::size_t i = 0; i < bytes; ++i)
        d[i] = pattern[i];
}
} // namespace

void fillElementRun(void* dst, const void* value, int elementSize, int count)
{
    // This must come before the cast to size_t, which would turn a negative count into a huge
    // length.
    if (count <= 0)
        return;
    const std::size_t bytes = std::size_t(count) * std::size_t(elementSize);
    __m128i p;
    if (bytes <= 512 && patternOf(value, elementSize, p)) {
        fillShort(static_cast<uint8_t*>(dst), p, bytes);
        return;
    }
    switch (elementSize) {
    case 1: std::memset(dst, *static_cast<const uint8_t*>(value), std::size_t(count)); return;
    case 2: fillTyped<uint16_t>(dst, value, count); return;
    case 4: fillTyped<uint32_t>(dst, value, count); return;
    case 8: fillTyped<uint64_t>(dst, value, count); return;
    default: {
        auto* d = static_cast<uint8_t*>(dst);
        for (int i = 0; i < count; ++i, d += elementSize)
            std::memcpy(d, value, std::size_t(elementSize));
    }
    }
}

void fillElementRect(void* dst, const void* value, int elementSize, int width, int height, long rowStride)
{
    if (width <= 0 || height <= 0)
        return;
    // Rows without gaps join into one run if the element count still fits the int that
    // fillElementRun takes: 65536 by 32768 is 2^31 and stays row by row.
    if (rowStride == long(width) * elementSize && long(width) * height <= 0x7FFFFFFF) {
        fillElementRun(dst, value, elementSize, width * height);
        return;
    }
    auto* d = static_cast<uint8_t*>(dst);
    const std::size_t bytes = std::size_t(width) * std::size_t(elementSize);
    __m128i p;
    if (bytes <= 512 && patternOf(value, elementSize, p)) {
        for (int y = 0; y < height; ++y, d += rowStride)
            fillShort(d, p, bytes);
        return;
    }
    for (int y = 0; y < height; ++y, d += rowStride)
        fillElementRun(d, value, elementSize, width);
}

const void* zeroElement()
{
    alignas(16) static const uint8_t zeros[256] = {};
    return zeros;
}

} // namespace Veltrin::DataStorage
