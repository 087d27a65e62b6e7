#pragma once
// A naive subtractive print model: each ink absorbs light per linear-RGB
// channel (Beer-Lambert, densities add), the paper is the reference white.
// Good enough to give the built-in CMYK profile plausible, smooth tables.
#include "cmm/ColorMath.h"

namespace CmykModel {

struct Ink {
    float c = 0, m = 0, y = 0, k = 0; // 0..1
};

// Colour of the inks on paper, relative to the paper (paper gives L 100).
Veltrin::CMM::sCIELab ToLab(const Ink& ink);
// Ink for a relative Lab colour, with gray replaced by black ink from 40 %
// of gray on; values outside the gamut are clipped.
Ink FromLab(const Veltrin::CMM::sCIELab& lab);
// The paper's absolute XYZ under D50 (media white point).
Veltrin::CMM::sCIEXYZ PaperWhite();

} // namespace CmykModel
