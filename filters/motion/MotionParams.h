#pragma once
// Parameter record of the motion blur (mode 4), copied by value.
//
// Filled from: the host's record (8 bytes, read by the host bridge when a
// Start begins), the host's parameter tree, the filter's panel and settings,
// presets and the document. Each entry passes the record through
// sanitized() once; the computations only assert it.

#include "filters/common/RecordFields.h"

#include <cstdint>

namespace Veltrin::Filters {

// Columns: kind, name, default, code, range, settings key, order, preset
// file position, panel row (RecordFields.h). The angle is in degrees,
// counter-clockwise from horizontal; the distance is the blur length in
// full-resolution pixels.
#define LUMIDOR_MOTION_FIELDS(FIELD)                                                                                 \
    FIELD(Int, angle, 45, "sMAn", 0, 180, nullptr, 1, 1, "vAngle")                                                   \
    FIELD(Int, distance, 5, "sMDi", MotionParams::kMinDistance, MotionParams::kMaxDistance, nullptr, 2, 2,           \
          "vDistance")

struct MotionParams {
    static constexpr int kMinDistance = 1;
    static constexpr int kMaxDistance = 500;

    LUMIDOR_RECORD_MEMBERS(LUMIDOR_MOTION_FIELDS)

    bool operator==(const MotionParams&) const = default;
};
LUMIDOR_RECORD_SCHEMA(MotionParams, LUMIDOR_MOTION_FIELDS, 0.0);
static_assert(sizeof(MotionParams) == 8, "the host record's mode-4 slice is 8 bytes");

// The record's sanitizer: the angle folded into 0..180 (200 -> 20, -45 -> 135)
// and the distance kept within the panel's range, so a record from the host,
// a preset or a document cannot ask for more.
MotionParams sanitized(const MotionParams& p);

} // namespace Veltrin::Filters
