// Blend If: thins a layer's alpha by the ranges of its own and the
// underlying colour before the layer is composited.
#include "document/blend/BlendIfKernels.h"
#include "document/blend/LayerCombiner.h"

#include "datastorage/RunProcessing.h"

#include <bit>

namespace Veltrin::Document {

using namespace DataStorage;
using namespace Detail;

namespace {

// The thresholds of a range in the sample type of the kernel.
template <int T>
void setThresholds(DP_BlendIf<T>& k, const BlendIfRange& r)
{
    // Brings an 8-bit threshold onto the scale of the alpha's samples, because the kernels compare
    // without converting. For 16 bits the factor 257 maps the ends exactly: 255 becomes 65535 and
    // 128 becomes 32896. The float factor is about 1/255.
    auto scale = [](uint8_t v) -> Simd::Sample<T> {
        if constexpr (T == -1)
            return v;
        else if constexpr (T == -2)
            return uint16_t(v * 257u);
        else
            return float(v) * std::bit_cast<float>(0x3B808081u);
    };
    k.MinBeg = scale(r.MinBeg);
    k.MinEnd = scale(r.MinEnd);
    k.MaxBeg = scale(r.MaxBeg);
    k.MaxEnd = scale(r.MaxEnd);
}

// Runs one range over the region with alpha as both input and output, so a second active range
// thins what the first one left.
template <int T>
void runPass(DataChannel& alpha, const IRegion& region, ChannelSet model, const BlendIfRange& range,
             const PixelPlane& plane, const IPoint& offset)
{
    // Every test channel must have the alpha's sample type.
    auto in = [&](ChannelId id) { return InputRecord{plane.channel(id), offset}; };
    // The channels come from the layer's model, but the plane may be the backdrop. If it lacks one
    // of them or stores it in another type, the range is skipped and alpha stays as it was.
    for (ChannelId id = kChGray; id <= kChB; ++id)
        if ((model & channelBit(id)) && (!plane.channel(id) || plane.channel(id)->type() != T))
            return;
    OutputRecord out{&alpha, region};
    const InputRecord a{&alpha, {0, 0}};
    if (model == kSetRGB) {
        DP_BlendIf_RGB<T> k;
        setThresholds<T>(k, range);
        RunProcessing(k, out, a, in(kChRed), in(kChGreen), in(kChBlue));
    } else if (model == kSetCMYK) {
        DP_BlendIf_CMYK<T> k;
        setThresholds<T>(k, range);
        RunProcessing(k, out, a, in(kChCyan), in(kChMagenta), in(kChYellow), in(kChBlack));
    } else {
        // Gray and Lab share the one-channel kernel. For Lab the test looks at kChL alone,
        // although the loop above also demands kChA and kChB in the alpha's type.
        DP_BlendIf<T> k;
        setThresholds<T>(k, range);
        RunProcessing(k, out, a, in(model == kSetGray ? kChGray : kChL));
    }
}

void pass(DataChannel& alpha, const IRegion& region, ChannelSet model, const BlendIfRange& range,
          const PixelPlane& plane, const IPoint& offset)
{
    // The alpha's type picks the instantiation; a type outside these three leaves alpha untouched.
    switch (alpha.type()) {
    case kTypeU8: return runPass<-1>(alpha, region, model, range, plane, offset);
    case kTypeU16: return runPass<-2>(alpha, region, model, range, plane, offset);
    case kTypeFloat: return runPass<-3>(alpha, region, model, range, plane, offset);
    default: return;
    }
}

} // namespace

void LayerCombinerFilter::Apply(DataChannel& alpha, const IRegion& region, const PixelPlane& layer,
                                const IPoint& layerOffset, const PixelPlane& backdrop,
                                const IPoint& backdropOffset) const
{
    // The layer's model also governs the test on the backdrop, so both ranges are judged in the
    // same colour channels.
    const ChannelSet model = layer.channelSet(0x7FFFFFFF) & kSetColor;
    if (model != kSetGray && model != kSetRGB && model != kSetCMYK && model != kSetLab)
        return;
    if (ThisLayer.isActive())
        pass(alpha, region, model, ThisLayer, layer, layerOffset);
    if (UnderlyingLayer.isActive())
        pass(alpha, region, model, UnderlyingLayer, backdrop, backdropOffset);
}

} // namespace Veltrin::Document
