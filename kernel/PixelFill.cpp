/*
 * Copies one element value over pixel memory, choosing the fastest form the layout allows. The
 * strided fill hands packed pixels to the rectangle fill, which hands each row, or the whole block
 * when rows touch, to the run fill. Counts and sizes of zero or less write nothing.
 */
#include "kernel/PixelFill.h"

#include <algorithm>
#include <cstring>

namespace Veltrin {

namespace {

template <class T>
void fillTyped(unsigned char* d, const void* value, int count)
{
    T v;
    std::memcpy(&v, value, sizeof(T));
    T* p = reinterpret_cast<T*>(d);
    if (reinterpret_cast<std::uintptr_t>(d) % alignof(T) == 0) {
        std::fill(p, p + count, v);
    } else {
        // Storing through a misaligned T pointer is undefined, so the bytes are copied instead.
        for (int i = 0; i < count; ++i)
            std::memcpy(d + std::size_t(i) * sizeof(T), &v, sizeof(T));
    }
}

} // namespace

void fillPixelRun(void* destination, const void* value, int elementSize, int count)
{
    if (count <= 0)
        return;
    auto* d = static_cast<unsigned char*>(destination);
    switch (elementSize) {
    case 1: std::memset(d, *static_cast<const unsigned char*>(value), std::size_t(count)); return;
    case 2: fillTyped<std::uint16_t>(d, value, count); return;
    case 4: fillTyped<std::uint32_t>(d, value, count); return;
    case 8: fillTyped<std::uint64_t>(d, value, count); return;
    default:
        // Other sizes, such as 3-byte pixels, are copied element by element.
        for (int i = 0; i < count; ++i)
            std::memcpy(d + std::size_t(i) * std::size_t(elementSize), value, std::size_t(elementSize));
    }
}

void fillPixelRect(void* destination, const void* value, int elementSize, int width, int height, int rowStride)
{
    if (width <= 0 || height <= 0)
        return;
    // Rows without padding form one run: 100 elements of 4 bytes with a stride of 400.
    if (rowStride == elementSize * width) {
        fillPixelRun(destination, value, elementSize, width * height);
        return;
    }
    auto* d = static_cast<unsigned char*>(destination);
    // Padding between rows stays untouched. The offset is computed in ptrdiff_t, so a negative
    // stride walks upwards.
    for (int y = 0; y < height; ++y)
        fillPixelRun(d + std::ptrdiff_t(y) * rowStride, value, elementSize, width);
}

void fillPixelRectStrided(void* destination, const void* value, int elementSize, int width, int height,
                          int pixelStride, int rowStride)
{
    if (pixelStride == elementSize) {
        fillPixelRect(destination, value, elementSize, width, height, rowStride);
        return;
    }
    if (width <= 0 || height <= 0)
        return;
    auto* d = static_cast<unsigned char*>(destination);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = d + std::ptrdiff_t(y) * rowStride;
        // Bytes between elements keep their value: size 1 with stride 4 sets one channel.
        for (int x = 0; x < width; ++x)
            std::memcpy(row + std::ptrdiff_t(x) * pixelStride, value, std::size_t(elementSize));
    }
}

} // namespace Veltrin
