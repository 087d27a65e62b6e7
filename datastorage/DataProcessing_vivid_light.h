#pragma once
// The Vivid Light blend mode over the separable combiner, for all 81 type
// combinations: burns by twice the source below one half and
// dodges above it.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/ContrastModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncVividLight;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_vivid_light
    : public DataProcessing_combiner_fn<internalFuncVividLight, Simd::VividLightFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_vivid_light)

inline DataProcessingRef CreateDataProcessing_vivid_light(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_vivid_light>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
