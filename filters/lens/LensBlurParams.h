#pragma once
// The eleven lens-blur parameters shared by Tilt Shift and Iris Blur, their
// ranges and equality (their host text: LensMarkupText.h).
//
// Filled from: the host's record (two copies, one per lens mode, read by the
// host bridge when a Start begins), the host's parameter tree (inside the
// mode's group text), the filters' settings, presets and the document.
// Each entry passes the record through sanitized() once; the computations
// only assert it.

#include "filters/common/RecordFields.h"

#include <cstdint>
#include <iterator>

namespace Veltrin::Filters {

// Ranges of the panel.
constexpr int kLensRadiusMin = 1, kLensRadiusMax = 100;
constexpr int kLensMaxVertices = 11;
constexpr int kLensLightGap = 5; // the panel keeps LightMin and LightMax this far apart

// Columns: kind, name, default, code, range, settings key, order, preset
// file position, panel row (RecordFields.h). ToolMode has no code, and it
// and the bits of Flags (bit 0: polygon shape) are passed on as they are.
// The shape (Flags, Vertices) and the light range (LightMin, LightMax) have
// panel controls of their own.
#define LUMIDOR_LENS_FIELDS(FIELD)                                                                                   \
    FIELD(Int, Radius, 15, "sKRd", kLensRadiusMin, kLensRadiusMax, "Radius", 1, 1, "vRadius")                        \
    FIELD(Int, ToolMode, 0, 0, INT32_MIN, INT32_MAX, "ToolMode", 0, 0, nullptr)                                      \
    FIELD(Int, Flags, 0, "sKFg", INT32_MIN, INT32_MAX, "Flags", 2, 2, nullptr)                                       \
    FIELD(Int, Creamy, 0, "sKCr", -100, 100, "Creamy", 3, 3, "vCreamy")                                              \
    FIELD(Int, Vertices, 0, "sKVr", 0, kLensMaxVertices, "Vertices", 4, 4, nullptr)                                  \
    FIELD(Int, Curvature, 0, "sKCv", -100, 100, "Curvature", 5, 5, "vCurvature")                                     \
    FIELD(Int, Angle, 0, "sKAn", 0, 360, "Angle", 6, 6, "vAngle")                                                    \
    FIELD(Int, LightBokeh, 0, "sKLB", 0, 100, "LightBokeh", 7, 7, "vLightBokeh")                                     \
    FIELD(Int, BokehColor, 0, "sKBC", 0, 100, "BokehColor", 8, 8, "vBokehColor")                                     \
    FIELD(Int, LightMin, 210, "sKMn", 0, 255, "LightMin", 9, 9, nullptr)                                             \
    FIELD(Int, LightMax, 255, "sKMx", 0, 255, "LightMax", 10, 10, nullptr)

struct LensBlurParams {
    LUMIDOR_RECORD_MEMBERS(LUMIDOR_LENS_FIELDS)

    // The fields in record order, as the tagged texts list them.
    static constexpr int kFieldCount = 11;
    int& field(int i);
    int field(int i) const;
};
LUMIDOR_RECORD_SCHEMA(LensBlurParams, LUMIDOR_LENS_FIELDS, 0.0);
static_assert(std::size(RecordSchema<LensBlurParams>::fields) == LensBlurParams::kFieldCount);

// The record's sanitizer: every field into its range (the fields above),
// then LightMin and LightMax in order and at least kLensLightGap apart.
LensBlurParams sanitized(const LensBlurParams& p);

// A polygon is drawn only for the flag bit and 3..11 vertices; anything else
// is the disk.
bool lensIsPolygon(const LensBlurParams& p);

// BokehColor, LightMin and LightMax count only while LightBokeh is not 0.
bool lensParamsEqual(const LensBlurParams& a, const LensBlurParams& b);
bool lensParamsDefault(const LensBlurParams& p);

// The rectangle growth of the blur: floor((Creamy/100 + 1) * Radius), at
// least 1. Of a sanitized record.
int lensBlurReach(const LensBlurParams& p);
// How far any kernel of the computation reaches at full size: rims keep the
// full Radius and soft curved polygons widen by 1.5 x Creamy. Of a sanitized
// record.
int lensKernelReach(const LensBlurParams& p);

} // namespace Veltrin::Filters
