#pragma once
// Blends a source plane with its own alpha over a destination in place,
// through the layer combiner's kernel of a blend mode.
#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "datastorage/Region.h"

namespace Veltrin::Document {

// Over region (rounded out to whole 64-pixel tiles within the destination),
// source at sourceOffset with alpha at alphaOffset is blended over
// destination with the opacity; channels of the set take part, Alpha only
// with keepAlpha. A destination without an alpha of its own blends over an
// opaque backdrop (pool scratch "CmbFn_Alpha", 8-bit, 16-bit and float
// only); Dissolve (mode 3) dithers the source alpha first ("CmbFn_dissAlpha"
// with the seed). A mode without a kernel blends nothing.
void CombineWithAlpha(float opacity, DataStorage::PixelPlane& destination, IRegion region,
                      DataStorage::ChannelSet channels, const DataStorage::PixelPlane& source,
                      const DataStorage::DataChannel* sourceAlpha, IPoint sourceOffset, IPoint alphaOffset, int mode,
                      bool keepAlpha, DataStorage::PlanePool& pool, int seed);

} // namespace Veltrin::Document
