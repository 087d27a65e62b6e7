#pragma once
// Draws one source channel into a rectangle of a destination channel through a
// projective record (destination pixels to source pixels): nearest, bilinear
// or bicubic, for 8-bit, 16-bit and float channels (T = uint8_t, uint16_t,
// float). Destination pixels the source does not reach keep the background.
#include "datastorage/DataChannel.h"
#include "datastorage/ProgressData.h"
#include "kernel/Matrix3x3.h"

namespace Veltrin::Document {

// rect is in destination coordinates and clipped to the destination;
// sourceBounds clips the footprint of a perspective that folds. True when the
// rectangle is done (also when there was nothing to do), false when the
// progress object's cancel flag stopped the walk. Throws std::logic_error,
// before anything is written, when either channel is not of type T.
template <class T>
bool ResampleChannelNearest(const DataStorage::DataChannel& source, DataStorage::DataChannel& destination,
                            const IRect& sourceBounds, const IRect& rect, const Matrix3x3& destToSource,
                            DataStorage::BaseProgressData* progress, T background);

// Under an affine shrink by two or more the source is first averaged over
// blocks of whole pixels; edge pixels fade to the background by the share of
// the pixel outside the source.
template <class T>
bool ResampleChannelBilinear(const DataStorage::DataChannel& source, DataStorage::DataChannel& destination,
                             const IRect& sourceBounds, const IRect& rect, const Matrix3x3& destToSource,
                             DataStorage::BaseProgressData* progress, T background);

// Keys cubic (a = -0.75); integer results are clamped to their range, float
// results to [0, 1] when clamp is set.
template <class T>
bool ResampleChannelBicubic(const DataStorage::DataChannel& source, DataStorage::DataChannel& destination,
                            const IRect& sourceBounds, const IRect& rect, const Matrix3x3& destToSource,
                            DataStorage::BaseProgressData* progress, T background, bool clamp);

} // namespace Veltrin::Document
