#pragma once
// Each mode's computation over a whole image, as it sets a CalcThread up:
// the rows of ProductModes.h name these (their wholeImage column), and a run
// without the window calls its row's with the row's blocks. Source and
// destination may be one plane; the records come sanitized. Each gives the
// pixels of its interactive filter for the same record.
#include "datastorage/PixelPlane.h"
#include "filters/deblur/LumidorParams.h"
#include "filters/lens/IrisHelper.h"
#include "filters/lens/LensBlurParams.h"
#include "filters/lens/TiltShiftHelper.h"
#include "filters/motion/MotionParams.h"
#include "filters/radial/RadialParams.h"

namespace Veltrin {

class CalcThread;

// The network starts loading now when the record asks for the neural path.
void wholeImageDeblur(CalcThread& thread, const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                      const Filters::LumidorParams& params);
void wholeImageTiltShift(CalcThread& thread, const DataStorage::PixelPlane* source,
                         DataStorage::PixelPlane* destination, const Filters::LensBlurParams& params,
                         const Filters::TiltShiftMarkup& markup);
void wholeImageIris(CalcThread& thread, const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                    const Filters::LensBlurParams& params, const Filters::IrisMarkup& markup);
// Only what the content can reach is blurred, as the interactive filter
// does; beyond it the source's colours are copied.
void wholeImageMotion(CalcThread& thread, const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                      const Filters::MotionParams& params);
void wholeImageRadial(CalcThread& thread, const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                      const Filters::RadialParams& params);

} // namespace Veltrin
