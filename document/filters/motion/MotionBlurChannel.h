#pragma once
// Motion blur of one rectangle of one tiled channel (8-bit, 16-bit or float):
// the source reach is read as floats on the raw sample scale, blurred by the
// numerical core and written back rounded (integers) or clamped to 0..1
// (float).

#include "datastorage/DataChannel.h"
#include "document/filters/common/MotionKernelSupport.h"
#include "document/filters/motion/MotionBlurKernel.h"

namespace Veltrin::Document::Filters {

// Buffers kept across the channels of a rectangle.
struct MotionChannelScratch {
    MotionScratch rotated, source, result;
};

// False when cancelled (dst then partly written). src and dst have the same
// size; dst's type decides the conversion of results.
bool motionBlurChannelRect(const DataStorage::DataChannel& src, DataStorage::DataChannel& dst, const IRect& rect,
                           float angleDegrees, float length, const KernelProgress& progress,
                           MotionChannelScratch* scratch = nullptr);

} // namespace Veltrin::Document::Filters
