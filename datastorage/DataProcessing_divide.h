#pragma once
// The Divide blend mode over the separable combiner, for all 81 type
// combinations: B = Cb / Cs where Cb < Cs, else 1 (a zero source
// gives full scale without a quotient).

#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/ComparisonModes.h"

namespace Veltrin::DataStorage {

using Simd::internalFuncDivide;

template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>
class DataProcessing_divide
    : public DataProcessing_combiner_fn<internalFuncDivide, Simd::DivideFn, Tout, Tx1, Ta1, Tx2, Ta2> {};

LUMIDOR_COMBINER_UNITS(DataProcessing_divide)

inline DataProcessingRef CreateDataProcessing_divide(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCombiner<DataProcessing_divide>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
