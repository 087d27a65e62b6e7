#pragma once
// The units in which rulers, grid, guides and readouts measure. The index
// into MeasureUnits is the unit number used throughout the view.
#include <QString>

namespace Veltrin::DataView {

enum MeasureUnitIndex {
    kUnitPixels = 0,
    kUnitInches = 1,
    kUnitMillimetres = 2,
    kUnitCentimetres = 3,
    kUnitPoints = 4,
    kUnitPicas = 5,
    kUnitPercent = 6,
    kUnitCount = 7,
};

struct MeasureUnit {
    const char* shortName;
    const char* name; // translation key in the context "Measure"
    double mmPerUnit; // 0 for pixels and percent
    int decimals;     // places of converted and shown values
};

extern const MeasureUnit MeasureUnits[kUnitCount];

// Translated unit name; empty for an index outside the table.
QString UnitName(int index);
// Translated short suffix ("%" for percent).
QString UnitSuffix(const QString& shortName);
// The value with the fewest decimals (up to the unit's, or pixelDecimals for
// pixels) that show it within 1e-6.
QString FormatUnitValue(const MeasureUnit* unit, int pixelDecimals, double value);
// value in `from` returned in `to`; extent is the image extent in pixels along
// the axis (for percent), resolution in pixels per inch. Targets other than
// pixels are rounded to their decimals.
double ConvertUnits(const MeasureUnit* from, const MeasureUnit* to, int extent, double value, double resolution);

// Image pixels per unit along an axis of the resolution (dpi) and extent
// (pixels); percent is a hundredth of the extent (1 when the extent is 0);
// any other index counts as 1.
double PixelsPerUnit(int index, double resolution, double extent);

} // namespace Veltrin::DataView
