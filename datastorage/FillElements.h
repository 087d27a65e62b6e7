#pragma once
// Filling runs and rectangles of element memory with one element value.

namespace Veltrin::DataStorage {

// count copies of the elementSize-byte value, one after another.
void fillElementRun(void* dst, const void* value, int elementSize, int count);
// height rows of width packed elements, rows rowStride bytes apart.
void fillElementRect(void* dst, const void* value, int elementSize, int width, int height,
                     long rowStride);

// 256 zero bytes: the value that a null value pointer stands for.
const void* zeroElement();

} // namespace Veltrin::DataStorage
