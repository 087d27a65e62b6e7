#pragma once
// Colorant matrices from primaries, readable white-point names and the
// matrix-shaper test.
#include "cmm/Profile.h"

#include <QString>

namespace Veltrin::CMM {

// Columns are the XYZ of red, green and blue; false for singular primaries.
bool PrimariesToXYZMatrix(const sCIExyY& white, const sChromaticity& primaries, sMatrix3x3& out);
// Bradford-adapts a colorant matrix from the white to D50 (unchanged on failure).
void AdaptPrimariesToD50(sMatrix3x3& m, const sCIExyY& white);
// "D65 (daylight)", "CIE illuminant A", "D50", ..., else "<T>K", else empty.
QString WhitePointName(const sCIExyY& white);
bool IsMatrixShaper(const cProfile& profile);

} // namespace Veltrin::CMM
