#pragma once
// The resampler member for a sample type and an interpolation kind.
#include "document/resample/ChannelResampler.h"
#include "document/resample/InterpolationKind.h"
#include "document/resample/PlaneResampler.h"

namespace Veltrin::Document {

// By the source channel's type (8-bit, 16-bit, float) with background 0 and,
// for bicubic, results clamped. Other types are left alone (true). A kind
// other than bilinear and bicubic means nearest.
bool ResampleChannel(const DataStorage::DataChannel& source, DataStorage::DataChannel& destination,
                     const IRect& sourceBounds, const IRect& destRect, const Matrix3x3& destToSource,
                     InterpolationKind kind, DataStorage::BaseProgressData* progress);

// By the source plane's common type, with no background values.
bool ResamplePlane(const DataStorage::PixelPlane& source, DataStorage::PixelPlane& destination, const IRect& destRect,
                   const Matrix3x3& destToSource, InterpolationKind kind, DataStorage::BaseProgressData* progress);

} // namespace Veltrin::Document
