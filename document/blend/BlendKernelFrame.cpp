/*
 * Sets up the work around a blend kernel: alpha inputs that exist even when the caller has none,
 * and a list of processing steps collected first and executed together by run. Steps refer to
 * processors, outputs and inputs by pointer, so everything they name has to stay alive and in
 * place until run returns.
 */
#include "document/blend/BlendKernelFrame.h"

#include "datastorage/DataProcessing_alpha_blend.h"

namespace Veltrin::Document::Detail {

using namespace DataStorage;

AlphaInput::AlphaInput(const DataChannel* alpha, const PixelPlane& plane) : channel_(alpha)
{
    if (channel_)
        return;
    ChannelType t = plane.channelType();
    // Any other sample type gets an 8-bit opaque channel. Its sides are at least 1, so a 0 x 0
    // plane still yields a 1 x 1 channel.
    if (t != kTypeU8 && t != kTypeU16 && t != kTypeFloat)
        t = kTypeU8;
    const ISize size = plane.size();
    opaque_ = DataChannel(ISize{std::max(size.width, 1), std::max(size.height, 1)}, t);
    opaque_.fillRectMax(opaque_.rect());
    channel_ = &opaque_;
}

const DataChannel* AlphaInput::ofType(ChannelType t)
{
    if (channel_->type() == t)
        return channel_;
    for (const DataChannel& c : converted_)
        if (c.type() == t)
            return &c;
    // Earlier results point into converted_, so it must not reallocate. Space is reserved once,
    // and a full vector gives null instead of growing.
    converted_.reserve(4);
    if (converted_.size() == converted_.capacity())
        return nullptr;
    converted_.emplace_back(*channel_, t);
    return &converted_.back();
}

// Only the address of p is kept; the caller owns it and must hold it until run. outs_ is a deque
// because push_back there leaves earlier elements in place.
void CallPasses::add(BaseDataProcessing& p, DataChannel* out, const IRegion& region,
                     std::initializer_list<InputRecord> in)
{
    outs_.push_back(OutputRecord{out, region});
    ProcessingStep s;
    s.processor = &p;
    s.out = &outs_.back();
    for (const InputRecord& r : in)
        s.in[std::size_t(s.inputs++)] = r;
    steps_.push_back(s);
}

DataChannel* CallPasses::addAlpha(PixelPlane& out, const IRegion& region, const ChannelSet& channels,
                                  const DataChannel* backdropAlpha, const DataChannel* layerAlpha,
                                  const IPoint& alphaOffset, float opacity)
{
    if (!(channels & channelBit(kChAlpha)) || !out.hasChannel(kChAlpha))
        return nullptr;
    // Held through unique_ptr, the inputs keep their addresses when alphas_ grows, which the
    // recorded step relies on.
    const AlphaInput& ab = *alphas_.emplace_back(std::make_unique<AlphaInput>(backdropAlpha, out));
    const AlphaInput& as = *alphas_.emplace_back(std::make_unique<AlphaInput>(layerAlpha, out));
    DataChannel* a = out.writableChannel(kChAlpha);
    DataProcessingRef p = MakeDataProcessing_alpha_blend(a->type(), ab.get()->type(), as.get()->type());
    if (!p)
        return nullptr;
    p->SetParameter(opacity);
    owned_.push_back(p);
    add(*p, a, region, {InputRecord{ab.get(), {0, 0}}, InputRecord{as.get(), alphaOffset}});
    return a;
}

void CallPasses::run(const TileHook& tileHook) const { RunProcessingTileByTile(steps_, tileHook); }

std::vector<ChannelId> colourIds(const ChannelSet& channels, const PixelPlane& out, const PixelPlane& backdrop,
                                 const PixelPlane& layer)
{
    std::vector<ChannelId> ids;
    for (ChannelId id = kChGray; id <= kChIndexed; ++id)
        if ((channels & channelBit(id)) && out.hasChannel(id) && backdrop.hasChannel(id) && layer.hasChannel(id))
            ids.push_back(id);
    return ids;
}

} // namespace Veltrin::Document::Detail
