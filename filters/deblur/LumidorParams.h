#pragma once
// The deblur parameter record: what the panel sets, what presets and the host
// store, and what the classic and neural paths read.
//
// Filled from: the host's record (its first 44 bytes, read by the host
// bridge when a Start begins), the host's parameter tree, the filter's
// settings, user and built-in presets and the document. Each of these entries
// passes the record through clamped() once; the computations below it
// assume a clamped record and only assert it.

#include "filters/common/RecordFields.h"

#include <cstddef>
#include <cstdint>

namespace Veltrin::Document::Filters {

// 44 bytes, little-endian; kept unchanged as the mode-1 slice of the host's
// parameter record, so the layout is fixed (see the static_asserts below).
struct LumidorParams
{
    bool Use_AI = false;        // neural path on
    bool Use_TA = true;         // classic (guided-filter) path on
    std::uint8_t reserved0[2] = {0, 0};
    std::int32_t Blur_AI = 6;   // neural pyramid blur, sigma = Blur_AI / 9
    std::int32_t Levels_deblur = 5;
    bool DeNoise = true;        // denoise pass of the classic path
    std::uint8_t reserved1[3] = {0, 0, 0};
    std::int32_t Radius = 5;    // guided-filter radius of the fine level
    std::int32_t ar = 2;        // extra radius of the coarse level
    std::int32_t SigmaBlur = 1; // eps = (SigmaBlur * 0.1)^2
    std::int32_t DetFine = 20;  // fine-detail gain x 10
    std::int32_t DetCoarse = 20;// coarse-detail gain x 10
    std::int32_t Darken = 80;   // percent of a darkening change kept
    std::int32_t Lighten = 21;  // percent of a lightening change kept

    // Ranges the panel offers (the field table below clamps by them).
    struct Range { std::int32_t min, max; };
    static constexpr Range BlurAIRange{0, 30};
    static constexpr Range LevelsRange{2, 9};
    static constexpr Range RadiusRange{1, 10};
    static constexpr Range ExtraRadiusRange{0, 10};
    static constexpr Range SigmaBlurRange{1, 10};
    static constexpr Range DetailRange{0, 50};
    static constexpr Range PercentRange{0, 100};

    // Record defaults: classic path only.
    static LumidorParams recordDefaults() { return LumidorParams{}; }
    // Settings defaults: the same values with the neural path on, the classic off.
    static LumidorParams settingsDefaults();
    // All fields zero (the initial "last result" record).
    static LumidorParams zeroed();

    // The record's sanitizer: every numeric field limited to its range.
    LumidorParams clamped() const;
    // Whether clamped() would change nothing (for assertions).
    bool inRange() const;

    // The entry of the host's 44 raw bytes: flag bytes other than 0 count as
    // set, the record is clamped(). Fewer bytes than the record leave the rest
    // at the record defaults.
    static LumidorParams fromBytes(const void* data, std::size_t size);
    // Writes the 44-byte little-endian form (reserved bytes 0).
    void toBytes(void* data) const;

    // Compares the inputs of the computation stages (not Darken / Lighten):
    // both paths off never compares equal.
    bool operator==(const LumidorParams& other) const;
    bool operator!=(const LumidorParams& other) const { return !(*this == other); }

    // Derived values of the classic path, in single precision.
    float sigma() const { return float(SigmaBlur) * 0.1f; }
    float eps() const { const float s = sigma(); return s * s; }
    float fineGain() const { return float(DetFine) * 0.1f; }
    float coarseGain() const { return float(DetCoarse) * 0.1f; }
};

static_assert(sizeof(LumidorParams) == 44);
static_assert(offsetof(LumidorParams, Blur_AI) == 4);
static_assert(offsetof(LumidorParams, Levels_deblur) == 8);
static_assert(offsetof(LumidorParams, DeNoise) == 12);
static_assert(offsetof(LumidorParams, Radius) == 16);
static_assert(offsetof(LumidorParams, ar) == 20);
static_assert(offsetof(LumidorParams, SigmaBlur) == 24);
static_assert(offsetof(LumidorParams, DetFine) == 28);
static_assert(offsetof(LumidorParams, DetCoarse) == 32);
static_assert(offsetof(LumidorParams, Darken) == 36);
static_assert(offsetof(LumidorParams, Lighten) == 40);

// Four-character codes of the exchanged fields (ar, Darken and Lighten never
// leave the record).
namespace LumidorCodes {
constexpr std::uint32_t Use_AI = fourCharCode("skAI");
constexpr std::uint32_t Use_TA = fourCharCode("skTA");
constexpr std::uint32_t Levels_deblur = fourCharCode("skLv");
constexpr std::uint32_t Blur_AI = fourCharCode("skSg");
constexpr std::uint32_t Radius = fourCharCode("sKRa");
constexpr std::uint32_t SigmaBlur = fourCharCode("sKSB");
constexpr std::uint32_t DetFine = fourCharCode("sKDF");
constexpr std::uint32_t DetCoarse = fourCharCode("sKDC");
constexpr std::uint32_t DeNoise = fourCharCode("sKDN");
static_assert(Radius == 1934316129u && Use_TA == 1936413761u);
} // namespace LumidorCodes


constexpr RecordField<LumidorParams> lumidorField(std::uint32_t code, std::int32_t LumidorParams::*field,
                                                 LumidorParams::Range range)
{
    return intField(code, field, range.min, range.max);
}

// The fields with their codes and ranges, in the order the host's tree lists
// them; the fields without a code close the table.
inline constexpr RecordField<LumidorParams> kLumidorFields[] = {
    flagField(LumidorCodes::Use_AI, &LumidorParams::Use_AI),
    flagField(LumidorCodes::Use_TA, &LumidorParams::Use_TA),
    lumidorField(LumidorCodes::Levels_deblur, &LumidorParams::Levels_deblur, LumidorParams::LevelsRange),
    lumidorField(LumidorCodes::Blur_AI, &LumidorParams::Blur_AI, LumidorParams::BlurAIRange),
    lumidorField(LumidorCodes::Radius, &LumidorParams::Radius, LumidorParams::RadiusRange),
    lumidorField(LumidorCodes::SigmaBlur, &LumidorParams::SigmaBlur, LumidorParams::SigmaBlurRange),
    lumidorField(LumidorCodes::DetFine, &LumidorParams::DetFine, LumidorParams::DetailRange),
    lumidorField(LumidorCodes::DetCoarse, &LumidorParams::DetCoarse, LumidorParams::DetailRange),
    flagField(LumidorCodes::DeNoise, &LumidorParams::DeNoise),
    lumidorField(0, &LumidorParams::ar, LumidorParams::ExtraRadiusRange),
    lumidorField(0, &LumidorParams::Darken, LumidorParams::PercentRange),
    lumidorField(0, &LumidorParams::Lighten, LumidorParams::PercentRange),
};

} // namespace Veltrin::Document::Filters
