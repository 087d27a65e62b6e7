#pragma once
// The 8-bit luminance guide that the stroke propagation follows: one value
// per pixel from the plane's colour channels (Gray, RGB, CMYK or Lab).
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"

#include <cstdint>

namespace Veltrin {

// Writes the guide of rectangle r of the plane into `guide` (unsigned 8-bit,
// the plane's size), tile by tile, one progress step per tile; a cancel stops
// after the current tile. T is the colour channels' sample type: uint8_t,
// uint16_t, float or double. Indexed planes and unknown colour models leave
// the guide untouched.
template <class T>
void convertToY(const DataStorage::PixelPlane& plane, DataStorage::DataChannel& guide, const IRect& r,
                DataStorage::BaseProgressData* progress);

// The instance for the type of the plane's first channel; false (nothing
// written) for any type but the four numeric ones.
bool convertToYByType(const DataStorage::PixelPlane& plane, DataStorage::DataChannel& guide, const IRect& r,
                      DataStorage::BaseProgressData* progress);

// The stored byte for a luminance value already scaled to 0..255: rounded
// half away from zero, low 8 bits kept (no clamping); values no integer can
// hold give the nearest representable one first.
std::uint8_t lumaByte(float y);

} // namespace Veltrin
