#pragma once
// Radial blur of a region of a plane: the compute entry that the radial blur
// filter and the whole-image run call.

#include "datastorage/ChannelTypes.h"
#include "datastorage/Geometry.h"
#include "datastorage/Region.h"
#include "filters/common/ComputeError.h"
#include "filters/radial/RadialBlurChannels.h"
#include "filters/radial/RadialParams.h"

namespace Veltrin::DataStorage {
class PixelPlane;
class PlanePool;
class BaseProgressData;
}

namespace Veltrin::Filters {

// Blurs every rectangle of the region from src into dst (same size) around
// the record's centre (clamped first): imageSize is the document image at
// full resolution, layerOffset the layer's origin in the document, and the
// planes are the layer scaled by 1 / 2^level. Alpha is treated as in the
// motion blur (uniform: copied; varying: premultiplied, in one pass when all
// channels share one sample type, else in the pool's planes "cachePP_pmSrc"
// and "cachePP_pmDst"). True when every rectangle was done;
// false when cancelled, for a sample type other than 8-bit, 16-bit or float
// on the direct path, or on any failure inside (described in `error`).
bool RadialBlurCompute(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const IRegion& region,
                       int level, const RadialParams& params, ISize imageSize, IPoint layerOffset,
                       DataStorage::PlanePool& pool, DataStorage::BaseProgressData* progress,
                       ComputeError* error = nullptr);

// One rectangle for the channels of a set, centre in the planes'
// coordinates, amounts already scaled. False when cancelled.
bool RadialBlurRect(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, double cx, double cy, bool zoom,
                    const IRect& rect, DataStorage::ChannelSet channels, float dark, float light,
                    DataStorage::BaseProgressData* progress, RadialPath path = RadialPath::Auto);

// The centre in the planes' coordinates for a record, as the compute entry
// places it.
void radialCentre(const RadialParams& params, ISize imageSize, IPoint layerOffset, int level, double& cx, double& cy);

} // namespace Veltrin::Filters
