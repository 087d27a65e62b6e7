#pragma once
// The Hard Light blend mode over the separable combiner, for all 81 type
// combinations. Overlay with the layers exchanged: the source decides
// between multiply and screen; its own dual under inverted.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncHardLight;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_hard_light
    : public DataProcessing_combiner_fn<internalFuncHardLight, Simd::HardLightFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_hard_light)

inline DataProcessingRef CreateDataProcessing_hard_light(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_hard_light>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
