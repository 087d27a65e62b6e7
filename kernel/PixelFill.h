#pragma once
// Filling runs and rectangles of pixel memory with one element value.
#include <cstdint>

namespace Veltrin {

// count copies of the element (elementSize bytes at value) one after another.
void fillPixelRun(void* destination, const void* value, int elementSize, int count);
// height rows of width packed elements, rows rowStride bytes apart.
void fillPixelRect(void* destination, const void* value, int elementSize, int width, int height, int rowStride);
// Like fillPixelRect with elements pixelStride bytes apart inside a row.
void fillPixelRectStrided(void* destination, const void* value, int elementSize, int width, int height,
                          int pixelStride, int rowStride);

} // namespace Veltrin
