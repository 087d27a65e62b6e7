#pragma once
// The mix map from the strokes: regions that one colour encloses are filled
// with it, then the strokes are propagated along the image's edges.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"

namespace Veltrin {

class DataUtils;

// Makes `mixMap` (float, the source's size; 0.0 under red, 1.0 under blue)
// from the stroke map of `utils`, using and keeping `guide` (the source's
// 8-bit luminance, recomputed only when its size differs). The stroke map
// itself is only read. True when the mix map is valid; false when
// cancelled (the caller then keeps its mix map version, so the next run
// starts again). A stroke map without levels leaves the mix map untouched.
bool calcStrokes(DataUtils& utils, const DataStorage::PixelPlane& source, DataStorage::DataChannel& guide,
                 DataStorage::DataChannel& mixMap, DataStorage::BaseProgressData* progress);

} // namespace Veltrin
