/*
 * Supplies an alpha channel in the sample type asked for, making an opaque one when none is given,
 * and picks the colour channels that three planes have in common.
 */
#include "document/BlendKernelFrame.h"

namespace Veltrin::Document::Detail {

using namespace DataStorage;

AlphaInput::AlphaInput(const DataChannel* alpha, const PixelPlane& plane) : channel_(alpha)
{
    if (channel_)
        return;
    ChannelType t = plane.channelType();
    if (t != kTypeU8 && t != kTypeU16 && t != kTypeFloat)
        t = kTypeU8;
    const ISize size = plane.size();
    // An empty plane still gets a channel of 1 x 1.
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
    // Pointers handed out earlier point into this vector, so it must never reallocate; once the
    // reserved room is used up the answer is null.
    converted_.reserve(4);
    if (converted_.size() == converted_.capacity())
        return nullptr;
    converted_.emplace_back(*channel_, t);
    return &converted_.back();
}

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
