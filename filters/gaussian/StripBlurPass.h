#pragma once
// One separable half of the plane Gaussian blur over tiled channels: blurs a
// channel along its columns in 64-pixel strips and writes the result
// transposed, so a second call on the transposed channel blurs along the
// source rows and transposes back. Uniform source tiles whose neighbourhood
// within the blur's reach is uniform too become uniform destination tiles
// without any sample being computed. A source alpha premultiplies on the way
// in; a divisor alpha divides on the way out (not below 1e-6 in magnitude).

#include "datastorage/DataChannel.h"
#include "filters/gaussian/GaussianFastBlur.h"

namespace Veltrin::DataStorage {
class BaseProgressData;
}

namespace Veltrin::Filters {

// Source sample (x, y) lands at destination (y - offset.y, x - offset.x);
// offsets are multiples of 64 and the bounds start on a tile corner.
// Instances: float -> float, and u8, u16, double to float and back; the
// buffers are of the non-float side's type (float for float -> float).
template <class Tin, class Tout, class BufT>
void blurStripsTransposed(const DataStorage::DataChannel& src, DataStorage::DataChannel& dst,
                          const DataStorage::DataChannel* srcAlpha, const DataStorage::DataChannel* divisor,
                          const FastBlurAxis& axis, FastBlurBuffers<BufT>& buffers, const IRect& readRect,
                          const IRect& dstRect, const IRect& bounds, IPoint offset,
                          DataStorage::BaseProgressData* progress, bool clamp);

// Both strip passes of one float channel (y axis with the source alpha, then
// x axis with the divisor) through the given transposed intermediate.
void blurFloatChannel(const DataStorage::DataChannel& src, DataStorage::DataChannel& dst,
                      const DataStorage::DataChannel* srcAlpha, const DataStorage::DataChannel* divisor,
                      DataStorage::DataChannel& intermediate, const FastBlurParams& params,
                      FastBlurBuffers<float>& buffers, const IRect& writeRect, const IRect& bounds,
                      DataStorage::BaseProgressData* progress, bool clamp);

// Gaussian blur of one float channel without alpha; dst may be src. Sigmas of
// 0 or less on both axes copy the area instead.
void gaussianBlurChannel(const DataStorage::DataChannel& src, DataStorage::DataChannel& dst, float sigmaX,
                         float sigmaY, const IRect& area, const IRect& bounds,
                         DataStorage::BaseProgressData* progress, bool clamp);

} // namespace Veltrin::Filters
