#pragma once
// Black points of profiles for black point compensation: a fixed perceptual
// black for version 4 tables, a round trip through a CMYK printer's own tables
// under relative colorimetric intent, else the device black converted to Lab.
// The results are relative to the profile's media white (absolute for intent
// 3); false (with black 0) when the profile cannot give one.
#include "cmm/ColorMath.h"

namespace Veltrin::CMM {

class cProfile;

// lab is the D50 Lab identity profile to measure against.
bool DetectBlackPoint(const cProfile& profile, int intent, const cProfile& lab, sCIEXYZ& black);
bool BlackPointByTransform(const cProfile& profile, int intent, const cProfile& lab, sCIEXYZ& black);

} // namespace Veltrin::CMM
