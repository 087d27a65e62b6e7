#pragma once
// Gaussian blur of a plane's channels with separate horizontal and vertical
// sigmas, each axis approximated by three mixed-box passes, the two axes run
// as transposing strip passes through a float intermediate. Alpha-aware: with
// a varying alpha, colours are averaged weighted by it and alpha is blurred.

#include "datastorage/ChannelTypes.h"
#include "datastorage/Geometry.h"
#include "filters/common/ComputeError.h"

namespace Veltrin::DataStorage {
class PixelPlane;
class BaseProgressData;
}

namespace Veltrin::Filters {

// T is the sample type of every channel of both planes (u8, u16, float,
// double). dst may be src. The bounds start on a tile corner (the callers
// pass rectangles at the origin); samples outside them repeat the nearest
// inside. Sigmas of 0 or less on both axes copy the mask's channels over the
// area. Results are rounded to the type and, with clamp, kept in its range.
// Throws std::invalid_argument for bounds off the tile grid or planes of
// different sizes, std::bad_alloc when memory runs out; a cancel returns
// early (the channel in work may be partly written).
template <class T>
void gaussianBlurPlane(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, float sigmaX, float sigmaY,
                       const IRect& area, DataStorage::ChannelSet mask, const IRect& bounds,
                       DataStorage::BaseProgressData* progress, bool clamp, bool alphaWeighting);

// The entry for callers: picks the instance by the plane's common sample
// type and turns any failure into false (with its reason in `error`); a
// cancel also gives false. True when the blur ran to its end.
bool gaussianBlurPlaneAnyType(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, float sigmaX,
                              float sigmaY, const IRect& area, DataStorage::ChannelSet mask, const IRect& bounds,
                              DataStorage::BaseProgressData* progress, bool clamp, bool alphaWeighting,
                              ComputeError* error = nullptr);

} // namespace Veltrin::Filters
