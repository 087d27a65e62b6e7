#pragma once
// Black-preserving tables for CMYK-to-CMYK transforms: pure K stays pure K
// through a black curve that keeps its darkness (K only), and with K plane
// every colour keeps K on that curve while C, M and Y are solved anew under
// the output's own ink limit. Any obstacle leaves the table empty, and the
// plain precalculation takes over.
#include "cmm/LookupTable.h"

#include <cstdint>

namespace Veltrin::CMM {

class cProfile;
class cXForm;

// flags are the transform's flags (kXFormPreserveKOnly wins over
// kXFormPreserveKPlane); lab is the D50 Lab profile of the construction.
void BuildBlackPreservingLUT(const cXForm& xf, cLUT& table, const cProfile& input, const cProfile& output,
                             const cProfile& lab, uint32_t flags);
// Input K to output K of the same darkness; empty (no entries) when the
// spaces are not both CMYK or the curve would not be monotonic.
void BuildBlackToneCurve(const cXForm& xf, sToneCurve& curve, const cProfile& input, const cProfile& output,
                         const cProfile& lab, int entries);
// Entry i: 65535 minus the Lab16 L of (0, 0, 0, K_i) through the profile;
// empty when the profile cannot be converted.
void KToDarknessCurve(sToneCurve& curve, const cProfile& profile, int entries, int intent, uint32_t flags,
                      const cProfile& lab);

} // namespace Veltrin::CMM
