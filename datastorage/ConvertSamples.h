#pragma once
// The one conversion of sample runs and strided rectangles between 8-bit,
// 16-bit, float and double samples (same-type requests are plain copies).
#include "datastorage/ChannelTypes.h"
#include "datastorage/StreamWalk.h"

namespace Veltrin::DataStorage {

// How runs of at least minCount samples whose buffers do not overlap are
// converted with SIMD: as four concurrent streams (StreamWalk.h), each visited
// for 128 bytes of its narrower side, two cache lines (more or fewer measured
// slower); results are the same as in one pass. Float to 8-bit, which reads
// four bytes for each it writes, visits a page of its input at a time (1024
// samples): its reads are the bound, and a page is what one prefetch run
// covers (measured about a tenth faster than two lines of its output). Only
// runs moving 16 MiB or more: shorter ones may sit in the last-level cache,
// where the extra calls per piece cost more than the streams gain (measured
// up to a third slower). On such runs 8-bit to float and back write with
// streaming stores.
constexpr StreamWalk convertStreamWalk(int dstElementSize, int srcElementSize)
{
    const int narrow = dstElementSize < srcElementSize ? dstElementSize : srcElementSize;
    const int chunk = dstElementSize == 1 && srcElementSize == 4 ? 4096 / srcElementSize : 128 / narrow;
    return {4, chunk, kLongWalkBytes / (dstElementSize + srcElementSize)};
}

// Converts count consecutive samples. Returns false (and logs a critical
// line) for an unsupported pair, true otherwise, also for count <= 0.
bool ConvertSamples(void* dst, const void* src, ChannelType dstType, ChannelType srcType, int count);

// Converts a width x height rectangle; all strides are in bytes: the element
// stride between neighbouring samples of a row, the row stride between rows.
bool ConvertSamplesRect(void* dst, const void* src, ChannelType dstType, ChannelType srcType, int width, int height,
                        int dstElementStride, int srcElementStride, int dstRowStride, int srcRowStride);

// Whether ConvertSamples supports the pair.
bool canConvertSamples(ChannelType dstType, ChannelType srcType);

} // namespace Veltrin::DataStorage
