#pragma once
// The 8-bit <-> float row converters in 32-byte AVX2 code: the operations of
// their SSE2 forms (ConvertRow.h) per lane, so the same results. Defined in an
// *_avx2.cpp unit: call only at SIMD level 2.

namespace Veltrin::Simd::Avx2 {

// As convertRow<D, S>: converts the leading 16 * (count / 16) samples and
// returns that number.
int convertRowU8ToF(int count, void* dst, const void* src);
int convertRowFToU8(int count, void* dst, const void* src);
// As convertRowU8ToF and convertRowFToU8 with streaming stores: dst 32-byte
// aligned; the caller ends its run with a store fence.
int convertRowU8ToFStreaming(int count, void* dst, const void* src);
int convertRowFToU8Streaming(int count, void* dst, const void* src);

} // namespace Veltrin::Simd::Avx2
