#pragma once
// The deblur parameter record: what the panel sets, what presets and the host
// store, and what the classic and neural paths read.
//
// Filled from: the host's record (its first 44 bytes, read by the host
// bridge when a Start begins), the host's parameter tree, the filter's
// settings, user and built-in presets and the document. Each of these entries
// passes the record through sanitized() once; the computations below it
// assume a sanitized record and only assert it.

#include "filters/common/RecordFields.h"

#include <cstddef>
#include <cstdint>

namespace Veltrin::Filters {

// Columns: kind, name, default, code, range, settings key, order, preset
// file position, panel row (RecordFields.h); the members in the order of
// the host's 44 bytes (little-endian, the gaps zero). ar, Darken and Lighten
// never leave the record; the panel never reads Darken and Lighten.
//   Use_AI, Use_TA   the neural and the classic (guided-filter) path
//   Blur_AI          the neural pyramid's blur, sigma = Blur_AI / 9
//   Levels_deblur    the neural pyramid's levels
//   DeNoise          the classic path's denoise pass
//   Radius           the guided filter's radius on the fine level
//   ar               the coarse level's extra radius
//   SigmaBlur        eps = (SigmaBlur * 0.1)^2
//   DetFine, DetCoarse  the fine and the coarse detail gain x 10
//   Darken, Lighten  percent of a darkening and of a lightening change kept
#define LUMIDOR_DEBLUR_FIELDS(FIELD)                                                                                 \
    FIELD(Flag, Use_AI, false, "skAI", 0, 0, "Use_AI", 1, 1, "groupAI")                                              \
    FIELD(Flag, Use_TA, true, "skTA", 0, 0, "Use_TA", 2, 2, "groupTA")                                               \
    FIELD(Int, Blur_AI, 6, "skSg", LumidorParams::BlurAIRange.min, LumidorParams::BlurAIRange.max, "Blur_AI", 4, 3,  \
          "apSigma")                                                                                                 \
    FIELD(Int, Levels_deblur, 5, "skLv", LumidorParams::LevelsRange.min, LumidorParams::LevelsRange.max,             \
          "Levels_deblur", 3, 4, "apLevelsDeblur")                                                                   \
    FIELD(Flag, DeNoise, true, "sKDN", 0, 0, "DeNoise", 9, 9, "checkDenoise")                                        \
    FIELD(Int, Radius, 5, "sKRa", LumidorParams::RadiusRange.min, LumidorParams::RadiusRange.max, "Radius", 5, 5,    \
          "apRadius")                                                                                                \
    FIELD(Int, ar, 2, 0, LumidorParams::ExtraRadiusRange.min, LumidorParams::ExtraRadiusRange.max, nullptr, 0, 0,    \
          nullptr)                                                                                                   \
    FIELD(Int, SigmaBlur, 1, "sKSB", LumidorParams::SigmaBlurRange.min, LumidorParams::SigmaBlurRange.max,           \
          "SigmaBlur", 6, 6, "apColorBlur")                                                                          \
    FIELD(Int, DetFine, 20, "sKDF", LumidorParams::DetailRange.min, LumidorParams::DetailRange.max, "DetFine", 7, 7, \
          "apLevelOfDetail")                                                                                         \
    FIELD(Int, DetCoarse, 20, "sKDC", LumidorParams::DetailRange.min, LumidorParams::DetailRange.max, "DetCoarse",   \
          8, 8, "apSharpness")                                                                                       \
    FIELD(Int, Darken, 80, 0, LumidorParams::PercentRange.min, LumidorParams::PercentRange.max, nullptr, 0, 0,       \
          nullptr)                                                                                                   \
    FIELD(Int, Lighten, 21, 0, LumidorParams::PercentRange.min, LumidorParams::PercentRange.max, nullptr, 0, 0,      \
          nullptr)

struct LumidorParams {
    // Ranges the panel offers (the fields clamp by them).
    struct Range {
        std::int32_t min, max;
    };
    static constexpr Range BlurAIRange{0, 30};
    static constexpr Range LevelsRange{2, 9};
    static constexpr Range RadiusRange{1, 10};
    static constexpr Range ExtraRadiusRange{0, 10};
    static constexpr Range SigmaBlurRange{1, 10};
    static constexpr Range DetailRange{0, 50};
    static constexpr Range PercentRange{0, 100};

    LUMIDOR_RECORD_MEMBERS(LUMIDOR_DEBLUR_FIELDS)

    // Record defaults: classic path only.
    static LumidorParams recordDefaults() { return LumidorParams{}; }
    // Settings defaults: the same values with the neural path on, the classic off.
    static LumidorParams settingsDefaults();
    // All fields zero (the initial "last result" record: no sanitized record
    // equals it).
    static LumidorParams zeroed() { return zeroedRecord<LumidorParams>(); }

    // The entry of the host's 44 raw bytes: flag bytes other than 0 count as
    // set, the record is sanitized. Fewer bytes than the record leave the
    // rest at the record defaults.
    static LumidorParams fromBytes(const void* data, std::size_t size);
    // Writes the 44-byte little-endian form (the gaps 0).
    void toBytes(void* data) const { recordToBytes(*this, data); }

    // The classic path runs when switched on, and when neither path is.
    bool runsClassic() const { return Use_TA || !Use_AI; }

    // An equivalence over the inputs of the computation stages (never Darken
    // and Lighten): the same paths, and equal fields of the paths that run.
    bool operator==(const LumidorParams& other) const;
    bool operator!=(const LumidorParams& other) const { return !(*this == other); }

    // Derived values of the classic path, in single precision.
    float sigma() const { return float(SigmaBlur) * 0.1f; }
    float eps() const
    {
        const float s = sigma();
        return s * s;
    }
    float fineGain() const { return float(DetFine) * 0.1f; }
    float coarseGain() const { return float(DetCoarse) * 0.1f; }
};
LUMIDOR_RECORD_SCHEMA(LumidorParams, LUMIDOR_DEBLUR_FIELDS, 0.0);

static_assert(sizeof(LumidorParams) == 44, "the host record's mode-1 slice is 44 bytes");
static_assert(offsetof(LumidorParams, Blur_AI) == 4 && offsetof(LumidorParams, DeNoise) == 12 &&
                  offsetof(LumidorParams, Radius) == 16 && offsetof(LumidorParams, Lighten) == 40,
              "the host's byte offsets");

// The record's sanitizer: every numeric field limited to its range, and one
// path always on (the classic one when neither is).
LumidorParams sanitized(const LumidorParams& p);

} // namespace Veltrin::Filters
