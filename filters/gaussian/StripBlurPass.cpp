/*
 * Connects the channel-generic blur templates to DataChannel. Each function converts its
 * rectangles to KernelRect and forwards the rest, so the blur itself runs in the templates. They
 * reach the channel through the StripChannelOps specialisation included here, which must be
 * visible before the instances are generated.
 */
#include "filters/gaussian/StripBlurPass.h"

#include "filters/gaussian/GaussianBlurImpl.h"
#include "filters/gaussian/StripBlurChannelOps.h"

namespace Veltrin::Filters {

using DataStorage::DataChannel;

// The body is visible only in this file, so callers elsewhere can link only to the type
// combinations instantiated below; a new one needs its own line there.
template <class Tin, class Tout, class BufT>
void blurStripsTransposed(const DataChannel& src, DataChannel& dst, const DataChannel* srcAlpha,
                          const DataChannel* divisor, const FastBlurAxis& axis, FastBlurBuffers<BufT>& buffers,
                          const IRect& readRect, const IRect& dstRect, const IRect& bounds, IPoint offset,
                          DataStorage::BaseProgressData* progress, bool clamp)
{
    // The offset is in source axes, which swap on output: source (70, 10) with offset (64, 0)
    // lands at destination (10, 6).
    blurStripsTransposedT<Tin, Tout>(src, dst, srcAlpha, divisor, axis, buffers, toKernelRect(readRect),
                                     toKernelRect(dstRect), toKernelRect(bounds), offset.x, offset.y, progress,
                                     clamp);
}

// The parameter types must match the template above exactly, or the explicit instantiation does
// not compile.
#define LUMIDOR_STRIP_INSTANCE(Tin, Tout, BufT)                                                                      \
    template void blurStripsTransposed<Tin, Tout, BufT>(const DataChannel&, DataChannel&, const DataChannel*,        \
                                                        const DataChannel*, const FastBlurAxis&,                     \
                                                        FastBlurBuffers<BufT>&, const IRect&, const IRect&,          \
                                                        const IRect&, IPoint, DataStorage::BaseProgressData*, bool);
// BufT has to be the non-float type of the pair, since typedArray asserts that it equals the
// sample type being loaded or stored.
LUMIDOR_STRIP_INSTANCE(float, float, float)
LUMIDOR_STRIP_INSTANCE(std::uint8_t, float, std::uint8_t)
LUMIDOR_STRIP_INSTANCE(float, std::uint8_t, std::uint8_t)
LUMIDOR_STRIP_INSTANCE(std::uint16_t, float, std::uint16_t)
LUMIDOR_STRIP_INSTANCE(float, std::uint16_t, std::uint16_t)
LUMIDOR_STRIP_INSTANCE(double, float, double)
LUMIDOR_STRIP_INSTANCE(float, double, double)
#undef LUMIDOR_STRIP_INSTANCE

void blurFloatChannel(const DataChannel& src, DataChannel& dst, const DataChannel* srcAlpha,
                      const DataChannel* divisor, DataChannel& intermediate, const FastBlurParams& params,
                      FastBlurBuffers<float>& buffers, const IRect& writeRect, const IRect& bounds,
                      DataStorage::BaseProgressData* progress, bool clamp)
{
    // Float on both sides means the samples go straight through the line buffers, without the
    // typed arrays.
    blurChannelHalves<float, float>(src, dst, srcAlpha, divisor, intermediate, params, buffers,
                                    toKernelRect(writeRect), toKernelRect(bounds), progress, clamp);
}

void gaussianBlurChannel(const DataChannel& src, DataChannel& dst, float sigmaX, float sigmaY, const IRect& area,
                         const IRect& bounds, DataStorage::BaseProgressData* progress, bool clamp)
{
    // Named so that it lives until the blur returns; an unnamed temporary would end before the
    // work starts.
    DataStorage::ProgressScope scope(progress);
    gaussianBlurChannelT(src, dst, sigmaX, sigmaY, toKernelRect(area), toKernelRect(bounds), progress, clamp);
}

} // namespace Veltrin::Filters
