#pragma once
// The Gaussian pyramid of the neural deblur: each coarser level is the finer
// one blurred with a normalised separable Gaussian and halved.

#include "datastorage/ChannelTypes.h"
#include "datastorage/Geometry.h"
#include "datastorage/PixelFormat.h"
#include "filters/neural/GaussianPyramidHalving.h"
#include "filters/neural/GaussianPyramidKernel.h"

#include <vector>

namespace Veltrin::DataStorage {
class PixelPlane;
}

namespace Veltrin::Filters {

// Writes rect (clipped to bounds) of the listed channels present in both
// planes, blurred with the kernel along rows, then columns; taps outside
// rect grown by (n + 1) / 2 and clipped to bounds are left out and the rest
// renormalised. destination may be source (its channels are cloned before
// they are written, so planes sharing them keep their pixels).
void convolvePlaneSeparable(DataStorage::PixelPlane& destination, const DataStorage::PixelPlane& source,
                            const std::vector<float>& kernel, const IRect& rect, DataStorage::ChannelSet channels,
                            const IRect& bounds);

// levels[0] shares base's channels; level i is level i - 1 blurred over the
// image's own extent (imageSize, halved per level) and reduced to half size.
// count below 1 leaves levels empty.
void buildGaussianPyramid(std::vector<DataStorage::PixelPlane>& levels, const DataStorage::PixelPlane& base,
                          ISize imageSize, int count, float sigma, const DataStorage::PixelFormat& format);
// The same pyramid in float RGB over a base of baseSize that base answers,
// bit for bit, without a plane of it: levels[0] is left empty.
void buildGaussianPyramid(std::vector<DataStorage::PixelPlane>& levels, const RgbRowsReader& base, ISize baseSize,
                          ISize imageSize, int count, float sigma);

} // namespace Veltrin::Filters
