#pragma once
// The neural deblur path: restores a blurred image coarse to fine over a
// Gaussian pyramid with the deblurring network "Deblur01", level by level in
// cross-faded tiles.

#include "datastorage/Geometry.h"
#include "datastorage/PixelFormat.h"
#include "filters/common/WorkingPlanes.h"
#include "filters/neural/DeblurGANTiling.h"

#include <functional>

namespace Veltrin::DataStorage {
class BaseProgressData;
class PixelPlane;
}

namespace Veltrin::Filters {

// Processes the whole source; rect names the region for the log line and the
// Alpha copy (the whole source in every caller). sigma is the pyramid's blur
// and levels its depth (2 to 9 from the panel). On success destination
// becomes a new plane with the source's format, size and profile; on failure
// (cancelled, or a network error, which is shown to the user and sets the
// progress object's cancel flag, or goes to a ReportingProgress: see
// reportDeblurFailure) it is left untouched and false is returned.
// Fewer than two levels restore nothing and return false. progress must not
// be null (std::invalid_argument).
bool DeblurGAN_run(const IRect& rect, const DataStorage::PixelPlane& source, DataStorage::PixelPlane& destination,
                   int levels, DataStorage::BaseProgressData* progress, float sigma);

// The same with a given network instead of the runtime's model, tilesAtOnce
// tiles of a level going through it at a time (the result is the same for
// any number). The runtime's model runs as many at once as its manager lets
// the run mode run. A network whose answers do not depend on the coarse
// restoration (readsCoarseRestoration answers false: the runtime's model says
// so) runs on the finest level alone, the coarse image standing for its
// restoration: the same answer without the coarser levels' runs. It is asked
// before the pyramid is built, so that the network is loaded while the run
// holds no more than its source; none given: every level runs.
bool DeblurGAN_run(const IRect& rect, const DataStorage::PixelPlane& source, DataStorage::PixelPlane& destination,
                   int levels, DataStorage::BaseProgressData* progress, float sigma, const DeblurTileNetwork& network,
                   int tilesAtOnce = 1, const std::function<bool()>& readsCoarseRestoration = {});

} // namespace Veltrin::Filters
