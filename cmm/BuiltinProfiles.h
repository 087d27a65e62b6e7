#pragma once
// Profiles the engine makes in code (and the CMYK profile compiled in as
// the resource ":/profile/cmyk.icc"). Each returns null on failure.
#include "cmm/Profile.h"

namespace Veltrin::CMM {

inline constexpr const char* kCMYKResource = ":/profile/cmyk.icc";

// Any argument may be null; curves points to three curves.
cProfile::ptr_t BuildVirtualRGBProfile(const sCIExyY* white, const sChromaticity* primaries,
                                       const sToneCurve* curves);
cProfile::ptr_t BuildXYZProfile();
cProfile::ptr_t BuildLabProfile(const sCIExyY* white);
cProfile::ptr_t BuildGrayProfile(const sCIExyY* white, const sToneCurve* curve);
cProfile::ptr_t BuildSRGBProfile();
cProfile::ptr_t BuildCMYKProfile();

// Makes the compiled-in profile resources reachable (idempotent).
void RegisterProfileResources();

} // namespace Veltrin::CMM
