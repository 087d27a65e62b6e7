#pragma once
// The Hard Mix blend mode over the separable combiner, for all 81 type
// combinations: B is 1 where the two colours together pass full
// scale (or the backdrop is full), else 0. No vector kernel.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/ContrastModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncHardMix;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_hard_mix
    : public DataProcessing_combiner_fn<internalFuncHardMix, Simd::VoidFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_hard_mix)

inline DataProcessingRef CreateDataProcessing_hard_mix(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_hard_mix>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
