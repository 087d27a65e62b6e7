#pragma once
// Parameter record of the radial blur (mode 5), copied by value.
//
// Filled from: the host's record (32 bytes, read by the host bridge when a
// Start begins), the host's parameter tree, the filter's panel, set-centre
// tool and settings, presets and the document. Each entry passes the record
// through clampedRadialParams() once.

#include "filters/common/RecordFields.h"

#include <cstdint>

namespace Veltrin::Document::Filters {

struct RadialParams {
    std::int32_t dark = 5;   // Amount Dark, 1..100
    std::int32_t light = 5;  // Amount Light, 1..100
    bool zoom = true;        // true Zoom (along rays), false Spin (along circles)
    double x = 0.0;          // centre, percent of half the width right of the image centre, -100..100
    double y = 0.0;          // centre, percent of half the height above the image centre, -100..100

    static constexpr int kMinAmount = 1;
    static constexpr int kMaxAmount = 100;
    // The panel keeps the centre within -100..100, but the set-centre tool
    // may place it outside the image; only absurd or non-finite values are
    // cut back.
    static constexpr double kMaxCentre = 10000.0;

    bool operator==(const RadialParams&) const = default;
};
static_assert(sizeof(RadialParams) == 32, "the host record's mode-5 slice is 32 bytes");

// The fields with their four-character codes and ranges, in the order the
// host's tree lists them.
inline constexpr RecordField<RadialParams> kRadialFields[] = {
    intField(fourCharCode("sRAd"), &RadialParams::dark, RadialParams::kMinAmount, RadialParams::kMaxAmount),
    intField(fourCharCode("sRAl"), &RadialParams::light, RadialParams::kMinAmount, RadialParams::kMaxAmount),
    flagField(fourCharCode("sRZm"), &RadialParams::zoom),
    realField(fourCharCode("sRCx"), &RadialParams::x, -RadialParams::kMaxCentre, RadialParams::kMaxCentre),
    realField(fourCharCode("sRCy"), &RadialParams::y, -RadialParams::kMaxCentre, RadialParams::kMaxCentre),
};

// The record's sanitizer: amounts within 1..100 and the centre within +-10000
// percent, a centre that is not finite back to 0, so a record from the host,
// a preset or a document cannot break the spin window, read out of range or
// blow up the reach.
RadialParams clampedRadialParams(const RadialParams& p);

} // namespace Veltrin::Document::Filters
