#pragma once
// Motion blur of one rectangle of one tiled channel (8-bit, 16-bit or float):
// the source reach is read in its own sample type, blurred by the numerical
// core on the raw sample scale and stored rounded (integers) or clamped to
// 0..1 (float). Besides the channels themselves it holds one channel's reach
// and result in their sample types, and a few megabytes of rotated rows.

#include "datastorage/DataChannel.h"
#include "filters/common/KernelSupport.h"
#include "filters/motion/MotionBlurKernel.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Veltrin::Filters {

// Raw memory kept across the channels of a rectangle.
struct SampleScratch {
    std::unique_ptr<std::byte[]> buffer;
    std::size_t capacity = 0;
    void* get(std::size_t bytes)
    {
        if (bytes > capacity) {
            buffer.reset(); // release first: two large buffers need not coexist
            buffer.reset(new std::byte[bytes]);
            capacity = bytes;
        }
        return buffer.get();
    }
};

// Buffers kept across the channels of a rectangle.
struct MotionChannelScratch {
    MotionScratch rotated;
    SampleScratch source, result;
    std::vector<SampleScratch> sources, results; // of the premultiplied pass
};

// False when cancelled (dst then unchanged). src and dst have the same size;
// dst's type decides the conversion of results.
bool motionBlurChannelRect(const DataStorage::DataChannel& src, DataStorage::DataChannel& dst, const IRect& rect,
                           float angleDegrees, float length, const KernelProgress& progress,
                           MotionChannelScratch* scratch = nullptr);

// Colour channels premultiplied by a varying alpha and blurred with it in
// one pass: src the n - 1 colours and then the alpha (2 <= n <= 8), dst
// their results (a null alpha result: not wanted), all channels of one
// sample type (8-bit, 16-bit or float). False when cancelled (dst then
// unchanged).
bool motionBlurPremultipliedRect(const DataStorage::DataChannel* const* src, DataStorage::DataChannel* const* dst,
                                 int n, const IRect& rect, float angleDegrees, float length,
                                 const KernelProgress& progress, MotionChannelScratch* scratch = nullptr);

} // namespace Veltrin::Filters
