#include "filters/deblur/LumidorParams.h"

#include <algorithm>
#include <cstring>

namespace Veltrin::Document::Filters {

namespace {

std::int32_t readInt(const std::uint8_t* p)
{
    return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
                        | std::uint32_t(p[3]) << 24);
}

void writeInt(std::uint8_t* p, std::int32_t v)
{
    const auto u = std::uint32_t(v);
    p[0] = std::uint8_t(u);
    p[1] = std::uint8_t(u >> 8);
    p[2] = std::uint8_t(u >> 16);
    p[3] = std::uint8_t(u >> 24);
}

} // namespace

LumidorParams LumidorParams::settingsDefaults()
{
    LumidorParams p;
    p.Use_AI = true;
    p.Use_TA = false;
    return p;
}

LumidorParams LumidorParams::zeroed()
{
    LumidorParams p;
    p.Use_AI = p.Use_TA = p.DeNoise = false;
    p.Blur_AI = p.Levels_deblur = p.Radius = p.ar = p.SigmaBlur = 0;
    p.DetFine = p.DetCoarse = p.Darken = p.Lighten = 0;
    return p;
}

LumidorParams LumidorParams::clamped() const
{
    LumidorParams p = *this;
    clampRecordFields(p, kLumidorFields);
    return p;
}

bool LumidorParams::inRange() const
{
    return recordFieldsInRange(*this, kLumidorFields);
}

LumidorParams LumidorParams::fromBytes(const void* data, std::size_t size)
{
    std::uint8_t raw[sizeof(LumidorParams)];
    LumidorParams defaults;
    defaults.toBytes(raw);
    if (data)
        std::memcpy(raw, data, std::min(size, sizeof(raw)));
    LumidorParams p;
    // Flags are read as bytes: a stray value must not become an invalid bool.
    p.Use_AI = raw[0] != 0;
    p.Use_TA = raw[1] != 0;
    p.Blur_AI = readInt(raw + 4);
    p.Levels_deblur = readInt(raw + 8);
    p.DeNoise = raw[12] != 0;
    p.Radius = readInt(raw + 16);
    p.ar = readInt(raw + 20);
    p.SigmaBlur = readInt(raw + 24);
    p.DetFine = readInt(raw + 28);
    p.DetCoarse = readInt(raw + 32);
    p.Darken = readInt(raw + 36);
    p.Lighten = readInt(raw + 40);
    return p.clamped();
}

void LumidorParams::toBytes(void* data) const
{
    auto* raw = static_cast<std::uint8_t*>(data);
    std::memset(raw, 0, sizeof(LumidorParams));
    raw[0] = Use_AI ? 1 : 0;
    raw[1] = Use_TA ? 1 : 0;
    writeInt(raw + 4, Blur_AI);
    writeInt(raw + 8, Levels_deblur);
    raw[12] = DeNoise ? 1 : 0;
    writeInt(raw + 16, Radius);
    writeInt(raw + 20, ar);
    writeInt(raw + 24, SigmaBlur);
    writeInt(raw + 28, DetFine);
    writeInt(raw + 32, DetCoarse);
    writeInt(raw + 36, Darken);
    writeInt(raw + 40, Lighten);
}

bool LumidorParams::operator==(const LumidorParams& o) const
{
    if (Use_AI != o.Use_AI || Use_TA != o.Use_TA)
        return false;
    if (!Use_AI && !Use_TA)
        return false;
    const bool neuralSame = Blur_AI == o.Blur_AI && Levels_deblur == o.Levels_deblur;
    const bool classicSame = DeNoise == o.DeNoise && Radius == o.Radius && ar == o.ar
                          && SigmaBlur == o.SigmaBlur && DetFine == o.DetFine
                          && DetCoarse == o.DetCoarse;
    if (Use_AI && Use_TA)
        return neuralSame && classicSame;
    return Use_AI ? neuralSame : classicSame;
}

} // namespace Veltrin::Document::Filters
