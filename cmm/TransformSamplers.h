#pragma once
// Table builders that fill lookup tables by running the engine's own
// processors over their grids: prelinearisation curves for a sampled
// transform, the proofing table (Lab into a device and back) and the
// gamut-check table (how far each colour lies outside a device's gamut).
#include "cmm/LookupTable.h"

#include <cstdint>

namespace Veltrin::CMM {

class cProfile;
class cProcessing;

// May give table input curves that follow the grey axis of the chain of
// processors (at least one; each converts in place after the first).
void OptimizePrelinearization(cLUT& table, const cProcessing* const* processors, int count);

// 33-point Lab-to-Lab table of colours as they come back from the proof
// device; an empty table when either direction cannot be built. The grid
// points bits of flags (kXFormGridPointsMask) set other points.
void CreateProofingLUT(cLUT& table, const cProfile& proof, int intent, const cProfile& lab, uint32_t flags = 0);

// One output per node: 0 inside the device's gamut, else how far outside.
// With an input profile the table is indexed by that profile's device
// values, without one by 16-bit Lab. Empty when the device cannot be reached.
// The grid points bits of flags set the points as for CreateProofingLUT.
void CreateGamutCheckLUT(cLUT& table, const cProfile* input, const cProfile& device, int intent, const cProfile& lab,
                         uint32_t flags = 0);

} // namespace Veltrin::CMM
