#pragma once
// The darken / lighten blend of the deblur: keeps Darken percent of every
// change that darkens a sample and Lighten percent of every change that
// lightens it, channel by channel over a rectangle.

#include "datastorage/Geometry.h"

namespace Veltrin::DataStorage {
class BaseProgressData;
class PixelPlane;
} // namespace Veltrin::DataStorage

namespace Veltrin::Filters {

// darkenLighten points at two ints, Darken then Lighten (percent, limited to
// 0..100). Colour channels of the source are blended (in Lab only L; A and B
// are copied from the source); Alpha is copied from the source when source
// and output both have it. output may be sharpened. Returns false when the
// progress object was cancelled (the output is then partly written).
bool blendDarkLight(const IRect& rect, const DataStorage::PixelPlane& source, const int* darkenLighten,
                    const DataStorage::PixelPlane& sharpened, DataStorage::PixelPlane& output,
                    DataStorage::BaseProgressData* progress);

} // namespace Veltrin::Filters
