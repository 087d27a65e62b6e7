#include "datastorage/FillElements.h"

#include <cstdint>
#include <cstring>

namespace Veltrin::DataStorage {

namespace {
template <class T>
void fillTyped(void* dst, const void* value, int count)
{
    T v;
    std::memcpy(&v, value, sizeof v);
    T* d = static_cast<T*>(dst);
    for (int i = 0; i < count; ++i)
        std::memcpy(d + i, &v, sizeof v); // dst may be unaligned
}
} // namespace

void fillElementRun(void* dst, const void* value, int elementSize, int count)
{
    if (count <= 0)
        return;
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

void fillElementRect(void* dst, const void* value, int elementSize, int width, int height,
                     long rowStride)
{
    if (width <= 0 || height <= 0)
        return;
    if (rowStride == long(width) * elementSize && long(width) * height <= 0x7FFFFFFF) {
        fillElementRun(dst, value, elementSize, width * height);
        return;
    }
    auto* d = static_cast<uint8_t*>(dst);
    for (int y = 0; y < height; ++y, d += rowStride)
        fillElementRun(d, value, elementSize, width);
}

const void* zeroElement()
{
    alignas(16) static const uint8_t zeros[256] = {};
    return zeros;
}

} // namespace Veltrin::DataStorage
