#pragma once
// The Soft Light blend mode over the separable combiner, for all 81 type
// combinations. The W3C soft light: a gentle darken by a source below one
// half, lighten above; inverted, its dual.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncSoftLight;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_soft_light
    : public DataProcessing_combiner_fn<internalFuncSoftLight, Simd::SoftLightFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_soft_light)

inline DataProcessingRef CreateDataProcessing_soft_light(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_soft_light>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
