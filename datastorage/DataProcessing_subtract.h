#pragma once
// The Subtract blend mode over the separable combiner, for all 81 type
// combinations: B = Cb - Cs where the source is darker, else 0: darkens by the source;
// inverted (CMYK planes), lightens by it.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/ComparisonModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncSubtract;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_subtract
    : public DataProcessing_combiner_fn<internalFuncSubtract, Simd::SubtractFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_subtract)

inline DataProcessingRef CreateDataProcessing_subtract(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_subtract>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
