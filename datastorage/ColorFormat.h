#pragma once
// Colour-format codes: one 32-bit number per pixel layout of the colour
// engine. Bits 0-2 bytes per sample (1 u8, 2 u16, 0 float), 3-6 colour
// channels, 7-9 extra channels (never transformed, such as alpha), 10 reverse
// order, 11 last channel first, 12 reserved, 13 flavour, 16-20 colour space
// (0 raw device values, 4 Lab, 5 Gray, 6 RGB, 8 CMYK).
#include "datastorage/ChannelTypes.h"

#include <algorithm>
#include <cstdint>

namespace Veltrin::CMM {

namespace ColorFormatField {
constexpr uint32_t BytesPerSample(uint32_t c) { return c & 7u; }
constexpr uint32_t ColorChannels(uint32_t c) { return (c >> 3) & 15u; }
constexpr uint32_t ExtraChannels(uint32_t c) { return (c >> 7) & 7u; }
constexpr uint32_t Channels(uint32_t c) { return ColorChannels(c) + ExtraChannels(c); }
constexpr bool Reversed(uint32_t c) { return (c >> 10) & 1u; }
constexpr bool LastFirst(uint32_t c) { return (c >> 11) & 1u; }
// Bits 10 and 11 together: 0 natural, 1 reverse, 2 last first, 3 both.
constexpr uint32_t OrderBits(uint32_t c) { return (c >> 10) & 3u; }
constexpr bool Reserved(uint32_t c) { return (c >> 12) & 1u; }
constexpr bool Flavour(uint32_t c) { return (c >> 13) & 1u; }
constexpr uint32_t ColorSpace(uint32_t c) { return (c >> 16) & 31u; }
// Size in bytes of one sample; 0 for the unsupported sizes 3 to 7.
constexpr uint32_t SampleSize(uint32_t c)
{
    return BytesPerSample(c) == 0 ? 4u : (BytesPerSample(c) <= 2 ? BytesPerSample(c) : 0u);
}
constexpr uint32_t PixelSize(uint32_t c) { return Channels(c) * SampleSize(c); }
} // namespace ColorFormatField

// Colour-space numbers of the codes.
enum : uint32_t {
    kColorFormatSpaceNone = 0,
    kColorFormatSpaceLab = 4,
    kColorFormatSpaceGray = 5,
    kColorFormatSpaceRGB = 6,
    kColorFormatSpaceCMYK = 8,
};

// Codes the engine makes for its own sampling.
inline constexpr uint32_t kColorFormatLabFloat = 262168;
inline constexpr uint32_t kColorFormatLab16 = 262170;
inline constexpr uint32_t kColorFormatCMYK16 = 524322;
// 16-bit raw device values of n channels without colour space.
constexpr uint32_t RawColorFormat(int channels) { return (uint32_t(channels) & 15u) << 3 | 2u; }

// One code and its fields.
class cColorFormat {
public:
    constexpr cColorFormat(uint32_t c = 0) : code(c) {}

    constexpr uint32_t bytesPerSample() const { return ColorFormatField::BytesPerSample(code); }
    constexpr uint32_t colorChannels() const { return ColorFormatField::ColorChannels(code); }
    constexpr uint32_t extraChannels() const { return ColorFormatField::ExtraChannels(code); }
    constexpr uint32_t channels() const { return ColorFormatField::Channels(code); }
    constexpr bool reversed() const { return ColorFormatField::Reversed(code); }
    constexpr bool lastFirst() const { return ColorFormatField::LastFirst(code); }
    constexpr bool flavour() const { return ColorFormatField::Flavour(code); }
    constexpr uint32_t colorSpace() const { return ColorFormatField::ColorSpace(code); }

    uint32_t code;
};

// A code fixed at compile time; holds no data.
template <uint32_t N>
struct tColorFormat {
    static constexpr uint32_t code = N;
    static constexpr uint32_t bytesPerSample = ColorFormatField::BytesPerSample(N);
    static constexpr uint32_t colorChannels = ColorFormatField::ColorChannels(N);
    static constexpr uint32_t extraChannels = ColorFormatField::ExtraChannels(N);
    static constexpr uint32_t channels = ColorFormatField::Channels(N);
    static constexpr bool reversed = ColorFormatField::Reversed(N);
    static constexpr bool lastFirst = ColorFormatField::LastFirst(N);
    static constexpr bool flavour = ColorFormatField::Flavour(N);
    static constexpr uint32_t colorSpace = ColorFormatField::ColorSpace(N);
};

// The codes the system uses: the 24 plain plane layouts (Lab, Gray, RGB and
// CMYK; float, 8 and 16 bits; without and with alpha) and the two byte
// layouts of the display upload (B, G, R and B, G, R, A).
inline constexpr uint32_t kColorFormatsInUse[] = {
    262168, 262169, 262170, 262296, 262297, 262298, 327688, 327689, 327690, 327816, 327817, 327818, 393240,
    393241, 393242, 393368, 393369, 393370, 394265, 396441, 524320, 524321, 524322, 524448, 524449, 524450,
};

// The pixel-storage channel ids of a code in memory order (Lab, Gray, RGB or
// CMYK colour channels, Alpha for exactly one extra channel); returns their
// number, 0 for a code whose colour space names no channels.
inline int ColorFormatChannelIds(uint32_t code, int32_t ids[16])
{
    using namespace DataStorage;
    int n = 0;
    switch (ColorFormatField::ColorSpace(code)) {
    case kColorFormatSpaceLab:
        ids[n++] = kChL;
        ids[n++] = kChA;
        ids[n++] = kChB;
        break;
    case kColorFormatSpaceGray: ids[n++] = kChGray; break;
    case kColorFormatSpaceRGB:
        ids[n++] = kChRed;
        ids[n++] = kChGreen;
        ids[n++] = kChBlue;
        break;
    case kColorFormatSpaceCMYK:
        ids[n++] = kChCyan;
        ids[n++] = kChMagenta;
        ids[n++] = kChYellow;
        ids[n++] = kChBlack;
        break;
    default: return 0;
    }
    if (ColorFormatField::ExtraChannels(code) == 1)
        ids[n++] = kChAlpha;
    if (ColorFormatField::LastFirst(code))
        std::rotate(ids, ids + n - 1, ids + n);
    if (ColorFormatField::Reversed(code) && n > 1)
        std::reverse(ids, ids + n);
    return n;
}

// The pixel-storage sample type (-1 u8, -2 u16, -3 float); 0 when unsupported.
constexpr int32_t ColorFormatChannelType(uint32_t code)
{
    switch (ColorFormatField::BytesPerSample(code)) {
    case 0: return DataStorage::kTypeFloat;
    case 1: return DataStorage::kTypeU8;
    case 2: return DataStorage::kTypeU16;
    default: return 0;
    }
}

} // namespace Veltrin::CMM
