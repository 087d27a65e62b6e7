#pragma once
// Parameter record of the radial blur (mode 5), copied by value.
//
// Filled from: the host's record (32 bytes, read by the host bridge when a
// Start begins), the host's parameter tree, the filter's panel, set-centre
// tool and settings, presets and the document. Each entry passes the record
// through sanitized() once; the computations only assert it.

#include "filters/common/RecordFields.h"

#include <cstdint>

namespace Veltrin::Filters {

// Columns: kind, name, default, code, range, settings key, order, preset
// file position, panel row (RecordFields.h). The amounts are Amount Dark
// and Amount Light; zoom is true for Zoom (along rays), false for Spin
// (along circles); the centre is in percent of half the width right of and
// half the height above the image centre. The panel keeps the centre within
// -100..100, but the set-centre tool may place it outside the image: only
// absurd or non-finite values are cut back.
#define LUMIDOR_RADIAL_FIELDS(FIELD)                                                                                 \
    FIELD(Int, dark, 5, "sRAd", RadialParams::kMinAmount, RadialParams::kMaxAmount, nullptr, 1, 4, "vAmountDark")    \
    FIELD(Int, light, 5, "sRAl", RadialParams::kMinAmount, RadialParams::kMaxAmount, nullptr, 2, 5, "vAmountLight")  \
    FIELD(Flag, zoom, true, "sRZm", 0, 0, nullptr, 3, 3, "vZoom")                                                    \
    FIELD(Real, x, 0.0, "sRCx", -RadialParams::kMaxCentre, RadialParams::kMaxCentre, nullptr, 4, 1, "vXcoord")       \
    FIELD(Real, y, 0.0, "sRCy", -RadialParams::kMaxCentre, RadialParams::kMaxCentre, nullptr, 5, 2, "vYcoord")

struct RadialParams {
    static constexpr int kMinAmount = 1;
    static constexpr int kMaxAmount = 100;
    static constexpr double kMaxCentre = 10000.0;

    LUMIDOR_RECORD_MEMBERS(LUMIDOR_RADIAL_FIELDS)

    bool operator==(const RadialParams&) const = default;
};
LUMIDOR_RECORD_SCHEMA(RadialParams, LUMIDOR_RADIAL_FIELDS, 0.0);
static_assert(sizeof(RadialParams) == 32, "the host record's mode-5 slice is 32 bytes");

// The record's sanitizer: amounts within 1..100 and the centre within +-10000
// percent, a centre that is not finite back to 0, so a record from the host,
// a preset or a document cannot break the spin window, read out of range or
// blow up the reach.
RadialParams sanitized(const RadialParams& p);

} // namespace Veltrin::Filters
