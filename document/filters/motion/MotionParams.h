#pragma once
// Parameter record of the motion blur (mode 4), copied by value.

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

// The record as every compute entry uses it: the angle folded into 0..180
// (200 -> 20, -45 -> 135) and the distance kept within the panel's range, so
// a record from the host, a preset or a document cannot ask for more.
MotionParams clampedMotionParams(const MotionParams& p);

} // namespace Veltrin::Document::Filters
