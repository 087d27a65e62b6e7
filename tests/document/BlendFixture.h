#pragma once
// Small planes for the blend tests: made from sample lists, read back as
// doubles, compared channel by channel.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"

#include <algorithm>
#include <cmath>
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
                : t == kTypeFloat             ? double(float(rng() % 1001) / 1000.0f)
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

// ---- the W3C blend functions in double (the system's own B where W3C has none) ----

inline double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

inline double softLight(double b, double s)
{
    if (s <= 0.5)
        return b - (1 - 2 * s) * b * (1 - b);
    const double d = b <= 0.25 ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
    return b + (2 * s - 1) * (d - b);
}

inline double colorDodge(double b, double s) { return s < 1 ? std::min(1.0, b / (1 - s)) : (b != 0 ? 1 : 0); }
inline double colorBurn(double b, double s) { return s > 0 ? 1 - std::min(1.0, (1 - b) / s) : (b == 1 ? 1 : 0); }

// The blend function B(Cb, Cs) of a mode id.
inline double blendOf(int mode, double b, double s)
{
    switch (mode) {
    case 2: return s;
    case 10: return std::min(b, s);
    case 11: return b * s;
    case 12: return colorBurn(b, s);
    case 13: return clamp01(b + s - 1);
    case 20: return std::max(b, s);
    case 21: return b + s - b * s;
    case 22: return colorDodge(b, s);
    case 23: return clamp01(b + s);
    case 30: return b <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
    case 31: return softLight(b, s);
    case 32: return s <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
    case 33: return clamp01(b + 2 * s - 1);
    case 34:
        if (s >= 1)
            return 1;
        if (s <= 0)
            return 0;
        return s < 0.5 ? colorBurn(b, 2 * s) : colorDodge(b, 2 * s - 1);
    case 35: return clamp01(s <= 0.5 ? std::min(b, 2 * s) : std::max(b, 2 * s - 1));
    case 36: return (b == 1 || s > 1 - b) ? 1 : 0;
    case 40: return std::abs(b - s);
    case 41: return b + s - 2 * b * s;
    case 42: return s < b ? b - s : 0;
    case 43: return b < s ? b / s : 1;
    case 99: return clamp01(b + s - 0.5); // Lab a and b
    }
    return s;
}

} // namespace BlendFixture
