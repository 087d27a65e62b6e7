#pragma once
// The Darken blend mode over the separable combiner, for all 81 type
// combinations. B = min(Cb, Cs): keeps the darker colour;
// inverted (CMYK planes), the lighter.

#include "datastorage/DataProcessing_combiner_fn.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncDarken;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_darken
    : public DataProcessing_combiner_fn<internalFuncDarken, Simd::DarkenFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_darken)

inline DataProcessingRef CreateDataProcessing_darken(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_darken>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
