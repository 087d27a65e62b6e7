#pragma once
// The Pin Light blend mode over the separable combiner, for all 81 type
// combinations: holds the backdrop inside [2 Cs - 1, 2 Cs].
// No vector kernel.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/ContrastModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncPinLight;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_pin_light
    : public DataProcessing_combiner_fn<internalFuncPinLight, Simd::VoidFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_pin_light)

inline DataProcessingRef CreateDataProcessing_pin_light(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_pin_light>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
