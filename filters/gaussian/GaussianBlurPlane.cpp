/*
 * Checks the arguments of a plane blur, wraps both planes in views of channel lookups and hands
 * them to the core, which does the filtering. The typed template does the checking; the untyped
 * entry chooses its instance and runs it inside a guard. Every check comes before the core call,
 * so a rejected call leaves dst as it was.
 */
#include "filters/gaussian/GaussianBlurPlane.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "filters/common/ComputeGuard.h"
#include "filters/common/PremultiplySamples.h"
#include "filters/gaussian/GaussianBlurPlaneCore.h"

#include <stdexcept>

namespace Veltrin::Filters {

using namespace DataStorage;

template <class T>
void gaussianBlurPlane(const PixelPlane& src, PixelPlane& dst, float sigmaX, float sigmaY, const IRect& area,
                       ChannelSet mask, const IRect& bounds, BaseProgressData* progress, bool clamp,
                       bool alphaWeighting)
{
    if (!(src.size() == dst.size()))
        throw std::invalid_argument("gaussianBlurPlane: planes of different sizes");
    // The low six bits are zero only for multiples of 64: 128 and -64 pass, 70 leaves 6 and
    // throws. The bounds are tested as passed, before clipping.
    if ((bounds.left & 63) || (bounds.top & 63))
        throw std::invalid_argument("gaussianBlurPlane: bounds off the tile grid");
    // The core repeats edge samples from this rectangle, so it must not reach past the plane. If
    // it comes out empty, a blur with a positive sigma writes nothing.
    const IRect b = bounds.intersected(src.rect());
    for (ChannelId id = 0; id < kMaxChannelSlots; ++id) {
        if (!(mask & channelBit(id)))
            continue;
        const ChannelType want = SampleTypeOf<T>::value;
        // The core handles every channel as T, so a mismatch must stop here. A channel missing
        // from either plane passes, since the core skips it.
        if ((src.hasChannel(id) && src.channelTypeOf(id) != want) ||
            (dst.hasChannel(id) && dst.channelTypeOf(id) != want))
            throw std::invalid_argument("gaussianBlurPlane: channel of another sample type");
    }
    PixelPlane& mutableDst = dst;
    const GaussianPlaneView sv{
        [&src](ChannelId id) { return src.channel(id); },
        [&mutableDst](ChannelId id) -> DataChannel& { return *mutableDst.writableChannel(id); }};
    // Dereferencing without a null test relies on the core asking channel() of this view before
    // writable().
    const GaussianPlaneView dv{
        [&dst](ChannelId id) { return dst.channel(id); },
        [&mutableDst](ChannelId id) -> DataChannel& { return *mutableDst.writableChannel(id); }};
    // Equal addresses mean blurring in place, which lets the core skip plain copies, such as when
    // neither sigma is positive.
    gaussianBlurPlaneCore<T>(sv, dv, &src == &dst, sigmaX, sigmaY, area, mask, b, progress, clamp, alphaWeighting);
}

// The template body is visible only in this source file, so other callers can link just these four
// instances. A new sample type needs one here and a case in the switch below.
template void gaussianBlurPlane<std::uint8_t>(const PixelPlane&, PixelPlane&, float, float, const IRect&, ChannelSet,
                                              const IRect&, BaseProgressData*, bool, bool);
template void gaussianBlurPlane<std::uint16_t>(const PixelPlane&, PixelPlane&, float, float, const IRect&, ChannelSet,
                                               const IRect&, BaseProgressData*, bool, bool);
template void gaussianBlurPlane<float>(const PixelPlane&, PixelPlane&, float, float, const IRect&, ChannelSet,
                                       const IRect&, BaseProgressData*, bool, bool);
template void gaussianBlurPlane<double>(const PixelPlane&, PixelPlane&, float, float, const IRect&, ChannelSet,
                                        const IRect&, BaseProgressData*, bool, bool);

bool gaussianBlurPlaneAnyType(const PixelPlane& src, PixelPlane& dst, float sigmaX, float sigmaY, const IRect& area,
                              ChannelSet mask, const IRect& bounds, BaseProgressData* progress, bool clamp,
                              bool alphaWeighting, ComputeError* error)
{
    return guardedCompute(error, [&]() -> bool {
        // Channel 0 alone picks the instance; the template then rejects masked channels of a
        // different type.
        switch (src.channelTypeOf(0)) {
        case kTypeU8:
            gaussianBlurPlane<std::uint8_t>(src, dst, sigmaX, sigmaY, area, mask, bounds, progress, clamp,
                                            alphaWeighting);
            break;
        case kTypeU16:
            gaussianBlurPlane<std::uint16_t>(src, dst, sigmaX, sigmaY, area, mask, bounds, progress, clamp,
                                             alphaWeighting);
            break;
        case kTypeFloat:
            gaussianBlurPlane<float>(src, dst, sigmaX, sigmaY, area, mask, bounds, progress, clamp, alphaWeighting);
            break;
        case kTypeDouble:
            gaussianBlurPlane<double>(src, dst, sigmaX, sigmaY, area, mask, bounds, progress, clamp, alphaWeighting);
            break;
        default: throw std::invalid_argument("gaussianBlurPlane: the plane has no common numeric sample type");
        }
        // A cancelled core returns normally without throwing, so the flag must be read here.
        // Without a progress object, finishing counts as success.
        return !(progress && progress->isCancelled());
    });
}

} // namespace Veltrin::Filters
