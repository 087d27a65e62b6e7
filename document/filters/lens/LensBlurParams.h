#pragma once
// The eleven lens-blur parameters shared by Tilt Shift and Iris Blur, their
// ranges, equality and the tagged text under which they travel to the host.

#include <QString>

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

// Ranges of the panel; every entry (host text, record, settings, presets)
// clamps to them so the computation never sees a value the panel cannot set.
constexpr int kLensRadiusMin = 1, kLensRadiusMax = 100;
constexpr int kLensLightGap = 5; // the panel keeps LightMin and LightMax this far apart

// Clamps every field to its panel range; Vertices outside 0..11 and the light
// range are brought back too. Returns the clamped record.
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
