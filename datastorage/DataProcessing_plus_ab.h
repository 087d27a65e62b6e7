#pragma once
// The Lab a and b channels over the separable combiner, for all 81 type
// combinations, in the darken, multiply, burn, lighten, screen and dodge
// modes: B = Cb + Cs - 1/2 limited to [0, 1], the sum of the two chroma
// offsets around neutral. No vector kernel.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/ComponentModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncPlusAb;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_plus_ab
    : public DataProcessing_combiner_fn<internalFuncPlusAb, Simd::VoidFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_plus_ab)

inline DataProcessingRef CreateDataProcessing_plus_ab(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_plus_ab>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
