#pragma once
// The Linear Burn blend mode over the separable combiner, for all 81 type
// combinations. B = max(Cb + Cs - 1, 0): subtracts the complement of the
// source; inverted (CMYK planes), linear dodge. No vector kernels.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncLinearBurn;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_linear_burn
    : public DataProcessing_combiner_fn<internalFuncLinearBurn, Simd::VoidFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_linear_burn)

inline DataProcessingRef CreateDataProcessing_linear_burn(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_linear_burn>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
