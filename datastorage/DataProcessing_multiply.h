#pragma once
// The Multiply blend mode over the separable combiner, for all 81 type
// combinations. B = Cb Cs: darkens by the source;
// inverted (CMYK planes), screens.

#include "datastorage/DataProcessing_combiner_fn.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncMultiply;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_multiply
    : public DataProcessing_combiner_fn<internalFuncMultiply, Simd::MultiplyFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_multiply)

inline DataProcessingRef CreateDataProcessing_multiply(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_multiply>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
