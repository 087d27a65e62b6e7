#pragma once
// The Exclusion blend mode over the separable combiner, for all 81 type
// combinations: B = Cb + Cs - 2 Cb Cs, multiplied out over the
// premultiplied colours.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/ComparisonModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncExclusion;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_exclusion
    : public DataProcessing_combiner_fn<internalFuncExclusion, Simd::ExclusionFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_exclusion)

inline DataProcessingRef CreateDataProcessing_exclusion(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_exclusion>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
