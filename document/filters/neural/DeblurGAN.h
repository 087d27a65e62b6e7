#pragma once
// The neural deblur path: restores a blurred image coarse to fine over a
// Gaussian pyramid with the deblurring network "Deblur01", level by level in
// cross-faded tiles.

#include "datastorage/Geometry.h"
#include "datastorage/PixelFormat.h"
#include "document/filters/common/WorkingPlanes.h"
#include "document/filters/neural/DeblurGANTiling.h"

namespace Veltrin::DataStorage {
class BaseProgressData;
class PixelPlane;
}

namespace Veltrin::Document::Filters {

// Processes the whole source; rect names the region for the log line and the
// Alpha copy (the whole source in every caller). sigma is the pyramid's blur
// and levels its depth (2 to 9 from the panel). On success destination
// becomes a new plane with the source's format, size and profile; on failure
// (cancelled, or a network error, which is shown to the user and sets the
// progress object's cancel flag) it is left untouched and false is returned.
// Fewer than two levels restore nothing and return false. progress must not
// be null (std::invalid_argument).
bool DeblurGAN_run(const IRect& rect, const DataStorage::PixelPlane& source, DataStorage::PixelPlane& destination,
                   int levels, DataStorage::BaseProgressData* progress, float sigma);

// The same with a given network instead of the runtime's model.
bool DeblurGAN_run(const IRect& rect, const DataStorage::PixelPlane& source, DataStorage::PixelPlane& destination,
                   int levels, DataStorage::BaseProgressData* progress, float sigma,
                   const DeblurTileNetwork& network);

} // namespace Veltrin::Document::Filters
