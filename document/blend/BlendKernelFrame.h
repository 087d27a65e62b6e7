#pragma once
// What every blend kernel shares: alpha inputs that always exist in the
// wanted sample type, and processors made once per call for each list of
// sample types the call meets.
#include "datastorage/BaseDataProcessing.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RunProcessing.h"

#include <array>
#include <deque>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Veltrin::Document::Detail {

// An alpha channel as a kernel reads it: the given one, a copy converted to
// the type a family needs beside a colour channel, or, when none is given,
// a uniform full channel of the plane's size (a missing alpha is opaque).
class AlphaInput {
public:
    AlphaInput(const DataStorage::DataChannel* alpha, const DataStorage::PixelPlane& plane);
    AlphaInput(const AlphaInput&) = delete;
    AlphaInput& operator=(const AlphaInput&) = delete;

    const DataStorage::DataChannel* get() const { return channel_; }
    // The alpha in the sample type t (the channel itself when it has it).
    const DataStorage::DataChannel* ofType(DataStorage::ChannelType t);

private:
    const DataStorage::DataChannel* channel_;
    DataStorage::DataChannel opaque_;
    std::vector<DataStorage::DataChannel> converted_;
};

// The processors of one kernel call, one for each list of argument types;
// none is made twice. Null for types the family has no instance for.
class ProcessorCache {
public:
    ProcessorCache(float opacity, bool inverted) : opacity_(opacity), inverted_(inverted) {}

    template <class Make>
    DataStorage::BaseDataProcessing* get(const std::array<int, 6>& types, Make make)
    {
        for (Entry& e : entries_)
            if (e.types == types)
                return e.processor.get();
        DataStorage::DataProcessingRef p = make();
        if (p) {
            p->SetParameter(opacity_);
            p->inverted = inverted_;
        }
        entries_.push_back({types, p});
        return p.get();
    }

private:
    struct Entry {
        std::array<int, 6> types;
        DataStorage::DataProcessingRef processor;
    };
    float opacity_;
    bool inverted_;
    std::vector<Entry> entries_;
};

// One colour pass of a call, planned before any channel is written so that a
// call whose family lacks an instance changes nothing.
struct ChannelPass {
    DataStorage::ChannelId id;
    DataStorage::BaseDataProcessing* processor;
};

// The passes of one kernel call, colour passes first and the alpha pass
// last, run tile by tile (RunProcessingTileByTile): the results of running
// them one after another, with each tile's planes read once from memory.
class CallPasses {
public:
    void add(DataStorage::BaseDataProcessing& p, DataStorage::DataChannel* out, const IRegion& region,
             std::initializer_list<DataStorage::InputRecord> in);
    // The alpha pass: out's alpha becomes the union of backdropAlpha and
    // layerAlpha times the opacity, when channels holds Alpha (a missing
    // alpha reads as opaque). Nothing when the family has no instance.
    // Returns the alpha channel it writes (null: none).
    DataStorage::DataChannel* addAlpha(DataStorage::PixelPlane& out, const IRegion& region,
                                       const DataStorage::ChannelSet& channels,
                                       const DataStorage::DataChannel* backdropAlpha,
                                       const DataStorage::DataChannel* layerAlpha, const IPoint& alphaOffset,
                                       float opacity);
    void run(const DataStorage::TileHook& tileHook = {}) const;

private:
    std::deque<DataStorage::OutputRecord> outs_; // the steps point into it
    std::vector<DataStorage::ProcessingStep> steps_;
    std::vector<DataStorage::DataProcessingRef> owned_;
    std::vector<std::unique_ptr<AlphaInput>> alphas_;
};

// The colour ids 1 to 12 of channels that out, backdrop and layer all have.
std::vector<DataStorage::ChannelId> colourIds(const DataStorage::ChannelSet& channels,
                                              const DataStorage::PixelPlane& out,
                                              const DataStorage::PixelPlane& backdrop,
                                              const DataStorage::PixelPlane& layer);

// The sample type of a plane's channel (0 when absent).
inline int typeOf(const DataStorage::PixelPlane& p, DataStorage::ChannelId id)
{
    const DataStorage::DataChannel* c = p.channel(id);
    return c ? c->type() : 0;
}

} // namespace Veltrin::Document::Detail
