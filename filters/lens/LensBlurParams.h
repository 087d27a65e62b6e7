#pragma once
// The eleven lens-blur parameters shared by Tilt Shift and Iris Blur, their
// ranges, equality and the tagged text under which they travel to the host.
//
// Filled from: the host's record (two copies, one per lens mode, read by the
// host bridge when a Start begins), the host's parameter tree (inside the
// mode's group text), the filters' settings, presets and the document.
// Each entry passes the record through clampLensParams() once.

#include "filters/common/RecordFields.h"

#include <QString>

#include <cstdint>

namespace Veltrin::Document::Filters {

struct LensBlurParams {
    int Radius = 15;
    int ToolMode = 0;
    int Flags = 0; // bit 0: polygon shape
    int Creamy = 0;
    int Vertices = 0;
    int Curvature = 0;
    int Angle = 0;
    int LightBokeh = 0;
    int BokehColor = 0;
    int LightMin = 210;
    int LightMax = 255;

    static constexpr int kFieldCount = 11;
    int& field(int i);
    int field(int i) const;
};

// Ranges of the panel.
constexpr int kLensRadiusMin = 1, kLensRadiusMax = 100;
constexpr int kLensMaxVertices = 11;
constexpr int kLensLightGap = 5; // the panel keeps LightMin and LightMax this far apart

// The fields in record order with their four-character codes (ToolMode has
// none) and ranges; ToolMode and the bits of Flags are passed on as they are.
inline constexpr RecordField<LensBlurParams> kLensFields[] = {
    intField(fourCharCode("sKRd"), &LensBlurParams::Radius, kLensRadiusMin, kLensRadiusMax),
    intField(0, &LensBlurParams::ToolMode, INT32_MIN, INT32_MAX),
    intField(fourCharCode("sKFg"), &LensBlurParams::Flags, INT32_MIN, INT32_MAX),
    intField(fourCharCode("sKCr"), &LensBlurParams::Creamy, -100, 100),
    intField(fourCharCode("sKVr"), &LensBlurParams::Vertices, 0, kLensMaxVertices),
    intField(fourCharCode("sKCv"), &LensBlurParams::Curvature, -100, 100),
    intField(fourCharCode("sKAn"), &LensBlurParams::Angle, 0, 360),
    intField(fourCharCode("sKLB"), &LensBlurParams::LightBokeh, 0, 100),
    intField(fourCharCode("sKBC"), &LensBlurParams::BokehColor, 0, 100),
    intField(fourCharCode("sKMn"), &LensBlurParams::LightMin, 0, 255),
    intField(fourCharCode("sKMx"), &LensBlurParams::LightMax, 0, 255),
};

// The record's sanitizer: every field into its range (the table above), then
// LightMin and LightMax in order and at least kLensLightGap apart.
LensBlurParams clampLensParams(const LensBlurParams& p);

// A polygon is drawn only for the flag bit and 3..11 vertices; anything else
// is the disk.
bool lensIsPolygon(const LensBlurParams& p);

// BokehColor, LightMin and LightMax count only while LightBokeh is not 0.
bool lensParamsEqual(const LensBlurParams& a, const LensBlurParams& b);
bool lensParamsDefault(const LensBlurParams& p);

// "<LensBlur>15;0;...;255;<LensBlur/>"
QString lensParamsToText(const LensBlurParams& p);
// Tagged or the older seven-value form; the result is clamped.
LensBlurParams lensParamsFromText(const QString& text);

// The rectangle growth of the blur: floor((Creamy/100 + 1) * Radius), at least 1.
int lensBlurReach(const LensBlurParams& p);
// How far any kernel of the computation reaches at full size: rims keep the
// full Radius and soft curved polygons widen by 1.5 x Creamy.
int lensKernelReach(const LensBlurParams& p);

} // namespace Veltrin::Document::Filters
