#pragma once
// Parameter record of the motion blur (mode 4), copied by value.
//
// Filled from: the host's record (8 bytes, read by the host bridge when a
// Start begins), the host's parameter tree, the filter's panel and settings,
// presets and the document. Each entry passes the record through
// clampedMotionParams() once.

#include "filters/common/RecordFields.h"

#include <cstdint>

namespace Veltrin::Document::Filters {

struct MotionParams {
    std::int32_t angle = 45;    // degrees, counter-clockwise from horizontal; 0..180 on the panel
    std::int32_t distance = 5;  // blur length in full-resolution pixels; 1..500 on the panel

    static constexpr int kMinDistance = 1;
    static constexpr int kMaxDistance = 500;

    bool operator==(const MotionParams&) const = default;
};
static_assert(sizeof(MotionParams) == 8, "the host record's mode-4 slice is 8 bytes");

// The fields with their four-character codes and ranges.
inline constexpr RecordField<MotionParams> kMotionFields[] = {
    intField(fourCharCode("sMAn"), &MotionParams::angle, 0, 180),
    intField(fourCharCode("sMDi"), &MotionParams::distance, MotionParams::kMinDistance, MotionParams::kMaxDistance),
};

// The record's sanitizer: the angle folded into 0..180 (200 -> 20, -45 -> 135)
// and the distance kept within the panel's range, so a record from the host,
// a preset or a document cannot ask for more.
MotionParams clampedMotionParams(const MotionParams& p);

} // namespace Veltrin::Document::Filters
