/*
 * Turns a sample type and an interpolation kind known only at run time into a call of the matching
 * resampler template. The public functions switch on the source's type, and the helpers
 * channelMember and planeMember then switch on the kind.
 */
#include "document/resample/ResampleDispatch.h"

namespace Veltrin::Document {

namespace {

// The clamp flag passed to bicubic matters for float alone, where it holds results to [0, 1];
// integer results are clamped anyway.
template <class T>
bool channelMember(const DataStorage::DataChannel& s, DataStorage::DataChannel& d, const IRect& bounds,
                   const IRect& r, const Matrix3x3& m, InterpolationKind kind, DataStorage::BaseProgressData* p)
{
    switch (kind) {
    case InterpolationKind::Bilinear: return ResampleChannelBilinear<T>(s, d, bounds, r, m, p, T(0));
    case InterpolationKind::Bicubic: return ResampleChannelBicubic<T>(s, d, bounds, r, m, p, T(0), true);
    default: return ResampleChannelNearest<T>(s, d, bounds, r, m, p, T(0));
    }
}

// No background is passed, so a destination without Alpha gets the type's maximum where the source
// does not reach, 255 in 8 bits, whereas channelMember gives 0 there.
template <class T>
bool planeMember(const DataStorage::PixelPlane& s, DataStorage::PixelPlane& d, const IRect& r, const Matrix3x3& m,
                 InterpolationKind kind, DataStorage::BaseProgressData* p)
{
    switch (kind) {
    case InterpolationKind::Bilinear: return ResamplePlaneBilinear<T>(s, d, r, m, p);
    case InterpolationKind::Bicubic: return ResamplePlaneBicubic<T>(s, d, r, m, p);
    default: return ResamplePlaneNearest<T>(s, d, r, m, p);
    }
}

} // namespace

bool ResampleChannel(const DataStorage::DataChannel& source, DataStorage::DataChannel& destination,
                     const IRect& sourceBounds, const IRect& destRect, const Matrix3x3& destToSource,
                     InterpolationKind kind, DataStorage::BaseProgressData* progress)
{
    // Only the source's type is looked at; a destination of another type makes the chosen
    // resampler throw std::logic_error.
    switch (source.type()) {
    case DataStorage::kTypeU8:
        return channelMember<uint8_t>(source, destination, sourceBounds, destRect, destToSource, kind, progress);
    case DataStorage::kTypeU16:
        return channelMember<uint16_t>(source, destination, sourceBounds, destRect, destToSource, kind, progress);
    case DataStorage::kTypeFloat:
        return channelMember<float>(source, destination, sourceBounds, destRect, destToSource, kind, progress);
    default: return true;
    }
}

bool ResamplePlane(const DataStorage::PixelPlane& source, DataStorage::PixelPlane& destination, const IRect& destRect,
                   const Matrix3x3& destToSource, InterpolationKind kind, DataStorage::BaseProgressData* progress)
{
    switch (source.channelType()) {
    case DataStorage::kTypeU8:
        return planeMember<uint8_t>(source, destination, destRect, destToSource, kind, progress);
    case DataStorage::kTypeU16:
        return planeMember<uint16_t>(source, destination, destRect, destToSource, kind, progress);
    case DataStorage::kTypeFloat:
        return planeMember<float>(source, destination, destRect, destToSource, kind, progress);
    // The destination is untouched here, and the result is the same true as for a finished draw,
    // so a caller cannot tell the two apart.
    default: return true;
    }
}

} // namespace Veltrin::Document
