#pragma once
// Motion blur of a region of a plane: the compute entry that the motion blur
// filter and the whole-image run call.

#include "datastorage/ChannelTypes.h"
#include "datastorage/Geometry.h"
#include "datastorage/Region.h"
#include "filters/common/ComputeError.h"
#include "filters/motion/MotionParams.h"

namespace Veltrin::DataStorage {
class PixelPlane;
class PlanePool;
class BaseProgressData;
}

namespace Veltrin::Filters {

// Blurs every rectangle of the region from src into dst (same size) along a
// straight line: angle and distance from params (clamped first), the
// distance scaled by 1 / 2^level. A uniform alpha is copied and the colours
// blurred directly; a varying alpha is blurred with the premultiplied colours
// in one pass straight from src when all channels share one sample type,
// otherwise in the pool's float planes "cachePP_pmSrc" and "cachePP_pmDst".
// Returns true when every rectangle was done (also for an empty region);
// false when cancelled, when the direct path meets a sample type other than
// 8-bit, 16-bit or float, or when anything failed inside (then `error`, when
// given, says what; nothing is thrown).
bool MotionBlurCompute(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const IRegion& region,
                       int level, const MotionParams& params, DataStorage::PlanePool& pool,
                       DataStorage::BaseProgressData* progress, ComputeError* error = nullptr);

// The part of an image whose pixels a motion blur can change when the image
// holds content (alpha above zero) only within `content`: the content grown
// by the distance on every side. The kernel's sampling depends on the
// rectangle it is given, so the interactive filter and the whole-image run
// both blur this same rectangle and agree pixel for pixel.
IRect motionReachOfContent(const IRect& content, const MotionParams& params);

// One rectangle of float, 8-bit or 16-bit planes for the channels of a set;
// angle in degrees within [0, 180], length the blur length D. Sets the
// running stage's step total and counts its steps. False when cancelled.
bool MotionBlurRect(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const IRect& rect,
                    DataStorage::ChannelSet channels, DataStorage::BaseProgressData* progress, float angle,
                    float length);

} // namespace Veltrin::Filters
