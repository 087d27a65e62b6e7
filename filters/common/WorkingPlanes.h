#pragma once
// The float RGB planes the deblur paths compute on, converted from and back
// into the image through the colour engine. An RGB image keeps its own
// profile on its float RGB plane, so its colours pass unchanged; any other
// colour model goes through the RGB working profile.
#include "datastorage/PixelPlane.h"

namespace Veltrin::Filters {

// Red, Green and Blue as floats.
const DataStorage::PixelFormat& rgbFloatFormat();

// The profile of a float RGB plane computed from the image.
DataStorage::PixelPlane::ProfilePtr rgbWorkingProfile(const DataStorage::PixelPlane& image);

// Rectangle r of the image converted into a new float RGB plane of r's size
// (at 0, 0). std::runtime_error for an image without Gray, RGB, CMYK or Lab
// colours, or when the conversion cannot be made.
DataStorage::PixelPlane floatRgbOf(const DataStorage::PixelPlane& image, const IRect& r);

// Throws what floatRgbOf and the way back into destination would throw,
// before any pixel is computed.
void checkFloatRgbConversions(const DataStorage::PixelPlane& image, const DataStorage::PixelPlane& destination);

} // namespace Veltrin::Filters
