#pragma once
// The Linear Light blend mode over the separable combiner, for all 81 type
// combinations. B = Cb + 2 Cs - 1 within [0, 1]: linear burn or dodge by
// twice the source; its own dual under inverted. No vector kernels.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncLinearLight;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_linear_light
    : public DataProcessing_combiner_fn<internalFuncLinearLight, Simd::VoidFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_linear_light)

inline DataProcessingRef CreateDataProcessing_linear_light(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_linear_light>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
