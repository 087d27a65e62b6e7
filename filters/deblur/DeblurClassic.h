#pragma once
// The classic deblur over pixel planes: the part core (read a bordered
// rectangle as float RGB, run the buffer core, write the part back), the
// parallel split of large rectangles and the driver that blends the result
// darker or lighter.

#include "datastorage/Geometry.h"
#include "filters/deblur/LumidorParams.h"

class QMutex;

namespace Veltrin::DataStorage {
class BaseProgressData;
class PixelPlane;
} // namespace Veltrin::DataStorage

namespace Veltrin::Filters {

// One part of a split rectangle; the items live in the splitting call.
struct DeblurPartItem {
    int left = 0, top = 0, right = 0, bottom = 0;
    const DataStorage::PixelPlane* source = nullptr;
    const LumidorParams* params = nullptr;
    DataStorage::PixelPlane* destination = nullptr;
    DataStorage::BaseProgressData* progress = nullptr;
    QMutex* progressMutex = nullptr; // shared by the parts: progress steps and writes
    bool ok = false;                 // set by the part: it finished without failure or cancel
    bool outOfMemory = false;        // set by the part: an allocation failed
};

// Runs one item; never lets an exception out of a pool thread (a failure
// leaves ok false).
struct DeblurPartItemFn {
    void operator()(DeblurPartItem& item) const;
};

// Sharpens rect of source into the same rectangle of destination and applies
// the darken / lighten blend there. Source and destination may be one plane.
// False when a part failed or the progress object was cancelled.
bool deblurClassic(const IRect& rect, const DataStorage::PixelPlane& source, DataStorage::PixelPlane& destination,
                   const LumidorParams& params, DataStorage::BaseProgressData* progress);

// The core without the blend. partMutex null: a top-level call (own progress
// scope; large rectangles split into parallel parts); non-null: one part of a
// split sharing the progress total. Exceptions of a top-level single-part run
// (allocation) leave the call; those of parallel parts make it return false.
bool deblurClassicPart(IRect rect, const DataStorage::PixelPlane& source, const LumidorParams& params,
                       DataStorage::PixelPlane& destination, DataStorage::BaseProgressData* progress,
                       QMutex* partMutex);

} // namespace Veltrin::Filters
