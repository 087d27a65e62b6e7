#pragma once
// The non-separable blend modes (darker and lighter colour, hue, saturation,
// colour, luminosity) over the combiner with a fifth input: x3 is the float
// mode result that the layer blending computes for each pixel and channel
// beforehand, composited by the alphas and the opacity as the separable
// modes' B is. Runs only through the five-input driver.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/ComponentModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncHSL;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2, int Tx3>
class DataProcessingHSL
    : public DataProcessing_combiner_fn<internalFuncHSL, Simd::HSLFn, Tout, Tx1, Ta1, Tx2, Ta2, Tx3> {};

// Codes: output, x1, a1, x2, a2, x3. x3 must be float.
DataProcessingRef CreateDataProcessingHSL(int tout, int tx1, int ta1, int tx2, int ta2, int tx3);

} // namespace Veltrin::DataStorage
