#pragma once
// Draws a source plane into a rectangle of a destination plane through a
// projective record (destination pixels to source pixels), colour channels
// together with Alpha: nearest, bilinear or bicubic, for planes of 8-bit,
// 16-bit and float channels (T = uint8_t, uint16_t, float).
//
// Where the source does not reach, a destination with Alpha becomes
// transparent (its colours keep their values) and one without Alpha takes the
// background, one value per resampled channel in ascending channel id (null:
// the type's maximum); partly transparent source pixels are blended over that
// background. Nearest and bilinear resample the colour channels (ids 1 to 12),
// bicubic every channel but Alpha.
//
// True when the rectangle is done (also when there was nothing to do), false
// when the progress object's cancel flag stopped the walk. Throws
// std::logic_error, before anything is written, when a resampled channel, the
// source Alpha or the destination's counterpart is missing or not of type T.
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "kernel/Matrix3x3.h"

namespace Veltrin::Document {

template <class T>
bool ResamplePlaneNearest(const DataStorage::PixelPlane& source, DataStorage::PixelPlane& destination,
                          const IRect& rect, const Matrix3x3& destToSource,
                          DataStorage::BaseProgressData* progress = nullptr, const T* background = nullptr);

template <class T>
bool ResamplePlaneBilinear(const DataStorage::PixelPlane& source, DataStorage::PixelPlane& destination,
                           const IRect& rect, const Matrix3x3& destToSource,
                           DataStorage::BaseProgressData* progress = nullptr, const T* background = nullptr);

template <class T>
bool ResamplePlaneBicubic(const DataStorage::PixelPlane& source, DataStorage::PixelPlane& destination,
                          const IRect& rect, const Matrix3x3& destToSource,
                          DataStorage::BaseProgressData* progress = nullptr, const T* background = nullptr);

} // namespace Veltrin::Document
