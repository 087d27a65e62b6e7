#pragma once
// The Linear Dodge blend mode over the separable combiner, for all 81 type
// combinations. B = min(Cb + Cs, 1): adds the colours;
// inverted (CMYK planes), linear burn.

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncPlus;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_plus
    : public DataProcessing_combiner_fn<internalFuncPlus, Simd::PlusFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_plus)

inline DataProcessingRef CreateDataProcessing_plus(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_plus>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
