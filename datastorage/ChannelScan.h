#pragma once
// Per-thread staging buffers and the move of interleaved pixels between a
// PixelFormat buffer and the current tiles of channel cursors.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"

#include <cstdint>

namespace Veltrin::DataStorage {

// Two independent per-thread buffers of at least `bytes` bytes (65536 at
// first); they only grow, and their contents are not kept across growth.
uint8_t* getScratchBuffer(uint64_t bytes, bool zeroFill);
uint8_t* getScratchBuffer2(uint64_t bytes, bool zeroFill);

// count pixels from element index `index` of each cursor's tile; one cursor
// per non-filler pair, in pair order. Only formats of one type among -1, -2,
// -3 are handled; index + count must not exceed 4096.
void gatherPixels(void* dst, const DataChannel::TileReadOnly* cursors, const PixelFormat& format, int index,
                  int count);
void scatterPixels(DataChannel::TileReadWrite* cursors, const void* src, const PixelFormat& format, int index,
                   int count);

} // namespace Veltrin::DataStorage
