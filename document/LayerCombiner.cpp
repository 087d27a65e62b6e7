#include "document/LayerCombiner.h"

#include "datastorage/ConvertSamples.h"
#include "datastorage/DataProcessing_alpha_blend.h"
#include "datastorage/DataProcessing_blend.h"
#include "datastorage/RunProcessing.h"

namespace Veltrin::Document {

LayerCombiner::LayerCombiner() { setObjectName(QStringLiteral("LayerCombiner")); }

void LayerCombiner::Apply(DataStorage::PixelPlane& dst, const DataStorage::PixelPlane& src, const IRegion& region,
                          DataStorage::ChannelSet channels, const DataStorage::DataChannel* srcAlpha,
                          IPoint srcOffset) const
{
    using namespace DataStorage;
    if (region.isEmpty() || !srcAlpha)
        return;
    const float weight = opacity_ * fillOpacity_;
    // A backdrop without alpha is opaque.
    DataChannel opaque;
    const DataChannel* dstAlpha = dst.channel(kChAlpha);
    if (!dstAlpha) {
        opaque = DataChannel(dst.size(), dst.channelType());
        uint8_t full[8] = {};
        const uint8_t max = 255;
        ConvertSamples(full, &max, opaque.type(), kTypeU8, 1);
        opaque.fill(dst.rect(), full);
        dstAlpha = &opaque;
    }
    const ChannelSet colours = channels & dst.channelSet() & src.channelSet() & ~(channelBit(kChAlpha) | channelBit(kChMask));
    for (int id = 0; id < 32; ++id) {
        if (!(colours & (1u << id)))
            continue;
        const DataChannel* x2 = src.channel(ChannelId(id));
        DataChannel* x1 = dst.writableChannel(ChannelId(id));
        DataProcessingRef blend =
            CreateDataProcessing_blend(x1->type(), x1->type(), dstAlpha->type(), x2->type(), srcAlpha->type());
        if (!blend)
            continue;
        blend->SetParameter(weight);
        OutputRecord out{x1, region};
        RunProcessing(*blend, out, InputRecord{x1, {0, 0}}, InputRecord{dstAlpha, {0, 0}}, InputRecord{x2, srcOffset},
                      InputRecord{srcAlpha, srcOffset});
    }
    if (dst.hasChannel(kChAlpha) && (channels & channelBit(kChAlpha))) {
        DataChannel* a1 = dst.writableChannel(kChAlpha);
        DataProcessingRef alpha = CreateDataProcessing_alpha_blend(a1->type(), a1->type(), srcAlpha->type());
        if (alpha) {
            alpha->SetParameter(weight);
            OutputRecord out{a1, region};
            RunProcessing(*alpha, out, InputRecord{a1, {0, 0}}, InputRecord{srcAlpha, srcOffset});
        }
    }
}

LayerCombinerFilter::LayerCombinerFilter(const LayerCombinerFilter& other)
    : QObject(other.parent()), RefCounted<MultiThreadedLocks>()
{
    setObjectName(other.objectName());
}

} // namespace Veltrin::Document
