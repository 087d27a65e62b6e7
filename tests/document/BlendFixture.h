#pragma once
// Small planes for the blend tests: made from sample lists, read back as
// doubles, compared channel by channel.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"

#include <cstdint>
#include <vector>

namespace BlendFixture {

using namespace Veltrin;
using namespace Veltrin::DataStorage;

inline double maxOf(ChannelType t) { return t == kTypeU8 ? 255.0 : t == kTypeU16 ? 65535.0 : 1.0; }

inline double sampleAt(const DataChannel& c, int x, int y)
{
    DataChannel::TileReadOnly t(&c, c.tileNumber(x / 64, y / 64));
    const int i = (y % 64) * 64 + x % 64;
    switch (c.type()) {
    case kTypeU8: return t.ptr<uint8_t>()[i];
    case kTypeU16: return t.ptr<uint16_t>()[i];
    default: return t.ptr<float>()[i];
    }
}

// Writes v (in the channel's own scale) into every listed pixel.
inline void setSamples(DataChannel& c, const std::vector<double>& v)
{
    const int w = c.width();
    for (int n = 0; n < int(v.size()); ++n) {
        const int x = n % w, y = n / w;
        DataChannel::TileReadWrite t(&c, c.tileNumber(x / 64, y / 64));
        const int i = (y % 64) * 64 + x % 64;
        switch (c.type()) {
        case kTypeU8: t.ptr<uint8_t>()[i] = uint8_t(v[n]); break;
        case kTypeU16: t.ptr<uint16_t>()[i] = uint16_t(v[n]); break;
        default: t.ptr<float>()[i] = float(v[n]); break;
        }
    }
}

// Random samples in every channel of the plane: integers over their whole
// range, floats in 0..1 in steps of 1/1000; with opaqueAlpha the alpha at
// full scale.
template <class Rng>
void randomize(PixelPlane& p, Rng& rng, bool opaqueAlpha = false)
{
    for (ChannelId id = 0; id < kMaxChannelSlots; ++id) {
        DataChannel* c = p.hasChannel(id) ? p.writableChannel(id) : nullptr;
        if (!c)
            continue;
        const ChannelType t = c->type();
        std::vector<double> v(std::size_t(c->width()) * c->height());
        for (double& s : v)
            s = id == kChAlpha && opaqueAlpha ? maxOf(t)
                : t == kTypeFloat           ? double(float(rng() % 1001) / 1000.0f)
                                            : double(rng() % (unsigned(maxOf(t)) + 1));
        setSamples(*c, v);
    }
}

inline std::vector<double> samples(const DataChannel& c)
{
    std::vector<double> v;
    v.reserve(std::size_t(c.width()) * c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            v.push_back(sampleAt(c, x, y));
    return v;
}

// A one-pixel plane of the set (with Alpha) holding the colour values in
// channel-id order and the alpha.
inline PixelPlane pixelPlane(ChannelSet colours, ChannelType type, const std::vector<double>& values, double alpha)
{
    PixelPlane p(colours | channelBit(kChAlpha), type, ISize{1, 1});
    int k = 0;
    for (ChannelId id = kChGray; id <= kChIndexed; ++id)
        if (colours & channelBit(id))
            setSamples(*p.writableChannel(id), {values[k++]});
    setSamples(*p.writableChannel(kChAlpha), {alpha});
    return p;
}

inline std::vector<double> pixelOf(const PixelPlane& p, ChannelSet colours, int x = 0, int y = 0)
{
    std::vector<double> v;
    for (ChannelId id = kChGray; id <= kChIndexed; ++id)
        if (colours & channelBit(id))
            v.push_back(sampleAt(*p.channel(id), x, y));
    return v;
}

} // namespace BlendFixture
